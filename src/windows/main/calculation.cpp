#include "windows/main/calculation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRandomGenerator>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/verdictoffers.h"
#include "common/numberparse.h"
#include "engine/search.h"
#include "windows/main/mainwindow.h"

namespace zorvane {

MainCalculation::MainCalculation(MainWindow& form, AnswerWindows* windows)
    : QObject(&form), m_form(form), m_windows(windows), m_ctx(DesktopSession()) {
  // The search lets the windows repaint once per grade combination, so Q is seen.
  m_ctx.perCombination = [] { QCoreApplication::processEvents(); };
  // The windows show the calculation running before the search takes the time.
  m_ctx.calculationStarted = [this] {
    m_form.showFields();
    if (m_windows) m_windows->showRunning();
  };
  m_ctx.random = [](int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; };
  form.setCalculationHandler([this](MainWindow&) { run(); });
}

MainCalculation::~MainCalculation() {
  // The callbacks reach this window; the session outlives it.
  m_ctx.perCombination = nullptr;
  m_ctx.random = nullptr;
  m_ctx.calculationStarted = nullptr;
  m_ctx.titlesAward = nullptr;
}

void MainCalculation::run() {
  if (m_ctx.state.busy || m_helping) return;
  if (m_form.tourBeforeCalculation()) return;
  if (m_windows) m_windows->calculationRequested();
  m_ctx.simulationOpen = m_windows && m_windows->simulationVisible();
  m_ctx.hideSimulation = false;
  // The chosen window shows while the search runs, as it will list the answers.
  HalfWidthCalculationFields(m_ctx);
  const bool starts = StartsCalculation(m_ctx.main.StatsField);
  // The request as the command line would be given it, for the advice after the search.
  const CalcRequest request = RequestOfWindows(m_ctx);
  if (m_windows && starts) m_windows->openChosen();
  qApp->installEventFilter(this);
  // What the status line shows comes back after the search (the calculation knows it by
  // the title label), unless it was the message of an action done before this line.
  m_ctx.main.TitleLabel = m_form.lastingStatus().toStdString();
  // The fields are disabled while the search runs, which takes the caret out of them, and the
  // answers' window opens meanwhile: the caret goes back where the player typed, so the next
  // line typed lands there.
  const QPointer<QWidget> caret = QApplication::focusWidget();
  m_form.showFields();
  StartCalculation(m_ctx);
  // The player's stop ends the search: no advice for a search cut short.
  if (m_windows && starts && m_ctx.state.ran && m_ctx.mayContinue.load()) {
    m_helping = true;
    m_helpStopped = false;
    m_windows->addVerdictHelp(
        request, [] { QCoreApplication::processEvents(); }, [this] { return m_helpStopped; });
    m_helping = false;
  }
  qApp->removeEventFilter(this);
  m_form.showFields();
  // A line that did not start shows its message in place of the answers already on screen.
  if (m_windows && (starts || m_windows->chosenVisible())) m_windows->showAnswers(m_ctx.hideSimulation);
  if (caret && caret->isVisible() && caret->isEnabled()) {
    if (QWidget* window = caret->window(); !window->isActiveWindow()) window->activateWindow();
    caret->setFocus(Qt::OtherFocusReason);
  }
  m_form.tourAfterCalculation();
}

bool MainCalculation::eventFilter(QObject*, QEvent* event) {
  // Q (with any modifier) stops a running search.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Q) return false;
  if (m_helping) {
    m_helpStopped = true;
    return true;
  }
  if (StopRunningCalculation(m_ctx)) return true;
  return false;
}

}  // namespace zorvane
