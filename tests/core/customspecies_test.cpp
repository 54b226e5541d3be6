// The engine's write-backs to user-defined species and rush pets, and the smart rules.
#include "engine/customspecies.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/petdataform.h"
#include "app/petdatasearch.h"
#include "catalogue/custompets.h"
#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"
#include "engine/driver.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "sessionrig.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

/// Displayed stats (7) of a pet obtained at level 1 with all points in 體力.
std::string PetStats(std::array<int, 5> g, std::array<int, 5> r, int level) {
  const Extended f = ObtainCoef(1.0L, 0, 1);
  BpSet bp{};
  for (int j = 0; j < 5; ++j)
    bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, 0), g[j], j == 0 ? level - 1 : 0, level - 1);
  const StatSet s = StatsFromBp(bp);
  std::string out;
  for (int i = 0; i < 7; ++i) out += std::to_string(DisplayedStat(s[i], i, 1, StatGuard::Decimals4)) + " ";
  return out;
}

/// A data directory with user-defined species, the catalogue and the engine as the
/// command line wires them (CalculatorSpecies installs the engine's link).
class CustomSpeciesEngine : public ::testing::Test, public SessionRig {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("zorvane-custom-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store.Open((dir / "spetdata.ini").string());
    store.WriteString("檢查資料", "版本", "any");  // no clean-up run in between
    store.WriteString(kCustomSection, kCustomCountKey, "2");
    store.WriteString(kCustomSection, "編號1", "測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.說明");
    store.WriteString(kCustomSection, "編號2", "測試·沖,0 0 0 0 0 20 10 0 0 0 0 0 |temp;-1.");
    species = std::make_unique<CalculatorSpecies>(dir.string(), ctx);
    ctx.random = [](int) { return 0; };
  }
  void TearDown() override {
    species.reset();
    std::filesystem::remove_all(dir);
  }
  void Calc(const std::string& stats, int level) {
    main.StatsField = stats;
    main.LevelField = std::to_string(level);
    options.CalcMode = kModeVit;
    StartCalculation(ctx);
  }
  std::string Entry(int n) { return store.ReadString(kCustomSection, "編號" + std::to_string(n)); }

  std::filesystem::path dir;
  SettingsStore store;
  std::unique_ptr<CalculatorSpecies> species;
};

TEST_F(CustomSpeciesEngine, GradesBelowWhatTheAnswersProveAreRaised) {
  ASSERT_TRUE(species->PublishByName("測試獸", main));
  EXPECT_EQ(main.GradesField, "24 24 24 24 24");
  EXPECT_EQ(main.NameLabel, "測試獸");
  Calc(PetStats({28, 27, 26, 28, 25}, {2, 2, 2, 2, 2}, 40), 40);
  ASSERT_TRUE(state.levelledPath);
  ASSERT_GT(answers.count, 0);
  const auto low = ProvenLowestGrades(answers, true, true, false);
  ASSERT_TRUE(low.has_value());
  std::array<int, 5> want{};
  std::string wantText;
  for (int j = 0; j < 5; ++j) {
    want[j] = std::max(24, (*low)[j]);
    wantText += (j ? " " : "") + std::to_string(want[j]);
  }
  ASSERT_NE(want, (std::array<int, 5>{24, 24, 24, 24, 24}));
  // Record (name, other numbers and tail kept), fields and catalogue follow.
  EXPECT_EQ(Entry(1), "測試獸," + wantText + " 20 3 10 0 0 0 7 |046;-1.說明");
  EXPECT_EQ(main.GradesField, wantText);
  EXPECT_EQ(main.SpeciesRefField, wantText + " 20");
  EXPECT_EQ(main.NameLabel, "測試獸");
  const PetCatalogue& cat = species->Catalogue();
  EXPECT_EQ(cat.Record(cat.FindByName("測試獸")).grades, want);
}

TEST_F(CustomSpeciesEngine, NothingIsWrittenWithoutAProof) {
  const std::string before = Entry(1);
  // Typed grades that differ from the species ("自訂"): the record is not the pet's.
  ASSERT_TRUE(species->PublishByName("測試獸", main));
  main.GradesField = "25 24 24 24 24";
  OnGradesOrRatioChanged(main);
  Calc(PetStats({28, 27, 26, 28, 25}, {2, 2, 2, 2, 2}, 40), 40);
  EXPECT_EQ(Entry(1), before);
  // An interrupted search proves nothing.
  ASSERT_TRUE(species->PublishByName("測試獸", main));
  ctx.perCombination = [this] { ctx.mayContinue = false; };
  Calc(PetStats({28, 27, 26, 28, 25}, {2, 2, 2, 2, 2}, 40), 40);
  EXPECT_FALSE(state.completed);
  EXPECT_EQ(Entry(1), before);
  // A built-in species is never written.
  ctx.perCombination = nullptr;
  ASSERT_TRUE(species->PublishByName("虎人", main));
  Calc(PetStats({28, 27, 26, 28, 25}, {2, 2, 2, 2, 2}, 40), 40);
  EXPECT_EQ(Entry(1), before);
}

TEST_F(CustomSpeciesEngine, RushPetRecordsTheLowestGradesProven) {
  ASSERT_TRUE(species->PublishByName("測試·沖", main));
  EXPECT_EQ(ctx.selected.rush.entry, 2);
  EXPECT_TRUE(ctx.selected.rush.data.empty());
  Calc(PetStats({20, 25, 15, 30, 22}, {2, 2, 2, 2, 2}, 60), 60);
  ASSERT_GT(answers.count, 0);
  const auto low1 = ProvenLowestGrades(answers, state.levelledPath, state.completed, false);
  ASSERT_TRUE(low1.has_value());
  std::vector<int> data1(low1->begin(), low1->end());
  EXPECT_EQ(ctx.selected.rush.data, data1);
  EXPECT_EQ(ReadRushData(CustomEntryTail(Entry(2))), data1);
  EXPECT_EQ(Entry(2).rfind("測試·沖,0 0 0 0 0 20 10 0 0 0 0 0 |temp;-1.最低檔[", 0), 0u) << Entry(2);

  // A second pet of the species: each grade keeps the larger proven bound.
  Calc(PetStats({18, 29, 15, 26, 24}, {1, 3, 2, 2, 2}, 60), 60);
  const auto low2 = ProvenLowestGrades(answers, state.levelledPath, state.completed, false);
  ASSERT_TRUE(low2.has_value());
  std::vector<int> both(5);
  for (size_t j = 0; j < 5; ++j) both[j] = std::max(data1[j], (*low2)[j]);
  EXPECT_EQ(ReadRushData(CustomEntryTail(Entry(2))), both);
  const std::string entry = Entry(2);
  EXPECT_EQ(std::count(entry.begin(), entry.end(), '['), 1) << entry;
  EXPECT_EQ(ctx.selected.rush.data, both);
}

TEST(CustomSpeciesTail, RushDataReplacesOrAppends) {
  const std::vector<int> v{1, 2, 3, 4, 5};
  const struct {
    const char* tail;
    const char* want;
  } cases[] = {
      {"temp;-1.", "temp;-1.最低檔[1 2 3 4 5]"},
      {"046;-1.說明##第二行", "046;-1.說明##第二行最低檔[1 2 3 4 5]"},
      {"temp;-1.最低檔[9 9 9 9 9]後記", "temp;-1.最低檔[1 2 3 4 5]後記"},
      {"046", "046;-1.最低檔[1 2 3 4 5]"},
      {"046;1 2 3 4", "046;1 2 3 4.最低檔[1 2 3 4 5]"},
      {"", ";-1.最低檔[1 2 3 4 5]"},
      {"046;-1.半個[括號", "046;-1.半個最低檔[1 2 3 4 5][括號"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TailWithRushData(c.tail, v), c.want) << c.tail;
    EXPECT_EQ(ReadRushData(TailWithRushData(c.tail, v)), v) << c.tail;
  }
}

TEST(CustomSpeciesTail, ProofNeedsACompleteLevelledSet) {
  AnswerTables t;
  EXPECT_FALSE(ProvenLowestGrades(t, true, true, false));
  Candidate a, b;
  for (int j = 0; j < 5; ++j) {
    a[Candidate::kGrowth + j] = 20 + j;
    b[Candidate::kGrowth + j] = 24 - j;
  }
  t.candidates = {a, b};
  t.count = 2;
  EXPECT_EQ(*ProvenLowestGrades(t, true, true, false), (std::array<int, 5>{20, 21, 22, 21, 20}));
  EXPECT_FALSE(ProvenLowestGrades(t, false, true, false));  // wild answers
  EXPECT_FALSE(ProvenLowestGrades(t, true, false, false));  // interrupted
  t.count = 3;                                              // not all stored
  EXPECT_FALSE(ProvenLowestGrades(t, true, true, false));
  t.count = kMixedAnswerStop;
  t.candidates.resize(kMixedAnswerStop, a);
  EXPECT_TRUE(ProvenLowestGrades(t, true, true, false));
  EXPECT_FALSE(ProvenLowestGrades(t, true, true, true));  // the mixed search stopped early
}

TEST(SmartRulesInTheEngine, WildAndTrainedRanges) {
  const auto dir = std::filesystem::temp_directory_path() / ("zorvane-rules-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SettingsStore user((dir / "mypet.ini").string());
  user.WriteString("智慧規則", "寵物1", "虎人,12 13 0 0.[說明]");
  user.WriteString("智慧規則", "寵物2", "火龍蜥,50 52 50 52.");
  user.WriteString("智慧規則", "寵物3", "小蝙蝠,0 0 0 6.");
  user.WriteString("智慧規則", "寵物4", "大蝙蝠,40 0 0 0.");
  std::vector<SmartRule> rules = LoadSmartRules(user, true);
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_TRUE(FreshlyCaughtLevel("虎人", 12, false, rules));
  EXPECT_TRUE(FreshlyCaughtLevel("虎人", 13, false, rules));
  EXPECT_FALSE(FreshlyCaughtLevel("虎人", 14, false, rules));
  EXPECT_TRUE(FreshlyCaughtLevel("虎人", 11, false, rules));  // the built-in level stays
  EXPECT_TRUE(FreshlyCaughtLevel("火龍蜥", 50, false, rules));
  EXPECT_FALSE(FreshlyCaughtLevel("小蝙蝠", 5, false, rules));  // wild range 0 0: not used
  EXPECT_TRUE(FreshlyCaughtLevel("大蝙蝠", 90, false, rules));  // open upper bound
  EXPECT_FALSE(FreshlyCaughtLevel("大蝙蝠", 39, false, rules));
  // Trained range: the catch levels the retries try, upwards through the range.
  EXPECT_EQ(UsualCatchLevel("火龍蜥", 80, rules), 50);
  EXPECT_EQ(CatchLevelStep("火龍蜥", 1, rules), 51);
  EXPECT_EQ(CatchLevelStep("火龍蜥", 5, rules), 52);
  EXPECT_EQ(UsualCatchLevel("小蝙蝠", 80, rules), 2);  // masked lower bound
  EXPECT_EQ(CatchLevelStep("小蝙蝠", 9, rules), 6);
  EXPECT_EQ(UsualCatchLevel("虎人", 80, rules), 11);  // no trained range: the built-in level
  // Without the unlock there are no rules.
  rules = LoadSmartRules(user, false);
  EXPECT_FALSE(FreshlyCaughtLevel("虎人", 12, false, rules));
  EXPECT_EQ(UsualCatchLevel("火龍蜥", 80, rules), 50);
  EXPECT_EQ(CatchLevelStep("火龍蜥", 1, rules), 0);
  std::filesystem::remove_all(dir);
}

// A calculation of a 虎人 at level 12 whose stats fit a freshly caught pet: wild at once
// with a rule that takes 虎人 as freshly caught at 12, wild after the levelled retries
// without it.
TEST(SmartRulesInTheEngine, RuleDecidesTheWildPath) {
  const auto dir = std::filesystem::temp_directory_path() / ("zorvane-rules2-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SettingsStore user((dir / "mypet.ini").string());
  user.WriteString("智慧規則", "寵物1", "虎人,12 12 0 0.");
  // Wild stats of a 虎人 (grades 31 36 25 24 14) caught at level 12, series 0.
  const Extended f = ObtainCoef(1.0L, 0, 12);
  const std::array<int, 5> x{33, 37, 26, 25, 19};
  BpSet bp{};
  for (int j = 0; j < 5; ++j) bp[j] = WildBp(x[j], f, 0);
  const StatSet st = StatsFromBp(bp);
  std::string stats;
  for (int i = 0; i < 5; ++i) stats += std::to_string(DisplayedStat(st[i], i, 1, StatGuard::Decimals3)) + " ";
  for (bool rule : {false, true}) {
    SessionRig rig;
    rig.ctx.smartRules = LoadSmartRules(user, rule);
    EngineSession& ctx = rig.ctx;
    MainForm& main = rig.main;
    const EngineState& state = rig.state;
    ctx.random = [](int) { return 0; };
    main.NameLabel = main.SpeciesName = "虎人";
    main.GradesField = "31 36 25 24 14";
    main.StatsField = stats;
    main.LevelField = "12";
    StartCalculation(ctx);
    // The rule takes the wild path at once; without it the levelled search and its
    // retries come first, and the wild path only once they found nothing exact.
    EXPECT_FALSE(state.levelledPath) << rule;
    if (rule) {
      EXPECT_EQ(state.strictness, 2);
    } else {
      EXPECT_GE(state.strictness, 3);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorvane
