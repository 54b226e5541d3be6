/*
 * Parses built-in species records and maps race codes to captions, letters and words.
 * ParsePetRecord splits a record line into head, picture, level list and description. It reads the
 * name after "=" and takes the remaining numbers by position through RecordNumbers, while
 * ApplyRecordLevels fills the level list. The race helpers all index one ten-row table by race
 * code.
 */
#include "catalogue/petrecord.h"

#include <algorithm>

#include "common/numberparse.h"

namespace zorvane {
namespace {

// The row index is the race code; code 10 (unknown) has no row.
constexpr std::array<RaceRow, 10> kRaces = {{
    {"野獸系", "b", "野獸"},
    {"不死系", "u", "不死"},
    {"飛行系", "f", "飛行"},
    {"昆蟲系", "i", "昆蟲"},
    {"植物系", "p", "植物"},
    {"特殊系", "a", "特殊"},
    {"金屬系", "m", "金屬"},
    {"龍系", "d", "龍"},
    {"人形系", "h", "人"},
    {"邪魔系", "e", "邪魔"},
}};

// Clamped substring: a from past the end gives empty, a to of npos or past the end means up to the
// end, and a to before from gives empty.
std::string_view Between(std::string_view s, size_t from, size_t to) {
  if (from > s.size()) return {};
  if (to == std::string_view::npos || to > s.size()) to = s.size();
  if (to < from) return {};
  return s.substr(from, to - from);
}

}  // namespace

std::vector<int> RecordNumbers(std::string_view text) {
  std::string copy(text);
  std::vector<int> out;
  // Negative-number mode: a record that holds a "-" keeps it as a sign.
  ParseNumberList(copy, false, text.find('-') != std::string_view::npos, &out);
  return out;
}

void ApplyRecordLevels(PetRecord& record, std::string_view levelsText) {
  // "-1" keeps the defaults, so L5 stays -1.
  if (levelsText == "-1") return;
  const std::vector<int> nums = RecordNumbers(levelsText);
  // E.g. ten numbers fill L5..L14 and leave L1..L4 at 0. "1 2 1" sets L1..L3 and leaves L5 at -1.
  // Numbers past the fourteenth are ignored.
  if (nums.size() == 10) {
    for (size_t i = 0; i < 10; ++i) record.levels[4 + i] = nums[i];
    return;
  }
  for (size_t i = 0; i < nums.size() && i < 14; ++i) record.levels[i] = nums[i];
}

PetRecord ParsePetRecord(std::string_view s, bool fullDataMode) {
  PetRecord r;
  std::string_view head = s;
  std::string_view levelsText = "-1";
  if (fullDataMode) {
    // E.g. "…70 8,001;1 2 1.text" gives head "…70 8", picture "001", levels "1 2 1" and
    // description "text". Without ";", the picture is everything after the comma and the levels
    // stay "-1".
    const size_t comma = s.find(',');
    if (comma != std::string_view::npos) {
      head = s.substr(0, comma);
      const size_t semi = s.find(';', comma + 1);
      r.picture = std::string(Between(s, comma + 1, semi));
      if (semi != std::string_view::npos) {
        // Only the first "." ends the level list: descriptions may hold "." and ",".
        const size_t dot = s.find('.', semi + 1);
        levelsText = Between(s, semi + 1, dot);
        if (dot != std::string_view::npos) r.description = std::string(s.substr(dot + 1));
      }
    }
  }
  ApplyRecordLevels(r, levelsText);

  // The name runs from after the first "=" (or from the start) to the next blank; the number
  // before "=" stays in the head and becomes id.
  const size_t eq = head.find('=');
  const size_t nameStart = eq == std::string_view::npos ? 0 : eq + 1;
  const size_t blank = head.find(' ', nameStart);
  r.name = std::string(Between(head, nameStart, blank));

  // Digits inside a name (鋼人77號) must not be read as numbers.
  std::string rest(head);
  if (!r.name.empty()) {
    // Every occurrence of the name is erased, and the search resumes where the erased text was.
    for (size_t p = rest.find(r.name); p != std::string::npos; p = rest.find(r.name, p)) {
      rest.erase(p, r.name.size());
    }
  }
  const std::vector<int> n = RecordNumbers(rest);
  // Numbers by position: id, race, five grades, rate, four elements, skill slots. E.g. "1=虎人 0 22
  // 26 17 19 16 20 30 0 0 70 8" gives id 1, race 0, rate 20, elements 30 0 0 70 and skill slots 8.
  auto at = [&](size_t i) { return i < n.size() ? n[i] : 0; };
  r.id = at(0);
  r.race = at(1);
  for (size_t i = 0; i < 5; ++i) r.grades[i] = at(2 + i);
  r.rate = at(7);
  for (size_t i = 0; i < 4; ++i) r.elements[i] = at(8 + i);
  r.skillSlots = at(12);
  return r;
}

const std::array<RaceRow, 10>& RaceTable() { return kRaces; }

std::string RaceCaption(int race) { return race >= 0 && race < 10 ? kRaces[race].caption : ""; }

std::string RaceLetter(int race) { return race >= 0 && race < 10 ? kRaces[race].letter : ""; }

int RaceOfLetter(std::string_view letter) {
  if (letter == "x" || letter == "s") return 9;  // older letters of 邪魔系
  for (int race = 0; race < 10; ++race)
    if (letter == kRaces[race].letter) return race;
  return -1;
}

// Starts from the whole text read as a letter, then takes the highest race code whose word occurs.
// E.g. "人形" names 8, and a text holding both "人" and "邪魔" gives 9.
int RaceNamedIn(std::string_view text) {
  int named = RaceOfLetter(text);
  for (int race = 0; race < 10; ++race)
    if (text.find(kRaces[race].word) != std::string_view::npos) named = std::max(named, race);
  return named;
}

// E.g. grades 22 26 17 19 16 with rate 20 give "22 26 17 19 16 20".
std::string GradeString(const PetRecord& record) {
  std::string s;
  for (int g : record.grades) s += std::to_string(g) + " ";
  if (record.name.find('*') != std::string::npos) s += "* ";
  s += std::to_string(record.rate);
  return s;
}

}  // namespace zorvane
