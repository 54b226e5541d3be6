/*
 * Shows the calculation's answers through the AnalysisWindow base, or in place of them a pet
 * library list with filter, sort, rename and delete controls. showLibrary stores the entries and
 * turns library mode on. Each filter or sort button goes through applyLibraryButton to
 * PressLibraryButton, and drawLibrary then rebuilds the filtered view m_view and redraws the
 * buttons and list lines from it. Rename and delete write to the store, read the library back and
 * select a row again. A delete keeps the entry's number, text and sightings so that Ctrl+Z can
 * insert it again, until another status message, rename or delete ends that offer.
 */
#include "windows/analysis/libraryanalysiswindow.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "controls/shape.h"
#include "controls/skin.h"
#include "engine/analysislist.h"
#include "simulation/librarystore.h"

namespace zorvane {

namespace {
const char* const kRaceColumn1[5] = {"野獸系", "不死系", "飛行系", "昆蟲系", "植物系"};
const char* const kRaceColumn2[5] = {"特殊系", "金屬系", "龍系", "人形系", "邪魔系"};
const char* const kElements[4] = {"地", "水", "火", "風"};
// One sort radio button: its caption, its width in pixels, and the key passed to
// applyLibraryButton. The buttons are laid out left to right in array order, so the last entry,
// with key 1, sits rightmost.
struct SortSpec {
  const char* caption;
  int width;
  int key;
};
const SortSpec kSorts[9] = {{"等級", 35, 2}, {"生命", 30, 3}, {"魔力", 30, 4},
                            {"攻擊", 30, 5}, {"防禦", 30, 6}, {"敏捷", 30, 7},
                            {"精", 20, 8},   {"回", 20, 9},   {"默認", 35, 1}};
// All nine sort buttons join this group number.
constexpr int kSortGroup = 6;
}  // namespace

LibraryAnalysisWindow::LibraryAnalysisWindow(AnalysisForm& form, EngineSession& ctx, QWidget* parent)
    : AnalysisWindow(form, ctx, parent) {
  setWindowTitle(QStringLiteral("Zorvane"));
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  ShapeWindow(this, QStringLiteral("bre"), skin::kColourKey);
  build(Layout{530, 11, 8, QRect(5, 39, 540, 99), QRect(5, 30, 540, 114), QRect(5, 30, 232, 104), 92,
               // The table's header runs a few characters past its widest answer line
               // (titles like 隨機檔 are wider than their values): keep it on one line.
               1.1});
  StatusCaption = TImageLabel::Create(this, 200, 10, 328, 14, QString())->Font(QStringLiteral("新宋体"), 9);

  LibraryList = TImageList::Create(this, 89, 30, 454, 96)->Font(QStringLiteral("新宋体"), 9)->Blank(2);
  // librarySelected runs first and turns an out-of-range row into -1, so the entry handler only
  // fires for a real row. The number is read from m_view, the filtered and sorted list, not from
  // m_library.
  LibraryList->DoSelect([this](int row) {
    librarySelected(row);
    if (m_libraryEntry && m_librarySelection >= 0)
      m_libraryEntry(m_view[static_cast<size_t>(m_librarySelection)].number());
  });

  auto check = [this](int x, int y, int w, const QString& caption, std::function<void()> click) {
    // Centred: a three-character caption only fits a 40-pixel button that way.
    return TImageControl::Create(TImageType::Check, this, x, y, w, QStringLiteral("button"), caption,
                                 [click](TImageControl*) { click(); })
        ->Font(QStringLiteral("宋体"), 8)
        ->Center();
  };
  AllButton = check(5, 30, 40, QStringLiteral("全部"), [this] { applyLibraryButton(LibraryButton::All); });
  // Race indices 0–4 fill the column at x 5 and indices 5–9 the column at x 46, each button 16
  // pixels below the one before. The index passed matches the slot in RaceButtons.
  for (int i = 0; i < 5; ++i) {
    RaceButtons[i] = check(5, 46 + i * 16, 40, QString::fromUtf8(kRaceColumn1[i]),
                           [this, i] { applyLibraryButton(LibraryButton::Race, i); });
    RaceButtons[5 + i] = check(46, 46 + i * 16, 40, QString::fromUtf8(kRaceColumn2[i]),
                               [this, i] { applyLibraryButton(LibraryButton::Race, 5 + i); });
  }
  CustomButton =
      check(46, 30, 40, QStringLiteral("自定義"), [this] { applyLibraryButton(LibraryButton::Custom); });
  for (int i = 0; i < 4; ++i)
    ElementButtons[i] = check(5 + i * 20, 127, 20, QString::fromUtf8(kElements[i]),
                              [this, i] { applyLibraryButton(LibraryButton::Element, i); });

  // The sort keys are one choice: the chosen key shows pressed in the choice colour, as the
  // other windows' choices do (a pressed plain button barely differs from the others).
  int x = 200;
  // x starts at 200 and grows by each width plus 2: 237, 269, 301, 333, 365, 397, 419, 441, and
  // finally 478, where the direction button goes.
  for (int i = 0; i < 9; ++i) {
    const SortSpec& s = kSorts[i];
    SortButtons[i] =
        TImageControl::Create(
            TImageType::Radio, this, x, 8, s.width, QStringLiteral("radio"), QString::fromUtf8(s.caption),
            [this, key = s.key](TImageControl*) { applyLibraryButton(LibraryButton::Sort, key); })
            ->Group(kSortGroup);
    x += s.width + 2;
  }
  SortButtons[8]->Defaulted();
  DirectionButton =
      TImageControl::Create(TImageType::Button, this, x, 8, 20, QStringLiteral("正"),
                            [this](TImageControl*) { applyLibraryButton(LibraryButton::Direction); });

  RenameField = MakePlainEdit(300, 129, 96, true, this, QString());
  RenameButton = TImageControl::Create(TImageType::Button, this, 400, 128, 35, QStringLiteral("改名"),
                                       [this](TImageControl*) { renameOrDeleteEntry(true); });
  DeleteButton = TImageControl::Create(TImageType::Button, this, 437, 128, 35, QStringLiteral("刪除"),
                                       [this](TImageControl*) { renameOrDeleteEntry(false); });

  // The timer is only started by redrawExtra, while the details button shows and rows are listed.
  TipTimer.setInterval(15);
  connect(&TipTimer, &QTimer::timeout, this, &LibraryAnalysisWindow::statusTick);
  // Library controls start hidden, so the first showResults draws the result table.
  setLibraryControlsVisible(false);
  showResults();
}

void LibraryAnalysisWindow::openFrom(const QWidget* mainWindow) {
  // The form's view flags are reset before showResults so that it draws the plain result list.
  // Library mode is also switched off here.
  if (mainWindow) move(PlaceFrom(mainWindow->pos()));
  setLibraryControlsVisible(false);
  m_form.analysisPanelVisible = false;
  m_form.filterPanelVisible = false;
  m_form.resultListVisible = true;
  m_form.openView = 0;
  showResults();
  show();
}

void LibraryAnalysisWindow::setLibraryControlsVisible(bool visible) {
  // m_libraryShown is the mode flag that redrawExtra, placeStatusCaption, statusTick and
  // keyPressEvent all read.
  m_libraryShown = visible;
  LibraryList->setVisible(visible);
  AllButton->setVisible(visible);
  CustomButton->setVisible(visible);
  for (auto* b : RaceButtons) b->setVisible(visible);
  for (auto* b : ElementButtons) b->setVisible(visible);
  for (auto* b : SortButtons) b->setVisible(visible);
  DirectionButton->setVisible(visible);
  // The rename field and buttons need a selected entry, so they stay hidden in library mode until
  // a row is chosen.
  const bool edit = visible && m_librarySelection >= 0;
  RenameButton->setVisible(edit);
  DeleteButton->setVisible(edit);
  RenameField->setVisible(edit);
}

void LibraryAnalysisWindow::placeStatusCaption() {
  const QString c = StatusCaption->rawCaption();
  const bool scrolled = ResultList->isVisibleTo(this) && ResultList->FListTop() > 0;
  // m_captionPlace caches where the caption was last put, so geometry and colours change only when
  // the scrolled state flips. It starts at -1, so the first call always places the caption; with
  // the list at top 0 that place is the title band.
  if (static_cast<int>(scrolled) != m_captionPlace) {
    m_captionPlace = scrolled ? 1 : 0;
    if (scrolled) {
      // Over the list's top line, in the list's own font and colours: the column titles stay
      // above their columns while the answers scroll under them.
      const QRect l = ResultList->geometry();
      StatusCaption->setGeometry(l.x() + 5, l.y() + 4, l.width() - 23, 21);
      StatusCaption->Font(QStringLiteral("新宋体"), 9, Qt::white, Qt::black)->Back(skin::kListFace);
    } else {
      // In the title band right of the buttons: the calculation's remarks.
      StatusCaption->setGeometry(200, 10, 328, 14);
      StatusCaption->Font(QStringLiteral("新宋体"), 9, Qt::black, Qt::white)->Back(QColor());
    }
    StatusCaption->raise();
  }
  // At the top of the list its own first line is the same header: not shown twice.
  const bool duplicate = !scrolled && ResultList->count() > 0 && c == ResultList->item(0);
  // In library mode the caption is always hidden.
  StatusCaption->setVisible(!m_libraryShown && !c.isEmpty() && !duplicate);
}

void LibraryAnalysisWindow::redrawExtra() {
  StatusCaption->setCaption(QString::fromStdString(m_form.statusCaption));
  placeStatusCaption();
  // Library mode hides every result widget and stops the timer. Otherwise the timer runs only
  // while the details button shows and at least one answer is listed.
  if (m_libraryShown) {
    ResultList->hide();
    Filter->hide();
    AnalysisPanelWidget->hide();
    FilterButton->hide();
    AnalysisButton->hide();
    DetailsButton->hide();
    TipTimer.stop();
  } else if (m_form.detailsButtonVisible && m_form.listedCount > 0) {
    if (!TipTimer.isActive()) TipTimer.start();
  } else {
    TipTimer.stop();
  }
}

void LibraryAnalysisWindow::statusTick() {
  // This is the same guard as redrawExtra, so a tick arriving after the mode changed does nothing.
  if (m_libraryShown || !m_form.detailsButtonVisible || m_form.listedCount <= 0) return;
  // The first visible row is fed into the form, and UpdateStatusCaption recomputes statusCaption
  // from it. The caption is only rewritten when its text differs.
  m_form.firstVisibleRow = ResultList->FListTop();
  UpdateStatusCaption(m_form);
  const QString c = QString::fromStdString(m_form.statusCaption);
  if (StatusCaption->rawCaption() != c) StatusCaption->setCaption(c);
  placeStatusCaption();
}

void LibraryAnalysisWindow::showLibrary(const std::vector<PetLibraryEntry>& library) {
  m_library = library;
  // A row index from the previous list may not exist in the new one, so the selection is cleared.
  m_librarySelection = -1;
  setLibraryControlsVisible(true);
  drawLibrary();
  showResults();
}

void LibraryAnalysisWindow::applyLibraryButton(LibraryButton button, int index) {
  PressLibraryButton(m_filter, button, index);
  // A filter or sort change reorders or drops rows, so the old row index no longer names the same
  // entry.
  m_librarySelection = -1;
  drawLibrary();
}

void LibraryAnalysisWindow::drawLibrary() {
  m_view = FilterLibrary(m_library, m_filter);
  AllButton->setSelected(m_filter.all);
  CustomButton->setSelected(m_filter.custom);
  for (int i = 0; i < 10; ++i) RaceButtons[i]->setSelected(m_filter.races[i]);
  for (int i = 0; i < 4; ++i) ElementButtons[i]->setSelected(m_filter.elements[i]);
  // The sign of sortKey carries the direction and its magnitude picks the button. For example, -3
  // and 3 both select the button with key 3, at index 1.
  const int key = m_filter.sortKey < 0 ? -m_filter.sortKey : m_filter.sortKey;
  for (int i = 0; i < 9; ++i)
    if (kSorts[i].key == key && !SortButtons[i]->selected()) SortButtons[i]->setSelected(true);
  DirectionButton->setCaption(QString::fromUtf8(DirectionCaption(m_filter.sortKey)));
  LibraryList->BeginUpdate();
  LibraryList->Clear();
  for (const std::string& l : LibraryListLines(m_view)) LibraryList->Add(QString::fromStdString(l));
  LibraryList->EndUpdate();
  // Called last so the rename controls follow the current selection state.
  setLibraryControlsVisible(m_libraryShown);
}

void LibraryAnalysisWindow::librarySelected(int row) {
  m_librarySelection = row >= 0 && row < static_cast<int>(m_view.size()) ? row : -1;
  if (m_librarySelection >= 0) {
    const PetLibraryEntry& entry = m_view[static_cast<size_t>(m_librarySelection)];
    // The library line keeps a name of this many characters: the field takes no more, and says so.
    const int room = static_cast<int>(LibraryNameRoom(entry.display));
    // The limit stays at least 1 even when LibraryNameRoom gives 0.
    RenameField->setMaxLength(std::max(1, room));
    RenameField->setToolTip(QStringLiteral("名字最多 %1 個字").arg(room));
    RenameField->setText(QString::fromStdString(entry.displayName()));
  }
  setLibraryControlsVisible(m_libraryShown);
}

void LibraryAnalysisWindow::renameOrDeleteEntry(bool rename) {
  // This needs a store and a selection still inside m_view; otherwise the call does nothing.
  if (!m_store || m_librarySelection < 0 || m_librarySelection >= static_cast<int>(m_view.size())) return;
  const PetLibraryEntry& entry = m_view[static_cast<size_t>(m_librarySelection)];
  if (rename && RenameField->text().trimmed().isEmpty()) {
    // An emptied field cancels the rename: the entry keeps its name.
    RenameField->setText(QString::fromStdString(entry.displayName()));
    return;
  }
  // The number, name and stored text are copied before the write, because m_view is rebuilt
  // afterwards and the entry reference would then point into replaced data. oldRow is 1-based:
  // list row 0 gives oldRow 1.
  const int number = entry.number();
  const int oldRow = m_librarySelection + 1;
  const std::string name = entry.displayName();
  const std::string value = ReadLibraryValue(*m_store, number);
  const LibraryChangeResult r = rename
                                    ? RenameLibraryEntry(*m_store, number, RenameField->text().toStdString())
                                    : DeleteLibraryEntry(*m_store, number);
  if (!r.ok && m_status) m_status(r.message);
  if (r.ok) {
    // One click deletes; the pet stays at hand for Ctrl+Z until the next edit.
    const std::string endedOffer = endUndo();
    m_deletedNumber = rename ? 0 : number;
    m_deletedValue = rename ? std::string() : value;
    m_deletedSightings = rename ? std::string() : r.sightings;
    // m_undoOffer is set before m_status is called, so statusShown, if it receives this same text,
    // treats it as the offer and keeps the undo.
    m_undoOffer = rename ? std::string() : DeletedEntryStatus(name);
    if (!rename && m_status) m_status(m_undoOffer);
    if (!r.notice.empty() && m_status)
      m_status(r.notice);
    else if (rename && !endedOffer.empty() && m_status)
      m_status(std::string());  // the rename ended the offer of the delete before it
    if (m_libraryEdited) m_libraryEdited(!rename);
  }
  // Also after a failure: another program may have changed the file under the list.
  m_library = ReadLibrary(*m_store);
  drawLibrary();
  // A rename or failure stays on the old row; a delete asks RowAfterDelete, given the shorter
  // list's size. A row outside 1..size clears the selection.
  const int row = rename || !r.ok ? oldRow : RowAfterDelete(oldRow, static_cast<int>(m_view.size()));
  if (row >= 1 && row <= static_cast<int>(m_view.size())) {
    LibraryList->setSelected(row - 1);
    librarySelected(row - 1);
  } else {
    m_librarySelection = -1;
    setLibraryControlsVisible(m_libraryShown);
  }
}

bool LibraryAnalysisWindow::undoDelete() {
  // This returns false only when nothing is pending, which lets keyPressEvent pass Ctrl+Z on to
  // the base window.
  if (!m_store || m_deletedNumber < 1) return false;
  const LibrarySaveResult r =
      InsertLibraryEntry(*m_store, m_deletedNumber, m_deletedValue, m_deletedSightings);
  // On failure the deleted data stays kept and true is returned, so the key is consumed and the
  // next Ctrl+Z retries the insert.
  if (!r.ok) {
    // Why the pet could not come back; Ctrl+Z tries again.
    m_undoOffer = r.message;
    if (m_status) m_status(r.message);
    return true;
  }
  // The name is parsed before m_deletedValue is cleared. The row is found by r.number, the number
  // the store gave back.
  const std::string name = ParseEntryText(m_deletedValue, r.number).displayName();
  m_deletedNumber = 0;
  m_deletedValue.clear();
  m_deletedSightings.clear();
  if (m_libraryEdited) m_libraryEdited(false);
  m_library = ReadLibrary(*m_store);
  drawLibrary();
  for (size_t i = 0; i < m_view.size(); ++i)
    if (m_view[i].number() == r.number) {
      LibraryList->setSelected(static_cast<int>(i));
      librarySelected(static_cast<int>(i));
    }
  if (m_status) m_status(RestoredEntryStatus(name));
  return true;
}

void LibraryAnalysisWindow::statusShown(const std::string& text) {
  // Any text other than the pending offer ends the undo.
  if (text != m_undoOffer) endUndo();
}

std::string LibraryAnalysisWindow::endUndo() {
  // With nothing pending, this returns empty and leaves m_undoOffer untouched.
  if (m_deletedNumber < 1) return {};
  m_deletedNumber = 0;
  m_deletedValue.clear();
  m_deletedSightings.clear();
  // This returns the offer's text and empties m_undoOffer in the same step.
  return std::exchange(m_undoOffer, std::string());
}

void LibraryAnalysisWindow::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl alone counts, not Ctrl with Shift, and only in library mode. Any other key, or an
  // undo with nothing pending, goes to AnalysisWindow.
  if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier && m_libraryShown &&
      undoDelete())
    return;
  AnalysisWindow::keyPressEvent(event);
}

}  // namespace zorvane
