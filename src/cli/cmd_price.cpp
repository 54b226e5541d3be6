// zorvane-cli price: the obtained level of a pet from its sale price.
#include <cstdio>

#include "app/toolsjson.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "simulation/saleprice.h"

namespace zorvane::cli {
namespace {

const CommandDeclaration kCommand{
    "price",
    "--level 等級 --price 價格 [--card 普|銀|金]",
    "由寵物的當前等級與商店收購價格推算入手等級與圖鑒類型。",
    {{"level", "等級", "當前等級"},
     {"price", "價格", "售店價格"},
     {"card", "普|銀|金", "已選的圖鑒類型（預設 普；選 金 時銀、金皆可能則取金）"},
     {"json", nullptr, "一行 {found, obtained_level, card (0 普 1 銀 2 金), card_text, message}"}}};

// Copies level, price and card into ToolsPages, runs the sale-price search, and prints either JSON
// or the message with the card type.
int Run(const std::vector<std::string>& argv) {
  const ToolArgs a = ReadToolArgs(argv, kCommand);
  if (!a.error.empty()) return ToolFail("price", a.error);
  if (const int shown = PrintHelpIfAsked(a, kCommand); shown >= 0) return shown;
  if (!a.Has("level") || !a.Has("price")) return ToolFail("price", "需要 --level 與 --price");
  std::string bad;
  // The price may be 0 and goes up to 99999999; the level is limited by kLargestLevel.
  if (!CheckWholeNumber(a, "level", 1, kLargestLevel, bad) || !CheckWholeNumber(a, "price", 0, 99999999, bad))
    return ToolFail("price", bad);
  ToolsPages pages;
  ToolsForm tools;
  MainForm main;
  pages.PriceLevelField = a.Get("level");
  pages.PriceField = a.Get("price");
  const std::string card = a.Get("card", "普");
  static const char* const kCards[3] = {"普", "銀", "金"};
  // -1 marks "no match" until the loop finds the card's place: 普 0, 銀 1, 金 2.
  pages.Card = -1;
  for (int k = 0; k < 3; ++k)
    if (card == kCards[k]) pages.Card = k;
  if (pages.Card < 0) return ToolFail("price", "--card 只能是 普、銀 或 金");
  // The search writes its readable result into pages.PriceMessage.
  const SalePriceResult found = FindSaleObtainedLevel(pages, tools, main);
  if (a.flags.count("json")) {
    // JSON is printed with status 0 even when the message reports bad input; the result's found
    // field carries the outcome.
    std::printf("%s\n", SalePriceJson(found, pages.PriceMessage).c_str());
    return 0;
  }
  // Only these two messages count as failures in text mode; any other message is a result.
  if (pages.PriceMessage == kPriceCheckInput || pages.PriceMessage == kPriceNotWhole)
    return ToolFail("price", pages.PriceMessage);
  // pages.Card is read after the search, so it prints the card type as the search left it.
  std::printf("%s\n%s\n", pages.PriceMessage.c_str(), kCards[pages.Card]);
  return 0;
}

const Registrar kRegistrar({"price", "售價運算：由商店收購價格推算入手等級與圖鑒", Run, true});

}  // namespace
}  // namespace zorvane::cli
