#include "catalogue/custompets.h"

#include <algorithm>

#include "catalogue/petcatalogue.h"
#include "catalogue/pinyin.h"
#include "common/halfwidth.h"
#include "common/numberparse.h"
#include "common/text.h"
#include "common/version.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

std::string EntryKey(int n) { return std::string(kCustomEntryPrefix) + std::to_string(n); }

// The N of a key "編號N"; 0 when the key holds no number after "編號".
int EntryNumber(const std::string& key) {
  const size_t p = key.find(kCustomEntryPrefix);
  if (p == std::string::npos) return 0;
  return std::max(0, FirstInteger(std::string_view(key).substr(p)));
}

std::string NamePart(const std::string& value) { return value.substr(0, value.find(',')); }

// Position of the "|" that starts the tail: the first one after the name.
size_t TailBar(const std::string& value) {
  const size_t comma = value.find(',');
  return comma == std::string::npos ? std::string::npos : value.find('|', comma + 1);
}

// Levels of a custom entry's tail: ten numbers are the extras L5..L14, four are
// L1..L4, more than ten fill L1, L2, …; other counts are ignored.
void ApplyCustomLevels(PetRecord& r, const std::string& text) {
  if (text == "-1") return;
  const std::vector<int> nums = RecordNumbers(text);
  if (nums.size() == 10) {
    for (size_t i = 0; i < 10; ++i) r.levels[4 + i] = nums[i];
  } else if (nums.size() > 10 || nums.size() == 4) {
    for (size_t i = 0; i < nums.size() && i < 14; ++i) r.levels[i] = nums[i];
  }
}

}  // namespace

std::string CustomSpeciesKey(const std::string& name) { return SpeciesKey(name); }

bool IsRushName(std::string_view name) {
  return Contains(name, "·沖") || Contains(name, "·衝") || Contains(name, "·c") || Contains(name, "·C");
}

std::string CustomEntryTail(const std::string& value) {
  const size_t bar = TailBar(value);
  return bar == std::string::npos ? std::string() : value.substr(bar + 1);
}

PetRecord ParseCustomEntry(const std::string& value, int n) {
  PetRecord r;
  r.customIndex = n;
  r.levels[2] = 1;  // L3
  r.levels[3] = 4;  // L4
  const size_t comma = value.find(',');
  r.name = value.substr(0, comma);
  std::string rest = comma == std::string::npos ? std::string() : value.substr(comma + 1);
  const size_t bar = rest.find('|');
  if (bar != std::string::npos) {
    const std::string tail = rest.substr(bar + 1);
    rest.erase(bar);
    const size_t semi = tail.find(';');
    r.picture = tail.substr(0, semi);
    if (semi != std::string::npos) {
      const size_t dot = tail.find('.', semi + 1);
      ApplyCustomLevels(r,
                        tail.substr(semi + 1, dot == std::string::npos ? std::string::npos : dot - semi - 1));
      if (dot != std::string::npos) r.description = ReplaceAll(tail.substr(dot + 1), "##", "\r");
    }
  }
  const std::vector<int> nums = RecordNumbers(rest);
  auto at = [&](size_t i) { return i < nums.size() ? nums[i] : 0; };
  for (size_t i = 0; i < 5; ++i) r.grades[i] = at(i);
  r.rate = at(5);
  r.race = at(6);
  for (size_t i = 0; i < 4; ++i) r.elements[i] = at(7 + i);
  r.skillSlots = at(11);
  r.key = CustomSpeciesKey(r.name);
  return r;
}

int RaceFromText(const std::string& text) {
  std::string copy = text;
  std::vector<int> nums;
  const int count = ParseNumberList(copy, false, false, &nums);
  if (count == 1) return std::clamp(nums[0], 0, 10);
  if (count >= 2) return 10;
  const std::string t = Trim(text);
  const int race = RaceNamedIn(t);
  return race < 0 ? 10 : race;
}

int LoadCustomPets(PetCatalogue& catalogue, SettingsStore& store, const std::string& versionText,
                   const std::function<void(int loaded)>& perEntry) {
  const std::string version = versionText.empty() ? std::string(kVersionText) : versionText;
  std::vector<std::string> keys = store.ReadSection(kCustomSection);

  // One-time clean-up after an upgrade: these species became built-in ones. An
  // entry is removed only where the built-in table really holds the species (圍巾兔
  // as 圍巾兔(陸)) with the very grades the entry has: grades of the player's own
  // that differ from the built-in row are the player's data and stay.
  if (store.ReadString(kCheckSection, kCheckVersionKey, "0") != version) {
    auto builtinGrades = [&](const std::string& n) -> const PetRecord* {
      for (const std::string& candidate : {n, n + "(陸)"}) {
        const int r = catalogue.FindByName(candidate);
        if (r >= 1 && r <= catalogue.BuiltinCount()) return &catalogue.Record(r);
      }
      return nullptr;
    };
    // The entries that are built-in species now.
    const auto outdated = [&](const auto& file) {
      std::vector<std::string> out;
      for (const std::string& key : file.ReadSection(kCustomSection)) {
        if (!Contains(key, kCustomEntryPrefix)) continue;
        const std::string value = file.ReadString(kCustomSection, key, "0");
        if (value == "0") continue;
        const std::string name = NamePart(value);
        if (name != "圍巾兔" && name != "敏捷的雛龍" && name != "豪力的大地鼠") continue;
        const PetRecord* builtin = builtinGrades(name);
        if (!builtin || builtin->grades != ParseCustomEntry(value, EntryNumber(key)).grades) continue;
        out.push_back(key);
      }
      return out;
    };
    // Nothing to clean: nothing is written, not even the version (a program that only
    // reads leaves the data directory alone; the next load takes the same glance).
    if (!outdated(store).empty())
      store.Update([&](SettingsEdit& edit) {
        int removed = 0;
        for (const std::string& key : outdated(edit)) {
          edit.DeleteKey(kCustomSection, key);
          ++removed;
        }
        if (removed == 0) return false;
        const int count = FirstInteger(edit.ReadString(kCustomSection, kCustomCountKey, "0"));
        edit.WriteString(kCustomSection, kCustomCountKey, std::to_string(std::max(0, count - removed)));
        return edit.WriteString(kCheckSection, kCheckVersionKey, version);
      });
    keys = store.ReadSection(kCustomSection);
  }

  catalogue.ClearCustom();
  int loaded = 0;
  for (const std::string& key : keys) {
    if (loaded >= kMaxCustomPets) break;
    if (!Contains(key, kCustomEntryPrefix)) continue;
    const int n = EntryNumber(key);
    // An entry without a number could never be edited or deleted again.
    if (n <= 0) continue;
    const std::string value = store.ReadString(kCustomSection, key, kDefaultCustomEntry);
    if (value == "0") continue;
    if (catalogue.AppendCustom(ParseCustomEntry(value, n)) == 0) break;
    ++loaded;
    if (perEntry) perEntry(loaded);
  }
  return loaded;
}

int StoreCustomPet(PetCatalogue& catalogue, SettingsStore& store, const CustomPetFields& fields,
                   const std::string& nameField, int editingN, const std::string& editingTail,
                   std::string* why) {
  // A line break cannot be part of a stored line: it is dropped, not turned into a blank.
  std::string oneLine;
  for (char c : nameField)
    if (c != '\r' && c != '\n') oneLine += c;
  const std::string trimmedName = Trim(oneLine);
  const bool rush = Contains(trimmedName, "·沖") || Contains(trimmedName, "·衝");
  // Digits typed in full-width mode ("３０") are the same numbers.
  CustomPetFields plain;
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = HalfWidth(fields[i]);
  bool complete = true;
  for (size_t i = 0; i < 6; ++i) complete = complete && !Trim(plain[i]).empty();
  if (!complete && !rush) {
    if (why) *why = kCustomPetsIncompleteMessage;
    return 0;
  }

  // Editor order: five grades, 能力倍率, 地 水 火 風, 種族, 技能. Stored order puts
  // the race after the rate: five grades, rate, race, four elements, skills.
  auto num = [&](size_t i) { return std::max(0, FirstInteger(plain[i])); };
  const std::array<int, 12> stored{num(0), num(1), num(2), num(3), num(4), num(5), RaceFromText(plain[10]),
                                   num(6), num(7), num(8), num(9), num(11)};

  std::string name = trimmedName.empty() ? std::string("未命名寵物") : trimmedName;
  // A "," would end the name inside the stored value (its digits read as grades) and
  // a "|" would start the tail: both are kept in their full-width forms.
  name = ReplaceAll(ReplaceAll(name, ",", "，"), "|", "｜");
  const bool isNew = editingN <= 0 || catalogue.FindCustom(editingN) == 0;
  if (isNew &&
      (static_cast<int>(catalogue.Category(PetCatalogue::kCustomCategory).size()) >= kMaxCustomPets ||
       catalogue.Count() - catalogue.EditionCount() >= PetCatalogue::kCapacity)) {
    if (why) *why = kCustomPetsFullMessage;
    return 0;
  }
  std::string value = name + ",";
  for (int x : stored) value += std::to_string(x) + " ";
  if (!isNew && !editingTail.empty()) {
    value += "|" + editingTail;
  } else if (isNew && rush) {
    value += "|temp;-1.";
  }

  // The count and the entry in one write.
  int n = editingN;
  const bool ok = store.Update([&](SettingsEdit& edit) {
    int count = FirstInteger(edit.ReadString(kCustomSection, kCustomCountKey, "0"));
    if (isNew) {
      count = std::min(std::max(count, 0) + 1, kMaxCustomPets);
      n = 0;
      for (int i = 1; i <= 10000 && n == 0; ++i)
        if (edit.ReadString(kCustomSection, EntryKey(i), "0") == "0") n = i;
      if (n == 0) return false;
    }
    return edit.WriteString(kCustomSection, kCustomCountKey, std::to_string(count)) &&
           edit.WriteString(kCustomSection, EntryKey(n), value);
  });
  if (!ok || n == 0) {
    if (why)
      *why =
          ok ? kCustomPetsFullMessage : std::string("自製寵物沒有保存：") + StoreErrorText(store.LastError());
    return 0;
  }

  PetRecord record = ParseCustomEntry(store.ReadString(kCustomSection, EntryKey(n), value), n);
  if (!isNew) {
    const int r = catalogue.FindCustom(n);
    catalogue.ReplaceCustom(r, std::move(record));
    return r;
  }
  return catalogue.AppendCustom(std::move(record));
}

int RemoveCustomPet(PetCatalogue& catalogue, SettingsStore& store, int n) {
  if (n <= 0) return static_cast<int>(catalogue.Category(PetCatalogue::kCustomCategory).size());
  store.Update([&](SettingsEdit& edit) {
    if (!edit.ValueExists(kCustomSection, EntryKey(n))) return false;
    edit.DeleteKey(kCustomSection, EntryKey(n));
    const int count = FirstInteger(edit.ReadString(kCustomSection, kCustomCountKey, "0"));
    return edit.WriteString(kCustomSection, kCustomCountKey, std::to_string(std::max(0, count - 1)));
  });
  return LoadCustomPets(catalogue, store);
}

int FindRushEntry(const SettingsStore& store, const std::string& name) {
  for (const std::string& key : store.ReadSection(kCustomSection)) {
    if (!Contains(key, kCustomEntryPrefix)) continue;
    const std::string value = store.ReadString(kCustomSection, key, "0");
    if (value != "0" && NamePart(value) == name) return EntryNumber(key);
  }
  return 0;
}

std::vector<int> ReadRushData(const std::string& tail) {
  const size_t open = tail.find('[');
  if (open == std::string::npos) return {};
  const size_t close = tail.find(']', open + 1);
  if (close == std::string::npos) return {};
  std::string inner = tail.substr(open + 1, close - open - 1);
  std::vector<int> nums;
  ParseNumberList(inner, false, inner.find('-') != std::string::npos, &nums);
  if (nums.size() < 5 || nums.size() > 7) return {};
  for (int& x : nums) x = std::max(0, x);
  return nums;
}

RushInfo LoadRushInfo(const SettingsStore& store, const std::string& name) {
  RushInfo info;
  info.entry = FindRushEntry(store, name);
  if (info.entry == 0) return info;
  info.tail = CustomEntryTail(store.ReadString(kCustomSection, EntryKey(info.entry), ""));
  info.data = ReadRushData(info.tail);
  return info;
}

bool WriteCustomEntryTail(SettingsStore& store, int n, const std::string& tail) {
  if (n <= 0) return false;
  const std::string value = store.ReadString(kCustomSection, EntryKey(n), "0");
  if (value == "0") return false;
  const size_t bar = TailBar(value);
  return store.WriteString(kCustomSection, EntryKey(n), value.substr(0, bar) + "|" + tail);
}

bool WriteCustomEntryGrades(SettingsStore& store, int n, const std::array<int, 5>& grades) {
  if (n <= 0) return false;
  const std::string value = store.ReadString(kCustomSection, EntryKey(n), "0");
  if (value == "0") return false;
  const PetRecord r = ParseCustomEntry(value, n);
  const std::array<int, 12> stored{grades[0],     grades[1],     grades[2],     grades[3],
                                   grades[4],     r.rate,        r.race,        r.elements[0],
                                   r.elements[1], r.elements[2], r.elements[3], r.skillSlots};
  std::string out = r.name + ",";
  for (int x : stored) out += std::to_string(x) + " ";
  const size_t bar = TailBar(value);
  if (bar != std::string::npos) out += value.substr(bar);
  return store.WriteString(kCustomSection, EntryKey(n), out);
}

std::string TailWithRushData(const std::string& tail, const std::vector<int>& values) {
  std::string bracket = "[";
  for (size_t i = 0; i < values.size(); ++i) bracket += (i ? " " : "") + std::to_string(values[i]);
  bracket += "]";
  std::string t = tail;
  // The picture and level parts come first; a bracket must not end up inside them.
  const size_t semi = t.find(';');
  if (semi == std::string::npos)
    t += ";-1.";
  else if (t.find('.', semi + 1) == std::string::npos)
    t += ".";
  const size_t open = t.find('[');
  const size_t close = open == std::string::npos ? std::string::npos : t.find(']', open + 1);
  if (open == std::string::npos) return t + kRushLowestLabel + bracket;
  // A "[" without its "]" stays text; the data go in front of it so they read back first.
  if (close == std::string::npos) return t.substr(0, open) + kRushLowestLabel + bracket + t.substr(open);
  return t.substr(0, open) + bracket + t.substr(close + 1);
}

}  // namespace zorvane
