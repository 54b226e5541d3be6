// The small text helpers every layer shares: the edge cases where a hand-written loop
// usually goes wrong (overlaps, parts a removal brings together, empty parts, white space
// that is not a blank).
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvane {
namespace {

TEST(Text, RemoveAllAndReplaceAll) {
  struct Case {
    std::string text, part, removed, replacedByX;
  };
  const Case cases[] = {
      {"?1 90 ?2", "?", "1 90 2", "X1 90 X2"},
      {"??11", "?1", "", "?X1"},  // a removal brings "?1" together again; a replacement does not
      {"aaaa", "aa", "", "XX"},
      {"時時長長", "時長", "", "時X長"},
      {"abc", "", "abc", "abc"},  // an empty part changes nothing
      {"", "a", "", ""},
      {"妖狐妖狐", "妖狐", "", "XX"},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    RemoveAll(t, c.part);
    EXPECT_EQ(t, c.removed) << c.text << " without " << c.part;
    EXPECT_EQ(ReplaceAll(c.text, c.part, "X"), c.replacedByX) << c.text << " " << c.part;
  }
}

TEST(Text, TrimTakesEveryControlCharacterAsWhiteSpace) {
  EXPECT_EQ(Trim(" \t\r\n 90 血 \x01"), "90 血");
  EXPECT_EQ(Trim("\u3000妖狐"), "\u3000妖狐");  // an ideographic space is text, not a control byte
  EXPECT_EQ(TrimRight("  a \n"), "  a");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Words("  體 力\t防  "), (std::vector<std::string>{"體", "力", "防"}));
}

}  // namespace
}  // namespace zorvane
