/*
 * Drives the simulation window over the shared `SimForm` returned by `SimWindow()`. Buttons and
 * keys call core functions (`PressSimButton`, `FormKeyDown`, `StepSimSlot` and others) that change
 * the form, and `redraw` copies the form into labels, buttons, element bars and panels. Point
 * buttons work through `eventFilter`, so the core sees both press and release, and `RepeatTimer`
 * repeats the press while a button is held. A picture chosen by the pet's picture code sits over
 * the info panel; a click may swap in a temporary picture, which `PictureTimer` takes back. Before
 * any step that may change the pet, slot or view, the notes memo is written back into the form.
 */
#include "windows/simulation/simulationwindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "app/desktopsession.h"
#include "app/simpicture.h"
#include "common/sessionoptions.h"
#include "controls/shape.h"
#include "controls/skin.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

TImageLabel* Label(QWidget* parent, int x, int y, int width, const QString& caption, bool right,
                   const QColor& colour = Qt::white) {
  TImageLabel* l = width > 0 ? TImageLabel::Create(parent, x, y, width, caption)
                             : TImageLabel::Create(parent, x, y, caption);
  // Font() takes the shadow colour first, then the text colour.
  l->Font(QStringLiteral("新宋体"), 9, Qt::black, colour);
  if (right) l->Right();
  return l;
}

constexpr const char* kBars[4] = {"eel", "ewal", "efl", "ewil"};
constexpr const char* kCaps[4] = {"eer", "ewar", "efr", "ewir"};
const QColor kElementColours[4] = {QColor(0x39, 0xA6, 0x39), QColor(0x00, 0xAA, 0xFF),
                                   QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC7, 0x00)};

}  // namespace

SimulationWindow::SimulationWindow(SettingsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store), m_keys(new KeyPreview(this)) {
  // Every key passes `previewKey` first, also while a child field has the focus, so the allocation
  // keys reach the window before a field can type them.
  m_keys->setForwarder([this](QKeyEvent* event) { return previewKey(event); });
  setWindowTitle(QStringLiteral("Zorvane·模擬"));
  ApplyTopmost(this, Options().NotTopmost != 0);
  ShapeWindow(this, QStringLiteral("sform"), skin::kColourKey);
  // Each new window starts on view state 2, slot 1 and empty slots.
  SimForm& f = SimWindow();
  f.ViewState = 2;
  f.CurrentSlot = 1;
  for (auto& s : f.Slots) s = PetSlot{};
  createControls();
  RepeatTimer.setInterval(100);
  // The repeat keeps running while the core reports the button as held (`Held`) and stops itself
  // on the first tick after that.
  connect(&RepeatTimer, &QTimer::timeout, this, [this] {
    SimForm& s = SimWindow();
    if (RepeatTick(s, Options())) redraw();
    if (!s.Held) RepeatTimer.stop();
  });
  // The interval is only a default: `pictureClicked` restarts the timer with
  // `TemporaryPictureMillis`.
  PictureTimer.setInterval(2000);
  PictureTimer.setSingleShot(true);
  connect(&PictureTimer, &QTimer::timeout, this, [this] {
    // Back to the normal picture, info text and element bars.
    m_temporary = false;
    picturePath.clear();
    redraw(true);
  });
  // Pictures are searched first in the settings store's directory, then in the executable's
  // directory. A store path without '/' gives no entry, and the executable's directory is skipped
  // when it is empty or the same as the first entry.
  std::vector<std::string> dirs;
  const std::string storePath = m_store.Path();
  if (const auto slash = storePath.rfind('/'); slash != std::string::npos)
    dirs.push_back(storePath.substr(0, slash));
  const std::string exeDir = ExecutableDirectory();
  if (!exeDir.empty() && (dirs.empty() || dirs.front() != exeDir)) dirs.push_back(exeDir);
  m_companion = FindCompanionData(dirs);
  m_pictureDirs = std::move(dirs);
  redraw();
}

// Point buttons get no click handler. Their press and release reach `eventFilter`, which forwards
// the tag to `press` and `release`.
TImageControl* SimulationWindow::pointButton(int x, int y, const char* bitmap, int tag) {
  TImageControl* b = TImageControl::Create(this, x, y, QString::fromLatin1(bitmap))->Tag(tag);
  b->installEventFilter(this);
  return b;
}

void SimulationWindow::createControls() {
  SimForm& f = SimWindow();
  CloseButton = TImageControl::Create(this, 223, 7, QStringLiteral("Bclose"),
                                      [this](TImageControl*) { closeWindow(); });
  NameLabel = Label(this, 65, 33, 0, Q(f.NameLabel), false);
  LevelLabel = Label(this, 53, 49, 0, Q(f.LevelLabel), false);
  LevelPlus = pointButton(82, 49, "add", kLevelPlusTag);
  TargetLevelField = MakeSkinnedEdit(93, 47, 25, true, this, QString());
  SpareLabel = Label(this, 160, 49, 0, Q(f.SpareLabel), false);
  HpLabel = Label(this, 53, 65, 0, Q(f.HpLabel), false);
  MpLabel = Label(this, 160, 65, 0, Q(f.MpLabel), false);
  FreeLabel = Label(this, 102, 98, 30, Q(f.FreeLabel), true);
  TakeBack = pointButton(87, 98, "add", kTakeBackTag);
  for (int i = 0; i < 5; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int y = 113 + 15 * i;
    // Minus and plus keep a few pixels from the attribute names painted on the face (they end
    // at x 36) and from the BP value: a plus touching "120.82" would read as its sign. The
    // added points sit right of the value, clear of the names of the right column (x 137).
    BpLabels[k] = Label(this, 56, y, 50, Q(f.BpLabels[k]), true);
    AddedLabels[k] = Label(this, 102, y, 30, Q(f.AddedLabels[k]), true, QColor(Qt::cyan));
    // Each attribute's tags are minus 2i+1 and plus 2i+2: the first attribute gets 1 and 2, the
    // fifth 9 and 10. The core reads these tags in `PressSimButton`.
    MinusButtons[k] = pointButton(41, y, "cut", 2 * i + 1);
    PlusButtons[k] = pointButton(53, y, "add", 2 * i + 2);
    // The buttons sit over the left end of the right-aligned BP label.
    MinusButtons[k]->raise();
    PlusButtons[k]->raise();
    StatLabels[k] = Label(this, 169, 98 + 15 * i, 53, Q(f.StatLabels[k]), true);
  }
  SkillsLabel = Label(this, 169, 173, 53, Q(f.SkillsLabel), true);
  RaceLabel = Label(this, 186, 189, 0, Q(f.RaceLabel), false);
  RaceLetterField = MakeSkinnedEdit(156, 187, 25, true, this, QString());
  ResetButton = TImageControl::Create(TImageType::Button, this, 19, 189, 30, QStringLiteral("復位"),
                                      [this](TImageControl*) {
                                        ResetSimulation(SimWindow(), Options(), m_sources);
                                        redraw();
                                      })
                    ->Center();
  // Acts on mouse-down, not on a full click like the other buttons.
  ToggleButton = TImageControl::Create(TImageType::Button, this, 54, 189, 30, Q(f.ToggleCaption))
                     ->Center()
                     ->MouseDown([this](TImageControl*) {
                       ToggleSimView(SimWindow(), Options(), m_sources);
                       redraw();
                     });
  // The memo is stored first so the saved pet carries its notes. `notice` comes after the redraw,
  // so the save's status message reaches the main window.
  SaveButton = TImageControl::Create(TImageType::Button, this, 19, 209, 65, QStringLiteral("存入寵物庫"),
                                     [this](TImageControl*) {
                                       storeNotes();
                                       SavePetToLibrary(SimWindow(), Options(), m_store);
                                       redraw();
                                       notice();
                                     })
                   ->Center();
  FeedingButton = TImageControl::Create(TImageType::Button, this, 19, 229, 65, QStringLiteral("定速飼養"),
                                        [this](TImageControl*) {
                                          if (m_feeding) m_feeding();
                                        })
                      ->Center();
  // Each element row is a bar with height 5 and a 6-pixel cap. The rows start at y 208 and lie 16
  // pixels apart, and `redraw` sets the bar's width and the cap's place.
  for (int i = 0; i < 4; ++i) {
    const size_t k = static_cast<size_t>(i);
    ElementBars[k] = MakeImage(145, 208 + 16 * i, 60, this, true, QString::fromLatin1(kBars[i]), 5);
    ElementCaps[k] = MakeImage(200, 208 + 16 * i, 6, this, true, QString::fromLatin1(kCaps[i]), 5);
    ElementLabels[k] = Label(this, 210, 206 + 16 * i, 18, Q(f.ElementLabels[k]), true, kElementColours[i]);
  }
  const int viewX[3] = {80, 133, 186}, viewY[3] = {275, 276, 275};
  const char* viewBitmaps[3] = {"bb1", "bb2", "bb3"};
  // The three view buttons form radio group 3 with tags 1..3, which go to `ShowSimulationView`.
  // `redraw(true)` keeps the stat colouring that a details view may have painted.
  for (int i = 0; i < 3; ++i)
    ViewButtons[static_cast<size_t>(i)] =
        TImageControl::Create(this, viewX[i], viewY[i], QString::fromLatin1(viewBitmaps[i]),
                              [this](TImageControl* b) {
                                storeNotes();
                                ShowSimulationView(SimWindow(), Options(), b->tag());
                                redraw(true);
                                notice();
                              })
            ->Tag(i + 1)
            ->Group(3);
  ViewButtons[0]->Defaulted();
  SlotLabel = Label(this, 43, 255, 20, Q(f.SlotLabel), false);
  SlotLabel->Center();
  SlotLeft = TImageControl::Create(this, 21, 252, QStringLiteral("left"), [this](TImageControl*) {
               storeNotes();
               StepSimSlot(SimWindow(), Options(), -1, m_sources);
               redraw();
             })->Tag(1);
  SlotRight = TImageControl::Create(this, 65, 252, QStringLiteral("right"), [this](TImageControl*) {
                storeNotes();
                StepSimSlot(SimWindow(), Options(), 1, m_sources);
                redraw();
              })->Tag(2);

  // The notes panel below takes the same rectangle; `redraw` chooses between them from the form.
  InfoPanel = new QWidget(this);
  // Inside the middle panel (y 80..186), clear of the 生命/魔力 box above it.
  InfoPanel->setGeometry(15, 80, 223, 106);
  InfoPanel->setAutoFillBackground(true);
  QPalette pal = InfoPanel->palette();
  pal.setColor(QPalette::Window, Qt::black);
  InfoPanel->setPalette(pal);
  InfoLabel = TImageLabel::Create(InfoPanel, 0, 0, 220, 106, QString());
  InfoLabel->Font(QStringLiteral("新宋体"), 9, Qt::black, Qt::white)->Right();
  InfoPanel->hide();

  // The picture gets its clicks through `eventFilter`, where a click either swaps the picture or
  // drags the window.
  Picture = new QLabel(this);
  Picture->setAttribute(Qt::WA_TranslucentBackground);
  Picture->installEventFilter(this);
  Picture->hide();

  NotesPanel = new QWidget(this);
  NotesPanel->setGeometry(15, 80, 223, 106);
  MakeImage(0, 0, 223, NotesPanel, false, QStringLiteral("fbz"), 106);
  NotesMemo = new QPlainTextEdit(NotesPanel);
  NotesMemo->setGeometry(6, 3, 210, 100);
  NotesMemo->setFont(SkinFont(QStringLiteral("宋体"), 12));
  NotesMemo->setStyleSheet(
      QStringLiteral("QPlainTextEdit { color: #FFF8DC; background: #785C47; border: none; }"));
  NotesPanel->hide();

  // The core may change the typed level (`racechLevel`). The field is written back only when the
  // text differs, with the caret moved to the end so typing goes on after it.
  connect(TargetLevelField, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_drawing) return;
    SimForm& s = SimWindow();
    s.TargetLevelField = text.toStdString();
    racechLevel(s);
    if (Q(s.TargetLevelField) != text) {
      TargetLevelField->setText(Q(s.TargetLevelField));
      TargetLevelField->end(false);
    }
  });
  // A race letter redraws the whole window. `redraw` writes the field back only when the form
  // holds different text.
  connect(RaceLetterField, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_drawing) return;
    SimForm& s = SimWindow();
    s.RaceLetterField = text.toStdString();
    racechRace(s);
    redraw();
  });
}

// Sends at most one status message to the main window, then clears it so the same text is not sent
// twice. An info view with no message and no picture loaded reports `kNoPictureStatus`.
void SimulationWindow::notice() {
  SimForm& f = SimWindow();
  // The picture view found no picture for the code either: it shows the card text alone.
  if (f.StatusText.empty() && f.InfoVisible && picturePath.isEmpty()) f.StatusText = kNoPictureStatus;
  if (!f.StatusText.empty() && m_notice) m_notice(f.StatusText);
  f.StatusText.clear();
}

// The order is HP, MP, then the five stats, matching the indexes of `DetailsView::colours`.
std::array<TImageLabel*, 7> SimulationWindow::statLabels() const {
  return {HpLabel, MpLabel, StatLabels[0], StatLabels[1], StatLabels[2], StatLabels[3], StatLabels[4]};
}

// When a details view is shown, each stat label is painted on the colour the core chose: Aqua
// gives a cyan background, Fuchsia a magenta one, and anything else white, always with black text.
void SimulationWindow::showDetails(const DetailsView& view) {
  if (!view.shown) return;
  const auto labels = statLabels();
  for (size_t i = 0; i < labels.size(); ++i) {
    const QColor back = view.colours[i] == StatColour::Aqua      ? QColor(Qt::cyan)
                        : view.colours[i] == StatColour::Fuchsia ? QColor(Qt::magenta)
                                                                 : QColor(Qt::white);
    labels[i]->Font(QStringLiteral("新宋体"), 9, back, Qt::black)->Back(back);
  }
}

// Without `keepColours`, every stat label goes back to white text with no background, which clears
// what `showDetails` painted. `m_drawing` stops the field handlers from reacting to this method's
// own writes.
void SimulationWindow::redraw(bool keepColours) {
  m_drawing = true;
  const SimForm& f = SimWindow();
  if (!keepColours)
    for (TImageLabel* l : statLabels())
      l->Font(QStringLiteral("新宋体"), 9, Qt::black, Qt::white)->Back(QColor());
  NameLabel->setCaption(Q(f.NameLabel));
  LevelLabel->setCaption(Q(f.LevelLabel));
  SpareLabel->setCaption(Q(f.SpareLabel));
  HpLabel->setCaption(Q(f.HpLabel));
  MpLabel->setCaption(Q(f.MpLabel));
  FreeLabel->setCaption(Q(f.FreeLabel));
  SkillsLabel->setCaption(Q(f.SkillsLabel));
  RaceLabel->setCaption(Q(f.RaceLabel));
  RaceLabel->Font(QStringLiteral("新宋体"), 9, Qt::black, QColor(QRgb(f.RaceColour)));
  SlotLabel->setCaption(Q(f.SlotLabel));
  for (size_t i = 0; i < 5; ++i) {
    // The attribute Alt+1 … Alt+5 chose for the automatic points stands out in gold, with a
    // word on it; the key left of 1 chooses none.
    const bool chosen = f.Ctx.primary == static_cast<int>(i) + 1;
    BpLabels[i]->Font(QStringLiteral("新宋体"), 9, Qt::black,
                      chosen ? QColor(255, 204, 0) : QColor(Qt::white));
    BpLabels[i]->setToolTip(chosen ? QStringLiteral("自動加點加在這一項（Alt+%1；1 左邊的鍵取消）").arg(i + 1)
                                   : QString());
    BpLabels[i]->setCaption(Q(f.BpLabels[i]));
    AddedLabels[i]->setCaption(Q(f.AddedLabels[i]));
    StatLabels[i]->setCaption(Q(f.StatLabels[i]));
    MinusButtons[i]->setVisible(f.MinusVisible[i]);
    PlusButtons[i]->setVisible(f.PlusVisible[i]);
  }
  for (size_t i = 0; i < 4; ++i) {
    ElementLabels[i]->setCaption(Q(f.ElementLabels[i]));
    // A width of 0 hides both the bar and its cap. Otherwise the cap goes to `ElementCapLefts`
    // when that is positive, else to the bar's end: with w = 40, the cap sits at x 185.
    const int w = f.ElementBarWidths[i];
    ElementBars[i]->setVisible(w > 0);
    if (w > 0) ElementBars[i]->resize(w, 5);
    ElementCaps[i]->setVisible(w > 0);
    ElementCaps[i]->move(f.ElementCapLefts[i] > 0 ? f.ElementCapLefts[i] : 145 + w,
                         208 + 16 * static_cast<int>(i));
  }
  LevelPlus->setVisible(f.LevelPlusVisible);
  TakeBack->setVisible(f.TakeBackVisible);
  ResetButton->setVisible(f.ResetVisible);
  ToggleButton->setVisible(f.ToggleVisible);
  ToggleButton->setCaption(Q(f.ToggleCaption));
  SaveButton->setVisible(f.SaveVisible);
  FeedingButton->setVisible(f.FeedingVisible);
  TargetLevelField->setVisible(f.FieldsVisible);
  RaceLetterField->setVisible(f.FieldsVisible);
  if (RaceLetterField->text().toStdString() != f.RaceLetterField)
    RaceLetterField->setText(Q(f.RaceLetterField));
  for (size_t i = 0; i < 3; ++i) ViewButtons[i]->setSelected(f.RadioView == static_cast<int>(i) + 1);
  // 備註 only for a pet of the library; for any other it is greyed, and says why.
  const bool notes = NotesAvailable(Options());
  // The third view button is the notes view. `NotesAvailable` decides whether it can be pressed.
  ViewButtons[2]->setEnabled(notes);
  ViewButtons[2]->setToolTip(notes ? QString() : QString::fromUtf8(kNoNotesStatus));
  InfoPanel->setVisible(f.InfoVisible);
  InfoLabel->setCaption(Q(f.InfoText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  showPicture();
  // The memo is filled only when the panel turns visible, so later redraws never overwrite text
  // the player is typing.
  const bool notesWasVisible = NotesPanel->isVisible();
  NotesPanel->setVisible(f.NotesVisible);
  if (f.NotesVisible && !notesWasVisible) {
    QStringList lines;
    for (const std::string& l : NoteLines(f)) lines << Q(l);
    NotesMemo->setPlainText(lines.join(QLatin1Char('\n')));
  }
  m_drawing = false;
}

// Clearing `picturePath` makes the next `loadPicture` read the file again, even when the path is
// the same.
void SimulationWindow::setPictureSource(CompanionData companion, std::vector<std::string> dirs) {
  m_companion = std::move(companion);
  m_pictureDirs = std::move(dirs);
  picturePath.clear();
  redraw();
}

void SimulationWindow::showPicture() {
  const SimForm& f = SimWindow();
  // With the info view hidden, the picture is unloaded and any temporary swap ends. While a
  // temporary picture is up, the normal lookup is skipped.
  if (!f.InfoVisible) {
    PictureTimer.stop();
    m_temporary = false;
    loadPicture(QString(), false, 100);
    return;
  }
  if (m_temporary) return;
  const PictureChoice c = FindPicture(m_companion, m_pictureDirs, f.Pet.extras.pictureCode);
  loadPicture(Q(c.path), c.animated, c.speed);
}

void SimulationWindow::loadPicture(const QString& path, bool animated, int speed) {
  // Skips the reload when the path is unchanged and the picture is either empty or still showing.
  // A hidden picture with the same path is loaded again.
  if (path == picturePath && (path.isEmpty() || !Picture->isHidden())) return;
  picturePath = path;
  if (m_movie) {
    Picture->setMovie(nullptr);
    delete m_movie;
    m_movie = nullptr;
  }
  Picture->clear();
  QSize size;
  // An animated picture plays through `QMovie` at `speed` percent. The jump to frame 0 gives its
  // size before playback starts.
  if (!path.isEmpty() && animated) {
    m_movie = new QMovie(path, QByteArray(), this);
    if (m_movie->isValid()) {
      m_movie->setSpeed(speed);
      m_movie->jumpToFrame(0);
      size = m_movie->currentImage().size();
      Picture->setMovie(m_movie);
      m_movie->start();
    }
  } else if (!path.isEmpty()) {
    const QPixmap pm(path);
    size = pm.size();
    Picture->setPixmap(pm);
  }
  if (size.isEmpty()) {
    // No file or one Qt cannot read: the view shows its text only.
    picturePath.clear();
    Picture->hide();
    return;
  }
  // The core places the picture from its code and size, and `raise` keeps it above the info panel.
  const PicturePlace place = PicturePosition(SimWindow().Pet.extras.pictureCode, size.width(), size.height());
  Picture->setGeometry(place.left, place.top, size.width(), size.height());
  Picture->show();
  Picture->raise();
}

// Returns false when a temporary picture is already up or the code has none, and the caller then
// drags the window instead. The swap plays a `.gif` (any case) as a movie at 125 %, and
// `PictureTimer` later brings back the normal picture.
bool SimulationWindow::pictureClicked() {
  if (m_temporary) return false;
  const std::string code = SimWindow().Pet.extras.pictureCode;
  const std::string alt = TemporaryPicture(m_companion, code);
  if (alt.empty()) return false;
  m_temporary = true;
  const bool animated = QFileInfo(Q(alt)).suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0;
  loadPicture(Q(alt), animated, 125);
  PictureTimer.start(TemporaryPictureMillis(code));
  if (m_discovery) m_discovery(code);
  return true;
}

// Only a visible memo is read back; otherwise the form keeps the notes it already has. Lines are
// split at '\n', the same joiner `redraw` uses.
void SimulationWindow::storeNotes() {
  if (!NotesPanel->isVisible()) return;
  std::vector<std::string> lines;
  for (const QString& l : NotesMemo->toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
  SetNotes(SimWindow(), lines);
}

// The old pet's notes are stored before the core loads a new pet. When loading fails, the window
// is neither redrawn nor shown.
bool SimulationWindow::openWith(SimSender sender, int selectedEntry) {
  storeNotes();
  if (!LoadSimPet(SimWindow(), Options(), sender, m_sources, selectedEntry)) return false;
  RedrawSimForm(SimWindow(), Options(), true);
  redraw();
  show();
  raise();
  return true;
}

void SimulationWindow::press(int tag, ButtonPress how) {
  SimForm& f = SimWindow();
  PressSimButton(f, Options(), tag, how);
  // The repeat timer starts only when the core asks for it, and only if it is not already running.
  if (f.RepeatTimerOn && !RepeatTimer.isActive()) RepeatTimer.start();
  redraw();
}

void SimulationWindow::release() {
  ReleaseSimButton(SimWindow());
  RepeatTimer.stop();
}

// Clicks on the picture are always consumed; only a left click that does not swap the picture
// starts a window drag.
bool SimulationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture && event->type() == QEvent::MouseButtonPress) {
    // A picture with a temporary twin swaps on a click; any other drags the window.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !pictureClicked())
      StartWindowDrag(Picture);
    return true;
  }
  // The only `TImageControl`s with this filter are the point buttons. A double-click counts as a
  // press, so quick clicks each count. Ctrl, Shift, Alt and the right button are passed to the
  // core as flags.
  auto* button = qobject_cast<TImageControl*>(watched);
  if (button && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto* me = static_cast<QMouseEvent*>(event);
    ButtonPress how;
    how.right = me->button() == Qt::RightButton;
    how.ctrl = me->modifiers() & Qt::ControlModifier;
    how.shift = me->modifiers() & Qt::ShiftModifier;
    how.alt = me->modifiers() & Qt::AltModifier;
    press(button->tag(), how);
    return true;
  }
  if (button && event->type() == QEvent::MouseButtonRelease) {
    release();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SimulationWindow::applyTopmost() { ApplyTopmost(this, Options().NotTopmost != 0); }

void SimulationWindow::closeWindow() {
  storeNotes();
  hide();
  if (m_closed) m_closed();
}

namespace {

// Digits 1..5 count only with Alt alone. The offset from `Alt1` needs `Alt1`..`Alt5` to be
// consecutive in `SimKey`; for example, Alt+3 gives `Alt1` + 2. The grave key counts with any
// modifiers, and C needs exactly one of Alt, Ctrl or Shift.
SimKey SimKeyFor(const QKeyEvent* event) {
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  switch (event->key()) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
      return mods == Qt::AltModifier
                 ? static_cast<SimKey>(static_cast<int>(SimKey::Alt1) + event->key() - Qt::Key_1)
                 : SimKey::Other;
    case Qt::Key_QuoteLeft:
      return SimKey::Grave;
    case Qt::Key_Escape:
      return SimKey::Esc;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return SimKey::Enter;
    case Qt::Key_Left:
      return SimKey::Left;
    case Qt::Key_Right:
      return SimKey::Right;
    case Qt::Key_PageUp:
      return SimKey::PageUp;
    case Qt::Key_PageDown:
      return SimKey::PageDown;
    case Qt::Key_Home:
      return SimKey::Home;
    case Qt::Key_End:
      return SimKey::End;
    case Qt::Key_Up:
      return SimKey::Up;
    case Qt::Key_Down:
      return SimKey::Down;
    case Qt::Key_C:
      return mods == Qt::AltModifier       ? SimKey::AltC
             : mods == Qt::ControlModifier ? SimKey::CtrlC
             : mods == Qt::ShiftModifier   ? SimKey::ShiftC
                                           : SimKey::Other;
    default:
      return SimKey::Other;
  }
}

}  // namespace

// The shared key table gets first refusal. Of the rest, only the allocation keys are taken here,
// so arrows and Enter still go to a focused field. The grave key is left to the memo when the memo
// has the focus, so it can be typed into notes.
bool SimulationWindow::previewKey(QKeyEvent* event) {
  if (m_shared && m_shared(event)) return true;
  // The allocation keys belong to the window, also while the level field has the focus:
  // Alt+1 .. Alt+5 and the key left of 1 never type into a field (the notes keep theirs).
  const SimKey key = SimKeyFor(event);
  const bool allocation = key == SimKey::Grave || (key >= SimKey::Alt1 && key <= SimKey::Alt5);
  if (!allocation || (key == SimKey::Grave && NotesMemo->hasFocus())) return false;
  runKey(key);
  return true;
}

void SimulationWindow::keyPressEvent(QKeyEvent* event) {
  if (m_keys->forward(event)) return;
  const SimKey key = SimKeyFor(event);
  // Unknown keys go to the base class for normal handling.
  if (key == SimKey::Other) return QWidget::keyPressEvent(event);
  runKey(key);
}

void SimulationWindow::runKey(SimKey key) {
  // Left and Right may change the slot, so the memo is saved first.
  if (key == SimKey::Left || key == SimKey::Right) storeNotes();
  SimForm& f = SimWindow();
  // The core is given the level field's current text, even when no `textChanged` has carried it
  // into the form.
  f.TargetLevelField = TargetLevelField->text().toStdString();
  const SimKeyAction action = FormKeyDown(f, Options(), key, m_sources);
  switch (action) {
    case SimKeyAction::Close:
      closeWindow();
      break;
    case SimKeyAction::ClipboardAlt:
    case SimKeyAction::ClipboardCtrl:
    case SimKeyAction::ClipboardShift:
      if (m_clipboard) m_clipboard(action);
      break;
    case SimKeyAction::ListMove:
      // The list's next row loads through the details view, which paints the stat labels
      // against the typed stats: the redraw below must keep that colouring.
      if (m_clipboard) m_clipboard(action);
      redraw(true);
      return;
    default:
      break;
  }
  // A plain redraw resets the stat colours; only `ListMove` above keeps them.
  redraw();
}

}  // namespace zorvane
