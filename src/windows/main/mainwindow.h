#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "app/desktopsession.h"
#include "app/tour.h"
#include "controls/hintbubble.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/shape.h"

namespace zorvane {

struct AppData;
class MainCalculation;

/// The calculator window: species line, grade and rate fields, level, `StatsField`,
/// mode selector, calculate button and status line, docked at the bottom-right corner
/// of the work area. Texts live in the core's `MainForm`; this window copies them in
/// and out around every handler.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  /// Main window at (work-area width − 281, work-area height − 193).
  static QPoint DockPosition(const QRect& workArea);
  /// Tools panel at (work-area width − 281, work-area height − 169).
  static QPoint ToolsPosition(const QRect& workArea);

  using CalcHandler = std::function<void(MainWindow&)>;
  /// What "計算" and Enter run. The engine driver installs itself here.
  void setCalculationHandler(CalcHandler handler) { m_calc = std::move(handler); }
  /// Windows that move along when the main window moves (tools panel, pet data, …).
  void addDockedWindow(QWidget* window);
  /// Run when the pet-data button is pressed.
  void setPetDataToggle(std::function<void()> toggle) { m_petDataToggle = std::move(toggle); }
  /// Hides the cluster (Esc, Shift+W) and the action that brings it back.
  void setHideHandler(std::function<void()> hide) { m_hide = std::move(hide); }

  /// Run by the loading timer: companion data and catalogue.
  void setDataLoader(std::function<void()> loader) { m_loader = std::move(loader); }
  /// First start ("閱讀說明" = 0): the help button's hint, the pointer on it, and
  /// `RatioField` disabled until the tip sequence enables it.
  void pointAtHelp();
  bool ratioLocked() const { return m_ratioLocked; }

  /// "計算": copies the fields into the core state and runs the calculation (nothing while
  /// one runs).
  void cal();
  /// How many times cal() has run its calculation to the end (the desktop tests wait on it).
  int calculationsDone() const { return m_calculationsDone; }
  /// The calculate button: "計算" runs cal(), "停止" (while a calculation runs) stops it.
  void pressCalculate();
  /// Copies the widgets' texts into `Main()` and back.
  void storeFields();
  void showFields();
  /// The status line. An action's message (what a library delete did, with its Ctrl+Z offer)
  /// is about that action only: a calculation started after it does not bring it back.
  /// The last action's message shown again (redrawn, back after a tip) is still one.
  void setStatus(const QString& text, bool actionMessage = false);
  QString status() const { return m_statusText; }
  /// The status line a calculation brings back when it has nothing of its own to say: empty
  /// while the line holds an action's message.
  QString lastingStatus() const { return m_statusIsAction ? QString() : m_statusText; }

  void toggleResultView();
  void levelDown();
  void levelUp();
  void selectMode(TImageControl* sender);
  /// The condition swatch pressed with the left (raise) or right (lower) button.
  void swatchPressed(Qt::MouseButton button);
  void shutdown();
  /// The first tick of the loading timer.
  void loadData();

  // ---- files and preferences ---------------------------------------------------------
  /// The data directory, the two stores and the companion data; reads the preferences of
  /// the hidden unlocks (badge picture and hint, welcome text, custom-name switch).
  void setAppData(AppData* data);
  AppData* appData() const { return m_data; }

  // ---- guided tour, help and saving -------------------------------------------------
  /// Run by the calculation before it starts: true when the press only started the tour
  /// (nothing is calculated then).
  bool tourBeforeCalculation();
  /// Run by the calculation when it has ended: the tour's next step, the pointer back on
  /// the input while the tour runs, and the flying picture after one in ten calculations.
  void tourAfterCalculation();
  bool tourRunning() const { return m_tour.running(); }
  int tourStep() const { return m_tour.step; }
  /// Tour step 3 presses the analysis button of the current `ResultView` (0 single, 1 library).
  void setAnalysisPresser(std::function<void(int resultView)> press) { m_pressAnalysis = std::move(press); }
  /// Tour step 4 hides the simulation window.
  void setSimulationHider(std::function<void()> hide) { m_hideSimulation = std::move(hide); }
  /// The single analysis window's answer list, for the hint of tour step 7 (nullptr: none yet).
  void setAnalysisListLocator(std::function<QWidget*()> locate) { m_analysisList = std::move(locate); }
  /// Shared state of other windows changed here (the range fields after "停止", the titles
  /// page after the help button): redraw them.
  void setRefreshHandler(std::function<void()> refresh) { m_refresh = std::move(refresh); }
  /// Alt+A: makes the simulation and pet data windows ordinary (true) or stay-on-top windows.
  void setTopmostApplier(std::function<void(bool notTopmost)> apply) { m_applyTopmost = std::move(apply); }
  /// How pages are opened (default: the desktop's browser through `OpenWithShell`).
  void setShellOpener(std::function<bool(const QString&)> open) { m_openShell = std::move(open); }

  /// `pressHelp`: the help button.
  void pressHelp();
  /// `saving`: "保存" → "停止" starts a recording run; "停止" → "保存" ends it and resets
  /// the run and the range fields (also Ctrl+R).
  void saving();
  /// `copySavedResults`: Alt+C while saving copies the saved results; false when nothing was copied.
  bool copySavedResults();
  /// Alt+A, Alt+B, Ctrl+B of the shared key table.
  void toggleTopmost();
  void toggleCustomName();
  void toggleStatusText();
  /// The help button's usual hint.
  QString helpHint() const;

  // ---- flying picture ---------------------------------------------------------------
  /// The companion data's picture "f239" crossing the window (full data mode only).
  QLabel* flyingPicture() const { return m_flyer; }
  /// Starts the flight (the first step is 2); stops at once without a picture.
  void startFlight();
  /// One tick of Timer 2: the picture moves left; past −50 it goes back to the right edge
  /// at a random height with a new random step, and the timer stops.
  void flightTick();
  int flightStep() const { return m_flightStep; }
  /// One tick of Timer 1: the tour's timer steps, or the idle tips outside the tour.
  void tipTick();

  // Controls, named as the window's layout names them.
  TImageControl* CloseButton = nullptr;
  /// The hints the program raises itself (guided tour, first start): shown without the
  /// pointer resting on a control and without the window being active.
  HintBubble* Hint = nullptr;
  TImageLabel* StatusLine = nullptr;
  TImageLabel* NameLabel = nullptr;
  TImageLabel* LongNameLabel = nullptr;
  QLabel* PetDataButton = nullptr;
  QLineEdit* GradesField = nullptr;
  QLineEdit* RatioField = nullptr;
  QLineEdit* LevelField = nullptr;
  QLineEdit* StatsField = nullptr;
  TImageControl* LevelDown = nullptr;
  TImageControl* LevelUp = nullptr;
  QLabel* HelpButton = nullptr;
  QLabel* BadgePicture = nullptr;
  TImageControl* ViewButton = nullptr;
  TImageControl* SaveButton = nullptr;
  TImageControl* CalcButton = nullptr;
  std::array<TImageControl*, 8> ModeButtons{};
  QLabel* Swatch = nullptr;

  QTimer TipTimer;     ///< tips and guided tour, 5000 ms
  QTimer FlightTimer;  ///< flying picture, 15 ms
  QTimer LoadTimer;    ///< one-shot data loading, 500 ms

  int tipCount() const { return m_tipCount; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void paintSwatch();
  void applyTourStep(const TourStep& step);
  /// Shows a hint at once (or after delayMs) beside the pointer on target, raised by raise pixels.
  void showHintNow(QWidget* target, const QString& text, int raise, int delayMs, int durationMs,
                   HintBubble::Side side = HintBubble::Side::Below);
  MainCalculation* calculation() const;
  void loadFlyingPicture();
  void applyPreferences();

  CalcHandler m_calc;
  std::function<void()> m_petDataToggle;
  std::function<void()> m_hide;
  std::function<void()> m_loader;
  bool m_ratioLocked = false;
  std::vector<QPointer<QWidget>> m_docked;
  QPoint m_anchor;
  bool m_anchorSet = false;
  int m_tipCount = 0;

  AppData* m_data = nullptr;
  TourState m_tour;
  QString m_statusText;           // the status line's whole text (the strip may show it shortened)
  bool m_statusIsAction = false;  // m_statusText is an action's message (setStatus)
  QString m_actionStatus;         // the last action's message
  int m_calculationsDone = 0;
  bool m_tourCalcStarts = false;  // the press the after-hook belongs to started a calculation
  bool m_tourLocked = false;      // grade and rate fields disabled by the tour
  std::function<void(int)> m_pressAnalysis;
  std::function<void()> m_hideSimulation;
  std::function<QWidget*()> m_analysisList;
  std::function<void()> m_refresh;
  std::function<void(bool)> m_applyTopmost;
  std::function<bool(const QString&)> m_openShell;
  QString m_swappedStatus;  // the status text Ctrl+B replaced
  bool m_statusSwapped = false;
  QLabel* m_flyer = nullptr;
  class QMovie* m_flyerMovie = nullptr;
  int m_flightStep = 2;
};

}  // namespace zorvane
