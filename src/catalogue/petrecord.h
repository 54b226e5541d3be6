#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// One species of the catalogue.
struct PetRecord {
  int id = 0;                     ///< species number of the record text; 0 for custom species
  std::string name;               ///< no blanks; may hold "(", ")", "·", digits, "？"
  int race = 0;                   ///< race code 0..9 (10: unknown)
  std::array<int, 5> grades{};    ///< 體力 力量 強度 速度 魔法
  int rate = 0;                   ///< ability rate (能力倍率)
  std::array<int, 4> elements{};  ///< 地 水 火 風
  int skillSlots = 0;             ///< 技能
  std::string picture = "0";      ///< picture code, "0" when none
  std::array<int, 14> levels{0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};  ///< L1..L14; L5 = -1: no extras
  std::string description;  ///< line breaks are "\r"; may end in a "]#[" colour suffix
  std::string key;          ///< pinyin initials in lower case ("hr")
  int customIndex = 0;      ///< N of "編號"+N for custom species; 0 for built-in ones

  /// L1..L14 by its 1-based number.
  int Level(int i) const { return levels[static_cast<size_t>(i - 1)]; }
  bool IsCustom() const { return customIndex > 0; }
};

/// Parses one built-in record line ("1=虎人 0 22 26 17 19 16 20 30 0 0 70 8,001;1 2 1.…").
/// Picture, level list and description are read only in full data mode (the
/// companion data is active); otherwise they keep their defaults and the whole
/// line is the head. Missing numbers stay 0; never fails.
PetRecord ParsePetRecord(std::string_view text, bool fullDataMode);

/// Fills the level list from a level text ("1 2 1", fourteen numbers, "-1").
/// Exactly ten numbers become L5..L14; otherwise the numbers fill L1, L2, …
/// (at most 14). Used for built-in records.
void ApplyRecordLevels(PetRecord& record, std::string_view levelsText);

/// One row of the race table: caption ("野獸系"), letter ("b") and the word a text names it
/// by ("野獸"; "人" for 人形系).
struct RaceRow {
  const char* caption;
  const char* letter;
  const char* word;
};
/// The ten races by race code 0..9.
const std::array<RaceRow, 10>& RaceTable();
/// Caption and letter of a race code; "" outside 0..9.
std::string RaceCaption(int race);
std::string RaceLetter(int race);
/// The race code of a letter ("b"; x and s are older letters of 邪魔系); -1 for none.
int RaceOfLetter(std::string_view letter);
/// The race a text names by its letter or its word; the last race named wins ("人" also
/// occurs in "人形"); -1 for none.
int RaceNamedIn(std::string_view text);

/// The five grades and the rate separated by single blanks ("22 26 17 19 16 20");
/// with "* " before the rate when the name holds "*". The engine's species input.
std::string GradeString(const PetRecord& record);

/// Numbers of a text as the catalogue reads them: every character other than a
/// digit is a separator, except that "-" is kept as a sign when the text holds one.
std::vector<int> RecordNumbers(std::string_view text);

}  // namespace zorvane
