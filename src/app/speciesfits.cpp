#include "app/speciesfits.h"

#include <algorithm>
#include <set>
#include <vector>

#include "app/calcsession.h"
#include "catalogue/petcatalogue.h"
#include "engine/analysisformat.h"
#include "engine/session.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

/// The species search's budget: under a second of the command line's work for the whole
/// catalogue.
constexpr long long kSpeciesWork = 40000;
/// At most this many species are listed.
constexpr size_t kMostFits = 20;
/// BP are kept to two decimals and the stats read back to an interval: the test allows this.
constexpr double kSlack = 0.03;

}  // namespace

bool SpeciesMayExplain(const std::array<int, 5>& grades, int ratio, const std::array<double, 5>& bpMin,
                       const std::array<double, 5>& bpMax, int level, bool* usual) {
  // BP_j = (g_j + r_j)·f + n·growth(g_j) + p_j with f the obtained coefficient of the obtained
  // level and series, n the levels gained since, Σr = 10 and Σp = n. Each g_j lies 0..4 below
  // the species grade; r and p only add. Per attribute the least BP (the lowest grade, no
  // bonus, no points) must not pass the stats' upper bound, and the most (the highest grade
  // that does not, all bonus and points) must reach the lower; over the five the sums must meet.
  const double m = (ratio > 0 ? ratio : 20) / 20.0;
  double loSum = 0, hiSum = 0;
  for (int j = 0; j < 5; ++j) {
    loSum += bpMin[j];
    hiSum += bpMax[j];
  }
  // Obtained at level 1 or caught at the current level first (the usual pets), then the rest.
  std::vector<int> order{1};
  if (level > 1) order.push_back(level);
  for (int obtained = 2; obtained < level; ++obtained) order.push_back(obtained);
  for (int obtained : order) {
    const int n = level - obtained;
    for (int s = 0; s < (obtained == 1 ? 1 : kGrowthSeriesCount); ++s) {
      const double f = 0.2 * m + (0.045 - s / 1000.0) * (obtained - 1);
      const double extra = 10 * f + n;  // all bonus and all points
      double baseLo = 0, baseHi = 0;
      bool fits = true;
      for (int j = 0; j < 5 && fits; ++j) {
        auto base = [&](int g) { return g * f + n * Growth(g); };
        const int lowest = std::max(0, grades[j] - 4);
        if (base(lowest) > bpMax[j] + kSlack) {
          fits = false;
          break;
        }
        int highest = grades[j];
        while (highest > lowest && base(highest) > bpMax[j] + kSlack) --highest;
        if (base(highest) + extra < bpMin[j] - kSlack) fits = false;
        baseLo += base(lowest);
        baseHi += base(highest);
      }
      if (!fits) continue;
      if (baseLo + extra <= hiSum + 5 * kSlack && baseHi + extra >= loSum - 5 * kSlack) {
        if (usual) *usual = obtained == 1 || obtained == level;
        return true;
      }
    }
  }
  return false;
}

SpeciesFits FindSpeciesFits(CalcSession& session, const CalcRequest& request, const CalcResult& failed,
                            WorkBudget& budget, const std::function<void()>& perCombination,
                            const std::function<bool()>& stop) {
  SpeciesFits out;
  // The BP the stats allow, as the calculation just made read them off the line.
  const NoAnswerInput& read = session.Engine().state.diagnosis;
  std::array<double, 5> bpMin{}, bpMax{};
  for (int j = 0; j < 5; ++j) {
    bpMin[j] = static_cast<double>(read.bpMin[j]);
    bpMax[j] = static_cast<double>(read.bpMax[j]);
  }
  if (bpMax == std::array<double, 5>{}) return out;  // nothing was read
  const int level = failed.level;
  const PetCatalogue& catalogue = session.Catalogue();

  // The species worth a calculation, in catalogue order.
  struct Candidate {
    std::string name;
    bool usual = false;  ///< fits a pet obtained at level 1 or caught at its level
  };
  std::vector<Candidate> candidates;
  std::set<std::string> seen;
  for (int r = 1; r <= catalogue.Count(); ++r) {
    const EditionGrades e = catalogue.GradesOf(r);
    const PetRecord& rec = catalogue.Record(r);
    if (!e.known || !seen.insert(rec.name).second) continue;
    ++out.total;
    const int ratio = request.ratio && *request.ratio != 20 ? *request.ratio : rec.rate;
    bool usual = false, otherUsual = false;
    const bool fits = SpeciesMayExplain(e.grades, ratio, bpMin, bpMax, level, &usual);
    const bool otherFits =
        e.otherKnown && SpeciesMayExplain(e.other, ratio, bpMin, bpMax, level, &otherUsual);
    if (fits || otherFits) candidates.push_back({rec.name, (fits && usual) || (otherFits && otherUsual)});
  }
  // The species that fit the usual pets are calculated first: a budget that runs out leaves
  // the unlikely ones.
  std::stable_partition(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.usual; });

  // Each as the player would calculate it, naming it.
  size_t done = 0;
  CalcRequest named = request;
  named.grades.clear();
  for (const Candidate& c : candidates) {
    if (budget.Spent() || (stop && stop())) break;
    named.species = c.name;
    bool finished = false;
    const CalcOutcome o = CalculateWithin(session, named, budget, perCombination, stop, finished);
    // Cut short by the budget or a stop: this species is not known either way.
    if (!finished && (budget.Spent() || (stop && stop()))) break;
    ++done;
    const CalcResult& r = o.result;
    if (!o.ok || r.count == 0 || !r.speciesGrades) continue;
    const CalcAnswer* best = nullptr;
    for (const CalcAnswer& a : r.answers)
      if (!a.approximate && (!best || a.percent > best->percent)) best = &a;
    if (!best) continue;
    SpeciesFit fit;
    fit.name = c.name;
    fit.grades = *r.speciesGrades;
    fit.count = r.count;
    fit.countIsLowerBound = r.countIsLowerBound;
    fit.wild = best->wild;
    fit.totalDrop = best->totalDrop.value_or(0);
    fit.percent = best->percent;
    fit.gradesEdition = r.notes.gradesEdition;
    fit.take = {{"species", c.name}};
    out.fits.push_back(std::move(fit));
  }
  out.cutShort = done < candidates.size();
  // Species with fewer candidates not yet tried count as tried by the quick test.
  out.tried = out.total - static_cast<int>(candidates.size() - done);
  std::stable_sort(out.fits.begin(), out.fits.end(), [](const SpeciesFit& a, const SpeciesFit& b) {
    if (a.totalDrop != b.totalDrop) return a.totalDrop < b.totalDrop;
    return a.count < b.count;
  });
  if (out.fits.size() > kMostFits) out.fits.resize(kMostFits);
  return out;
}

void AddSpeciesFits(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<void()>& perCombination,
                    const std::function<CalcStop()>& stopReason) {
  // Only for a line that names no species and gives no grades: its answers (if any) are not
  // measured against a species, so they tell no drops. Searched to its end, not stopped.
  if (!request.species.empty() || !request.grades.empty() || !request.ratio || !result.speciesName.empty() ||
      !result.unknownName.empty() || result.speciesGrades || !result.completed ||
      result.notes.stopped != CalcStop::None || (result.diagnosis && result.diagnosis->speciesKnown))
    return;
  WorkBudget budget{kSpeciesWork};
  result.speciesFits = FindSpeciesFits(session, request, result, budget, perCombination,
                                       [&] { return stopReason && stopReason() != CalcStop::None; });
}

std::string SpeciesFitText(const SpeciesFit& fit) {
  return Format("%s（%d檔，%d%s個解）", fit.name.c_str(), fit.totalDrop, fit.count,
                fit.countIsLowerBound ? "以上" : "");
}

std::string SpeciesFitsText(const CalcResult& result) {
  if (!result.speciesFits) return "";
  const SpeciesFits& s = *result.speciesFits;
  std::string text;
  for (const SpeciesFit& fit : s.fits) text += (text.empty() ? "可能是：" : "、") + SpeciesFitText(fit);
  if (s.cutShort) {
    const std::string cut = Format("（搜索量已到上限，只試了%d種中的%d種）", s.total, s.tried);
    text += text.empty() ? "沒有找到吻合的寵物" + cut : cut;
  }
  return text;
}

}  // namespace zorvane
