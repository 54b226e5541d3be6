// libFuzzer target: the INI reader and writer of SettingsStore on arbitrary file contents.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "simulation/librarystore.h"
#include "store/settingsstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char tmpl[] = "/tmp/zorvane-fuzz-ini-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return std::string(dir ? dir : "/tmp") + "/fuzz.ini";
  }();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  zorvane::SettingsStore store(path);
  for (const std::string& section : store.ReadSections()) {
    for (const std::string& key : store.ReadSection(section)) store.ReadString(section, key, "");
  }
  store.ReadString("自製寵物", "數量", "0");
  zorvane::DecodeSettingsText(std::string(reinterpret_cast<const char*>(data), size));
  const zorvane::LibraryContents library = zorvane::ScanLibrary(store);
  (void)zorvane::LibraryNoticeLines(library);
  (void)zorvane::LibraryNoticeSummary(library);
  // Writes flush to disk and are slow: round-trip only some inputs.
  if (size % 16 != 0) return 0;
  // A write of the library keeps every entry it listed, under the same numbers.
  if (!library.entries.empty() &&
      zorvane::RenameLibraryEntry(store, library.entries.front().number(), "改")) {
    const zorvane::LibraryContents after = zorvane::ScanLibrary(store);
    if (after.entries.size() != library.entries.size()) std::abort();
    for (size_t i = 0; i < after.entries.size(); ++i)
      if (after.entries[i].number() != library.entries[i].number()) std::abort();
  }
  store.WriteString("自製寵物", "編號1", "小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10 ");
  if (store.ReadString("自製寵物", "編號1", "") != "小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10") std::abort();
  store.DeleteKey("自製寵物", "編號1");
  if (!store.ReadString("自製寵物", "編號1", "").empty()) std::abort();
  return 0;
}
