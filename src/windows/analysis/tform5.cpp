/*
 * Builds the same "sre" analysis window as the pet window, but from an EngineContext. openFrom
 * places it relative to the main window, resets the form to the plain result list and shows it.
 */
#include "windows/analysis/tform5.h"

#include "controls/shape.h"

namespace zorvane {

TForm5::TForm5(AnalysisForm& form, EngineContext& ctx, QWidget* parent) : AnalysisWindow(form, ctx, parent) {
  setWindowTitle(QStringLiteral("Zorvane"));
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  ShapeWindow(this, QStringLiteral("sre"), skin::kColourKey);
  build(Layout{225, 7, 7, QRect(5, 30, 235, 107), QRect(5, 30, 235, 114), QRect(5, 30, 232, 104), 87});
  showResults();
}

void TForm5::openFrom(const QWidget* mainWindow) {
  if (mainWindow) move(PlaceFrom(mainWindow->pos()));
  m_form.analysisPanelVisible = false;
  m_form.filterPanelVisible = false;
  m_form.resultListVisible = true;
  m_form.openView = 0;
  showResults();
  show();
}

}  // namespace zorvane
