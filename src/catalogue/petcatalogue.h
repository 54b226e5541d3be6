#pragma once
#include <array>
#include <functional>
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

/// The species list: the 444 built-in records in table order, then the custom
/// species. Positions are 1-based, as the windows number them.
class PetCatalogue {
 public:
  static constexpr int kCapacity = 600;
  static constexpr int kCategoryCapacity = 150;
  static constexpr int kCategoryCount = 16;
  static constexpr int kCustomCategory = 11;
  static constexpr int kProgressStep = 25;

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

  bool Loaded() const { return m_loaded; }
  bool FullDataMode() const { return m_fullData; }
  int Count() const { return static_cast<int>(m_records.size()); }
  int BaseCount() const { return m_baseCount; }
  int BuiltinCount() const { return m_builtinCount; }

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

  /// Members (positions) of category c (1..16), in order; empty outside the range.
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
  int m_baseCount = 0;
  int m_builtinCount = 0;
  bool m_fullData = false;
  bool m_loaded = false;
};

/// Boundaries of the built-in table.
inline constexpr int kBaseCount = 308;
inline constexpr int kBuiltinCount = 444;

}  // namespace zorvane
