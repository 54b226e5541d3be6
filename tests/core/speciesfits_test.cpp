// Which species fit: stats typed without a species, a name or grades are tried against the
// whole catalogue, and the species that explain them are listed.
#include "app/speciesfits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/calcsession.h"
#include "catalogue/petcatalogue.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

class SpeciesFitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("zorvane-speciesfits-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  /// The request calculated as every face does: the calculation, then what it adds to 無解.
  static CalcOutcome Run(CalcSession& session, const CalcFields& fields) {
    CalcRequest r;
    std::string error;
    EXPECT_TRUE(CalcRequestFromFields(fields, r, error)) << error;
    CalcOutcome out = session.Calculate(r, nullptr);
    if (out.ok) AddVerdictHelp(session, r, out.result);
    return out;
  }

  std::filesystem::path m_dir;
};

bool Lists(const CalcResult& r, const std::string& name) {
  return r.speciesFits && std::any_of(r.speciesFits->fits.begin(), r.speciesFits->fits.end(),
                                      [&](const SpeciesFit& f) { return f.name == name; });
}

// The page's example without its species: 鬼靈 is named with its one answer, and taking it
// gives that answer.
TEST_F(SpeciesFitsTest, ForumLineWithoutItsSpecies) {
  CalcSession session(m_dir.string());
  const CalcOutcome out = Run(session, {{"stats", "90血1327魔2694攻363防453敏286"}});
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.result.count, 0);
  ASSERT_TRUE(out.result.speciesFits.has_value());
  const SpeciesFits& s = *out.result.speciesFits;
  EXPECT_FALSE(s.cutShort);
  EXPECT_EQ(s.tried, s.total);
  EXPECT_GT(s.total, 1000);  // the built-in species and the current server edition's
  ASSERT_FALSE(s.fits.empty());
  EXPECT_EQ(SpeciesFitsText(out.result).rfind("可能是：鬼靈（0檔，1個解）", 0), 0u)
      << SpeciesFitsText(out.result);
  const std::string json = CalcResultJson(out.result);
  EXPECT_NE(json.find(R"("take":{"species":"鬼靈"})"), std::string::npos) << json;

  CalcFields taken{{"stats", "90血1327魔2694攻363防453敏286"}};
  for (const auto& [field, value] : s.fits.front().take) taken[field] = value;
  const CalcOutcome again = Run(session, taken);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.result.count, 1);
  EXPECT_EQ(again.result.speciesName, "鬼靈");
  EXPECT_FALSE(again.result.speciesFits.has_value());  // a species was named: no search
}

// Nothing is searched when the line names a species, grades are given, or answers were found.
TEST_F(SpeciesFitsTest, OnlyWhenNothingIdentifiesThePet) {
  CalcSession session(m_dir.string());
  for (const CalcFields& f : std::vector<CalcFields>{
           {{"stats", "90鬼靈 1327 2694 363 453 2860"}},
           {{"stats", "90 1327 2694 363 453 2860"}, {"grades", "9 21 27 25 33"}},
           {{"stats", "1妖狐91 105 40 32 33"}},
       }) {
    const CalcOutcome out = Run(session, f);
    ASSERT_TRUE(out.ok);
    EXPECT_FALSE(out.result.speciesFits.has_value()) << f.at("stats");
  }
}

// The quick test never turns down the species of a generated pet.
TEST(SpeciesMayExplain, KeepsTheTrueSpecies) {
  std::mt19937 rng(7);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 300; ++n) {
    std::array<int, 5> G{}, g{}, r{}, p{};
    for (int j = 0; j < 5; ++j) {
      G[j] = uni(5, 50);
      g[j] = std::max(0, G[j] - uni(0, 4));
    }
    for (int k = 0; k < 10; ++k) ++r[uni(0, 4)];
    const int level = uni(1, 140), l0 = uni(1, level), series = l0 == 1 ? 0 : uni(0, 5), rate = uni(15, 25);
    for (int k = 0; k < level - l0; ++k) ++p[uni(0, 4)];
    const Extended f = ObtainCoef(rate / 20.0L, series, l0);
    BpSet bp{};
    for (int j = 0; j < 5; ++j)
      bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, series), g[j], p[j], level - l0);
    std::array<double, 5> lo{}, hi{};
    for (int j = 0; j < 5; ++j) lo[j] = hi[j] = static_cast<double>(bp[j]);
    EXPECT_TRUE(SpeciesMayExplain(G, rate, lo, hi, level)) << "pet " << n;
  }
  // And turns down grades far from the stats.
  EXPECT_FALSE(SpeciesMayExplain({50, 50, 50, 50, 50}, 20, {10, 10, 10, 10, 10}, {11, 11, 11, 11, 11}, 30));
}

// Generated pets of species across the races and of the current server edition, typed without
// a name at several levels: the true species is listed (beside the answers without grades,
// when the line alone has some).
TEST_F(SpeciesFitsTest, TrueSpeciesIsListed) {
  CalcSession session(m_dir.string());
  Run(session, {{"stats", "1 1 1 1 1"}});  // loads the catalogue
  const PetCatalogue& catalogue = session.Catalogue();
  std::vector<int> picks;
  for (int race = 0; race <= 9; ++race)
    for (int r = 1; r <= catalogue.BuiltinCount(); ++r)
      if (catalogue.Record(r).race == race && catalogue.GradesOf(r).known &&
          !catalogue.GradesOf(r).otherKnown) {
        picks.push_back(r);
        break;
      }
  for (int r = catalogue.BuiltinCount() + 1; r <= catalogue.ShippedCount() && picks.size() < 12; r += 97)
    if (catalogue.GradesOf(r).known) picks.push_back(r);
  ASSERT_GE(picks.size(), 11u);

  std::mt19937 rng(29);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int searched = 0, cut = 0;
  for (int level : {1, 12, 45, 90, 120}) {
    for (int pick : picks) {
      const PetRecord& rec = catalogue.Record(pick);
      const std::array<int, 5> G = catalogue.GradesOf(pick).grades;
      std::array<int, 5> g{}, r{}, p{};
      for (int j = 0; j < 5; ++j) g[j] = std::max(0, G[j] - uni(0, 2));
      for (int k = 0; k < 10; ++k) ++r[uni(0, 4)];
      p[uni(0, 4)] = level - 1;
      const Extended f = ObtainCoef(rec.rate / 20.0L, 0, 1);
      BpSet bp{};
      for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, 0), g[j], p[j], level - 1);
      const StatSet s = StatsFromBp(bp);
      std::string line = std::to_string(level);
      for (int i = 0; i < 5; ++i)
        line += " " + std::to_string(DisplayedStat(s[i], i, 1, StatGuard::Decimals4));
      const CalcOutcome out = Run(session, {{"stats", line}});
      ASSERT_TRUE(out.ok) << out.error;
      SCOPED_TRACE(rec.name + " " + line);
      ++searched;
      ASSERT_TRUE(out.result.speciesFits.has_value());
      EXPECT_TRUE(Lists(out.result, rec.name) || out.result.speciesFits->cutShort)
          << SpeciesFitsText(out.result);
      cut += out.result.speciesFits->cutShort;
    }
  }
  EXPECT_EQ(searched, 5 * static_cast<int>(picks.size()));
  EXPECT_LE(cut, searched / 10);  // the budget is enough for nearly every pet
}

}  // namespace
}  // namespace zorvane
