// Fuzz target: the my-pet library entry parser and the rename rule never crash
// on any stored value, and a renamed value keeps its numeric part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "simulation/libraryview.h"
#include "simulation/petlibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view value(reinterpret_cast<const char*>(data), size);
  zorvane::PetLibraryEntry e = zorvane::ParseEntryText(value, 1);
  (void)e.displayName();
  (void)e.noteLines();
  if (e.skillSlots() < 0) std::abort();
  std::string renamed = zorvane::RenameEntryText(value, value.substr(0, size / 2));
  std::size_t bars = value.find("||");
  if (bars != std::string_view::npos && value.find('.') < bars) {
    std::string_view tail = value.substr(bars);
    if (renamed.size() < tail.size() || renamed.compare(renamed.size() - tail.size(), tail.size(), tail) != 0)
      std::abort();
  }
  std::vector<zorvane::PetLibraryEntry> lib{e, zorvane::ParseEntryText(renamed, 2)};
  zorvane::LibraryFilter f;
  f.sortKey = 3;
  (void)zorvane::LibraryListLines(zorvane::FilterLibrary(lib, f));
  return 0;
}
