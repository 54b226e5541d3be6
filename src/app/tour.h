#pragma once
// The guided first calculation: the program types the inputs, moves the pointer and
// explains the result in hints, two calculations long. Every step is plain data
// (`TourStep`) that the main window carries out; the same timer shows idle tips.
#include <functional>
#include <optional>
#include <string>

namespace zorvane {

inline constexpr const char* kTourTrigger = "新手";
inline constexpr const char* kTourFirstInput = "90鬼靈 1327 2694 363 453 286";
inline constexpr const char* kTourForumInput = "90血1327魔2694攻363防453敏286";
inline constexpr const char* kTourFoxInput = "1妖狐91 105 40 32 33";
inline constexpr const char* kTourHintStart = "數據已輸好。按回車，或點擊\"計算\"\r全程無需移動滑鼠";
inline constexpr const char* kTourHintAuto = "全參數自動識別，分隔符號任意，按回車繼續";
inline constexpr const char* kTourHintForum = "論壇格式，血魔攻防敏，直接複製就計算";
inline constexpr const char* kTourHelpHintFox = "再來看看未飼養(1級)寵的計算";
inline constexpr const char* kTourHintNewResult = "按回車，我們將會看到一個新的結果";
inline constexpr const char* kTourHintMeaning = "和\"掉檔\"不同，結果顯示的數位有別的意義";
inline constexpr const char* kTourListHint =
    "這個數字叫表觀檔次,用來替代二次分析\r\r數字中負數表示100%的掉檔\r非負數的數值越高，掉檔概率越低\r"
    "所以這個妖狐掉力概率較大\r具體的概率分析可以到“結果分析”中完成";
inline constexpr const char* kTourHintFinal = "現在按Alt+F，選寵並計算吧";

/// Where a step puts the mouse pointer (offsets are in the target's own pixels).
enum class TourPointer { None, StatsField, HelpButton, SingleAnalysisList };
enum class TourTimer { Keep, Start, Stop };

/// What one step of the tour changes. Unset fields stay as they are.
struct TourStep {
  bool skipCalculation = false;          ///< the press only started the tour
  std::optional<std::string> statsText;  ///< new `StatsField` text
  bool caretAtEnd = false;
  std::optional<std::string> statsHint;  ///< "" clears it
  int statsHintRaise = 0;                ///< the hint shows this many pixels higher
  std::optional<std::string> helpHint;   ///< tour hint on the help button
  bool restoreHelpHint = false;          ///< the help button's normal hint again
  std::optional<std::string> listHint;   ///< hint of the single analysis window's list ("" clears)
  TourPointer pointer = TourPointer::None;
  int pointerDx = 0, pointerDy = 0;
  int hintDelayMs = -1;     ///< when the hint appears (-1: as usual)
  int hintDurationMs = -1;  ///< how long it stays (-1: as usual)
  int timerInterval = 0;    ///< Timer 1's new interval (0: unchanged)
  TourTimer timer = TourTimer::Keep;
  std::optional<bool> gradesAndRatioEnabled;
  bool pressAnalysis = false;  ///< press the analysis button of the current view
  bool hideSimulation = false;
  bool forceSimpleView = false;  ///< `ResultView` back to "簡"
  bool focusInput = false;
};

/// Tour state: 0 off, 1..7 the step reached.
struct TourState {
  int step = 0;
  bool running() const { return step > 0; }
};

/// Before a calculation starts (Enter or "計算"): "新手" in the input starts the tour
/// instead of calculating; at step 5 the fox line forces the simple view.
TourStep TourBeforeCalculation(TourState& tour, const std::string& statsText);
/// After a calculation: steps 1 → 2, 2 → 3 and 5 → 6; while the tour runs, the pointer
/// goes back onto the input.
TourStep TourAfterCalculation(TourState& tour);
/// Timer 1 during the tour: steps 3 → 4, 4 → 5, 6 → 7 and 7 → 0. tipCount decides
/// whether the timer stops at the end.
TourStep TourTimerTick(TourState& tour, int tipCount);

/// Timer 1 outside the tour, tick count c (before it is incremented).
struct IdleTip {
  std::optional<std::string> status;  ///< text for the status line
  bool stopTimer = false;             ///< c = 4: the end of the sequence:
  bool clearSmartHint = false;        ///<   the "智" hint cleared,
  bool enableFields = false;          ///<   rate and grade fields enabled
};
/// random(n) draws uniformly from 0..n-1.
IdleTip IdleTipTick(int count, const std::function<int(int)>& random);

}  // namespace zorvane
