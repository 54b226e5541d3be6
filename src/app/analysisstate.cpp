/*
 * Turns a session's last calculation into what the analysis windows need. For the wild conversion
 * grid that is a grade, bonus and series per attribute; for the details view it is the typed
 * stats. Levelled results come from the candidate tables, and wild results from the most-probable
 * configurations, which require known grades.
 */
#include "app/analysisstate.h"

#include <algorithm>

#include "common/numberparse.h"
#include "engine/analysisformat.h"
#include "engine/analysislist.h"
#include "engine/probability.h"

namespace zorvane {

ConversionChoice ConversionInputFor(EngineSession& ctx, const AnalysisForm& form) {
  ConversionChoice out;
  const EngineState& st = ctx.state;
  ConversionInput& in = out.input;
  // An obtained level of 0 or below becomes 1.
  in.obtainedLevel = std::max(st.obtainedLevel, 1);
  in.ratioNumber = FirstInteger(ctx.main.RatioField);
  if (st.levelledPath) {
    const auto& ans = ctx.answers;
    // The filtered table is used only when the filter offers a selector and the filtered table
    // holds rows; otherwise all candidates are used.
    const auto& table =
        form.selectorCount > 0 && !ans.filteredCandidates.empty() ? ans.filteredCandidates : ans.candidates;
    if (table.empty()) return out;
    // resultSelection counts from 1. With no selection, or one past the table (5 on a 3-row
    // table), the first row is taken.
    size_t i = form.resultSelection >= 1 ? static_cast<size_t>(form.resultSelection - 1) : 0;
    if (i >= table.size()) i = 0;
    const double* r = table[i].v.data();
    for (int j = 0; j < 5; ++j) {
      in.grade[j] = static_cast<int>(RoundInt(r[rec::kGrade + j]));
      in.bonus[j] = static_cast<int>(RoundInt(r[rec::kBonus + j]));
    }
    in.series = static_cast<int>(RoundInt(r[rec::kSeries]));
    out.ok = true;
    return out;
  }
  const auto& top = ctx.analysis.topConfigs;
  // A wild configuration stores only drops, and the grade is G minus the drop, so without known
  // grades there is nothing to convert.
  if (top.empty() || !st.input.gradesKnown) return out;
  // Line 1 of the most-probable list is its title; line k + 1 shows TopConfigs[k - 1].
  size_t k = form.probableSelection >= 2 ? static_cast<size_t>(form.probableSelection - 2) : 0;
  // A title line, no selection, or a line past the list all fall back to the first configuration.
  if (k >= top.size()) k = 0;
  const DropConfig& c = top[k];
  for (int j = 0; j < 5; ++j) {
    // For example, G = 22 with a drop of 2 gives grade 20.
    in.grade[j] = st.input.G[j] - c.drop(j);
    in.bonus[j] = c.bonus(j);
  }
  in.series = c.series();
  out.ok = true;
  return out;
}

void RunConversion(EngineSession& ctx, AnalysisForm& form, int attribute) {
  form.conversionGrid = {};
  const ConversionChoice c = ConversionInputFor(ctx, form);
  if (c.ok) FillConversionGrid(form, c.input, attribute);
}

TypedStats TypedStatsOf(const EngineSession& ctx) {
  TypedStats t;
  const CalcInput& in = ctx.state.input;
  // Any stat count other than 5 or 7 gives count 0, so the details view compares nothing.
  t.count = in.statCount == 5 || in.statCount == 7 ? in.statCount : 0;
  for (int k = 0; k < 7; ++k) t.values[k] = in.stats[k];
  return t;
}

}  // namespace zorvane
