// The desktop program's advice: the request its fields make, and each offer carried out in
// those fields, calculated again, gives what the offer promised.
#include "app/verdictoffers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/calcsession.h"
#include "app/corrections.h"
#include "common/sessionoptions.h"
#include "engine/session.h"

namespace zorvane {
namespace {

class VerdictOffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir =
        std::filesystem::temp_directory_path() /
        ("zorvane-offers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::filesystem::path m_dir;
};

TEST_F(VerdictOffersTest, TheStatsFieldsHintIsNeverSentAsStats) {
  // Fresh, and after the pointer passed over the empty field (the other hint): the request
  // holds no stats, and calculating it refuses for want of them rather than reading the hint.
  EngineSession fields;
  EXPECT_EQ(RequestOfWindows(fields).stats, "");
  OnStatsFieldEntered(fields.main);
  OnStatsFieldLeft(fields.main);
  EXPECT_FALSE(fields.main.StatsPlaceholder.empty());
  const CalcRequest request = RequestOfWindows(fields);
  EXPECT_EQ(request.stats, "");
  CalcSession session(m_dir.string());
  const CalcOutcome outcome = session.Calculate(request, nullptr);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "當前能力必須是5項或7項");
}

TEST_F(VerdictOffersTest, EveryOfferTakenInTheFieldsGivesItsAnswers) {
  struct Case {
    const char* line;
    const char* offer;  ///< the text of the offer taken ("" = the split-points note's)
    int answers;        ///< the answers after taking it (-1: some)
    int mode;           ///< the mode then
  };
  const Case cases[] = {
      {"90血1327魔2694攻363防453敏286", "可能是：鬼靈（0檔，1個解）", 1, kModeSmart},
      {"90鬼靈 1327 2694 363 453 2860", "改成 286 有 1 個解", 1, kModeSmart},
      {"90鬼靈 1327 2694 363 453 286", "", -1, kModeMixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CalcSession session(m_dir.string());
    EngineSession fields;  // the windows' fields, as the player left them
    fields.main.StatsField = c.line;
    const CalcRequest request = RequestOfWindows(fields);
    CalcOutcome out = session.Calculate(request, nullptr);
    ASSERT_TRUE(out.ok) << out.error;
    AddVerdictHelp(session, request, out.result);

    RequestChange take;
    if (*c.offer == '\0') {
      take = out.result.splitPointTake;
    } else {
      for (const VerdictOffer& o : VerdictOffers(out.result))
        if (o.text.find(c.offer) != std::string::npos) take = o.take;
    }
    ASSERT_FALSE(take.empty()) << "the offer is missing: " << c.offer;

    std::string published;
    bool mixedSelected = false;
    ASSERT_TRUE(ApplyRequestChange(
        fields, take,
        [&](const std::string& name) {
          published = name;
          fields.main.NameLabel = name;  // as choosing it in the pet data window
          return true;
        },
        [&] { mixedSelected = true; }));
    EXPECT_EQ(fields.options.CalcMode, c.mode);
    EXPECT_EQ(mixedSelected, c.mode == kModeMixed);
    const CalcOutcome again = session.Calculate(RequestOfWindows(fields), nullptr);
    ASSERT_TRUE(again.ok) << again.error;
    if (c.answers >= 0) {
      EXPECT_EQ(again.result.count, c.answers);
    } else {
      EXPECT_GT(again.result.count, 0);
    }
    if (!published.empty()) {
      EXPECT_EQ(again.result.speciesName, published);
    }
  }
}

TEST_F(VerdictOffersTest, AnUnknownSpeciesChangesNothing) {
  EngineSession fields;
  fields.main.StatsField = "1 2 3 4 5";
  EXPECT_FALSE(ApplyRequestChange(fields, {{"species", "不存在"}, {"stats", "6 7 8 9 10"}},
                                  [](const std::string&) { return false; }, {}));
  EXPECT_EQ(fields.main.StatsField, "1 2 3 4 5");
}

}  // namespace
}  // namespace zorvane
