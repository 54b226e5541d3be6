/*
 * Hands the main window callbacks that reach the cluster's other windows for its tour and shell
 * commands. Each lambda keeps a raw pointer to the cluster, so the cluster must stay alive for as
 * long as the main window can call them.
 */
#include "windows/main/shellwiring.h"

#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/simulation/simulationwindow.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

void WireShellHooks(Cluster& cluster) {
  MainWindow& main = cluster.mainWindow();
  Cluster* c = &cluster;
  main.setAnalysisPresser([c](int view) {
    // View 1 presses the library window's analysis button and any other value presses the single
    // window's. A window without that button is left alone.
    AnalysisWindow& w = view == 1 ? static_cast<AnalysisWindow&>(c->library()) : c->single();
    if (w.AnalysisButton) w.AnalysisButton->Click();
  });
  main.setSimulationHider([c] {
    // Only a window the cluster already reports is touched; a null result hides nothing, and the
    // locator then returns nullptr.
    if (SimulationWindow* sim = c->simulationIfCreated()) sim->hide();
  });
  main.setAnalysisListLocator([c]() -> QWidget* {
    PetAnalysisWindow* single = c->singleIfCreated();
    return single ? single->ResultList : nullptr;
  });
  main.setRefreshHandler([c] {
    c->toolsWindow().rebuildTitlesPage();  // redraws the tools window with the titles page
    c->mainWindow().showFields();
  });
  main.setTopmostApplier([c](bool) { c->applyTopmost(); });
}

}  // namespace zorvane
