/*
 * Builds and drives the pet data window on top of a shared `PetDataForm`. Each button, list click,
 * search keystroke or key press writes into the form, calls a core function (`SelectCategory`,
 * `ShowSpecies`, `SearchPets`, `SaveCustomPet` and others) and then calls `redraw`, which repaints
 * every control from the form. While `redraw` runs, `m_drawing` is set, so text it writes into the
 * search box does not start another search. A chosen species reaches the main window only through
 * the published handler, and closing runs the closed handler. Each key press goes first to the
 * `KeyPreview` forwarder; only keys it leaves reach the window's own key table.
 */
#include "windows/petdata/petdatawindow.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

#include "app/desktopsession.h"
#include "app/petdataform.h"
#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"
#include "common/sessionoptions.h"
#include "controls/shape.h"
#include "controls/skin.h"

namespace zorvane {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A category button's place, found by comparing its caption with the catalogue's caption for that
// category number.
struct CategoryPlace {
  const char* caption;
  int x, y;
};

// Categories that share a place are swapped by the grouping toggle.
constexpr CategoryPlace kPlaces[] = {
    {"野獸系", 14, 29},  {"不死系", 14, 47},  {"飛行系", 14, 65},  {"昆蟲系", 14, 83},
    {"植物系", 14, 101}, {"特殊系", 54, 29},  {"金屬系", 54, 47},  {"龍系", 54, 65},
    {"人形系", 54, 83},  {"野生寵", 14, 119}, {"長期類", 14, 119}, {"非封印", 54, 119},
    {"臨時類", 54, 119}, {"其 他", 14, 137},  {"稀有類", 14, 137}, {"自定義", 54, 137},
};

constexpr const char* kEditorCaptions[12] = {"體力", "力量", "強度", "速度", "魔法", "倍率",
                                             "地",   "水",   "火",   "風",   "種族", "技能"};

}  // namespace

PetDataWindow::PetDataWindow(PetDataForm& form, QWidget* parent)
    : QWidget(parent), m_form(form), m_keys(new KeyPreview(this)) {
  setWindowTitle(QStringLiteral("Zorvane·寵物資料"));
  ApplyTopmost(this, Options().NotTopmost != 0);
  ShapeWindow(this, QStringLiteral("small"), skin::kColourKey);
  createControls();
  createEditor();
  redraw();
}

void PetDataWindow::createControls() {
  CloseButton = TImageControl::Create(this, 189, 7, QStringLiteral("Bclose"),
                                      [this](TImageControl*) { closeWindow(); });
  MakeImage(20, 4, 1, this, true, QStringLiteral("tpdata"));
  // Categories are numbered 1..16, so slot 0 of `CategoryButtons` stays null. A caption missing
  // from `kPlaces` keeps the default place (14, 29).
  for (int c = 1; c <= 16; ++c) {
    const std::string caption = PetCatalogue::CategoryCaption(c);
    int x = 14, y = 29;
    for (const CategoryPlace& p : kPlaces)
      if (caption == p.caption) x = p.x, y = p.y;
    // Radio group 1 keeps one category pressed at a time, and the tag carries the category number
    // into `SelectCategory`.
    CategoryButtons[static_cast<size_t>(c)] =
        TImageControl::Create(TImageType::Radio, this, x, y, 40, QStringLiteral("button"), Q(caption),
                              [this](TImageControl* b) { SelectCategory(b->tag()); })
            ->Font(QStringLiteral("宋体"), 8)  // three characters, clear of the 40-pixel button's rim
            ->Center()
            ->Group(1)
            ->Tag(c);
  }
  // Sends tag 20 through the same `SelectCategory` path as the categories. Its caption is taken
  // from the form again on each redraw.
  GroupingButton = TImageControl::Create(TImageType::Button, this, 54, 101, 40, Q(m_form.groupingCaption),
                                         [this](TImageControl*) { SelectCategory(20); })
                       ->Font(QStringLiteral("微软雅黑"), 8)
                       ->Center()
                       ->Tag(20);
  // The same button closes the editor again: while the editor is open, `redraw` changes its
  // caption to 放棄.
  AddButton = TImageControl::Create(TImageType::Button, this, 25, 160, 60, QStringLiteral("添加魔物"),
                                    [this](TImageControl*) {
                                      ToggleEditor(m_form);
                                      redraw();
                                    })
                  ->Center();
  DeleteButton = TImageControl::Create(TImageType::Button, this, 25, 178, 30, QStringLiteral("刪除"),
                                       [this](TImageControl*) {
                                         DeleteCustomPet(m_form);
                                         redraw();
                                       })
                     ->Center();
  EditButton = TImageControl::Create(TImageType::Button, this, 55, 178, 30, QStringLiteral("修改"),
                                     [this](TImageControl*) {
                                       EditCustomPet(m_form);
                                       redraw();
                                     })
                   ->Center();
  // The list, the heading and the editor panel share the rectangle at (93, 29); `redraw` shows
  // either the list or the editor, never both.
  List = TImageList::Create(this, 93, 29, 112, 140);
  ListHeading = TImageLabel::Create(this, 95, 29, 110, QString())->Font(QStringLiteral("宋体"), 8);
  ListHeading->hide();
  EditionLabel = TImageLabel::Create(this, 14, 182, 78, QString())->Font(QStringLiteral("宋体"), 8);
  EditionLabel->hide();
  // The clicked row is stored in the form before `ShowSpecies`, because the core publishes
  // whichever row `selected` names.
  List->OnClick([this](TImageList* list) {
    m_form.selected = list->selected();
    ShowSpecies();
  });
  SearchPanel = new QWidget(this);
  SearchPanel->setGeometry(93, 170, 112, 18);
  auto* label = TImageLabel::Create(SearchPanel, 0, 2, QStringLiteral("搜索"));
  (void)label;
  SearchBox = MakeSkinnedEdit(26, 0, 85, false, SearchPanel, QString());
  SearchBox->setFont(SkinFont(QStringLiteral("宋体"), 8));
  SearchBox->installEventFilter(this);
  // Only typing starts a search. Text that `redraw` writes into the box arrives here with
  // `m_drawing` set and is ignored.
  connect(SearchBox, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!m_drawing) search(text);
  });
}

// The editor is a name line above twelve fields in two columns of six rows, 16 pixels apart. For
// example, i = 5 (倍率) gives column 1 and row 2, so its label sits at (58, 53) and its field at
// (84, 53).
void PetDataWindow::createEditor() {
  EditorPanel = new QWidget(this);
  EditorPanel->setGeometry(93, 29, 112, 140);
  EditorPanel->setAutoFillBackground(true);
  QPalette pal = EditorPanel->palette();
  pal.setColor(QPalette::Window, skin::kPanel);
  EditorPanel->setPalette(pal);
  EditorName = MakePlainEdit(4, 3, 104, true, EditorPanel, QString());
  EditorName->installEventFilter(this);
  for (int i = 0; i < 12; ++i) {
    const int col = i % 2, row = i / 2;
    auto* l = new QLabel(QString::fromUtf8(kEditorCaptions[i]), EditorPanel);
    l->setFont(SkinFont(QStringLiteral("新宋体"), 9));
    l->setGeometry(4 + col * 54, 21 + row * 16, 26, 14);
    EditorFields[static_cast<size_t>(i)] =
        MakePlainEdit(30 + col * 54, 21 + row * 16, 24, true, EditorPanel, QString());
  }
  // The core keeps the editor texts only after `copyEditorIn`, so the copy must come before
  // `SaveCustomPet`.
  SaveButton = TImageControl::Create(TImageType::Button, EditorPanel, 8, 119, 44, QStringLiteral("保存"),
                                     [this](TImageControl*) {
                                       copyEditorIn();
                                       SaveCustomPet(m_form);
                                       redraw();
                                     })
                   ->Center();
  AbandonButton = TImageControl::Create(TImageType::Button, EditorPanel, 60, 119, 44, QStringLiteral("放棄"),
                                        [this](TImageControl*) {
                                          ToggleEditor(m_form);
                                          redraw();
                                        })
                      ->Center();
}

// Moves the name and the twelve field texts from the widgets into the form, in the order of
// `kEditorCaptions`.
void PetDataWindow::copyEditorIn() {
  m_form.editorName = EditorName->text().toStdString();
  for (size_t i = 0; i < 12; ++i) m_form.editorFields[i] = EditorFields[i]->text().toStdString();
}

// Rebuilds every control from the form. `m_drawing` is set for the whole redraw so that writes to
// the search box do not feed back into `search`.
void PetDataWindow::redraw() {
  m_drawing = true;
  const PetCatalogue* cat = m_form.catalogue;
  List->BeginUpdate();
  List->Clear();
  // Entries outside 1..Count are not added, and entries are skipped while there is no catalogue.
  if (cat)
    for (int r : m_form.list)
      if (r >= 1 && r <= cat->Count()) List->Add(Q(cat->Record(r).name));
  List->EndUpdate();
  List->setSelected(m_form.selected);
  // The list appears once the catalogue is loaded.
  const bool loaded = m_form.listVisible || (cat && cat->Loaded());
  List->setVisible(loaded && !m_form.editorVisible);
  // The heading shows only when the form has one and the list itself is shown. It then takes the
  // top 14 pixels, so the list moves to y 43 with height 126 and still ends at y 169.
  const bool heading = !m_form.listHeading.empty() && List->isVisibleTo(this);
  ListHeading->setFittedCaption(Q(m_form.listHeading), Qt::ElideRight);
  ListHeading->setVisible(heading);
  List->setGeometry(93, heading ? 43 : 29, 112, heading ? 126 : 140);
  for (int c = 1; c <= 16; ++c) {
    TImageControl* b = CategoryButtons[static_cast<size_t>(c)];
    b->setVisible(m_form.categoryVisible[static_cast<size_t>(c)]);
    b->setSelected(m_form.categoryPressed[static_cast<size_t>(c)]);
  }
  GroupingButton->setCaption(Q(m_form.groupingCaption));
  DeleteButton->setVisible(m_form.deleteVisible);
  EditButton->setVisible(m_form.editVisible);
  AddButton->setCaption(m_form.editorVisible ? QStringLiteral("放棄") : QStringLiteral("添加魔物"));
  SearchPanel->setVisible(m_form.searchPanelVisible);
  // The box is written only when its text differs from the form, so a matching box keeps its caret
  // and selection.
  if (SearchBox->text().toStdString() != m_form.searchText) SearchBox->setText(Q(m_form.searchText));
  // The chosen line's table, where the buttons of a user-defined species would stand.
  const int chosen = m_form.selected >= 0 && m_form.selected < static_cast<int>(m_form.list.size())
                         ? m_form.list[static_cast<size_t>(m_form.selected)]
                         : 0;
  const std::string edition = cat ? SpeciesEditionCaption(*cat, chosen) : std::string();
  EditionLabel->setFittedCaption(Q(edition), Qt::ElideRight);
  // The edition caption shares its corner with the delete and edit buttons and with the editor, so
  // it hides whenever any of them shows.
  EditionLabel->setVisible(!edition.empty() && !m_form.editorVisible && !m_form.deleteVisible &&
                           !m_form.editVisible);
  EditorPanel->setVisible(m_form.editorVisible);
  if (m_form.editorVisible) {
    // The name field is not overwritten while it has the focus, so a redraw cannot disturb the
    // player's typing in it.
    if (!EditorName->hasFocus()) EditorName->setText(Q(m_form.editorName));
    for (size_t i = 0; i < 12; ++i) EditorFields[i]->setText(Q(m_form.editorFields[i]));
  }
  m_drawing = false;
}

// The callback given to `SearchPets` always returns false. The core may rewrite the typed text
// (`boxText`), and `redraw` then puts that text back into the box.
void PetDataWindow::search(const QString& text) {
  m_form.searchText = text.toStdString();
  m_form.listHeading.clear();  // the list is the typed search's now
  // Typing only searches: the line the search chooses is marked in the list, and the main
  // window's species changes when the player takes it (Enter, or a click on the line).
  const SearchOutcome out =
      SearchPets(m_form, m_form.searchText, m_form.userStore, [](PetDataForm&) { return false; });
  m_form.searchText = out.boxText;
  redraw();
  // Caret and selection are set after `redraw`, because its `setText` would undo them.
  if (out.caretToEnd) SearchBox->end(false);
  if (out.selectAll) SearchBox->selectAll();
}

// Does nothing when no line is marked and either the search text or its list is empty. Otherwise
// `ShowSpecies` runs, even with `selected` still -1 after a non-empty search.
void PetDataWindow::takeSearchResult() {
  // The line the search marked, or the first of a search's list.
  if (m_form.selected < 0 && (m_form.searchText.empty() || m_form.list.empty())) return;
  ShowSpecies();
}

// The qualified name calls the core function of the same name, not this member again.
void PetDataWindow::SelectCategory(int tag) {
  zorvane::SelectCategory(m_form, tag);
  redraw();
}

// The published handler runs only when the core reports that it published a species; the window
// redraws either way.
void PetDataWindow::ShowSpecies() {
  if (zorvane::ShowSpecies(m_form)) published();
  redraw();
}

void PetDataWindow::published() {
  if (m_published) m_published();
}

// Opening first lets the core reset the form (`ReopenPetData`) and redraws before the window is
// shown, so the old state never flashes on screen.
void PetDataWindow::toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  ReopenPetData(m_form);
  redraw();
  show();
  raise();
  if (m_form.searchPanelVisible) SearchBox->setFocus();
}

void PetDataWindow::applyTopmost() { ApplyTopmost(this, Options().NotTopmost != 0); }

// Shared by the close button and Esc. The closed handler runs after the window is hidden.
void PetDataWindow::closeWindow() {
  hide();
  if (m_closed) m_closed();
}

// A double-click empties the box and is consumed, so the line edit does not also select a word.
// Clearing fires `textChanged`, which runs a search and a redraw; when the old text held '*', the
// list's saved top row is put back afterwards.
bool PetDataWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SearchBox && event->type() == QEvent::MouseButtonDblClick) {
    // A position query keeps its place in the list when the box is cleared.
    const bool keep = SearchBox->text().contains(QLatin1Char('*'));
    const int top = List->FListTop();
    SearchBox->clear();
    if (keep) List->setFListTop(top);
    return true;
  }
  // When the pointer leaves the name field, the core sees the typed name (`OnEditorNameLeft`) and
  // may rewrite it. The event is not consumed.
  if (watched == EditorName && event->type() == QEvent::Leave) {
    m_form.editorName = EditorName->text().toStdString();
    OnEditorNameLeft(m_form);
    EditorName->setText(Q(m_form.editorName));
  }
  return QWidget::eventFilter(watched, event);
}

void PetDataWindow::keyPressEvent(QKeyEvent* event) {
  if (m_keys->forward(event)) return;
  // Only Ctrl, Alt and Shift count. The exact-equality tests below then reject any other mix of
  // these, such as Ctrl+Shift+Enter.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Ctrl+Enter runs the main window's calculation, even while the editor is open.
  if (enter && mods == Qt::ControlModifier) {
    if (m_calculate) m_calculate();
  } else if (enter && !m_form.editorVisible) {
    m_form.searchText = SearchBox->text().toStdString();
    if (m_form.listTag == 0 && GradeQuery(m_form))
      redraw();
    else
      takeSearchResult();
  } else if (key == Qt::Key_Escape) {
    closeWindow();
  } else if (key == Qt::Key_A && mods == Qt::ControlModifier) {
    SearchBox->setFocus();
    SearchBox->selectAll();
  } else if (key == Qt::Key_C && mods == Qt::AltModifier) {
    const std::string code = PictureCodeToCopy(m_form);
    if (!code.empty()) QApplication::clipboard()->setText(Q(code));
  } else if (key == Qt::Key_C && mods == Qt::ControlModifier && !SearchBox->hasSelectedText()) {
    const std::string text = CopyResultList(m_form);
    if (!text.empty()) QApplication::clipboard()->setText(Q(text));
  } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // After a move the list scrolls just enough to show the new row. For example, with rows 10..19
    // shown and the selection moving to 20, the top becomes 10 + 20 − 19 = 11; moving to 9 sets
    // the top to 9.
    if (MoveSelection(m_form, key == Qt::Key_Up ? -1 : 1)) {
      redraw();
      const int sel = m_form.selected;
      if (sel < List->FListTop())
        List->setFListTop(sel);
      else if (sel > List->FListLast())
        List->setFListTop(List->FListTop() + sel - List->FListLast());
    }
  } else if (m_form.searchPanelVisible && !m_form.editorVisible && !SearchBox->hasFocus()) {
    // Typing anywhere goes to the search box.
    SearchBox->setFocus();
    if (!event->text().isEmpty() && mods == Qt::NoModifier) SearchBox->insert(event->text());
    return;
  } else {
    // Reached also when the search box already has the focus, or when the editor is open.
    QWidget::keyPressEvent(event);
  }
}

}  // namespace zorvane
