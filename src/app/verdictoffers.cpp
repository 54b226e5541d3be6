/*
 * Connects the desktop windows to the engine in two directions. RequestOfWindows builds a
 * CalcRequest from the main form, tools form and options held in an EngineSession, reading number
 * fields leniently with fallbacks. VerdictOffers turns a result's species fits and corrections
 * into clickable lines, in the order the analysis window lists them. ApplyRequestChange goes the
 * other way and writes a clicked offer's RequestChange back into the fields, publishing any
 * species first.
 */
#include "app/verdictoffers.h"

#include <algorithm>
#include <cstdlib>

#include "app/corrections.h"
#include "app/speciesfits.h"
#include "common/halfwidth.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/text.h"
#include "common/toolsform.h"
#include "engine/session.h"

namespace zorvane {

namespace {

constexpr const char* kKinds[5] = {"體", "力", "防", "敏", "魔"};

/// A whole number field as the calculation reads it; fallback when it holds none.
int NumberOf(std::string text, int fallback) {
  // Full-width digits are converted and the text trimmed first. Only plain digit strings of at
  // most 9 characters count, so atoi cannot overflow int; " 12 " gives 12, while "-3", "1.5" and
  // "" give the fallback.
  HalfWidthDigits(text);
  text = Trim(text);
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return fallback;
  return std::atoi(text.c_str());
}

}  // namespace

CalcRequest RequestOfWindows(const EngineSession& ctx) {
  const MainForm& main = ctx.main;
  const ToolsForm& tools = ctx.tools;
  const SessionOptions& options = ctx.options;
  CalcRequest r;
  r.stats = main.StatsField;
  r.grades = main.GradesField;
  std::string ratio = main.RatioField;
  HalfWidthDigits(ratio);
  // A blank ratio leaves the ratio unset, and non-numeric text gives 20.
  if (Trim(ratio).empty())
    r.ratio.reset();
  else
    r.ratio = NumberOf(ratio, 20);
  // The level is at least 1, so "0" or "" reads as 1.
  r.level = std::max(1, NumberOf(main.LevelField, 1));
  // A species chosen in the pet data window (its grades are in the grades field already).
  if (main.NameLabel != kNameLabelInitial && main.NameLabel != kNameLabelCustom) r.species = main.NameLabel;
  r.mode = options.CalcMode;
  r.obtainedLevel = std::max(1, NumberOf(tools.ObtainedLevelField, 1));
  // Obtained stats are sent only while the switch is on.
  if (options.ObtainedStatsSwitch) r.obtainedStats = tools.ObtainedStatsField;
  r.dropRange = tools.DropRangeField;
  r.randomRange = tools.BonusRangeField;
  for (int i = 0; i < 5; ++i) {
    const std::string& s = tools.SpecifiedPointsFields[static_cast<size_t>(i)];
    // An empty points field is sent as "0".
    r.specified[static_cast<size_t>(i)] = s.empty() ? "0" : s;
  }
  r.mixedKinds = tools.MixedKinds;
  r.mixedLow = tools.MixedLowFields;
  r.mixedHigh = tools.MixedHighFields;
  r.remaining = NumberOf(tools.RemainingPointsField, 0);
  // The condition is clamped to 1..4.
  r.condition = std::clamp(main.Condition, 1, 4);
  r.wildWorkLimit = ctx.wildWorkLimit;
  r.fullView = options.ResultView == 1;
  return r;
}

std::vector<VerdictOffer> VerdictOffers(const CalcResult& result) {
  std::vector<VerdictOffer> offers;
  if (result.speciesFits) {
    const SpeciesFits& s = *result.speciesFits;
    // The first fit's line starts with 可能是： and every later line with 或是：.
    for (const SpeciesFit& fit : s.fits)
      offers.push_back(
          {(offers.empty() ? "可能是：" : "或是：") + SpeciesFitText(fit) + kTakeCaption, fit.take});
    if (s.cutShort || s.fits.empty()) {
      // What the search tried, without an action.
      const std::string all = SpeciesFitsText(result);
      // With fits present, only the part from the （搜索量 marker onward is added; with no fits, the
      // whole text is added. Nothing is added if the marker is absent, and the empty take leaves
      // the line with no action.
      const size_t cut = all.find("（搜索量");
      if (cut != std::string::npos) offers.push_back({all.substr(s.fits.empty() ? 0 : cut), {}});
    }
  }
  // Corrections always follow the species lines.
  for (const StatCorrection& c : result.corrections)
    offers.push_back({CorrectionText(c) + kTakeCaption, c.take});
  return offers;
}

bool IsSplitPointNote(const std::string& line) { return line.find("並用混加計算") != std::string::npos; }

// The level is "1" when no obtained-level entry exists, and the last entry wins if there are
// several.
std::string SplitPointOfferText(const RequestChange& splitPointTake) {
  std::string level = "1";
  for (const auto& [field, value] : splitPointTake)
    if (field == "obtained-level") level = value;
  return "點此用混加計算（入手等級" + level + "）";
}

// A missing publishSpecies counts as a failure, so a change naming a species then returns false
// before any field is written.
bool ApplyRequestChange(EngineSession& ctx, const RequestChange& change,
                        const std::function<bool(const std::string&)>& publishSpecies,
                        const std::function<void()>& selectMixed) {
  // The species goes first: choosing one resets the tools' set-up.
  for (const auto& [field, value] : change)
    if (field == "species" && (!publishSpecies || !publishSpecies(value))) return false;
  MainForm& main = ctx.main;
  ToolsForm& tools = ctx.tools;
  // The second pass applies entries in the change's own order; "species" and unknown names are
  // skipped.
  for (const auto& [field, value] : change) {
    if (field == "stats") {
      main.StatsField = value;
    } else if (field == "level") {
      main.LevelField = value;
    } else if (field == "obtained-level") {
      tools.ObtainedLevelField = value;
    } else if (field == "mixed-kinds") {
      // The kinds are replaced, not merged: each word matching 體, 力, 防, 敏 or 魔 ticks its index, so
      // "力 魔" ticks indexes 1 and 4, and other words are ignored.
      tools.MixedKinds = {};
      for (const std::string& w : Words(value))
        for (size_t j = 0; j < 5; ++j)
          if (w == kKinds[j]) tools.MixedKinds[j] = true;
    } else if (field == "mode") {
      // selectMixed is called only when switching into 混加 from another mode, and that switch
      // leaves SelectedMode alone. Modes 0..kModeMag set both CalcMode and SelectedMode, and any
      // other value is ignored.
      const int mode = ModeOfName(value);
      if (mode == kModeMixed) {
        if (ctx.options.CalcMode != kModeMixed && selectMixed) selectMixed();
        ctx.options.CalcMode = kModeMixed;
      } else if (mode >= 0 && mode <= kModeMag) {
        ctx.options.CalcMode = mode;
        main.SelectedMode = mode;
      }
    }
  }
  // With every kind unticked the lower bounds are the untouched ones (0): every attribute.
  if (std::none_of(tools.MixedKinds.begin(), tools.MixedKinds.end(), [](bool b) { return b; }))
    tools.MixedLowFields = {"0", "0", "0", "0", "0"};
  return true;
}

}  // namespace zorvane
