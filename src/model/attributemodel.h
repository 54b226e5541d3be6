#pragma once
// The pet attribute model: the game formulas that turn grades and points into BP
// and BP into displayed stats, and displayed stats back into BP intervals.
//
// Orders used everywhere (0-based indices):
//   BpSet   : 體力 0, 力量 1, 強度 2, 速度 3, 魔法 4
//   StatSet : 生命 0, 魔力 1, 攻擊 2, 防禦 3, 敏捷 4, 精神 5, 回復 6
//   GradeSet: one integer grade per attribute, BP order
// All model arithmetic is in Extended (x87 80-bit); values kept in answer
// records are double. Round = half to even, Trunc = toward zero, Ceil = up.
// The functions below that run in the search's inner loop (`ObtainedBp`, `WildBp`,
// `LevelledBp`, `StatsFromBp`, `DisplayedStat`, `Growth`) never allocate.
#include <array>
#include <cstdint>

#include "model/extended.h"
#include "model/matrix.h"
#include "model/textlength.h"

namespace zorvane {

using BpSet = std::array<Extended, 5>;
using StatSet = std::array<Extended, 7>;
using GradeSet = std::array<int, 5>;

enum BpIndex : int { kVit = 0, kStr = 1, kTgh = 2, kSpd = 3, kMag = 4 };
enum StatIndex : int { kHp = 0, kMp = 1, kAtk = 2, kDef = 3, kAgi = 4, kSpi = 5, kRec = 6 };

inline constexpr const char* kBpNames[5] = {"體力", "力量", "強度", "速度", "魔法"};
inline constexpr const char* kBpShortLabels[5] = {"體", "力", "防", "敏", "魔"};
inline constexpr const char* kStatNames[7] = {"生命", "魔力", "攻擊", "防禦", "敏捷", "精神", "回復"};
inline constexpr const char* kStatShortLabels[7] = {"血", "魔", "攻", "防", "敏", "精", "回"};

// ---- StatMatrix, CoreMatrix, CoreInverse ------------------------------------

/// Stat coefficients: stats (row) = BP (row) × kStatCoef + kStatConst. Rows are
/// attributes (BP order), columns stats (stat order). Each entry is the extended
/// value nearest to the decimal (0.2L, not the double 0.2).
inline constexpr Extended kStatCoef[5][7] = {
    {8.0L, 1.0L, 0.2L, 0.2L, 0.1L, -0.3L, 0.8L},   // 體力
    {2.0L, 2.0L, 2.7L, 0.3L, 0.2L, -0.1L, -0.1L},  // 力量
    {3.0L, 2.0L, 0.3L, 3.0L, 0.2L, 0.2L, -0.1L},   // 強度
    {3.0L, 2.0L, 0.3L, 0.3L, 2.0L, -0.1L, 0.2L},   // 速度
    {1.0L, 10.0L, 0.2L, 0.2L, 0.1L, 0.8L, -0.3L},  // 魔法
};
/// The constant row of the stat formula.
inline constexpr Extended kStatConst[7] = {20.0L, 20.0L, 20.0L, 20.0L, 20.0L, 100.0L, 100.0L};

/// The model's matrices, built once by `BuildStatModel` and read-only afterwards.
struct StatModel {
  RCOMat statMatrix;   ///< 5 × 7, kStatCoef
  RCOVec statConst;    ///< 7, kStatConst
  RCOMat coreMatrix;   ///< 5 × 5: attributes × 生命 魔力 攻擊 防禦 敏捷
  RCOVec coreConst;    ///< 5 twenties
  RCOMat coreInverse;  ///< inverse of coreMatrixᵀ: BP (column) = coreInverse × (stat − 20) (column)
};

/// Builds the model (the main window's start-up step). Idempotent and thread-safe;
/// the accessors below build it on first use too.
const StatModel& BuildStatModel();
inline const RCOMat& StatMatrix() { return BuildStatModel().statMatrix; }
inline const RCOMat& CoreMatrix() { return BuildStatModel().coreMatrix; }
inline const RCOMat& CoreInverse() { return BuildStatModel().coreInverse; }

// ---- Growth ------------------------------------------------------------------

inline constexpr int kGrowthTableSize = 111;  ///< grades 0..110

/// Per-level BP of growth grade g = 0..110, each the double nearest to its decimal
/// (0, 0.04, 0.08, 0.12, 0.16, 0.205, 0.25, ...; growth(24) = 1.0, growth(110) = 4.615).
const std::array<double, kGrowthTableSize>& GrowthTable();

/// The growth the game applies for grade g: GrowthTable()[g] below 67; for g ≥ 67
/// the entry ((g − 1) mod 64) + 1 (grade 67 grows like grade 3). g ≤ 0 gives 0.
double Growth(int g);

/// 2 when g mod 5 = 1 (g = 1 included), 1 when g mod 5 = 0 and g > 1, else 0.
/// Kinds 1 and 2 mark grades whose growth step is 0.045.
int GrowthStepKind(int g);

/// Growth series (系) s = 0..5: per-level factor 0.045 − s/1000 for BP gained
/// before the pet was obtained.
inline constexpr int kGrowthSeriesCount = 6;
Extended SeriesFactor(int s);
/// "0.045 0系" .. "0.040 5系".
const char* GrowthSeriesLabel(int s);

/// AbilityRatio m: the 能力倍率 field's integer divided by 20 (default field "20" → 1.0).
inline Extended AbilityRatio(int ratioField) { return ratioField / 20.0L; }

/// Obtain coefficient f = 0.2·m + (0.045 − s/1000)·(L0 − 1): BP per grade point
/// at the obtained level L0. m = 能力倍率 / 20 (AbilityRatio), s = series.
Extended ObtainCoef(Extended m, int s, int obtainedLevel);

/// Rule A: BP at the obtained level of a pet levelled by its owner.
/// x = g_j + r_j (growth grade plus random bonus), f = ObtainCoef, s = series.
Extended ObtainedBp(int x, Extended f, int s);

/// Rule B: BP of a freshly caught wild pet (obtained at its current level, no
/// points). x = g_j + r_j, f = ObtainCoef at the current level, s = series.
Extended WildBp(int x, Extended f, int s);

/// Rule C: BP at the current level. bpAtObtained from rule A, g = growth grade
/// (looked up with `Growth`), points = BP the owner added to this attribute,
/// levelsGained = L − L0.
Extended LevelledBp(Extended bpAtObtained, int g, Extended points, int levelsGained);

// ---- Stats -------------------------------------------------------------------

/// Stats from BP: BP × kStatCoef + kStatConst in extended precision (the exact
/// step order of MatMul and VecAdd), each value with text length ≥ 9 rounded to
/// four decimals, then 精神 floored at −100 and 回復 at 0.
StatSet StatsFromBp(const BpSet& bp);

/// Guard rounding before truncation: three decimals (q = 1000) or four (q = 10000).
enum class StatGuard : int { Decimals3 = 1000, Decimals4 = 10000 };

/// The value the game shows for a computed stat. statIndex in StatSet order,
/// condition = ConditionLevel 1..4 (values outside are taken as 1).
/// 攻擊/防禦 under condition 2..4: Trunc(Trunc(Round(S·1000)/1000) × factor + 0.000001)
/// whatever the guard; every other case Trunc(Round(S·q)/q).
int DisplayedStat(Extended stat, int statIndex, int condition, StatGuard guard);

// ---- ConditionLevel ------------------------------------------------------------

/// 攻擊 and 防禦 display factors (doubles): c 1: 1.0/1.0, 2: 0.85/1.0, 3: 0.7/0.85, 4: 0.4/0.7.
double AttackFactor(int condition);
double DefenceFactor(int condition);
/// Colour of the condition square, 0x00BBGGRR (red in the low byte): 11390942,
/// 0xFFF7, 11381503, 255, i.e. RGB (222,207,173), (247,255,0), (255,170,173), (255,0,0).
std::uint32_t ConditionColour(int condition);
/// Condition shown by a square colour; an unknown colour reads as 1.
int ConditionFromColour(std::uint32_t colour);
enum class PressButton { Left, Right, Other };
/// A press on the square: left raises c (at most 4), right lowers it (at least 1).
int ConditionAfterPress(int condition, PressButton button);

// ---- Inverse: BP intervals -----------------------------------------------------

/// Per attribute (BP order) the smallest and largest BP that fit displayed stats.
struct BpInterval {
  std::array<double, 5> min{};
  std::array<double, 5> max{};
};

/// displayed = the five shown stats 生命 魔力 攻擊 防禦 敏捷; condition 1..4.
/// Each shown D means the true stat lies in [D, D + 1); under condition 2..4 攻擊
/// and 防禦 are un-scaled first and widened by 2.9 instead of 1 where the reduced
/// display hides several values.
BpInterval BpIntervalFromStats(const std::array<Extended, 5>& displayed, int condition);

/// The construction behind `BpIntervalFromStats`: base[i] = lower end of stat i
/// minus its constant (or a stat difference), width[i] = how much stat i may
/// exceed base[i] (1 or 2.9). Minimum of attribute a: solve with base at a's
/// paired stat and base + width elsewhere; maximum: the other way round.
BpInterval BpIntervalFromBase(const std::array<Extended, 5>& base, const std::array<Extended, 5>& width);

// ---- StatPairing -----------------------------------------------------------

/// First map: stat (1-based, 1..5 = 生命 魔力 攻擊 防禦 敏捷) → its dominant
/// attribute (1-based): 1→1 體力, 2→5 魔法, 3→2 力量, 4→3 強度, 5→4 速度.
int PairedAttributeOfStat(int stat1);
/// Second map: attribute (1-based, BP order) → its dominant stat as a 0-based
/// StatSet index: 1→0 生命, 2→2 攻擊, 3→3 防禦, 4→4 敏捷, 5→1 魔力.
int PairedStatOfAttribute(int attribute1);

// ---- ReducedSystem ---------------------------------------------------------

/// A square system for a caller that knows some attributes and some stats.
struct ReducedSystemResult {
  int unknownCount = 0;             ///< k
  std::array<int, 5> unknowns{};    ///< BP indices of the unknown attributes, BP order (first k used)
  int rowCount = 0;                 ///< rows built (the caller must make this equal k)
  std::array<int, 7> rowStats{};    ///< StatSet index of each row (first rowCount used)
  RCOMat matrix;                    ///< rowCount × k: kStatCoef[unknowns[j]][rowStats[r]]
  RCOVec rhs;                       ///< observed value of each row's stat (constants not removed)
  RCOMat inverse;                   ///< (matrixᵀ)⁻¹, k × k; unknown BP row = (rhs row) × inverse
  std::array<bool, 7> checkOnly{};  ///< 回復 when 生命 is known too; 魔力 when 精神 is known too
  bool ok = false;                  ///< rowCount == k and the matrix is regular
};

/// Rows, in this order: each known stat of 生命 攻擊 防禦 敏捷; 精神 if known; 魔力 if
/// known, fewer than five rows and 精神 unknown; 回復 if known, fewer than five rows
/// and 生命 unknown. unknown[a] marks unknown attributes; known[i] and values[i]
/// give the observed stats (StatSet order).
ReducedSystemResult ReducedSystem(const std::array<bool, 5>& unknown, const std::array<bool, 7>& known,
                                  const StatSet& values);

}  // namespace zorvane
