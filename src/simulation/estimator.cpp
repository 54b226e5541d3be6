/*
 * Estimates a pet's grades and its other five stats from its 生命 and 魔力 at a level.
 * ReadEstimatorInput gathers the page, tools-window and main-window fields into an EstimatorInput,
 * or sets a message. RunEstimator walks every grade combination between the lower and upper
 * limits. For each combination it tries every spread of ten bonus points from Spreads, and keeps
 * those whose computed 生命 and 魔力 match the typed values within small margins. A Tracker collects
 * the stat and grade ranges of the kept cases. FormatEstimatorReport turns these ranges into the
 * label and a CRLF clipboard copy, and EstimateFromPage chains the steps.
 */
#include "simulation/estimator.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {
namespace {

using LD = Extended;

// Every random spread r1..r5 with each part 0..5 and sum 10, r1 outermost.
const std::vector<std::array<int, 5>>& Spreads() {
  // The list is built once, on the first call, into a function-local static. It holds 651 spreads:
  // C(14,4) = 1001 minus 5·C(8,4) = 350 with a part above 5.
  static const std::vector<std::array<int, 5>> spreads = [] {
    std::vector<std::array<int, 5>> v;
    for (int a = 0; a <= 5; ++a)
      for (int b = 0; b <= 5; ++b)
        for (int c = 0; c <= 5; ++c)
          for (int d = 0; d <= 5; ++d) {
            const int e = 10 - a - b - c - d;
            if (e >= 0 && e <= 5) v.push_back({a, b, c, d, e});
          }
    return v;
  }();
  return spreads;
}

int TruncInt(LD v) { return IntegralToInt(Trunc(v)); }

// The drop limits of page 2, read by character position as the engine reads
// them: number i in characters 2i−1..2i, the second five in 2i+9..2i+10.
void ApplyLimits(const std::string& field, const GradeSet& G, std::array<int, 5>& lower,
                 std::array<int, 5>& upper) {
  std::string text = field;
  const int count = ParseNumberList(text, false);
  // Reads the two characters at a 0-based position. A position past the end reads as 0.
  auto at = [&](size_t pos) { return pos < text.size() ? FirstInteger(text.substr(pos, 2)) : 0; };
  // With ten numbers, the first five are each attribute's largest drop and the second five its
  // smallest. For example, G = 20 with 3 and 1 gives lower ≥ 17 and upper 19. Five numbers fix an
  // exact drop, and any other count leaves the limits unchanged.
  if (count == 10) {
    for (int i = 0; i < 5; ++i) {
      const int most = at(2 * i), least = at(2 * i + 10);
      lower[i] = std::max(lower[i], G[i] - most);
      upper[i] = G[i] - least;
    }
  } else if (count == 5) {
    for (int i = 0; i < 5; ++i) {
      lower[i] = std::max(lower[i], G[i] - at(2 * i));
      upper[i] = lower[i];
    }
  }
}

// Each Keep or KeepGrades must run before the caller increments kept, because kept == 0 is what
// sets the first case as both minimum and maximum. In quick mode KeepGrades is never called, so
// the grade ranges keep their defaults.
struct Tracker {
  EstimatorResult r;
  void Keep(const StatSet& s) {
    const int v[5] = {TruncInt(s[kAtk]), TruncInt(s[kDef]), TruncInt(s[kAgi]), TruncInt(s[kSpi]),
                      TruncInt(s[kRec])};
    for (int k = 0; k < 5; ++k) {
      if (r.kept == 0 || v[k] < r.statMin[k]) r.statMin[k] = v[k];
      if (r.kept == 0 || v[k] > r.statMax[k]) r.statMax[k] = v[k];
    }
  }
  void KeepGrades(const GradeSet& g, int T) {
    if (r.kept == 0) {
      r.totalMin = r.totalMax = T;
      r.gradeMin = r.gradeMax = g;
      return;
    }
    r.totalMin = std::min(r.totalMin, T);
    r.totalMax = std::max(r.totalMax, T);
    for (int i = 0; i < 5; ++i) {
      r.gradeMin[i] = std::min(r.gradeMin[i], g[i]);
      r.gradeMax[i] = std::max(r.gradeMax[i], g[i]);
    }
  }
};

// Quick rejections before the spread loop: bounds that no spread of the ten
// bonus points is expected to pass.
bool QuickRejected(const BpSet& base, LD c, LD hp, LD mp) {
  BpSet probe = base;
  probe[kStr] += 10 * c;
  StatSet s = StatsFromBp(probe);
  if (hp < Trunc(s[kHp]) && mp < Trunc(s[kMp])) return true;
  probe = base;
  probe[kMag] += 6 * c;
  s = StatsFromBp(probe);
  if (Trunc(s[kMp] + 0.2L) < mp) return true;
  probe = base;
  probe[kVit] += 8.1L * c;
  s = StatsFromBp(probe);
  return Trunc(s[kHp] + 0.2L) < hp;
}

// For example, 5 and 5 give "5", and 3 and 7 give "3~7".
std::string Range(int lo, int hi) {
  return lo == hi ? std::to_string(lo) : std::to_string(lo) + "~" + std::to_string(hi);
}

}  // namespace

int ReadObtainedAbility(const std::string& text, std::array<int, 7>& out) {
  // Find the digit runs ourselves so the sixth can see a "-" just before it.
  std::vector<std::pair<size_t, int>> runs;
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    runs.push_back({start, FirstInteger(std::string_view(text).substr(start, i - start))});
  }
  const int n = static_cast<int>(runs.size());
  // Only five or seven digit runs are accepted. Otherwise 0 is returned and out is left untouched.
  if (n != 5 && n != 7) return 0;
  out = {};
  for (int k = 0; k < n; ++k) out[k] = runs[k].second;
  if (n == 7) {
    const size_t p = runs[5].first;
    // A "-" right before the sixth run, or one character before it as in "- 5", makes 精神 negative.
    // The sign is fixed before PutMagicSecond sees the values.
    const bool minus = (p >= 1 && text[p - 1] == '-') || (p >= 2 && text[p - 2] == '-');
    if (minus) out[5] = -out[5];
  }
  PutMagicSecond(out);
  return n;
}

std::optional<EstimatorInput> ReadEstimatorInput(const EstimatorPage& pages, const ToolsForm& tools,
                                                 const MainForm& main, const SessionOptions& options,
                                                 std::string& message) {
  EstimatorInput in;
  bool ok = true;
  in.obtainedLevel = std::max(1, FirstInteger(pages.EstimatorObtainedField));
  const int typedLevel = FirstInteger(pages.EstimatorLevelField);
  // Checking goes on after a failure, so message holds the last failing check, in this order:
  // level, 生命/魔力, grades, ratio.
  if (typedLevel < in.obtainedLevel) {
    message = kEstLevelError;
    ok = false;
  }
  // The target level is at least 2, even when the field is lower.
  in.level = std::max(2, typedLevel);
  std::string hpmp = pages.EstimatorHpMpField;
  std::vector<int> nums;
  if (ParseNumberList(hpmp, false, false, &nums) != 2) {
    message = kEstHpMpError;
    ok = false;
  } else {
    in.hp = nums[0];
    in.mp = nums[1];
  }
  std::string grades = main.GradesField;
  nums.clear();
  if (ParseNumberList(grades, false, false, &nums) != 5) {
    message = kEstGradeError;
    ok = false;
  } else {
    // Negative grades count as 0.
    for (int i = 0; i < 5; ++i) in.G[i] = std::max(0, nums[i]);
  }
  const int ratio = FirstInteger(main.RatioField);
  if (ratio == 0) {
    message = kEstRatioError;
    ok = false;
  }
  if (!ok) return std::nullopt;
  // A ratio of 0 was rejected above, so K is ratio/20. For example, 30 gives 1.5.
  in.K = static_cast<LD>(ratio) / 20.0L;
  in.attribute =
      pages.EstimatorAttribute >= 1 && pages.EstimatorAttribute <= 5 ? pages.EstimatorAttribute : 0;
  in.quick = options.CalcMode == kModeWild;
  for (int i = 0; i < 5; ++i) {
    // By default each grade may drop up to 4, but never below 0.
    in.lower[i] = std::max(in.G[i] - 4, 0);
    in.upper[i] = in.G[i];
  }
  if (options.LimitsChanged) ApplyLimits(tools.DropRangeField, in.G, in.lower, in.upper);
  // Obtained stats are read only outside quick mode, and only when their switch is on.
  if (!in.quick && options.ObtainedStatsSwitch)
    in.obtainedCount = ReadObtainedAbility(tools.ObtainedStatsField, in.obtained);
  return in;
}

Extended StatOfBp(const BpSet& bp, int j) {
  LD acc = 0.0L;
  // The terms are summed in attribute order 0..4, starting from acc.
  for (int k = 0; k < 5; ++k) acc = bp[k] * kStatCoef[k][j] + acc;
  LD v = 1.0L * kStatConst[j] + acc;
  const LD r = Round4(v);
  // v is replaced by its four-decimal rounding only when the two differ and the 15-digit text is
  // at least 9 characters long. For example, 12.5 (4 characters) stays as it is, while a noisy
  // value of 17 characters is rounded.
  if (r != v && TextLength(v) >= 9) v = r;
  return v;
}

EstimatorResult RunEstimator(const EstimatorInput& in) {
  Tracker track;
  // c is the BP per grade point at the obtained level.
  const LD c = 0.2L * in.K + LD(0.045L) * (in.obtainedLevel - 1);
  const int levels = in.level - in.obtainedLevel;
  // The quick-mode tolerance is L0−6, but at least 10. For example, L0 = 20 gives 14 and L0 = 5
  // gives 10.
  const LD t = in.obtainedLevel - 6 >= 10 ? in.obtainedLevel - 6 : 10;
  const LD hp = in.hp, mp = in.mp;
  const auto& spreads = Spreads();
  GradeSet g{};
  BpSet grown{};  // level part: growth since L0 plus the added points
  for (g[0] = in.lower[0]; g[0] <= in.upper[0]; ++g[0])
    for (g[1] = in.lower[1]; g[1] <= in.upper[1]; ++g[1])
      for (g[2] = in.lower[2]; g[2] <= in.upper[2]; ++g[2])
        for (g[3] = in.lower[3]; g[3] <= in.upper[3]; ++g[3])
          for (g[4] = in.lower[4]; g[4] <= in.upper[4]; ++g[4]) {
            const int T = g[0] + g[1] + g[2] + g[3] + g[4];
            for (int i = 0; i < 5; ++i)
              grown[i] = static_cast<LD>(levels) * Growth(g[i]) + (in.attribute == i + 1 ? levels : 0);
            // Quick mode assumes two bonus points on each attribute. It keeps the case when mp is
            // within ±t and hp within ±0.8t, and skips the spreads and grade tracking.
            if (in.quick) {
              BpSet bp{};
              for (int i = 0; i < 5; ++i) bp[i] = static_cast<LD>(g[i] + 2) * c + grown[i];
              const StatSet s = StatsFromBp(bp);
              if (mp > s[kMp] - t && mp < s[kMp] + t && hp > s[kHp] - 0.8L * t && hp < s[kHp] + 0.8L * t) {
                track.Keep(s);
                ++track.r.kept;
              }
              continue;
            }
            BpSet base{};
            for (int i = 0; i < 5; ++i) base[i] = static_cast<LD>(g[i]) * c + grown[i];
            // The probes can be turned off with noQuickRejections, so every spread is then tried.
            if (!in.noQuickRejections && QuickRejected(base, c, hp, mp)) continue;
            // BP of each attribute for each bonus value 0..5.
            std::array<std::array<LD, 6>, 5> byBonus{};
            for (int i = 0; i < 5; ++i)
              for (int b = 0; b <= 5; ++b) byBonus[i][b] = static_cast<LD>(g[i] + b) * c + grown[i];
            for (const auto& r : spreads) {
              const BpSet bp = {byBonus[0][r[0]], byBonus[1][r[1]], byBonus[2][r[2]], byBonus[3][r[3]],
                                byBonus[4][r[4]]};
              // 生命 and 魔力 decide; the other stats only matter for a kept answer.
              const LD hpStat = StatOfBp(bp, kHp);
              // For example, hpStat 100.85 gives Trunc(101.05) = 101 and Trunc(100.77) = 100, so
              // hp 100 or 101 passes. 魔力 uses a 0.1 lower margin instead of 0.08.
              if (!(Trunc(hpStat + 0.2L) >= hp && hp >= Trunc(hpStat - 0.08L))) continue;
              const LD mpStat = StatOfBp(bp, kMp);
              if (!(Trunc(mpStat + 0.2L) >= mp && mp >= Trunc(mpStat - 0.1L))) continue;
              if (in.obtainedCount > 0) {
                BpSet ob{};
                // The obtained stats are computed at the obtained level, from grades plus bonus
                // times c, with no growth. Only the first obtainedCount stats are compared, each
                // truncated with a guard.
                for (int i = 0; i < 5; ++i) ob[i] = static_cast<LD>(g[i] + r[i]) * c;
                const StatSet os = StatsFromBp(ob);
                bool pass = true;
                for (int k = 0; k < in.obtainedCount && pass; ++k)
                  pass = in.obtained[k] == TruncInt(os[k] + 0.00001L);
                if (!pass) continue;
              }
              track.Keep(StatsFromBp(bp));
              track.KeepGrades(g, T);
              ++track.r.kept;
            }
          }
  return track.r;
}

EstimatorReport FormatEstimatorReport(const EstimatorInput& in, const EstimatorResult& r) {
  EstimatorReport out;
  if (r.kept == 0) {
    out.label = kEstNoAnswer;
    return out;
  }
  std::string dropLine;
  if (!in.quick) {
    int G = 0;
    for (int v : in.G) G += v;
    // The smallest grade total gives the largest drop, so a range reads largest drop first. For
    // example, G = 100 with totals 95..97 gives "5~3檔".
    dropLine = r.totalMin == r.totalMax
                   ? std::to_string(G - r.totalMin) + "檔"
                   : std::to_string(G - r.totalMin) + "~" + std::to_string(G - r.totalMax) + "檔";
    // Per-attribute drops are listed only when the total drop is not zero.
    if (dropLine != "0檔") {
      dropLine += "，";
      for (int i = 0; i < 5; ++i) {
        dropLine += kBpShortLabels[i];
        dropLine += r.gradeMin[i] == r.gradeMax[i] ? std::to_string(in.G[i] - r.gradeMin[i])
                                                   : std::to_string(in.G[i] - r.gradeMin[i]) + "~" +
                                                         std::to_string(in.G[i] - r.gradeMax[i]);
        dropLine += " ";
      }
    }
    dropLine += "\r";
  }
  static const char* const kLabels[5] = {"攻擊 ", "防禦 ", "敏捷 ", "精神 ", "回復 "};
  for (int k = 0; k < 5; ++k) {
    if (k > 0) out.label += "\r";
    out.label += std::string(kLabels[k]) + Range(r.statMin[k], r.statMax[k]) + " ";
  }
  // Only the clipboard copy starts with the drop line. The label shows only the five stat ranges.
  const std::string clip = dropLine + out.label;
  for (char ch : clip) {
    if (ch == '\r')
      out.clipboard += "\r\n";
    else
      out.clipboard += ch;
  }
  return out;
}

std::string EstimateFromPage(EstimatorPage& pages, const ToolsForm& tools, const MainForm& main,
                             const SessionOptions& options) {
  std::string message;
  const auto in = ReadEstimatorInput(pages, tools, main, options, message);
  // On a read error the message goes to the label and nothing is copied.
  if (!in) {
    pages.EstimatorResult = message;
    return {};
  }
  const EstimatorReport report = FormatEstimatorReport(*in, RunEstimator(*in));
  pages.EstimatorResult = report.label;
  return report.clipboard;
}

}  // namespace zorvane
