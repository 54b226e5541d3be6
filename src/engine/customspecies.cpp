#include "engine/customspecies.h"

#include <algorithm>
#include <sstream>

#include "catalogue/custompets.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/speciespublication.h"
#include "common/mainform.h"
#include "common/text.h"
#include "engine/driver.h"
#include "engine/search.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

std::string JoinGrades(const std::array<int, 5>& g) {
  std::string s;
  for (int j = 0; j < 5; ++j) s += (j ? " " : "") + std::to_string(g[j]);
  return s;
}

/// The store entry of the species chosen: its catalogue record's number, else the
/// first entry of that name.
int EntryOf(const CustomSpeciesLink& link, const SpeciesPublication& sel) {
  if (link.catalogue && sel.position > 0 && sel.position <= link.catalogue->Count()) {
    const PetRecord& r = link.catalogue->Record(sel.position);
    return r.IsCustom() && r.name == sel.name ? r.customIndex : 0;
  }
  return FindRushEntry(*link.store, sel.name);
}

/// Keeps the in-memory record of entry n equal to the stored one.
void RefreshRecord(const CustomSpeciesLink& link, int n) {
  if (!link.catalogue) return;
  const int r = link.catalogue->FindCustom(n);
  if (r == 0) return;
  const std::string value =
      link.store->ReadString(kCustomSection, std::string(kCustomEntryPrefix) + std::to_string(n), "0");
  if (value != "0") link.catalogue->ReplaceCustom(r, ParseCustomEntry(value, n));
}

/// The species the main window shows is the one chosen in the pet data window.
bool ShownSpecies(const EngineSession& ctx, const SpeciesPublication& sel) {
  return sel.position != 0 && !sel.name.empty() && ctx.main.SpeciesName == sel.name &&
         ctx.main.NameLabel != kNameLabelCustom;
}

}  // namespace

std::optional<std::array<int, 5>> ProvenLowestGrades(const AnswerTables& answers, bool levelledPath,
                                                     bool completed, bool mixedSearch) {
  const auto& c = answers.candidates;
  if (!levelledPath || !completed || c.empty() || answers.count != static_cast<int>(c.size()))
    return std::nullopt;
  // The mixed search starts no new grade combination past its answer limit.
  if (mixedSearch && answers.count >= kMixedAnswerStop) return std::nullopt;
  std::array<int, 5> low{};
  for (int j = 0; j < 5; ++j) {
    low[j] = c.front().growth(j);
    for (const Candidate& a : c) low[j] = std::min(low[j], a.growth(j));
    if (low[j] < 0) return std::nullopt;
  }
  return low;
}

CustomSpeciesUpdate UpdateCustomSpecies(EngineSession& ctx) {
  CustomSpeciesUpdate out;
  const CustomSpeciesLink& link = ctx.customSpecies;
  if (!link.store) return out;
  SpeciesPublication& sel = ctx.selected;
  if (!ShownSpecies(ctx, sel)) return out;
  const EngineState& st = ctx.state;
  const bool mixedSearch =
      st.mixedAllocation || st.answerMode == kModeMixed || ctx.options.EngineSubMode == kSubModeLevelByLevel;
  const auto low = ProvenLowestGrades(ctx.answers, st.levelledPath, st.completed, mixedSearch);
  if (!low) return out;

  // A user-defined species whose typed grades were taken as approximate: grades
  // below what the answers prove are raised in the record and in the fields.
  if (st.input.reconcileCustom) {
    const int n = EntryOf(link, sel);
    std::array<int, 5> raised = st.input.approx;
    for (int j = 0; j < 5; ++j) raised[j] = std::max(raised[j], (*low)[j]);
    if (n > 0 && raised != st.input.approx && WriteCustomEntryGrades(*link.store, n, raised)) {
      RefreshRecord(link, n);
      const std::vector<std::string> ref = Words(ctx.main.SpeciesRefField);
      std::string ratio = ctx.main.RatioField;
      if (ref.size() > 5) {
        ratio.clear();
        for (size_t i = 5; i < ref.size(); ++i) ratio += (i > 5 ? " " : "") + ref[i];
      }
      ctx.main.GradesField = JoinGrades(raised);
      ctx.main.SpeciesRefField = ctx.main.GradesField + " " + ratio;
      sel.gradesText = ctx.main.GradesField;
      sel.speciesRef = ctx.main.SpeciesRefField;
      OnGradesOrRatioChanged(ctx.main);  // the hint; the label keeps the species' name
      out.gradesRaised = true;
      out.grades = raised;
    }
  }

  // A rush pet: the lowest grades proven so far, kept in its entry's tail.
  if (IsRushName(sel.name)) {
    RushInfo info = LoadRushInfo(*link.store, sel.name);
    if (info.entry > 0) {
      std::vector<int> data = info.data;
      if (data.size() < 5) data.assign(low->begin(), low->end());
      for (size_t j = 0; j < 5; ++j) data[j] = std::max(data[j], (*low)[j]);
      if (data != info.data &&
          WriteCustomEntryTail(*link.store, info.entry, TailWithRushData(info.tail, data))) {
        RefreshRecord(link, info.entry);
        sel.rush = LoadRushInfo(*link.store, sel.name);
        out.rushWritten = true;
        for (int j = 0; j < 5; ++j) out.grades[j] = data[static_cast<size_t>(j)];
      }
    }
  }
  return out;
}

}  // namespace zorvane
