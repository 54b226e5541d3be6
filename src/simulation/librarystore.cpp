#include "simulation/librarystore.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "common/text.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {
std::string Key(int n) { return kLibraryKeyPrefix + std::to_string(n); }

using Lines = std::vector<SettingsEdit::SectionLine>;

// The number of a key "編號N" (N without leading zeros); 0 for another key. A key made
// of the prefix and digits otherwise ("編號07", "編號0", "編號250") sets odd.
int KeyNumber(const std::string& key, bool& odd) {
  odd = false;
  const std::string prefix = kLibraryKeyPrefix;
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = key.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  if (digits.size() > 3 || digits[0] == '0' || std::stoi(digits) > kLibraryMaxEntries) {
    odd = true;
    return 0;
  }
  return std::stoi(digits);
}

// Where each entry of the library section is: the line of each number, the lines
// listed under a free number, and the lines left out.
struct Layout {
  Lines lines;
  std::array<int, kLibraryMaxEntries + 1> at{};    // index into lines, -1 = free
  std::array<int, kLibraryMaxEntries + 1> zero{};  // a "編號N=0" line (no entry), -1 = none
  std::vector<LibraryNotice> notices;

  std::string Value(int n) const {
    return at[n] < 0 ? std::string("0") : lines[static_cast<size_t>(at[n])].value;
  }
  int FirstFree(int from = 1) const {
    int n = std::max(from, 1);
    while (n <= kLibraryMaxEntries && at[n] >= 0) ++n;
    return n;
  }
};

// The first line of each number 1..100 is its entry; a repeated number, a number out of
// range or one written with leading zeros takes the first free number, in file order
// (when there is one). A value "0" marks no entry, as an absent key does.
Layout Lay(Lines lines) {
  Layout l;
  l.lines = std::move(lines);
  l.at.fill(-1);
  l.zero.fill(-1);
  std::vector<std::pair<int, LibraryNotice::Kind>> extras;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const SettingsEdit::SectionLine& line = l.lines[i];
    const int lineNumber = static_cast<int>(line.index) + 1;
    bool odd = false;
    const int n = line.isKey ? KeyNumber(line.key, odd) : 0;
    if (line.isKey && line.value == "0") {
      if (n > 0 && l.zero[n] < 0) l.zero[n] = static_cast<int>(i);
      continue;
    }
    if (n == 0 && !odd) {
      l.notices.push_back({LibraryNotice::kUnreadable, lineNumber, line.key, 0});
      continue;
    }
    if (n > 0 && l.at[n] < 0) {
      l.at[n] = static_cast<int>(i);
      continue;
    }
    extras.emplace_back(static_cast<int>(i), odd ? LibraryNotice::kBeyond : LibraryNotice::kRepeated);
  }
  int free = 1;
  for (const auto& [i, kind] : extras) {
    free = l.FirstFree(free);
    const SettingsEdit::SectionLine& line = l.lines[static_cast<size_t>(i)];
    LibraryNotice notice{kind, static_cast<int>(line.index) + 1, line.key, 0};
    if (free <= kLibraryMaxEntries) {
      l.at[free] = i;
      notice.listedAs = free;
    }
    l.notices.push_back(notice);
  }
  std::sort(l.notices.begin(), l.notices.end(),
            [](const LibraryNotice& a, const LibraryNotice& b) { return a.line < b.line; });
  return l;
}

// Under the store's lock, before a change: each entry listed under a free number gets
// that number as its key (its line stays where it is), and a "編號N=0" line in front of
// entry N goes (readers that take the first line of a key would stop there). Then every
// number 1..100 has at most one line.
Layout Settle(SettingsEdit& edit) {
  for (;;) {
    Layout l = Lay(edit.SectionLines(kLibrarySection));
    bool moved = false;
    for (int n = 1; n <= kLibraryMaxEntries; ++n) {
      if (l.at[n] < 0) continue;
      const SettingsEdit::SectionLine& line = l.lines[static_cast<size_t>(l.at[n])];
      if (line.key != Key(n)) {
        if (!edit.ReplaceLine(line.index, Key(n), line.value)) return l;
        moved = true;
      }
    }
    if (moved) continue;  // the zero lines are looked at on the settled keys
    for (int n = 1; n <= kLibraryMaxEntries; ++n) {
      if (l.at[n] >= 0 && l.zero[n] >= 0) {
        edit.RemoveLine(l.lines[static_cast<size_t>(l.zero[n])].index);
        moved = true;
        break;  // the indexes after it moved: lay the section out again
      }
    }
    if (!moved) return l;
  }
}

// Sets entry n in a settled layout: its line (or the "編號N=0" line) is replaced, else a
// line is added at the end of the section. Adding moves later lines: it comes last.
bool SetEntry(SettingsEdit& edit, const Layout& l, int n, const std::string& value) {
  const int i = l.at[n] >= 0 ? l.at[n] : l.zero[n];
  if (i >= 0) return edit.ReplaceLine(l.lines[static_cast<size_t>(i)].index, Key(n), value);
  return edit.AddLine(kLibrarySection, Key(n), value);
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

// The sightings section as written: entry number → its value, the first line of each.
std::map<int, std::string> SightingValues(const std::vector<SettingsEdit::SectionLine>& lines) {
  std::map<int, std::string> out;
  for (const SettingsEdit::SectionLine& line : lines) {
    bool odd = false;
    const int n = line.isKey ? KeyNumber(line.key, odd) : 0;
    if (n > 0) out.emplace(n, line.value);
  }
  return out;
}

// Moves the sightings of entries from..to (inclusive) by `by` numbers, as the entries
// moved. The numbers they move to lose what they held (a deleted entry's sightings go with
// it), and a number the move leaves free holds none.
bool MoveSightings(SettingsEdit& edit, int from, int to, int by) {
  const std::map<int, std::string> values = SightingValues(edit.SectionLines(kSightingsSection));
  if (values.empty() || from > to) return true;
  const auto within = [](int n, int lo, int hi) { return n >= lo && n <= hi; };
  std::map<int, std::string> moved;
  for (const auto& [n, value] : values) {
    if (within(n, from, to))
      moved[n + by] = value;
    else if (!within(n, from + by, to + by))
      moved[n] = value;
  }
  if (moved == values) return true;
  // Each key that stays keeps its line; keys that went are removed, new ones are added at
  // the end of the section.
  for (const auto& [n, value] : values)
    if (moved.count(n) == 0) edit.DeleteKey(kSightingsSection, Key(n));
  for (const auto& [n, value] : moved)
    if (!edit.WriteString(kSightingsSection, Key(n), value)) return false;
  return true;
}

std::vector<std::string> SplitSightings(const std::string& value) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= value.size()) {
    const size_t bar = std::min(value.find('|', start), value.size());
    if (bar > start) out.push_back(value.substr(start, bar - start));
    start = bar + 1;
  }
  return out;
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
    case StoreError::kNoLock:
      return "mypet.ini.lock "
             "無法鎖定（不是可用的一般檔案），為免與其他程式同時寫入而遺失寵物，寵物庫沒有變更";
    case StoreError::kTooLarge:
      return "寵物庫寫入失敗：超過這個程式可寫的檔案大小上限（ulimit -f），檔案未變更";
    case StoreError::kLinkOutside:
      return "mypet.ini 是連到資料目錄以外的連結，為了安全寵物庫沒有變更";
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

int LibraryContents::NextFree() const {
  int n = 1;
  for (const PetLibraryEntry& e : entries)
    if (e.number() == n) ++n;
  return n;
}

int LibraryContents::Unlisted() const {
  return static_cast<int>(
      std::count_if(notices.begin(), notices.end(), [](const LibraryNotice& n) { return n.listedAs == 0; }));
}

std::string LibraryContents::ValueOf(int number) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].number() == number) return values[i];
  return "0";
}

LibraryContents ScanLibrary(const SettingsStore& store) {
  const Layout l = Lay(store.SectionLines(kLibrarySection));
  LibraryContents c;
  for (int n = 1; n <= kLibraryMaxEntries; ++n) {
    if (l.at[n] < 0) continue;
    c.values.push_back(l.Value(n));
    c.entries.push_back(ParseEntryText(c.values.back(), n));
  }
  c.notices = l.notices;
  return c;
}

std::vector<std::string> LibraryNoticeLines(const LibraryContents& library) {
  std::vector<std::string> out;
  for (const LibraryNotice& n : library.notices) {
    std::string s = "mypet.ini 第 " + std::to_string(n.line) + " 行";
    const std::string key = n.key.empty() ? std::string() : "（" + n.key + "）";
    switch (n.kind) {
      case LibraryNotice::kUnreadable:
        s += key + (n.key.empty() ? "讀不出寵物" : "不是寵物庫的編號") + "，沒有列出，檔案裡保留原樣";
        break;
      case LibraryNotice::kRepeated:
      case LibraryNotice::kBeyond:
        s += key + (n.kind == LibraryNotice::kRepeated ? "的編號重複" : "的編號不在 1 到 100 之間");
        if (n.listedAs > 0)
          s += "，列為第 " + std::to_string(n.listedAs) + " 隻，下次寫入寵物庫時存為" + Key(n.listedAs);
        else
          s += "，寵物庫已滿 100 隻，沒有列出，檔案裡保留原樣";
        break;
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::string LibraryNoticeSummary(const LibraryContents& library) {
  std::string unlisted, moved;
  int unlistedCount = 0, movedCount = 0;
  for (const LibraryNotice& n : library.notices) {
    std::string& list = n.listedAs > 0 ? moved : unlisted;
    (n.listedAs > 0 ? movedCount : unlistedCount)++;
    list += (list.empty() ? "" : "、") + std::to_string(n.line);
  }
  std::string s;
  if (unlistedCount > 0)
    s = "寵物庫有 " + std::to_string(unlistedCount) + " 筆沒有列出（mypet.ini 第 " + unlisted + " 行）";
  if (movedCount > 0)
    s += (s.empty() ? "寵物庫有 " : "，另有 ") + std::to_string(movedCount) +
         " 隻編號重複或超出範圍，改列在空的編號（第 " + moved + " 行）";
  return s;
}

std::string ReadLibraryValue(const SettingsStore& store, int n) {
  if (n < 1 || n > kLibraryMaxEntries) return "0";
  return Lay(store.SectionLines(kLibrarySection)).Value(n);
}

int NextFreeLibraryNumber(const SettingsStore& store) {
  return Lay(store.SectionLines(kLibrarySection)).FirstFree();
}

std::vector<PetLibraryEntry> ReadLibrary(const SettingsStore& store) { return ScanLibrary(store).entries; }

LibrarySaveResult SaveLibraryEntry(SettingsStore& store, int number, const std::string& value,
                                   const std::string& loadedKey) {
  LibrarySaveResult r;
  const PetLibraryEntry parsed = ParseEntryText(value, 0);
  if (BlankName(parsed.name) || BlankName(parsed.displayName())) {
    r.message = kLibraryNamelessMessage;
    return r;
  }
  const bool ok = store.Update([&](SettingsEdit& edit) {
    const Layout l = Settle(edit);
    if (edit.error() != StoreError::kNone) return false;
    const bool held = number >= 1 && number <= kLibraryMaxEntries && l.at[number] >= 0;
    int target = held ? number : 0;
    if (held && !loadedKey.empty() && LibraryPetKey(l.Value(number)) != loadedKey) {
      // Another program (or the library list) changed the library since the pet was
      // loaded: that number now holds another pet, which must not be overwritten.
      target = 0;
    }
    // A remembered number that no longer names an entry (deleted meanwhile): the pet
    // goes to the first free number, as a new one.
    if (target == 0) {
      const int next = l.FirstFree();
      if (next > kLibraryMaxEntries) {
        r.message = kLibraryFullMessage;
        return false;
      }
      r.appended = number >= 1;
      target = next;
    }
    r.number = target;
    return SetEntry(edit, l, target, value);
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
  if (BlankName(name)) return {false, kLibraryBlankNameMessage, {}, {}};
  std::size_t room = 0;
  LibraryChangeResult r = ChangeLibrary(store, number, [&](SettingsEdit& edit, bool& found) {
    if (number < 1 || number > kLibraryMaxEntries) return false;
    const Layout l = Settle(edit);
    found = l.at[number] >= 0;
    room = found ? LibraryNameRoom(l.Value(number)) : 0;
    return found && edit.error() == StoreError::kNone &&
           SetEntry(edit, l, number, RenameEntryText(l.Value(number), name));
  });
  if (r.ok && Utf8Length(name) > room)
    r.notice = "名字最多 " + std::to_string(room) + " 個字，只存了「" + Utf8Prefix(name, room) + "」";
  return r;
}

LibraryChangeResult DeleteLibraryEntry(SettingsStore& store, int number) {
  // Renumbered in memory and written once: the file holds either the library
  // before the delete or the one after it, never a half-moved one.
  std::string sightings;
  LibraryChangeResult r = ChangeLibrary(store, number, [&](SettingsEdit& edit, bool& found) {
    if (number < 1 || number > kLibraryMaxEntries) return false;
    const Layout l = Settle(edit);
    found = l.at[number] >= 0;
    if (!found || edit.error() != StoreError::kNone) return false;
    const std::map<int, std::string> values = SightingValues(edit.SectionLines(kSightingsSection));
    const auto own = values.find(number);
    sightings = own == values.end() ? std::string() : own->second;
    // The entries after it up to the next free number move down by one; a gap left by
    // another program stays where it is.
    const int last = l.FirstFree(number) - 1;
    for (int j = number + 1; j <= last; ++j)
      if (!SetEntry(edit, l, j - 1, l.Value(j))) return false;
    edit.RemoveLine(l.lines[static_cast<size_t>(l.at[last])].index);
    return MoveSightings(edit, number + 1, last, -1);
  });
  if (r.ok) r.sightings = std::move(sightings);
  return r;
}

LibrarySaveResult InsertLibraryEntry(SettingsStore& store, int number, const std::string& value,
                                     const std::string& sightings) {
  LibrarySaveResult r;
  bool full = false;
  // Moved up in memory and written once, like a delete.
  const bool ok = store.Update([&](SettingsEdit& edit) {
    const Layout l = Settle(edit);
    if (edit.error() != StoreError::kNone) return false;
    const int next = l.FirstFree();
    if (next > kLibraryMaxEntries) {
      full = true;
      return false;
    }
    // A number past the end of the library (which got shorter meanwhile) would open a gap.
    int lastUsed = 0;
    for (int n = 1; n <= kLibraryMaxEntries; ++n)
      if (l.at[n] >= 0) lastUsed = n;
    int at = number < 1 || number > lastUsed + 1 ? next : number;
    // The entries from there up to the next free number move up by one into it.
    int gap = l.FirstFree(at);
    if (gap > kLibraryMaxEntries) gap = at = next;
    r.number = at;
    // Its own sightings come back with it, under the number it now has.
    const auto restoreSightings = [&] {
      return sightings.empty() || edit.WriteString(kSightingsSection, Key(at), sightings);
    };
    if (gap == at)
      return SetEntry(edit, l, at, value) && MoveSightings(edit, at, at, 0) && restoreSightings();
    // The entry of the free number is set last: adding its line moves the lines after it.
    const std::string last = l.Value(gap - 1);
    for (int j = gap - 1; j > at; --j)
      if (!SetEntry(edit, l, j, l.Value(j - 1))) return false;
    return SetEntry(edit, l, at, value) && SetEntry(edit, l, gap, last) &&
           MoveSightings(edit, at, gap - 1, 1) && restoreSightings();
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

std::map<int, std::vector<std::string>> ReadLibrarySightings(const SettingsStore& store) {
  std::map<int, std::vector<std::string>> out;
  for (const auto& [n, value] : SightingValues(store.SectionLines(kSightingsSection))) {
    std::vector<std::string> list = SplitSightings(value);
    if (!list.empty()) out.emplace(n, std::move(list));
  }
  return out;
}

std::string LibrarySightingsProblem(const std::vector<std::vector<std::string>>& perEntry) {
  if (perEntry.size() > static_cast<size_t>(kLibraryMaxEntries))
    return "寵物庫最多" + std::to_string(kLibraryMaxEntries) + "隻";
  for (size_t i = 0; i < perEntry.size(); ++i)
    for (const std::string& s : perEntry[i])
      if (s.empty() || s.find_first_of(std::string_view("|\r\n\0", 4)) != std::string::npos ||
          !IsValidUtf8(s))
        return "第" + std::to_string(i + 1) + "隻寵物的觀察紀錄不是正確的文字";
  return {};
}

bool WriteLibrarySightings(SettingsEdit& edit, const std::vector<std::vector<std::string>>& perEntry) {
  std::vector<std::pair<std::string, std::string>> keys;
  for (size_t i = 0; i < perEntry.size(); ++i) {
    std::string value;
    for (const std::string& s : perEntry[i]) value += (value.empty() ? "" : "|") + s;
    if (!value.empty()) keys.emplace_back(Key(static_cast<int>(i) + 1), value);
  }
  // A section that holds exactly these keys already is left as it is (and so is the file).
  std::vector<std::pair<std::string, std::string>> now;
  for (const SettingsEdit::SectionLine& line : edit.SectionLines(kSightingsSection))
    now.emplace_back(line.isKey ? line.key : line.text, line.isKey ? line.value : std::string("\n"));
  if (now == keys) return true;
  while (edit.HasSection(kSightingsSection)) edit.EraseSection(kSightingsSection);
  for (const auto& [key, value] : keys)
    if (!edit.WriteString(kSightingsSection, key, value)) return false;
  return true;
}

std::string DeletedEntryStatus(const std::string& name) { return "已刪除 " + name + "，按 Ctrl+Z 復原"; }

std::string RestoredEntryStatus(const std::string& name) { return "已復原 " + name; }

}  // namespace zorvane
