// The main window's guided tour, help button, saving commands, display switches,
// hidden-unlock preferences and flying picture.
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdlib>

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
#include "titles/titles.h"
#include "windows/main/appdata.h"
#include "windows/main/calculation.h"
#include "windows/main/mainwindow.h"

namespace zorvane {

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Hints use CR as line break inside the program's texts.
QString HintText(const std::string& text) {
  QString t = Q(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

int RandomBelow(int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; }

// A badge picture bigger than this is not a badge; it is not decoded at all.
constexpr int kMaxBadgeSide = 1024;

}  // namespace

QString MainWindow::helpHint() const {
  return Q(kVersionText) + QLatin1Char('\n') + Q(kHelpHintLine2) + QLatin1Char('\n') + Q(kHelpHintLine3);
}

MainCalculation* MainWindow::calculation() const { return findChild<MainCalculation*>(); }

// ---- preferences -------------------------------------------------------------------

void MainWindow::setAppData(AppData* data) {
  m_data = data;
  applyPreferences();
}

void MainWindow::applyPreferences() {
  if (!m_data) return;
  const StartupUnlock unlock = ReadStartupUnlock(m_data->user, m_data->directory);
  SessionOptions& o = Options();
  ApplyStartupUnlock(unlock, o.TitlesUnlock, o.CustomName, Pages());
  if (!unlock.welcome.empty()) setStatus(Q(unlock.welcome));
  if (unlock.badgePath.empty()) return;
  // The user names this file in their own settings; read it carefully and ignore
  // anything that is not a small picture.
  QImageReader reader(QString::fromStdString(unlock.badgePath));
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxBadgeSide || size.height() > kMaxBadgeSide)) return;
  const QImage image = reader.read();
  if (image.isNull()) return;
  // Centred in 14 × 14; a larger picture is cut to 14.
  QPixmap face(14, 14);
  face.fill(Qt::transparent);
  {
    QPainter p(&face);
    const int dx = image.width() < 15 ? qRound((14 - image.width() + 0.01) / 2) : 0;
    const int dy = image.height() < 15 ? qRound((14 - image.height() + 0.01) / 2) : 0;
    p.drawImage(dx, dy, image);
  }
  BadgePicture->setPixmap(face);
  if (!unlock.badgeHint.empty()) BadgePicture->setToolTip(HintText(unlock.badgeHint));
}

// ---- guided tour -------------------------------------------------------------------

bool MainWindow::tourBeforeCalculation() {
  storeFields();
  const TourStep step = TourBeforeCalculation(m_tour, Main().StatsField);
  m_tourCalcStarts = !step.skipCalculation && StartsCalculation(Main().StatsField);
  applyTourStep(step);
  return step.skipCalculation;
}

void MainWindow::tourAfterCalculation() {
  if (m_tourCalcStarts) {
    m_tourCalcStarts = false;
    applyTourStep(TourAfterCalculation(m_tour));
  }
  // The analysis window the answers raised must not cover a hint still showing (the
  // tour's bubble over the analysis list, when the player presses Enter meanwhile).
  if (Hint && Hint->isVisible()) Hint->raise();
  if (MainCalculation* calc = calculation(); calc && calc->context().state.startAnimation) {
    calc->context().state.startAnimation = false;
    startFlight();
  }
}

void MainWindow::showHintNow(QWidget* target, const QString& text, int raise, int delayMs, int durationMs,
                             HintBubble::Side side) {
  if (!target || text.isEmpty()) return;
  QPointer<QWidget> t(target);
  QPointer<HintBubble> bubble(Hint);
  auto show = [t, bubble, text, raise, durationMs, side] {
    if (!t || !bubble || !t->isVisible()) return;
    // Below and right of the pointer's place on the target, as a hover hint would sit; or
    // outside the window, clear of what the hint is about.
    const QPoint offset = side == HintBubble::Side::Below ? QPoint(22, 28 - raise) : QPoint(0, 0);
    bubble->showAt(t, text, offset, durationMs > 0 ? durationMs : 5000, side);
  };
  if (delayMs > 0)
    QTimer::singleShot(delayMs, this, show);
  else
    show();
}

void MainWindow::applyTourStep(const TourStep& s) {
  MainForm& m = Main();
  if (s.forceSimpleView && m.ViewCaption != "簡") toggleResultView();
  if (s.statsText) m.StatsField = *s.statsText;
  if (s.statsHint) m.StatsHint = *s.statsHint;
  if (s.gradesAndRatioEnabled) m_tourLocked = !*s.gradesAndRatioEnabled;
  if (s.gradesAndRatioEnabled && *s.gradesAndRatioEnabled) m_ratioLocked = false;
  showFields();
  if (s.caretAtEnd) StatsField->end(false);
  if (s.helpHint) HelpButton->setToolTip(HintText(*s.helpHint));
  if (s.restoreHelpHint) HelpButton->setToolTip(helpHint());
  QWidget* list = m_analysisList ? m_analysisList() : nullptr;
  if (s.listHint && list) list->setToolTip(HintText(*s.listHint));
  if (s.hideSimulation && m_hideSimulation) m_hideSimulation();
  if (s.pressAnalysis && m_pressAnalysis) m_pressAnalysis(Options().ResultView);
  if (s.focusInput) StatsField->setFocus();
  if (s.timerInterval > 0) TipTimer.setInterval(s.timerInterval);
  if (s.timer == TourTimer::Start) TipTimer.start();
  if (s.timer == TourTimer::Stop) TipTimer.stop();

  QWidget* target = nullptr;
  switch (s.pointer) {
    case TourPointer::StatsField:
      target = StatsField;
      break;
    case TourPointer::HelpButton:
      target = HelpButton;
      break;
    case TourPointer::SingleAnalysisList:
      target = list;
      break;
    case TourPointer::None:
      break;
  }
  if (target && target->isVisible()) QCursor::setPos(target->mapToGlobal(QPoint(s.pointerDx, s.pointerDy)));
  // Hints that a step raises show at once rather than waiting for the pointer to rest.
  // The list's hint is about the numbers on it: it stands left of the window, beside them. The
  // help button's stands above the window, clear of the species and grade rows.
  if (s.pointer == TourPointer::SingleAnalysisList && s.listHint)
    showHintNow(list, HintText(*s.listHint), 0, s.hintDelayMs, s.hintDurationMs, HintBubble::Side::Left);
  else if (s.pointer == TourPointer::HelpButton && s.helpHint)
    showHintNow(HelpButton, HintText(*s.helpHint), 0, s.hintDelayMs, s.hintDurationMs,
                HintBubble::Side::Above);
  else if (s.statsHint && !s.statsHint->empty())
    showHintNow(StatsField, HintText(*s.statsHint), s.statsHintRaise, s.hintDelayMs, s.hintDurationMs);
}

// ---- help button ---------------------------------------------------------------------

void MainWindow::pressHelp() {
  if (!m_data) return;
  const HelpPress p = PressHelp(m_data->user, m_tour.running());
  if (p.ignored) return;
  if (p.newbie) {
    Main().StatsField = kNewbieText;
    Main().StatsHint = kTourStatsHint;
    showFields();
    StatsField->setFocus();
    if (StatsField->isVisible()) QCursor::setPos(StatsField->mapToGlobal(QPoint(30, 12)));
    showHintNow(StatsField, Q(kTourStatsHint), 0, 0, 5000);
  } else if (p.openPage) {
    const QString url = Q(p.url);
    if (m_openShell)
      m_openShell(url);
    else
      OpenWithShell(url);
  }
  HelpButton->setToolTip(helpHint());
  if (!p.status.empty()) setStatus(Q(p.status));
  RebuildTitlesPage(m_data->user, Pages(), m_data->companion.fullDataMode, m_data->directory);
  if (m_refresh) m_refresh();
}

// ---- saving ------------------------------------------------------------------------

void MainWindow::saving() {
  const bool start = SaveButton->caption() == QStringLiteral("保存");
  if (MainCalculation* calc = calculation()) {
    SetRecording(calc->context(), start);
  } else {
    // No engine attached (window tests): the same resets on the shared states.
    Options().Recording = start ? 1 : 0;
    Main().SaveCaption = start ? "停止" : "保存";
    if (!start) {
      Tools().DropRangeField = kDefaultDropRange;
      Tools().BonusRangeField = kDefaultBonusRange;
      Tools().ObtainedLevelField = "1";
      Tools().ObtainedStatsField.clear();
      Options().LimitsChanged = 0;
    }
  }
  SaveButton->setCaption(Q(Main().SaveCaption));
  if (!start && m_refresh) m_refresh();
}

bool MainWindow::copySavedResults() {
  if (!Options().Recording) return false;
  MainCalculation* calc = calculation();
  if (!calc) return false;
  EngineSession& ctx = calc->context();
  SavedResultsInput in;
  in.petName = Main().NameLabel;
  in.analysisText = CopyText(ctx.chosen(), MakeCopyContext(ctx), ListedRecords(ctx));
  in.abilityInUse = Options().ObtainedStatsSwitch != 0;
  in.obtainedLevel = Tools().ObtainedLevelField;
  in.obtainedStats = Tools().ObtainedStatsField;
  in.entries = &ctx.state.recorded;
  // The analysis window's own copy goes to the clipboard first, as its Ctrl+C does.
  QGuiApplication::clipboard()->setText(Q(in.analysisText));
  const std::optional<std::string> text = SavedResultsText(in);
  if (!text) return false;
  QGuiApplication::clipboard()->setText(Q(*text));
  return true;
}

// ---- display switches ----------------------------------------------------------------

void MainWindow::toggleTopmost() {
  if (!m_data) return;
  const int notTopmost = ToggleNotTopmost(Options(), m_data->user);
  if (m_applyTopmost) m_applyTopmost(notTopmost != 0);
}

void MainWindow::toggleCustomName() {
  if (!m_data) return;
  if (ToggleCustomName(Options(), m_data->user) && m_refresh) m_refresh();
}

void MainWindow::toggleStatusText() {
  if (m_statusSwapped) {
    setStatus(m_swappedStatus);
    m_statusSwapped = false;
    return;
  }
  m_swappedStatus = status();
  setStatus(Q(StatusToggleText(m_data ? &m_data->user : nullptr, Options().TitlesUnlock)));
  m_statusSwapped = true;
}

// ---- flying picture ------------------------------------------------------------------

void MainWindow::loadFlyingPicture() {
  if (m_flyer || !m_data) return;
  const std::string path = m_data->companion.PicturePath("f239");
  if (path.empty()) return;
  auto* movie = new QMovie(QString::fromStdString(path), QByteArray(), this);
  if (!movie->isValid()) {
    delete movie;
    return;
  }
  m_flyerMovie = movie;
  m_flyer = new QLabel(this);
  m_flyer->setAttribute(Qt::WA_TranslucentBackground);
  m_flyer->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_flyer->setMovie(movie);
  movie->setSpeed(240);
  movie->start();
  m_flyer->adjustSize();
  m_flyer->move(282, 79);
  m_flyer->show();
  m_flyer->raise();
}

void MainWindow::startFlight() { FlightTimer.start(); }

void MainWindow::flightTick() {
  if (!m_flyer || !m_data || !m_data->companion.fullDataMode) {
    FlightTimer.stop();
    return;
  }
  m_flyer->move(m_flyer->x() - m_flightStep, m_flyer->y());
  if (m_flyer->x() < -50) {
    FlightTimer.stop();
    m_flyer->move(282, 20 + RandomBelow(120));
    const int r1 = RandomBelow(14), r2 = RandomBelow(14);
    m_flightStep = std::abs(r1 + r2 - 13) + 2;
  }
}

}  // namespace zorvane
