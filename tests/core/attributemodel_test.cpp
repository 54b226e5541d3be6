/*
 * Tests the attribute model that turns five BP values into seven stats, rounds them for display,
 * and works back from shown stats to BP intervals. StatsFromBp is checked bit for bit against the
 * generic matrix routines, and the inverse and interval code against a full solve of the
 * transposed core system. Growth tables, obtain coefficients and the rounding rules for obtained,
 * wild and levelled BP are pinned with worked values. The rounding helpers are checked against
 * their std counterparts. TextLength is checked against the 15-digit text FloatText15.
 */
#include "model/attributemodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {
namespace {

// Shows how each of the seven stats would appear under a condition and guard.
std::array<int, 7> Shown(const BpSet& bp, int condition, StatGuard guard) {
  const StatSet s = StatsFromBp(bp);
  std::array<int, 7> out;
  for (int i = 0; i < 7; ++i) out[i] = DisplayedStat(s[i], i, condition, guard);
  return out;
}

TEST(AttributeModelTest, BpTenInEveryAttribute) {
  const BpSet ten{10, 10, 10, 10, 10};
  const std::array<int, 7> expected{190, 190, 57, 60, 46, 105, 105};
  // Both guards must give the same integers for BP 10 in every attribute.
  EXPECT_EQ(Shown(ten, 1, StatGuard::Decimals3), expected);
  EXPECT_EQ(Shown(ten, 1, StatGuard::Decimals4), expected);
  // Condition 4 scales 攻擊 by 0.4 and 防禦 by 0.7.
  EXPECT_EQ(Shown(ten, 4, StatGuard::Decimals4), (std::array<int, 7>{190, 190, 22, 42, 46, 105, 105}));
}

// The comparison is exact: row × StatMatrix + kStatConst. A result whose text has nine or more
// characters is rounded to four decimals, 精神 is floored at −100 and 回復 at 0. BP values run from 0
// to 300 in cents.
TEST(AttributeModelTest, StatsFollowTheMatrixRoutinesBitForBit) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cents(0, 30000);
  RCOMat row(1, RCOVec(5)), prod;
  for (int n = 0; n < 2000; ++n) {
    BpSet bp;
    for (int a = 0; a < 5; ++a) row[0][a] = bp[a] = cents(rng) / 100.0L;
    MatMul(row, StatMatrix(), prod);
    RCOVec v = prod[0];
    VecAdd(v, RCOVec(kStatConst, kStatConst + 7), v);
    const StatSet s = StatsFromBp(bp);
    for (int i = 0; i < 7; ++i) {
      Extended expect = v[i];
      // For example, 12.3456789 (ten characters) is compared as 12.3457.
      if (TextLength(expect) >= 9) expect = std::rint(expect * 10000.0L) / 10000.0L;
      if (i == kSpi && expect < -100) expect = -100;
      if (i == kRec && expect < 0) expect = 0;
      ASSERT_EQ(s[i], expect) << "stat " << i << " case " << n;
    }
  }
}

TEST(AttributeModelTest, SpiritAndRecoveryFloors) {
  // 力量 2300 alone: 精神 = 100 − 230 = −130, kept as −100.
  const StatSet a = StatsFromBp({0, 2300, 0, 0, 0});
  EXPECT_EQ(a[kSpi], -100.0L);
  EXPECT_EQ(DisplayedStat(a[kSpi], kSpi, 1, StatGuard::Decimals4), -100);
  // 力量 1025 alone: 回復 = 100 − 102.5 = −2.5, kept as 0; 精神 −2.5 stays.
  const StatSet b = StatsFromBp({0, 1025, 0, 0, 0});
  EXPECT_EQ(b[kRec], 0.0L);
  EXPECT_NEAR(static_cast<double>(b[kSpi]), -2.5, 1e-12);
  EXPECT_EQ(DisplayedStat(b[kSpi], kSpi, 1, StatGuard::Decimals4), -2);  // truncation toward zero
}

TEST(AttributeModelTest, DisplayRuleGuardsAndConditions) {
  struct Case {
    Extended stat;
    int index, condition;
    StatGuard guard;
    int shown;
  } cases[] = {
      {56.9999999L, kAtk, 1, StatGuard::Decimals3, 57},  // a hair below still shows 57
      {56.9994L, kAtk, 1, StatGuard::Decimals3, 56},
      {56.9996L, kAtk, 1, StatGuard::Decimals3, 57},
      {56.99994L, kHp, 1, StatGuard::Decimals4, 56},
      {56.99996L, kHp, 1, StatGuard::Decimals4, 57},
      {56.9996L, kHp, 1, StatGuard::Decimals4, 56},
      {100.0L, kAtk, 2, StatGuard::Decimals4, 85},
      {100.0L, kAtk, 3, StatGuard::Decimals4, 70},
      {100.0L, kAtk, 4, StatGuard::Decimals4, 40},
      {100.0L, kDef, 2, StatGuard::Decimals4, 100},
      {100.0L, kDef, 3, StatGuard::Decimals4, 85},
      {100.0L, kDef, 4, StatGuard::Decimals4, 70},
      {102.9L, kAtk, 4, StatGuard::Decimals4, 40},    // 102 × 0.4 = 40.8
      {99.9996L, kAtk, 4, StatGuard::Decimals4, 40},  // rounds to three decimals first
      {100.0L, kHp, 4, StatGuard::Decimals4, 100},    // only 攻擊 and 防禦 are scaled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<double>(c.stat) << " stat " << c.index << " c" << c.condition);
    EXPECT_EQ(DisplayedStat(c.stat, c.index, c.condition, c.guard), c.shown);
  }
}

// The expected start of the growth table, then single checks further along it.
TEST(AttributeModelTest, GrowthTableAndLookup) {
  const double first[] = {0, 0.04, 0.08, 0.12, 0.16, 0.205, 0.25, 0.29, 0.33, 0.37, 0.415, 0.46, 0.5};
  for (int g = 0; g < 13; ++g) EXPECT_EQ(GrowthTable()[g], first[g]) << g;
  EXPECT_EQ(GrowthTable()[24], 1.0);
  EXPECT_EQ(GrowthTable()[100], 4.195);
  EXPECT_EQ(GrowthTable()[110], 4.615);
  // Steps of 0.045 on grades 5, 6, 10, 11, ... and not on grade 1.
  EXPECT_NEAR(Growth(5) - Growth(4), 0.045, 1e-12);
  EXPECT_NEAR(Growth(6) - Growth(5), 0.045, 1e-12);
  EXPECT_NEAR(Growth(7) - Growth(6), 0.04, 1e-12);
  EXPECT_NEAR(Growth(1) - Growth(0), 0.04, 1e-12);
  // Grades of 67 and more wrap onto the table's start.
  EXPECT_EQ(Growth(66), GrowthTable()[66]);
  // The wrap subtracts 64 here: 67 reads entry 3, 110 reads entry 46, and negative grades give 0.
  EXPECT_EQ(Growth(67), Growth(3));
  EXPECT_EQ(Growth(110), GrowthTable()[46]);
  EXPECT_EQ(Growth(-3), 0.0);

  // Pairs of grade and expected step kind, taken as the model defines them.
  const int kinds[][2] = {{0, 0}, {1, 2}, {2, 0}, {4, 0}, {5, 1}, {6, 2}, {9, 0}, {10, 1}, {11, 2}, {110, 1}};
  for (const auto& k : kinds) EXPECT_EQ(GrowthStepKind(k[0]), k[1]) << k[0];
}

// At level 1 the coefficient is 0.2 × ratio for every series. For series 3 it gains 0.042 per
// level after the first, so level 11 gives 0.2 + 0.42.
TEST(AttributeModelTest, ObtainCoefficientAndSeries) {
  for (int s = 0; s < kGrowthSeriesCount; ++s) EXPECT_EQ(ObtainCoef(1.0L, s, 1), 0.2L) << s;
  EXPECT_EQ(ObtainCoef(0.0L, 2, 1), 0.0L);
  EXPECT_EQ(ObtainedBp(30, ObtainCoef(0.0L, 0, 1), 0), 0.0L);  // empty ratio field, obtained at level 1
  EXPECT_EQ(ObtainCoef(1.0L, 3, 11), 0.2L + 0.042L * 10);
  EXPECT_STREQ(GrowthSeriesLabel(0), "0.045 0系");
  EXPECT_STREQ(GrowthSeriesLabel(5), "0.040 5系");
}

TEST(AttributeModelTest, RoundingRulesAtTheObtainedLevel) {
  struct Case {
    const char* name;
    int x;
    Extended f;
    int s;
    Extended obtained, wild;
  } cases[] = {
      // Series 3 and 4 truncate downward, the others upward past a hair.
      {"exact 2, series 0", 10, 0.2L, 0, 2.0L, 2.0L},
      {"exact 2, series 3", 10, 0.2L, 3, 1.99L, 1.99L},
      {"exact 2, series 4", 10, 0.2L, 4, 1.99L, 1.99L},
      {"exact 2, series 5", 10, 0.2L, 5, 2.0L, 2.0L},
      {"noise below 2, series 0", 1, 2.0L - 1e-12L, 0, 2.0L, 2.0L},
      {"noise below 2, series 3", 1, 2.0L - 1e-12L, 3, 1.99L, 1.99L},
      // Nine characters: rule B rounds to four decimals, rule A does not.
      {"nine characters", 1, 1.9999999L, 0, 1.99L, 2.0L},
      // Rule B rounds to cents before truncating.
      {"wild cent rounding", 1, 1.99999L, 0, 1.99L, 2.0L},
      {"plain", 1, 1.23456L, 0, 1.23L, 1.23L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ObtainedBp(c.x, c.f, c.s), c.obtained);
    EXPECT_EQ(WildBp(c.x, c.f, c.s), c.wild);
  }
}

TEST(AttributeModelTest, LevelledBpRoundsBeforeTruncating) {
  // 10 × growth(5) = 10 × 0.20499999999999999 in binary: still 2.05.
  EXPECT_NEAR(static_cast<double>(LevelledBp(0.0L, 5, 0.0L, 10)), 2.05, 1e-15);
  EXPECT_NEAR(static_cast<double>(LevelledBp(2.0L, 24, 3.0L, 10)), 15.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(LevelledBp(1.23L, 67, 0.0L, 1)), 1.23 + 0.12, 1e-15);  // wrapped growth
  EXPECT_NEAR(static_cast<double>(LevelledBp(0.0L, 1, 0.0L, 3)), 0.12, 1e-15);
}

// Colour and condition convert both ways, and an unknown colour reads as condition 1. Left raises
// the condition up to 4, Right lowers it down to 1, and any other button leaves it as it is.
TEST(AttributeModelTest, ConditionLevelColoursAndPresses) {
  const std::uint32_t colours[] = {11390942u, 0xFFF7u, 11381503u, 255u};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(ConditionColour(c), colours[c - 1]);
    EXPECT_EQ(ConditionFromColour(colours[c - 1]), c);
  }
  EXPECT_EQ(ConditionFromColour(0x123456), 1);
  EXPECT_EQ(ConditionAfterPress(1, PressButton::Left), 2);
  EXPECT_EQ(ConditionAfterPress(4, PressButton::Left), 4);
  EXPECT_EQ(ConditionAfterPress(1, PressButton::Right), 1);
  EXPECT_EQ(ConditionAfterPress(3, PressButton::Right), 2);
  EXPECT_EQ(ConditionAfterPress(3, PressButton::Other), 3);
}

// Expected pairings for indices 1 to 5, one table for each direction.
TEST(AttributeModelTest, StatPairingMaps) {
  const int attrOfStat[] = {1, 5, 2, 3, 4};
  const int statOfAttr[] = {0, 2, 3, 4, 1};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(PairedAttributeOfStat(i), attrOfStat[i - 1]) << i;
    EXPECT_EQ(PairedStatOfAttribute(i), statOfAttr[i - 1]) << i;
  }
}

TEST(AttributeModelTest, CoreInverseInvertsTheTransposedCoreMatrix) {
  const RCOMat& inv = CoreInverse();
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      // Multiplying the transposed core coefficients by the inverse must give the identity within
      // 1e-15.
      Extended s = 0;  // (CoreMatrixᵀ × inverse)[i][j]
      for (int k = 0; k < 5; ++k) s += kStatCoef[k][i] * inv[k][j];
      EXPECT_NEAR(static_cast<double>(s), i == j ? 1.0 : 0.0, 1e-15);
    }
  // BP from stats: stats of BP 10 minus 20 give back 10.
  const Extended d[5] = {170, 170, 37, 40, 26};
  for (int a = 0; a < 5; ++a) {
    Extended bp = 0;
    for (int k = 0; k < 5; ++k) bp += inv[a][k] * d[k];
    EXPECT_NEAR(static_cast<double>(bp), 10.0, 1e-12);
  }
}

// Under condition 1 each attribute's interval contains the true BP of 10 and is narrower than 1
// BP.
TEST(AttributeModelTest, BpIntervalContainsTheTrueBp) {
  const BpInterval iv = BpIntervalFromStats({190, 190, 57, 60, 46}, 1);
  for (int a = 0; a < 5; ++a) {
    EXPECT_LE(iv.min[a], 10.0);
    EXPECT_GT(iv.max[a], 10.0);
    EXPECT_LT(iv.max[a] - iv.min[a], 1.0);
  }
  // Condition 4 shows 攻擊 57 as 22 and 防禦 60 as 42; the interval still holds BP 10.
  const BpInterval iv4 = BpIntervalFromStats({190, 190, 22, 42, 46}, 4);
  for (int a = 0; a < 5; ++a) {
    EXPECT_LE(iv4.min[a], 10.0) << a;
    EXPECT_GT(iv4.max[a], 10.0) << a;
  }
}

TEST(AttributeModelTest, ConditionUnscalingAndTheWideningRule) {
  // c = 4: 攻擊 40 un-scales to Ceil(100.0) = 100 and Trunc(101 × 0.4) is still 40,
  // so the side that adds to 攻擊 adds 2.9. 防禦 43 un-scales to Ceil(61.4286) = 62,
  // Trunc(63 × 0.7) = 44 differs, so 防禦 adds 1. 防禦 42 → 60, Trunc(61 × 0.7) = 42 → 2.9.
  struct Case {
    int condition;
    Extended atk, def;
    Extended atkBase, defBase, atkWidth, defWidth;
  } cases[] = {
      {4, 40, 43, 80, 42, 2.9L, 1}, {4, 40, 42, 80, 40, 2.9L, 2.9L},
      {4, 41, 43, 83, 42, 2.9L, 1},  // 41 / 0.4 = 102.5 → 103; Trunc(104 × 0.4) = 41 still
      {2, 85, 43, 80, 23, 2.9L, 1},  // Trunc(101 × 0.85) = 85; 防禦 factor 1 never widens
      {2, 86, 43, 82, 23, 1, 1},     // 86 / 0.85 = 101.18 → 102; Trunc(103 × 0.85) = 87
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "c" << c.condition << " " << static_cast<double>(c.atk) << "/"
                                      << static_cast<double>(c.def));
    // Each base is its stat minus 20, taken after un-scaling. For example, 攻擊 40 at condition 4
    // un-scales to 100, so its base is 80.
    const BpInterval got = BpIntervalFromStats({300, 200, c.atk, c.def, 80}, c.condition);
    const BpInterval want =
        BpIntervalFromBase({280, 180, c.atkBase, c.defBase, 60}, {1, 1, c.atkWidth, c.defWidth, 1});
    EXPECT_EQ(got.min, want.min);
    EXPECT_EQ(got.max, want.max);
  }
  // Under condition 1 nothing is un-scaled.
  EXPECT_EQ(BpIntervalFromStats({300, 200, 40, 43, 80}, 1).max,
            BpIntervalFromBase({280, 180, 20, 23, 60}, {1, 1, 1, 1, 1}).max);
}

// Each bound is one component of the solution of the transposed core system with the stats
// on one side of their rounding: the same bits as solving the whole system (LU, then
// substitution) and reading that component.
TEST(AttributeModelTest, BpIntervalIsTheSolvedSystemComponentByComponent) {
  RCOMat transposed;
  MatTranspose(CoreMatrix(), transposed);
  std::mt19937 rng(28);
  std::uniform_int_distribution<int> stat(1, 9000), width(0, 2);
  for (int n = 0; n < 300; ++n) {
    std::array<Extended, 5> base, widths;
    for (int i = 0; i < 5; ++i) {
      base[i] = stat(rng) - 20.0L;
      const int w = width(rng);
      // Widths of 1, 2.9 or 0.5, chosen at random for each stat.
      widths[i] = w == 0 ? 1.0L : w == 1 ? 2.9L : 0.5L;
    }
    const BpInterval got = BpIntervalFromBase(base, widths);
    for (int a = 0; a < 5; ++a) {
      const int paired = PairedStatOfAttribute(a + 1);
      for (int side = 0; side < 2; ++side) {
        RCOVec rhs(5), x;
        // For the lower bound only the paired stat stays at its base and the others take base +
        // width; the upper bound reverses this.
        for (int i = 0; i < 5; ++i) rhs[i] = (i == paired) == (side == 1) ? base[i] + widths[i] : base[i];
        // Each solve starts from its own fresh copy of the transposed matrix.
        RCOMat scratch = transposed;
        MatSolve(scratch, x, rhs);
        ASSERT_EQ(MatLastError(), MatOk);
        EXPECT_EQ((side == 0 ? got.min : got.max)[a], static_cast<double>(x[a]))
            << "case " << n << " attribute " << a;
      }
    }
  }
}

// ReducedSystem takes the unknown attributes, the known stats and the stat values, and picks the
// rows to solve. It marks a known stat that adds no row as check-only, and fails with an empty
// inverse when there are fewer rows than unknowns.
TEST(AttributeModelTest, ReducedSystemRows) {
  const StatSet stats = StatsFromBp({10, 10, 10, 10, 10});
  {
    // Everything unknown, 精神 unknown: 生命 攻擊 防禦 敏捷 then 魔力.
    const auto r =
        ReducedSystem({true, true, true, true, true}, {true, true, true, true, true, false, false}, stats);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rowCount, 5);
    EXPECT_EQ((std::array<int, 5>{r.rowStats[0], r.rowStats[1], r.rowStats[2], r.rowStats[3], r.rowStats[4]}),
              (std::array<int, 5>{kHp, kAtk, kDef, kAgi, kMp}));
    for (int a = 0; a < 5; ++a) {
      Extended bp = 0;  // BP row = (rhs − constants) row × inverse
      for (int k = 0; k < 5; ++k) bp += (r.rhs[k] - kStatConst[r.rowStats[k]]) * r.inverse[k][a];
      EXPECT_NEAR(static_cast<double>(bp), 10.0, 1e-12);
    }
  }
  {
    // 力量 and 魔法 unknown from 攻擊 and 精神; 魔力 with 精神 is check-only.
    const auto r = ReducedSystem({false, true, false, false, true},
                                 {false, true, true, false, false, true, false}, stats);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rowCount, 2);
    EXPECT_EQ(r.rowStats[0], kAtk);
    EXPECT_EQ(r.rowStats[1], kSpi);
    EXPECT_TRUE(r.checkOnly[kMp]);
    EXPECT_EQ(r.matrix, (RCOMat{{2.7L, 0.2L}, {-0.1L, 0.8L}}));
  }
  {
    // 生命 and 回復 known: 回復 is check-only and no row.
    const auto r = ReducedSystem({true, false, false, false, false},
                                 {true, false, false, false, false, false, true}, stats);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rowCount, 1);
    EXPECT_TRUE(r.checkOnly[kRec]);
    // 回復 alone gives the row.
    const auto s = ReducedSystem({true, false, false, false, false},
                                 {false, false, false, false, false, false, true}, stats);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.rowStats[0], kRec);
  }
  {
    // Fewer rows than unknowns: not solvable.
    const auto r = ReducedSystem({true, true, false, false, false},
                                 {true, false, false, false, false, false, false}, stats);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.inverse.empty());
  }
}

// RoundHalfEven must match std::rint in the default rounding mode, and Trunc and Ceil must match
// std::trunc and std::ceil. Inputs are random eighths, thirds of values up to 4e18 and
// ten-thousandths.
TEST(RoundingTest, MatchesTheLibraryFunctions) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<long long> big(-4000000000000000000LL, 4000000000000000000LL);
  std::uniform_int_distribution<int> small(-400000, 400000);
  for (int n = 0; n < 200000; ++n) {
    Extended x = n % 2 ? small(rng) / 8.0L : big(rng) / 3.0L;  // halves, quarters, eighths, thirds
    if (n % 5 == 0) x = small(rng) / 10000.0L;
    ASSERT_EQ(RoundHalfEven(x), std::rint(x)) << static_cast<double>(x);
    ASSERT_EQ(Trunc(x), std::trunc(x)) << static_cast<double>(x);
    ASSERT_EQ(Ceil(x), std::ceil(x)) << static_cast<double>(x);
  }
  EXPECT_EQ(RoundHalfEven(2.5L), 2.0L);
  EXPECT_EQ(RoundHalfEven(3.5L), 4.0L);
  EXPECT_EQ(RoundHalfEven(-2.5L), -2.0L);
  EXPECT_EQ(Trunc(-1.9999L), -1.0L);
  EXPECT_EQ(Ceil(-0.5L), 0.0L);
  EXPECT_EQ(RoundHalfEven(1e30L), 1e30L);
  // Values beyond int's range clamp to 2147483647.
  EXPECT_EQ(IntegralToInt(1e30L), 2147483647);
  EXPECT_EQ(IntegralToInt(-57.0L), -57);
}

// Lengths of the 15-significant-digit text. A value that rounds up at the 15th digit shortens, so
// 9.9999999999999999 becomes "10" with length 2.
TEST(TextLengthTest, Examples) {
  const struct {
    Extended v;
    int len;
  } cases[] = {
      {12.5L, 4},
      {0.0L, 1},
      {190.0L, 3},
      {-130.0L, 4},
      {0.6L, 3},
      {3 * 0.2L, 3},
      {0.600000000000001L, 17},
      {1234.5678L, 9},
      {0.0001234L, 9},
      {2.0L - 1e-12L, 14},
      {123456789012345.0L, 15},
      {1e15L, 5},
      {1e-5L, 5},
      {9.9999999999999999L, 2},   // rounds up to "10"
      {0.99999999999999999L, 1},  // "1"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextLength(c.v), c.len) << FloatText15(c.v);
    EXPECT_EQ(TextLength(c.v), static_cast<int>(FloatText15(c.v).size()));
  }
}

// Values shaped like the model's own: ten-thousandths times one of its coefficients, with 20 added
// to a third of them.
TEST(TextLengthTest, MatchesFormattedTextOnModelValues) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> units(-2000000, 200000000);
  const Extended coefs[] = {0.2L, 0.1L, 0.3L, 0.8L, 2.7L, 0.045L, 0.043L, 0.205L, 1.0L, 0.7L};
  for (int n = 0; n < 200000; ++n) {
    const Extended base = units(rng) / 10000.0L;
    const Extended v = base * coefs[n % 10] + (n % 3 == 0 ? 20.0L : 0.0L);
    ASSERT_EQ(TextLength(v), static_cast<int>(FloatText15(v).size())) << FloatText15(v);
  }
  // Any magnitude and sign, including the exponent forms and negative zero.
  std::uniform_real_distribution<double> exponent(-7, 17), mantissa(1, 10);
  for (int n = 0; n < 100000; ++n) {
    Extended v = std::pow(10.0L, static_cast<Extended>(exponent(rng))) * mantissa(rng);
    if (n % 4 == 0) v = -v;
    if (n % 7 == 0) v = std::round(v * 10000) / 10000;
    ASSERT_EQ(TextLength(v), static_cast<int>(FloatText15(v).size())) << FloatText15(v);
  }
  // Negative zero counts as two characters.
  EXPECT_EQ(TextLength(-0.0L), 2);
}

}  // namespace
}  // namespace zorvane
