// The search against pets made with the forward model: the true configuration
// must always be among the answers, and every exact answer must reproduce the stats.
#include "engine/search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/searchkernel.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

struct Pet {
  GradeSet G{}, g{};
  std::array<int, 5> r{}, p{};
  int s = 0, L0 = 1, L = 1, ratio = 20, condition = 1, statCount = 5;
  bool wild = false;
  StatSet shown{}, obtainedShown{};
};

int Show(long double stat, int i, int condition, StatGuard guard) { return DisplayedStat(stat, i, condition, guard); }

Pet MakePet(std::mt19937& rng, bool wild, int pointMode /* -1 none, 0..4 one attribute, 5 two attributes */) {
  auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  Pet pet;
  pet.wild = wild;
  for (int j = 0; j < 5; ++j) {
    pet.G[j] = uni(0, 5) == 0 ? uni(0, 12) : uni(10, 55);
    pet.g[j] = pet.G[j] - std::min(pet.G[j], uni(0, 4));
  }
  for (int k = 0; k < 10; ++k) ++pet.r[uni(0, 4)];
  pet.ratio = uni(0, 4) == 0 ? uni(15, 45) : 20;
  pet.condition = uni(0, 2) == 0 ? uni(2, 4) : 1;
  pet.statCount = uni(0, 1) ? 7 : 5;
  const long double m = pet.ratio / 20.0L;
  if (wild) {
    pet.L = uni(0, 2) == 0 ? 1 : uni(2, 80);
    pet.L0 = pet.L;
    pet.s = pet.L == 1 ? 0 : uni(0, 5);
    const long double f = ObtainCoef(m, pet.s, pet.L);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = WildBp(pet.g[j] + pet.r[j], f, pet.s);
    const StatSet st = StatsFromBp(bp);
    for (int i = 0; i < 7; ++i) pet.shown[i] = Show(st[i], i, pet.condition, StatGuard::Decimals3);
    return pet;
  }
  pet.L0 = uni(0, 1) ? 1 : uni(2, 60);
  pet.L = pet.L0 + (uni(0, 9) == 0 ? uni(0, 3) : uni(1, 110));
  pet.s = pet.L0 == 1 ? 0 : uni(0, 5);
  const int delta = pet.L - pet.L0;
  if (pointMode >= 0 && pointMode < 5) pet.p[pointMode] = delta;
  if (pointMode == 5) {
    const int a = uni(0, 4), b = (a + uni(1, 4)) % 5;
    pet.p[a] = uni(0, delta);
    pet.p[b] = delta - pet.p[a];
  }
  const long double f = ObtainCoef(m, pet.s, pet.L0);
  BpSet bp0{}, bp{};
  for (int j = 0; j < 5; ++j) {
    bp0[j] = ObtainedBp(pet.g[j] + pet.r[j], f, pet.s);
    bp[j] = LevelledBp(bp0[j], pet.g[j], pet.p[j], delta);
  }
  const StatSet st = StatsFromBp(bp), st0 = StatsFromBp(bp0);
  for (int i = 0; i < 7; ++i) {
    pet.shown[i] = Show(st[i], i, pet.condition, StatGuard::Decimals4);
    pet.obtainedShown[i] = Show(st0[i], i, pet.condition, StatGuard::Decimals4);
  }
  return pet;
}

CalcInput InputOf(const Pet& pet, bool gradesKnown) {
  CalcInput in;
  in.gradesKnown = gradesKnown;
  for (int j = 0; j < 5; ++j) in.G[j] = pet.G[j];
  in.ratio = pet.ratio / 20.0L;
  in.level = pet.L;
  in.levelsBefore = pet.L - 1;
  in.statCount = pet.statCount;
  in.stats = pet.shown;
  in.condition = pet.condition;
  return in;
}

std::string Describe(const Pet& pet) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, "G %d %d %d %d %d g %d %d %d %d %d r %d %d %d %d %d p %d %d %d %d %d "
                        "s%d L0 %d L %d ratio %d c%d stats",
                        pet.G[0], pet.G[1], pet.G[2], pet.G[3], pet.G[4], pet.g[0], pet.g[1], pet.g[2], pet.g[3],
                        pet.g[4], pet.r[0], pet.r[1], pet.r[2], pet.r[3], pet.r[4], pet.p[0], pet.p[1], pet.p[2],
                        pet.p[3], pet.p[4], pet.s, pet.L0, pet.L, pet.ratio, pet.condition);
  for (int i = 0; i < pet.statCount; ++i)
    n += std::snprintf(buf + n, sizeof buf - n, " %d", static_cast<int>(pet.shown[i]));
  return buf;
}

// Forward model of a stored levelled answer, displayed as the search compares it.
bool Reproduces(const Candidate& c, const CalcInput& in) {
  const int L0 = static_cast<int>(c[Candidate::kObtainedLevel]);
  const long double f = ObtainCoef(in.ratio, c.series(), L0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j)
    bp[j] = LevelledBp(ObtainedBp(c.growth(j) + c.bonus(j), f, c.series()), c.growth(j), c.points(j), in.level - L0);
  const StatSet st = StatsFromBp(bp);
  for (int i = 0; i < in.statCount; ++i)
    if (Show(st[i], i, in.condition, StatGuard::Decimals4) != static_cast<int>(in.stats[i])) return false;
  return true;
}

struct GeneratorStats {
  int pets = 0, skipped = 0, answers = 0;
  std::string last;
};

// Runs one random pet through the matching path and checks the answers.
void CheckPet(std::mt19937& rng, int variant, GeneratorStats& stats) {
  auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const bool wild = variant == 0;
  const int pointMode = variant == 2 ? 5 : (uni(0, 5) == 0 ? -1 : uni(0, 4));
  const Pet pet = MakePet(rng, wild, pointMode);
  // Without grades a pet with few levels gained has thousands of answers: that
  // is right but slow, so such pets are tried with grades only.
  const bool gradesKnown = wild ? uni(0, 1) == 1 : (uni(0, 3) != 0 || pet.L - pet.L0 < 10);
  const CalcInput in = InputOf(pet, gradesKnown || variant == 2);
  stats.last = Describe(pet) + (in.gradesKnown ? " known" : " unknown");
  SCOPED_TRACE(stats.last);
  SCOPED_TRACE(in.gradesKnown ? "grades known" : "grades unknown");
  SCOPED_TRACE(variant);
  AnswerTables tables;
  SearchSettings settings;
  settings.obtainedLevel = pet.L0;
  std::atomic<bool> go{true};
  SearchHooks hooks{{}, &go};
  ++stats.pets;
  if (wild) {
    SolveWild(in, settings, tables, hooks);
    stats.answers += tables.count;
    if (tables.count > kWildCapacity) {
      ++stats.skipped;
      return;
    }
    bool found = false;
    for (const WildCandidate& w : tables.wild) {
      bool same = w.series() == pet.s;
      for (int j = 0; j < 5; ++j) same = same && w.grade(j) == pet.g[j] + pet.r[j];
      found = found || same;
      BpSet bp{};
      for (int j = 0; j < 5; ++j) bp[j] = w[WildCandidate::kBp + j];
      const StatSet st = StatsFromBp(bp);
      for (int i = 0; i < in.statCount; ++i) {
        ASSERT_EQ(Show(st[i], i, in.condition, StatGuard::Decimals3), static_cast<int>(in.stats[i]));
      }
    }
    EXPECT_TRUE(found) << "true wild answer missing among " << tables.count;
    return;
  }
  const bool useObtained = variant == 3;
  if (useObtained) {
    settings.useObtainedStats = true;
    settings.obtainedStatCount = pet.statCount;
    settings.obtainedStats = pet.obtainedShown;
  }
  SearchResult result;
  if (variant == 2) {
    for (int j = 0; j < 5; ++j) {
      settings.points.low[j] = 0;
      settings.points.high[j] = pet.p[j] > 0 ? pet.L - pet.L0 : 0;
    }
    result = SolveMixed(in, settings, tables, hooks);
  } else {
    settings.points.fixed = pet.p;
    result = SolveLevelled(in, settings, tables, hooks);
  }
  stats.answers += tables.count;
  if (tables.count > kCandidateCapacity || result.stoppedAt150) {
    ++stats.skipped;
    return;
  }
  bool found = false;
  for (const Candidate& c : tables.candidates) {
    bool same = c.series() == pet.s && static_cast<int>(c[Candidate::kObtainedLevel]) == pet.L0;
    for (int j = 0; j < 5; ++j)
      same = same && c.growth(j) == pet.g[j] && c.bonus(j) == pet.r[j] && c.points(j) == pet.p[j];
    if (same) {
      EXPECT_FALSE(c.tolerant()) << "the true answer is exact";
    }
    found = found || same;
    if (!c.tolerant()) {
      ASSERT_TRUE(Reproduces(c, in));
    }
  }
  EXPECT_TRUE(found) << "true answer missing among " << tables.count;
}

void RunGenerator(unsigned seed, int count, GeneratorStats& stats) {
  std::mt19937 rng(seed);
  const bool timing = std::getenv("ZORVANE_GENERATOR_TIMING") != nullptr;
  for (int k = 0; k < count && !::testing::Test::HasFailure(); ++k) {
    const auto start = std::chrono::steady_clock::now();
    const int before = stats.answers;
    CheckPet(rng, k % 4, stats);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (timing && ms > 20) {
      std::printf("pet %d variant %d %.1f ms answers %d %s\n", k, k % 4, ms, stats.answers - before,
                  stats.last.c_str());
    }
  }
}

TEST(SearchGenerator, TrueAnswerAlwaysFound) {
  GeneratorStats stats;
  RunGenerator(20261216, 400, stats);
  EXPECT_LT(stats.skipped, stats.pets / 5);
}

// Thousands of pets, by hand: ZORVANE_GENERATOR_PETS=5000 core_tests --gtest_filter=*Many*
TEST(SearchGenerator, ManyPetsByHand) {
  const char* env = std::getenv("ZORVANE_GENERATOR_PETS");
  if (!env) GTEST_SKIP() << "set ZORVANE_GENERATOR_PETS to run";
  GeneratorStats stats;
  RunGenerator(static_cast<unsigned>(std::atoi(env)) * 7919u, std::atoi(env), stats);
  std::printf("pets %d skipped %d answers %d\n", stats.pets, stats.skipped, stats.answers);
}

}  // namespace
}  // namespace zorvane
