/*
 * Builds and queries the species list. LoadCatalogue parses the embedded built-in table through
 * LoadFromTable, which files each record into its categories; LoadCurrentEdition then matches or
 * appends the current edition's rows, and custom species are appended last. m_records and m_raw
 * stay parallel, one entry per 1-based position, in the order built-in, edition-only, custom,
 * while m_currentGrades covers built-in positions only. LoadCurrentEdition must run after
 * LoadFromTable and before any custom species, and GradesOf then chooses between the two grade
 * tables by the chosen edition. Without a progress callback, parsed catalogues are shared through
 * a process-wide cache and copied.
 */
#include "catalogue/petcatalogue.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "catalogue/custompets.h"
#include "catalogue/namevariants.h"
#include "catalogue/pinyin.h"
#include "common/embedded.h"
#include "common/text.h"
#include "store/settingsstore.h"

namespace zorvane {

namespace {

// Counts lines that are neither empty nor a lone "\r", as LoadFromTable would read them; e.g.
// "a\n\r\nb" gives 2. Only the progress total is estimated from it.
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

// All-zero grades mean the built-in table gives none; GradesOf then treats the original grades as
// missing.
bool AllZero(const std::array<int, 5>& g) { return g == std::array<int, 5>{}; }

}  // namespace

const char* EditionCaption(Edition edition) { return edition == Edition::Current ? "永恆初心" : "原版"; }

// Compares the trimmed, ASCII-lowercased text with fixed spellings; when nothing matches, out is
// left unchanged.
bool ParseEdition(std::string_view text, Edition& out) {
  const std::string t = LowerAscii(Trim(text));
  for (const char* name : {"原版", "original", "0"})
    if (t == name) return out = Edition::Original, true;
  for (const char* name : {"永恆初心", "永恒初心", "初心", "current", "1"})
    if (t == name) return out = Edition::Current, true;
  return false;
}

std::string GradesEditionNote(std::string_view edition) { return "檔次依" + std::string(edition) + "資料"; }

std::string OtherEditionNote(std::string_view tried, std::string_view used) {
  return std::string(tried) + "資料無解，改依" + std::string(used) + "資料";
}

int PetCatalogue::LoadCurrentEdition(std::string_view table) {
  // Only between the built-in table and the custom species.
  if (Count() != m_builtinCount || m_editionCount != 0) return 0;
  // One slot per built-in position, so the first matching row can claim it; species the table
  // never names keep nullopt.
  m_currentGrades.assign(static_cast<size_t>(m_builtinCount), std::nullopt);
  // exact maps names as written, and written maps their CanonicalName forms. emplace keeps the
  // first position when two names collide, and edition species are added below so that a later
  // repeated row finds them.
  std::unordered_map<std::string, int> exact, written;
  for (int r = 1; r <= m_builtinCount; ++r) {
    exact.emplace(Record(r).name, r);
    written.emplace(CanonicalName(Record(r).name), r);
  }
  int rows = 0;
  for (size_t pos = 0; pos < table.size();) {
    size_t end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::string name = Trim(line.substr(0, tab));
    const std::vector<int> numbers = RecordNumbers(line.substr(tab + 1));
    // Rows without a tab, a name or exactly five numbers are skipped and not counted in rows.
    if (name.empty() || numbers.size() != 5) continue;
    std::array<int, 5> grades{};
    // Negative grades are clamped to 0.
    for (size_t k = 0; k < 5; ++k) grades[k] = std::max(0, numbers[k]);
    // rows counts every usable row, including repeats that change nothing.
    ++rows;
    const std::string canonical = CanonicalName(name);
    int r = 0;
    if (auto it = exact.find(name); it != exact.end()) {
      r = it->second;
    } else if (auto w = written.find(canonical); w != written.end()) {
      r = w->second;
      if (r <= m_builtinCount) ++m_variantNames;
    }
    if (r > m_builtinCount) continue;  // a repeated name: the first row stands
    if (r > 0) {
      // Only the first row naming a built-in species sets its current grades.
      if (!m_currentGrades[static_cast<size_t>(r - 1)]) m_currentGrades[static_cast<size_t>(r - 1)] = grades;
      continue;
    }
    // An unknown name becomes a species of its own. It gets an empty raw text to keep m_raw
    // parallel, and it joins only the edition pseudo-category, not the categories Categorise
    // builds.
    PetRecord rec;
    rec.name = name;
    rec.race = 10;  // the table gives no race
    rec.grades = grades;
    rec.rate = 20;
    rec.key = SpeciesKey(name);
    m_records.push_back(std::move(rec));
    m_raw.emplace_back();
    const int position = Count();
    m_editionMembers.push_back(position);
    ++m_editionCount;
    exact.emplace(name, position);
    written.emplace(canonical, position);
  }
  m_currentRows = rows;
  return rows;
}

std::optional<std::array<int, 5>> PetCatalogue::CurrentGrades(int r) const {
  // The size check covers a catalogue where LoadCurrentEdition never ran: m_currentGrades is then
  // empty and built-in positions get none. Edition species carry their current grades as their
  // record's grades.
  if (r >= 1 && r <= m_builtinCount && static_cast<size_t>(r) <= m_currentGrades.size())
    return m_currentGrades[static_cast<size_t>(r - 1)];
  if (FromCurrentEdition(r)) return Record(r).grades;
  return std::nullopt;
}

// Custom species take their record's grades as they are, with shipped false. For a shipped species
// the chosen edition's table wins. E.g. with Original chosen, a built-in record of all-zero grades
// whose current grades are {3,4,5,6,7} gives known, those grades and source Current. An
// edition-only species has no original grades, so its source is Current under either choice.
EditionGrades PetCatalogue::GradesOf(int r) const {
  EditionGrades e;
  // Out of range: known stays false.
  if (r < 1 || r > Count()) return e;
  const PetRecord& rec = Record(r);
  if (r > ShippedCount() || rec.IsCustom()) {
    e.known = true;
    e.grades = rec.grades;
    return e;
  }
  e.shipped = true;
  std::optional<std::array<int, 5>> original, current = CurrentGrades(r);
  if (r <= m_builtinCount && !AllZero(rec.grades)) original = rec.grades;
  const Edition other = m_edition == Edition::Original ? Edition::Current : Edition::Original;
  const auto& chosen = m_edition == Edition::Original ? original : current;
  const auto& second = m_edition == Edition::Original ? current : original;
  if (chosen) {
    e.known = true;
    e.grades = *chosen;
    e.source = m_edition;
    // The other table's grades are offered only when they differ from the chosen ones.
    if (second && *second != *chosen) {
      e.otherKnown = true;
      e.other = *second;
      e.otherSource = other;
    }
  } else if (second) {
    e.known = true;
    e.grades = *second;
    e.source = other;
  }
  return e;
}

void PetCatalogue::LoadCatalogue(bool fullDataMode, SettingsStore* store, const CatalogueProgress& progress) {
  const auto table = EmbeddedResource("species.txt");
  const std::string_view text = table ? *table : std::string_view();
  const auto currentTable = m_includeCurrent ? EmbeddedResource("species-current.txt") : std::nullopt;
  const std::string_view current = currentTable ? *currentTable : std::string_view();
  if (!progress) {
    // The shipped tables never change while the program runs, and a calculation session is
    // made anew for many requests: each combination of options is parsed once, then copied.
    static std::mutex mutex;
    // Keyed by (fullDataMode, includeCurrent). Entries hold no custom species; those are loaded
    // into the copy afterwards.
    static std::map<std::pair<bool, bool>, PetCatalogue> parsed;
    // Saved before the assignment below, which overwrites them with the cached catalogue's values.
    const Edition edition = m_edition;
    const bool includeCurrent = m_includeCurrent;
    {
      const std::lock_guard<std::mutex> lock(mutex);
      auto it = parsed.find({fullDataMode, includeCurrent});
      if (it == parsed.end()) {
        PetCatalogue fresh;
        fresh.m_includeCurrent = includeCurrent;
        fresh.LoadFromTable(text, fullDataMode);
        fresh.LoadCurrentEdition(current);
        it = parsed.emplace(std::make_pair(fullDataMode, includeCurrent), std::move(fresh)).first;
      }
      *this = it->second;
    }
    // Restores the caller's edition choice; the cached catalogue holds the default.
    m_edition = edition;
    m_includeCurrent = includeCurrent;
    if (store) LoadCustomPets(*this, *store);
    return;
  }
  // With progress, the total is estimated beforehand: table lines capped at kCapacity plus stored
  // custom entries capped at kMaxCustomPets. Edition rows are not counted in it.
  int custom = 0;
  if (store)
    for (const std::string& key : store->ReadSection(kCustomSection))
      if (key.find(kCustomEntryPrefix) != std::string::npos) ++custom;
  const int total = std::min(TableLines(text), kCapacity) + std::min(custom, kMaxCustomPets);
  LoadFromTable(text, fullDataMode, progress, total);
  LoadCurrentEdition(current);
  if (store) {
    const int builtin = Count();
    LoadCustomPets(*this, *store, std::string(), [&](int loaded) {
      // std::max keeps the reported total at least the number loaded when the estimate falls
      // short.
      if (loaded % kProgressStep == 0) progress(builtin + loaded, std::max(total, builtin + loaded));
    });
  }
  // The final call reports completion, with loaded equal to total.
  progress(Count(), Count());
}

void PetCatalogue::LoadFromTable(std::string_view table, bool fullDataMode, const CatalogueProgress& progress,
                                 int total) {
  // A total of 0 with a progress callback falls back to the table's line count.
  if (progress && total <= 0) total = std::min(TableLines(table), kCapacity);
  // Everything is reset, edition data included, so LoadCurrentEdition can run again afterwards;
  // m_edition and m_includeCurrent are kept.
  m_records.clear();
  m_raw.clear();
  for (auto& c : m_categories) c.clear();
  m_editionMembers.clear();
  m_currentGrades.clear();
  m_editionCount = m_currentRows = m_variantNames = 0;
  m_fullData = fullDataMode;
  size_t pos = 0;
  // Reading stops at kCapacity records; later lines are ignored.
  while (pos < table.size() && static_cast<int>(m_records.size()) < kCapacity) {
    size_t end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    // A line without a tab is all record text, with an empty key.
    std::string_view key = tab == std::string_view::npos ? std::string_view() : line.substr(0, tab);
    std::string_view text = tab == std::string_view::npos ? line : line.substr(tab + 1);
    PetRecord r = ParsePetRecord(text, fullDataMode);
    r.key = std::string(key);
    m_records.push_back(std::move(r));
    m_raw.emplace_back(text);
    // Positions are 1-based, so the new record's position is the size after the push.
    Categorise(static_cast<int>(m_records.size()));
    if (progress && m_records.size() % kProgressStep == 0)
      progress(static_cast<int>(m_records.size()), std::max(total, static_cast<int>(m_records.size())));
  }
  m_builtinCount = static_cast<int>(m_records.size());
  // m_baseCount is capped by the number of records actually loaded.
  m_baseCount = std::min(kBaseCount, m_builtinCount);
  m_loaded = true;
}

// Out-of-range categories, and members beyond kCategoryCapacity, are silently dropped.
void PetCatalogue::AddToCategory(int c, int position) {
  if (c < 1 || c > kCategoryCount) return;
  auto& list = m_categories[static_cast<size_t>(c - 1)];
  if (static_cast<int>(list.size()) < kCategoryCapacity) list.push_back(position);
}

// Race codes 0..8 go to categories 1..9; race 9 gets no race category. One further category comes
// from the rules below, and ids 1000..1999 also join 13 or 14.
void PetCatalogue::Categorise(int position) {
  const PetRecord& r = Record(position);
  if (r.race >= 0 && r.race < 9) AddToCategory(r.race + 1, position);
  // One further category; later rules override earlier ones.
  int further = 0;
  // E.g. id 2600 with L4 = 1 first gets 10, then 16 from the last rule; id 1500 with L1 = 2 skips
  // rule 12 and keeps 10 or nothing.
  if (r.race == 9 && r.id < 1000) further = 16;
  if (r.Level(4) == 1) further = 10;
  if (r.id >= 1000 && r.id < 2000 && (r.Level(1) == 0 || r.Level(1) > 3)) further = 12;
  if (r.id >= 2000 && r.id < 2500) further = 15;
  if (r.id >= 2500) further = 16;
  if (further) AddToCategory(further, position);
  if (r.id >= 1000 && r.id < 2000) {
    // The parity of the hundreds picks 13 or 14: id 1234 gives 12, category 13; id 1345 gives 13,
    // category 14.
    const int h = static_cast<int>(r.id / 100.0 + 0.00001);
    AddToCategory(h % 2 == 0 ? 13 : 14, position);
  }
}

// Linear search over every position, edition and custom species included; among duplicate names
// the first wins.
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

// Only positions after the shipped ones are searched; n ≤ 0 never matches.
int PetCatalogue::FindCustom(int n) const {
  if (n <= 0) return 0;
  for (size_t i = static_cast<size_t>(ShippedCount()); i < m_records.size(); ++i) {
    if (m_records[i].customIndex == n) return static_cast<int>(i) + 1;
  }
  return 0;
}

const std::vector<int>& PetCatalogue::Category(int c) const {
  // A static empty list, so that out-of-range categories can still be returned by reference.
  static const std::vector<int> kEmpty;
  if (c == kCurrentEditionCategory) return m_editionMembers;
  if (c < 1 || c > kCategoryCount) return kEmpty;
  return m_categories[static_cast<size_t>(c - 1)];
}

std::string PetCatalogue::CategoryCaption(int c) {
  if (c >= 1 && c <= 9) return RaceCaption(c - 1);
  switch (c) {
    case kCurrentEditionCategory:
      return EditionCaption(Edition::Current);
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

// Scans each category list in turn; pseudo-category 17 is appended last, so the result stays
// ascending.
std::vector<int> PetCatalogue::CategoriesOf(int r) const {
  std::vector<int> out;
  for (int c = 1; c <= kCategoryCount; ++c) {
    const auto& list = m_categories[static_cast<size_t>(c - 1)];
    if (std::find(list.begin(), list.end(), r) != list.end()) out.push_back(c);
  }
  if (FromCurrentEdition(r)) out.push_back(kCurrentEditionCategory);
  return out;
}

int PetCatalogue::AppendCustom(PetRecord record) {
  auto& custom = m_categories[kCustomCategory - 1];
  // The capacity check leaves edition species out: built-in plus custom species are limited to
  // kCapacity, and category 11 to kCategoryCapacity.
  if (Count() - m_editionCount >= kCapacity || static_cast<int>(custom.size()) >= kCategoryCapacity) return 0;
  m_records.push_back(std::move(record));
  // An empty raw text keeps m_raw parallel with m_records.
  m_raw.emplace_back();
  const int position = Count();
  custom.push_back(position);
  return position;
}

void PetCatalogue::ReplaceCustom(int r, PetRecord record) {
  // Positions of shipped species, and out-of-range positions, are ignored.
  if (r <= ShippedCount() || r > Count()) return;
  m_records[static_cast<size_t>(r - 1)] = std::move(record);
}

void PetCatalogue::ClearCustom() {
  // Truncates to ShippedCount, so edition-only species stay along with their pseudo-category
  // membership.
  m_records.resize(static_cast<size_t>(ShippedCount()));
  m_raw.resize(static_cast<size_t>(ShippedCount()));
  m_categories[kCustomCategory - 1].clear();
}

}  // namespace zorvane
