/*
 * Base of the analysis windows: build creates the shared controls from a subclass Layout and wires
 * each click or selection to a handler. Each handler lets the engine functions update m_form (and
 * sometimes m_ctx), then calls showResults, which copies the form into every widget while
 * m_syncing is set so that select callbacks raised meanwhile return early. Advice lines are kept
 * by their text in m_offers; a click on one, or Enter on a selected one, passes its RequestChange
 * to the take handler instead of opening details. A subclass calls build from its constructor and
 * may override redrawExtra.
 */
#include "windows/analysis/analysiswindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

#include "app/analysisstate.h"
#include "controls/shape.h"
#include "engine/probability.h"

namespace zorvane {

// Holds references to form and ctx, so both must outlive the window; the handlers dereference the
// widgets, so build must run before any of them.
AnalysisWindow::AnalysisWindow(AnalysisForm& form, EngineSession& ctx, QWidget* parent)
    : QWidget(parent), m_form(form), m_ctx(ctx), m_keys(new KeyPreview(this)) {}

void AnalysisWindow::build(const Layout& l) {
  CloseButton = TImageControl::Create(this, l.closeX, l.closeY, QStringLiteral("Bclose"))->Close();
  // Tags 1 and 2 match the tags pressTop passes to PressTopButton.
  FilterButton =
      TImageControl::Create(TImageType::Button, this, 5, l.buttonY, 60, QStringLiteral("篩選結果"))->Tag(1);
  AnalysisButton =
      TImageControl::Create(TImageType::Button, this, 70, l.buttonY, 60, QStringLiteral("結果分析"))->Tag(2);
  DetailsButton =
      TImageControl::Create(TImageType::Button, this, 135, l.buttonY, 60, QStringLiteral("詳細資訊"));
  FilterButton->OnClick([this](TImageControl*) { pressTop(1); });
  AnalysisButton->OnClick([this](TImageControl*) { pressTop(2); });
  DetailsButton->OnClick([this](TImageControl*) { pressDetails(); });

  ResultList = TImageList::Create(this, l.resultList.x(), l.resultList.y(), l.resultList.width(),
                                  l.resultList.height())
                   ->Font(QStringLiteral("新宋体"), 9)
                   ->Blank(2)
                   ->Squeeze(l.resultSqueeze);
  ResultList->DoSelect([this](int row) {
    // A row that holds an offer is taken, and the details view is not run for it.
    if (m_syncing || takeOffer(row)) return;
    resultClicked(row);
  });

  AnalysisPanelWidget =
      new AnalysisPanel(this, l.analysisPanel.x(), l.analysisPanel.y(), l.analysisPanel.width(),
                        l.analysisPanel.height(), l.probableListHeight);
  for (int i = 0; i < 3; ++i)
    AnalysisPanelWidget->subButtons[i]->OnClick([this, i](TImageControl*) { pressSub(i); });
  AnalysisPanelWidget->probableList->DoSelect([this](int row) {
    if (m_syncing) return;
    // The list's 0-based row becomes the form's 1-based selection; no redraw is needed, since the
    // list already shows it.
    m_form.probableSelection = row + 1;
  });
  ProbabilityPanel* pp = AnalysisPanelWidget->probability;
  pp->calcButton->OnClick([this](TImageControl*) { calculateProbability(); });
  WildPanel* wp = AnalysisPanelWidget->wild;
  wp->addPoint.combo->DoSelect([this](int index) {
    // Index -1 (cleared) is ignored; indices 0 to 4 become attributes 1 to 5.
    if (!m_syncing && index >= 0) conversionChanged(index + 1);
  });
  // textEdited fires only on the player's edits, not on setText, so sync's updates of this edit do
  // not rerun the conversion.
  connect(wp->levelEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    m_form.customLevelText = t.toStdString();
    conversionChanged(m_form.addPointAttribute);
  });

  Filter = new FilterPanel(this, l.filterPanel.x(), l.filterPanel.y(), l.filterPanel.width(),
                           l.filterPanel.height());
  for (int k = 0; k < 12; ++k)
    Filter->selectors[k].combo->DoSelect([this, k](int index) {
      if (!m_syncing && index >= 0) filterPicked(k, index);
    });
  Filter->skipButton->OnClick([this](TImageControl*) { skip(); });
}

void AnalysisWindow::showResults() {
  // Set before any widget changes, so select callbacks raised by FillList or setSelected during
  // the redraw return early.
  m_syncing = true;
  FilterButton->setVisible(m_form.filterButtonVisible);
  AnalysisButton->setVisible(m_form.analysisButtonVisible);
  DetailsButton->setVisible(m_form.detailsButtonVisible);
  // resultSelection is the line's index: 0 the header (nothing chosen), 1 the first answer.
  FillList(ResultList, m_form.resultLines, m_form.resultSelection >= 1 ? m_form.resultSelection + 1 : 0);
  ResultList->setVisible(m_form.resultListVisible);
  Filter->sync(m_form);
  Filter->setVisible(m_form.filterPanelVisible);
  AnalysisPanelWidget->sync(m_form);
  AnalysisPanelWidget->setVisible(m_form.analysisPanelVisible);
  // Raised after the visibility changes, so a visible panel draws above the result list.
  if (m_form.filterPanelVisible) Filter->raise();
  if (m_form.analysisPanelVisible) AnalysisPanelWidget->raise();
  // Runs before m_syncing is cleared, so the subclass's redraws are guarded too.
  redrawExtra();
  m_syncing = false;
}

void AnalysisWindow::answersListed() {
  if (m_form.analysisPanelVisible && m_form.wildPanelVisible)
    RunConversion(m_ctx, m_form, m_form.addPointAttribute);
  else
    m_form.conversionGrid = {};
  showResults();
}

void AnalysisWindow::setOffers(const std::vector<VerdictOffer>& offers, const RequestChange& splitPointTake) {
  m_offers.clear();
  std::vector<std::string>& lines = m_form.resultLines;
  // Without answers the advice is what the player reads first; after answers it follows them,
  // so the answers keep their lines.
  std::vector<std::string> added;
  for (const VerdictOffer& o : offers) {
    added.push_back(o.text);
    // Only offers with a change become clickable; the others remain plain lines.
    if (!o.take.empty()) m_offers.emplace_back(o.text, o.take);
  }
  lines.insert(m_form.listedCount < 1 ? lines.begin() : lines.end(), added.begin(), added.end());
  // The split-points note carries out what it says, and so does the line under it that says so.
  if (!splitPointTake.empty()) {
    // The first line that IsSplitPointNote accepts; when the list has none, splitPointTake is
    // dropped.
    const auto note = std::find_if(lines.begin(), lines.end(), IsSplitPointNote);
    if (note != lines.end()) {
      const std::string text = SplitPointOfferText(splitPointTake);
      // The note and the line inserted under it map to the same change.
      m_offers.emplace_back(*note, splitPointTake);
      m_offers.emplace_back(text, splitPointTake);
      lines.insert(note + 1, text);
    }
  }
}

const RequestChange* AnalysisWindow::offerAt(int row) const {
  if (row < 0 || row >= static_cast<int>(m_form.resultLines.size())) return nullptr;
  const std::string& line = m_form.resultLines[static_cast<size_t>(row)];
  // Matching is by text, so the first entry whose text equals the line wins, including for
  // duplicate lines.
  for (const auto& [text, take] : m_offers)
    if (text == line) return &take;
  return nullptr;
}

bool AnalysisWindow::takeOffer(int row) {
  const RequestChange* take = offerAt(row);
  if (!take) return false;
  // Returns true even without a take handler, so an advice row never falls through to the details
  // view.
  if (m_take) m_take(RequestChange(*take));
  return true;
}

void AnalysisWindow::pressTop(int tag) {
  // Recorded first so the conversion runs only when this press opens the wild panel.
  const bool wasOpen = m_form.analysisPanelVisible && m_form.wildPanelVisible;
  FilterContext fc = MakeFilterContext(m_ctx);
  PressTopButton(m_form, fc, tag, m_ctx.state.obtainedLevel);
  // 結果分析 opens the wild conversion when there is no most-probable list: it shows this pet.
  if (!wasOpen && m_form.analysisPanelVisible && m_form.wildPanelVisible) RunConversion(m_ctx, m_form, 0);
  showResults();
}

void AnalysisWindow::pressDetails() {
  // Reset before the handler, and resultClicked then reruns the details of the current selection.
  m_ctx.options.SimSourceKind = 0;
  FilterContext fc = MakeFilterContext(m_ctx);
  PressDetailsButton(m_form, fc);
  showResults();
  resultClicked(m_form.resultSelection);
}

void AnalysisWindow::resultClicked(int row) {
  if (m_syncing) return;
  if (row < 0) return;
  // A line of advice has no details: a key that moves onto it only marks it (Enter takes it).
  if (offerAt(row)) return;
  m_form.resultSelection = row;
  // Without an explicit check, the simulation counts as existing whenever a details handler is
  // set.
  const bool exists = m_simExists ? m_simExists() : static_cast<bool>(m_details);
  FilterContext fc = MakeFilterContext(m_ctx);
  const TypedStats typed = TypedStatsOf(m_ctx);
  lastDetails = ShowDetails(m_form, fc, exists, false, typed.values, typed.count);
  // The source kind is reset, and the handler called, only when details were actually shown.
  if (lastDetails.shown) m_ctx.options.SimSourceKind = 0;
  if (lastDetails.shown && m_details) m_details(lastDetails);
  showResults();
}

void AnalysisWindow::pressSub(int tag) {
  // As in pressTop, the conversion runs only when this press opens the wild panel.
  const bool wasOpen = m_form.wildPanelVisible;
  PressSubButton(m_form, tag, m_ctx.analysis.sureDrops);
  // Opening 野生換算 clears its 加點 selector; the grid follows (no points placed).
  if (!wasOpen && m_form.wildPanelVisible) RunConversion(m_ctx, m_form, 0);
  showResults();
}

void AnalysisWindow::filterPicked(int field, int index) {
  // The picked index is recorded before ApplyFilterPick applies it to the field.
  SelectProcedure(m_form, index);
  FilterContext fc = MakeFilterContext(m_ctx);
  ApplyFilterPick(m_form, fc, field);
  showResults();
}

void AnalysisWindow::skip() {
  FilterContext fc = MakeFilterContext(m_ctx);
  SkipFilter(m_form, fc);
  showResults();
}

void AnalysisWindow::calculateProbability() {
  // Must come before the calculation, which reads the edits' texts from the form.
  AnalysisPanelWidget->probability->copyTo(m_form);
  CalculateDropProbability(m_form, m_ctx.analysis);
  showResults();
}

void AnalysisWindow::conversionChanged(int attribute) {
  // Reads the typed level first, so a 加點 pick also uses the level in the edit.
  m_form.customLevelText = AnalysisPanelWidget->wild->levelEdit->text().toStdString();
  RunConversion(m_ctx, m_form, attribute);
  showResults();
}

QString AnalysisWindow::copyResults() {
  // Nothing is copied before answers are listed, and empty copy text leaves the clipboard as it
  // was.
  if (m_form.listedCount < 1) return {};
  const CopyContext cc = MakeCopyContext(m_ctx);
  const std::string text = CopyText(m_form, cc, ListedRecords(m_ctx));
  if (text.empty()) return {};
  const QString q = QString::fromStdString(text);
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(q);
  return q;
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event) {
  // Enter on a selected advice line takes its offer before the shared key handler sees the key.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ResultList->isVisible() &&
      takeOffer(ResultList->selected()))
    return;
  if (m_keys->forward(event)) return;
  if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
    copyResults();
    return;
  }
  // Space skips only while the filter panel is shown; otherwise the key goes on to QWidget.
  if (event->key() == Qt::Key_Space && m_form.filterPanelVisible) {
    skip();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zorvane
