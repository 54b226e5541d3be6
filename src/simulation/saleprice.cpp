/*
 * Works backwards from a shop's sale price to the level at which a pet was obtained. For each card
 * kind's coefficient k (5, 10 or 25) it solves the price formula for that level, then picks one
 * card kind by a fixed preference. The page wrapper reads the fields, calls the finder, and writes
 * back the message, page 1's obtained level and the card button.
 */
#include "simulation/saleprice.h"

#include <algorithm>
#include <cmath>

#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {
namespace {

struct Root {
  Extended x = 0;
  bool whole = false;
};

// Solves P = 10L² + kL + 50 − 10x² for x. A negative square is clamped to 0, and a root of 0 never
// counts as whole. Example: L 10, P 850, k 5 gives v = (1000 + 50 − 850 + 50) / 10 = 25, so x is 5
// and whole.
Root ObtainedRoot(long long L, long long P, int k) {
  const Extended l = static_cast<Extended>(L);
  const Extended v = (10.0L * l * l + k * l - static_cast<Extended>(P) + 50.0L) / 10.0L;
  Root r;
  r.x = std::sqrt(std::max<Extended>(0, v));
  r.whole = r.x > 0 && r.x - Trunc(r.x) < 0.001L;
  return r;
}

}  // namespace

SalePriceResult FindObtainedLevel(long long L, long long P, bool goldSelected) {
  SalePriceResult out;
  if (L < 2 || P <= 10) return out;
  out.inputOk = true;
  const Root normal = ObtainedRoot(L, P, 5), silver = ObtainedRoot(L, P, 10), gold = ObtainedRoot(L, P, 25);
  // 普 wins whenever it fits. 銀 comes next, unless 金 also fits and is selected. Otherwise 金 stays
  // chosen even with a fractional root, which leaves found false.
  Root chosen = gold;
  out.card = kCardGold;
  if (normal.whole) {
    chosen = normal;
    out.card = kCardNormal;
  } else if (silver.whole && !(gold.whole && goldSelected)) {
    chosen = silver;
    out.card = kCardSilver;
  }
  if (chosen.whole) {
    out.found = true;
    // Far beyond any real level the root no longer fits an int: treat it as no answer.
    if (chosen.x >= 2147483647.0L)
      out.found = false;
    else
      out.obtainedLevel = IntegralToInt(Trunc(chosen.x));
  }
  return out;
}

SalePriceResult FindSaleObtainedLevel(SalePricePage& pages, ToolsForm& tools, const MainForm& main) {
  long long L = FirstInteger(pages.PriceLevelField);
  if (L == 0) L = FirstInteger(main.LevelField);
  L = std::max(1LL, L);
  // An empty price reaches the finder as 10 and fails its P > 10 check.
  const long long P = std::max(10LL, static_cast<long long>(FirstInteger(pages.PriceField)));
  // The field is reset before the finder runs, so every failing path leaves "1" there.
  tools.ObtainedLevelField = "1";
  const SalePriceResult r = FindObtainedLevel(L, P, pages.Card == kCardGold);
  if (!r.inputOk) {
    pages.PriceMessage = std::string(kPriceCheckInput);
    return r;
  }
  if (!r.found) {
    pages.PriceMessage = std::string(kPriceNotWhole);
    return r;
  }
  pages.PriceMessage = "入手等級：" + std::to_string(r.obtainedLevel) + "，已自動修改";
  tools.ObtainedLevelField = std::to_string(r.obtainedLevel);
  pages.Card = r.card;
  return r;
}

}  // namespace zorvane
