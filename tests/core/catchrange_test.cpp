/*
 * Tests CatchRangeReport, which turns grade, ratio and level text plus a series number into a
 * report whose lines are separated by '\r'. Lines splits the report and Count tallies substrings,
 * so the tests check the layout by line prefixes and by counts. At level 1 the report shows lowest
 * and highest stats. At a marked level 1 or a higher level it shows per-series minimums with
 * poison lines, an index line and reference damage. Bad input gives one message constant instead
 * of a report.
 */
#include "simulation/catchrange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mainform.h"
#include "common/toolspages.h"
#include "model/attributemodel.h"

using namespace zorvane;

namespace {

// Splits only on '\r', so "a\r\rb" gives {"a", "", "b"} and a trailing '\r' adds a final empty
// line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t r = text.find('\r', start);
    out.push_back(text.substr(start, r == std::string::npos ? std::string::npos : r - start));
    if (r == std::string::npos) break;
    start = r + 1;
  }
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search resumes at p + 1, so matches may overlap: "aa" occurs twice in "aaa".
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// 虎人: 22 26 17 19 16.
CatchRangeInput Tiger(const char* level, int series = 0, const char* ratio = "20") {
  // The braces fill CatchRangeInput in the order grades, ratio, level, series.
  return {"22 26 17 19 16", ratio, level, series};
}

TEST(CatchRange, LevelOneShowsRangesAndFullGradeMinimum) {
  const std::string r = CatchRangeReport(Tiger("1"));
  const auto lines = Lines(r);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "             血  魔 攻 防 敏  精  回");
  EXPECT_EQ(lines[1].rfind("能力最低值：", 0), 0u);
  EXPECT_EQ(lines[2].rfind("能力最高值：", 0), 0u);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4].rfind("極限傷害", 0), 0u);
  EXPECT_EQ(lines[5].rfind("滿檔五圍最低值：", 0), 0u);
  // Highest 生命: grades 32 26 17 19 16 at 0.2 BP per grade → 106.4.
  EXPECT_EQ(lines[2].substr(std::string("能力最高值：").size(), 3), "106");
  EXPECT_EQ(Count(r, "中毒："), 0);
  EXPECT_EQ(Count(r, "戰慄指標"), 0);
  EXPECT_EQ(Count(r, "參考傷害"), 0);
  // 極限傷害 is the lowest 生命 minus one.
  const int lowHp = std::stoi(lines[1].substr(std::string("能力最低值：").size(), 3));
  EXPECT_EQ(lines[4], "極限傷害" + std::to_string(lowHp - 1));
}

// A "*" after level 1 replaces the ranges with series lines, and series 1 still prints only a 0系
// line.
TEST(CatchRange, MarkedLevelOneSkipsRangesAndAddsIndices) {
  const std::string r = CatchRangeReport(Tiger("1*", 1));
  const auto lines = Lines(r);
  EXPECT_EQ(Count(r, "能力最低值"), 0);
  EXPECT_EQ(lines[0].rfind("0系 五圍最低值：", 0), 0u);
  EXPECT_EQ(Count(r, "系 五圍最低值"), 1);  // series forced to 0 at level 1
  EXPECT_EQ(Count(r, "中毒："), 0);
  EXPECT_EQ(Count(r, "戰慄指標 I："), 1);
  EXPECT_EQ(Count(r, "0系0檔內舍5%參考傷害"), 1);
  EXPECT_EQ(Count(r, "0系2檔內舍5%參考傷害"), 1);
}

// Level 5 with series 1 gives a block for each of series 0 and 1, each followed by its poison
// line, then the index line and two reference-damage lines: seven lines in all.
TEST(CatchRange, LevelFiveWithTwoSeries) {
  const std::string r = CatchRangeReport(Tiger("5", 1));
  const auto lines = Lines(r);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0].rfind("0系 五圍最低值：", 0), 0u);
  EXPECT_EQ(lines[1].rfind("中毒：", 0), 0u);
  EXPECT_EQ(lines[2].rfind("1系 五圍最低值：", 0), 0u);
  EXPECT_EQ(lines[3].rfind("中毒：", 0), 0u);
  EXPECT_EQ(lines[4].rfind("戰慄指標 I：", 0), 0u);
  EXPECT_EQ(lines[5].rfind("0系0檔內舍5%參考傷害", 0), 0u);
  EXPECT_EQ(lines[6].rfind("0系2檔內舍5%參考傷害", 0), 0u);
  EXPECT_EQ(lines.size(), 7u);

  // Poison of series 0: p = 0.4·ΣBP − 12 with ΣBP of grades +10 on 魔法 at
  // c = 0.2 + 0.045·4 = 0.38: BP 8.36 9.88 6.46 7.22 9.88 → 41.8 → p = 4.72.
  EXPECT_EQ(lines[1], "中毒：4/4/5");
}

TEST(CatchRange, GradeErrorsDropsAndRatio) {
  EXPECT_EQ(CatchRangeReport({"22 26 17 19", "20", "1", 0}), "檔次資料錯誤！");
  // No pet chosen: the grade field is empty, and the page asks for a pet.
  EXPECT_EQ(CatchRangeReport({"", "20", "5", 0}), kCatchNoGrades);
  // An empty multiplier counts as 20, not as 0.
  EXPECT_EQ(CatchRangeReport(Tiger("5", 0, "")), CatchRangeReport(Tiger("5", 0, "20")));
  // A grade below 4 drops only to 0: same report as grade 0 there.
  const std::string low = CatchRangeReport({"2 26 17 19 16", "20", "1", 0});
  const std::string zero = CatchRangeReport({"0 26 17 19 16", "20", "1", 0});
  const size_t at = std::string("能力最低值：").size();
  EXPECT_EQ(Lines(low)[1].substr(at, 3), Lines(zero)[1].substr(at, 3));  // lowest 生命 uses max(g − 4, 0)

  // Absurd numbers are refused with a message rather than overflowing the stats.
  struct Absurd {
    CatchRangeInput in;
    const char* message;
  } absurd[] = {{{"22 26 17 19 16", "-2147483648", "1", 0}, kCatchRatioError},
                {{"22 26 17 19 16", "-1", "5", 0}, kCatchRatioError},
                {{"22 26 17 19 16", "101", "5", 0}, kCatchRatioError},
                {{"22 26 17 19 16", "20", "1000", 1}, kCatchLevelError},
                {{"22 26 17 19 16", "20", "2147483647*", 1}, kCatchLevelError},
                {{"22 26 17 19 2147483647", "20", "5", 0}, kCatchGradeError},
                {{"  ", "", "1", 0}, kCatchNoGrades},
                {{"22 26 17", "20", "5", 0}, kCatchGradeError}};
  // On failure the ratio text is printed, which identifies the case.
  for (const Absurd& a : absurd) EXPECT_EQ(CatchRangeReport(a.in), a.message) << a.in.ratioText;
  // Ratio 100 and level 999 are the accepted upper bounds and still produce a full report.
  EXPECT_NE(CatchRangeReport({"22 26 17 19 16", "100", "999", 1}).find("中毒"), std::string::npos);

  // ShowCatchRange takes the grades from the main form and the level from the tools page. With the
  // main form's ratio left at its default, the result matches a ratio of 20.
  ToolsPages pages;
  MainForm main;
  main.GradesField = "22 26 17 19 16";
  pages.CatchRangeLevelField = "5";
  ShowCatchRange(pages, main);
  EXPECT_EQ(pages.CatchRangeReport, CatchRangeReport(Tiger("5")));
}

}  // namespace
