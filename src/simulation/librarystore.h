#pragma once
// My-pet library operations on mypet.ini: read, save, rename, delete.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/petlibrary.h"
#include "store/settingsstore.h"

namespace zorvane {

/// Message when a save finds every entry number in use.
inline constexpr const char* kLibraryFullMessage = "寵物庫已滿（100隻），請先刪除不要的寵物再存入";
/// Message when the file could not be written.
inline constexpr const char* kLibraryWriteFailedMessage = "寵物庫寫入失敗，檔案未變更";
/// Message when the player made mypet.ini read-only.
inline constexpr const char* kLibraryReadOnlyMessage = "mypet.ini 設為唯讀，寵物庫沒有變更";
/// Message when a rename or save would store a blank name.
inline constexpr const char* kLibraryBlankNameMessage = "名字不能是空白，寵物庫沒有變更";
/// Message when a pet without a name (no species chosen) is to be saved.
inline constexpr const char* kLibraryNamelessMessage = "這隻寵物沒有名字（請先選擇寵物種類），沒有存入寵物庫";

/// A line of the library section that is not listed under a number of its own.
struct LibraryNotice {
  enum Kind {
    kRepeated,    ///< a second line of the same 編號
    kBeyond,      ///< a number outside 1..100, or written otherwise than 編號N ("編號07")
    kUnreadable,  ///< a line that is no 編號 entry (damaged bytes, a stray key)
  } kind = kUnreadable;
  int line = 0;      ///< line number in mypet.ini, 1-based
  std::string key;   ///< the key as stored ("" for a line without "=")
  int listedAs = 0;  ///< the free number it is listed under (and stored under at the next
                     ///< write of the library); 0 = not listed
};

/// The library as it reads now: every entry of 編號1..編號100 in number order (gaps left
/// by another program hide nothing after them), and an entry under a repeated number or a
/// number out of range listed under the first free number.
struct LibraryContents {
  std::vector<PetLibraryEntry> entries;
  std::vector<std::string> values;  ///< the stored value of each entry
  std::vector<LibraryNotice> notices;
  int NextFree() const;                   ///< the first number without an entry (101 = full)
  int Unlisted() const;                   ///< how many lines of the section could not be listed
  std::string ValueOf(int number) const;  ///< "0" when that number holds no entry
};
LibraryContents ScanLibrary(const SettingsStore& store);

/// One line for a status bar about what the list leaves out or moved ("" when nothing):
/// "寵物庫有 2 筆沒有列出（mypet.ini 第 5、44 行）".
std::string LibraryNoticeSummary(const LibraryContents& library);
/// One line per notice, saying where and why.
std::vector<std::string> LibraryNoticeLines(const LibraryContents& library);

/// The value of entry n, "0" when absent.
std::string ReadLibraryValue(const SettingsStore& store, int n);

/// The first entry number whose value is absent or "0" (1..101; 101 = library full).
int NextFreeLibraryNumber(const SettingsStore& store);

/// Library read (`openLibrary`): ScanLibrary's entries, at most 100, parsed into the
/// library tables.
std::vector<PetLibraryEntry> ReadLibrary(const SettingsStore& store);

/// The message for a library write the store refused or failed.
std::string LibraryWriteMessage(StoreError error);

/// What identifies the pet of an entry: everything but its display part (which a
/// rename in the library list changes) and its number (which a delete changes).
std::string LibraryPetKey(const PetLibraryEntry& entry);
std::string LibraryPetKey(std::string_view value);

/// Outcome of a save.
struct LibrarySaveResult {
  bool ok = false;
  int number = 0;         // the entry number written
  bool appended = false;  // saved as a new entry although a number was asked for
  std::string message;    // why nothing was written, or where the pet went instead
};

/// Every write below first gives a repeated or out-of-range entry the number it is listed
/// under (its line keeps its place, only its key changes), and never drops or changes a
/// line it was not asked to change.
///
/// Writes value under entry `number` when that entry still holds the pet that was
/// loaded (`loadedKey`, its LibraryPetKey when read or last saved; empty: not checked),
/// else under the next free number, saying so in the message. Refuses (writing
/// nothing) when a new entry is needed and all 100 numbers are in use. The whole
/// check-and-write runs under the store's lock.
LibrarySaveResult SaveLibraryEntry(SettingsStore& store, int number, const std::string& value,
                                   const std::string& loadedKey = std::string());

/// Outcome of a rename or delete.
struct LibraryChangeResult {
  bool ok = false;
  std::string message;    // why the file is unchanged
  std::string notice;     // what the player should know of a change made ("" = nothing)
  std::string sightings;  // a deleted entry's web sightings as stored ("" = none), for its undo
  explicit operator bool() const { return ok; }
};

/// Renames entry `number` (the 58-character rule). Line breaks become blanks; a
/// blank name is refused. A name cut to the room left says so in notice.
LibraryChangeResult RenameLibraryEntry(SettingsStore& store, int number, const std::string& newName);

/// Deletes entry `number` and moves the later entries down by one up to the next free
/// number, in one write.
LibraryChangeResult DeleteLibraryEntry(SettingsStore& store, int number);

/// Puts a deleted entry back: value becomes entry `number` again (the next free number when
/// the library has become shorter) and the entries from there up to the next free number
/// move up by one. Refuses, with the message, when all 100 numbers are in use. sightings (as
/// the delete reported them) go back with the entry.
LibrarySaveResult InsertLibraryEntry(SettingsStore& store, int number, const std::string& value,
                                     const std::string& sightings = std::string());

/// The section in which the web edition keeps, per library entry, the sightings the pet was
/// calculated from: 編號N=sighting|sighting|… (each sighting a link's query text). The
/// library's own writes keep it with its entries: a delete or an undone delete moves the
/// sightings of the entries it moves.
inline constexpr const char* kSightingsSection = "網頁寵物觀察";

/// The sightings kept for each entry number (1..100) that has any, in file order.
std::map<int, std::vector<std::string>> ReadLibrarySightings(const SettingsStore& store);

/// Why these sightings cannot be stored ("" when they can): a sighting that is empty, holds
/// '|' or a line break, or is not UTF-8 text. perEntry[n − 1] belongs to entry n.
std::string LibrarySightingsProblem(const std::vector<std::vector<std::string>>& perEntry);

/// Replaces the sightings section by perEntry (entry n's at index n − 1; an entry without
/// sightings gets no key). The new section goes at the end of the file; no section is
/// written when no entry has a sighting, so a library without them leaves the file as it was.
bool WriteLibrarySightings(SettingsEdit& edit, const std::vector<std::vector<std::string>>& perEntry);

/// The status line after a delete, and after its undo.
std::string DeletedEntryStatus(const std::string& name);
std::string RestoredEntryStatus(const std::string& name);

}  // namespace zorvane
