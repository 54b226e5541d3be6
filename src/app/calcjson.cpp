// Calculation requests and results as JSON, through nlohmann-json: the web engine's calls and
// the command line's `calc --json` and `--batch` read and write only this.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/calcresult.h"
#include "app/calcsession.h"
#include "app/corrections.h"
#include "app/jsonnumber.h"
#include "app/speciesfits.h"
#include "common/text.h"
#include "engine/driver.h"

namespace zorvane {
namespace {

using Json = nlohmann::ordered_json;

// Every number written goes through JsonNumber, so answers and results share one formatting.
Json Number(double v) { return JsonNumber(v); }

// Any fixed-size array becomes a JSON array, each element converted to double first.
template <typename T, size_t N>
Json Numbers(const std::array<T, N>& v) {
  Json a = Json::array();
  for (const T& x : v) a.push_back(Number(static_cast<double>(x)));
  return a;
}

Json Strings(const std::vector<std::string>& lines) {
  Json a = Json::array();
  for (const std::string& l : lines) a.push_back(l);
  return a;
}

// Wild answers put their grades under "x" with deficit and consistent. Levelled answers use
// "grades" with bonus, points, obtained level and "tolerant" taken from approximate. drops and
// total_drop appear only when set.
Json AnswerJson(const CalcAnswer& a) {
  Json j;
  if (a.wild) {
    j["x"] = Numbers(a.grades);
    j["series"] = a.series;
    j["deficit"] = a.deficit;
    j["percent"] = Number(a.percent);
    j["consistent"] = a.consistent;
  } else {
    j["grades"] = Numbers(a.grades);
    j["bonus"] = Numbers(a.bonus);
    j["points"] = Numbers(a.points);
    j["series"] = a.series;
    j["obtained_level"] = a.obtainedLevel;
    j["percent"] = Number(a.percent);
    j["tolerant"] = a.approximate;
  }
  j["stats"] = Numbers(a.stats);
  j["bp"] = Numbers(a.bp);
  if (a.drops) j["drops"] = Numbers(*a.drops);
  if (a.totalDrop) j["total_drop"] = *a.totalDrop;
  j["grade_total"] = a.gradeTotal;
  return j;
}

/// A JSON value as the text a field of the calculator holds.
bool FieldText(const Json& v, std::string& text, bool& present) {
  // present stays true except for null and false.
  present = true;
  if (v.is_string()) {
    text = v.get<std::string>();
  } else if (v.is_number_integer()) {
    text = v.dump();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // Whole floats below 1e15 are written without a decimal point, so 90.0 gives "90". At that
    // size the cast to long long is exact. A value such as 2.5 keeps dump's text.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
      text = std::to_string(static_cast<long long>(d));
    else
      text = v.dump();
  } else if (v.is_boolean()) {
    // true becomes "1". false becomes "" and counts as absent, like null.
    present = v.get<bool>();
    text = present ? "1" : "";
  } else if (v.is_null()) {
    present = false;
  } else {
    // Objects, and arrays nested inside an array field, are rejected; the caller turns this into
    // an error naming the key.
    return false;
  }
  return true;
}

/// A request's change as the JSON request names its fields (camelCase: obtainedLevel), each
/// value as text, mixedKinds as a list.
Json TakeJson(const RequestChange& change) {
  // Field names are turned into camelCase keys, for example "obtained-level" gives
  // "obtainedLevel".
  Json j = Json::object();
  for (const auto& [field, value] : change) {
    std::string key;
    bool upper = false;
    for (char ch : field) {
      // Each hyphen is dropped and the letter after it is uppercased if it is a lowercase ASCII
      // letter; any other character after a hyphen is kept as it is.
      if (ch == '-') {
        upper = true;
        continue;
      }
      key += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
      upper = false;
    }
    // Only mixed-kinds is split into words and sent as an array; every other value stays one
    // string.
    if (field == "mixed-kinds")
      j[key] = Strings(Words(value));
    else
      j[key] = value;
  }
  return j;
}

}  // namespace

std::string JsonQuoted(const std::string& s) {
  // With error_handler_t::replace, invalid UTF-8 is replaced by U+FFFD instead of throwing, and
  // ensure_ascii false keeps Chinese text unescaped.
  return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// nested is true for the items of observations. An observation's own "observations" key then falls
// through to the ignored keys, so lists never nest.
bool RequestFromJson(const Json& j, CalcJsonRequest& out, std::string& error, bool nested) {
  if (!j.is_object()) {
    error = "輸入必須是一個 JSON 物件";
    return false;
  }
  // kNames maps JSON keys to the calculator's field names. Both "points" and "specified" map to
  // "specified", so whichever the object iterates later overwrites the other.
  static const std::map<std::string, std::string> kNames = {
      {"stats", "stats"},
      {"grades", "grades"},
      {"ratio", "ratio"},
      {"level", "level"},
      {"species", "species"},
      {"edition", "edition"},
      {"mode", "mode"},
      {"obtainedLevel", "obtained-level"},
      {"obtainedStats", "obtained-stats"},
      {"dropRange", "drop-range"},
      {"randomRange", "random-range"},
      {"points", "specified"},
      {"specified", "specified"},
      {"mixedKinds", "mixed-kinds"},
      {"mixedLow", "mixed-low"},
      {"mixedHigh", "mixed-high"},
      {"remaining", "remaining"},
      {"condition", "condition"},
      {"view", "view"},
      {"workLimit", "work-limit"},
  };
  // The request is built in r and moved to out only on success, so a failing request leaves out
  // untouched.
  CalcJsonRequest r;
  for (const auto& [key, value] : j.items()) {
    auto name = kNames.find(key);
    if (name == kNames.end()) {
      if (key == "record" || key == "stopRecording" || key == "newSession") {
        // These flags are on for any value except null and false, so 0 or "" also turns them on.
        const bool on = !value.is_null() && !(value.is_boolean() && !value.get<bool>());
        (key == "record" ? r.record : key == "stopRecording" ? r.stopRecording : r.newSession) = on;
      } else if (key == "verdictHelp") {
        // verdictHelp is turned off only by an explicit false; null leaves it on, unlike the flags
        // above.
        r.verdictHelp = !(value.is_boolean() && !value.get<bool>());
      } else if (key == "observations" && !nested) {
        if (!value.is_array() || value.size() > static_cast<size_t>(kMaxRecordedEntries)) {
          error = "observations 必須是最多50次觀察的清單";
          return false;
        }
        for (const Json& item : value) {
          CalcJsonRequest observation;
          if (!RequestFromJson(item, observation, error, true)) {
            // The position is 1-based: if the third item fails, two are already stored, so the
            // prefix reads 第3次觀察.
            error = "第" + std::to_string(r.observations.size() + 1) + "次觀察：" + error;
            return false;
          }
          r.observations.push_back(std::move(observation));
        }
      } else if (key == "timeLimit") {
        double seconds = -1;
        if (value.is_number()) seconds = value.get<double>();
        if (value.is_string()) {
          const std::string t = value.get<std::string>();
          char* end = nullptr;
          // A string that begins with a number is accepted, so "12abc" gives 12; only text with no
          // leading number is refused.
          seconds = std::strtod(t.c_str(), &end);
          if (end == t.c_str()) seconds = -1;
        }
        // Non-finite, negative or over-1e6 values are dropped silently, leaving timeLimit at its
        // default rather than failing the request.
        if (std::isfinite(seconds) && seconds >= 0 && seconds <= 1e6) r.timeLimit = seconds;
      }
      // Unknown keys are skipped without error.
      continue;  // other keys belong to the caller
    }
    std::string fieldText;
    bool present = true;
    // Array items are joined by single spaces, so ["0","0",7] gives "0 0 7". Null and false items
    // are skipped without leaving a gap.
    if (value.is_array()) {
      bool first = true;
      for (const Json& item : value) {
        std::string itemText;
        bool itemPresent = true;
        if (!FieldText(item, itemText, itemPresent)) {
          error = "JSON 陣列內容錯誤（欄位 " + key + "）";
          return false;
        }
        if (!itemPresent) continue;
        fieldText += (first ? "" : " ") + itemText;
        first = false;
      }
    } else if (!FieldText(value, fieldText, present)) {
      error = "JSON 欄位內容錯誤（欄位 " + key + "）";
      return false;
    }
    // A null or false value leaves the field unset, so the calculator keeps its own default.
    if (present) r.fields[name->second] = fieldText;
  }
  out = std::move(r);
  return true;
}

}  // namespace

bool CalcJsonRequestFromText(const std::string& text, CalcJsonRequest& out, std::string& error) {
  // Parsing with exceptions turned off returns a discarded value for bad text, which is reported
  // as an error instead of thrown.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "輸入不是正確的 JSON";
    return false;
  }
  return RequestFromJson(j, out, error, false);
}

// ordered_json keeps keys in insertion order, so the output always lists them in the order written
// below.
std::string CalcResultJson(const CalcResult& r) {
  Json j;
  j["path"] = r.levelled ? "levelled" : "wild";
  j["count"] = r.count;
  // Like the other optional flags here, this key is written only when true.
  if (r.countIsLowerBound) j["count_is_lower_bound"] = true;
  j["stored"] = r.stored;
  j["completed"] = r.completed;
  j["level"] = r.level;
  j["obtained_level"] = r.obtainedLevel;
  j["ratio"] = r.ratio;
  j["mode"] = ModeName(r.mode);
  if (r.notes.splitPointAnswers > 0) {
    // Pets caught at the species' catch level with their points split that fit as well.
    j["split_point_answers"] = r.notes.splitPointAnswers;
    if (r.notes.splitPointAnswersIsLowerBound) j["split_point_answers_is_lower_bound"] = true;
    j["split_point_level"] = r.notes.splitPointLevel;
  }
  // Any stop other than TimeLimit is reported as "signal".
  if (r.notes.stopped != CalcStop::None)
    j["interrupted"] = r.notes.stopped == CalcStop::TimeLimit ? "time-limit" : "signal";
  // The species table the grades came from, and a name no table knows.
  if (!r.notes.gradesEdition.empty()) j["grades_edition"] = r.notes.gradesEdition;
  if (r.notes.otherEditionTried) j["other_edition_tried"] = true;
  if (!r.unknownName.empty()) {
    j["unknown_name"] = r.unknownName;
    j["name_suggestions"] = Strings(r.nameSuggestions);
  }
  if (r.titled) j["title"] = r.title;
  Json answers = Json::array();
  for (const CalcAnswer& a : r.answers) answers.push_back(AnswerJson(a));
  j["answers"] = std::move(answers);
  j["lines"] = Strings(r.lines);
  // The species grades appear both here and inside the "species" object below.
  if (r.speciesGrades) j["speciesGrades"] = Numbers(*r.speciesGrades);
  if (r.sureDrops) {
    j["sureDrops"] = Numbers(*r.sureDrops);
    j["sureDropLine"] = r.sureDropLine;
  }
  if (r.dropGrid) {
    Json grid = Json::array();
    for (const auto& row : *r.dropGrid) grid.push_back(Numbers(row));
    j["dropGrid"] = std::move(grid);
  }
  if (!r.probableLines.empty()) j["probableLines"] = Strings(r.probableLines);
  if (r.ranges) {
    Json ranges;
    ranges["bpMin"] = Numbers(r.ranges->bpMin);
    ranges["bpMax"] = Numbers(r.ranges->bpMax);
    if (r.ranges->gradeMin) ranges["gradeMin"] = Numbers(*r.ranges->gradeMin);
    if (r.ranges->gradeMax) ranges["gradeMax"] = Numbers(*r.ranges->gradeMax);
    if (r.ranges->totalDropMin) ranges["totalDropMin"] = *r.ranges->totalDropMin;
    if (r.ranges->totalDropMax) ranges["totalDropMax"] = *r.ranges->totalDropMax;
    j["ranges"] = std::move(ranges);
  }
  // Added for the faces that show numbers rather than the list's lines.
  Json species;
  species["name"] = r.speciesName;
  // Unknown grades are written as null rather than omitted, so species always carries both keys.
  species["grades"] = r.speciesGrades ? Numbers(*r.speciesGrades) : Json();
  j["species"] = std::move(species);
  // The name is also repeated at the top level, next to the copy inside "species".
  j["speciesName"] = r.speciesName;
  const std::string sure = SureDropText(r);
  if (!sure.empty()) j["sure_drop_text"] = sure;
  if (r.notes.mixedStoppedAt150) j["partial_mixed"] = true;
  if (r.recorded > 0) j["recorded"] = r.recorded;
  if (r.notes.otherRatio) j["other_ratio"] = *r.notes.otherRatio;
  if (r.notes.fallbackMode) {
    j["fallback_mode"] = ModeName(*r.notes.fallbackMode);
    j["fallback_mode_text"] = FallbackModeText(r);
  }
  if (!r.corrections.empty()) {
    // The slips in the typed line that, set right, give answers.
    Json corrections = Json::array();
    for (const StatCorrection& c : r.corrections) {
      Json o;
      o["stats"] = c.stats;
      o["level"] = c.level;
      o["change"] = c.change;
      o["count"] = c.count;
      if (c.countIsLowerBound) o["count_is_lower_bound"] = true;
      o["text"] = CorrectionText(c);
      if (!c.species.empty()) o["species"] = c.species;
      // take is the correction as a request change, converted to the JSON request's camelCase
      // keys.
      o["take"] = TakeJson(c.take);
      corrections.push_back(std::move(o));
    }
    j["corrections"] = std::move(corrections);
  }
  if (!r.splitPointTake.empty()) {
    // The split-points note's advice as the request that carries it out.
    j["split_point_take"] = TakeJson(r.splitPointTake);
  }
  if (r.speciesFits) {
    // Stats typed without a species: the species of the catalogue that explain them.
    const SpeciesFits& s = *r.speciesFits;
    Json fits = Json::array();
    for (const SpeciesFit& f : s.fits) {
      Json o;
      o["name"] = f.name;
      o["grades"] = Numbers(f.grades);
      o["count"] = f.count;
      if (f.countIsLowerBound) o["count_is_lower_bound"] = true;
      o["wild"] = f.wild;
      o["total_drop"] = f.totalDrop;
      o["percent"] = Number(f.percent);
      if (!f.gradesEdition.empty()) o["grades_edition"] = f.gradesEdition;
      o["text"] = SpeciesFitText(f);
      // take is the change that applies this species, in the same request form.
      o["take"] = TakeJson(f.take);
      fits.push_back(std::move(o));
    }
    j["species_fits"] = std::move(fits);
    j["species_fits_tried"] = s.tried;
    // tried and total are always written; cut_short is written only when the search stopped early.
    j["species_fits_total"] = s.total;
    if (s.cutShort) j["species_fits_cut_short"] = true;
    const std::string text = SpeciesFitsText(r);
    if (!text.empty()) j["species_fits_text"] = text;
  }
  if (r.diagnosis) {
    const NoAnswerDiagnosis& d = *r.diagnosis;
    Json diagnosis;
    diagnosis["bp_min"] = Numbers(d.bpMin);
    diagnosis["bp_max"] = Numbers(d.bpMax);
    diagnosis["apparent"] = Numbers(d.apparentGrades);
    diagnosis["total"] = d.apparentTotal;
    diagnosis["species_known"] = d.speciesKnown;
    if (d.speciesKnown) diagnosis["species_grades"] = Numbers(d.speciesGrades);
    j["diagnosis"] = std::move(diagnosis);
  }
  // This uses the same dump settings as JsonQuoted: compact output, non-ASCII kept, and invalid
  // UTF-8 replaced rather than thrown.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zorvane
