#pragma once

#include <QObject>
#include <functional>

#include "engine/calculation.h"
#include "engine/driver.h"

namespace zorvane {

class MainWindow;

/// The analysis windows a calculation shows its answers in (the cluster owns them).
class AnswerWindows {
 public:
  virtual ~AnswerWindows() = default;
  /// Before the search: shows the analysis window of the current view ("簡"/"全").
  virtual void openChosen() = 0;
  /// After the search: the chosen window lists the answers; hideSimulation asks to hide
  /// the simulation window (its pet no longer belongs to the answers).
  virtual void showAnswers(bool hideSimulation) = 0;
  /// Whether the simulation window is visible (the reports read it).
  virtual bool simulationVisible() const = 0;
  /// Whether the analysis window of the current view is visible.
  virtual bool chosenVisible() const { return false; }
  /// The player calculates: what an earlier action offered (a delete's undo) is over.
  virtual void calculationRequested() {}
  /// The search starts: the analysis window of the current view and the tools window
  /// redraw, showing the calculation running.
  virtual void showRunning() {}
  /// After a calculation that ran to its end: looks for what would give answers (the
  /// species that fit a line without one, a slip set right) and keeps it for the next
  /// showAnswers. perCombination lets the windows repaint; stop() says the player stopped.
  virtual void addVerdictHelp(const CalcRequest& request, const std::function<void()>& perCombination,
                              const std::function<bool()>& stop) {
    (void)request, (void)perCombination, (void)stop;
  }
};

/// Connects the calculator window to the engine driver: "計算" and Enter run
/// `StartCalculation` on the desktop program's session, the window repaints once per grade
/// combination, Q or the calculate button (reading 停止 meanwhile) stops the search, and the
/// chosen analysis window lists the answers.
class MainCalculation : public QObject {
  Q_OBJECT
 public:
  /// windows may be null: the answers then stay in the session's analysis states.
  explicit MainCalculation(MainWindow& form, AnswerWindows* windows = nullptr);
  ~MainCalculation() override;

  /// One calculation, as the calculate button runs it.
  void run();
  /// The desktop program's session, with this window's callbacks.
  EngineSession& context() { return m_ctx; }
  void setWindows(AnswerWindows* windows) { m_windows = windows; }
  /// Whether the search for advice after a calculation runs (nothing else starts meanwhile).
  bool helping() const { return m_helping; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& m_form;
  AnswerWindows* m_windows;
  EngineSession& m_ctx;
  bool m_helping = false;      ///< the search for advice after the calculation runs
  bool m_helpStopped = false;  ///< Q stopped it
};

}  // namespace zorvane
