// A verdict that finds the mistake: the smart mode falls back to a single-attribute mode
// before saying 無解, and a line with no answer is searched for the slip that was made.
#include "app/corrections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "app/calcresult.h"
#include "app/calcsession.h"
#include "app/speciesfits.h"
#include "calcfixture.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

class CorrectionsTest : public CalcDirectoryTest {
 protected:
};

struct Pet {
  std::array<int, 5> G{}, g{}, r{}, p{};
  int l0 = 1, level = 1, series = 0;
};

/// The five stats the game shows for a levelled pet (ratio 20), 血 魔 攻 防 敏.
std::array<int, 5> Shown(const Pet& pet) {
  const Extended f = ObtainCoef(1.0L, pet.series, pet.l0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j)
    bp[j] =
        LevelledBp(ObtainedBp(pet.g[j] + pet.r[j], f, pet.series), pet.g[j], pet.p[j], pet.level - pet.l0);
  const StatSet s = StatsFromBp(bp);
  std::array<int, 5> v{};
  for (int i = 0; i < 5; ++i) v[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals4);
  return v;
}

std::string Line(const std::array<int, 5>& v) {
  std::string out;
  for (int x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
  return out;
}

std::string Grades(const std::array<int, 5>& G) { return Line(G); }

bool Found(const CalcResult& r, const Pet& pet) {
  for (const CalcAnswer& a : r.answers)
    if (!a.wild && !a.approximate && a.grades == pet.g && a.bonus == pet.r && a.points == pet.p &&
        a.obtainedLevel == pet.l0)
      return true;
  return false;
}

Pet Generate(std::mt19937& rng, int level) {
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Pet pet;
  for (int j = 0; j < 5; ++j) {
    pet.G[j] = uni(10, 45);
    pet.g[j] = pet.G[j] - uni(0, 2);
  }
  for (int k = 0; k < 10; ++k) ++pet.r[uni(0, 4)];
  pet.level = level;
  pet.p[uni(0, 4)] = level - 1;
  return pet;
}

// The smart mode finds nothing for a pet with a few points added after it was caught above
// level 1; a single-attribute mode explains it, and the result says which.
TEST_F(CorrectionsTest, SmartModeFallsBackToSingleAttributeMode) {
  CalcSession session(m_dir.string());
  const CalcOutcome out = session.Calculate(Request({{"stats", "669 888 142 81 75"},
                                                     {"grades", "38 20 8 14 49"},
                                                     {"obtained-level", "28"},
                                                     {"level", "29"}}),
                                            nullptr);
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_GT(out.result.count, 0);
  ASSERT_TRUE(out.result.notes.fallbackMode.has_value());
  EXPECT_EQ(*out.result.notes.fallbackMode, kModeVit);
  EXPECT_EQ(out.result.mode, kModeVit);
  EXPECT_EQ(FallbackModeText(out.result), "智無解，以下為體模式的結果");
  const std::string json = CalcResultJson(out.result);
  EXPECT_NE(json.find("\"fallback_mode\":\"體\""), std::string::npos) << json;

  // Asked for 體 itself, nothing is said.
  const CalcOutcome vit = session.Calculate(Request({{"stats", "669 888 142 81 75"},
                                                     {"grades", "38 20 8 14 49"},
                                                     {"obtained-level", "28"},
                                                     {"level", "29"},
                                                     {"mode", "體"}}),
                                            nullptr);
  ASSERT_TRUE(vit.ok);
  EXPECT_EQ(vit.result.count, out.result.count);
  EXPECT_FALSE(vit.result.notes.fallbackMode.has_value());
  EXPECT_EQ(FallbackModeText(vit.result), "");
}

// Generated pets caught above level 1 with only 1 to 4 points added since: 智 with the catch
// level typed never ends in 無解, and when it falls back to the mode of the pet's own
// attribute the pet is among the answers.
TEST_F(CorrectionsTest, FewPointsAfterCatchingAreFoundInSmartMode) {
  std::mt19937 rng(2929);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  CalcSession session(m_dir.string());
  int checked = 0, fellBack = 0;
  for (int n = 0; n < 40; ++n) {
    Pet pet = Generate(rng, 1);
    pet.p = {};
    pet.l0 = uni(5, 40);
    pet.series = uni(0, 5);
    pet.level = pet.l0 + uni(1, 4);
    const int attr = uni(0, 4);
    pet.p[attr] = pet.level - pet.l0;
    const std::array<int, 5> shown = Shown(pet);
    if (shown[4] > shown[1]) continue;
    const CalcOutcome out = session.Calculate(Request({{"stats", Line(shown)},
                                                       {"grades", Grades(pet.G)},
                                                       {"obtained-level", std::to_string(pet.l0)},
                                                       {"level", std::to_string(pet.level)}}),
                                              nullptr);
    ASSERT_TRUE(out.ok);
    SCOPED_TRACE("pet " + std::to_string(n) + " stats " + Line(shown));
    if (out.result.countIsLowerBound) continue;
    EXPECT_GT(out.result.count, 0);
    if (out.result.notes.fallbackMode) {
      ++fellBack;
      EXPECT_EQ(out.result.mode, *out.result.notes.fallbackMode);
      if (*out.result.notes.fallbackMode == kModeVit + attr) {
        EXPECT_TRUE(Found(out.result, pet));
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 20);
  EXPECT_GT(fellBack, 0);  // the family this is about: 智 alone finds some of them not
}

// The forum line with one digit too many in 敏: the fix is named with its one answer.
TEST_F(CorrectionsTest, ExtraDigitInTheForumLine) {
  CalcSession session(m_dir.string());
  const CalcRequest request = Request({{"stats", "90鬼靈 1327 2694 363 453 2860"}});
  CalcOutcome out = session.Calculate(request, nullptr);
  ASSERT_TRUE(out.ok) << out.error;
  ASSERT_EQ(out.result.count, 0);
  AddCorrections(session, request, out.result);
  const auto& found = out.result.corrections;
  const auto it = std::find_if(found.begin(), found.end(),
                               [](const StatCorrection& c) { return c.stats == "1327 2694 363 453 286"; });
  ASSERT_NE(it, found.end());
  const StatCorrection& c = *it;
  EXPECT_EQ(c.stats, "1327 2694 363 453 286");
  EXPECT_EQ(c.level, 90);
  EXPECT_EQ(c.count, 1);
  EXPECT_EQ(CorrectionText(c), "敏 2860 多打一位？改成 286 有 1 個解");
  const std::string json = CalcResultJson(out.result);
  EXPECT_NE(json.find("\"corrections\":[{"), std::string::npos) << json;

  // Nothing is searched after a result with answers.
  CalcOutcome good = session.Calculate(Request({{"stats", "90鬼靈 1327 2694 363 453 286"}}), nullptr);
  ASSERT_TRUE(good.ok);
  AddCorrections(session, request, good.result);
  EXPECT_TRUE(good.result.corrections.empty());
}

// The variants of a line: each slip once, no variant equal to the line itself.
TEST(CorrectionCandidates, EachSlipOnce) {
  const auto c = CorrectionCandidates({1327, 2694, 363, 453, 2860}, 90);
  std::set<std::pair<std::string, int>> seen;
  bool magicAttack = false, levelDown = false, levelUp = false;
  for (const StatCorrection& v : c) {
    EXPECT_TRUE(seen.insert({v.stats, v.level}).second) << v.stats;
    EXPECT_FALSE(v.stats == "1327 2694 363 453 2860" && v.level == 90);
    magicAttack |= v.stats == "1327 363 2694 453 2860";
    levelDown |= v.level == 89;
    levelUp |= v.level == 91;
  }
  EXPECT_TRUE(magicAttack && levelDown && levelUp);
  // 2860 → 286 (one 0 dropped), 2680 (6 and 8 swapped); 453 → 4535 (a 5 left out).
  auto has = [&](const std::string& s) {
    return std::any_of(c.begin(), c.end(), [&](const StatCorrection& v) { return v.stats == s; });
  };
  EXPECT_TRUE(has("1327 2694 363 453 286"));
  EXPECT_TRUE(has("1327 2694 363 453 2680"));
  EXPECT_TRUE(has("1327 2694 363 4535 2860"));
}

// Generated pets typed with a slip in each of the five stats: the suggested fix reproduces
// the true pet.
TEST_F(CorrectionsTest, OneDigitTyposInEachStatAreFound) {
  enum Slip { Extra, Missing, Swapped };
  struct Case {
    int stat;
    Slip slip;
  };
  const Case cases[] = {{0, Extra},   {1, Swapped}, {2, Missing}, {3, Extra},   {4, Swapped},
                        {0, Swapped}, {1, Extra},   {2, Extra},   {3, Swapped}, {4, Extra}};
  std::mt19937 rng(2911);
  CalcSession session(m_dir.string());
  int checked = 0;
  for (const Case& k : cases) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const Pet pet = Generate(rng, 40 + attempt);
      const std::array<int, 5> shown = Shown(pet);
      if (shown[4] > shown[1]) continue;  // read as the other order: not this family
      std::array<int, 5> typed = shown;
      std::string d = std::to_string(shown[k.stat]);
      if (k.slip == Extra) d.insert(d.size() / 2, 1, '7');
      if (k.slip == Missing) d.erase(d.size() - 1, 1);
      if (k.slip == Swapped) {
        if (d.size() < 2 || d[0] == d[1]) continue;
        std::swap(d[0], d[1]);
      }
      if (d.empty() || d[0] == '0') continue;
      typed[k.stat] = std::stoi(d);
      const CalcFields fields = {
          {"stats", Line(typed)}, {"grades", Grades(pet.G)}, {"level", std::to_string(pet.level)}};
      const CalcRequest request = Request(fields);
      const CalcOutcome truth = session.Calculate(
          Request({{"stats", Line(shown)}, {"grades", Grades(pet.G)}, {"level", std::to_string(pet.level)}}),
          nullptr);
      if (!Found(truth.result, pet)) continue;  // the true line itself must list the pet
      CalcOutcome out = session.Calculate(request, nullptr);
      ASSERT_TRUE(out.ok);
      if (out.result.count > 0) continue;  // the slip happens to fit another pet
      SCOPED_TRACE("stat " + std::to_string(k.stat) + " typed " + Line(typed) + " true " + Line(shown));
      const auto corrections = FindCorrections(session, request, out.result, {kCorrectionWork, 1000});
      bool reproduced = false;
      for (const StatCorrection& c : corrections) {
        if (c.stats != Line(shown) || c.level != pet.level) continue;
        CalcFields fixed = fields;
        fixed["stats"] = c.stats;
        const CalcOutcome again = session.Calculate(Request(fixed), nullptr);
        reproduced = Found(again.result, pet);
      }
      EXPECT_TRUE(reproduced);
      ++checked;
      break;
    }
  }
  EXPECT_GE(checked, 8);
}

// Every action a result offers, carried out as written, gives answers: the split-points note
// ("請填入手等級19並用混加計算": 混加 with no kind chosen, at 19), each slip's fix and each
// species that fits.
TEST_F(CorrectionsTest, EveryOfferedActionGivesAnswers) {
  CalcSession session(m_dir.string());
  const std::vector<CalcFields> requests = {
      {{"stats", "90血1327魔2694攻363防453敏286"}, {"species", "鬼靈"}},
      {{"stats", "90鬼靈 1327 2694 363 453 2860"}},
      {{"stats", "90 1327 363 2694 453 286"}, {"species", "鬼靈"}},
      {{"stats", "90血1327魔2694攻363防453敏286"}},
  };
  int followed = 0;
  for (const CalcFields& fields : requests) {
    SCOPED_TRACE(fields.at("stats"));
    const CalcRequest request = Request(fields);
    CalcOutcome out = session.Calculate(request, nullptr);
    ASSERT_TRUE(out.ok) << out.error;
    AddVerdictHelp(session, request, out.result);
    std::vector<std::pair<std::string, RequestChange>> actions;
    if (!out.result.splitPointTake.empty()) actions.emplace_back("split points", out.result.splitPointTake);
    for (const StatCorrection& c : out.result.corrections) actions.emplace_back(c.change, c.take);
    if (out.result.speciesFits)
      for (const SpeciesFit& f : out.result.speciesFits->fits) actions.emplace_back(f.name, f.take);
    EXPECT_FALSE(actions.empty());
    for (const auto& [what, change] : actions) {
      CalcFields taken = fields;
      for (const auto& [field, value] : change) taken[field] = value;
      const CalcOutcome again = session.Calculate(Request(taken), nullptr);
      ASSERT_TRUE(again.ok) << what << ": " << again.error;
      EXPECT_GT(again.result.count, 0) << what;
      ++followed;
    }
  }
  EXPECT_GE(followed, 4);

  // The note's words and its action agree.
  const CalcOutcome ghost =
      session.Calculate(Request({{"stats", "90血1327魔2694攻363防453敏286"}, {"species", "鬼靈"}}), nullptr);
  ASSERT_EQ(ghost.result.lines.size(), 4u);
  EXPECT_NE(ghost.result.lines[2].find("請填入手等級19並用混加計算"), std::string::npos);
  EXPECT_NE(ghost.result.lines[3].find("以上概率只在列出的解中計算"), std::string::npos);
  EXPECT_EQ(ghost.result.splitPointTake,
            (RequestChange{{"mode", "混加"}, {"obtained-level", "19"}, {"mixed-kinds", ""}}));
  EXPECT_NE(CalcResultJson(ghost.result)
                .find(R"("split_point_take":{"mode":"混加","obtainedLevel":"19","mixedKinds":[]})"),
            std::string::npos);
}

// 生命攻防敏魔 typed for 生命魔攻防敏 is among the slips, with the line to take.
TEST(CorrectionCandidates, MagicTypedLast) {
  const auto c = CorrectionCandidates({1327, 363, 453, 286, 2694}, 90);
  const auto it = std::find_if(c.begin(), c.end(),
                               [](const StatCorrection& v) { return v.stats == "1327 2694 363 453 286"; });
  ASSERT_NE(it, c.end());
  EXPECT_EQ(it->change, "魔 2694 打在最後（生命攻防敏魔）？改成 生命魔攻防敏 1327 2694 363 453 286");
}

}  // namespace
}  // namespace zorvane
