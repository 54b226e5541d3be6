// The search loops never allocate: the number of allocations of a whole search
// does not grow with the number of combinations it tries.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/search.h"
#include "model/attributemodel.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every form of the global allocation functions is replaced, so memory that a library
// takes with one form and gives back with another still pairs malloc with free (the
// address sanitizer reports a mismatch otherwise).
namespace {
void* CountedAlloc(std::size_t size) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zorvane {
namespace {

CalcInput Pet(int level, bool gradesKnown, int condition) {
  const GradeSet G{22, 26, 17, 19, 16}, g{21, 26, 15, 18, 16};
  const std::array<int, 5> r{2, 3, 1, 2, 2};
  CalcInput in;
  in.gradesKnown = gradesKnown;
  in.G = G;
  in.level = level;
  in.levelsBefore = level - 1;
  in.statCount = 7;
  in.condition = condition;
  BpSet bp{};
  for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], 0.2L, 0), g[j], 0, level - 1);
  const StatSet st = StatsFromBp(bp);
  for (int i = 0; i < 7; ++i) in.stats[i] = DisplayedStat(st[i], i, condition, StatGuard::Decimals4);
  return in;
}

long AllocationsOf(const CalcInput& in, int path, int* count) {
  AnswerTables tables;
  SearchSettings settings;
  settings.points.high = {0, 0, 0, 0, in.level - 1};
  int calls = 0;
  SearchHooks hooks{[&] { ++calls; }, nullptr};
  BuildStatModel();
  const long before = g_allocations.load();
  if (path == 0) SolveWild(in, settings, tables, hooks);
  if (path == 1) SolveLevelled(in, settings, tables, hooks);
  if (path == 2) SolveMixed(in, settings, tables, hooks);
  *count = calls;
  return g_allocations.load() - before;
}

TEST(SearchAllocations, LoopsDoNotAllocate) {
  for (int path = 0; path < 3; ++path) {
    SCOPED_TRACE(path);
    int smallCalls = 0, bigCalls = 0;
    AllocationsOf(Pet(60, true, 1), path, &smallCalls);  // first use sets up the search's buffers
    const long small = AllocationsOf(Pet(path == 0 ? 1 : 60, true, 1), path, &smallCalls);
    const long big = AllocationsOf(Pet(path == 0 ? 1 : 2, path != 1, 4), path, &bigCalls);
    EXPECT_GT(bigCalls, smallCalls);
    EXPECT_EQ(small, big);
  }
}

}  // namespace
}  // namespace zorvane
