/*
 * Builds a frameless, always-on-top tool window with the "sre" face on the AnalysisWindow layout,
 * showing results at once. openFrom places it relative to the main window, hides both panels,
 * selects view 0 and shows the result list.
 */
#include "windows/analysis/petanalysiswindow.h"

#include "controls/shape.h"

namespace zorvane {

PetAnalysisWindow::PetAnalysisWindow(AnalysisForm& form, EngineSession& ctx, QWidget* parent)
    : AnalysisWindow(form, ctx, parent) {
  setWindowTitle(QStringLiteral("Zorvane"));
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  ShapeWindow(this, QStringLiteral("sre"), skin::kColourKey);
  build(Layout{225, 7, 7, QRect(5, 30, 235, 107), QRect(5, 30, 235, 114), QRect(5, 30, 232, 104), 87});
  showResults();
}

void PetAnalysisWindow::openFrom(const QWidget* mainWindow) {
  if (mainWindow) move(PlaceFrom(mainWindow->pos()));
  m_form.analysisPanelVisible = false;
  m_form.filterPanelVisible = false;
  m_form.resultListVisible = true;
  m_form.openView = 0;
  showResults();
  show();
}

}  // namespace zorvane
