#pragma once
// My-pet library operations on mypet.ini: read, save, rename, delete.
#include <string>
#include <vector>

#include "simulation/petlibrary.h"

namespace zorvane {

class SettingsStore;

/// Message when a save finds every entry number in use.
inline constexpr const char* kLibraryFullMessage = "寵物庫已滿（100隻），請先刪除不要的寵物再存入";
/// Message when the file could not be written.
inline constexpr const char* kLibraryWriteFailedMessage = "寵物庫寫入失敗，檔案未變更";

/// The value of entry n, "0" when absent.
std::string ReadLibraryValue(const SettingsStore& store, int n);

/// The first entry number whose value is absent or "0" (1..101; 101 = library full).
int NextFreeLibraryNumber(const SettingsStore& store);

/// Library read (`openLibrary`): the entries 1, 2, ... up to the first absent one, at
/// most 100, parsed into the library tables.
std::vector<PetLibraryEntry> ReadLibrary(const SettingsStore& store);

/// Outcome of a save.
struct LibrarySaveResult {
  bool ok = false;
  int number = 0;       // the entry number written
  std::string message;  // why nothing was written
};

/// Writes value under entry `number`, or under the next free number when number is
/// 0 or does not name an existing entry. Refuses (writing nothing) when a new entry
/// is needed and all 100 numbers are in use.
LibrarySaveResult SaveLibraryEntry(SettingsStore& store, int number, const std::string& value);

/// Renames entry `number` (the 58-character rule); false when absent or unwritable.
bool RenameLibraryEntry(SettingsStore& store, int number, const std::string& newName);

/// Deletes entry `number` and moves every later entry down by one.
bool DeleteLibraryEntry(SettingsStore& store, int number);

/// Puts a deleted entry back: value becomes entry `number` again (the next free number when
/// the library has become shorter) and every entry from there moves up by one. Refuses, with
/// the message, when all 100 numbers are in use.
LibrarySaveResult InsertLibraryEntry(SettingsStore& store, int number, const std::string& value);

/// The status line after a delete, and after its undo.
std::string DeletedEntryStatus(const std::string& name);
std::string RestoredEntryStatus(const std::string& name);

}  // namespace zorvane
