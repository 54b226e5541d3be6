#pragma once
// The tools window's own rules: which page a tab press opens, sliding out and
// back, page 1's obtained level and allocation-method buttons, the mixed-adding
// toggles, and page 3's level buttons. Plain state; the window redraws from it.
#include <array>
#include <string>

#include "common/placements.h"
#include "common/toolspages.h"
#include "simulation/simload.h"

namespace zorvane {

class SettingsStore;
struct ToolsForm;
struct MainForm;
struct SessionOptions;

inline constexpr int kSlideTicks = 12;  ///< ticks of one slide
inline constexpr int kSlideStep = 20;   ///< pixels moved left per tick
inline constexpr int kSlideIntervalMs = 15;

struct ToolsWindowState {
  bool Out = false;     ///< slid out from behind the main window
  int Page = 0;         ///< page shown (0 = none)
  int PendingPage = 0;  ///< page to show when the slide ends
  int SlideTicksLeft = 0;
  int SelectedTab = 0;  ///< 0 none, 1..3
  int AllocMethod = 0;  ///< page 1: 0 none, 1 指定加點, 2 混加
  int RememberedMode = 0;
  bool SpecifiedVisible = false;  ///< SpecifiedPointsPanel
  bool MixedVisible = false;      ///< MixedPointsPanel
};

/// The page a tab opens: Ctrl turns tab 2 into page 4 and tab 3 into page 5; Alt turns
/// tab 2 into page 6 (titles layer active) and tab 3 into page 7 (secret-manual switch).
int PageForTab(int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch);

/// A pet started from page 3: what the simulation window loads (tools page source)
/// and where it goes.
struct SimStartRequest {
  ToolsPageLoad load;        ///< page and main-window texts; load.species is the owner's to fill
  int simX = 0, simY = 0;    ///< the simulation window's place
  bool movePetData = false;  ///< library calculation kind: the pet data window moves too
  int petDataX = 0, petDataY = 0;
};

/// Plain settings of mypet.ini ("設定") that switch on what the titles layer unlocks,
/// for players who know them; "1" switches each on.
inline constexpr const char* kSettingEstimatorPage = "估算頁";        ///< page 6 (Alt + tab 2)
inline constexpr const char* kSettingCatchPage = "封印模擬頁";        ///< page 7 (Alt + tab 3)
inline constexpr const char* kSettingExtraFeeding = "定速飼養改";     ///< channels 自選, 精神
inline constexpr const char* kSettingUnrestrictedSim = "無限制模擬";  ///< Ctrl+"模擬"

/// The hidden options in force, from the titles layer or the plain settings.
struct HiddenOptions {
  bool titlesActive = false;     ///< the titles layer is on: search kind "野", activation done
  bool estimatorPage = false;    ///< page 6
  bool catchPage = false;        ///< page 7
  bool extraFeeding = false;     ///< feeding channels 自選 and 精神, caption "定速飼養改"
  bool unrestrictedSim = false;  ///< Ctrl+"模擬" starts the unrestricted simulation mode
};
/// Reads the hidden options; unlockLevel is SessionOptions::TitlesUnlock (level 1 adds
/// the extra feeding channels).
HiddenOptions ReadHiddenOptions(const SettingsStore& store, int unlockLevel);
/// Puts the feeding options into the pages: the extra channels and the caption "定速飼養改"
/// (unlocks only add; the start-up unlock of the titles layer may have added them already).
void ApplyHiddenOptions(const HiddenOptions& h, ToolsPages& pages);
/// Whether the feeding channels 自選 and 精神 are offered, and the feeding button's caption.
bool FeedingExtrasOffered(const HiddenOptions& h, const ToolsPages& pages);
std::string FeedingCaption(const HiddenOptions& h, const ToolsPages& pages);

/// Page 3 "模擬": Ctrl decides the unrestricted mode where it is offered.
void DecideUnrestricted(SessionOptions& options, const HiddenOptions& h, bool ctrl);

/// Where page 3's simulation goes (common/placements.h): single-pet kind beside the main
/// window while the tools window is docked, else above the tools window; library kind
/// above the main window, with the pet data window beside the main window.
SimStartRequest PlaceSimulation(int resultView, WindowPoint main, WindowPoint tools);

/// Moves of the other windows when the window slides out: the simulation window when its
/// top is less than 270 pixels above the tools window (and not below it).
struct ClusterMoves {
  bool moveSim = false;
  WindowPoint sim;
  bool movePetData = false;
  WindowPoint petData;
};
ClusterMoves MovesForSlideOut(int resultView, WindowPoint main, WindowPoint tools, bool simExists, int simTop,
                              bool petDataVisible);
/// Moves when it snaps back: the simulation window beside the main window; the pet data
/// window above the main window when the single-pet analysis is hidden and the simulation
/// window is absent or lies left of the pet data window's place beside the main window.
ClusterMoves MovesForSnapBack(WindowPoint main, bool simExists, int simLeft, bool singleAnalysisVisible);
/// The pet data window's place for the ability search.
WindowPoint PetDataPlaceForSearch(WindowPoint main, bool singleAnalysisVisible, bool simExists, int simLeft);

/// Keys of the window (after the shared table), and what they ask for.
enum class ToolsKey { Enter, C, V, A, Digit1, Digit2, Digit3, Digit4, Digit5, Grave, Esc, Other };
enum class ToolsKeyAction {
  None,
  CopySearch,   ///< Ctrl+C on the ability search page
  PasteSearch,  ///< Alt+V there
  Primary,      ///< primary attribute (value in `primary`)
  SelectAll,    ///< Ctrl+A
  Tray,         ///< Esc
  Simulate,     ///< Shift+Enter on page 3
  CatchReport,  ///< Enter on page 7
  Calculate,    ///< Enter elsewhere: the main window's "計算"
};
/// subPanel: the sub-page shown on page 5 (kSubSearch for the ability search).
ToolsKeyAction ToolsKeyFor(int page, int subPanel, ToolsKey key, bool ctrl, bool alt, bool shift,
                           int* primary);

/// Sub-pages of page 5.
enum ToolsSubPanel : int { kSubNone = 0, kSubFeeding = 1, kSubSearch = 2, kSubTitles = 3, kSubPrice = 4 };

/// The primary attribute chosen on page 3 or by a key: 0 不加 .. 5 魔法; the page's
/// selector caption follows.
void SetPrimary(SimulationStartPage& pages, int primary);
void SetSecondary(SimulationStartPage& pages, int secondary);
void SetSeries(SimulationStartPage& pages, int series);

/// What a tab press asks the window to do.
enum class TabAction { StartSlide, SnapBack, ShowPage, Nothing };

/// A press of tab (1..3). StartSlide: move the window out (and show the page
/// when the slide ends); SnapBack: put the window back under the main window; ShowPage:
/// show `Page` at once.
TabAction PressTab(ToolsWindowState& s, int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch);
/// One slide tick; true when the slide just ended (the pending page is now shown).
bool SlideTick(ToolsWindowState& s);

/// Page 1 "cut"/"add" on the obtained level (nothing while fields are disabled).
void ObtainedLevelDown(ToolsForm& tools);
void ObtainedLevelUp(ToolsForm& tools, MainForm& main);
/// "使用入手能力" / "不用入手能力".
void ToggleObtainedStats(ToolsForm& tools, SessionOptions& options);
/// Page 1 allocation-method buttons (tag 1 指定加點, 2 混加); mainMode is the main
/// window's selected mode (its attribute modes 3..7 mark the "x-1" field).
void SelectAllocation(ToolsWindowState& s, ToolsForm& tools, SessionOptions& options, int tag, int mainMode);
/// Toggles a 混加 kind (0..4); all five on puts "0" in every lower field, otherwise the
/// visible lower fields read "1".
void ToggleMixedKind(ToolsForm& tools, int index);
/// Any edit of the limit fields / "還原".
void LimitsEdited(SessionOptions& options);
void RestoreLimits(ToolsForm& tools, SessionOptions& options);

/// Page 3 level buttons.
void SimObtainedDown(SimulationStartPage& pages);
void SimObtainedUp(SimulationStartPage& pages);
void SimCurrentDown(SimulationStartPage& pages);
void SimCurrentUp(SimulationStartPage& pages);

}  // namespace zorvane
