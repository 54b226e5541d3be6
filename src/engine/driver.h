#pragma once
// The control around the search: starting a calculation, the calculation modes, the smart
// decision between a wild and a levelled pet, the retries when nothing is found, the
// recording run (保存), the obtained-stats mode, and the hand-off of the answers to the
// analysis windows and the report writers.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/analysisform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "engine/analysisfilter.h"
#include "engine/calcinput.h"
#include "engine/reports.h"
#include "engine/search.h"
#include "model/extended.h"

namespace zorvane {

struct CustomSpeciesLink;
struct ToolsPages;

inline constexpr int kMaxRecordedEntries = 50;

/// The level-by-level calculation (the tools window's mixed-adding calculator, page 4):
/// a pet seen when obtained (L0, A0), at a first later level with points mixed into
/// several attributes (L1, A1) and now (L2, A2) with the points of L1..L2 given by the
/// method.
struct MixedCalculatorRequest {
  std::string obtainedLevel = "1";  ///< L0
  std::string obtainedStats;        ///< A0 (may be empty)
  std::string level = "3";          ///< L1
  std::string stats;                ///< A1, the 混加能力
  std::string currentLevel = "4";   ///< L2
  std::string currentStats;         ///< A2
  int method = 0;                   ///< points of L1..L2: 1 指, 2 無, 3 體, 4 力, 5 防, 6 敏, 7 魔
  std::array<std::string, 5> specified{"0", "0", "0", "0", "0"};  ///< 指定加點 fields of method 1
};
/// The request as the tools window's page 4 holds it.
MixedCalculatorRequest MixedCalculatorRequestFrom(const ToolsPages& pages);

/// Engine state kept between calculations.
struct EngineState {
  bool busy = false;
  int strictness = 1;    ///< smart-mode strictness state 1..6
  int retryCounter = 0;  ///< step counter of the obtained-level retries
  int retryModesWithAnswers = 0;
  bool firstRunDone = false;            ///< the tip is shown after the first calculation only
  std::vector<RecordedEntry> recorded;  ///< entries of a recording run (at most 50)
  bool startAnimation = false;          ///< the 1-in-10 draw of StartCalculation came up
  bool ran = false;                     ///< the last RunEngine had 5 or 7 stats and calculated
  bool refused = false;  ///< the last RunEngine listed what input it lacks instead of calculating
  /// The level-by-level request while RunMixedCalculator runs (null otherwise).
  const MixedCalculatorRequest* levelByLevel = nullptr;

  // What the last calculation did (read by the list writers, the filter and the CLI).
  bool levelledPath = false;
  bool completed = true;
  bool extraRestriction = false;    ///< drop or bonus ranges narrowed the search
  bool noPointsAssumption = false;  ///< the smart mode assumed no added points
  bool mixedAllocation = false;     ///< the smart mode used a mixed allocation
  int obtainedLevel = 1;            ///< L0 of the last pass
  int typedObtainedLevel = 1;       ///< ObtainedLevelField as typed at the start
  int level = 1;
  int levelsGained = 0;
  int usedMode = 0;           ///< the mode of the last pass (a retry may change it)
  int answerMode = 0;         ///< the mode of the pass that found answers (else the requested mode)
  int answerRatio = 20;       ///< 能力倍率 of the pass that found answers (a retry may try others)
  bool wildTried = false;     ///< the smart mode already tried this pet as freshly caught
  bool stoppedAt150 = false;  ///< the mixed search stopped starting grade combinations
  std::vector<std::string> emptyWildSearches;  ///< wild searches of this calculation that found nothing
  CalcInput input;                             ///< parsed input of the last pass
  std::array<double, 5> bpMin{}, bpMax{};
  std::array<int, 5> points{};  ///< fixed allocation of the last pass
  std::string statsText;        ///< StatsField as normalised by the last pass
};

/// Everything the driver reads and writes. The desktop program passes its process-wide
/// states; tests and the CLI pass their own.
struct EngineContext {
  MainForm& main;
  ToolsForm& tools;
  SessionOptions& options;
  AnalysisForm& single;   ///< the single-pet analysis window (PetAnalysisWindow)
  AnalysisForm& library;  ///< the library analysis window (LibraryAnalysisWindow)
  EngineState& state;
  AnswerTables& answers;
  /// Called once per grade combination (message pump / progress).
  std::function<void()> perCombination;
  /// Uniform random integer in 0..n-1 (tip and animation draws). Empty: std::rand.
  std::function<int(int)> random;
  /// Titles award for this calculation (Part of the titles layer); returns true when it
  /// put a title message into the title label. Empty: no titles layer.
  std::function<bool(EngineContext&)> titlesAward;
  /// Called in a recording run of a user-defined species with the largest growth grades
  /// of the answers. The program leaves it empty: the record itself is kept by
  /// UpdateCustomSpecies (engine/customspecies.h), which only raises grades to what the
  /// answers prove (a largest growth grade may lie below the species' grade).
  std::function<void(const std::array<int, 5>& grades)> writeBackCustomGrades;
  bool simulationOpen = false;  ///< the simulation window is visible
  bool hideSimulation = false;  ///< set when a report asks to hide the simulation window
  /// The user-defined species store for the end-of-calculation write-backs (raised
  /// grades of a user-defined species, the rush pets' lowest grades; see
  /// engine/customspecies.h). Null: the program's link, CustomSpeciesHook().
  CustomSpeciesLink* customSpecies = nullptr;

  AnalysisForm& chosen() { return options.ResultView == 1 ? library : single; }
};

/// The "計算" button and the Enter key of the main window.
void StartCalculation(EngineContext& ctx);

/// Full-width digits typed into the calculation fields (stats, level, grades, ratio,
/// obtained level and stats) become ASCII digits, in the fields themselves.
/// StartCalculation does it first; a caller that counts the stats numbers before
/// calling it does it before counting.
void HalfWidthCalculationFields(EngineContext& ctx);

/// The engine entry with the four texts; the levelled flag is in-out. Retries run inside.
void RunEngine(EngineContext& ctx, std::string& grades, std::string& ratio, std::string& level, int& levelled,
               std::string& stats);

/// The messages of the level-by-level calculation's checks.
inline constexpr const char* kExLevelError = "等級錯誤，普通計算請用普通模式";
inline constexpr const char* kExObtainedError = "入手能力輸入錯誤";
inline constexpr const char* kExMixedError = "混加能力輸入錯誤";
inline constexpr const char* kExCurrentError = "當前能力輸入錯誤";
inline constexpr const char* kExGradeError = "檔次資料輸入錯誤";
inline constexpr const char* kExRatioError = "能力倍率輸入錯誤";

/// The checks of the level-by-level calculation, in order: the message of every failing
/// one ("等級錯誤，普通計算請用普通模式", "入手能力輸入錯誤", "混加能力輸入錯誤",
/// "當前能力輸入錯誤", "檔次資料輸入錯誤", "能力倍率輸入錯誤"); empty when all pass. The
/// page's label keeps the last one.
std::vector<std::string> CheckMixedCalculator(const MixedCalculatorRequest& request, const MainForm& main);

/// The level-by-level calculation: checks the request (returns the message that stays
/// visible, and runs nothing, when a check fails), then runs the engine in sub-mode 2
/// with the main window's grades and ratio at level L1 with the stats A1: the pet was
/// obtained at L0 (its stats A0 checked when given), its L1 − L0 points are mixed into
/// the ticked 混加 attributes (any attribute when none is ticked), and every exact
/// answer must also show A2 at L2 with the method's points added. Returns "" when it ran.
std::string RunMixedCalculator(EngineContext& ctx, const MixedCalculatorRequest& request);

/// The same with the tools window's page 4 (Pages()) and its own level and stats text
/// (the page's L1 and A1, as the page's "計算" passes them).
void RunMixedCalculator(EngineContext& ctx, const std::string& level, const std::string& stats);

/// Reads an obtained-stats text (入手能力): 5 or 7 stats in StatSet order, returns the count
/// (0 when it holds neither). A 0 is a value not known; typed as 生命 攻擊 防禦 敏捷 魔力 the
/// 魔力 comes back to its place, but only when both 魔力 and 敏捷 are known.
int ReadObtainedStats(const std::string& text, StatSet& out);

/// The "保存"/"停止" button: switching recording off resets the run and the range fields.
void SetRecording(EngineContext& ctx, bool on);

/// Adds one observation to a recording run (same stats, or same level with the same points or
/// in mode 8, overwrite the entry it repeats; the 51st overwrites the 50th).
void RecordEntry(std::vector<RecordedEntry>& entries, const RecordedEntry& e, bool mixedMode);

// ---- decisions, exposed for tests ----------------------------------------------------------

/// The species and current levels the smart mode takes as freshly caught.
bool FreshlyCaughtLevel(const std::string& name, int level, bool recordingWithObtainedStats);
/// The usual catch level of a species (0 when it has none) for the smart retries, and its
/// step for the n-th further retry (0 = no further step).
int UsualCatchLevel(const std::string& name, int level);
int CatchLevelStep(const std::string& name, int n);
/// Member of the special list of the no-points test.
bool InSpecialList(const std::string& name);

/// Result of the no-points test: which attributes received points.
struct PointsDecision {
  enum Kind { None, Fixed, Mixed } kind = None;
  std::array<bool, 5> counted{};  ///< attributes given points (Fixed: Δ; Mixed: range 0..Δ)
  int n = 0;                      ///< total count over the five attributes
};
PointsDecision NoPointsTest(const std::array<int, 5>& G, const std::array<double, 5>& bpMin,
                            const std::array<double, 5>& bpMax, Extended m, int level, int obtainedLevel,
                            int strictness, bool special);

/// Whether some series gives every attribute a non-empty integer range of grade-plus-bonus
/// (the stats could belong to a pet caught at its current level).
bool WildConsistent(const std::array<double, 5>& bpMin, const std::array<double, 5>& bpMax, Extended m,
                    int level);

/// The first-calculation tips (125 lines of resources/data/tips.txt).
const std::vector<std::string>& Tips();

/// Hands the answers in ctx.answers to the chosen analysis window (list, range summary, or
/// the no-answer diagnostics of `noAnswer`), as the end of every calculation does.
void PresentAnswers(EngineContext& ctx, const NoAnswerInput& noAnswer);

/// What the analysis windows' handlers (filter, details, copy) need from the last calculation.
FilterContext MakeFilterContext(EngineContext& ctx);
CopyContext MakeCopyContext(EngineContext& ctx);
/// The records the window lists now: the filtered table when it holds any, else all answers
/// (wild: the consistent ones).
std::vector<const double*> ListedRecords(EngineContext& ctx);

/// The lines the chosen analysis window shows (its status caption first in the library window).
std::vector<std::string> ChosenWindowLines(EngineContext& ctx);

}  // namespace zorvane
