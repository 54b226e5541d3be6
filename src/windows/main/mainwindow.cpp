#include "windows/main/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QRandomGenerator>
#include <QScreen>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/shellcommands.h"
#include "app/shelltexts.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "common/version.h"
#include "engine/driver.h"
#include "model/attributemodel.h"
#include "store/datadirectory.h"
#include "titles/titles.h"
#include "windows/main/appdata.h"

namespace zorvane {

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

void SetIfDifferent(QLineEdit* edit, const std::string& text) {
  const QString t = Q(text);
  if (edit->text() != t) edit->setText(t);
}

}  // namespace

QPoint MainWindow::DockPosition(const QRect& workArea) {
  return {workArea.x() + workArea.width() - 281, workArea.y() + workArea.height() - 193};
}

QPoint MainWindow::ToolsPosition(const QRect& workArea) {
  return {workArea.x() + workArea.width() - 281, workArea.y() + workArea.height() - 169};
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  // A new main window starts from fresh states: the session outlives the windows.
  Options() = SessionOptions{};
  Main() = MainForm{};
  setWindowTitle(QStringLiteral("Zorvane"));
  Hint = new HintBubble(this);
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  // Docked at the bottom-right corner, shaped by the face picture.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(DockPosition(screen->availableGeometry()));
  m_anchor = pos();
  m_anchorSet = true;
  ShapeWindow(this, QStringLiteral("mform"), skin::kColourKey);
  createControls();
  showFields();

  TipTimer.setInterval(5000);
  connect(&TipTimer, &QTimer::timeout, this, &MainWindow::tipTick);
  FlightTimer.setInterval(15);
  // Without the companion picture there is nothing to fly: the timer stops itself.
  connect(&FlightTimer, &QTimer::timeout, this, &MainWindow::flightTick);
  LoadTimer.setInterval(500);
  LoadTimer.setSingleShot(true);
  connect(&LoadTimer, &QTimer::timeout, this, &MainWindow::loadData);
  TipTimer.stop();
  LoadTimer.start();
}

void MainWindow::createControls() {
  CloseButton =
      TImageControl::Create(this, 238, 7, QStringLiteral("Bclose"), [this](TImageControl*) { shutdown(); });
  StatusLine = TImageLabel::Create(this, 23, 144, 230, Q(kVersionText))->Center()->Drags();

  TImageLabel::Create(this, 25, 37, Q(kLabelPetData));
  NameLabel =
      TImageLabel::Create(this, 95, 38, 100, 12, Q(kNameLabelInitial))->Font(QStringLiteral("新宋体"), 9);
  LongNameLabel = TImageLabel::Create(this, 95, 32, 100, 24, QString())->Font(QStringLiteral("新宋体"), 9);
  LongNameLabel->hide();
  TImageLabel::Create(this, 196, 37, Q(kLabelRatio));
  TImageLabel::Create(this, 25, 57, Q(kLabelGrades));
  TImageLabel::Create(this, 25, 77, Q(kLabelLevel));
  TImageLabel::Create(this, 25, 97, Q(kLabelStats));
  TImageLabel::Create(this, 25, 117, Q(kLabelMode));

  PetDataButton = MakeImage(75, 34, 13, this, true, QStringLiteral("spet"), 21);
  PetDataButton->setCursor(Skin::instance().handCursor());
  PetDataButton->installEventFilter(this);

  GradesField = MakeSkinnedEdit(80, 57, 120, false, this, QString());
  RatioField = MakeSkinnedEdit(205, 57, 30, true, this, QStringLiteral("20"));
  RatioField->setToolTip(Q(kRatioHint));
  LevelField = MakeSkinnedEdit(80, 77, 30, true, this, QStringLiteral("1"));
  LevelDown =
      TImageControl::Create(this, 113, 79, QStringLiteral("cut"), [this](TImageControl*) { levelDown(); });
  LevelUp =
      TImageControl::Create(this, 127, 79, QStringLiteral("add"), [this](TImageControl*) { levelUp(); });

  HelpButton = MakeImage(222, 9, 14, this, true, QStringLiteral("buttonq"), 14);
  HelpButton->setCursor(Skin::instance().handCursor());
  HelpButton->setToolTip(helpHint());
  HelpButton->installEventFilter(this);
  BadgePicture = MakeImage(205, 9, 14, this, true, QStringLiteral("green"), 14);

  // The hint is the field's placeholder, never its text: an empty field reads as empty.
  StatsField = MakeSkinnedEdit(80, 97, 167, true, this, QString());
  StatsField->setFont(SkinFont(QStringLiteral("宋体"), 8));
  StatsField->installEventFilter(this);
  GradesField->installEventFilter(this);
  RatioField->installEventFilter(this);
  LevelField->installEventFilter(this);
  connect(StatsField, &QLineEdit::textEdited, this, [this] {
    storeFields();
    OnStatsFieldChanged(Main(), m_tour.running());
    showFields();
  });
  auto gradesChanged = [this] {
    storeFields();
    OnGradesOrRatioChanged(Main());
    showFields();
  };
  connect(GradesField, &QLineEdit::textEdited, this, gradesChanged);
  connect(RatioField, &QLineEdit::textEdited, this, gradesChanged);

  ViewButton = TImageControl::Create(TImageType::Button, this, 155, 76, 18, QStringLiteral("簡"),
                                     [this](TImageControl*) { toggleResultView(); });
  SaveButton = TImageControl::Create(TImageType::Button, this, 175, 76, 35, QStringLiteral("保存"),
                                     [this](TImageControl*) { saving(); });
  CalcButton = TImageControl::Create(TImageType::Button, this, 212, 76, 35, QStringLiteral("計算"),
                                     [this](TImageControl*) { pressCalculate(); });

  const int xs[8] = {79, 103, 127, 147, 167, 187, 207, 227};
  for (int i = 0; i < 8; ++i) {
    ModeButtons[static_cast<size_t>(i)] =
        TImageControl::Create(TImageType::Radio, this, xs[i], 116, 20, Q(kModeCaptions[i]))
            ->Group(1)
            ->Font(QStringLiteral("微软雅黑"), 9)
            ->Center()
            ->NoShadow()
            ->Tag(i + 1)
            ->MouseDown([this](TImageControl* c) { selectMode(c); });
  }
  ModeButtons[0]->Defaulted();
  ModeButtons[0]->setToolTip(Q(kSmartModeHint));
  ModeButtons[1]->setToolTip(Q(kWildModeHint));

  Swatch = new QLabel(this);
  Swatch->setGeometry(142, 80, 9, 9);
  Swatch->setAutoFillBackground(true);
  Swatch->setCursor(Skin::instance().handCursor());
  Swatch->installEventFilter(this);
  paintSwatch();
}

void MainWindow::storeFields() {
  MainForm& m = Main();
  m.GradesField = GradesField->text().toStdString();
  m.RatioField = RatioField->text().toStdString();
  m.LevelField = LevelField->text().toStdString();
  m.StatsField = StatsField->text().toStdString();
}

void MainWindow::showFields() {
  const MainForm& m = Main();
  SetIfDifferent(GradesField, m.GradesField);
  SetIfDifferent(RatioField, m.RatioField);
  SetIfDifferent(LevelField, m.LevelField);
  SetIfDifferent(StatsField, m.StatsField);
  StatsField->setPlaceholderText(Q(m.StatsPlaceholder));
  // A placeholder is drawn in the text's colour at half strength: over the field's background
  // this colour gives the hint its grey, rgb(170, 168, 150). Typed text is white.
  StatsField->setStyleSheet(
      SkinnedEditStyle(m.StatsField.empty() ? QColor(255, 254, 233) : QColor(Qt::white)));
  StatsField->setToolTip(Q(m.StatsHint));
  GradesField->setToolTip(Q(m.GradesHint));
  for (QLineEdit* e : {GradesField, RatioField, LevelField, StatsField}) e->setEnabled(m.FieldsEnabled);
  if (m_ratioLocked || m_tourLocked) RatioField->setEnabled(false);
  if (m_tourLocked) GradesField->setEnabled(false);
  const bool small = m.NameLabelSmall;
  NameLabel->setVisible(!small);
  LongNameLabel->setVisible(small);
  // A name too long for its label keeps its start and its bracketed end ("(陸)"); the
  // whole name is the label's hint.
  (small ? LongNameLabel : NameLabel)->setFittedCaption(Q(m.NameLabel), Qt::ElideMiddle);
  if (ViewButton && ViewButton->caption() != Q(m.ViewCaption)) ViewButton->setCaption(Q(m.ViewCaption));
  if (CalcButton && CalcButton->caption() != Q(m.CalcCaption)) CalcButton->setCaption(Q(m.CalcCaption));
  if (!m.TitleLabel.empty())
    setStatus(Q(m.TitleLabel));
  else if (m_statusText == Q(kCalculatingCaption))
    setStatus(QString());  // the calculation ended with nothing to say
  paintSwatch();
}

void MainWindow::pointAtHelp() {
  HelpButton->setToolTip(Q(kHelpFirstStartHint));
  QCursor::setPos(pos() + QPoint(229, 16));
  // The pointer resting on the button shows nothing while the window is not active: the
  // hint shows by itself once the window is up.
  // Above the window: the species and grade rows below the button stay in sight.
  showHintNow(HelpButton, Q(kHelpFirstStartHint), 0, 500, 15000, HintBubble::Side::Above);
  m_ratioLocked = true;
  RatioField->setEnabled(false);
}

void MainWindow::setStatus(const QString& text, bool actionMessage) {
  // An action's message shown again (redrawn from the fields, back after a tip) is still one.
  if (actionMessage) m_actionStatus = text;
  m_statusIsAction = !text.isEmpty() && text == m_actionStatus;
  // The status strip holds one line: a long message takes the smaller font, and one too
  // long even then is shortened with its whole text as the strip's hint, rather than
  // wrapping below the strip, where the window's edge would cut it off.
  m_statusText = text;
  for (int size : {9, 8}) {
    StatusLine->Font(QStringLiteral("宋体"), size);
    if (QFontMetrics(SkinFont(QStringLiteral("宋体"), size)).horizontalAdvance(text) <= StatusLine->width())
      break;
  }
  StatusLine->setFittedCaption(text, Qt::ElideRight);
}

void MainWindow::addDockedWindow(QWidget* window) { m_docked.emplace_back(window); }

void MainWindow::pressCalculate() {
  // While a calculation runs the button reads 停止 and stops it.
  if (StopRunningCalculation(DesktopSession())) return;
  cal();
}

void MainWindow::cal() {
  // A running calculation reads and rewrites the fields: they are not copied meanwhile.
  if (Engine().busy) return;
  // The first start's hint on the help button: a player who calculates has found their way.
  if (Hint->isVisible() && Hint->target() == HelpButton && !m_tour.running()) Hint->hide();
  storeFields();
  if (m_calc) {
    m_calc(*this);
    showFields();
    ++m_calculationsDone;
  }
}

void MainWindow::toggleResultView() {
  MainForm& m = Main();
  const bool toFull = m.ViewCaption == "簡";
  m.ViewCaption = toFull ? "全" : "簡";
  Options().ResultView = toFull ? 1 : 0;
  ViewButton->setCaption(Q(m.ViewCaption));
}

void MainWindow::levelDown() {
  // The level buttons wait while a calculation runs: its retries read the level again.
  if (Engine().busy) return;
  Main().LevelField = LevelField->text().toStdString();
  const std::string obtained = Tools().ObtainedLevelField;
  ::zorvane::LevelDown(Main(), Tools().ObtainedLevelField);  // not the button of that name
  LevelField->setText(Q(Main().LevelField));
  if (Tools().ObtainedLevelField != obtained && m_refresh) m_refresh();
}

void MainWindow::levelUp() {
  if (Engine().busy) return;
  Main().LevelField = LevelField->text().toStdString();
  ::zorvane::LevelUp(Main());
  LevelField->setText(Q(Main().LevelField));
}

void MainWindow::selectMode(TImageControl* sender) {
  Options().CalcMode = sender->tag() - 1;
  Main().SelectedMode = sender->tag() - 1;
}

void MainWindow::swatchPressed(Qt::MouseButton button) {
  const PressButton b = button == Qt::LeftButton    ? PressButton::Left
                        : button == Qt::RightButton ? PressButton::Right
                                                    : PressButton::Other;
  Main().Condition = ConditionAfterPress(Main().Condition, b);
  paintSwatch();
}

void MainWindow::paintSwatch() {
  const std::uint32_t c = ConditionColour(Main().Condition);  // 0x00BBGGRR
  QPalette pal = Swatch->palette();
  pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  Swatch->setPalette(pal);
}

void MainWindow::shutdown() { QApplication::quit(); }

void MainWindow::loadData() {
  // Not under a running calculation (it pumps the events): the loading waits until it ends.
  if (Engine().busy) {
    LoadTimer.start();
    return;
  }
  setStatus(Q(kStatusLoading));
  QElapsedTimer ticks;
  ticks.start();
  LoadTimer.stop();
  if (m_loader) m_loader();
  const bool full = m_data && m_data->companion.fullDataMode;
  if (full) loadFlyingPicture();
  // With the full companion data the ability search starts on its wild kind.
  if (full) Pages().SearchKind = "野";
  if (m_data) {
    RebuildTitlesPage(m_data->user, Pages(), full, m_data->directory);
    if (m_refresh) m_refresh();
  }
  if (full)
    setStatus(Q(kStatusLoadedPrefix) + QString::number(ticks.elapsed()) + Q(kStatusLoadedSuffix));
  else
    setStatus(Q(StatusToggleText(m_data ? &m_data->user : nullptr, Options().TitlesUnlock)));
  // A data directory that cannot be written is said once at start, not by each failing write.
  if (m_data)
    if (const std::string readOnly = DataDirectoryWarning(m_data->directory); !readOnly.empty())
      setStatus(Q(readOnly));
  TipTimer.start();
}

void MainWindow::tipTick() {
  // A running calculation owns the fields and the status line: the tips wait.
  if (Engine().busy) return;
  if (m_tour.running()) {
    applyTourStep(TourTimerTick(m_tour, m_tipCount));
    return;
  }
  storeFields();
  const IdleTip t = IdleTipTick(
      m_tipCount, [](int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; });
  if (t.status) setStatus(Q(*t.status));
  if (t.stopTimer) TipTimer.stop();
  if (t.clearSmartHint) {
    Main().SmartModeHint.clear();
    ModeButtons[0]->setToolTip(QString());
  }
  if (t.enableFields) {
    Main().FieldsEnabled = true;
    m_ratioLocked = false;
    m_tourLocked = false;
  }
  if (t.stopTimer || t.enableFields) showFields();
  ++m_tipCount;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter starts a calculation; only the button itself, or Q, stops one.
      if (!Engine().busy) CalcButton->Click();
      return;
    case Qt::Key_Escape:
      if (m_hide) m_hide();
      return;
    case Qt::Key_Q:
      if (mods == Qt::ControlModifier) return shutdown();
      break;
    case Qt::Key_F4:
      if (mods == Qt::AltModifier) return shutdown();
      break;
    case Qt::Key_W:
      if (mods == Qt::AltModifier) return ViewButton->Click();
      if (mods == Qt::ShiftModifier && m_hide) return m_hide();
      break;
    case Qt::Key_R:
      if (mods == Qt::ControlModifier) return SaveButton->Click();
      break;
    case Qt::Key_F:
      if (mods == Qt::AltModifier && m_petDataToggle) return m_petDataToggle();
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (watched == Swatch) {
      swatchPressed(me->button());
      return true;
    }
    if (watched == HelpButton && me->button() == Qt::LeftButton) {
      pressHelp();
      return true;
    }
    if (watched == PetDataButton && me->button() == Qt::LeftButton) {
      if (m_petDataToggle) m_petDataToggle();
      return true;
    }
  }
  if (watched == StatsField && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
    storeFields();
    if (event->type() == QEvent::Enter)
      OnStatsFieldEntered(Main());
    else
      OnStatsFieldLeft(Main());
    showFields();
  }
  if (event->type() == QEvent::KeyPress) {
    // The window sees the keys before its fields: Enter, Esc and the command keys.
    auto* ke = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods =
        ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = ke->key();
    const bool command = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
                         (mods == Qt::ShiftModifier && key == Qt::Key_W) ||
                         ((mods & (Qt::ControlModifier | Qt::AltModifier)) && key != Qt::Key_A &&
                          key != Qt::Key_C && key != Qt::Key_V && key != Qt::Key_X && key != Qt::Key_Z);
    if (command) {
      keyPressEvent(ke);
      return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_A) {
      if (auto* e = qobject_cast<QLineEdit*>(watched)) e->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  // Docking: every other window of the cluster moves by the same amount.
  const QPoint now = event->pos();
  if (m_anchorSet) {
    const QPoint d = now - m_anchor;
    if (!d.isNull())
      for (const QPointer<QWidget>& w : m_docked)
        if (w) w->move(w->pos() + d);
  }
  m_anchor = now;
  m_anchorSet = true;
  QWidget::moveEvent(event);
}

}  // namespace zorvane
