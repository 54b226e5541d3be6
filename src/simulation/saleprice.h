#pragma once
// Sale-price level finder (`FindSaleObtainedLevel`): the level at which a pet was obtained,
// from its current level and the price a shop pays for it, and its card kind.
#include <string>

#include "common/toolspages.h"

namespace zorvane {

struct ToolsForm;
struct MainForm;

inline constexpr const char* kPriceCheckInput = "請檢查輸入";
inline constexpr const char* kPriceNotWhole = "計算不正確，請檢查輸入";

/// Outcome of the finder for a current level L and a shop price P.
struct SalePriceResult {
  bool inputOk = false;   ///< L ≥ 2 and P > 10
  bool found = false;     ///< the chosen level is a whole number
  int obtainedLevel = 0;  ///< Trunc(level) when found
  int card = 0;           ///< CardKind of the chosen level
};

/// The shop pays P = 10·L·L + k·L + 50 − 10·x·x for a pet obtained at level x and
/// now at level L (k = 5 普, 10 銀, 25 金). goldSelected: the 金 button is selected,
/// which prefers 金 over 銀 when both fit.
SalePriceResult FindObtainedLevel(long long L, long long P, bool goldSelected);

/// Reads the sale-price page (current level falls back to the main
/// window's level), resets page 1's obtained level to "1", writes the message and,
/// when found, page 1's obtained level and the card button. Returns what the finder found.
SalePriceResult FindSaleObtainedLevel(SalePricePage& pages, ToolsForm& tools, const MainForm& main);

}  // namespace zorvane
