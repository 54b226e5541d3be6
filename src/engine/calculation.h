#pragma once
// One grade calculation (算檔) as data: a request that holds every input, and a result that
// holds every number a face shows. The command line, the web engine and the tests talk to the
// calculator only through these; the texts the windows show are made from them by presenters.
// Each request stands alone: nothing of one request reaches the next but through a
// RecordingRun, the explicit record of a 保存 run.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "engine/search.h"

namespace zorvane {

enum class Edition : int;  // catalogue/petcatalogue.h

/// Everything one calculation reads. A field left as constructed means what a fresh
/// calculator shows in that field.
struct CalcRequest {
  std::string stats;   ///< 當前能力 as typed: 5 to 10 numbers, may hold the level and a species name
  std::string grades;  ///< 最高檔次 as typed (marks ? ？ * allowed); "" = the species' grades
  std::optional<int> ratio{20};  ///< 能力倍率; none = the obtained-stats mode (an empty field)
  int level = 1;                 ///< 當前等級 (a level written in the stats line wins)
  std::string species;           ///< a species' name (also in simplified characters); "" = none
  /// Whose grades a species both species tables know takes (原版 / 永恆初心); none = the
  /// choice remembered in mypet.ini.
  std::optional<Edition> edition;
  int mode = kModeSmart;      ///< 0 智 1 野 2 無 3 體 4 力 5 防 6 敏 7 魔 8 混加 9 指定
  int obtainedLevel = 1;      ///< 入手等級
  std::string obtainedStats;  ///< 入手能力; "" = not used
  std::string dropRange = kDefaultDropRange;                      ///< 檔次範圍
  std::string randomRange = kDefaultBonusRange;                   ///< 隨機檔範圍
  std::array<std::string, 5> specified{"0", "0", "0", "0", "0"};  ///< 指定加點 per attribute
  std::array<bool, 5> mixedKinds{};  ///< 混加: the attributes that may have received points
  std::array<std::string, 5> mixedLow{"0", "0", "0", "0", "0"};   ///< 混加 lower bounds
  std::array<std::string, 5> mixedHigh{"x", "x", "x", "x", "x"};  ///< 混加 upper bounds (x = all)
  int remaining = 0;                                              ///< 餘點
  int condition = 1;                                              ///< 1..4
  /// Candidates the wild searches of the calculation may test before they stop and say so
  /// (0: no limit, every candidate is tested however long it takes).
  long long wildWorkLimit = kWildWorkLimit;
  bool fullView = false;  ///< the library analysis window's lines (全) instead of the single-pet ones
};

/// The 保存 run: the observations recorded so far and what they narrowed. A request made with
/// a run joins it; the run keeps the species, so later observations need not repeat it.
struct RecordingRun {
  bool active = false;
  std::vector<RecordedEntry> entries;
  std::string species;  ///< the species of the run's first observation that named one
  std::string dropRange = kDefaultDropRange;
  std::string randomRange = kDefaultBonusRange;
  std::string obtainedLevel = "1";
  std::string obtainedStats;
  bool obtainedStatsOn = false;
  bool limitsChanged = false;
};

/// Why a calculation stopped early.
enum class CalcStop { None = 0, TimeLimit = 1, Signal = 2 };

/// One answer. A levelled answer has growth grades, bonus and points; a wild one (a pet as
/// caught) has grade-plus-bonus per attribute.
struct CalcAnswer {
  bool wild = false;
  std::array<int, 5> grades{};  ///< levelled: growth grades; wild: grade plus bonus (x)
  std::array<int, 5> bonus{};   ///< levelled only
  std::array<int, 5> points{};  ///< levelled only
  int series = 0;
  int obtainedLevel = 1;  ///< levelled only
  int deficit = 0;        ///< wild only: Σhi − Σx of its series
  double percent = 0;
  bool approximate = false;  ///< levelled: found by the tolerant comparison only ("*")
  bool consistent = true;    ///< wild: fits the drop analysis
  std::array<double, 7> stats{};
  std::array<double, 5> bp{};
  /// With the species' grades known: levelled, the drop per attribute (species grade − growth
  /// grade) and their sum; wild, x − species grade per attribute and the total drop
  /// Σspecies + 10 − Σx, as the list prints them.
  std::optional<std::array<int, 5>> drops;
  std::optional<int> totalDrop;
  /// The sum the list prints when no species grades are known: levelled Σgrowth, wild Σx − 10.
  int gradeTotal = 0;
};

/// The ranges over the stored answers.
struct AnswerRanges {
  std::array<double, 5> bpMin{}, bpMax{};
  std::optional<std::array<double, 5>> gradeMin, gradeMax;  ///< levelled only
  std::optional<int> totalDropMin, totalDropMax;            ///< with known species grades
};

/// Why nothing was found, as numbers: the BP the stats allow and the grades they suggest.
struct NoAnswerDiagnosis {
  std::array<double, 5> bpMin{}, bpMax{};
  std::array<double, 5> apparentGrades{};  ///< 表觀檔次
  long long apparentTotal = 0;
  bool speciesKnown = false;
  std::array<int, 5> speciesGrades{};
};

/// The notes a result carries, as values (the presenters word them).
struct CalcNotes {
  int splitPointAnswers = 0;  ///< pets of the catch level with points split that fit as well
  bool splitPointAnswersIsLowerBound = false;
  int splitPointLevel = 1;
  bool mixedStoppedAt150 = false;  ///< the 混加 search stopped starting combinations: a part
  std::optional<int> otherRatio;   ///< the answers are at this 能力倍率, not the typed one
  /// 智 found nothing: the answers are this single-attribute mode's (體 … 魔).
  std::optional<int> fallbackMode;
  CalcStop stopped = CalcStop::None;
  /// The species table the grades came from when worth saying ("永恆初心", or "原版" while
  /// 永恆初心 is chosen); "" otherwise.
  std::string gradesEdition;
  bool otherEditionTried = false;  ///< the chosen table's grades found nothing: these are the other's
};

/// A change to the request that a face offers as one action ("take it"): the fields it sets,
/// by the command line's option names without "--" ("stats", "level", "species", "mode",
/// "obtained-level", "mixed-kinds"), each with its value as typed, in order. The request's
/// other fields stay as they were; calculating the changed request gives the answers meant.
using RequestChange = std::vector<std::pair<std::string, std::string>>;

/// A slip in the typed line that, set right, gives answers: one stat with a digit too many,
/// too few or two neighbouring digits swapped, 魔 and 攻 in the other order, 魔 typed last
/// (生命攻防敏魔 for 生命魔攻防敏), the level off by one.
struct StatCorrection {
  std::string stats;   ///< the corrected numbers 血 魔 攻 防 敏 (精神 回復), blank-separated
  int level = 1;       ///< the corrected level
  std::string change;  ///< what changed, as the player reads it ("敏 2860 多打一位？改成 286")
  int count = 0;       ///< the answers of the corrected line
  bool countIsLowerBound = false;
  std::string species;  ///< the species the corrected line was calculated with ("" = none)
  RequestChange take;   ///< the corrected fields: stats, level (and species when one was used)
};

/// A species of the catalogue that explains stats typed without a species: its name, the
/// grades it was calculated with, and its most probable answer.
struct SpeciesFit {
  std::string name;             ///< as the catalogue lists it (what the species field takes)
  std::array<int, 5> grades{};  ///< the grades its answers are measured against
  int count = 0;                ///< its answers at the typed level
  bool countIsLowerBound = false;
  bool wild = false;          ///< its most probable answer is a pet as caught
  int totalDrop = 0;          ///< total drop of its most probable answer (掉檔)
  double percent = 0;         ///< that answer's probability among the species' own answers
  std::string gradesEdition;  ///< the species table of the grades when worth saying ("永恆初心")
  RequestChange take;         ///< the request's change that shows its full result: species
};

/// The species search's outcome (CalcResult::speciesFits).
struct SpeciesFits {
  std::vector<SpeciesFit> fits;  ///< best first: the smallest total drop, then the fewest answers
  int tried = 0;                 ///< species whose grades were checked against the stats
  int total = 0;                 ///< species of the catalogue with known grades
  bool cutShort = false;         ///< the work budget or a stop ended the search before its end
};

/// Everything one calculation found.
struct CalcResult {
  bool levelled = false;  ///< the levelled path (else the wild one)
  int count = 0;
  bool countIsLowerBound = false;
  int stored = 0;
  bool completed = true;
  int level = 1;
  int obtainedLevel = 1;
  int ratio = 20;  ///< 能力倍率 of the answers
  int mode = kModeSmart;
  std::string speciesName;                          ///< the species used ("" = none)
  std::string unknownName;                          ///< a name in the line or species field no table knows
  std::vector<std::string> nameSuggestions;         ///< the known names closest to it
  std::optional<std::array<int, 5>> speciesGrades;  ///< the grades the answers are measured against
  std::vector<CalcAnswer> answers;
  std::optional<std::array<int, 5>> sureDrops;  ///< drops every answer shares (穩掉)
  std::string sureDropLine;                     ///< the 穩掉 text as the list shows it ("" = not shown)
  std::optional<std::array<std::array<double, 5>, 5>> dropGrid;  ///< per attribute, 0..4 drops in %
  std::vector<std::string> probableLines;
  std::optional<AnswerRanges> ranges;
  std::optional<NoAnswerDiagnosis> diagnosis;  ///< when nothing was found
  CalcNotes notes;
  std::vector<std::string> lines;  ///< the chosen analysis window's lines
  bool titled = false;             ///< the titles layer awarded a title
  std::string title;
  int recorded = 0;  ///< in a recording run: the observations it holds
  /// With no answer: the corrected lines that have answers (FindCorrections), best first.
  std::vector<StatCorrection> corrections;
  /// With no answer, no species, no name and no grades: the species that explain the stats
  /// (FindSpeciesFits); none when that search did not run.
  std::optional<SpeciesFits> speciesFits;
  /// The request's change that carries out the split-points note ("請填入手等級19並用混加
  /// 計算"): mode 混加 at the catch level, every attribute; empty without that note.
  RequestChange splitPointTake;
};

/// The outcome of a request: a result, or the message why it was not calculated.
struct CalcOutcome {
  bool ok = false;
  std::string error;  ///< when !ok: the message for the player
  CalcResult result;
};

/// The mode's name as the mode buttons show it (智 … 魔, 混加, 指定).
const char* ModeName(int mode);
/// The mode of a name (also 指定加點); -1 for none.
int ModeOfName(const std::string& name);

}  // namespace zorvane
