#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/petrecord.h"

namespace zorvane {

class SettingsStore;

/// Called while the catalogue loads, every PetCatalogue::kProgressStep records and once
/// at the end, with the records loaded so far and the number expected. The desktop
/// program processes its pending events there so the windows keep repainting.
using CatalogueProgress = std::function<void(int loaded, int total)>;

/// The two grade tables a shipped species may come from: the built-in table of the
/// original catalogue, and the table of the current official server edition (永恆初心).
enum class Edition : int { Original = 0, Current = 1 };
/// "原版" or "永恆初心".
const char* EditionCaption(Edition edition);
/// Reads an edition as the player names it: 原版 / 永恆初心 (also 永恒初心, 初心,
/// original, current, 0, 1; blanks around are ignored). False for anything else.
bool ParseEdition(std::string_view text, Edition& out);
/// "檔次依永恆初心資料": which table a species' grades came from.
std::string GradesEditionNote(std::string_view edition);
/// "原版資料無解，改依永恆初心資料": the grades of the other table were tried.
std::string OtherEditionNote(std::string_view tried, std::string_view used);

/// The grades a species is calculated with under the chosen edition, and where they
/// come from (see PetCatalogue::GradesOf).
struct EditionGrades {
  bool known = false;  ///< grades holds trustworthy grades
  std::array<int, 5> grades{};
  bool shipped = false;                ///< a species of a built-in table (not user-defined)
  Edition source = Edition::Original;  ///< the table the grades come from (shipped species)
  /// The other table's grades when they differ from grades (the fallback when the
  /// chosen table's grades find no answer).
  bool otherKnown = false;
  std::array<int, 5> other{};
  Edition otherSource = Edition::Original;
};

/// The species list: the 444 built-in records in table order, then (when asked for
/// with IncludeCurrentEdition) the species only the current server edition's table
/// knows, then the custom species. Positions are 1-based, as the windows number them.
class PetCatalogue {
 public:
  static constexpr int kCapacity = 600;
  static constexpr int kCategoryCapacity = 150;
  static constexpr int kCategoryCount = 16;
  static constexpr int kCustomCategory = 11;
  static constexpr int kProgressStep = 25;
  /// The pseudo-category of the species the current server edition's table adds
  /// (listed by Category and CategoriesOf, no button of its own).
  static constexpr int kCurrentEditionCategory = 17;

  /// Before loading: also load the current server edition's table (resource
  /// "species-current.txt", see LoadCurrentEdition).
  void IncludeCurrentEdition(bool on = true) { m_includeCurrent = on; }

  /// Fills the list from the built-in table (resource "species.txt"), parses
  /// every record, builds the categories and, when store is given, appends the
  /// custom species of its "自製寵物" section (see custompets.h). progress, when
  /// set, is called every kProgressStep records and at the end.
  void LoadCatalogue(bool fullDataMode, SettingsStore* store = nullptr,
                     const CatalogueProgress& progress = {});
  /// As LoadCatalogue, from "key<TAB>record" lines (for tests and tools). total is
  /// what progress reports as expected (0: the table's lines).
  void LoadFromTable(std::string_view table, bool fullDataMode, const CatalogueProgress& progress = {},
                     int total = 0);

  /// The current server edition's table ("name<TAB>g1 g2 g3 g4 g5" lines, "#" lines
  /// skipped), after the built-in table and before any custom species: a name the
  /// built-in table has (exactly, or written another way, see CanonicalName) gives that
  /// species its current grades; every other name becomes a species of its own (race
  /// unknown, rate 20, key from its pinyin initials). Returns the rows read.
  int LoadCurrentEdition(std::string_view table);

  bool Loaded() const { return m_loaded; }
  bool FullDataMode() const { return m_fullData; }
  int Count() const { return static_cast<int>(m_records.size()); }
  int BaseCount() const { return m_baseCount; }
  int BuiltinCount() const { return m_builtinCount; }
  /// Species appended from the current server edition's table.
  int EditionCount() const { return m_editionCount; }
  /// Built-in and edition species: the positions before the custom ones.
  int ShippedCount() const { return m_builtinCount + m_editionCount; }
  /// Rows of the current edition's table loaded, and how many of them named a built-in
  /// species written another way (殭屍 for 僵屍).
  int CurrentTableRows() const { return m_currentRows; }
  int CurrentTableVariantNames() const { return m_variantNames; }

  /// The edition whose grades a species shipped in both tables is calculated with.
  void SetEdition(Edition edition) { m_edition = edition; }
  Edition ChosenEdition() const { return m_edition; }
  /// Whether position r comes from the current edition's table only.
  bool FromCurrentEdition(int r) const { return r > m_builtinCount && r <= ShippedCount(); }
  /// The current edition's grades of a shipped species; none when its table lacks it.
  std::optional<std::array<int, 5>> CurrentGrades(int r) const;
  /// The grades of position r under the chosen edition: the chosen table's when it has
  /// them, else the other table's; the other table's too when they differ.
  EditionGrades GradesOf(int r) const;

  /// The record at position r (1 .. Count()); r must be in range.
  const PetRecord& Record(int r) const { return m_records[static_cast<size_t>(r - 1)]; }
  PetRecord& MutableRecord(int r) { return m_records[static_cast<size_t>(r - 1)]; }
  /// The raw record text of a built-in position as loaded ("" for custom species).
  const std::string& RawText(int r) const { return m_raw[static_cast<size_t>(r - 1)]; }

  /// First position whose name equals name exactly; 0 when none.
  int FindByName(std::string_view name) const;
  /// First position whose key equals key; 0 when none.
  int FindByKey(std::string_view key) const;
  /// Position of the custom species with "編號"+n; 0 when none.
  int FindCustom(int n) const;

  /// Members (positions) of category c (1..16, and kCurrentEditionCategory), in order;
  /// empty outside the range.
  const std::vector<int>& Category(int c) const;
  /// Caption of category c ("野獸系", …, "野生寵", "自定義", …, "其 他").
  static std::string CategoryCaption(int c);
  /// The categories position r is in, in ascending order.
  std::vector<int> CategoriesOf(int r) const;

  /// Custom species: appended after the built-in records and to category 11.
  /// Returns the new position, or 0 when the list or the category is full.
  int AppendCustom(PetRecord record);
  /// Replaces the custom species at position r (keeps its place).
  void ReplaceCustom(int r, PetRecord record);
  /// Drops every custom species (main list back to BuiltinCount, category 11 empty).
  void ClearCustom();

 private:
  void AddToCategory(int c, int position);
  void Categorise(int position);

  std::vector<PetRecord> m_records;
  std::vector<std::string> m_raw;
  std::array<std::vector<int>, kCategoryCount> m_categories;
  std::vector<int> m_editionMembers;
  /// Current grades of the built-in species by position - 1 (none: not in that table).
  std::vector<std::optional<std::array<int, 5>>> m_currentGrades;
  int m_baseCount = 0;
  int m_builtinCount = 0;
  int m_editionCount = 0;
  int m_currentRows = 0;
  int m_variantNames = 0;
  Edition m_edition = Edition::Original;
  bool m_includeCurrent = false;
  bool m_fullData = false;
  bool m_loaded = false;
};

/// Boundaries of the built-in table.
inline constexpr int kBaseCount = 308;
inline constexpr int kBuiltinCount = 444;

}  // namespace zorvane
