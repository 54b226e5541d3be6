#include "windows/main/shellwiring.h"

#include "windows/analysis/tform5.h"
#include "windows/analysis/tform6.h"
#include "windows/main/cluster.h"
#include "windows/main/tform1.h"
#include "windows/simulation/tform4.h"
#include "windows/tools/tform2.h"

namespace zorvane {

void WireShellHooks(Cluster& cluster) {
  TForm1& main = cluster.mainWindow();
  Cluster* c = &cluster;
  main.setAnalysisPresser([c](int view) {
    AnalysisWindow& w = view == 1 ? static_cast<AnalysisWindow&>(c->library()) : c->single();
    if (w.AnalysisButton) w.AnalysisButton->Click();
  });
  main.setSimulationHider([c] {
    if (TForm4* sim = c->simulationIfCreated()) sim->hide();
  });
  main.setAnalysisListLocator([c]() -> QWidget* {
    TForm5* single = c->singleIfCreated();
    return single ? single->ResultList : nullptr;
  });
  main.setRefreshHandler([c] {
    c->toolsWindow().chjx();  // redraws the tools window with the titles page
    c->mainWindow().showFields();
  });
  main.setTopmostApplier([c](bool) { c->applyTopmost(); });
}

}  // namespace zorvane
