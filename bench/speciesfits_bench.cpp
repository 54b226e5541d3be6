// The species search over the whole catalogue: a line typed without a species, calculated and
// then tried against every species with known grades (AddVerdictHelp, as every face runs it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/calcsession.h"
#include "app/corrections.h"
#include "app/speciesfits.h"
#include "catalogue/petcatalogue.h"

namespace zorvane {
namespace {

std::string DataDir() {
  const auto dir = std::filesystem::temp_directory_path() / "zorvane-bench-speciesfits";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void SpeciesSearch(benchmark::State& bs, const std::string& stats) {
  CalcSession session(DataDir());
  CalcRequest request;
  request.stats = stats;
  int fits = 0, tried = 0;
  bool cut = false;
  for (auto _ : bs) {
    CalcOutcome out = session.Calculate(request, nullptr);
    AddVerdictHelp(session, request, out.result);
    if (out.result.speciesFits) {
      fits = static_cast<int>(out.result.speciesFits->fits.size());
      tried = out.result.speciesFits->tried;
      cut = out.result.speciesFits->cutShort;
    }
    benchmark::DoNotOptimize(out);
  }
  // The work the whole search does without a budget (what the budget is counted in).
  CalcOutcome out = session.Calculate(request, nullptr);
  WorkBudget unlimited{1LL << 50};
  FindSpeciesFits(session, request, out.result, unlimited);
  bs.counters["work"] = static_cast<double>(unlimited.used);
  bs.counters["fits"] = fits;
  bs.counters["tried"] = tried;
  bs.counters["cut_short"] = cut;
}

// The page's example without its species (only 鬼靈 fits).
BENCHMARK_CAPTURE(SpeciesSearch, forum_line_no_answer, std::string("90血1327魔2694攻363防453敏286"))
    ->Unit(benchmark::kMillisecond);
// Lines that have answers without grades, at a low, a middle and a high level.
BENCHMARK_CAPTURE(SpeciesSearch, level_1, std::string("1 100 100 30 30 30"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SpeciesSearch, level_45, std::string("45 1500 900 300 200 250"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SpeciesSearch, level_30_seven_stats, std::string("30 900 400 220 180 150 200 120"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SpeciesSearch, level_120, std::string("120 5000 3000 900 800 700"))
    ->Unit(benchmark::kMillisecond);

// The quick test alone, for every species of the catalogue.
void QuickTestOverCatalogue(benchmark::State& bs) {
  CalcSession session(DataDir());
  CalcRequest request;
  request.stats = "90 1327 2694 363 453 286";
  session.Calculate(request, nullptr);
  const PetCatalogue& catalogue = session.Catalogue();
  std::array<double, 5> lo{36.96, 85.62, 109.44, 101.33, 204.15}, hi{37.45, 86.09, 109.87, 101.92, 204.46};
  for (auto _ : bs) {
    int kept = 0;
    for (int r = 1; r <= catalogue.Count(); ++r) {
      const EditionGrades e = catalogue.GradesOf(r);
      if (e.known) kept += SpeciesMayExplain(e.grades, catalogue.Record(r).rate, lo, hi, 90);
    }
    benchmark::DoNotOptimize(kept);
  }
}
BENCHMARK(QuickTestOverCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
