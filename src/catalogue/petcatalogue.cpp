#include "catalogue/petcatalogue.h"

#include <algorithm>

#include "catalogue/custompets.h"
#include "common/embedded.h"
#include "store/settingsstore.h"

namespace zorvane {

namespace {

int TableLines(std::string_view table) {
  int n = 0;
  for (size_t pos = 0; pos < table.size();) {
    size_t end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    if (end > pos && !(end == pos + 1 && table[pos] == '\r')) ++n;
    pos = end + 1;
  }
  return n;
}

}  // namespace

void PetCatalogue::LoadCatalogue(bool fullDataMode, SettingsStore* store, const CatalogueProgress& progress) {
  const auto table = EmbeddedResource("species.txt");
  const std::string_view text = table ? *table : std::string_view();
  if (!progress) {
    LoadFromTable(text, fullDataMode);
    if (store) LoadCustomPets(*this, *store);
    return;
  }
  int custom = 0;
  if (store)
    for (const std::string& key : store->ReadSection(kCustomSection))
      if (key.find(kCustomEntryPrefix) != std::string::npos) ++custom;
  const int total = std::min(TableLines(text), kCapacity) + std::min(custom, kMaxCustomPets);
  LoadFromTable(text, fullDataMode, progress, total);
  if (store) {
    const int builtin = Count();
    LoadCustomPets(*this, *store, std::string(), [&](int loaded) {
      if (loaded % kProgressStep == 0) progress(builtin + loaded, std::max(total, builtin + loaded));
    });
  }
  progress(Count(), Count());
}

void PetCatalogue::LoadFromTable(std::string_view table, bool fullDataMode, const CatalogueProgress& progress,
                                 int total) {
  if (progress && total <= 0) total = std::min(TableLines(table), kCapacity);
  m_records.clear();
  m_raw.clear();
  for (auto& c : m_categories) c.clear();
  m_fullData = fullDataMode;
  size_t pos = 0;
  while (pos < table.size() && static_cast<int>(m_records.size()) < kCapacity) {
    size_t end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    std::string_view key = tab == std::string_view::npos ? std::string_view() : line.substr(0, tab);
    std::string_view text = tab == std::string_view::npos ? line : line.substr(tab + 1);
    PetRecord r = ParsePetRecord(text, fullDataMode);
    r.key = std::string(key);
    m_records.push_back(std::move(r));
    m_raw.emplace_back(text);
    Categorise(static_cast<int>(m_records.size()));
    if (progress && m_records.size() % kProgressStep == 0)
      progress(static_cast<int>(m_records.size()), std::max(total, static_cast<int>(m_records.size())));
  }
  m_builtinCount = static_cast<int>(m_records.size());
  m_baseCount = std::min(kBaseCount, m_builtinCount);
  m_loaded = true;
}

void PetCatalogue::AddToCategory(int c, int position) {
  if (c < 1 || c > kCategoryCount) return;
  auto& list = m_categories[static_cast<size_t>(c - 1)];
  if (static_cast<int>(list.size()) < kCategoryCapacity) list.push_back(position);
}

void PetCatalogue::Categorise(int position) {
  const PetRecord& r = Record(position);
  if (r.race >= 0 && r.race < 9) AddToCategory(r.race + 1, position);
  // One further category; later rules override earlier ones.
  int further = 0;
  if (r.race == 9 && r.id < 1000) further = 16;
  if (r.Level(4) == 1) further = 10;
  if (r.id >= 1000 && r.id < 2000 && (r.Level(1) == 0 || r.Level(1) > 3)) further = 12;
  if (r.id >= 2000 && r.id < 2500) further = 15;
  if (r.id >= 2500) further = 16;
  if (further) AddToCategory(further, position);
  if (r.id >= 1000 && r.id < 2000) {
    const int h = static_cast<int>(r.id / 100.0 + 0.00001);
    AddToCategory(h % 2 == 0 ? 13 : 14, position);
  }
}

int PetCatalogue::FindByName(std::string_view name) const {
  for (size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

int PetCatalogue::FindByKey(std::string_view key) const {
  for (size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].key == key) return static_cast<int>(i) + 1;
  }
  return 0;
}

int PetCatalogue::FindCustom(int n) const {
  if (n <= 0) return 0;
  for (size_t i = static_cast<size_t>(m_builtinCount); i < m_records.size(); ++i) {
    if (m_records[i].customIndex == n) return static_cast<int>(i) + 1;
  }
  return 0;
}

const std::vector<int>& PetCatalogue::Category(int c) const {
  static const std::vector<int> kEmpty;
  if (c < 1 || c > kCategoryCount) return kEmpty;
  return m_categories[static_cast<size_t>(c - 1)];
}

std::string PetCatalogue::CategoryCaption(int c) {
  if (c >= 1 && c <= 9) return RaceCaption(c - 1);
  switch (c) {
    case 10:
      return "野生寵";
    case 11:
      return "自定義";
    case 12:
      return "非封印";
    case 13:
      return "長期類";
    case 14:
      return "臨時類";
    case 15:
      return "稀有類";
    case 16:
      return "其 他";
    default:
      return "";
  }
}

std::vector<int> PetCatalogue::CategoriesOf(int r) const {
  std::vector<int> out;
  for (int c = 1; c <= kCategoryCount; ++c) {
    const auto& list = m_categories[static_cast<size_t>(c - 1)];
    if (std::find(list.begin(), list.end(), r) != list.end()) out.push_back(c);
  }
  return out;
}

int PetCatalogue::AppendCustom(PetRecord record) {
  auto& custom = m_categories[kCustomCategory - 1];
  if (Count() >= kCapacity || static_cast<int>(custom.size()) >= kCategoryCapacity) return 0;
  m_records.push_back(std::move(record));
  m_raw.emplace_back();
  const int position = Count();
  custom.push_back(position);
  return position;
}

void PetCatalogue::ReplaceCustom(int r, PetRecord record) {
  if (r <= m_builtinCount || r > Count()) return;
  m_records[static_cast<size_t>(r - 1)] = std::move(record);
}

void PetCatalogue::ClearCustom() {
  m_records.resize(static_cast<size_t>(m_builtinCount));
  m_raw.resize(static_cast<size_t>(m_builtinCount));
  m_categories[kCustomCategory - 1].clear();
}

}  // namespace zorvane
