// Reading the my-pet library: a list reads the settings file once per pet, so an unchanged
// file must be parsed once, not once per pet.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "simulation/librarystore.h"
#include "simulation/petlibrary.h"
#include "store/settingsstore.h"

namespace {

void BM_LibraryListOf100Pets(benchmark::State& state) {
  char tmpl[] = "/tmp/zorvane-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string path = dir + "/mypet.ini";
  {
    // About 800 KB: 100 pets with long notes, as a player's file grows.
    std::ofstream out(path, std::ios::binary);
    out << "[" << zorvane::kLibrarySection << "]\n";
    for (int i = 1; i <= 100; ++i)
      out << "編號" << i
          << "=Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.改造綠色口臭鬼||16 44 22 27 11 2 2 2 2 "
             "2 1 0 "
             "20 12 11 0 0 0 0 0 0 0 0 0 22 26 17 19 16 3 20 80 0 0 8 ,改造綠色口臭鬼##"
          << std::string(7800, 'n') << "#\n";
  }
  zorvane::SettingsStore store(path);
  for (auto _ : state) benchmark::DoNotOptimize(zorvane::ReadLibrary(store));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LibraryListOf100Pets)->Unit(benchmark::kMillisecond);

}  // namespace
