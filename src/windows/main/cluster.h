#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/sharedkeys.h"
#include "app/simform.h"
#include "app/toolsrules.h"
#include "app/verdictoffers.h"
#include "simulation/simload.h"
#include "windows/main/calculation.h"

class QKeyEvent;
class QWidget;

namespace zorvane {

class AnalysisWindow;
class Shell;
class MainWindow;
class ToolsWindow;
class PetDataWindow;
class SimulationWindow;
class PetAnalysisWindow;
class LibraryAnalysisWindow;
struct AppData;
struct DetailsView;

/// The window cluster of the running program: the tools window and the main window, and
/// the pet data, simulation and two analysis windows, created on first use and afterwards
/// only hidden and shown. Every window docks to the main window (moving it moves them)
/// and passes its key presses to the shared command table first.
class Cluster : public QObject, public AnswerWindows {
  Q_OBJECT
 public:
  /// shell may be null (tests): hiding into the tray then only hides the windows.
  Cluster(MainWindow& main, ToolsWindow& tools, AppData& data, Shell* shell = nullptr);
  ~Cluster() override;

  MainWindow& mainWindow() const { return m_main; }
  ToolsWindow& toolsWindow() const { return m_tools; }
  AppData& data() const { return m_data; }
  MainCalculation& calculation() const { return *m_calc; }
  EngineSession& context() const { return m_calc->context(); }

  /// The windows created on first use; the *IfCreated getters never create.
  PetDataWindow& petData();
  SimulationWindow& simulation();
  PetAnalysisWindow& single();
  LibraryAnalysisWindow& library();
  PetDataWindow* petDataIfCreated() const;
  SimulationWindow* simulationIfCreated() const;
  PetAnalysisWindow* singleIfCreated() const;
  LibraryAnalysisWindow* libraryIfCreated() const;

  // ---- AnswerWindows -----------------------------------------------------------------------
  void openChosen() override;
  void showAnswers(bool hideSimulation) override;
  bool simulationVisible() const override;
  bool chosenVisible() const override;
  void calculationRequested() override;
  void showRunning() override;
  void addVerdictHelp(const CalcRequest& request, const std::function<void()>& perCombination,
                      const std::function<bool()>& stop) override;
  /// A line of advice taken: its change goes into the fields and the calculation runs again.
  void takeOffer(const RequestChange& change);

  // ---- main window commands -----------------------------------------------------------------
  /// The pet-data button and Alt+F: show or hide the pet data window.
  void togglePetData();
  /// Pet-data toggle state: 0 hidden, 1 shown, 2 requested while the data are loading.
  int petDataState() const { return m_petState; }
  /// The loading step has run.
  bool loaded() const { return m_loaded; }
  /// The loading timer's work: catalogue, the pet data window with companion data, and a
  /// pet data window requested meanwhile.
  void loadData();
  /// Esc / Shift+W: every window hides, the tray icon shows.
  void hideAll();
  /// "簡"/"全": the library analysis window hides when the view returns to "簡".
  void toggleResultView();
  /// Not-topmost on: the pet data and simulation windows become ordinary windows.
  void applyTopmost();
  /// Alt+A: toggles not-topmost (kept in "最前" once the help page was read).
  void toggleTopmost();

  // ---- simulation and library ----------------------------------------------------------------
  /// An analysis window's details view: loads the answer into the simulation window.
  void openDetails(AnalysisWindow& from, const DetailsView& details);
  /// Ctrl+F: simulation window ready for the tools page, page 3 chosen, pet data toggled.
  void prepareSimulation();
  /// The library list's selection: the entry opens in the simulation window.
  void openLibraryEntry(int number);
  /// The simulation window's feeding button: the tools window's feeding page.
  void openFeedingPage();
  /// Page 3 "模擬" of the tools window: the page's pet in the simulation window.
  void startSimulation(const SimStartRequest& request);
  /// The simulation window's clipboard keys and its list keys (PageUp .. Down).
  void simulationKey(SimKeyAction action);
  /// Page 4 "計算": the mixed-adding calculator, answers in the analysis window.
  void runMixedCalculator(const std::string& level, const std::string& stats);

  /// Why the library is read (`openLibrary`).
  enum class LibraryRead { Button, Key, Save, Edit };
  /// Reads the library and shows its list in the library analysis window when asked.
  /// Returns the number of entries read.
  int openLibrary(LibraryRead why);

  /// The shared command table: performs the key's action; true when the key was used.
  bool sharedKey(QKeyEvent* event);
  /// The state the command table needs.
  CommonKeyState keyState() const;

  // Actions of the main window's shell that the key table starts. They run the main window's
  // own commands where it offers them.
  void copySavedResults();
  void toggleCustomName();
  void toggleStatusLine();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isClusterWindow(const QWidget* w) const;
  void dock(QWidget* w);
  /// Moves w (the pet data or simulation window) the least distance that makes it cover
  /// no other window of the cluster, on the work area; a free place is kept.
  void keepClear(QWidget* w);
  /// A message in the main window's status line.
  void showStatus(const std::string& text);
  void placeSimulationForAnswer(bool fromLibrary);
  /// afterSave: a visible simulation window keeps its place (unless it covers another).
  void openLibraryWindow(bool afterSave = false);
  QPoint mainPos() const;
  int toolsOffset() const;
  SimSources sources();
  SimPet mainSpecies() const;
  void simulationShown();

  MainWindow& m_main;
  ToolsWindow& m_tools;
  AppData& m_data;
  Shell* m_shell;
  MainCalculation* m_calc;
  QPointer<PetDataWindow> m_petData;
  QPointer<SimulationWindow> m_sim;
  QPointer<PetAnalysisWindow> m_single;
  QPointer<LibraryAnalysisWindow> m_library;
  int m_petState = 0;
  bool m_loaded = false;
  int m_detailsIndex = -1;             ///< listed answer shown in the simulation window
  std::vector<VerdictOffer> m_offers;  ///< the advice for the next showAnswers
  RequestChange m_splitPointTake;
  SimPet m_speciesCopy;      ///< the analysis windows' copy of the species data
  QString m_replacedStatus;  ///< Ctrl+B: the status text that comes back
  bool m_statusSwapped = false;
  std::optional<ToolsPageLoad> m_toolsLoad;  ///< the last pet started from the tools page
  int m_lastSimKey = 0;                      ///< the simulation window's last key (list moves)
};

}  // namespace zorvane
