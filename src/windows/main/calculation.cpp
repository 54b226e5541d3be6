#include "windows/main/calculation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRandomGenerator>

#include "app/mainform.h"
#include "app/sessionoptions.h"
#include "app/toolsform.h"
#include "engine/search.h"
#include "windows/main/resultwindow.h"
#include "windows/main/tform1.h"

namespace zorvane {

MainCalculation::MainCalculation(TForm1& form)
    : QObject(&form),
      m_form(form),
      m_ctx{Main(), Tools(), Session(), m_single, m_library, m_state, m_answers, {}, {}, {}, {}} {
  // The search lets the window repaint once per grade combination, so Q is seen.
  m_ctx.perCombination = [] { QCoreApplication::processEvents(); };
  m_ctx.random = [](int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; };
  form.setCalculationHandler([this](TForm1&) { run(); });
}

MainCalculation::~MainCalculation() = default;

void MainCalculation::run() {
  if (m_state.busy) return;
  qApp->installEventFilter(this);
  m_form.showFields();
  StartCalculation(m_ctx);
  qApp->removeEventFilter(this);
  m_form.showFields();

  const std::vector<std::string> lines = ChosenWindowLines(m_ctx);
  if (lines.empty()) return;
  if (!m_results) {
    m_results = new ResultWindow();
    m_results->setAttribute(Qt::WA_DeleteOnClose, false);
    m_results->move(m_form.x() + 18, m_form.y() - m_results->height() - 2);
    m_form.addDockedWindow(m_results);
    connect(&m_form, &QObject::destroyed, m_results, &QObject::deleteLater);
  }
  QStringList list;
  for (const std::string& l : lines) list << QString::fromStdString(l);
  m_results->showLines(QString::fromStdString(Main().NameLabel), list);
  m_results->show();
  m_results->raise();
}

bool MainCalculation::eventFilter(QObject*, QEvent* event) {
  // Q (with any modifier) stops a running search.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Q && m_state.busy) {
    SearchMayContinue().store(false);
    return true;
  }
  return false;
}

}  // namespace zorvane
