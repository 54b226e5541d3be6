#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/petrecord.h"

namespace zorvane {

class PetCatalogue;
class SettingsStore;

/// The store of user-defined species (自製寵物) in the catalogue settings file.
inline constexpr const char* kCustomSection = "自製寵物";
inline constexpr const char* kCustomCountKey = "數量";
inline constexpr const char* kCustomEntryPrefix = "編號";
inline constexpr const char* kCheckSection = "檢查資料";
inline constexpr const char* kCheckVersionKey = "版本";
inline constexpr int kMaxCustomPets = 150;
/// Why 保存 stored nothing.
inline constexpr const char* kCustomPetsFullMessage = "自製寵物已滿（150隻），請先刪除不要的再保存";
inline constexpr const char* kCustomPetsIncompleteMessage = "請填入五個檔次與能力倍率再保存";
/// The value a custom entry defaults to when it cannot be read.
inline constexpr const char* kDefaultCustomEntry = "小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10|046;-1.";

/// The twelve numeric fields of the editor, in its order: the five grades,
/// "能力倍率", 地 水 火 風, "種族", "技能".
using CustomPetFields = std::array<std::string, 12>;

/// Key of a custom species: its name folded and turned into pinyin initials
/// ("?" for characters without a reading, at most 255 characters).
std::string CustomSpeciesKey(const std::string& name);

/// Parses one "編號"+n value ("name,g1 g2 g3 g4 g5 rate race e1 e2 e3 e4 skills |tail").
PetRecord ParseCustomEntry(const std::string& value, int n);

/// The part after the first "|" of a value ("" when none).
std::string CustomEntryTail(const std::string& value);

/// Race from the editor's "種族" text: one number (clamped 0..10), a race word
/// or letter, else 10.
int RaceFromText(const std::string& text);

/// Whether a name marks a rush pet ("·沖", "·衝", "·c", "·C").
bool IsRushName(std::string_view name);

/// Reads the custom species of the store into the catalogue (after the
/// built-in records and into category 11), after the one-time clean-up of
/// entries for species that became built-in. Returns the number loaded.
/// perEntry, when set, is called after each species loaded with the number so far.
int LoadCustomPets(PetCatalogue& catalogue, SettingsStore& store,
                   const std::string& versionText = std::string(),
                   const std::function<void(int loaded)>& perEntry = {});

/// Saves a custom species from the editor fields. editingN = the entry being
/// edited (0 for a new species) and editingTail its kept tail. Returns the
/// position of the species in the catalogue, or 0 when nothing was saved
/// (a grade or the rate missing without a rush name, the list is full, or the
/// file could not be written); why then says which.
int StoreCustomPet(PetCatalogue& catalogue, SettingsStore& store, const CustomPetFields& fields,
                   const std::string& nameField, int editingN = 0,
                   const std::string& editingTail = std::string(), std::string* why = nullptr);

/// Deletes entry n and reloads the custom species. Returns the number left.
int RemoveCustomPet(PetCatalogue& catalogue, SettingsStore& store, int n);

/// The n of the first "編號" entry whose name part equals name; 0 when none.
int FindRushEntry(const SettingsStore& store, const std::string& name);

/// Rush data of an entry's tail: the integers between its first "[" and the
/// following "]" when there are five to seven of them (negatives become 0).
std::vector<int> ReadRushData(const std::string& tail);

/// The rush data handed to the engine when a rush pet is selected.
struct RushInfo {
  int entry = 0;          ///< N of the store entry; 0 when none
  std::string tail;       ///< the entry's text after "|"
  std::vector<int> data;  ///< ReadRushData(tail); empty when none
};

/// FindRushEntry plus ReadRushData for a selected name.
RushInfo LoadRushInfo(const SettingsStore& store, const std::string& name);

/// Rewrites entry n's tail (the engine's write-back of the lowest grades found).
bool WriteCustomEntryTail(SettingsStore& store, int n, const std::string& tail);

/// Rewrites the five grades of entry n, keeping its name, its other numbers and its
/// tail. False when the entry is absent ("0") or the file could not be written.
bool WriteCustomEntryGrades(SettingsStore& store, int n, const std::array<int, 5>& grades);

/// The rush data's label inside an entry's tail; the bracket after it holds the
/// lowest grades the calculations of this pet have proven ("最低檔[20 25 18 30 22]").
inline constexpr const char* kRushLowestLabel = "最低檔";

/// The tail with its rush data set to values: the first "[...]" of the tail (with a
/// "最低檔" label right before it) is replaced, or "最低檔[...]" is appended to the
/// description (a tail that ends before its description is completed with ";-1." or
/// "." first, so the bracket never lands in the picture or level part).
std::string TailWithRushData(const std::string& tail, const std::vector<int>& values);

}  // namespace zorvane
