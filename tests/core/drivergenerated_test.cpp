// Generated pets through the whole driver, in the families where a player's true pet used
// to be missed or hidden: obtained stats with a value not known, the smart mode with a
// species caught above level 1 and points split across attributes, the smart mode with a
// pet caught at its current level, and levelled pets at high levels with seven stats.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "engine/reports.h"
#include "model/attributemodel.h"
#include "sessionrig.h"

namespace zorvane {
namespace {

struct Rig : SessionRig {
  Rig() {
    ctx.random = [](int) { return 0; };
  }
  void Calc(const std::string& stats, int level, const std::array<int, 5>& G, int mode) {
    main.StatsField = stats;
    main.LevelField = std::to_string(level);
    main.GradesField.clear();
    for (int j = 0; j < 5; ++j) main.GradesField += std::to_string(G[j]) + " ";
    options.CalcMode = mode;
    StartCalculation(ctx);
  }
};

struct Pet {
  std::array<int, 5> g{}, r{}, p{};
  int l0 = 1, level = 1, series = 0;
};

/// The seven stats the game shows for a levelled pet (ratio 20).
std::array<int, 7> Shown(const Pet& pet, int atLevel) {
  const Extended f = ObtainCoef(1.0L, pet.series, pet.l0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j)
    bp[j] = LevelledBp(ObtainedBp(pet.g[j] + pet.r[j], f, pet.series), pet.g[j],
                       atLevel == pet.l0 ? 0 : pet.p[j], atLevel - pet.l0);
  const StatSet s = StatsFromBp(bp);
  std::array<int, 7> v{};
  for (int i = 0; i < 7; ++i) v[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals4);
  return v;
}

std::string Text(const std::array<int, 7>& v, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::to_string(v[i]) + " ";
  return out;
}

bool Found(const AnswerTables& a, const Pet& pet) {
  for (const auto& c : a.candidates) {
    bool same = !c.tolerant() && (c.series() == pet.series || pet.l0 == 1) &&
                static_cast<int>(c[Candidate::kObtainedLevel]) == pet.l0;
    for (int j = 0; j < 5; ++j)
      same = same && c.growth(j) == pet.g[j] && c.bonus(j) == pet.r[j] && c.points(j) == pet.p[j];
    if (same) return true;
  }
  return false;
}

struct Generator {
  std::mt19937 rng;
  explicit Generator(unsigned seed) : rng(seed) {}
  int Uni(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  /// Species grades and a pet of them: drops 0..4, bonus 10 points.
  std::array<int, 5> Grades(Pet& pet) {
    std::array<int, 5> G{};
    for (int j = 0; j < 5; ++j) {
      G[j] = Uni(8, 50);
      pet.g[j] = G[j] - Uni(0, 4);
    }
    for (int k = 0; k < 10; ++k) ++pet.r[Uni(0, 4)];
    return G;
  }
};

// 入手能力 with one value typed as 0 (not known), in each position: the true pet is found
// as an exact answer, whatever the position.
TEST(DriverGenerated, ObtainedStatsWithOneValueUnknown) {
  Generator gen(1401);
  int checked = 0;
  for (int n = 0; n < 60; ++n) {
    Pet pet;
    const auto G = gen.Grades(pet);
    pet.l0 = gen.Uni(1, 20);
    pet.series = pet.l0 == 1 ? 0 : gen.Uni(0, 5);
    pet.level = pet.l0 + gen.Uni(5, 80);
    const int attr = gen.Uni(0, 4);
    pet.p[attr] = pet.level - pet.l0;
    std::array<int, 7> obtained = Shown(pet, pet.l0);
    // 敏捷 above 魔力 reads as the other order; not this family.
    if (obtained[4] > obtained[1]) continue;
    const int unknown = n % 5;
    obtained[unknown] = 0;
    Rig rig;
    rig.tools.ObtainedLevelField = std::to_string(pet.l0);
    rig.tools.ObtainedStatsField = Text(obtained, 5);
    rig.options.ObtainedStatsSwitch = 1;
    rig.Calc(Text(Shown(pet, pet.level), 5), pet.level, G, kModeVit + attr);
    SCOPED_TRACE("pet " + std::to_string(n) + " unknown " + std::to_string(unknown) + " obtained " +
                 rig.tools.ObtainedStatsField);
    if (rig.answers.count >= kCandidateCapacity) continue;
    EXPECT_TRUE(Found(rig.answers, pet));
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

// 智 with a species usually caught above level 1 and its points split across several
// attributes. The true pet is listed, or the result says how to list it: other pets
// (points in one attribute, or caught at level 1) explain the stats and are listed, with
// a note that split pets caught at the catch level fit too, and 混加 at that level lists
// the true pet. Where more than 150 split pets fit, 混加 says so.
TEST(DriverGenerated, SmartModeCatchLevelSpeciesWithMixedPoints) {
  const std::pair<const char*, int> species[] = {{"虎人", 11}, {"貓妖", 11}, {"幽靈", 9}, {"風蜘蛛", 5}};
  Generator gen(1402);
  int listed = 0, noted = 0, tooMany = 0;
  for (int n = 0; n < 32; ++n) {
    Pet pet;
    const auto G = gen.Grades(pet);
    const auto& [name, catchLevel] = species[n % 4];
    pet.l0 = catchLevel;
    pet.series = gen.Uni(0, 5);
    pet.level = pet.l0 + gen.Uni(4, 20);
    for (int k = pet.l0; k < pet.level; ++k) ++pet.p[gen.Uni(0, 4)];
    const std::string stats = Text(Shown(pet, pet.level), 5);
    Rig rig;
    rig.main.NameLabel = name;
    rig.Calc(stats, pet.level, G, kModeSmart);
    SCOPED_TRACE(std::string(name) + " pet " + std::to_string(n) + " level " + std::to_string(pet.level) +
                 " stats " + stats + " grades " + rig.main.GradesField);
    const auto& lines = rig.ctx.chosen().resultLines;
    const std::string note =
        rig.state.splitPointAnswers == 0
            ? std::string()
            : Format(rig.state.splitPointAnswersStopped ? kSplitPointsManyNote : kSplitPointsNote,
                     rig.state.splitPointAnswers, catchLevel, catchLevel);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), note), note.empty() ? 0 : 1);
    if (Found(rig.answers, pet)) {
      ++listed;
    } else if (rig.state.stoppedAt150) {
      EXPECT_TRUE(rig.library.statusCaption.starts_with("混加解超過150個"));
      ++tooMany;
    } else {
      ASSERT_GT(rig.state.splitPointAnswers, 0);
      // What the note says to do lists the pet, or says that more than 150 fit.
      Rig mixed;
      mixed.main.NameLabel = name;
      mixed.tools.ObtainedLevelField = std::to_string(catchLevel);
      mixed.tools.MixedKinds = {true, true, true, true, true};
      mixed.Calc(stats, pet.level, G, kModeMixed);
      if (Found(mixed.answers, pet)) {
        ++noted;
      } else {
        EXPECT_TRUE(mixed.state.stoppedAt150);
        EXPECT_TRUE(mixed.library.statusCaption.starts_with("混加解超過150個"));
        ++tooMany;
      }
    }
  }
  EXPECT_GE(listed, 8);
  EXPECT_GE(noted, 4);
  EXPECT_LE(tooMany, 16);
}

// 智 with a pet caught at its current level above 1, of a species the freshly-caught table
// does not name: the wild path is tried and its answer shown.
TEST(DriverGenerated, SmartModeFreshlyCaughtAboveLevelOne) {
  Generator gen(1403);
  int checked = 0, explainedOtherwise = 0;
  for (int n = 0; n < 40; ++n) {
    Pet pet;
    const auto G = gen.Grades(pet);
    pet.level = gen.Uni(2, 60);
    pet.series = gen.Uni(0, 5);
    const Extended f = ObtainCoef(1.0L, pet.series, pet.level);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = WildBp(pet.g[j] + pet.r[j], f, pet.series);
    const StatSet s = StatsFromBp(bp);
    std::array<int, 7> v{};
    for (int i = 0; i < 7; ++i) v[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals3);
    Rig rig;
    rig.main.NameLabel = "巨蝙蝠";
    rig.Calc(Text(v, 5), pet.level, G, kModeSmart);
    SCOPED_TRACE("pet " + std::to_string(n) + " level " + std::to_string(pet.level));
    if (rig.answers.count > kWildCapacity) continue;
    // A levelled pet that shows the same stats exactly: the smart mode keeps it, as it
    // keeps the first exact explanation; the wild path is for when there is none.
    if (rig.state.levelledPath && rig.answers.count > rig.answers.tolerantCount) {
      ++explainedOtherwise;
      continue;
    }
    bool found = false;
    for (const auto& w : rig.answers.wild) {
      bool same = w.series() == pet.series;
      for (int j = 0; j < 5; ++j) same = same && w.grade(j) == pet.g[j] + pet.r[j];
      found = found || same;
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(rig.state.levelledPath);
    ++checked;
  }
  EXPECT_GT(checked, 30);
  EXPECT_LE(explainedOtherwise, 4);
}

// Levelled pets at high levels typed with seven stats: the true pet is found and listed
// (approximate answers never push an exact one out of the list).
TEST(DriverGenerated, HighLevelPetsWithSevenStatsAreListed) {
  Generator gen(1404);
  int checked = 0;
  for (int n = 0; n < 30; ++n) {
    Pet pet;
    const auto G = gen.Grades(pet);
    pet.level = gen.Uni(100, 160);
    const int attr = gen.Uni(0, 4);
    pet.p[attr] = pet.level - 1;
    const auto v = Shown(pet, pet.level);
    if (v[4] > v[1]) continue;
    Rig rig;
    rig.Calc(Text(v, 7), pet.level, G, kModeVit + attr);
    SCOPED_TRACE("pet " + std::to_string(n) + " level " + std::to_string(pet.level));
    EXPECT_TRUE(Found(rig.answers, pet));
    if (rig.answers.count - rig.answers.tolerantCount >= 100) continue;
    EXPECT_GT(rig.single.listedCount, 0);
    EXPECT_TRUE(rig.single.detailsButtonVisible);
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace zorvane
