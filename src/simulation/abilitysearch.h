#pragma once
// Ability search (`ListAbilitySearchMatches`): the species of the catalogue that can show at
// least the typed stats at a given level, "搜索不低於輸入能力的寵物".
#include <array>
#include <string>
#include <vector>

#include "common/toolspages.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

class PetCatalogue;
struct PetRecord;
struct PetDataForm;

/// The search's inputs, read from the page's fields.
struct AbilitySearchInput {
  int level = 0;
  std::array<int, 7> stats{};  ///< 生命 魔力 攻擊 防禦 敏捷 精神 回復; 0 = not typed
  int skills = 0;
  bool skillsExact = false;  ///< the skill field contains "="
  int element = 0;           ///< 0 無, 1 地, 2 水, 3 火, 4 風
  std::string kind = "普";   ///< "普", "全", "野"
  bool titlesActive = false;
};

/// Reads the page. Returns false (nothing to do) when the level is 1 or less or
/// the seven stat values sum to 0 or less.
bool ReadAbilitySearch(const AbilitySearchPage& pages, bool titlesActive, AbilitySearchInput& in);

/// The BP a species still needs, beyond its full grades with one random point per
/// attribute, to show every typed stat: the least total of non-negative BP added to
/// the five attributes such that each typed stat reaches its value (a small linear
/// programme; points added to one attribute may lower 精神 or 回復, which the
/// constraints see). base = the computed stats; returns a negative value when no
/// allocation reaches them.
Extended NeededBp(const StatSet& base, const std::array<int, 7>& typed);

/// Whether one species matches (filters, then needed BP below the points available).
bool AbilityMatches(const PetRecord& record, const AbilitySearchInput& in);

/// Catalogue positions that match, in catalogue order. category: the members of
/// the pet data window's selected category, or nullptr for the catalogue part the
/// kind selects.
std::vector<int> AbilitySearch(const PetCatalogue& catalogue, const AbilitySearchInput& in,
                               const std::vector<int>* category = nullptr);

/// The species' usual wild level for the "野" kind (0 when not listed: level 1).
int AbilitySearchWildLevel(const std::string& name);

/// The search-kind button: a left click steps forward, a right click back, through
/// "普", "全" — or "野", "普", "全" while the titles layer is active.
void CycleSearchKind(AbilitySearchPage& pages, bool titlesActive, bool forward);

/// Ctrl+C on the page: level, 血, 魔, 攻, 防, 敏 joined by blanks when they read as
/// six numbers ("" otherwise: the clipboard is left alone).
std::string CopyAbilitySearchFields(const AbilitySearchPage& pages);
/// Alt+V on the page: a clipboard text of six numbers fills those six fields in that
/// order and empties 精神 and 回復. Returns whether it did.
bool PasteAbilitySearchFields(AbilitySearchPage& pages, const std::string& clipboard);

}  // namespace zorvane
