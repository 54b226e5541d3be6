#include "simulation/saleprice.h"

#include <gtest/gtest.h>

#include "common/mainform.h"
#include "common/toolsform.h"
#include "common/toolspages.h"

using namespace zorvane;

namespace {

// The price a shop pays for a pet obtained at x and now at L with card constant k.
long long Price(long long L, long long x, int k) { return 10 * L * L + k * L + 50 - 10 * x * x; }

TEST(SalePrice, FindsObtainedLevelAndCard) {
  struct Case {
    const char* name;
    long long L, P;
    bool gold;
    bool found;
    int level, card;
  };
  const Case cases[] = {
      {"normal example", 10, 1090, false, true, 1, kCardNormal},
      {"normal at 7", 30, Price(30, 7, 5), false, true, 7, kCardNormal},
      {"silver", 20, Price(20, 5, 10), false, true, 5, kCardSilver},
      {"gold", 40, Price(40, 10, 25), false, true, 10, kCardGold},
      // x(10) = 1 and x(25) = 4 are both whole: the selected 金 button decides.
      {"silver over gold", 10, 1140, false, true, 1, kCardSilver},
      {"gold selected", 10, 1140, true, true, 4, kCardGold},
      {"not whole", 10, 1091, false, false, 0, kCardGold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SalePriceResult r = FindObtainedLevel(c.L, c.P, c.gold);
    EXPECT_TRUE(r.inputOk);
    EXPECT_EQ(r.found, c.found);
    if (c.found) {
      EXPECT_EQ(r.obtainedLevel, c.level);
      EXPECT_EQ(r.card, c.card);
    }
  }
  EXPECT_FALSE(FindObtainedLevel(1, 1090, false).inputOk);
  EXPECT_FALSE(FindObtainedLevel(10, 10, false).inputOk);
  EXPECT_TRUE(FindObtainedLevel(10, 11, false).inputOk);
}

TEST(SalePrice, HandlerWritesPageAndObtainedLevel) {
  ToolsPages pages;
  ToolsForm tools;
  MainForm main;
  tools.ObtainedLevelField = "9";
  pages.PriceLevelField = "10";
  pages.PriceField = "1090";
  pages.Card = kCardGold;
  FindSaleObtainedLevel(pages, tools, main);
  EXPECT_EQ(pages.PriceMessage, "入手等級：1，已自動修改");
  EXPECT_EQ(tools.ObtainedLevelField, "1");
  EXPECT_EQ(pages.Card, kCardNormal);

  // An empty level field takes the main window's level.
  pages.PriceLevelField.clear();
  main.LevelField = "30";
  pages.PriceField = std::to_string(Price(30, 7, 5));
  FindSaleObtainedLevel(pages, tools, main);
  EXPECT_EQ(tools.ObtainedLevelField, "7");

  // Errors leave only the obtained level reset to "1".
  tools.ObtainedLevelField = "9";
  pages.PriceField = "10";
  pages.Card = kCardSilver;
  FindSaleObtainedLevel(pages, tools, main);
  EXPECT_EQ(pages.PriceMessage, "請檢查輸入");
  EXPECT_EQ(tools.ObtainedLevelField, "1");
  EXPECT_EQ(pages.Card, kCardSilver);

  pages.PriceField = "1091";
  pages.PriceLevelField = "10";
  FindSaleObtainedLevel(pages, tools, main);
  EXPECT_EQ(pages.PriceMessage, "計算不正確，請檢查輸入");

  // Absurd input does not overflow.
  pages.PriceLevelField = "99999999999999";
  pages.PriceField = "2147483647";
  FindSaleObtainedLevel(pages, tools, main);
  EXPECT_FALSE(pages.PriceMessage.empty());
}

}  // namespace
