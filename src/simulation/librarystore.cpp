#include "simulation/librarystore.h"

#include "store/settingsstore.h"

namespace zorvane {
namespace {
std::string Key(int n) { return kLibraryKeyPrefix + std::to_string(n); }
}  // namespace

std::string ReadLibraryValue(const SettingsStore& store, int n) {
  return store.ReadString(kLibrarySection, Key(n), "0");
}

int NextFreeLibraryNumber(const SettingsStore& store) {
  int n = 1;
  while (n <= kLibraryMaxEntries && ReadLibraryValue(store, n) != "0") ++n;
  return n;
}

std::vector<PetLibraryEntry> ReadLibrary(const SettingsStore& store) {
  std::vector<PetLibraryEntry> out;
  for (int i = 1; i <= kLibraryMaxEntries; ++i) {
    std::string v = ReadLibraryValue(store, i);
    if (v == "0") break;
    out.push_back(ParseEntryText(v, i));
  }
  return out;
}

LibrarySaveResult SaveLibraryEntry(SettingsStore& store, int number, const std::string& value) {
  LibrarySaveResult r;
  int next = NextFreeLibraryNumber(store);
  // A remembered number that no longer names an entry (deleted meanwhile) would
  // leave a gap that ends the library early: append instead.
  if (number < 1 || number >= next) {
    if (next > kLibraryMaxEntries) {
      r.message = kLibraryFullMessage;
      return r;
    }
    number = next;
  }
  if (!store.WriteString(kLibrarySection, Key(number), value)) {
    r.message = kLibraryWriteFailedMessage;
    return r;
  }
  r.ok = true;
  r.number = number;
  return r;
}

bool RenameLibraryEntry(SettingsStore& store, int number, const std::string& newName) {
  if (number < 1 || number > kLibraryMaxEntries) return false;
  std::string old = ReadLibraryValue(store, number);
  if (old == "0") return false;
  return store.WriteString(kLibrarySection, Key(number), RenameEntryText(old, newName));
}

LibrarySaveResult InsertLibraryEntry(SettingsStore& store, int number, const std::string& value) {
  LibrarySaveResult r;
  const int next = NextFreeLibraryNumber(store);
  if (next > kLibraryMaxEntries) {
    r.message = kLibraryFullMessage;
    return r;
  }
  if (number < 1 || number > next) number = next;
  // Copy upwards from the end first: an interruption leaves at worst a duplicate, never a
  // lost entry.
  for (int j = next - 1; j >= number; --j)
    if (!store.WriteString(kLibrarySection, Key(j + 1), ReadLibraryValue(store, j))) {
      r.message = kLibraryWriteFailedMessage;
      return r;
    }
  if (!store.WriteString(kLibrarySection, Key(number), value)) {
    r.message = kLibraryWriteFailedMessage;
    return r;
  }
  r.ok = true;
  r.number = number;
  return r;
}

std::string DeletedEntryStatus(const std::string& name) { return "已刪除 " + name + "，按 Ctrl+Z 復原"; }

std::string RestoredEntryStatus(const std::string& name) { return "已復原 " + name; }

bool DeleteLibraryEntry(SettingsStore& store, int number) {
  int last = NextFreeLibraryNumber(store) - 1;
  if (number < 1 || number > last) return false;
  // Copy downwards first and drop the last key at the end: an interruption
  // leaves at worst a duplicate, never a lost entry.
  for (int j = number + 1; j <= last; ++j)
    if (!store.WriteString(kLibrarySection, Key(j - 1), ReadLibraryValue(store, j))) return false;
  return store.DeleteKey(kLibrarySection, Key(last));
}

}  // namespace zorvane
