// The tools' and the simulation's results as JSON, through nlohmann-json.
#include "app/toolsjson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/jsonnumber.h"
#include "app/simform.h"
#include "catalogue/petcatalogue.h"
#include "common/numberparse.h"
#include "model/attributemodel.h"
#include "simulation/simstate.h"

namespace zorvane {
namespace {

using Json = nlohmann::ordered_json;

// Copies a fixed-size array into a JSON array in the same order, for the five- and seven-value
// groups below.
template <typename T, size_t N>
Json Array(const std::array<T, N>& v) {
  Json a = Json::array();
  for (const T& x : v) a.push_back(x);
  return a;
}

/// A value the window shows with its decimals, as a number ("204.33" → 204.33).
Json ShownNumber(const std::string& label) {
  if (label.empty()) return nullptr;
  char* end = nullptr;
  const double v = std::strtod(label.c_str(), &end);
  // The whole label must parse and be finite: "204.33" gives 204.33, while "204.33 ", "abc" or
  // "inf" give null, as does empty text.
  return end && *end == '\0' && std::isfinite(v) ? Json(v) : Json(nullptr);
}

}  // namespace

std::string SalePriceJson(const SalePriceResult& r, const std::string& message) {
  static const char* const kCards[3] = {"普", "銀", "金"};
  Json j;
  // The level and card are written only when the input was read and a level was found.
  j["found"] = r.inputOk && r.found;
  if (r.inputOk && r.found) {
    j["obtained_level"] = r.obtainedLevel;
    j["card"] = r.card;
    // A card kind outside 0..2 shows the first caption, while "card" still carries the raw number.
    j["card_text"] = kCards[r.card >= 0 && r.card < 3 ? r.card : 0];
  }
  j["message"] = message;
  return j.dump();
}

std::string CatchRangeJson(const CatchRange& r) {
  Json j;
  j["level"] = r.level;
  j["level_one"] = r.levelOne;
  if (r.levelOne) {
    j["lowest"] = Array(r.lowest);
    j["highest"] = Array(r.highest);
    j["limit_damage"] = r.limitDamage;
  }
  Json series = Json::array();
  for (const CatchRangeSeries& one : r.series) {
    Json s;
    s["series"] = one.series;
    s["lowest_five"] = Array(one.lowestFive);
    // A series without poison numbers gets null, so every entry keeps the same keys.
    s["poison"] = one.hasPoison ? Array(one.poison) : Json(nullptr);
    series.push_back(s);
  }
  j["series"] = series;
  if (r.hasIndices) {
    j["tremor"] = Json::array({r.tremorI, r.tremorII});
    j["reference_damage"] = Json::array({r.referenceDamage0, r.referenceDamage2});
  }
  return j.dump();
}

std::string EstimatorJson(const EstimatorInput& in, const EstimatorResult& r) {
  Json j;
  j["found"] = r.kept > 0;
  j["quick"] = in.quick;
  if (r.kept == 0) {
    std::string message = kEstNoAnswer;
    for (char& c : message)
      if (c == '\r') c = '\n';
    j["message"] = message;
  }
  if (r.kept > 0) {
    j["stats"] = {{"min", Array(r.statMin)}, {"max", Array(r.statMax)}};
    if (!in.quick) {
      int total = 0;
      for (int v : in.G) total += v;
      // A drop is the species' grade less the grade kept: the most kept is the least dropped.
      std::array<int, 5> least{}, most{};
      for (int i = 0; i < 5; ++i) {
        // Kept in order by the swap: with species grade 4, gradeMin 1 and gradeMax 3, least is
        // first 3 and most 1, then least 1 and most 3.
        least[i] = in.G[i] - r.gradeMin[i];
        most[i] = in.G[i] - r.gradeMax[i];
        if (least[i] > most[i]) std::swap(least[i], most[i]);
      }
      // The totals follow the same rule: species total 20 with totalMin 15 and totalMax 18 gives
      // total_min 2 and total_max 5.
      j["drops"] = {{"total_min", std::min(total - r.totalMin, total - r.totalMax)},
                    {"total_max", std::max(total - r.totalMin, total - r.totalMax)},
                    {"min", Array(least)},
                    {"max", Array(most)}};
    }
  }
  return j.dump();
}

std::string AbilitySearchJson(const PetCatalogue& catalogue, const std::vector<int>& records) {
  Json matches = Json::array();
  for (int r : records) {
    const PetRecord& pet = catalogue.Record(r);
    matches.push_back({{"name", pet.name}, {"key", pet.key}});
  }
  Json j;
  j["matches"] = matches;
  return j.dump();
}

std::string SimulationJson(const SimForm& f, const std::vector<ShortPoints>& shortPoints, int savedNumber,
                           const std::string& savedEntry, const FeedingPlanReport& plan) {
  const SimState& s = f.State;
  Json j;
  j["name"] = f.NameLabel;
  j["race"] = f.RaceLabel;
  Json elements = Json::array();
  // An empty element label counts as 0; otherwise its first integer is taken.
  for (const std::string& e : f.ElementLabels) elements.push_back(e.empty() ? 0 : FirstInteger(e));
  j["elements"] = elements;
  // No skills label gives null rather than 0.
  j["skills"] = f.SkillsLabel.empty() ? Json(nullptr) : Json(FirstInteger(f.SkillsLabel));
  j["level"] = FirstInteger(f.LevelLabel);
  j["remaining"] = FirstInteger(f.FreeLabel);
  Json bp = Json::array(), added = Json::array();
  for (int i = 0; i < 5; ++i) {
    bp.push_back(ShownNumber(f.BpLabels[i]));
    // Added points are rounded to whole numbers for the output.
    added.push_back(static_cast<long long>(std::llround(s.added[i])));
  }
  j["bp"] = bp;
  j["points"] = added;
  Json stats = Json::array(), shown = Json::array();
  for (int i = 0; i < 7; ++i) {
    stats.push_back(JsonNumber(s.simStats[i]));
    shown.push_back(SimIntPart(s.simStats[i]));
  }
  j["stats"] = stats;
  j["shown_stats"] = shown;
  Json shortList = Json::array();
  for (const ShortPoints& p : shortPoints)
    shortList.push_back({{"attribute", kBpShortLabels[p.attribute]}, {"wanted", p.wanted}, {"done", p.done}});
  j["short_points"] = shortList;
  // A saved entry is reported only for a positive number.
  if (savedNumber > 0) j["saved"] = {{"number", savedNumber}, {"entry", savedEntry}};
  if (plan.outcome) {
    const SimPlanOutcome& o = *plan.outcome;
    Json p;
    p["kind"] = plan.kind;
    p["target_level"] = o.targetLevel;
    Json planStats = Json::array(), planShown = Json::array();
    for (double v : o.stats) {
      planStats.push_back(JsonNumber(v));
      planShown.push_back(SimIntPart(v));
    }
    p["stats"] = planStats;
    p["shown_stats"] = planShown;
    p["points"] = Array(o.points);
    // Only the spirit plan names 精神 as its short stat and leaves out the sequence; any other kind
    // names 敏捷 and includes it.
    const bool spirit = plan.kind == "spirit";
    p["short_of"] = o.shortBy > 0 ? Json(spirit ? "精神" : "敏捷") : Json(nullptr);
    p["short_by"] = o.shortBy;
    if (!spirit) p["sequence"] = o.sequence;
    j["plan"] = p;
  }
  return j.dump();
}

}  // namespace zorvane
