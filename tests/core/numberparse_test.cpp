/*
 * Table-driven checks of three text helpers. FirstInteger takes the first signed integer out of
 * mixed text. ParseNumberList rewrites a string in place as a space-separated list of its numbers
 * and fills a vector. HalfWidthDigits turns full-width digits and the full-width minus into ASCII
 * in place and reports whether anything changed. Each row carries its own input and expectation,
 * and the streamed text or SCOPED_TRACE names the failing row.
 */
#include "common/numberparse.h"

#include <gtest/gtest.h>

#include "common/halfwidth.h"

namespace zorvane {
namespace {

// A minus counts only directly before a digit, so "--5" gives -5 while "-" and "血-" give 0.
// Reading stops at the first non-digit, so "1.5" gives 1. A value outside int range, such as
// 2147483648, yields 0 instead of wrapping.
TEST(NumberParseTest, FirstInteger) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"等級90", 90},
      {"a-12b", -12},
      {"1.5", 1},
      {"", 0},
      {"abc", 0},
      {"--5", -5},
      {"x-0y", 0},
      {"007", 7},
      {"12 34", 12},
      {"-", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"99999999999999999999", 0},
      {"血-", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstInteger(c.text), c.value) << c.text;
}

// keepMinus decides whether a minus glued to digits makes a number negative. Without it, "5-3 -2"
// becomes "5 3 2". A lone minus only separates, even with keepMinus. Text without digits is left
// as it was, and sorting keeps duplicates ("30 4 17 4 -1" becomes "1 4 4 17 30").
TEST(NumberParseTest, ParseNumberList) {
  const struct {
    const char* name;
    const char* in;
    bool sort, keepMinus;
    int count;
    const char* out;
  } cases[] = {
      {"forum line", "90血1327魔2694攻363防453敏286", false, false, 6, "90 1327 2694 363 453 286"},
      {"no digits: unchanged", "格式:血魔攻防敏", false, false, 0, "格式:血魔攻防敏"},
      {"empty", "", false, false, 0, ""},
      {"extra blanks", "   12    34  ", false, false, 2, "12 34"},
      {"minus separates user input", "5-3 -2", false, false, 3, "5 3 2"},
      {"sorted", "30 4 17 4 -1", true, false, 5, "1 4 4 17 30"},
      {"catalogue negatives", "-1 20 -3", false, true, 3, "-1 20 -3"},
      {"lone minus is a separator", "4 - 5 -  6", false, true, 3, "4 5 6"},
      {"sorted negatives", "3,-1,2", true, true, 3, "-1 2 3"},
      {"leading zeros normalised", "007 010", false, false, 2, "7 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.in;
    std::vector<int> numbers;
    // The returned count must agree with the vector's size, which is checked two lines below.
    EXPECT_EQ(ParseNumberList(text, c.sort, c.keepMinus, &numbers), c.count);
    EXPECT_EQ(text, c.out);
    EXPECT_EQ(static_cast<int>(numbers.size()), c.count);
  }
}

// Only full-width digits and the minus are converted. The flag is true only when at least one byte
// changed, so already half-width text, empty text and a truncated trailing sequence all report
// false.
TEST(NumberParseTest, HalfWidthDigits) {
  const struct {
    const char* in;
    const char* out;
    bool changed;
  } cases[] = {
      {"９０血１３２７魔２６９４", "90血1327魔2694", true},
      {"精－１５ 回0", "精-15 回0", true},
      {"90血1327", "90血1327", false},
      {"ＡＢ！", "ＡＢ！", false},      // other full-width signs stay
      {"\xEF\xBC", "\xEF\xBC", false},  // a cut-off sequence is left alone
      {"", "", false},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(HalfWidthDigits(text), c.changed) << c.in;
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
}  // namespace zorvane
