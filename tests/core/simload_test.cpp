/*
 * Exercises the loaders that fill a SimState, SimContext and SimPet from a tools page, a saved
 * library entry, a slot, an answer and search records. It also covers the wild-level table and the
 * race letters. Several tests reuse one set of state objects, so each check reads what the latest
 * load wrote.
 */
#include "simulation/simload.h"

#include <gtest/gtest.h>

#include <cmath>

#include "simulation/petlibrary.h"

using namespace zorvane;

namespace {
// Builds a page with maximum grades 22 26 17 19 16, a bonus of 2 in each attribute and a named
// species with species data; callers choose the level texts and the drop string.
ToolsPageLoad Page(const std::string& obtained, const std::string& current, const std::string& drops) {
  ToolsPageLoad p;
  p.obtainedLevelText = obtained;
  p.currentLevelText = current;
  // The expected grades are these maxima less the drops: with drops 0 1 0 2 0, 26-1 gives 25 and
  // 19-2 gives 17.
  p.maxGradeText = "22 26 17 19 16";
  p.dropString = drops;
  p.randomString = "2 2 2 2 2 ";
  p.dropFields = {"20", "21", "22", "23", "24"};
  p.species.name = "改造綠色口臭鬼";
  p.species.hasSpeciesData = true;
  return p;
}
}  // namespace

TEST(WildLevel, TableLookup) {
  struct {
    const char* name;
    int level;
  } cases[] = {{"虎人", 11}, {"霸王", 2}, {"黃金霸王蟲", 2}, {"鬼靈", 19}, {"連", 95},
               {"連環", 0},  {"軍", 64},  {"", 0},           {"龍骨", 30}, {"暗黑龍骨", 20}};
  // Names match whole: "連" gives 95 while "連環" gives 0, and "龍骨" gives 30 while "暗黑龍骨" gives 20.
  for (const auto& c : cases) EXPECT_EQ(WildLevel(c.name), c.level) << c.name;
}

TEST(SimLoad, ToolsPageWildLevelAndGrades) {
  SimState s;
  SimContext ctx;
  SimPet pet;
  ToolsPageLoad p = Page("野", "5", "0 1 0 2 0 ");
  p.mainPetName = "虎人";
  // "野" takes the wild level of the main pet, 11 for 虎人, and the current level also reads 11
  // though its text is "5".
  EXPECT_EQ(LoadFromToolsPage(p, s, ctx, pet), "野");
  EXPECT_EQ(s.obtainedLevel, 11);
  EXPECT_EQ(s.curLevelAtLoad, 11);
  EXPECT_EQ(s.grades, (SimBp{22, 25, 17, 17, 16}));
  EXPECT_EQ(s.bonus, (SimBp{2, 2, 2, 2, 2}));
  EXPECT_TRUE(pet.hasSpeciesData);
  EXPECT_EQ(pet.maxGrades, (std::array<int, 5>{22, 26, 17, 19, 16}));

  // "y" resolves too and shows "野" afterwards; an unknown name leaves it.
  p.obtainedLevelText = "y";
  EXPECT_EQ(LoadFromToolsPage(p, s, ctx, pet), "野");
  p.mainPetName = "無名";
  // A name outside the table returns the text unchanged and drops the obtained level to 1.
  EXPECT_EQ(LoadFromToolsPage(p, s, ctx, pet), "y");
  EXPECT_EQ(s.obtainedLevel, 1);

  // A drop of 5 falls back to the drop fields read as grades, without species data.
  p = Page("1", "30", "0 5 0 0 0 ");
  LoadFromToolsPage(p, s, ctx, pet);
  EXPECT_EQ(s.grades, (SimBp{20, 21, 22, 23, 24}));
  EXPECT_FALSE(pet.hasSpeciesData);
  EXPECT_EQ(pet.maxGrades[0], -1);
  // Free points are the levels gained: current 30 minus obtained 1 gives 29.
  EXPECT_EQ(s.freeAtLoad, 29);

  // "·單" species keep their maximum grades; bounds on the levels.
  p = Page("0", "999", "1 1 1 1 1 ");
  p.species.name = "寵物·單";
  LoadFromToolsPage(p, s, ctx, pet);
  EXPECT_EQ(s.grades, (SimBp{22, 26, 17, 19, 16}));
  EXPECT_EQ(s.obtainedLevel, 1);
  EXPECT_EQ(s.curLevelAtLoad, 300);
}

TEST(SimLoad, LibraryEntryReloadsTheSavedPet) {
  PetEntryData d;
  d.level = d.simLevel = 12;
  d.raceCaption = "昆蟲系";
  d.elements = {20, 80, 0, 0};
  d.displayName = "小綠";
  d.name = "改造綠色口臭鬼";
  d.grades = {16, 44, 22, 27, 11};
  d.bonus = {2, 2, 2, 2, 2};
  d.obtainedLevel = 1;
  d.multiplier20 = 20;
  d.added = {11, 0, 0, 0, 0};
  d.adjust100 = {-2, 0, 0, 0, 0};
  d.maxGrades = {22, 26, 17, 19, 16};
  d.raceCode = 3;
  d.skillSlots = 8;
  d.notes = {"abc", "def"};
  // Round-trips the data through its text form, so the loader sees what a saved entry holds.
  PetLibraryEntry e = ParseEntryText(BuildEntryText(d), 3);

  SimState s;
  SimContext ctx;
  SimPet pet;
  SpeciesExtras extras;
  extras.pictureCode = "101";
  // Level 12 obtained at 1 gives 11 points, all stored in the first attribute, so none stay free;
  // adjust100 of -2 loads as -0.02.
  LoadFromLibrary(e, extras, false, s, ctx, pet);
  EXPECT_EQ(s.curLevelAtLoad, 12);
  EXPECT_EQ(s.obtainedLevel, 1);
  EXPECT_EQ(s.addedAtLoad, (SimBp{11, 0, 0, 0, 0}));
  EXPECT_EQ(s.freeAtLoad, 0);
  EXPECT_NEAR(s.adjust[0], -0.02, 1e-12);
  EXPECT_EQ(pet.name, "改造綠色口臭鬼");
  EXPECT_EQ(pet.raceLetter, "i");
  EXPECT_EQ(pet.extras.pictureCode, "101");
  EXPECT_EQ(pet.notes, "abc#def#");
  EXPECT_TRUE(pet.hasSpeciesData);
  // Without extras the picture code reads "0"; passing true shows the display name and moves the
  // species into speciesName.
  LoadFromLibrary(e, std::nullopt, true, s, ctx, pet);
  EXPECT_EQ(pet.name, "小綠");
  EXPECT_EQ(pet.speciesName, "改造綠色口臭鬼");
  EXPECT_EQ(pet.extras.pictureCode, "0");

  // Through a slot the same pet comes back with the same state.
  ApplyLoadView(s, false, true);
  SimState before = s;
  // The caption 昆蟲系 becomes race code 3, and LoadFromSlot returns the 2 given here.
  PetSlot slot = MakeSlot(s, pet, "昆蟲系", 2, false);
  EXPECT_EQ(slot.raceCode, 3);
  SimState again;
  SimPet pet2;
  EXPECT_EQ(LoadFromSlot(slot, again, ctx, pet2), 2);
  ApplyLoadView(again, false, true);
  EXPECT_EQ(again.simStats, before.simStats);
  EXPECT_EQ(again.simBp, before.simBp);
  EXPECT_EQ(again.level, 12);
}

TEST(SimLoad, AnswerHoldsBothStates) {
  AnswerLoad a;
  a.curStats = {700, 400, 300, 100, 150, 90, 95};
  a.obtainedStats = {100, 90, 40, 30, 30, 100, 100};
  a.curBp = {20, 30, 10, 12, 5};
  a.obtainedBp = {3, 9, 4, 5, 2};
  a.grades = {16, 44, 22, 27, 11};
  a.added = {0, 10, 0, 0, 0};
  a.obtainedLevel = 1;
  a.currentLevel = 12;
  SimState s;
  SimPet pet;
  LoadFromAnswer(a, s, pet);
  // Free points are the 12 - 1 = 11 levels gained, less the 10 added points, which leaves 1.
  EXPECT_EQ(s.freeAtLoad, 1);
  EXPECT_EQ(s.obtainedStats[0], 100);
  a.carriesGrades = false;
  LoadFromAnswer(a, s, pet);
  EXPECT_EQ(s.obtainedStats, s.curStatsAtLoad);
  EXPECT_EQ(s.grades, SimBp{});
  EXPECT_EQ(s.freeAtLoad, 0);
}

TEST(SimLoad, RaceLetters) {
  // Spaces around the letter are ignored; an unknown letter and two letters both give nothing.
  auto d = RaceFromLetter(" D ");
  ASSERT_TRUE(d);
  EXPECT_STREQ(d->caption, "龍系");
  EXPECT_EQ(d->colour, 0xFF0000u);
  EXPECT_STREQ(RaceFromLetter("x")->caption, "邪魔系");
  EXPECT_FALSE(RaceFromLetter("q"));
  EXPECT_FALSE(RaceFromLetter("bb"));
}

#include "engine/search.h"

TEST(SimLoad, AnswerFromRecords) {
  Candidate c;
  // Each field holds its own index, which shows the layout: current stats from 1, current BP from
  // 8, obtained stats 13–19, obtained BP from 20, grades from 25, bonus to 34, added from 35 and
  // the series at 40.
  for (int i = 0; i < Candidate::kSize; ++i) c[i] = i;
  c[Candidate::kObtainedLevel] = 3;
  SimPet species;
  species.name = "虎人";
  AnswerLoad a = AnswerFromCandidate(c, 20, 1.0, species);
  EXPECT_EQ(a.curStats[0], 1);
  EXPECT_EQ(a.curBp[4], 12);
  EXPECT_EQ(a.obtainedStats[6], 19);
  EXPECT_EQ(a.obtainedBp[0], 20);
  EXPECT_EQ(a.grades[0], 25);
  EXPECT_EQ(a.bonus[4], 34);
  EXPECT_EQ(a.added[1], 36);
  EXPECT_EQ(a.series, 40);
  EXPECT_EQ(a.obtainedLevel, 3);
  EXPECT_EQ(a.currentLevel, 20);
  EXPECT_EQ(a.species.name, "虎人");

  WildCandidate w;
  for (int i = 0; i < WildCandidate::kSize; ++i) w[i] = i;
  // A wild record carries no grades: the obtained level is the 11 passed in, both BP sets match,
  // and its series sits at index 13.
  a = AnswerFromWild(w, 11, 1.0, species);
  EXPECT_FALSE(a.carriesGrades);
  EXPECT_EQ(a.obtainedLevel, 11);
  EXPECT_EQ(a.curBp, a.obtainedBp);
  EXPECT_EQ(a.series, 13);
}

TEST(SimLoad, DamagedLibraryEntryLoadsWithinBounds) {
  // Every numeric field is out of range; the checks show the levels and skill slots coming back as
  // 300 and 10, with an empty race letter, a zero element and finite stats.
  PetLibraryEntry e = ParseEntryText(
      "Lv999|x||999999999 -5 7 7 7 99999 2 2 2 2 500 9 999999 5 9999 0 0 0 0 -99999 0 0 0 0 1 1 1 1 1 42 -7 "
      "0 0 0 77,名",
      1);
  SimState s;
  SimContext ctx;
  SimPet pet;
  LoadFromLibrary(e, std::nullopt, false, s, ctx, pet);
  EXPECT_EQ(s.obtainedLevel, 300);
  EXPECT_EQ(s.curLevelAtLoad, 300);
  EXPECT_EQ(s.series, 5);
  EXPECT_EQ(s.grades[1], 0);
  EXPECT_EQ(pet.skillSlots, 10);
  EXPECT_EQ(pet.raceLetter, "");
  EXPECT_EQ(pet.elements[0], 0);
  for (double v : s.curStatsAtLoad) EXPECT_TRUE(std::isfinite(v));
  // An entry with nothing in it loads a pet at level 1.
  LoadFromLibrary(ParseEntryText("garbage", 2), std::nullopt, false, s, ctx, pet);
  EXPECT_EQ(s.curLevelAtLoad, 1);
}
