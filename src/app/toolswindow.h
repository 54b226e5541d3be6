#pragma once
// The tools window's own rules: which page a tab press opens, sliding out and
// back, page 1's obtained level and allocation-method buttons, the mixed-adding
// toggles, and page 3's level buttons. Plain state; the window redraws from it.
#include <array>

namespace zorvane {

struct ToolsForm;
struct ToolsPages;
struct MainForm;
struct SessionOptions;

inline constexpr int kSlideTicks = 12;     ///< ticks of one slide
inline constexpr int kSlideStep = 20;      ///< pixels moved left per tick
inline constexpr int kSlideIntervalMs = 15;

struct ToolsWindowState {
  bool Out = false;    ///< slid out from behind the main window
  int Page = 0;        ///< page shown (0 = none)
  int PendingPage = 0; ///< page to show when the slide ends
  int SlideTicksLeft = 0;
  int SelectedTab = 0; ///< 0 none, 1..3
  int AllocMethod = 0; ///< page 1: 0 none, 1 指定加點, 2 混加
  int RememberedMode = 0;
  bool SpecifiedVisible = false;  ///< Panelzd
  bool MixedVisible = false;      ///< Panelh
};

/// The page a tab opens: Ctrl turns tab 2 into page 4 and tab 3 into page 5; Alt turns
/// tab 2 into page 6 (titles layer active) and tab 3 into page 7 (secret-manual switch).
int PageForTab(int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch);

/// What a tab press asks the window to do.
enum class TabAction { StartSlide, SnapBack, ShowPage, Nothing };

/// `showpanel`: a press of tab (1..3). StartSlide: move the window out (and show the page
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
void SimObtainedDown(ToolsPages& pages);
void SimObtainedUp(ToolsPages& pages);
void SimCurrentDown(ToolsPages& pages);
void SimCurrentUp(ToolsPages& pages);

}  // namespace zorvane
