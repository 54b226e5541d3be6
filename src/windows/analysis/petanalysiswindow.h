#pragma once

#include "common/placements.h"
#include "windows/analysis/analysiswindow.h"

namespace zorvane {

/// The single-pet analysis window: the answers of the last calculation one per line, with the
/// filter, analysis and details views. Face "sre", 245 x 146.
class PetAnalysisWindow : public AnalysisWindow {
  Q_OBJECT
 public:
  /// form: this window's state (ctx.single for the desktop program).
  PetAnalysisWindow(AnalysisForm& form, EngineSession& ctx, QWidget* parent = nullptr);
  /// Opening from the main window: placed 139 above and 14 right of its top-left corner,
  /// panels hidden, the result list shown.
  void openFrom(const QWidget* mainWindow);
  static QPoint PlaceFrom(QPoint mainTopLeft) {
    return mainTopLeft + QPoint(placement::kPetAnalysisFromMain.dx, placement::kPetAnalysisFromMain.dy);
  }
};

}  // namespace zorvane
