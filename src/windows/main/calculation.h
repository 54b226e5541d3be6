#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/analysisform.h"
#include "engine/driver.h"
#include "windows/main/resultwindow.h"

namespace zorvane {

class TForm1;

/// Connects the calculator window to the engine driver: "計算" and Enter run
/// `StartCalculation` on the process-wide states, the window repaints once per grade
/// combination, Q stops the search, and the answers are listed.
class MainCalculation : public QObject {
  Q_OBJECT
 public:
  explicit MainCalculation(TForm1& form);
  ~MainCalculation() override;

  /// One calculation, as the calculate button runs it.
  void run();
  EngineContext& context() { return m_ctx; }
  ResultWindow* results() const { return m_results; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& m_form;
  AnalysisForm m_single{false};
  AnalysisForm m_library{true};
  EngineState m_state;
  AnswerTables m_answers;
  EngineContext m_ctx;
  QPointer<ResultWindow> m_results;
};

}  // namespace zorvane
