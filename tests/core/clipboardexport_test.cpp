/*
 * Tests the clipboard text built from a pet's state and from a calculation summary, in long, short
 * and table forms, each line ending in "\r\n". Example builds a level-30 pet obtained at level 5
 * in series 2, with full grades and 3 points in 力量. The variant tests then change drops, points,
 * level or species data and compare prefixes of the text.
 */
#include "simulation/clipboardexport.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Level 30 obtained at 5 in series 2, full grades, 3 points in 力量.
struct Example {
  // pet.state points at s, so a copied Example would still point at the original's s.
  SimState s;
  ClipPet pet;
  Example() {
    s.level = 30;
    s.obtainedLevel = 5;
    s.series = 2;
    s.grades = {22, 26, 17, 19, 16};
    s.added = {0, 3, 0, 0, 0};
    pet.present = true;
    pet.state = &s;
    pet.hasSpeciesData = true;
    pet.maxGrades = {22, 26, 17, 19, 16};
    pet.name = pet.nameLabel = "虎人";
    // The 力量 line prints 40 from this field and "(+3)" from added.
    pet.bpField = "12 40 15 20 10";
    pet.statsField = "713 412 286 163 177 100 100";
  }
};

TEST(ClipboardExport, LongFormExample) {
  Example e;
  EXPECT_EQ(ClipboardText(ClipForm::Long, e.pet, {}),
            "30等 5練2系 滿檔 虎人 \r\nBP:體力12 力量40(+3) 強度15 速度20 魔法10\r\n"
            "生命713 魔力412 攻擊286 防禦163 敏捷177 精神100 回復100\r\n");
}

TEST(ClipboardExport, LongFormVariants) {
  Example e;
  // Drops, a negative point count, fractional level.
  e.s.grades = {21, 26, 15, 19, 16};
  e.s.added = {0, 0, 0, 0, -2};
  e.s.level = 30.5;
  const std::string t = ClipLongForm(e.pet);
  // Grades 21 and 15 against the maximums 22 and 17 give drops of 1 體 and 2 防, 3 in total. A
  // negative point count prints "未加點".
  EXPECT_EQ(t.rfind("30.5等 5練2系 3檔 1體2防 虎人 未加點\r\n", 0), 0u);
  EXPECT_NE(t.find("魔法10(-2)\r\n"), std::string::npos);

  // Obtained at level 1, no points, not levelled: no "練", no "未加點".
  e.s.level = 1;
  e.s.obtainedLevel = 1;
  e.s.added = {};
  EXPECT_EQ(ClipLongForm(e.pet).rfind("1等 3檔 1體2防 虎人 \r\n", 0), 0u);

  // Without species data: the grades themselves, and a made-up name.
  e.pet.hasSpeciesData = false;
  e.pet.maxGrades = {-1, 0, 0, 0, 0};
  // Without species data the long form prints the grade sum, 21+26+15+19+16 = 97, then each grade.
  EXPECT_EQ(ClipLongForm(e.pet).rfind("1等 97檔 21體26力15防19敏16魔 自造寵物 \r\n", 0), 0u);
}

TEST(ClipboardExport, ShortAndTableForms) {
  Example e;
  EXPECT_EQ(ClipboardText(ClipForm::Short, e.pet, {}),
            "30等虎人(5練2系) 生命713 魔力412 攻擊286 防禦163 敏捷177 精神100 回復100\r\n");
  EXPECT_EQ(ClipboardText(ClipForm::Table, e.pet, {}), " 30| 713| 412| 286| 163| 177|100|100| 虎人\r\n");
  e.pet.nameLabel = "無資料寵物";
  e.pet.statsField = "713 412 286 163 177 -20 100";
  // The label "無資料寵物" leaves the name column blank, and a negative spirit of -20 still fits its
  // column.
  EXPECT_EQ(ClipboardText(ClipForm::Table, e.pet, {}), " 30| 713| 412| 286| 163| 177|-20|100 \r\n");
}

TEST(ClipboardExport, CalculationSummary) {
  ClipPet none;
  ClipCalculation calc;
  EXPECT_EQ(ClipboardText(ClipForm::Long, none, calc), "");  // no pet, no calculation
  calc.present = true;
  calc.inputLine = "90血1327魔2694攻363防453敏286";
  EXPECT_EQ(ClipboardText(ClipForm::Long, none, calc), "");  // no range left
  // A drop range of 2 to 4 prints "2C4" with the series. When the minimum equals the maximum it
  // prints "2檔", and series 0 is left out.
  calc.dropMin = 2;
  calc.dropMax = 4;
  calc.series = 1;
  calc.sureDrops = {1, 0, 0, 0, 1};
  EXPECT_EQ(ClipboardText(ClipForm::Long, none, calc),
            "2C4 1系  穩掉: 1體 1魔 90血1327魔2694攻363防453敏286");
  calc.dropMax = 2;
  calc.series = 0;
  calc.sureDrops = {};
  EXPECT_EQ(ClipSummary(calc), "2檔 90血1327魔2694攻363防453敏286");
}

TEST(ClipboardExport, ShortestText) {
  EXPECT_EQ(ShortestText(12), "12");
  EXPECT_EQ(ShortestText(12.5), "12.5");
  EXPECT_EQ(ShortestText(-2), "-2");
  EXPECT_EQ(ShortestText(0.1), "0.1");
  EXPECT_EQ(ShortestText(0), "0");
}

}  // namespace
