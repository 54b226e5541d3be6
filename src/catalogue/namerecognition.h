#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

class PetCatalogue;
class SettingsStore;

/// Reads the favourites list ("寵物愛好者"/"自選寵物": names each framed by "，").
using FavouritesReader = std::function<std::string()>;

/// What one run of the species search does to the pet data window.
struct SearchOutcome {
  std::vector<int> list;          ///< catalogue positions to show, in list order
  std::vector<int> matches;       ///< the species that matched (equal to list unless a position query ran)
  int publish = -1;               ///< index into list of the entry to select and publish; -1: none
  std::string boxText;            ///< what the search box shows afterwards
  bool caretToEnd = false;        ///< move the box's caret to the end
  bool selectAll = false;         ///< select the whole box text
  bool descriptionQuery = false;  ///< a "!" query ran (result kind 4)
  bool positionQuery = false;     ///< a "*" position query selected an entry of the full list
};

/// The species search of the pet data window over baseList (a category's members, or
/// the whole catalogue): nickname rewrites, description and favourites queries, pinyin
/// keys, exact names and keys with a trailing blank, the "N*" position query, and the
/// one-to-five rule that selects the first match. Text typed in simplified characters
/// that finds nothing is tried again in traditional characters.
SearchOutcome SearchPetList(const PetCatalogue& catalogue, const std::vector<int>& baseList,
                            std::string_view text, const FavouritesReader& favourites = {});

/// The pet data window as the line recognition drives it: putting text into the
/// search box (the search runs and may publish), and the displayed pet name.
struct RecognitionHost {
  std::function<void(const std::string&)> putSearchText;
  std::function<std::string()> displayedName;
};

/// Finds a species named inside a calculation line ("1妖狐91 105 40 32 33"), in four
/// stages: letters (lines with "*"), nicknames of LineAliasTable, whole names, then
/// the first two characters of names. Returns whether a stage recognised something.
bool RecogniseSpeciesInLine(const PetCatalogue& catalogue, std::string_view line,
                            const RecognitionHost& host);

/// One row of the nickname table of the line recognition.
struct LineAlias {
  const char* alias;
  const char* target;  ///< a trailing blank asks for an exact name or key
};
/// The 108 rows of LineAliasTable (the last is empty and never matches).
const std::array<LineAlias, 108>& LineAliasTable();

/// A smart rule: a species name and four integers (the wild recognition level range
/// and the trained recognition level range; 0 masks a bound).
struct SmartRule {
  std::string name;
  std::array<int, 4> values{};
};
inline constexpr int kMaxSmartRules = 150;

/// Reads the smart rules of section "智慧規則" ("寵物1" .. "寵物150") of userStore
/// (mypet.ini), in key order; none with enabled false (the "自由" unlock is not active).
std::vector<SmartRule> LoadSmartRules(const SettingsStore& userStore, bool enabled);
/// Parses one rule value ("火龍蜥,50 52 50 52.[說明…]"); false when it holds no ",".
bool ParseSmartRule(std::string_view value, SmartRule& rule);

}  // namespace zorvane
