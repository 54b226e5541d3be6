#include "simulation/librarystore.h"

#include <functional>

#include "common/text.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {
std::string Key(int n) { return kLibraryKeyPrefix + std::to_string(n); }

std::string ValueIn(const SettingsEdit& edit, int n) { return edit.ReadString(kLibrarySection, Key(n), "0"); }

int NextFreeIn(const SettingsEdit& edit) {
  int n = 1;
  while (n <= kLibraryMaxEntries && ValueIn(edit, n) != "0") ++n;
  return n;
}

// Line breaks cannot be part of a stored line; blanks around the name are not part of it.
std::string CleanName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '\t')
      out += ' ';
    else if (c != '\r' && c != '\n')
      out += c;
  }
  return Trim(out);
}

bool BlankName(const std::string& name) {
  // An ideographic space (U+3000) is as blank as an ASCII one.
  std::string s = CleanName(name);
  for (size_t at; (at = s.find("\u3000")) != std::string::npos;) s.erase(at, 3);
  return s.find_first_not_of(' ') == std::string::npos;
}
}  // namespace

std::string LibraryWriteMessage(StoreError error) {
  switch (error) {
    case StoreError::kReadOnly:
      return kLibraryReadOnlyMessage;
    case StoreError::kBadText:
    case StoreError::kBadName:
      return std::string("寵物庫沒有變更：") + StoreErrorText(error);
    case StoreError::kUnreadable:
      return "mypet.ini 讀不出來，寵物庫沒有變更";
    default:
      return kLibraryWriteFailedMessage;
  }
}

std::string LibraryPetKey(const PetLibraryEntry& entry) {
  std::string key = entry.name + '\x1f' + entry.notes + '\x1f';
  for (size_t i = 0; i < entry.numbersRow.size(); ++i)
    if (i != 34) key += std::to_string(entry.numbersRow[i]) + ' ';  // 34: the entry number
  return key;
}

std::string LibraryPetKey(std::string_view value) { return LibraryPetKey(ParseEntryText(value, 0)); }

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

LibrarySaveResult SaveLibraryEntry(SettingsStore& store, int number, const std::string& value,
                                   const std::string& loadedKey) {
  LibrarySaveResult r;
  const PetLibraryEntry parsed = ParseEntryText(value, 0);
  if (BlankName(parsed.name) || BlankName(parsed.displayName())) {
    r.message = kLibraryNamelessMessage;
    return r;
  }
  const bool ok = store.Update([&](SettingsEdit& edit) {
    const int next = NextFreeIn(edit);
    int target = number;
    if (number >= 1 && number < next && !loadedKey.empty() &&
        LibraryPetKey(ValueIn(edit, number)) != loadedKey) {
      // Another program (or the library list) changed the library since the pet was
      // loaded: that number now holds another pet, which must not be overwritten.
      target = 0;
    }
    // A remembered number that no longer names an entry (deleted meanwhile) would
    // leave a gap that ends the library early: append instead.
    if (target < 1 || target >= next) {
      if (next > kLibraryMaxEntries) {
        r.message = kLibraryFullMessage;
        return false;
      }
      r.appended = number >= 1;
      target = next;
    }
    r.number = target;
    return edit.WriteString(kLibrarySection, Key(target), value);
  });
  if (!r.message.empty()) return r;  // full
  if (!ok) {
    r.message = LibraryWriteMessage(store.LastError());
    r.number = 0;
    return r;
  }
  r.ok = true;
  if (r.appended)
    r.message = "寵物庫第 " + std::to_string(number) + " 隻已不是載入的寵物，這隻另存為第 " +
                std::to_string(r.number) + " 隻";
  return r;
}

namespace {
/// Runs one change of the library under the store's lock, written once. `change` returns
/// false when the entry it needs is not there (`found` false) or a write failed.
LibraryChangeResult ChangeLibrary(SettingsStore& store, int number,
                                  const std::function<bool(SettingsEdit&, bool& found)>& change) {
  LibraryChangeResult r;
  bool found = false;
  const bool ok = store.Update([&](SettingsEdit& edit) { return change(edit, found); });
  if (!found)
    r.message = "寵物庫沒有第 " + std::to_string(number) + " 隻";
  else if (!ok)
    r.message = LibraryWriteMessage(store.LastError());
  else
    r.ok = true;
  return r;
}
}  // namespace

LibraryChangeResult RenameLibraryEntry(SettingsStore& store, int number, const std::string& newName) {
  const std::string name = CleanName(newName);
  if (BlankName(name)) return {false, kLibraryBlankNameMessage};
  return ChangeLibrary(store, number, [&](SettingsEdit& edit, bool& found) {
    if (number < 1 || number > kLibraryMaxEntries) return false;
    const std::string old = ValueIn(edit, number);
    found = old != "0";
    return found && edit.WriteString(kLibrarySection, Key(number), RenameEntryText(old, name));
  });
}

LibraryChangeResult DeleteLibraryEntry(SettingsStore& store, int number) {
  // Renumbered in memory and written once: the file holds either the library
  // before the delete or the one after it, never a half-moved one.
  return ChangeLibrary(store, number, [&](SettingsEdit& edit, bool& found) {
    const int last = NextFreeIn(edit) - 1;
    found = number >= 1 && number <= last;
    if (!found) return false;
    for (int j = number + 1; j <= last; ++j)
      if (!edit.WriteString(kLibrarySection, Key(j - 1), ValueIn(edit, j))) return false;
    edit.DeleteKey(kLibrarySection, Key(last));
    return true;
  });
}

LibrarySaveResult InsertLibraryEntry(SettingsStore& store, int number, const std::string& value) {
  LibrarySaveResult r;
  bool full = false;
  // Moved up in memory and written once, like a delete.
  const bool ok = store.Update([&](SettingsEdit& edit) {
    const int next = NextFreeIn(edit);
    if (next > kLibraryMaxEntries) {
      full = true;
      return false;
    }
    const int at = number < 1 || number > next ? next : number;
    for (int j = next - 1; j >= at; --j)
      if (!edit.WriteString(kLibrarySection, Key(j + 1), ValueIn(edit, j))) return false;
    r.number = at;
    return edit.WriteString(kLibrarySection, Key(at), value);
  });
  if (full) {
    r.message = kLibraryFullMessage;
  } else if (!ok) {
    r.message = LibraryWriteMessage(store.LastError());
    r.number = 0;
  } else {
    r.ok = true;
  }
  return r;
}

std::string DeletedEntryStatus(const std::string& name) { return "已刪除 " + name + "，按 Ctrl+Z 復原"; }

std::string RestoredEntryStatus(const std::string& name) { return "已復原 " + name; }

}  // namespace zorvane
