/*
 * Finds catalogue species that could show at least a set of typed stats at a given level.
 * ReadAbilitySearch turns the page's text fields into an AbilitySearchInput. AbilitySearch picks
 * candidate positions and runs AbilityMatches on each one. AbilityMatches builds the species' BP
 * at the target level, converts them to stats and asks NeededBp how much extra BP the typed stats
 * still need. NeededBp solves that small linear programme by trying every vertex with Solve. The
 * copy, paste and kind-cycling helpers only read or rewrite the page's fields.
 */
#include "simulation/abilitysearch.h"

#include <algorithm>
#include <cmath>

#include "catalogue/petcatalogue.h"
#include "common/numberparse.h"
#include "common/toolspages.h"
#include "model/extended.h"

namespace zorvane {
namespace {

using LD = Extended;

// A species name paired with the level that the "野" kind uses as its starting level.
// AbilitySearchWildLevel compares names exactly.
struct WildRow {
  const char* name;
  int level;
};
constexpr WildRow kWildLevels[] = {
    {"赤目黑熊", 33}, {"骷髏戰士", 21}, {"地獄骷髏", 24}, {"骷髏海盜", 68}, {"水果蝙蝠", 3}, {"風蜘蛛", 5},
    {"人魔草", 33},   {"烈風之刃", 62}, {"蜥蜴武士", 54}, {"顎牙", 68},     {"粉紅菇", 45},  {"星菇", 36},
    {"潛盾", 12},     {"神盾", 47},     {"強盾", 45},     {"龍骨", 30},
};

// Floors of the stat formula: a typed value at or below them is always shown.
constexpr LD kStatFloor[7] = {-1e30L, -1e30L, -1e30L, -1e30L, -1e30L, -100.0L, 0.0L};

// Solves the n × n system a·x = b by Gaussian elimination with partial pivoting.
bool Solve(std::array<std::array<LD, 6>, 5> a, int n, std::array<LD, 5>& x) {
  // Each column clears its pivot's entries from every other row, not just the rows below. After
  // the loop the matrix is diagonal, so x needs no back-substitution.
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // A best pivot this close to zero means the five chosen rows are not independent. The caller
    // then skips this choice.
    if (std::fabs(a[pivot][col]) < 1e-12L) return false;
    std::swap(a[pivot], a[col]);
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const LD f = a[r][col] / a[col][col];
      // k starts at col because entries left of col in the pivot row are already zero. k runs up
      // to n so the right-hand side in column n is updated too.
      for (int k = col; k <= n; ++k) a[r][k] -= f * a[col][k];
    }
  }
  for (int i = 0; i < n; ++i) x[i] = a[i][n] / a[i][i];
  return true;
}

}  // namespace

// Unlisted names give 0, which AbilityMatches treats as keeping level 1.
int AbilitySearchWildLevel(const std::string& name) {
  for (const auto& row : kWildLevels)
    if (name == row.name) return row.level;
  return 0;
}

LD NeededBp(const StatSet& base, const std::array<int, 7>& typed) {
  // Constraints row·Δ ≥ rhs: one per typed stat above its floor, then Δ_i ≥ 0.
  struct Row {
    std::array<LD, 5> a{};
    LD rhs = 0;
  };
  std::vector<Row> rows;
  bool shortfall = false;
  for (int j = 0; j < 7; ++j) {
    // Skips untyped (0) stats and values at or below the floor. With these floors, only 精神 at -100
    // or less and 回復 at 0 or less are dropped among typed values.
    if (typed[j] == 0 || typed[j] <= kStatFloor[j]) continue;
    Row r;
    // Row j holds the coefficient of stat j for each attribute i, so row·Δ is the gain in stat j
    // from adding Δ.
    for (int i = 0; i < 5; ++i) r.a[i] = kStatCoef[i][j];
    r.rhs = static_cast<LD>(typed[j]) - base[j];
    if (r.rhs > 0) shortfall = true;
    rows.push_back(r);
  }
  // No kept stat is short, which includes the case of no rows at all. The programme is skipped and
  // 0 is returned.
  if (!shortfall) return 0;
  // Adds the five rows Δ_i ≥ 0 with rhs 0. This also guarantees m ≥ 5 for the combination walk.
  for (int i = 0; i < 5; ++i) {
    Row r;
    r.a[i] = 1;
    rows.push_back(r);
  }
  // The optimum of a bounded programme in five non-negative variables lies on a
  // vertex where five constraints hold with equality: try every such choice.
  const int m = static_cast<int>(rows.size());
  // best stays -1 while no feasible vertex is found. The negative result tells the caller that the
  // typed stats are unreachable.
  LD best = -1;
  std::array<int, 5> pick{0, 1, 2, 3, 4};
  // This tolerance lets a vertex pass when rounding leaves it a hair below a constraint it meets
  // exactly.
  const LD eps = 1e-9L;
  while (true) {
    std::array<std::array<LD, 6>, 5> a{};
    for (int r = 0; r < 5; ++r) {
      for (int i = 0; i < 5; ++i) a[r][i] = rows[pick[r]].a[i];
      a[r][5] = rows[pick[r]].rhs;
    }
    std::array<LD, 5> x{};
    if (Solve(a, 5, x)) {
      bool feasible = true;
      for (const Row& r : rows) {
        LD v = 0;
        for (int i = 0; i < 5; ++i) v += r.a[i] * x[i];
        if (v < r.rhs - eps) {
          feasible = false;
          break;
        }
      }
      if (feasible) {
        const LD total = x[0] + x[1] + x[2] + x[3] + x[4];
        // Clamps a slightly negative total from rounding to 0.
        if (best < 0 || total < best) best = std::max<Extended>(total, 0);
      }
    }
    // Next 5-combination of 0..m-1.
    int k = 4;
    while (k >= 0 && pick[k] == m - 5 + k) --k;
    // This is a lexicographic walk. With m = 6, {0,1,2,3,4} goes to {0,1,2,3,5}, then to
    // {0,1,2,4,5}, and so on through all C(6,5) = 6 choices.
    if (k < 0) break;
    ++pick[k];
    for (int r = k + 1; r < 5; ++r) pick[r] = pick[r - 1] + 1;
  }
  return best;
}

// Each stat is the first integer of its field, and an empty field counts as 0. One "=" anywhere in
// the skill field switches to an exact match.
bool ReadAbilitySearch(const AbilitySearchPage& pages, bool titlesActive, AbilitySearchInput& in) {
  in.skills = FirstInteger(pages.SearchSkills);
  in.skillsExact = pages.SearchSkills.find('=') != std::string::npos;
  in.level = FirstInteger(pages.SearchLevel);
  const std::string* fields[7] = {&pages.SearchHp,      &pages.SearchMp,  &pages.SearchAtk,
                                  &pages.SearchDef,     &pages.SearchAgi, &pages.SearchSpirit,
                                  &pages.SearchRecovery};
  long long sum = 0;
  for (int j = 0; j < 7; ++j) {
    in.stats[j] = FirstInteger(*fields[j]);
    sum += in.stats[j];
  }
  // Out-of-range element choices become 0 or 4.
  in.element = std::clamp(pages.SearchElement, 0, 4);
  in.kind = pages.SearchKind;
  in.titlesActive = titlesActive;
  return in.level > 1 && sum > 0;
}

bool AbilityMatches(const PetRecord& record, const AbilitySearchInput& in) {
  // The slot count must equal the typed count in exact mode, and be at least that count otherwise.
  if (in.skillsExact ? record.skillSlots != in.skills : record.skillSlots < in.skills) return false;
  if (in.element >= 1 && in.element <= 4 && record.elements[in.element - 1] < 1) return false;
  int L0 = 1;
  // The wild starting level applies only with the titles layer active and kind "野". Otherwise L0
  // stays 1.
  if (in.titlesActive && in.kind == "野") {
    const int wild = AbilitySearchWildLevel(record.name);
    if (wild > 0) L0 = wild;
  }
  if (in.level < L0) return false;
  // c is the BP per grade point at L0. For example, rate 100 at L0 1 gives c = 1.
  const LD c = static_cast<LD>(record.rate) / 100.0L + LD(0.045L) * (L0 - 1);
  const int levels = in.level - L0;
  BpSet bp{};
  for (int i = 0; i < 5; ++i)
    bp[i] = static_cast<LD>(record.grades[i] + 1) * c + static_cast<LD>(levels) * Growth(record.grades[i]);
  const LD needed = NeededBp(StatsFromBp(bp), in.stats);
  if (needed == 0) return true;
  // The points available are five random points' worth (5c) plus one per level. For example, c = 1
  // and 9 levels means needed must stay below 14. A negative needed means unreachable and fails.
  return needed > 0 && needed < 5.0L * c + levels;
}

std::vector<int> AbilitySearch(const PetCatalogue& catalogue, const AbilitySearchInput& in,
                               const std::vector<int>* category) {
  std::vector<int> candidates;
  if (category) {
    candidates = *category;
  } else {
    // Kind "普" searches only the first BaseCount positions, capped at Count.
    const int end = in.kind == "普" ? std::min(catalogue.BaseCount(), catalogue.Count()) : catalogue.Count();
    for (int r = 1; r <= end; ++r) candidates.push_back(r);
  }
  int wildLimit = 99;
  // The limit is 99 without the titles layer. With it, the limit is 1 for "野", 2 for "普" and 3
  // otherwise. Records whose Level(4) exceeds the limit are skipped.
  if (in.titlesActive) wildLimit = in.kind == "野" ? 1 : in.kind == "普" ? 2 : 3;
  std::vector<int> out;
  for (int r : candidates) {
    // Positions from a category list that fall outside the catalogue are ignored.
    if (r < 1 || r > catalogue.Count()) continue;
    const PetRecord& rec = catalogue.Record(r);
    if (rec.Level(4) > wildLimit) continue;
    if (AbilityMatches(rec, in)) out.push_back(r);
  }
  return out;
}

void CycleSearchKind(AbilitySearchPage& pages, bool titlesActive, bool forward) {
  std::vector<std::string> kinds = {"普", "全"};
  if (titlesActive) kinds.insert(kinds.begin(), "野");
  const int n = static_cast<int>(kinds.size());
  int at = 0;
  for (int k = 0; k < n; ++k)
    if (kinds[k] == pages.SearchKind) at = k;
  // An unknown current kind counts as position 0. Stepping back adds n−1 so the modulo stays
  // non-negative. For example, with titles active, going back from "野" (0) gives (0+2)%3 = 2,
  // which is "全".
  pages.SearchKind = kinds[(at + (forward ? 1 : n - 1)) % n];
}

std::string CopyAbilitySearchFields(const AbilitySearchPage& pages) {
  std::string text;
  for (const std::string* f : {&pages.SearchLevel, &pages.SearchHp, &pages.SearchMp, &pages.SearchAtk,
                               &pages.SearchDef, &pages.SearchAgi}) {
    if (!text.empty()) text += ' ';
    text += *f;
  }
  std::string probe = text;
  // probe is passed instead of text, so whatever ParseNumberList does to its argument leaves the
  // returned text unchanged.
  return ParseNumberList(probe, false) == 6 ? text : std::string();
}

bool PasteAbilitySearchFields(AbilitySearchPage& pages, const std::string& clipboard) {
  std::string probe = clipboard;
  std::vector<int> n;
  if (ParseNumberList(probe, false, false, &n) != 6) return false;
  std::string* fields[6] = {&pages.SearchLevel, &pages.SearchHp,  &pages.SearchMp,
                            &pages.SearchAtk,   &pages.SearchDef, &pages.SearchAgi};
  // The fields are rewritten as plain integers, not as the clipboard's own spelling.
  for (int k = 0; k < 6; ++k) *fields[k] = std::to_string(n[k]);
  pages.SearchSpirit.clear();
  pages.SearchRecovery.clear();
  return true;
}

}  // namespace zorvane
