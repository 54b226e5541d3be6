#include "simulation/abilitysearch.h"

#include <gtest/gtest.h>

#include "app/petdataform.h"
#include "catalogue/petcatalogue.h"
#include "common/toolspages.h"
#include "model/attributemodel.h"
#include "model/extended.h"

using namespace zorvane;

namespace {

// Four species: 虎人 (地 30 風 70, 8 skills), a strong 力量 pet (地, 7 skills), a weak
// pet (水, 8 skills) and a wild-only pet (L4 = 1).
constexpr const char* kTable =
    "hr\t1=虎人 0 22 26 17 19 16 20 30 0 0 70 8,001;1 2 1 0.\n"
    "ll\t2=力力 0 20 45 20 20 10 20 100 0 0 0 7,002;1 2 1 0.\n"
    "rr\t3=弱弱 0 10 10 10 10 10 20 0 100 0 0 8,003;1 2 1 0.\n"
    "yy\t4=野野 0 30 30 30 30 30 20 0 0 0 100 8,004;1 2 1 1.\n";

PetCatalogue Fixture() {
  PetCatalogue c;
  c.LoadFromTable(kTable, true);
  return c;
}

TEST(AbilitySearch, NeededBpIsTheCheapestAllocation) {
  BpSet bp{10, 10, 10, 10, 10};
  const StatSet base = StatsFromBp(bp);  // 190 190 57 60 46 105 105
  // Nothing typed above the computed stats: nothing needed.
  EXPECT_EQ(NeededBp(base, {150, 150, 50, 50, 40, 0, 0}), 0);
  // 10 more 生命: cheapest through 體力 (8 生命 per BP).
  EXPECT_NEAR(NeededBp(base, {200, 0, 0, 0, 0, 0, 0}), 1.25L, 1e-9L);
  // 27 more 攻擊: through 力量 (2.7 per BP).
  EXPECT_NEAR(NeededBp(base, {0, 0, 84, 0, 0, 0, 0}), 10.0L, 1e-9L);
  // 生命 and 精神 together: 體力 lowers 精神, so the answer must respect both.
  const Extended both = NeededBp(base, {230, 0, 0, 0, 0, 105, 0});
  BpSet bpOnlyVit = bp;
  bpOnlyVit[kVit] += 5;  // 40 生命 but −1.5 精神: not enough on its own
  EXPECT_LT(StatsFromBp(bpOnlyVit)[kSpi], 105);
  EXPECT_GT(both, 5.0L);
  // Typed values at or below the floors never constrain.
  EXPECT_EQ(NeededBp(base, {0, 0, 0, 0, 0, -100, 0}), 0);
}

TEST(AbilitySearch, NothingHappensWithoutLevelOrStats) {
  ToolsPages pages;
  AbilitySearchInput in;
  pages.SearchLevel = "1";
  pages.SearchHp = "100";
  EXPECT_FALSE(ReadAbilitySearch(pages, false, in));
  pages.SearchLevel = "30";
  pages.SearchHp.clear();
  EXPECT_FALSE(ReadAbilitySearch(pages, false, in));
  pages.SearchHp = "100";
  EXPECT_TRUE(ReadAbilitySearch(pages, false, in));

  PetCatalogue cat = Fixture();
  PetDataForm form;
  form.catalogue = &cat;
  form.list = {9};
  pages.SearchLevel = "";
  EXPECT_FALSE(ListAbilitySearchMatches(pages, false, form));
  EXPECT_EQ(form.list, (std::vector<int>{9}));
}

TEST(AbilitySearch, ListHeadingSaysWhatIsListedOrThatNothingMatched) {
  PetCatalogue cat = Fixture();
  PetDataForm form;
  form.catalogue = &cat;
  ToolsPages pages;
  pages.SearchLevel = "30";
  pages.SearchHp = "100";
  ASSERT_TRUE(ListAbilitySearchMatches(pages, false, form));
  ASSERT_FALSE(form.list.empty());
  EXPECT_EQ(form.listHeading, "能力搜索：" + std::to_string(form.list.size()) + " 種符合");
  pages.SearchHp = "999999";  // no species shows that much
  ASSERT_TRUE(ListAbilitySearchMatches(pages, false, form));
  EXPECT_TRUE(form.list.empty());
  EXPECT_EQ(form.listHeading, "能力搜索：沒有符合的寵物");
  // A category's list is not the search's: the heading goes.
  ShowWholeCatalogue(form);
  EXPECT_TRUE(form.listHeading.empty());
}

TEST(AbilitySearch, FiltersAndMatches) {
  PetCatalogue cat = Fixture();
  ASSERT_EQ(cat.Count(), 4);
  ASSERT_EQ(cat.Record(2).grades[1], 45);
  ASSERT_EQ(cat.Record(4).Level(4), 1);
  AbilitySearchInput in;
  in.level = 30;
  in.kind = "全";
  in.stats = {100, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(AbilitySearch(cat, in), (std::vector<int>{1, 2, 3, 4}));

  in.skills = 8;
  in.skillsExact = true;
  EXPECT_EQ(AbilitySearch(cat, in), (std::vector<int>{1, 3, 4}));
  in.skills = 0;
  in.skillsExact = false;
  in.element = 3;  // 火: nobody
  EXPECT_EQ(AbilitySearch(cat, in), (std::vector<int>{}));
  in.element = 4;  // 風
  EXPECT_EQ(AbilitySearch(cat, in), (std::vector<int>{1, 4}));
  in.element = 0;

  // A high 攻擊 at level 30: only the 力量 pet can reach it.
  in.stats = {0, 0, 280, 0, 0, 0, 0};
  EXPECT_EQ(AbilitySearch(cat, in), (std::vector<int>{2}));

  // With the titles layer, "普" admits species whose L4 is at most 2, "野" at most 1.
  in.stats = {100, 0, 0, 0, 0, 0, 0};
  in.titlesActive = true;
  in.kind = "野";
  EXPECT_EQ(AbilitySearch(cat, in), (std::vector<int>{1, 2, 3, 4}));

  // A category restricts the candidates.
  const std::vector<int> category = {3, 4};
  in.titlesActive = false;
  EXPECT_EQ(AbilitySearch(cat, in, &category), (std::vector<int>{3, 4}));
}

TEST(AbilitySearch, SkillFieldWithEqualsSign) {
  ToolsPages pages;
  pages.SearchLevel = "30";
  pages.SearchHp = "100";
  pages.SearchSkills = "=8";
  AbilitySearchInput in;
  ASSERT_TRUE(ReadAbilitySearch(pages, false, in));
  EXPECT_TRUE(in.skillsExact);
  EXPECT_EQ(in.skills, 8);
  PetCatalogue cat = Fixture();
  PetDataForm form;
  form.catalogue = &cat;
  pages.SearchKind = "全";
  ASSERT_TRUE(ListAbilitySearchMatches(pages, false, form));
  EXPECT_EQ(form.list, (std::vector<int>{1, 3, 4}));
}

TEST(AbilitySearch, KindButtonAndClipboardKeys) {
  ToolsPages pages;
  CycleSearchKind(pages, false, true);
  EXPECT_EQ(pages.SearchKind, "全");
  CycleSearchKind(pages, false, true);
  EXPECT_EQ(pages.SearchKind, "普");
  CycleSearchKind(pages, true, false);
  EXPECT_EQ(pages.SearchKind, "野");
  CycleSearchKind(pages, true, false);
  EXPECT_EQ(pages.SearchKind, "全");

  pages.SearchSpirit = "120";
  EXPECT_TRUE(PasteAbilitySearchFields(pages, "90血1327魔2694攻363防453敏286"));
  EXPECT_EQ(pages.SearchMp, "2694");
  EXPECT_EQ(pages.SearchSpirit, "");
  EXPECT_EQ(CopyAbilitySearchFields(pages), "90 1327 2694 363 453 286");
  EXPECT_FALSE(PasteAbilitySearchFields(pages, "1 2 3"));
  pages.SearchAgi.clear();
  EXPECT_EQ(CopyAbilitySearchFields(pages), "");
}

TEST(AbilitySearch, WildLevels) {
  EXPECT_EQ(AbilitySearchWildLevel("骷髏戰士"), 21);
  EXPECT_EQ(AbilitySearchWildLevel("龍骨"), 30);
  EXPECT_EQ(AbilitySearchWildLevel("虎人"), 0);
}

}  // namespace
