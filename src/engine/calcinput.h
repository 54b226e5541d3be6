#pragma once
// The calculation input: the four texts of the main window (grades, ratio,
// level, stats) turned into what the search works from. Parsing also rewrites
// `StatsField`, `LevelField` and `ObtainedLevelField` when the stats text carried
// the level (the rewritten texts stay in the fields).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

struct MainForm;

struct CalcInput {
  bool gradesKnown = false;     ///< exactly five plain grades (no "?", "？", "*"), sum ≥ 1
  GradeSet G{};                 ///< species maximum grades (each ≥ 0); valid when gradesKnown
  std::array<int, 5> approx{};  ///< A: grades typed with an uncertainty mark; all 0 when not given
  std::array<int, 5> uncertainty{4, 4, 4, 4, 4};  ///< N: allowed excess of a growth grade over A_j
  std::array<int, 5> filter{};                    ///< B: grades typed with "*"; all 0 when not given
  Extended ratio = 1.0L;                          ///< m = first integer of RatioField / 20
  bool ratioEmpty = false;                        ///< RatioField holds no number at all
  int level = 1;                                  ///< L (at least 1)
  int levelsBefore = 0;                           ///< L − 1, never below 0
  int statCount = 0;                              ///< 5 or 7; anything else means "do not calculate"
  StatSet stats{};                                ///< observed stats, StatSet order
  int condition = 1;                              ///< ConditionLevel 1..4
  /// The typed grades belong to a user-defined species shown in the name label:
  /// the caller reconciles them with the stored record (grades became approximate).
  bool reconcileCustom = false;

  bool approxGiven() const { return approx[0] | approx[1] | approx[2] | approx[3] | approx[4]; }
  bool filterGiven() const { return filter[0] | filter[1] | filter[2] | filter[3] | filter[4]; }
  /// The five observed stats 生命 魔力 攻擊 防禦 敏捷 (input of BpIntervalFromStats).
  std::array<Extended, 5> coreStats() const { return {stats[0], stats[1], stats[2], stats[3], stats[4]}; }
};

/// What the parser needs to know besides the texts.
struct ParseContext {
  std::string_view nameLabel;       ///< the main window's name label
  bool customSpeciesShown = false;  ///< the species shown is a user-defined one
  bool mixedCalculator = false;     ///< started by the tools window's mixed-adding calculator (sub-mode 2)
  bool recordingWithTwoEntries = false;  ///< a recording run with two or more entries is active
  int condition = 1;                     ///< the swatch's ConditionLevel
};

/// The engine-side parsing at the start of every calculation. The texts are the
/// fields the engine was called with; stats, level and obtainedLevel may be
/// rewritten (forum lines carrying the level). Never fails: a result with
/// statCount other than 5 or 7 means the calculation ends silently.
CalcInput ParseCalcInput(std::string& grades, std::string& ratio, std::string& level, std::string& stats,
                         std::string& obtainedLevel, const ParseContext& context);

/// Reads stats typed beside the main ones (the obtained stats, a level-by-level page's
/// stats): 5 or 7 numbers, negatives as 0, in StatSet order (PutMagicSecond, but only when
/// both 魔力 and 敏捷 are known: a 0 is a value not known). Returns the count; 0, with out
/// untouched, when there are not 5 or 7.
int ReadObtainedStats(const std::string& text, StatSet& out);

/// Species recognition before a calculation (mode 智, stats with 5..10 numbers).
/// The program installs the real recogniser in its session; an empty one recognises
/// nothing. The recogniser gets the main window and the lower-cased stats text and
/// returns whether a species was chosen (it then fills the grades, ratio, reference
/// and name label itself).
using SpeciesRecognizer = std::function<bool(MainForm& form, const std::string& loweredStats)>;

/// Runs recognizer when the stats text holds 5 to 10 numbers; returns whether a
/// species was recognised. The caller checks the mode.
bool RecognizeSpeciesBeforeCalculation(MainForm& form, const SpeciesRecognizer& recognizer);

}  // namespace zorvane
