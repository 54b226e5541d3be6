/*
 * Tests for the probability engine. Counting helpers come first: binomials and the number of ways
 * to split ten bonus points over five attributes. Those counts become percentage weights on
 * candidates. Drop analysis over a table of wild answers finds drop/bonus configurations, their
 * percentages and the formatted result lines. Range and sum queries and per-attribute
 * distributions are then read back from the stored configurations. WithBonus and Wild build rows
 * that carry only the fields each test reads.
 */
#include "engine/probability.h"

#include <gtest/gtest.h>

#include "model/extended.h"

namespace zorvane {
namespace {

// Binomial gives 0 when k exceeds n, as in (3, 4). SplitWeight is the multinomial count of ordered
// ways to deal ten points into the five given piles. For {2, 2, 2, 2, 2} that is 10! / 2!^5 =
// 3628800 / 32 = 113400. For {3, 3, 2, 1, 1} it is 3628800 / (6·6·2) = 50400. All ten in one pile
// gives 1.
TEST(Probability, BinomialAndSplitWeight) {
  EXPECT_EQ(Binomial(10, 0), 1);
  EXPECT_EQ(Binomial(10, 10), 1);
  EXPECT_EQ(Binomial(7, 1), 7);
  EXPECT_EQ(Binomial(10, 5), 252);
  EXPECT_EQ(Binomial(8, 3), 56);
  EXPECT_EQ(Binomial(3, 4), 0);
  EXPECT_EQ(SplitWeight({10, 0, 0, 0, 0}), 1);
  EXPECT_EQ(SplitWeight({2, 2, 2, 2, 2}), 113400);
  EXPECT_EQ(SplitWeight({3, 3, 2, 1, 1}), 50400);
  EXPECT_EQ(SplitWeight({0, 0, 0, 0, 10}), 1);
}

// Only the five bonus fields are set; every other field keeps the default a Candidate is built
// with.
Candidate WithBonus(std::array<int, 5> r) {
  Candidate c;
  for (int j = 0; j < 5; ++j) c[Candidate::kBonus + j] = r[j];
  return c;
}

// Weights are SplitWeight values scaled to sum to 100. {10,0,0,0,0} counts 1 and {9,1,0,0,0}
// counts 10, so the pair gets 100/11 and 1000/11. A lone candidate gets the full 100. The empty
// table only has to return without touching anything.
TEST(Probability, WeightCandidates) {
  std::vector<Candidate> one{WithBonus({2, 2, 2, 2, 2})};
  WeightCandidates(one);
  EXPECT_DOUBLE_EQ(one[0][Candidate::kWeight], 100.0);

  std::vector<Candidate> two{WithBonus({10, 0, 0, 0, 0}), WithBonus({9, 1, 0, 0, 0})};
  WeightCandidates(two);
  EXPECT_NEAR(two[0][Candidate::kWeight], 100.0 / 11, 1e-12);
  EXPECT_NEAR(two[1][Candidate::kWeight], 1000.0 / 11, 1e-12);

  std::vector<Candidate> none;
  WeightCandidates(none);
}

// Sets the five grade-with-bonus values, the series and the deficit. Everything else stays at its
// default.
WildCandidate Wild(std::array<int, 5> x, int series = 0, int deficit = 0) {
  WildCandidate w;
  for (int j = 0; j < 5; ++j) w[WildCandidate::kGrade + j] = x[j];
  w[WildCandidate::kSeries] = series;
  w[WildCandidate::kDeficit] = deficit;
  return w;
}

// Each x − G is 2, so the only configuration has no drops and a bonus of 2 everywhere. The header
// line carries the top percentage with two decimals, and one line follows per top configuration.
TEST(Probability, DropAnalysisSingleConfiguration) {
  // Differences all ≥ 0 adding up to 10: no drop, the bonus is the difference.
  std::vector<WildCandidate> table{Wild({24, 28, 19, 21, 18})};
  const GradeSet G{22, 26, 17, 19, 16};
  DropAnalysisState st;
  const auto lines = DropAnalysis(st, table, 1, G, 1, ResultLayout::SinglePet);
  ASSERT_EQ(st.configs.size(), 1u);
  EXPECT_EQ(st.configs[0].drop(0), 0);
  EXPECT_EQ(st.configs[0].bonus(0), 2);
  EXPECT_NEAR(static_cast<double>(st.maxConfigPercent), 100.0, 1e-12);
  EXPECT_EQ(st.consistentCount, 1);
  EXPECT_EQ(st.sureDrops, (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(table[0][WildCandidate::kProbability], 100.0);
  EXPECT_EQ(table[0][WildCandidate::kConsistent], 1.0);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ((*lines)[0], "穩檔可能中 下列概率最高： 100.00%");
  EXPECT_EQ((*lines)[1], "掉檔:00000 隨機檔:22222");
  EXPECT_EQ(st.topConfigs.size(), 1u);
}

// After the analysis the plausible answer (32) is moved to the front and the two rejected rows
// follow in their old order. Rejected rows get probability 0 and are flagged inconsistent.
TEST(Probability, DropAnalysisRejectsAndReorders) {
  const GradeSet G{22, 26, 17, 19, 16};
  // First answer: 33 − 22 = 11 is rejected; second: a drop of 5 is rejected; third is plausible.
  std::vector<WildCandidate> table{Wild({33, 26, 17, 19, 16}), Wild({17, 26, 17, 19, 16}),
                                   Wild({32, 26, 17, 19, 16})};
  DropAnalysisState st;
  DropAnalysis(st, table, 3, G, 1, ResultLayout::SinglePet);
  EXPECT_EQ(st.consistentCount, 1);
  EXPECT_EQ(table[0].grade(0), 32);
  EXPECT_EQ(table[1].grade(0), 33);
  EXPECT_EQ(table[2].grade(0), 17);
  EXPECT_EQ(table[1][WildCandidate::kProbability], 0.0);
  EXPECT_EQ(table[2][WildCandidate::kConsistent], 0.0);
}

// When no configuration fits, the analysis returns no lines and leaves the configuration list
// empty. The answer still counts as consistent, but with probability 0.
TEST(Probability, NoConfigurationGivesZeroPercentages) {
  // Grades 1 1 1 1 1 and x = 1 1 1 1 1: plausible, but ten drops would be needed.
  std::vector<WildCandidate> table{Wild({1, 1, 1, 1, 1})};
  DropAnalysisState st;
  const auto lines = DropAnalysis(st, table, 1, GradeSet{1, 1, 1, 1, 1}, 1, ResultLayout::SinglePet);
  EXPECT_FALSE(lines.has_value());
  EXPECT_TRUE(st.configs.empty());
  EXPECT_EQ(st.maxConfigPercent, 0);
  EXPECT_EQ(table[0][WildCandidate::kConsistent], 1.0);
  EXPECT_EQ(table[0][WildCandidate::kProbability], 0.0);
}

// Here the bonus sums to 10 while x − G sums to 9, so every configuration drops exactly one grade
// in total. The checks confirm each configuration has ten bonus points, drops of at most 4, and
// percentages summing to 100. The full 0..4 range on every attribute covers everything.
TEST(Probability, ConfigurationsAndQueries) {
  // One grade short in total: one attribute dropped 1 grade and the bonus makes up the rest.
  const GradeSet G{20, 20, 20, 20, 20};
  std::vector<WildCandidate> table{Wild({22, 22, 22, 22, 21})};
  DropAnalysisState st;
  DropAnalysis(st, table, 1, G, 5, ResultLayout::Library);
  ASSERT_FALSE(st.configs.empty());
  Extended total = 0;
  for (const DropConfig& c : st.configs) {
    total += c.percent();
    int sum = 0;
    for (int j = 0; j < 5; ++j) {
      EXPECT_GE(c.bonus(j), 0);
      EXPECT_LE(c.drop(j), 4);
      sum += c.bonus(j);
    }
    EXPECT_EQ(sum, 10);
  }
  EXPECT_NEAR(static_cast<double>(total), 100.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(DropRangeProbability(st, {0, 0, 0, 0, 0}, {4, 4, 4, 4, 4})), 100.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(DropSumProbability(st, 0, 1, 1, 10)), 100.0, 1e-9);
  // d_1 + d_2 + d_3 + d_4 + d_5 = 1 always, so no attribute alone drops 2.
  EXPECT_NEAR(static_cast<double>(DropSumProbability(st, 0, -1, -1, 0) +
                                  DropRangeProbability(st, {1, 0, 0, 0, 0}, {1, 4, 4, 4, 4})),
              100.0, 1e-9);
  DistributionTable dist{};
  // Each attribute either drops 0 or 1, so its two cells add to 100. No row is certain, because
  // any of the five attributes may be the dropped one.
  DropDistributionFromConfigs(st, dist);
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(dist[j][0] + dist[j][1], 100.0, 1e-9);
    EXPECT_FALSE(RowCertain(dist[j]));
  }
}

// The single-pet line writes the five drops and then the five bonuses as digits. With more than
// one series it adds the series, as in "3系". The library layout labels each drop with its
// attribute. A bonus of 10 prints as "a", so each bonus stays one character.
TEST(Probability, MostProbableLines) {
  DropConfig c;
  const int d[5] = {0, 1, 0, 0, 0}, r[5] = {2, 2, 2, 1, 3};
  for (int j = 0; j < 5; ++j) {
    c.v[DropConfig::kDrop + j] = d[j];
    c.v[DropConfig::kBonus + j] = r[j];
  }
  c.v[DropConfig::kSeries] = 3;
  EXPECT_EQ(MostProbableLine(c, 1, ResultLayout::SinglePet), "掉檔:01000 隨機檔:22213");
  EXPECT_EQ(MostProbableLine(c, 2, ResultLayout::SinglePet), "掉檔:01000 隨機檔:22213 3系");
  EXPECT_EQ(MostProbableLine(c, 1, ResultLayout::Library), "掉檔： 0體 1力 0防 0敏 0魔 隨機檔：22213");
  DropConfig ten;
  ten.v[DropConfig::kBonus] = 10;
  EXPECT_EQ(MostProbableLine(ten, 1, ResultLayout::SinglePet), "掉檔:00000 隨機檔:a0000");
}

// The two answers differ only in series and carry identical single configurations, so each gets
// 50%. Both are top configurations, which gives a header plus two lines. Each line names its
// series because two series are in play.
TEST(Probability, TopConfigsWithinOneHundredth) {
  // Two answers whose single configurations weigh alike are both most probable.
  const GradeSet G{20, 20, 20, 20, 20};
  std::vector<WildCandidate> table{Wild({22, 22, 22, 22, 22}), Wild({22, 22, 22, 22, 22}, 1)};
  DropAnalysisState st;
  const auto lines = DropAnalysis(st, table, 2, G, 2, ResultLayout::SinglePet);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(lines->size(), 3u);
  EXPECT_EQ((*lines)[0], "穩檔可能中 下列概率最高： 50.00%");
  EXPECT_EQ((*lines)[2], "掉檔:00000 隨機檔:22222 1系");
  EXPECT_EQ(st.topConfigs.size(), 2u);
}

// With G 20 everywhere, candidate 0 (growth 20) drops 0 and candidate 1 (growth 18) drops 2, so
// attribute 0's drop row splits between cells 0 and 2. GrowthDistribution then reuses the same
// table. Growth 20 on attribute 3 comes only from candidate 0, so its cell equals that candidate's
// weight.
TEST(Probability, LevelledDistributions) {
  std::vector<Candidate> table{WithBonus({2, 2, 2, 2, 2}), WithBonus({10, 0, 0, 0, 0})};
  for (int j = 0; j < 5; ++j) {
    table[0][Candidate::kGrowth + j] = 20;
    table[1][Candidate::kGrowth + j] = 18;
  }
  WeightCandidates(table);
  DistributionTable dist{};
  DropDistribution(table, GradeSet{20, 20, 20, 20, 20}, dist);
  EXPECT_NEAR(dist[0][0] + dist[0][2], 100.0, 1e-9);
  GrowthDistribution(table, dist);
  EXPECT_NEAR(dist[3][20], table[0][Candidate::kWeight], 1e-12);
}

}  // namespace
}  // namespace zorvane
