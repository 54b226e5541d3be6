/*
 * Builds the skinned panels that mirror an AnalysisForm: a filter panel, a probability panel, a
 * wild conversion panel, and an analysis panel that holds the last two over a most-probable list.
 * Each constructor places labels, drop-down selectors and edits at fixed pixel positions and
 * leaves the panel hidden. Each sync copies form values into the widgets, and
 * ProbabilityPanel::copyTo is the one path that writes widget values back into the form.
 * AnalysisPanel::sync sets its children's visibility and then syncs both sub-panels, so its owner
 * makes a single call per redraw.
 */
#include "windows/analysis/analysispanels.h"

#include "controls/shape.h"
#include "controls/skin.h"

namespace zorvane {

namespace {
// Converts through QString::fromStdString, so the form's std::string texts are read as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Every panel gets its geometry, a background filled with skin::kPanel, and starts hidden; it
// appears only when its owner's sync or setVisible shows it.
void PanelLook(QWidget* w, int x, int y, int width, int height) {
  w->setGeometry(x, y, width, height);
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, skin::kPanel);
  w->setPalette(p);
  w->hide();
}

// Fixed-caption labels are created through this and their result is often dropped; labels filled
// later are kept by the caller.
TImageLabel* Text(QWidget* parent, int x, int y, const QString& caption) {
  return TImageLabel::Create(parent, x, y, caption)->Font(QStringLiteral("新宋体"), 9);
}

/// A selector whose label (width w) sits left of its drop-down button.
Selector MakeSelector(QWidget* parent, int x, int y, int w, int panelWidth, const QString& caption) {
  // The label spans x to x+w and is 14 pixels high, and the combo button starts at x+w, so w alone
  // decides where the button sits.
  Selector s;
  s.label = TImageLabel::Create(parent, x, y, w, 14, caption)->Font(QStringLiteral("新宋体"), 9);
  s.combo = TImageCombo::Create(parent, x + w, y, panelWidth, QStringLiteral("scrdown"));
  s.combo->Font(QStringLiteral("新宋体"), 9);
  return s;
}

// Replaces all items with the given texts; FilterPanel::sync calls it on every redraw, so the
// items always follow the form's current values.
void SetItems(TImageCombo* combo, const QStringList& items) {
  combo->BeginUpdate();
  combo->Clear();
  for (const QString& t : items) combo->Add(t);
  combo->EndUpdate();
}
}  // namespace

void FillList(TImageList* list, const std::vector<std::string>& lines, int selection) {
  // Compares the count and then each line, so the list is rebuilt only when its content differs
  // and a redraw that changes nothing leaves it untouched.
  bool same = list->count() == static_cast<int>(lines.size());
  for (int i = 0; same && i < list->count(); ++i) same = list->item(i) == Q(lines[static_cast<size_t>(i)]);
  if (!same) {
    list->BeginUpdate();
    list->Clear();
    for (const std::string& l : lines) list->Add(Q(l));
    list->EndUpdate();
  }
  // The form's selection is 1-based: with 5 lines, selection 3 selects row 2, while 0 or 6 give -1
  // (nothing selected); setSelected is called only on a change.
  const int want = selection >= 1 && selection <= list->count() ? selection - 1 : -1;
  if (list->selected() != want) list->setSelected(want);
}

// ---- filter panel ---------------------------------------------------------------------------

FilterPanel::FilterPanel(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
  // Selector indices follow the layout: 0 and 1 are 精神 and 回復 in the top row, 2 to 6 the 入手BP
  // columns and 7 to 11 the 當前BP columns, the same k the window passes to filterPicked.
  PanelLook(this, x, y, width, height);
  rowLabels[0] = Text(this, 2, 4, QStringLiteral("入手能力："));
  selectors[0] = MakeSelector(this, 64, 3, 36, 60, QStringLiteral("精神"));
  selectors[1] = MakeSelector(this, 114, 3, 36, 60, QStringLiteral("回復"));
  // Anchored 38 pixels from the right edge, so it follows the panel's width.
  skipButton = TImageControl::Create(TImageType::Button, this, width - 38, 3, 35, QStringLiteral("跳過"));
  static const char* const kCols[5] = {"體力", "力量", "強度", "速度", "魔法"};
  // Each column: a label as wide as "選錯" or a four-digit value, then the drop-down button.
  constexpr int kLeft = 52;
  // For a 300-pixel panel, colW = (300 - 52) / 5 = 49.
  const int colW = (width - kLeft) / 5;
  for (int j = 0; j < 5; ++j) columnLabels[j] = Text(this, kLeft + j * colW, 22, QString::fromUtf8(kCols[j]));
  rowLabels[1] = Text(this, 2, 38, QStringLiteral("入手BP："));
  rowLabels[2] = Text(this, 2, 56, QStringLiteral("當前BP："));
  for (int j = 0; j < 5; ++j) {
    // The label takes colW - 11 pixels (38 when colW is 49), leaving the rest of the column to the
    // drop-down button.
    selectors[2 + j] = MakeSelector(this, kLeft + j * colW, 37, colW - 11, 60, QString::fromUtf8(kCols[j]));
    selectors[7 + j] = MakeSelector(this, kLeft + j * colW, 55, colW - 11, 60, QString::fromUtf8(kCols[j]));
  }
  // Sits 18 pixels above the bottom edge and spans the width less 2 pixels on each side.
  hint =
      TImageLabel::Create(this, 2, height - 18, width - 4, 14, QString())->Font(QStringLiteral("新宋体"), 9);
}

// Reads form.selectors[0..11] in the constructor's index order, so the form needs at least 12
// entries.
void FilterPanel::sync(const AnalysisForm& form) {
  hint->setCaption(Q(form.filterHint));
  for (int k = 0; k < 12; ++k) {
    const FilterSelector& s = form.selectors[static_cast<size_t>(k)];
    Selector& w = selectors[static_cast<size_t>(k)];
    QStringList items;
    for (const auto& v : s.values) items << QString::number(v.value);
    SetItems(w.combo, items);
    // A chosen value is shown as its number, except when the label reads 選錯, which is shown as it
    // stands; an unchosen selector shows its label.
    const QString caption = s.isChosen && s.label != "選錯" ? QString::number(s.chosen) : Q(s.label);
    w.label->setCaption(caption);
    // A selector is shown only when the form both gives it a selector and marks it visible.
    w.setVisible(s.hasSelector && s.visible);
  }
}

// ---- probability panel ----------------------------------------------------------------------

namespace {
// Each table holds the four options of one summand selector; choice[i] and
// form.sumFirst/sumSecond/sumThird index into them, and only the third starts with 無.
const char* const kSumFirst[4] = {"體力", "力量", "速度", "魔法"};
const char* const kSumSecond[4] = {"力量", "強度", "速度", "魔法"};
const char* const kSumThird[4] = {"無", "體力", "力量", "魔法"};
const char* const* kSumItems[3] = {kSumFirst, kSumSecond, kSumThird};
}  // namespace

ProbabilityPanel::ProbabilityPanel(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
  PanelLook(this, x, y, width, height);
  // The rows are packed into the part of the panel the window shows (about 96 pixels).
  Text(this, 0, 1, QStringLiteral(" 檔次加和概率"));
  sumResult = Text(this, 90, 1, QString());
  for (int i = 0; i < 3; ++i) {
    // With the default choice {1, 2, 0} the captions start as 力量, 速度 and 無.
    selectors[i] = MakeSelector(this, 4 + i * 52, 16, 28, 40, QString::fromUtf8(kSumItems[i][choice[i]]));
    QStringList items;
    for (int k = 0; k < 4; ++k) items << QString::fromUtf8(kSumItems[i][k]);
    SetItems(selectors[i].combo, items);
    selectors[i].combo->setSelected(choice[i]);
    selectors[i].combo->SetLabel(selectors[i].label);
    // A "+" goes only between the three selectors, hence i < 2.
    if (i < 2) Text(this, 44 + i * 52, 15, QStringLiteral("+"));
  }
  Text(this, 158, 15, QStringLiteral("≤"));
  limitEdit = MakePlainEdit(172, 16, 24, true, this, QStringLiteral("1"));
  Text(this, 0, 30, QStringLiteral(" 檔次範圍概率"));
  rangeResult = Text(this, 90, 30, QString());
  rangeEdit = MakePlainEdit(4, 46, 68, true, this, QStringLiteral("0 0 4 0 4"));
  Text(this, 74, 44, QStringLiteral("(默認)"));
  calcButton = TImageControl::Create(TImageType::Button, this, width - 45, 44, 40, QStringLiteral("計算"));
  static const char* const kCols[5] = {"體力", "力量", "強度", "速度", "魔法"};
  // For the 235-pixel cap AnalysisPanel gives this panel, colW = (235 - 10) / 5 = 45.
  const int colW = (width - 10) / 5;
  for (int j = 0; j < 5; ++j) {
    Text(this, 6 + j * colW, 58, QString::fromUtf8(kCols[j]));
    lowerEdits[j] = MakePlainEdit(6 + j * colW, 71, 26, true, this, QStringLiteral("0"));
    upperEdits[j] = MakePlainEdit(6 + j * colW, 84, 26, true, this, QStringLiteral("0"));
  }
  (void)height;
}

void ProbabilityPanel::sync(const AnalysisForm& form) {
  // choice keeps the form's values as given; only the copies used for indexing are clamped.
  choice = {form.sumFirst, form.sumSecond, form.sumThird};
  for (int i = 0; i < 3; ++i) {
    // Clamping to 0..3 keeps an out-of-range form value from indexing past the 4-entry tables.
    const int c = std::clamp(choice[i], 0, 3);
    selectors[i].combo->setSelected(c);
    selectors[i].label->setCaption(QString::fromUtf8(kSumItems[i][c]));
  }
  // Skips setText on an unchanged edit, since setText resets the cursor and the undo history of a
  // field the player may be typing in.
  auto set = [](QLineEdit* e, const std::string& t) {
    if (e->text() != Q(t)) e->setText(Q(t));
  };
  set(limitEdit, form.sumLimitText);
  set(rangeEdit, form.rangeText);
  for (int j = 0; j < 5; ++j) {
    set(lowerEdits[j], form.lowerTexts[j]);
    set(upperEdits[j], form.upperTexts[j]);
  }
  sumResult->setCaption(Q(form.sumResult));
  rangeResult->setCaption(Q(form.rangeResult));
}

void ProbabilityPanel::copyTo(AnalysisForm& form) const {
  // selected() is -1 when nothing is chosen; max maps that to the first option.
  form.sumFirst = std::max(selectors[0].combo->selected(), 0);
  form.sumSecond = std::max(selectors[1].combo->selected(), 0);
  form.sumThird = std::max(selectors[2].combo->selected(), 0);
  // Texts are copied verbatim; nothing is parsed or checked here.
  form.sumLimitText = limitEdit->text().toStdString();
  form.rangeText = rangeEdit->text().toStdString();
  for (int j = 0; j < 5; ++j) {
    form.lowerTexts[j] = lowerEdits[j]->text().toStdString();
    form.upperTexts[j] = upperEdits[j]->text().toStdString();
  }
}

// ---- wild conversion panel ------------------------------------------------------------------

WildPanel::WildPanel(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
  PanelLook(this, x, y, width, height);
  // Combo indices 0 to 4 follow the five attributes below; the window passes index + 1, so
  // attribute 0 means no points placed.
  addPoint = MakeSelector(this, 2, 3, 30, 40, QStringLiteral("加點"));
  SetItems(addPoint.combo, {QStringLiteral("體力"), QStringLiteral("力量"), QStringLiteral("強度"),
                            QStringLiteral("速度"), QStringLiteral("魔法")});
  addPoint.combo->SetLabel(addPoint.label);
  static const char* const kCols[5] = {"體力", "力量", "強度", "速度", "魔法"};
  static const char* const kRows[4] = {"  40等", "  60等", "  80等", "100等"};
  // For a 235-pixel panel, colW = (235 - 50) / 5 = 37.
  const int colW = (width - 50) / 5;
  for (int j = 0; j < 5; ++j) Text(this, 50 + j * colW, 3, QString::fromUtf8(kCols[j]));
  // Rows 0 to 3 carry fixed level captions; row 4 carries levelEdit instead, and all five rows get
  // an empty 5-label grid row filled by sync.
  for (int r = 0; r < 5; ++r) {
    // 15-pixel rows keep the fifth one, the level the player types, clear of the face's edge.
    const int ry = 19 + r * 15;
    if (r < 4) {
      Text(this, 2, ry, QString::fromUtf8(kRows[r]));
    } else {
      levelEdit = MakePlainEdit(6, ry, 30, true, this, QString());
      levelEdit->setPlaceholderText(QStringLiteral("等級"));
    }
    for (int j = 0; j < 5; ++j) grid[r][j] = Text(this, 50 + j * colW, ry, QString());
  }
  (void)height;
}

// The 加點 caption comes from the form; the combo is cleared only when the form's attribute is 0,
// otherwise it keeps the player's pick.
void WildPanel::sync(const AnalysisForm& form) {
  addPoint.label->setCaption(Q(form.addPointCaption));
  if (form.addPointAttribute == 0) addPoint.combo->setSelected(-1);
  if (levelEdit->text() != Q(form.customLevelText)) levelEdit->setText(Q(form.customLevelText));
  for (int r = 0; r < 5; ++r)
    for (int j = 0; j < 5; ++j) grid[r][j]->setCaption(Q(form.conversionGrid[r][j]));
}

// ---- analysis panel -------------------------------------------------------------------------

AnalysisPanel::AnalysisPanel(QWidget* parent, int x, int y, int width, int height, int listHeight)
    : QWidget(parent) {
  // The three buttons sit 65 pixels apart and carry tags 0 to 2, the same tags pressSub receives.
  PanelLook(this, x, y, width, height);
  static const char* const kSub[3] = {"最概然解", "野生換算", "掉檔概率"};
  for (int i = 0; i < 3; ++i)
    subButtons[i] =
        TImageControl::Create(TImageType::Button, this, i * 65, 0, 60, QString::fromUtf8(kSub[i]))->Tag(i);
  probableList =
      TImageList::Create(this, 0, 20, width, listHeight)->Font(QStringLiteral("新宋体"), 9)->Blank(2);
  // Both sub-panels start at y = 18, over the list area, and share one rectangle capped at 235
  // pixels wide; the form's visibility flags decide which one shows.
  const int subW = std::min(width, 235);
  probability = new ProbabilityPanel(this, 0, 18, subW, height - 18);
  wild = new WildPanel(this, 0, 18, subW, height - 18);
}

void AnalysisPanel::sync(const AnalysisForm& form) {
  subButtons[0]->setVisible(form.probableButtonVisible);
  subButtons[1]->setVisible(form.wildConvButtonVisible);
  subButtons[2]->setVisible(form.dropProbButtonVisible);
  FillList(probableList, form.probableLines, form.probableSelection);
  probableList->setVisible(form.probableListVisible);
  probability->setVisible(form.probabilityPanelVisible);
  wild->setVisible(form.wildPanelVisible);
  // Both sub-panels are synced even while hidden, so each is current when it is shown.
  probability->sync(form);
  wild->sync(form);
}

}  // namespace zorvane
