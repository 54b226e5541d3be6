// The native side of the slow-input search (bench/slowinputs/search.js): runs calculation
// requests through the same path as `zorvane-cli calc --batch` and reports the CPU time each
// took. One request per input line, one answer per output line:
//   {"stats":…}            →  <cpu ms> TAB <stopped 0/1> TAB <combinations> TAB <FNV-1a of the result JSON>
//   stats b1 b2 b3 b4 b5 c →  the seven stats the game shows for that BP under condition c
// With --print-results the result's JSON follows as a fifth field.
//   zorvane_calctime [--budget-ms N] [--data-dir DIR] [--print-results] [--wall]
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "app/calcsession.h"
#include "model/attributemodel.h"

namespace {

// CPU time of the process, or wall-clock time with --wall (to compare with a browser, whose
// worker's CPU time is not measurable, on a machine that is busy with other work).
clockid_t g_clock = CLOCK_PROCESS_CPUTIME_ID;

double CpuMs() {
  timespec t{};
  clock_gettime(g_clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::uint64_t Fnv1a(const std::string& s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

void PrintStats(const std::string& line) {
  std::istringstream in(line.substr(6));
  double b[5] = {};
  int condition = 1;
  for (double& v : b) in >> v;
  in >> condition;
  using namespace zorvane;
  const StatSet s = StatsFromBp({b[0], b[1], b[2], b[3], b[4]});
  for (int i = 0; i < 7; ++i)
    std::printf(i ? " %d" : "%d", DisplayedStat(s[i], i, condition, StatGuard::Decimals4));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  double budgetMs = 30000;
  std::string dataDir;
  bool printResults = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--budget-ms") && i + 1 < argc) {
      budgetMs = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (!std::strcmp(argv[i], "--print-results")) {
      printResults = true;
    } else if (!std::strcmp(argv[i], "--wall")) {
      g_clock = CLOCK_MONOTONIC;
    } else {
      std::fprintf(stderr,
                   "usage: zorvane_calctime [--budget-ms N] [--data-dir DIR] [--print-results] [--wall]\n");
      return 2;
    }
  }
  zorvane::CalcRequests requests(dataDir);
  std::string line;
  char buf[65536];
  while (std::fgets(buf, sizeof buf, stdin)) {
    line += buf;
    if (line.back() != '\n') continue;
    line.pop_back();
    if (line.rfind("stats ", 0) == 0) {
      PrintStats(line);
    } else if (!line.empty()) {
      long long combinations = 0;
      bool stopped = false;
      const double start = CpuMs();
      auto per = [&] {
        ++combinations;
        if (budgetMs > 0 && (combinations & 63) == 0 && CpuMs() - start > budgetMs) {
          stopped = true;
          requests.Session().MayContinue().store(false);
        }
      };
      auto stop = [&] { return stopped ? zorvane::CalcStop::TimeLimit : zorvane::CalcStop::None; };
      const std::string result = requests.Run(line, per, stop);
      const double ms = CpuMs() - start;
      std::printf("%.3f\t%d\t%lld\t%016llx", ms, stopped ? 1 : 0, combinations,
                  static_cast<unsigned long long>(Fnv1a(result)));
      if (printResults) std::printf("\t%s", result.c_str());
      std::printf("\n");
    }
    std::fflush(stdout);
    line.clear();
  }
  return 0;
}
