// The calculation request and result: each request stands alone, a recording run links
// observations explicitly, and the result carries the numbers the list prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <numeric>
#include <set>
#include <tuple>

#include "app/calcresult.h"
#include "app/calcsession.h"
#include "calcfixture.h"

namespace zorvane {
namespace {

class CalcRequestTest : public CalcDirectoryTest {
 protected:
  CalcResult Run(CalcSession& session, const CalcFields& fields, RecordingRun* run = nullptr) {
    const CalcOutcome out = session.Calculate(Request(fields), run);
    EXPECT_TRUE(out.ok) << out.error;
    return out.result;
  }
  std::string Json(CalcSession& session, const CalcFields& fields) {
    return CalcResultJson(Run(session, fields));
  }
};

// What one request leaves behind never reaches the next: the same request gives the same
// result in a fresh calculator and after any other request.
TEST_F(CalcRequestTest, RequestsStandAlone) {
  const std::vector<CalcFields> probes = {
      {{"stats", "1妖狐91 105 40 32 33"}, {"mode", "野"}},
      {{"stats", "90血1327魔2694攻363防453敏286"}},
      {{"stats", "30 432 691 134 157 110"}, {"mode", "無"}},
  };
  const std::vector<CalcFields> before = {
      {{"stats", "90血1327魔2694攻363防453敏286"},
       {"species", "鬼靈"},
       {"mode", "魔"},
       {"obtained-level", "19"}},
      {{"stats", "1 91 105 40 32 33"}, {"grades", "18 30 11 25 26"}, {"condition", "2"}, {"ratio", "25"}},
      {{"stats", "33 700 300 200 100 100"}, {"mode", "混加"}, {"mixed-kinds", "體 魔"}, {"view", "full"}},
  };
  for (const CalcFields& probe : probes) {
    CalcSession fresh(m_dir.string());
    const std::string expected = Json(fresh, probe);
    for (const CalcFields& earlier : before) {
      CalcSession session(m_dir.string());
      Run(session, earlier);
      SCOPED_TRACE(probe.at("stats") + " after " + earlier.at("stats"));
      EXPECT_EQ(Json(session, probe), expected);
    }
  }
}

// In mode 野 the name written in the line is the species, whatever was calculated before.
TEST_F(CalcRequestTest, WildModeReadsTheNameInTheLine) {
  CalcSession session(m_dir.string());
  const CalcResult named = Run(session, {{"stats", "1妖狐91 105 40 32 33"}, {"mode", "野"}});
  EXPECT_EQ(named.speciesName, "妖狐");
  ASSERT_TRUE(named.speciesGrades);
  ASSERT_FALSE(named.answers.empty());
  for (const CalcAnswer& a : named.answers) {
    ASSERT_TRUE(a.totalDrop);
    // The total drop as the list prints it: species grades + 10 − grade-plus-bonus.
    const int sumG = std::accumulate(named.speciesGrades->begin(), named.speciesGrades->end(), 0);
    EXPECT_EQ(*a.totalDrop, sumG + 10 - std::accumulate(a.grades.begin(), a.grades.end(), 0));
  }
}

// Two observations of one 鬼靈 in a recording run give only the answers that fit both, in
// either order, whether the species is named in the line or as the species field; the run
// keeps the species for an observation that does not repeat it.
TEST_F(CalcRequestTest, RecordingRunNarrowsAndKeepsTheSpecies) {
  const CalcFields at30 = {{"stats", "30 432 691 134 157 110"}, {"mode", "無"}};
  const CalcFields at40 = {{"stats", "40 552 887 168 198 136"}, {"mode", "無"}};
  const auto key = [](const CalcAnswer& a) { return std::make_pair(a.grades, a.bonus); };
  std::set<std::pair<std::array<int, 5>, std::array<int, 5>>> alone30, alone40;
  {
    CalcSession session(m_dir.string());
    CalcFields f = at30;
    f["species"] = "鬼靈";
    for (const CalcAnswer& a : Run(session, f).answers) alone30.insert(key(a));
    f = at40;
    f["species"] = "鬼靈";
    for (const CalcAnswer& a : Run(session, f).answers) alone40.insert(key(a));
  }
  ASSERT_FALSE(alone30.empty());
  ASSERT_FALSE(alone40.empty());
  for (const bool speciesField : {true, false}) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(speciesField ? "species field" : "name in the line") +
                   (reversed ? ", 40 first" : ", 30 first"));
      CalcSession session(m_dir.string());
      RecordingRun run;
      run.active = true;
      CalcFields first = reversed ? at40 : at30, second = reversed ? at30 : at40;
      if (speciesField)
        first["species"] = "鬼靈";
      else
        first["stats"] = first["stats"].substr(0, 2) + "鬼靈" + first["stats"].substr(2);
      Run(session, first, &run);
      EXPECT_EQ(run.species, "鬼靈");
      const CalcResult both = Run(session, second, &run);
      EXPECT_EQ(both.speciesName, "鬼靈");
      // The two pets that fit both observations are there; every answer fits each alone;
      // the run lists fewer than either observation alone.
      std::set<std::array<int, 5>> bonuses;
      for (const CalcAnswer& a : both.answers) {
        bonuses.insert(a.bonus);
        EXPECT_TRUE(alone30.count(key(a)) && alone40.count(key(a)));
      }
      EXPECT_TRUE(bonuses.count({2, 3, 1, 2, 2}) && bonuses.count({3, 3, 1, 1, 2}));
      EXPECT_LT(both.count, static_cast<int>(std::min(alone30.size(), alone40.size())));
    }
  }
}

// In the smart mode each line of the run names the species again (the player types it as the
// game shows it): the run goes on, and its answers are exactly the pets that each sighting
// alone answers, approximate ones included, whichever sighting comes first.
TEST_F(CalcRequestTest, RecordingRunAnswersOnlyPetsOfEverySighting) {
  const CalcFields at20 = {{"stats", "20鬼靈 331 688 104 121 84"}};
  const CalcFields at40 = {{"stats", "40鬼靈 589 1288 174 206 137"}};
  using Pet = std::tuple<int, std::array<int, 5>, std::array<int, 5>>;
  const auto pets = [](const CalcResult& r) {
    std::set<Pet> out;
    for (const CalcAnswer& a : r.answers) out.insert({a.series, a.grades, a.bonus});
    return out;
  };
  std::set<Pet> common;
  {
    CalcSession session(m_dir.string());
    const std::set<Pet> alone20 = pets(Run(session, at20)), alone40 = pets(Run(session, at40));
    std::set_intersection(alone20.begin(), alone20.end(), alone40.begin(), alone40.end(),
                          std::inserter(common, common.end()));
    // Each sighting alone answers pets the other rules out.
    ASSERT_GT(alone20.size(), common.size());
    ASSERT_GT(alone40.size(), common.size());
  }
  ASSERT_FALSE(common.empty());
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "40 first" : "20 first");
    CalcSession session(m_dir.string());
    RecordingRun run;
    run.active = true;
    Run(session, reversed ? at40 : at20, &run);
    const CalcResult both = Run(session, reversed ? at20 : at40, &run);
    EXPECT_EQ(run.entries.size(), 2u);
    EXPECT_EQ(pets(both), common);
  }
}

// The result's numbers are those the list prints: levelled drops against the species'
// grades, 穩掉 from the shared drops even when the list's header does not show it, and the
// no-answer diagnosis as numbers.
TEST_F(CalcRequestTest, ResultCarriesTheListsNumbers) {
  CalcSession session(m_dir.string());
  const CalcResult levelled = Run(session, {{"stats", "90血1327魔2694攻363防453敏286"},
                                            {"species", "鬼靈"},
                                            {"obtained-level", "19"},
                                            {"mode", "魔"}});
  ASSERT_TRUE(levelled.levelled);
  ASSERT_TRUE(levelled.speciesGrades);
  for (const CalcAnswer& a : levelled.answers) {
    ASSERT_TRUE(a.drops);
    for (int j = 0; j < 5; ++j) EXPECT_EQ((*a.drops)[j], (*levelled.speciesGrades)[j] - a.grades[j]);
  }
  const CalcResult none = Run(session, {{"stats", "9999 1 1 1 1"}});
  EXPECT_EQ(none.count, 0);
  ASSERT_TRUE(none.diagnosis);
  EXPECT_GT(none.diagnosis->bpMax[0], none.diagnosis->bpMin[0] - 1e-9);

  CalcResult shared;
  shared.count = 3;
  shared.sureDrops = std::array<int, 5>{1, 0, 2, 0, 0};
  EXPECT_EQ(SureDropText(shared), "穩掉：1體 2防");
  shared.sureDrops = std::array<int, 5>{4, 4, 4, 4, 4};
  EXPECT_EQ(SureDropText(shared), "");
}

TEST_F(CalcRequestTest, FieldsAreCheckedInThePlayersWords) {
  struct Case {
    CalcFields fields;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{{"stats", "1 2 3 4 5"}, {"level", "0"}}, "當前等級需要 1 到 999 的整數：0"},
      {{{"stats", "1 2 3 4 5"}, {"ratio", "101"}}, "能力倍率需要 0 到 100 的整數：101"},
      {{{"stats", "1 2 3 4 5"}, {"mode", "飛"}}, "未知的運算模式 飛（智 野 無 體 力 防 敏 魔 混加 指定）"},
      {{{"stats", "1 2 3"}}, "當前能力需要5到10個數字（血魔攻防敏，可加精神回復和等級）"},
  };
  for (const Case& c : cases) {
    CalcRequest r;
    std::string error;
    EXPECT_FALSE(CalcRequestFromFields(c.fields, r, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(error.find("--"), std::string::npos);
  }
  CalcJsonRequest json;
  std::string error;
  ASSERT_TRUE(
      CalcJsonRequestFromText(R"({"stats":"1 2 3 4 5","level":90,"mixedKinds":["體","魔"],"record":true,
                                          "timeLimit":"5","grades":null})",
                              json, error));
  EXPECT_EQ(json.fields.at("level"), "90");
  EXPECT_EQ(json.fields.at("mixed-kinds"), "體 魔");
  EXPECT_EQ(json.fields.count("grades"), 0u);
  EXPECT_TRUE(json.record);
  EXPECT_DOUBLE_EQ(json.timeLimit, 5);
  EXPECT_FALSE(CalcJsonRequestFromText("[1,2]", json, error));
  EXPECT_FALSE(CalcJsonRequestFromText(R"({"stats":{"a":1}})", json, error));
}

}  // namespace
}  // namespace zorvane
