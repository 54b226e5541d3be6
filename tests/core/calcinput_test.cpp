/*
 * Tests ParseCalcInput, which reads the grade, ratio, level, stats and obtained-level text fields
 * into a CalcInput, and the MainForm handlers that drive the stats and grade fields. The parser
 * takes the fields by reference and may rewrite them: a level or series written inside the stats
 * line moves into its own field. Each stats case therefore checks the parsed numbers, then the
 * rewritten text, and then parses that text again to confirm it gives the same input. Context
 * flags such as the name label, a custom species or a two-entry recording change how typed grades
 * and the ratio are read.
 */
#include "engine/calcinput.h"

#include <gtest/gtest.h>

#include "common/mainform.h"

namespace zorvane {
namespace {

// The defaults are ratio 20, level 1 and obtained level 1. They are plain strings so the parser's
// rewrites can be seen after the call.
struct Fields {
  std::string grades, ratio = "20", level = "1", stats, obtained = "1";
};

// The fields go by non-const reference, so any rewrite the parser makes is left in f for the test
// to check.
CalcInput Parse(Fields& f, ParseContext context = {}) {
  return ParseCalcInput(f.grades, f.ratio, f.level, f.stats, f.obtained, context);
}

// A count of 0 means the line is refused, and values is then ignored. Only the first count entries
// of values are compared, and expectedLevel also gives levelsBefore as expectedLevel − 1.
struct StatsCase {
  const char* name;
  const char* stats;
  const char* level;
  int count;
  std::array<int, 7> values;
  int expectedLevel;
  const char* rewritten;  // StatsField afterwards
};

// A level found in the line overrides the level field: "1327 2694 363 453 286 90" with level "1"
// gives level 90 and drops the 90 from the field. In the rotated case the stats are stored as
// {1327, 2694, 363, 453, 286}, but the field keeps the order typed. A minus before the third
// number, as in "-120", parses as 120, while a minus in the sixth place, as in "-15", stays
// negative.
TEST(CalcInput, StatsLines) {
  const StatsCase cases[] = {
      {"forum line, level first",
       "90血1327魔2694攻363防453敏286",
       "1",
       5,
       {1327, 2694, 363, 453, 286},
       90,
       "1327 2694 363 453 286"},
      {"species name and level", "1妖狐91 105 40 32 33", "5", 5, {91, 105, 40, 32, 33}, 1, "91 105 40 32 33"},
      {"level last",
       "1327 2694 363 453 286 90",
       "1",
       5,
       {1327, 2694, 363, 453, 286},
       90,
       "1327 2694 363 453 286"},
      {"HP ATK DEF AGI MP rotated",
       "1327 363 453 286 2694",
       "90",
       5,
       {1327, 2694, 363, 453, 286},
       90,
       "1327 363 453 286 2694"},
      {"seven stats",
       "500 300 120 110 90 105 110",
       "30",
       7,
       {500, 300, 120, 110, 90, 105, 110},
       30,
       "500 300 120 110 90 105 110"},
      {"spirit negative",
       "500 300 120 110 90 -15 110",
       "30",
       7,
       {500, 300, 120, 110, 90, -15, 110},
       30,
       "500 300 120 110 90 -15 110"},
      {"minus before attack is a separator",
       "500 300 -120 110 90 15 110",
       "30",
       7,
       {500, 300, 120, 110, 90, 15, 110},
       30,
       "500 300 -120 110 90 15 110"},
      {"spirit digits inside an earlier stat",
       "1300 600 200 190 150 -30 110",
       "30",
       7,
       {1300, 600, 200, 190, 150, -30, 110},
       30,
       "1300 600 200 190 150 -30 110"},
      {"separating minus before attack near the spirit's digits",
       "500 300 -120 110 90 12 110",
       "30",
       7,
       {500, 300, 120, 110, 90, 12, 110},
       30,
       "500 300 -120 110 90 12 110"},
      {"level first with eight numbers",
       "45 800 600 200 190 150 -30 120",
       "1",
       7,
       {800, 600, 200, 190, 150, -30, 120},
       45,
       "800 600 200 190 150 -30 120"},
      {"series line with negative spirit",
       "90系45練3 2500 1800 700 500 300 -90 150",
       "1",
       7,
       {2500, 1800, 700, 500, 300, -90, 150},
       90,
       "2500 1800 700 500 300 -90 150"},
      {"series and trained line",
       "90系45練3 2500 1800 700 500 300 90 150",
       "1",
       7,
       {2500, 1800, 700, 500, 300, 90, 150},
       90,
       "2500 1800 700 500 300 90 150"},
      {"four numbers", "1 2 3 4", "1", 0, {}, 1, "1 2 3 4"},
      {"eight numbers without level",
       "800 600 200 190 150 30 120 5",
       "1",
       0,
       {},
       1,
       "800 600 200 190 150 30 120 5"},
      {"letters only", "abc", "1", 0, {}, 1, "abc"},
  };
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fields f;
    f.stats = c.stats;
    f.level = c.level;
    const CalcInput in = Parse(f);
    // ASSERT_EQ inside the loop returns from the whole test, so a count mismatch skips every case
    // after it. It also stops the index loop from comparing values that were never parsed.
    ASSERT_EQ(in.statCount, c.count);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(static_cast<int>(in.stats[i]), c.values[i]) << i;
    EXPECT_EQ(in.level, c.expectedLevel);
    // Level 90 must give levelsBefore 89, and level 1 must give 0.
    EXPECT_EQ(in.levelsBefore, c.expectedLevel - 1);
    EXPECT_EQ(f.stats, c.rewritten);
    // The retries and the next calculation parse the rewritten fields again.
    const CalcInput again = Parse(f);
    // The second parse reads the rewritten field, so a rewrite that loses information shows up
    // here.
    ASSERT_EQ(again.statCount, c.count);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(again.stats[i], in.stats[i]) << "again " << i;
    EXPECT_EQ(again.level, in.level);
  }
}

// "90系45練3" fills the level field with 90 and the obtained field with 45. The number after 練 is
// not checked here.
TEST(CalcInput, SeriesLineRewritesObtainedLevel) {
  Fields f;
  f.stats = "90系45練3 2500 1800 700 500 300 90 150";
  Parse(f);
  EXPECT_EQ(f.level, "90");
  EXPECT_EQ(f.obtained, "45");
}

// Five plain values give known grades. A "?2" after a value makes the grades approximate, with
// uncertainty 2 on that place only. A trailing "*" turns them into a filter. Four values, or all
// zeros, give none of the three.
TEST(CalcInput, Grades) {
  Fields f;
  f.stats = "91 105 40 32 33";
  f.grades = "22 26 17 19 16";
  CalcInput in = Parse(f);
  EXPECT_TRUE(in.gradesKnown);
  EXPECT_EQ(in.G, (GradeSet{22, 26, 17, 19, 16}));
  EXPECT_FALSE(in.approxGiven());

  f.grades = "22?2 26 17 19 16";
  in = Parse(f);
  EXPECT_FALSE(in.gradesKnown);
  EXPECT_EQ(in.approx, (std::array<int, 5>{22, 26, 17, 19, 16}));
  EXPECT_EQ(in.uncertainty, (std::array<int, 5>{2, 0, 0, 0, 0}));

  f.grades = "22 26 17 19 16*";
  in = Parse(f);
  EXPECT_FALSE(in.gradesKnown);
  EXPECT_EQ(in.filter, (std::array<int, 5>{22, 26, 17, 19, 16}));
  EXPECT_FALSE(in.approxGiven());

  f.grades = "22 26 17 19";
  in = Parse(f);
  EXPECT_FALSE(in.gradesKnown);
  EXPECT_FALSE(in.approxGiven());
  EXPECT_FALSE(in.filterGiven());

  f.grades = "0 0 0 0 0";
  EXPECT_FALSE(Parse(f).gradesKnown);

  // A question mark in the name label makes typed grades approximate, all N = 4... unless marked.
  f.grades = "22 26 17 19 16";
  ParseContext context;
  context.nameLabel = "迷你蝙蝠？";
  in = Parse(f, context);
  EXPECT_FALSE(in.gradesKnown);
  EXPECT_EQ(in.approx[0], 22);
  EXPECT_EQ(in.uncertainty, (std::array<int, 5>{4, 4, 4, 4, 4}));

  // A user-defined species shown by name: approximate, reconciled by the caller.
  context.nameLabel = "我的寵物";
  // With a custom species shown, any name label other than "自訂" makes the grades approximate and
  // sets reconcileCustom. The label "自訂" keeps them known.
  context.customSpeciesShown = true;
  in = Parse(f, context);
  EXPECT_FALSE(in.gradesKnown);
  EXPECT_TRUE(in.reconcileCustom);
  context.nameLabel = "自訂";
  in = Parse(f, context);
  EXPECT_TRUE(in.gradesKnown);
}

// The ratio field is divided by 20: "20" gives 1.0 and "30" gives 1.5. An empty ratio, or a
// recording with two entries, reads condition as 1 although the context asks for 3.
TEST(CalcInput, RatioAndCondition) {
  Fields f;
  f.stats = "91 105 40 32 33";
  ParseContext context;
  context.condition = 3;
  CalcInput in = Parse(f, context);
  EXPECT_EQ(in.ratio, 1.0L);
  EXPECT_FALSE(in.ratioEmpty);
  EXPECT_EQ(in.condition, 3);

  f.ratio = "";
  in = Parse(f, context);
  EXPECT_TRUE(in.ratioEmpty);
  EXPECT_EQ(in.ratio, 0.0L);
  EXPECT_EQ(in.condition, 1);

  f.ratio = "30";
  context.recordingWithTwoEntries = true;
  in = Parse(f, context);
  EXPECT_EQ(in.ratio, 1.5L);
  EXPECT_EQ(in.condition, 1);
}

// Each text goes into every field at once, including a number too large for an int. Whatever the
// text, level stays at least 1 and levelsBefore at least 0.
TEST(CalcInput, BadInputNeverBreaks) {
  const char* texts[] = {
      "", "-", "-5", "99999999999999999999 1 2 3 4", "我我我我", "1 2 3 4 5 6 7 8 9 10 11 12"};
  for (const char* t : texts) {
    Fields f;
    f.stats = t;
    f.level = t;
    f.grades = t;
    f.ratio = t;
    const CalcInput in = Parse(f);
    EXPECT_GE(in.level, 1);
    EXPECT_GE(in.levelsBefore, 0);
  }
  std::string many;
  // i·37 gives 200 distinct numbers, far more than the eight a level-first line uses, so the line
  // is refused.
  for (int i = 0; i < 200; ++i) many += std::to_string(i * 37) + " ";
  Fields f;
  f.stats = many;
  EXPECT_EQ(Parse(f).statCount, 0);
}

// With the field empty, entering clears the placeholder, the first leave shows the forum sample
// and a second leave goes back to the format text.
TEST(MainFormFields, StatsFieldBehaviour) {
  // The hint is no value: the field is empty whatever hint it shows.
  MainForm form;
  EXPECT_EQ(form.StatsField, "");
  EXPECT_EQ(form.StatsPlaceholder, kStatsPlaceholderFormat);
  OnStatsFieldEntered(form);
  EXPECT_EQ(form.StatsPlaceholder, "");
  OnStatsFieldLeft(form);
  EXPECT_EQ(form.StatsPlaceholder, kStatsPlaceholderForum);
  OnStatsFieldLeft(form);
  EXPECT_EQ(form.StatsPlaceholder, kStatsPlaceholderFormat);
  EXPECT_EQ(form.StatsField, "");

  form.StatsField = "新手";
  OnStatsFieldChanged(form, false);
  EXPECT_EQ(form.StatsPlaceholder, "");
  // Text such as "新手" shows the tour hint instead of a placeholder, and numeric text clears that
  // hint.
  EXPECT_EQ(form.StatsHint, kTourStatsHint);
  form.StatsField = "90 1327";
  OnStatsFieldChanged(form, false);
  EXPECT_EQ(form.StatsHint, "");
  EXPECT_FALSE(form.StatsAutoSelect);
  // Leaving a field that holds text shows no hint and keeps the text.
  OnStatsFieldLeft(form);
  EXPECT_EQ(form.StatsField, "90 1327");
  EXPECT_EQ(form.StatsPlaceholder, "");
}

// The hint shows the grade sum: 22+26+17+19+16 = 100. The grades plus ratio 20 match
// SpeciesRefField, so the species name stays as a small label. Changing the last grade to 17 gives
// 101 and the label "自訂".
TEST(MainFormFields, GradesHintAndNameLabel) {
  MainForm form;
  form.SpeciesName = "改造烈風哥布林(變異)";
  form.GradesField = "22 26 17 19 16";
  form.RatioField = "20";
  form.SpeciesRefField = "22 26 17 19 16 20";
  OnGradesOrRatioChanged(form);
  EXPECT_EQ(form.GradesHint, "總成長檔:100");
  EXPECT_EQ(form.NameLabel, form.SpeciesName);
  EXPECT_TRUE(form.NameLabelSmall);
  form.GradesField = "22 26 17 19 17";
  OnGradesOrRatioChanged(form);
  EXPECT_EQ(form.NameLabel, "自訂");
  EXPECT_EQ(form.GradesHint, "總成長檔:101");
}

}  // namespace
}  // namespace zorvane
