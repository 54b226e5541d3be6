#pragma once
// My-pet library: the entry text saved in mypet.ini, its parser and the
// in-memory library tables rebuilt from the file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// Section of mypet.ini holding the library, and the key prefix of its entries.
inline constexpr const char* kLibrarySection = "我的寵物庫";
inline constexpr const char* kLibraryKeyPrefix = "編號";
/// The library never holds more entries than this.
inline constexpr int kLibraryMaxEntries = 100;
/// Room for the display part after a rename.
inline constexpr int kLibraryRenameWidth = 58;
/// How many numbers the numeric part of an entry holds.
inline constexpr int kLibraryNumberCount = 35;

/// Everything the entry text of one simulated pet is made from.
struct PetEntryData {
  double level = 0;               // simulated level
  std::array<double, 7> stats{};  // simulated stats, StatSet order
  std::string raceCaption;        // race label of the simulation window; empty = none
  std::array<int, 4> elements{};  // 地 水 火 風; 0 = not shown
  std::string displayName;        // name after the "." of the display part
  std::string name;               // name after the ","
  bool hasSpeciesData = true;     // false: "無寵物名字" / "寵物名字"
  std::array<int, 5> grades{};    // growth grades, BP order
  std::array<int, 5> bonus{};     // random bonus
  int obtainedLevel = 1;
  int series = 0;
  int multiplier20 = 20;           // ability multiplier times 20
  int simLevel = 0;                // numeric copy of the level
  std::array<int, 5> added{};      // points added
  std::array<int, 5> adjust100{};  // adjustments in hundredths
  std::array<int, 5> maxGrades{};  // species maximum grades; first -1 = unknown
  int raceCode = -1;
  int skillSlots = 0;
  std::vector<std::string> notes;  // lines of the notes box
};

/// One entry of the library tables: the three rows of the in-memory library.
struct PetLibraryEntry {
  std::string display;               // display part (before "||")
  std::string name;                  // between "," and "##"
  std::string notes;                 // after "##", "#"-separated
  std::array<int, 9> statsRow{};     // number, level, seven stats
  std::array<int, 36> numbersRow{};  // positions 1-34, number, position 35 (>= 0)

  int number() const { return statsRow[0]; }
  int level() const { return statsRow[1]; }
  int raceCode() const { return numbersRow[29]; }
  /// Element value 0..3 (地 水 火 風).
  int element(int i) const { return numbersRow[30 + i]; }
  int skillSlots() const { return numbersRow[35]; }
  /// Number at 1-based position p (1..34) of the numeric part; 35 gives the skill slots.
  int position(int p) const { return p == 35 ? numbersRow[35] : numbersRow[p - 1]; }
  /// The display part after its first "." (the name shown in the list).
  std::string displayName() const;
  /// Note lines (the "#"-separated parts of the notes).
  std::vector<std::string> noteLines() const;
};

/// The lines of a notes text: its "#"-separated parts (a trailing "#" ends the last line).
std::vector<std::string> SplitNotes(std::string_view notes);

/// Race code from a race caption: 0 野獸 .. 9 邪魔, -1 none.
int RaceCodeFromCaption(std::string_view caption);

/// The element text of the display part ("地20水80", "均100", "無屬性").
std::string ElementText(const std::array<int, 4>& elements);

/// Builds the whole stored value of one entry.
std::string BuildEntryText(const PetEntryData& pet);

/// Parses one stored value into a library entry with the given number. Never fails:
/// damaged parts read as empty texts and zeros.
PetLibraryEntry ParseEntryText(std::string_view value, int number);

/// New stored value after renaming: the display name is replaced and cut so that the
/// display part holds at most 58 characters; the numeric part and the name stay.
std::string RenameEntryText(std::string_view value, std::string_view newName);

/// How many characters a name given on rename keeps: what the 58 characters of the display
/// part leave after its numbers (value: a stored value or its display part).
std::size_t LibraryNameRoom(std::string_view value);

/// UTF-8 helpers: length in characters, and the first n characters.
std::size_t Utf8Length(std::string_view s);
std::string Utf8Prefix(std::string_view s, std::size_t n);

}  // namespace zorvane
