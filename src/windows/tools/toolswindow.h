#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "app/desktopsession.h"
#include "app/toolsrules.h"
#include "common/toolspages.h"
#include "controls/imagecombo.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "simulation/levelcalc.h"
#include "titles/titlesaward.h"

class QKeyEvent;

namespace zorvane {

class SettingsStore;
class PetDataWindow;
struct PetDataForm;

/// The other windows of the cluster that the tools window moves out of the way while
/// it slides out and back; any of them may be null (not created yet).
struct ClusterWindows {
  QWidget* simulation = nullptr;      ///< SimulationWindow
  QWidget* petData = nullptr;         ///< PetDataWindow
  QWidget* singleAnalysis = nullptr;  ///< PetAnalysisWindow
};

/// The pet data window and its state, created on demand (the ability search fills its list).
struct PetDataAccess {
  PetDataWindow* window = nullptr;
  PetDataForm* form = nullptr;
};

/// The tools window ("Tessik·Zorvane"): a small skinned window behind the lower part of
/// the main window that slides out to the left with one of its pages. Texts live in the
/// core's `ToolsForm`/`ToolsPages`; this window copies them in and out around handlers.
class ToolsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ToolsWindow(QWidget* parent = nullptr);

  /// The window's resting place under the main window: (work-area width − 281, work-area height − 169).
  static QPoint RestPosition(const QRect& workArea);
  /// The main window, whose position the snap-back uses and which showing this window shows.
  void setMainWindow(QWidget* main) { m_main = main; }
  /// "計算" of the main window, run by Enter on the pages without their own Enter.
  void setCalculateHandler(std::function<void()> calc) { m_calc = std::move(calc); }
  /// Redraws the main window from `Main()` (page 1's "add" may raise its level field).
  void setMainRefresh(std::function<void()> refresh) { m_mainRefresh = std::move(refresh); }

  /// The main window's shared command table (`sharedKey`), run before this window's own
  /// keys; returns true when it handled the key.
  using KeyForwarder = std::function<bool(QKeyEvent*)>;
  void setKeyForwarder(KeyForwarder f) { m_keys = std::move(f); }
  /// Page 3 "模擬" (and Shift+Enter): the page's checks passed; open the simulation
  /// window with this pet (`SimulationWindow::openWith(SimSender::Other)` with the tools page as
  /// source; `request.load.species` is left for the owner to fill from the main window).
  void setSimulationHandler(std::function<void(const SimStartRequest&)> h) { m_simulate = std::move(h); }
  /// "我的寵物庫" (`openLibrary`) and Ctrl+D: open the my-pet library.
  void setLibraryHandler(std::function<void()> h) { m_library = std::move(h); }
  /// "複製" of the current-ability area: the long clipboard export of the simulated pet.
  void setClipboardHandler(std::function<void()> h) { m_clipboard = std::move(h); }
  /// The simulation window changed its pet (feeding planners, attribute keys): redraw it.
  void setSimulationRedraw(std::function<void()> h) { m_simRedraw = std::move(h); }
  /// Page 4 "計算": the engine's mixed-adding calculator entry (shows the analysis window).
  void setLevelCalcHandler(LevelByLevelCall h) { m_levelCalc = std::move(h); }
  /// The ability search's pet data window (created on demand by the owner).
  void setPetDataAccess(std::function<PetDataAccess()> h) { m_petData = std::move(h); }
  /// Esc: hide the whole cluster into the tray.
  void setTrayHandler(std::function<void()> h) { m_tray = std::move(h); }
  /// 伺服器版本 on the second page: the player chose 原版 (0) or 永恆初心 (1).
  void setEditionHandler(std::function<void(int edition)> h) { m_edition = std::move(h); }
  /// Shows the edition in force (0 原版, 1 永恆初心) on the second page.
  void showEdition(int edition);
  /// The windows the slide moves out of the way.
  void setClusterWindows(std::function<ClusterWindows()> h) { m_cluster = std::move(h); }
  /// Run after this window has moved the others (a slide starts or ends, a snap back): the
  /// cluster moves any window that now covers another.
  void setMovedOthersHandler(std::function<void()> h) { m_movedOthers = std::move(h); }
  /// The user store (mypet.ini): hidden options, titles page, activation. May stay unset.
  void setStore(SettingsStore* store);
  /// The titles layer's run state (activation flag, data mode, executable directory),
  /// shared with the engine's award hook. Without it the window keeps its own.
  void setTitlesSession(TitlesSession* session);
  /// Rebuilds the titles page from the store.
  void rebuildTitlesPage();
  /// The simulation window redrew: the current-ability area and the attribute
  /// selector follow it.
  void simulationChanged();

  /// A press of tab 1..3 with the given modifiers.
  void pressTab(int tab, Qt::KeyboardModifiers modifiers);
  int page() const { return m_state.Page; }
  bool isOut() const { return m_state.Out; }
  bool sliding() const { return m_timer.isActive(); }
  const ToolsWindowState& state() const { return m_state; }
  QWidget* pagePanel(int page) const { return m_pages[page - 1]; }

  /// Copies the widgets' texts into the core state and back.
  void storeFields();
  void showFields();

  // page 1
  TImageControl* TabButton[3]{};
  QLineEdit* ObtainedLevelField{};
  QLineEdit* ObtainedStatsField{};
  TImageLabel* ObtainedLabel{};
  TImageControl* ObtainedToggle{};
  /// 伺服器版本: 原版 and 永恆初心 (second page).
  std::array<TImageControl*, 2> EditionButtons{};
  TImageControl* SpecifiedButton{};
  TImageControl* MixedButton{};
  QWidget* SpecifiedPointsPanel{};
  QWidget* MixedPointsPanel{};
  std::array<QLineEdit*, 5> SpecifiedFields{};
  std::array<TImageControl*, 5> MixedToggles{};
  std::array<QLineEdit*, 5> MixedLowFields{};
  std::array<QLineEdit*, 5> MixedHighFields{};
  QLineEdit* RemainingField{};
  // page 2
  QLineEdit* DropRangeField{};
  QLineEdit* BonusRangeField{};
  // page 3
  QLineEdit* SimObtainedField{};
  QLineEdit* SimCurrentField{};
  std::array<QLineEdit*, 5> DropFields{};
  std::array<QLineEdit*, 5> BonusFields{};
  TImageControl* SimulateButton{};
  TImageControl* SimResetButton{};
  TImageLabel* SimMessageLabel{};
  TImageLabel* SeriesLabel{};
  TImageCombo* SeriesCombo{};
  TImageLabel* PrimaryLabel{};
  TImageCombo* PrimaryCombo{};
  TImageLabel* SecondaryLabel{};
  TImageCombo* SecondaryCombo{};
  QWidget* AbilityAreaPanel{};
  QLineEdit* BpField{};
  QLineEdit* AbilityField{};
  // page 4
  QLineEdit* LevelByLevelObtainedLevelField{};
  QLineEdit* LevelByLevelObtainedStatsField{};
  QLineEdit* LevelByLevelMixedLevelField{};
  QLineEdit* LevelByLevelMixedStatsField{};
  QLineEdit* LevelByLevelCurrentLevelField{};
  QLineEdit* LevelByLevelCurrentStatsField{};
  std::array<TImageControl*, 7> LevelByLevelMethodButtons{};
  QWidget* LevelByLevelSpecifiedPanel{};
  std::array<QLineEdit*, 5> LevelByLevelSpecifiedFields{};
  TImageLabel* LevelByLevelMessageLabel{};
  // page 5
  std::array<TImageControl*, 5> FunctionButtons{};  ///< 定速飼養序, 我的寵物庫, 能力搜索, 稱號進度, 售價運算
  QWidget* FeedingPanel{};
  QWidget* AbilitySearchPanel{};
  QWidget* TitlesPanel{};
  QWidget* SalePricePanel{};
  std::array<TImageControl*, 3> ChannelButtons{};
  std::array<QWidget*, 3> Channels{};
  TImageLabel* RefPetLabel{};
  TImageCombo* RefPetCombo{};
  QLineEdit* Feed1TargetField{};
  QLineEdit* Feed1OrderField{};
  QLineEdit* Feed1ToleranceField{};
  QLineEdit* Feed2StandardField{};
  QLineEdit* Feed2AllocField{};
  QLineEdit* Feed2TargetField{};
  QLineEdit* Feed2OrderField{};
  QLineEdit* Feed2ToleranceField{};
  QLineEdit* Feed3SpiritField{};
  QLineEdit* Feed3TargetField{};
  QLineEdit* Feed3MixField{};
  QLineEdit* Feed3SuppressField{};
  std::array<TImageLabel*, 3> FeedResultLabels{};
  QLineEdit* SearchLevelField{};
  QLineEdit* SearchSpiritField{};
  QLineEdit* SearchRecoveryField{};
  QLineEdit* SearchHpField{};
  QLineEdit* SearchMpField{};
  QLineEdit* SearchAtkField{};
  QLineEdit* SearchDefField{};
  QLineEdit* SearchAgiField{};
  QLineEdit* SearchSkillsField{};
  std::array<TImageControl*, 5> ElementButtons{};
  TImageControl* SearchKindButton{};
  TImageControl* SearchButton{};
  std::array<TImageControl*, 3> CardButtons{};
  QLineEdit* PriceLevelField{};
  QLineEdit* PriceField{};
  TImageLabel* PriceMessageLabel{};
  QLabel* TitlesPicture{};
  TImageLabel* TitlesHintLabel{};
  TImageLabel* TitlesHeadingLabel{};
  std::array<QLabel*, 21> BadgeLabels{};
  // page 6
  QLineEdit* EstimatorLevelField{};
  QLineEdit* EstimatorObtainedField{};
  QLineEdit* EstimatorHpMpField{};
  std::array<TImageControl*, 5> EstimatorButtons{};
  TImageLabel* EstimatorResultLabel{};
  // page 7
  QLineEdit* CatchRangeLevelField{};
  TImageLabel* CatchRangeSeriesLabel{};
  TImageCombo* CatchRangeSeriesCombo{};
  TImageLabel* CatchRangeReportLabel{};

  void obtainedLevelDown();
  void obtainedLevelUp();
  void toggleObtainedStats();
  void selectAllocation(int tag);
  void toggleMixed(int index);
  void simObtainedLevelDown();
  void simObtainedLevelUp();
  void simCurrentLevelDown();
  void simCurrentLevelUp();
  /// Page 3 "模擬" (ctrl: Ctrl held, which decides the unrestricted mode).
  void simulate(bool ctrl = false);
  /// Page 3 "C" buttons (tags 1, 2) and "復位" (tag 3).
  void clearSimulationPage(int tag);
  void pickLevelByLevelMethod(int method);
  void runLevelByLevel();
  /// Page 5 function buttons: 1 feeding, 2 library, 3 ability search, 4 titles, 5 sale price.
  void showSub(int which);
  int subPanel() const { return m_subPanel; }
  void channel(int tag);
  void planFeeding(int channel);
  void searchAbilities();
  void findSaleObtainedLevel();
  void estimate();
  void showCatchRange();
  const HiddenOptions& hiddenOptions() const { return m_hidden; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool handleKey(QKeyEvent* event);
  /// The main window's top-left corner (the tools window's places are counted from it).
  WindowPoint mainPoint() const;
  bool runKeyAction(ToolsKeyAction action, int primary);
  void slideTick();
  void showPageNow();
  QWidget* makePage();
  void buildPage1();
  void buildPage2();
  void buildPage3();
  void buildPage4();
  void buildPage5();
  void buildPage6();
  void buildPage7();
  void buildFeeding();
  void buildSearch();
  void buildTitles();
  void buildPrice();
  void showPage5Fields();
  void storePage5Fields();
  void showBadge(QLabel* label, const BadgePlace& place);
  /// Tab 2 with the activation phrase in the main window's stats field.
  bool activate();

  ToolsWindowState m_state;
  QTimer m_timer;
  std::array<QWidget*, 7> m_pages{};
  QPointer<QWidget> m_main;
  std::function<void()> m_calc;
  std::function<void()> m_mainRefresh;
  KeyForwarder m_keys;
  std::function<void(const SimStartRequest&)> m_simulate;
  std::function<void()> m_library, m_clipboard, m_simRedraw, m_tray;
  LevelByLevelCall m_levelCalc;
  std::function<PetDataAccess()> m_petData;
  std::function<ClusterWindows()> m_cluster;
  std::function<void(int)> m_edition;
  std::function<void()> m_movedOthers;
  SettingsStore* m_store = nullptr;
  TitlesSession* m_titles = nullptr;
  TitlesSession m_ownTitles;
  HiddenOptions m_hidden;
  int m_subPanel = kSubNone;
  TImageLabel* m_feedback = nullptr;  ///< sub-page shown on page 5
};

}  // namespace zorvane
