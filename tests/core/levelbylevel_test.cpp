// The level-by-level calculation (the tools window's mixed-adding calculator) in the engine.
#include <gtest/gtest.h>

#include <string>

#include "engine/driver.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "sessionrig.h"

namespace zorvane {
namespace {

/// Displayed stats (7) of a pet obtained at l0 (series s), shown at level with points p.
std::string Shown(std::array<int, 5> g, std::array<int, 5> r, int s, int l0, int level,
                  std::array<int, 5> p) {
  const Extended f = ObtainCoef(1.0L, s, l0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, s), g[j], p[j], level - l0);
  const StatSet st = StatsFromBp(bp);
  std::string out;
  for (int i = 0; i < 7; ++i) out += std::to_string(DisplayedStat(st[i], i, 1, StatGuard::Decimals4)) + " ";
  return out;
}

struct Rig : SessionRig {
  Rig() {
    ctx.random = [](int) { return 0; };
    main.GradesField = "30 26 20 24 22";
  }
  bool Found(std::array<int, 5> g, std::array<int, 5> r, std::array<int, 5> p) const {
    for (const auto& c : answers.candidates) {
      bool same = true;
      for (int j = 0; j < 5; ++j)
        same = same && c.growth(j) == g[j] && c.bonus(j) == r[j] && c.points(j) == p[j];
      if (same) return true;
    }
    return false;
  }
};

TEST(LevelByLevel, EveryCheckHasItsMessage) {
  LevelByLevelRequest ok;
  ok.stats = "1 2 3 4 5";
  ok.currentStats = "1 2 3 4 5 6 7";
  MainForm main;
  main.GradesField = "30 26 20 24 22";
  ASSERT_TRUE(CheckLevelByLevel(ok, main).empty());
  const struct {
    const char* what;
    void (*spoil)(LevelByLevelRequest&, MainForm&);
    const char* message;
  } cases[] = {
      {"L0 + 1 not below L1", [](LevelByLevelRequest& r, MainForm&) { r.level = "2"; },
       "等級錯誤，普通計算請用普通模式"},
      {"L1 not below L2", [](LevelByLevelRequest& r, MainForm&) { r.currentLevel = "3"; },
       "等級錯誤，普通計算請用普通模式"},
      {"A0 with 3 numbers", [](LevelByLevelRequest& r, MainForm&) { r.obtainedStats = "1 2 3"; },
       "入手能力輸入錯誤"},
      {"A1 with 6 numbers", [](LevelByLevelRequest& r, MainForm&) { r.stats = "1 2 3 4 5 6"; },
       "混加能力輸入錯誤"},
      {"A2 empty", [](LevelByLevelRequest& r, MainForm&) { r.currentStats = ""; }, "當前能力輸入錯誤"},
      {"four grades", [](LevelByLevelRequest&, MainForm& m) { m.GradesField = "30 26 20 24"; },
       "檔次資料輸入錯誤"},
      {"empty ratio", [](LevelByLevelRequest&, MainForm& m) { m.RatioField = " "; }, "能力倍率輸入錯誤"},
  };
  for (const auto& c : cases) {
    LevelByLevelRequest r = ok;
    MainForm m = main;
    c.spoil(r, m);
    EXPECT_EQ(CheckLevelByLevel(r, m), std::vector<std::string>{c.message}) << c.what;
    // A failing request runs nothing and returns the message.
    Rig rig;
    rig.main = m;
    rig.answers.count = -7;
    EXPECT_EQ(RunLevelByLevelCalculation(rig.ctx, r), c.message) << c.what;
    EXPECT_EQ(rig.answers.count, -7) << c.what;
  }
  // Several failures: all reported in order, the last one is what the label keeps.
  LevelByLevelRequest r = ok;
  r.obtainedStats = "1";
  r.currentStats = "1";
  main.RatioField = "";
  EXPECT_EQ(CheckLevelByLevel(r, main),
            (std::vector<std::string>{"入手能力輸入錯誤", "當前能力輸入錯誤", "能力倍率輸入錯誤"}));
  // An empty obtained ability is fine.
  r.obtainedStats = "";
  EXPECT_EQ(CheckLevelByLevel(r, main).size(), 2u);
}

// A pet obtained at 5, points mixed into 體 and 力 up to 20, then all into 力 up to 26.
TEST(LevelByLevel, UsesTheObtainedLevelAndTheSecondLevel) {
  const std::array<int, 5> g{29, 25, 20, 23, 22}, r{3, 1, 2, 2, 2}, p1{9, 6, 0, 0, 0};
  const int s = 2;
  LevelByLevelRequest req;
  req.obtainedLevel = "5";
  req.obtainedStats = Shown(g, r, s, 5, 5, {});
  req.level = "20";
  req.stats = Shown(g, r, s, 5, 20, p1);
  req.currentLevel = "26";
  req.currentStats = Shown(g, r, s, 5, 26, {9, 12, 0, 0, 0});
  req.method = 4;  // 力
  Rig rig;
  rig.tools.ObtainedLevelField = "1";  // the main page's obtained level is not this pet's
  ASSERT_EQ(RunLevelByLevelCalculation(rig.ctx, req), "");
  EXPECT_EQ(rig.options.EngineSubMode, kSubModeLevelByLevel);
  EXPECT_TRUE(rig.state.levelledPath);
  EXPECT_EQ(rig.state.obtainedLevel, 5);
  EXPECT_TRUE(rig.Found(g, r, p1));
  EXPECT_EQ(rig.answers.count, static_cast<int>(rig.answers.candidates.size()));
  EXPECT_FALSE(rig.state.busy);
  EXPECT_EQ(rig.state.levelByLevel, nullptr);

  // The same with the points of 20..26 said to go into 體: the true pet no longer fits.
  req.method = 3;
  Rig other;
  ASSERT_EQ(RunLevelByLevelCalculation(other.ctx, req), "");
  EXPECT_FALSE(other.Found(g, r, p1));

  // 指定加點 for 20..26: 2 into 體, the rest into 力.
  req.method = 1;
  req.specified = {"2", "x-2", "0", "0", "0"};
  req.currentStats = Shown(g, r, s, 5, 26, {11, 10, 0, 0, 0});
  Rig specified;
  ASSERT_EQ(RunLevelByLevelCalculation(specified.ctx, req), "");
  EXPECT_TRUE(specified.Found(g, r, p1));
}

}  // namespace
}  // namespace zorvane
