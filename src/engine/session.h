#pragma once
// The engine session: everything one calculator keeps. The window states a calculation reads
// and rewrites, the engine state between calculations, the answers and their analysis, the
// hooks into the catalogue, and the callbacks of the program around it. Nothing a calculation
// touches lives anywhere else, so several sessions can calculate side by side: the desktop
// program has one, the command line, a web worker, each test and each benchmark make their own.
//
//   EngineSession session;
//   session.main.StatsField = "90血1327魔2694攻363防453敏286";
//   StartCalculation(session);  // the answers are in session.answers, the lines in session.single
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/namerecognition.h"
#include "catalogue/speciespublication.h"
#include "common/analysisform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "engine/calcinput.h"
#include "engine/customspecies.h"
#include "engine/probability.h"
#include "engine/reports.h"
#include "engine/search.h"

namespace zorvane {

struct LevelByLevelRequest;

/// Engine state kept between calculations.
struct EngineState {
  bool busy = false;
  int strictness = 1;    ///< smart-mode strictness state 1..6
  int retryCounter = 0;  ///< step counter of the obtained-level retries
  int retryModesWithAnswers = 0;
  bool firstRunDone = false;            ///< the tip is shown after the first calculation only
  std::vector<RecordedEntry> recorded;  ///< entries of a recording run (at most 50)
  int recordedNow = -1;                 ///< the entry this calculation recorded, or -1
  bool startAnimation = false;          ///< the 1-in-10 draw of StartCalculation came up
  bool ran = false;                     ///< the last RunEngine had 5 or 7 stats and calculated
  bool refused = false;  ///< the last RunEngine listed what input it lacks instead of calculating
  /// The level-by-level request while RunLevelByLevelCalculation runs (null otherwise).
  const LevelByLevelRequest* levelByLevel = nullptr;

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
  /// Pets of the species' catch level with their points split (混加) that show the same
  /// stats as the smart mode's answers, not among them; counting stops at kSplitPointsCountLimit.
  int splitPointAnswers = 0;
  bool splitPointAnswersStopped = false;       ///< the count stopped: there may be more
  int splitPointLevel = 1;                     ///< the catch level they were searched at
  int mixedAnswerStop = kMixedAnswerStop;      ///< the stop of the mixed passes
  std::vector<std::string> emptyWildSearches;  ///< wild searches of this calculation that found nothing
  CalcInput input;                             ///< parsed input of the last pass
  std::array<double, 5> bpMin{}, bpMax{};
  std::array<int, 5> points{};  ///< fixed allocation of the last pass
  std::string statsText;        ///< StatsField as normalised by the last pass
  NoAnswerInput diagnosis;      ///< what the first pass of the last calculation read off the stats

  // What the species tables add to the result (set as each calculation starts).
  std::string gradesEdition;       ///< table the grades came from when worth saying ("永恆初心"); "" none
  std::string otherEditionGrades;  ///< the other table's grades, tried when these find no answer
  std::string otherEdition;        ///< that table ("原版" or "永恆初心")
  bool otherEditionTried = false;  ///< the chosen table found nothing: the answers are the other's
  std::string unknownName;         ///< a name in the line (or species field) no table knows
  std::vector<std::string> nameSuggestions;  ///< the known names closest to it

  /// The single-attribute mode (體 … 魔) whose answers stand in for a smart-mode search that
  /// found nothing; -1 when the smart mode's own answers (or none) are shown.
  int fallbackMode = -1;
};

struct EngineSession {
  // The windows' states as the user sees them.
  MainForm main;
  ToolsForm tools;
  ToolsPages pages;  ///< the tools window's pages (the level-by-level calculator reads page 4)
  SessionOptions options;
  AnalysisForm single{false};  ///< the single-pet analysis window
  AnalysisForm library{true};  ///< the library analysis window

  // What the calculations keep.
  EngineState state;
  AnswerTables answers;
  DropAnalysisState analysis;   ///< the second analysis of the wild answers
  SpeciesPublication selected;  ///< the species last chosen in the pet data window
  /// The user's 智慧規則: species taken as freshly caught at more levels, and their catch
  /// levels (none without the "自由" unlock).
  std::vector<SmartRule> smartRules;
  /// Cleared to stop the running search (the 停止 key, a deadline); every calculation sets it
  /// again when it starts. Another thread may clear it.
  std::atomic<bool> mayContinue{true};
  /// Candidates the wild searches of the running calculation tested (kWildWorkLimit).
  long long wildWork = 0;
  /// The most the wild searches of one calculation may test (0: no limit).
  long long wildWorkLimit = kWildWorkLimit;

  // Hooks into the catalogue; empty ones switch their part off.
  /// Finds a species in the stats line before a smart-mode calculation.
  SpeciesRecognizer recognizeSpecies;
  /// The user-defined species store for the end-of-calculation write-backs (raised grades of
  /// a user-defined species, the rush pets' lowest grades; see engine/customspecies.h).
  CustomSpeciesLink customSpecies;

  // The program around the engine.
  /// Called once per grade combination (message pump / progress).
  std::function<void()> perCombination;
  /// Called when a calculation starts, after the windows' states show it running (the title
  /// label, the calculate button reading 停止, the previous answers gone): the program
  /// redraws its windows before the search takes the time.
  std::function<void()> calculationStarted;
  /// Uniform random integer in 0..n-1 (tip and animation draws). Empty: std::rand.
  std::function<int(int)> random;
  /// Titles award for this calculation; returns true when it put a title message into the
  /// title label. Empty: no titles layer.
  std::function<bool(EngineSession&)> titlesAward;
  /// Called in a recording run of a user-defined species with the largest growth grades
  /// of the answers. The program leaves it empty: the record itself is kept by
  /// UpdateCustomSpecies, which only raises grades to what the answers prove (a largest
  /// growth grade may lie below the species' grade).
  std::function<void(const std::array<int, 5>& grades)> writeBackCustomGrades;
  bool simulationOpen = false;  ///< the simulation window is visible
  bool hideSimulation = false;  ///< set when a report asks to hide the simulation window

  EngineSession() = default;
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  /// The analysis window the answers go to (options.ResultView).
  AnalysisForm& chosen() { return options.ResultView == 1 ? library : single; }
};

}  // namespace zorvane
