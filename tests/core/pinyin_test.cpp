#include "catalogue/pinyin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/simplified.h"
#include "common/embedded.h"

namespace zorvane {
namespace {

TEST(PinyinTest, TableIsComplete) {
  // The generated table must load whole: a few hundred syllables, and the common
  // characters of species names all have a reading.
  EXPECT_GT(PinyinSyllableCount(), 390);
  EXPECT_LT(PinyinSyllableCount(), 450);
  EXPECT_EQ(PinyinSyllable(1), "a");
  EXPECT_EQ(PinyinSyllable(PinyinSyllableCount()), "zuo");
  EXPECT_EQ(PinyinSyllable(0), "");
  EXPECT_EQ(PinyinSyllable(PinyinSyllableCount() + 1), "");
  EXPECT_EQ(PinyinSyllable(PinyinIndex(0xBB, 0xA2)), "hu");  // 虎 in GBK
  EXPECT_EQ(PinyinIndex(0x80, 0xA2), 0);
  EXPECT_EQ(PinyinIndex(0xBB, 0x3F), 0);
}

TEST(PinyinTest, Conversions) {
  struct Case {
    const char* text;
    int flags;
    int maxLength;
    const char* expected;
  };
  const Case cases[] = {
      {"虎人", 2, 255, "hr"},
      {"虎人", 0, 255, "hr"},
      {"虎人", 1, 255, "huren"},
      {"虎人", 2, 1, "h"},
      {"鋼人77號", 2, 255, "gr77h"},  // digits kept, traditional characters read
      {"Ab-c d", 0, 255, "Abcd"},     // ASCII letters kept as typed, symbols dropped
      {"Ab-c d", 4, 255, "Ab-c d"},   // ... unless symbols are kept
      {"ＡＢ１！", 0, 255, "AB1"},    // full-width ASCII (row 0xA3)
      {"ＡＢ１！", 4, 255, "AB1!"},
      {"①⑵⒛Ⅻ", 0, 255,
       "1220"
       "12"},                     // numbered symbols of row 0xA2
      {"αΒψΩ", 0, 255, "abpso"},  // Greek letters of row 0xA6
      {"朱德卡(日)", 2, 255, "zdkr"},
      {"億萬兩招財貓？", 2, 255, "ywlzcm"},  // the full-width question mark is a symbol
      {"あ", 0, 255, ""},                    // a GBK character without a reading
      {"あ", 2, 255, "?"},
      {"ꙮ", 2, 255, ""},            // no GBK form at all: lost in the conversion
      {"\xff\xfe虎", 2, 255, "h"},  // broken UTF-8 is skipped
      {"", 3, 255, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PinyinInitials(c.text, c.flags, c.maxLength), c.expected);
  }
}

TEST(PinyinTest, FoldAndCustomKeys) {
  EXPECT_EQ(FoldCharacters("紅色口臭鬼"), "红色口臭鬼");
  EXPECT_EQ(FoldCharacters("雛鳥·金雞"), "雏鸟金雞");
  EXPECT_EQ(FoldCharacters("重行維戌"), "宠型為戊");
  EXPECT_EQ(SpeciesKey("紅色口臭鬼"), "hskcg");
  EXPECT_EQ(SpeciesKey("重裝行者"), "czxz");  // 重→宠 and 行→型 choose the reading
  EXPECT_EQ(SpeciesKey("虎人あ"), "hr?");
  EXPECT_EQ(SpeciesKey("QBT改·Ｘ"), "qbtgx");  // keys are lower case, as the search's match text
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "虎";
  EXPECT_EQ(SpeciesKey(longName).size(), 255u);
}

TEST(SimplifiedTest, TraditionalVariants) {
  if (!SimplifiedInputAvailable()) GTEST_SKIP() << "OpenCC not available";
  auto v = TraditionalVariants("鬼灵");
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.front(), "鬼靈");
  EXPECT_TRUE(TraditionalVariants("鬼靈").empty());
  EXPECT_TRUE(TraditionalVariants("hr 123").empty());
  EXPECT_NO_THROW(TraditionalVariants("\xe9\xac\xbc\xff\xfe"));
}

}  // namespace
}  // namespace zorvane
