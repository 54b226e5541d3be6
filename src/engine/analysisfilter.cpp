/*
 * Filters, relists and summarises the answers shown in the analysis window. FillSelectors gathers,
 * for each filter field, the distinct integer values found among the answers. SelectProcedure
 * stores the picked index, and ApplyFilterPick then keeps the answers that match every chosen
 * selector. It hides selectors on which the survivors all agree and relists through ListAnswers
 * once no pick could split them further. SkipFilter, or a field of -1, finalises a pending filter
 * request. The other functions read the same form and answer tables to fill the probability panel,
 * the details colours, the conversion grid and the clipboard text.
 */
#include "engine/analysisfilter.h"

#include <algorithm>
#include <cmath>

#include "common/numberparse.h"
#include "engine/analysisformat.h"
#include "engine/probability.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

namespace {
// Rounds to four decimals in extended precision before truncating, so a value stored just below a
// whole number lands on the integer it displays as. For example, 11.99999999 becomes 12.0000 and
// then 12, not 11.
long long IntPart4(double x) {
  Extended v = static_cast<Extended>(RoundInt(static_cast<Extended>(x) * 10000)) / 10000;
  return static_cast<long long>(std::trunc(v));
}

/// Integer part used by the common-value test: a long text is rounded to two decimals first.
long long IntPartCommon(double x) {
  // A FloatToStr text longer than eight characters means many decimals, so the value is rounded to
  // hundredths first: 14.9999999 counts as 15. Short texts such as "14.5" truncate directly, to
  // 14.
  if (FloatToStr(x).size() > 8)
    return static_cast<long long>(std::trunc(static_cast<Extended>(RoundInt(Extended(x) * 100.0L)) / 100.0L));
  return static_cast<long long>(std::trunc(x));
}

// Levelled answers expose twelve filter fields: two stats, five obtained BP and five current BP.
// Wild answers expose only the first seven.
int FieldLimit(bool levelled) { return levelled ? 12 : 7; }

// True when record r matches every chosen selector. Fields below 7 need an exact integer part.
// Current-BP fields allow a shift h whose direction depends on the growth step kind of the
// answer's grade in that stat.
bool Passes(const double* r, const AnalysisForm& form, bool levelled, int levelsGained) {
  const auto f = FilterFields(r, levelled);
  for (int k = 0; k < FieldLimit(levelled); ++k) {
    const auto& s = form.selectors[k];
    if (!s.isChosen) continue;
    if (k < 7) {
      if (static_cast<long long>(std::trunc(f[k])) != s.chosen) return false;
      continue;
    }
    const int j = k - 7;
    const int g = static_cast<int>(RoundInt(r[rec::kGrade + j]));
    // h grows with the levels gained and is clamped to [0.01, 0.1]. For example, 0 levels give
    // 0.01, 5 give 0.025, and 30 give 0.1 (0.15 is capped).
    const double h = std::min(std::max(levelsGained / 200.0, 0.01), 0.1);
    const double bp = f[k];
    auto is = [&](double x) { return static_cast<long long>(std::trunc(x)) == s.chosen; };
    // Kind 0 needs an exact match, kind 1 accepts a shift of h in either direction, and any other
    // kind accepts only a downward shift. With h = 0.05, a bp of 12.02 also matches a chosen 11
    // under the last rule.
    switch (GrowthStepKind(g)) {
      case 0:
        if (!is(bp)) return false;
        break;
      case 1:
        if (!is(bp) && !is(bp - h) && !is(bp + h)) return false;
        break;
      default:
        if (!is(bp) && !is(bp - h)) return false;
        break;
    }
  }
  return true;
}

// Pointers into each element's v buffer, not copies; they are usable only while t and its elements
// are left unchanged.
template <class T>
std::vector<const double*> Ptrs(const std::vector<T>& t) {
  std::vector<const double*> out;
  for (const auto& c : t) out.push_back(c.v.data());
  return out;
}

// Relists the current filtered set and switches the window from the filter panel to the result
// list. Drop-analysis results are copied into a local copy of the list context, so fc.list itself
// is left unchanged.
void ListFiltered(AnalysisForm& form, FilterContext& fc) {
  ListContext lc = fc.list;
  if (fc.levelled) {
    WeightCandidates(fc.answers.filteredCandidates);
    ListAnswers(form, lc, true, Ptrs(fc.answers.filteredCandidates));
  } else {
    auto& fw = fc.answers.filteredWild;
    if (fc.speciesKnown) {
      auto lines = DropAnalysis(fc.analysis, fw, static_cast<int>(fw.size()), fc.G, lc.obtainedLevel,
                                form.library ? ResultLayout::Library : ResultLayout::SinglePet);
      // probableLines keep their earlier contents when DropAnalysis returns nothing.
      if (lines) form.probableLines = *lines;
      const auto& a = fc.analysis;
      lc.consistentCount = a.consistentCount;
      lc.sureDrops = a.sureDrops;
      lc.configCount = static_cast<int>(a.configs.size());
      // Resetting the distribution matters because lc starts as a copy of fc.list. Without it, a
      // filtered set with no configurations would carry over an older table.
      lc.configDrop = {};
      if (lc.configCount > 0) DropDistributionFromConfigs(a, lc.configDrop);
    }
    ListAnswers(form, lc, false, Ptrs(fw));
  }
  form.filterPanelVisible = false;
  form.resultListVisible = true;
  form.openView = 0;
}

// Stores the per-stat and total grade minima and maxima of t. ApplyFilterPick reads filterGradeMin
// and filterGradeMax to write the drop-range field.
void FilterRanges(AnalysisForm& form, const std::vector<Candidate>& t) {
  GradeRanges g = RangesOf(Ptrs(t));
  form.filterGradeMin = g.gmin;
  form.filterGradeMax = g.gmax;
  form.filterTotalMin = g.tmin;
  form.filterTotalMax = g.tmax;
}
}  // namespace

std::array<double, 12> FilterFields(const double* r, bool levelled) {
  std::array<double, 12> f{};
  if (levelled) {
    f[0] = r[rec::kObtStats + 5];
    f[1] = r[rec::kObtStats + 6];
    for (int j = 0; j < 5; ++j) {
      f[2 + j] = r[rec::kObtBp + j];
      f[7 + j] = r[rec::kBp + j];
    }
  } else {
    f[0] = r[rec::wStats + 5];
    f[1] = r[rec::wStats + 6];
    for (int j = 0; j < 5; ++j) f[2 + j] = r[rec::wBp + j];
  }
  return f;
}

// Resets all filter state, then tallies for each usable field the distinct four-decimal integer
// parts among the records, with counts, in first-seen order. A field gets a selector only with two
// or more values, since one value cannot split the answers. For example, 30, 30, 31 give {30:2,
// 31:1} and a visible selector, while 30, 30, 30 give none.
void FillSelectors(AnalysisForm& form, bool levelled, const std::vector<const double*>& records,
                   bool fiveStatsTyped) {
  form.selectorCount = 0;
  form.lastChangedField = -1;
  form.pickedIndex = 0;
  form.filterRequest = false;
  static const char* const kNames[12] = {"精神", "回復", "體力", "力量", "強度", "速度",
                                         "魔法", "體力", "力量", "強度", "速度", "魔法"};
  for (int k = 0; k < 12; ++k) {
    auto& s = form.selectors[k];
    s = FilterSelector{};
    s.label = kNames[k];
    // Fields beyond the mode's limit, and the first two fields unless fiveStatsTyped, keep only
    // their label.
    if (k >= FieldLimit(levelled) || (k < 2 && !fiveStatsTyped)) continue;
    for (const double* r : records) {
      long long v = IntPart4(FilterFields(r, levelled)[k]);
      auto it = std::find_if(s.values.begin(), s.values.end(), [v](const auto& x) { return x.value == v; });
      if (it == s.values.end())
        s.values.push_back({v, 1});
      else
        ++it->count;
    }
    s.hasSelector = s.values.size() >= 2;
    s.visible = s.hasSelector;
    if (s.hasSelector) ++form.selectorCount;
  }
}

void SelectProcedure(AnalysisForm& form, int index) { form.pickedIndex = index; }

// A field outside 0..11 finalises, and only while filterRequest is set; an empty filtered table is
// refilled with all answers so the full set gets listed. A valid field takes the value at
// pickedIndex, clears both filtered tables, and rebuilds the table for the mode from the full
// answers. The rebuild tests every chosen selector, not only this one.
void ApplyFilterPick(AnalysisForm& form, FilterContext& fc, int field) {
  auto& ans = fc.answers;
  if (field < 0 || field >= 12) {
    if (!form.filterRequest) return;
    if (fc.levelled) {
      if (ans.filteredCandidates.empty()) ans.filteredCandidates = ans.candidates;
      FilterRanges(form, ans.filteredCandidates);
    } else if (ans.filteredWild.empty()) {
      ans.filteredWild = ans.wild;
    }
    ListFiltered(form, fc);
    form.filterRequest = false;
    return;
  }
  auto& sel = form.selectors[field];
  // A field without a selector, or an out-of-range pickedIndex, leaves everything untouched,
  // including the filtered tables.
  if (!sel.hasSelector || form.pickedIndex < 0 || form.pickedIndex >= static_cast<int>(sel.values.size()))
    return;
  ans.filteredCandidates.clear();
  ans.filteredWild.clear();
  if (!fc.levelled) {
    // A new wild pick resets the total drop range and the common series; WildKnown recomputes both
    // when the list is drawn.
    form.totalDropMin = 0;
    form.totalDropMax = 5000;
    form.commonSeries = -1;
  }
  sel.chosen = sel.values[form.pickedIndex].value;
  sel.isChosen = true;
  sel.changed = true;
  form.lastChangedField = field;

  std::vector<const double*> passed;
  if (fc.levelled) {
    for (const auto& c : ans.candidates)
      if (Passes(c.v.data(), form, true, fc.levelsGained)) ans.filteredCandidates.push_back(c);
    passed = Ptrs(ans.filteredCandidates);
    FilterRanges(form, ans.filteredCandidates);
    // While recording with a known species and several survivors, the drop-range field is written.
    // The five numbers before ';' are G minus the lowest grade, which are the largest drops, and
    // the five after it are G minus the highest grade. For example, G 20 with grades 17 to 18
    // gives 3 before and 2 after.
    if (fc.speciesKnown && passed.size() > 1 && fc.recording && fc.dropRangeField) {
      std::string a, b;
      for (int j = 0; j < 5; ++j) {
        a += std::to_string(fc.G[j] - form.filterGradeMin[j]) + " ";
        b += std::to_string(fc.G[j] - form.filterGradeMax[j]) + " ";
      }
      *fc.dropRangeField = Trim(a + ";" + b);
    }
  } else {
    for (const auto& c : ans.wild)
      if (Passes(c.v.data(), form, false, 0)) ans.filteredWild.push_back(c);
    passed = Ptrs(ans.filteredWild);
  }

  // When nothing survives, the picked selector is labelled 選錯 and the function returns without
  // relisting.
  if (passed.empty()) {
    sel.label = "選錯";
    return;
  }
  static const char* const kNames[12] = {"精神", "回復", "體力", "力量", "強度", "速度",
                                         "魔法", "體力", "力量", "強度", "速度", "魔法"};
  sel.label = kNames[field];
  // With several survivors, a selector whose integer part is the same for all of them counts as
  // settled. Such a selector is hidden unless it is the picked one or already chosen; a selector
  // whose values still differ is shown. The survivors are listed only when every selector is
  // settled.
  if (passed.size() > 1) {
    int common = 0;
    for (int k = 0; k < 12; ++k) {
      auto& s = form.selectors[k];
      if (!s.hasSelector) continue;
      const long long first = IntPartCommon(FilterFields(passed[0], fc.levelled)[k]);
      bool same = std::all_of(passed.begin(), passed.end(), [&](const double* r) {
        return IntPartCommon(FilterFields(r, fc.levelled)[k]) == first;
      });
      if (same) {
        ++common;
        if (k != field && !s.isChosen) s.visible = false;
      } else {
        s.visible = true;
      }
    }
    if (common == form.selectorCount) ListFiltered(form, fc);
  } else {
    // A single survivor is listed at once, and every unchosen selector is hidden.
    ListFiltered(form, fc);
    for (auto& s : form.selectors)
      if (s.visible && !s.isChosen) s.visible = false;
  }
}

// With no pick having narrowed the tables, this lists all answers.
void SkipFilter(AnalysisForm& form, FilterContext& fc) {
  form.filterRequest = true;
  ApplyFilterPick(form, fc, -1);
}

// The sum limit is s[1] + s[3], or 1 when that sum is not positive. The range text clamps
// negatives to 0 and uses 4 for entries 2 and 4 unless they exceed 3. For example, sure drops 1 2
// 0 1 3 give limit 3 and range "1 2 4 1 4".
void PrefillProbabilityPanel(AnalysisForm& form, const std::array<int, 5>& s) {
  int n = s[1] + s[3];
  form.sumLimitText = std::to_string(n > 0 ? n : 1);
  form.rangeText = std::to_string(std::max(s[0], 0)) + " " + std::to_string(std::max(s[1], 0)) + " " +
                   std::to_string(s[2] > 3 ? s[2] : 4) + " " + std::to_string(std::max(s[3], 0)) + " " +
                   std::to_string(s[4] > 3 ? s[4] : 4);
  for (int j = 0; j < 5; ++j) form.lowerTexts[j] = std::to_string(std::max(s[j], 0));
}

// Maps the three sum selectors, clamped to 0..3, through fixed stat tables, where the third may
// yield -1. It then normalises the upper-bound shortcuts, reads the bounds and writes both
// probabilities as text.
void CalculateDropProbability(AnalysisForm& form, const DropAnalysisState& analysis) {
  static const int kFirst[4] = {kVit, kStr, kSpd, kMag};
  static const int kSecond[4] = {kStr, kTgh, kSpd, kMag};
  static const int kThird[4] = {-1, kVit, kStr, kMag};
  const int a = kFirst[std::clamp(form.sumFirst, 0, 3)];
  const int b = kSecond[std::clamp(form.sumSecond, 0, 3)];
  const int c = kThird[std::clamp(form.sumThird, 0, 3)];

  // Shortcuts typed into the upper-bound edits.
  auto& up = form.upperTexts;
  // "c" in any edit sets all five upper bounds to 0. With a five-number range text, the range text
  // then supplies the bounds below.
  if (std::any_of(up.begin(), up.end(), [](const std::string& t) { return Trim(t) == "c"; }))
    for (auto& t : up) t.assign(1, '0');
  for (int i = 0; i < 5; ++i) {
    const std::string t = Trim(up[i]);
    // c0, 0c, d or an empty edit at position i sets that bound to 0 and every other bound to 4.
    // For example, an empty third edit gives 4 4 0 4 4.
    if (t == "c0" || t == "0c" || t == "d" || t.empty()) {
      for (int k = 0; k < 5; ++k) up[k].assign(1, k == i ? '0' : '4');
    }
  }
  std::array<int, 5> lo{}, hi{};
  for (int j = 0; j < 5; ++j) {
    lo[j] = FirstInteger(form.lowerTexts[j]);
    hi[j] = FirstInteger(up[j]);
  }
  std::string range = form.rangeText;
  std::vector<int> nums;
  // The range text replaces the upper bounds only when it parses to exactly five numbers and every
  // upper bound is 0.
  if (ParseNumberList(range, false, false, &nums) == 5 &&
      std::all_of(hi.begin(), hi.end(), [](int v) { return v == 0; }))
    for (int j = 0; j < 5; ++j) hi[j] = nums[j];

  const double ps =
      static_cast<double>(DropSumProbability(analysis, a, b, c, FirstInteger(form.sumLimitText)));
  const double pr = static_cast<double>(DropRangeProbability(analysis, lo, hi));
  // Library forms use a full-width colon and three decimals, and snap to 100% or 0% within 0.01.
  // Other forms use ':' and two decimals.
  auto text = [&](double p) {
    if (!form.library) return std::string(":") + Format("%.2f", p) + "%";
    if (100 - p < 0.01) return std::string("：100%");
    if (p < 0.01) return std::string("：0%");
    return std::string("：") + Format("%.3f", p) + "%";
  };
  form.sumResult = text(ps);
  form.rangeResult = text(pr);
}

// Returns an empty view unless details may be shown and the 1-based selection, clamped to
// listedCount, indexes the filtered table, or the full table when nothing is filtered. With five
// or seven typed stats, a typed stat lower than the answer's is coloured Aqua and a higher one
// Fuchsia. A typed 0 means not typed and stays White.
DetailsView ShowDetails(AnalysisForm& form, const FilterContext& fc, bool simulationExists,
                        bool compareObtained, const std::array<Extended, 7>& typed, int typedCount) {
  DetailsView d;
  if (!form.detailsButtonVisible || !simulationExists || form.listedCount <= 0 || form.resultSelection < 1)
    return d;
  form.resultSelection = std::min(form.resultSelection, form.listedCount);
  const auto& ans = fc.answers;
  const size_t i = static_cast<size_t>(form.resultSelection - 1);
  const double* r = nullptr;
  if (fc.levelled) {
    const auto& t = ans.filteredCandidates.empty() ? ans.candidates : ans.filteredCandidates;
    if (i < t.size()) r = t[i].v.data();
  } else {
    const auto& t = ans.filteredWild.empty() ? ans.wild : ans.filteredWild;
    if (i < t.size()) r = t[i].v.data();
  }
  if (!r) return d;
  d.shown = true;
  d.answerIndex = static_cast<int>(i);
  d.levelledControls = fc.levelled;
  d.colours.fill(StatColour::White);
  if (typedCount != 5 && typedCount != 7) return d;
  // Levelled answers compare with the obtained stats when compareObtained is set; otherwise the
  // current stats are used.
  const int base = fc.levelled && compareObtained ? rec::kObtStats : rec::kStats;
  for (int k = 0; k < typedCount; ++k) {
    double x = r[base + k];
    // Long texts round to thousandths before truncating, so 99.9999999 counts as 100, matching the
    // integer a user would type.
    long long computed = FloatToStr(x).size() > 8
                             ? static_cast<long long>(std::trunc(
                                   static_cast<Extended>(RoundInt(Extended(x) * 1000.0L)) / 1000.0L))
                             : static_cast<long long>(std::trunc(x));
    Extended t = typed[k];
    if (t == 0 || t == computed) continue;
    d.colours[k] = t < computed ? StatColour::Aqua : StatColour::Fuchsia;
  }
  return d;
}

// Estimates the grade each stat would appear to have at levels 40, 60, 80 and 100 and at a custom
// level, written with one decimal. b holds each stat's obtained base, f·(grade + bonus), and P is
// the sum of their truncated values.
void FillConversionGrid(AnalysisForm& form, const ConversionInput& in, int attribute) {
  form.addPointAttribute = attribute;
  static const char* const kAttr[6] = {"加點", "體力", "力量", "強度", "速度", "魔法"};
  form.addPointCaption = kAttr[std::clamp(attribute, 0, 5)];
  const int L0 = std::max(in.obtainedLevel, 1);
  const Extended tenth = Extended(in.ratioNumber) / 100.0L;  // 0.2·m
  // f grows by 0.045 − series/1000 per level above the first. For example, ratioNumber 20, series
  // 5 and L0 11 give 0.2 + 0.04·10 = 0.6.
  const Extended f = tenth + (Extended(0.045L) - in.series / Extended(1000.0L)) * (L0 - 1);
  std::array<Extended, 5> b{};
  Extended P = 0;
  for (int j = 0; j < 5; ++j) {
    b[j] = f * (in.grade[j] + in.bonus[j]);
    // The tiny addend keeps a product such as 2.9999999 from truncating to 2.
    P += std::trunc(b[j] + 0.0000001L);
  }
  // Points the pet would have had before it was obtained.
  std::array<Extended, 5> extra{};
  if (attribute >= 1 && attribute <= 5) {
    const int pre = L0 - 1;
    // When P covers L0 − 1, all L0 − 1 points go to the chosen attribute. Otherwise the shortfall
    // is split: half, rounded down, goes to that attribute, and the rest goes to the same slot
    // when attribute is 4, else to the kSpd slot. For example, pre 10 and P 3 give 3 and 4.
    if (P >= pre) {
      extra[attribute - 1] = pre;
    } else {
      const Extended shortfall = pre - P;
      const Extended half = std::trunc(shortfall / 2);
      extra[attribute - 1] += half;
      extra[attribute == 4 ? attribute - 1 : kSpd] += shortfall - half;
    }
  }
  const int levels[4] = {40, 60, 80, 100};
  const int custom = FirstInteger(form.customLevelText);
  for (int row = 0; row < 5; ++row) {
    const int L = row < 4 ? levels[row] : custom;
    if (!(L0 - 1 < L) || L <= 0 || L > 1000) continue;  // rows at or below the obtained level stay
    for (int j = 0; j < 5; ++j) {
      const int g = in.grade[j];
      // Projects the stat's BP to level L at its grade's growth, on top of the obtained base and
      // the pre-obtained extra.
      const Extended bp = (L - L0) * static_cast<Extended>(Growth(g)) + b[j] + extra[j];
      // ref(h) is the BP a stat of grade h would reach at level L with the same bonus. For h ≤ -2,
      // only the bonus part remains.
      auto ref = [&](int h) -> Extended {
        if (h <= -2) return tenth * in.bonus[j];
        return tenth * (h + in.bonus[j]) + (L - 1) * static_cast<Extended>(Growth(h));
      };
      // The estimate is searched within grade − 5 .. grade + 4 and clamps to either end. Between
      // two references it interpolates linearly: bp 30 between ref(20) = 28 and ref(21) = 32 gives
      // 20.5. A flat step falls back to h.
      const int hmin = g - 5, hmax = g + 4;
      Extended e;
      if (bp <= ref(hmin)) {
        e = hmin;
      } else if (bp >= ref(hmax)) {
        e = hmax;
      } else {
        int h = hmin;
        while (h < hmax - 1 && ref(h + 1) <= bp) ++h;
        const Extended d = ref(h + 1) - ref(h);
        e = d > 0 ? h + (bp - ref(h)) / d : Extended(h);
      }
      form.conversionGrid[row][j] = Format("%4.1f", static_cast<double>(e));
    }
  }
}

// Builds the clipboard summary from the listed answers; an empty list yields "".
std::string CopyText(const AnalysisForm& form, const CopyContext& cc,
                     const std::vector<const double*>& listed) {
  static const char* const kLetters[5] = {"體", "力", "防", "敏", "魔"};
  if (form.listedCount <= 0 || listed.empty()) return "";
  std::string text;
  if (cc.levelled) {
    GradeRanges g = RangesOf(listed);
    int sumG = cc.G[0] + cc.G[1] + cc.G[2] + cc.G[3] + cc.G[4];
    int lvMin = 1 << 30, lvMax = -1, sMin = 1 << 30, sMax = -1;
    for (const double* r : listed) {
      int lv = static_cast<int>(RoundInt(r[rec::kObtLevel]));
      int s = static_cast<int>(RoundInt(r[rec::kSeries]));
      lvMin = std::min(lvMin, lv);
      lvMax = std::max(lvMax, lv);
      sMin = std::min(sMin, s);
      sMax = std::max(sMax, s);
    }
    // The series is quoted only from level 2 on, and only when every listed answer shares it.
    const std::string series = cc.obtainedLevel >= 2 && sMin == sMax ? std::to_string(sMin) + "系" : "";
    text = "簡單結果:";
    if (cc.speciesKnown) {
      if (cc.obtainedLevel >= 2 && lvMin == lvMax) text += std::to_string(lvMin) + "練";
      // With a known species, totals are given as drops, sumG minus the grade total, so the range
      // runs from sumG − tmax to sumG − tmin.
      text += g.tmin == g.tmax ? std::to_string(sumG - g.tmin) + "檔"
                               : std::to_string(sumG - g.tmax) + "~" + std::to_string(sumG - g.tmin) + "檔";
      text += series + "\r";
      for (int j = 0; j < 5; ++j)
        text += std::string(kLetters[j]) +
                (g.gmin[j] == g.gmax[j]
                     ? std::to_string(cc.G[j] - g.gmin[j])
                     : std::to_string(cc.G[j] - g.gmax[j]) + "~" + std::to_string(cc.G[j] - g.gmin[j])) +
                " ";
      // A row of all-zero drops is removed together with its line break.
      text = ReplaceAll(text, "\r體0 力0 防0 敏0 魔0", "");
    } else {
      text += g.tmin == g.tmax ? std::to_string(g.tmin) + "檔"
                               : std::to_string(g.tmin) + "~" + std::to_string(g.tmax) + "檔";
      text += series + "\r";
      for (int j = 0; j < 5; ++j)
        text += std::string(kLetters[j]) +
                (g.gmin[j] == g.gmax[j] ? std::to_string(g.gmin[j])
                                        : std::to_string(g.gmin[j]) + "~" + std::to_string(g.gmax[j])) +
                " ";
    }
  } else {
    // Wild text needs a known species and the total range that WildKnown sets.
    if (!cc.speciesKnown || !form.totalRangeSet) return "";
    std::string sure;
    for (int j = 0; j < 5; ++j)
      if (cc.sureDrops[j] > 0) sure += std::to_string(cc.sureDrops[j]) + kLetters[j] + " ";
    if (!sure.empty()) sure = " 穩掉: " + sure;
    text = sure;
    text += form.totalDropMin == form.totalDropMax
                ? std::to_string(form.totalDropMin) + "檔"
                : std::to_string(form.totalDropMin) + "C" + std::to_string(form.totalDropMax);
    if (cc.obtainedLevel >= 2 && form.commonSeries >= 0)
      text += std::string(Contains(text, "C") ? " " : "") + std::to_string(form.commonSeries) + "系";
    // A single answer is copied as its own list line followed by level and stats, with any "100%"
    // removed.
    if (form.listedCount == 1)
      text = ReplaceAll(form.singleAnswerText + " " + std::to_string(cc.obtainedLevel) + "等 " + cc.statsText,
                        "100%", "");
    else
      text += " " + cc.statsText;
  }
  // Line breaks are written as CR LF.
  return ReplaceAll(text, "\r", "\r\n");
}

}  // namespace zorvane
