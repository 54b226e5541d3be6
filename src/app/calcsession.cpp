#include "app/calcsession.h"

#include <algorithm>
#include <cmath>

#include "app/calcresult.h"
#include "app/corrections.h"
#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
#include "common/halfwidth.h"
#include "common/numberparse.h"
#include "common/text.h"
#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "engine/session.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"
#include "titles/titles.h"
#include "titles/titlesaward.h"

namespace zorvane {
namespace {

/// A whole number (an optional minus sign and at most nine digits) within [lo, hi].
bool WholeNumberWithin(const std::string& text, int lo, int hi) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= sign || text.size() - sign > 9 ||
      text.find_first_not_of("0123456789", sign) != std::string::npos)
    return false;
  const int value = std::stoi(text);
  return value >= lo && value <= hi;
}

/// A typed text quoted in a message: its first 30 bytes (whole characters) and "…" when longer.
std::string Shortened(const std::string& text) {
  if (text.size() <= 30) return text;
  size_t end = 30;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

CalcOutcome Failure(const std::string& message) {
  CalcOutcome o;
  o.error = message;
  return o;
}

/// The name of the species a calculation used: the one recognised in the line or chosen.
std::string SpeciesUsed(const MainForm& main) {
  if (main.NameLabel != kNameLabelInitial && main.NameLabel != kNameLabelCustom) return main.NameLabel;
  return main.SpeciesName;
}

}  // namespace

bool CalcRequestFromFields(const CalcFields& fields, CalcRequest& request, std::string& error) {
  const auto has = [&](const char* key) { return fields.count(key) != 0; };
  const auto get = [&](const char* key) -> std::string {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  };
  const auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };
  CalcRequest r;
  if (!has("stats")) return fail("缺少當前能力（血魔攻防敏）");
  r.stats = get("stats");
  {
    // Numbers outside the game's range are refused, not computed. Full-width digits and
    // blanks around the number read as the engine reads them; an empty ratio is the
    // obtained-stats mode.
    struct Range {
      const char* field;
      const char* label;
      int lo, hi;
      int* target;
    };
    int ratio = 20;
    for (const Range& f : {Range{"ratio", "能力倍率", 0, kLargestRatio, &ratio},
                           Range{"level", "當前等級", 1, kLargestLevel, &r.level},
                           Range{"obtained-level", "入手等級", 1, kLargestLevel, &r.obtainedLevel},
                           Range{"remaining", "餘點", 0, 99999, &r.remaining}}) {
      if (!has(f.field)) continue;
      std::string text = get(f.field);
      HalfWidthDigits(text);
      text = Trim(text);
      if (text.empty() && f.field == std::string("ratio")) {
        r.ratio.reset();
        continue;
      }
      if (!WholeNumberWithin(text, f.lo, f.hi))
        return fail(Format("%s需要 %d 到 %d 的整數：%s", f.label, f.lo, f.hi, Shortened(text).c_str()));
      *f.target = std::stoi(text);
    }
    if (r.ratio) r.ratio = ratio;
  }
  r.grades = get("grades");
  r.species = Trim(get("species"));
  if (has("edition")) {
    Edition edition = Edition::Original;
    if (!ParseEdition(get("edition"), edition))
      return fail("伺服器版本只能是 原版 或 永恆初心：" + Shortened(get("edition")));
    r.edition = edition;
  }
  if (has("mode")) {
    r.mode = ModeOfName(get("mode"));
    if (r.mode < 0)
      return fail("未知的運算模式 " + Shortened(get("mode")) + "（智 野 無 體 力 防 敏 魔 混加 指定）");
  }
  r.obtainedStats = get("obtained-stats");
  if (has("drop-range")) r.dropRange = get("drop-range");
  if (has("random-range")) r.randomRange = get("random-range");
  if (has("specified")) {
    auto w = Words(get("specified"));
    if (w.size() != 5) return fail("指定加點需要五項");
    for (int j = 0; j < 5; ++j) r.specified[j] = w[j];
  }
  if (has("mixed-kinds")) {
    static const char* const kKinds[5] = {"體", "力", "防", "敏", "魔"};
    for (const auto& w : Words(get("mixed-kinds"))) {
      bool ok = false;
      for (int j = 0; j < 5; ++j)
        if (w == kKinds[j]) r.mixedKinds[j] = ok = true;
      if (!ok) return fail("未知的加點種類 " + Shortened(w) + "（體 力 防 敏 魔）");
    }
  }
  for (const char* key : {"mixed-low", "mixed-high"}) {
    if (!has(key)) continue;
    const bool low = key[6] == 'l';
    auto w = Words(get(key));
    if (w.size() != 5) return fail(low ? "混加下限需要五項" : "混加上限需要五項");
    for (int j = 0; j < 5; ++j) (low ? r.mixedLow : r.mixedHigh)[j] = w[j];
  }
  if (has("condition")) {
    const std::string c = Trim(get("condition"));
    if (c.size() != 1 || c[0] < '1' || c[0] > '4') return fail("攻防狀態只能是 1 2 3 4");
    r.condition = c[0] - '0';
  }
  if (has("work-limit")) {
    // A whole number of candidates up to a hundred billion; 0 lifts the limit.
    const std::string w = Trim(get("work-limit"));
    if (w.empty() || w.size() > 11 || w.find_first_not_of("0123456789") != std::string::npos)
      return fail("搜索上限需要 0 或正整數（組合數）：" + w);
    r.wildWorkLimit = std::stoll(w);
  }
  if (has("view")) {
    const std::string v = get("view");
    if (v != "simple" && v != "full") return fail("顯示方式只能是 simple（簡）或 full（全）");
    r.fullView = v == "full";
  }
  {
    std::string probe = r.stats;
    HalfWidthDigits(probe);
    if (!StartsCalculation(probe)) return fail("當前能力需要5到10個數字（血魔攻防敏，可加精神回復和等級）");
  }
  request = std::move(r);
  return true;
}

struct CalcSession::State {
  EngineSession engine;  ///< this calculator's own: nothing of it is shared with another
  TitlesSession titles;
  std::unique_ptr<CalculatorSpecies> species;  ///< hooked into engine; goes before it
  int titlesUnlock = 0;
  bool titled = false;
};

CalcSession::CalcSession(const std::string& dataDir) : m_state(std::make_unique<State>()) {
  State& s = *m_state;
  EngineSession& engine = s.engine;
  s.species = std::make_unique<CalculatorSpecies>(dataDir, engine);
  // The titles layer of the user store, as at the program's start (the smart rules
  // came with the species).
  SettingsStore& user = s.species->UserStore();
  s.titlesUnlock = ManualOn(user, kManualFreedom) ? 2 : AnyHolder(user) ? 1 : 0;
  s.titles.fullDataMode = s.species->FullDataMode();
  s.titles.exeDir = ExecutableDirectory();
  RebuildTitlesPage(user, engine.pages, s.titles.fullDataMode, s.titles.exeDir);
  engine.random = [](int) { return 0; };  // the first tip, deterministically
  engine.titlesAward = [award = TitlesAwardHook(user, s.titles, engine.pages), &s](EngineSession& c) {
    s.titled = award(c);
    return s.titled;
  };
}

CalcSession::~CalcSession() = default;

std::vector<std::string> CalcSession::StorePaths() const {
  return {m_state->species->CatalogueStore().Path(), m_state->species->UserStore().Path()};
}

int CalcSession::AnswerCount() const { return m_state->engine.answers.count; }

std::atomic<bool>& CalcSession::MayContinue() { return m_state->engine.mayContinue; }

EngineSession& CalcSession::Engine() { return m_state->engine; }

const PetCatalogue& CalcSession::Catalogue() const { return m_state->species->Catalogue(); }

CalcOutcome CalcSession::Calculate(const CalcRequest& request, RecordingRun* run,
                                   const std::function<void()>& perCombination,
                                   const std::function<CalcStop()>& stopReason) {
  State& s = *m_state;
  EngineSession& ctx = s.engine;
  // Every request starts from a fresh calculator: the fields as a new window shows them, no
  // answers, no state of an earlier request. Only the first-calculation tip stays shown once.
  const bool firstRunDone = ctx.state.firstRunDone;
  ctx.main = MainForm{};
  ctx.tools = ToolsForm{};
  ctx.options = SessionOptions{};
  ctx.options.TitlesUnlock = s.titlesUnlock;
  ctx.single = AnalysisForm{false};
  ctx.library = AnalysisForm{true};
  ctx.state = EngineState{};
  ctx.state.firstRunDone = firstRunDone;
  ctx.answers.Clear();
  ctx.analysis = DropAnalysisState{};
  ctx.selected = SpeciesPublication{};
  ctx.perCombination = perCombination;
  s.titled = false;

  MainForm& main = ctx.main;
  ToolsForm& tools = ctx.tools;
  SessionOptions& options = ctx.options;
  const bool recording = run && run->active;
  // In a recording run the species of an earlier observation stays the run's species.
  const std::string species = !request.species.empty() ? request.species : recording ? run->species : "";

  main.StatsField = request.stats;
  main.GradesField = request.grades;
  main.RatioField = request.ratio ? std::to_string(*request.ratio) : std::string();
  main.LevelField = std::to_string(request.level);
  // The table a species both species tables know is calculated with: the request's, else
  // the player's remembered choice.
  s.species->Catalogue().SetEdition(request.edition ? *request.edition : s.species->RememberedEdition());
  std::string unknownSpecies;
  if (!species.empty() && !s.species->PublishByName(species, main)) {
    // A name no table knows: named in the result, calculated with the typed grades; without
    // grades there is nothing to calculate it with.
    unknownSpecies = StripNameDecorations(species);
    if (unknownSpecies.empty()) unknownSpecies = species;
    std::vector<std::string> near = ClosestNames(s.species->Catalogue(), unknownSpecies);
    if (request.grades.empty()) {
      std::string message = UnknownNameMessage(Shortened(unknownSpecies));
      if (!near.empty()) message += "；" + NameSuggestionsLine(near);
      CalcOutcome o = Failure(message);
      o.result.unknownName = unknownSpecies;
      o.result.nameSuggestions = std::move(near);
      return o;
    }
    ctx.state.unknownName = unknownSpecies;
    ctx.state.nameSuggestions = std::move(near);
  } else if (!species.empty()) {
    // As choosing the species in the pet data window: its grades and rate fill the
    // fields (typed grades and ratio win), and its name labels the pet (the smart
    // decision, the smart rules and the titles read it).
    if (!request.grades.empty()) main.GradesField = request.grades;
    if (request.ratio != CalcRequest{}.ratio)
      main.RatioField = request.ratio ? std::to_string(*request.ratio) : std::string();
    OnGradesOrRatioChanged(main);  // "自訂" when the typed grades differ from the species'
  } else if (request.grades.empty()) {
    // A species named in the line counts in every mode (the smart mode would look for it
    // itself, later). Choosing a species resets the tools' fields, so it comes first.
    HalfWidthDigits(main.StatsField);
    RecognizeSpeciesBeforeCalculation(main, ctx.recognizeSpecies);
  }
  options.CalcMode = request.mode;
  main.SelectedMode = request.mode <= kModeMag ? request.mode : 0;
  tools.ObtainedLevelField = std::to_string(request.obtainedLevel);
  if (!request.obtainedStats.empty()) {
    tools.ObtainedStatsField = request.obtainedStats;
    options.ObtainedStatsSwitch = 1;
    tools.ObtainedToggleCaption = "不用入手能力";
    tools.ObtainedLabel = "入手能力";
  }
  tools.DropRangeField = request.dropRange;
  tools.BonusRangeField = request.randomRange;
  tools.SpecifiedPointsFields = request.specified;
  tools.MixedKinds = request.mixedKinds;
  tools.MixedLowFields = request.mixedLow;
  tools.MixedHighFields = request.mixedHigh;
  tools.RemainingPointsField = std::to_string(request.remaining);
  main.Condition = request.condition;
  ctx.wildWorkLimit = request.wildWorkLimit;
  options.ResultView = request.fullView ? 1 : 0;
  main.ViewCaption = request.fullView ? "全" : "簡";
  if (recording) {
    // What the run's earlier observations narrowed.
    options.Recording = 1;
    main.SaveCaption = "停止";
    ctx.state.recorded = run->entries;
    tools.DropRangeField = run->dropRange;
    tools.BonusRangeField = run->randomRange;
    options.LimitsChanged = run->limitsChanged;
    if (run->obtainedStatsOn) {
      tools.ObtainedLevelField = run->obtainedLevel;
      tools.ObtainedStatsField = run->obtainedStats;
      options.ObtainedStatsSwitch = 1;
      tools.ObtainedToggleCaption = "不用入手能力";
      tools.ObtainedLabel = "入手能力";
    }
  }
  HalfWidthCalculationFields(ctx);

  EngineState& state = ctx.state;
  // A name no table knows, found before the calculation (a species field, or the line in a
  // mode that does not look for names itself).
  const std::string unknownName = state.unknownName;
  const std::vector<std::string> nameSuggestions = state.nameSuggestions;
  state.ran = false;
  StartCalculation(ctx);
  if (state.unknownName.empty() && !unknownName.empty()) {
    state.unknownName = unknownName;
    state.nameSuggestions = nameSuggestions;
  }
  const CalcStop stopped = stopReason ? stopReason() : CalcStop::None;
  if (!state.ran) return Failure(kStatsCountMessage);
  if (state.refused) {
    // The window lists what the obtained-stats mode (an empty ratio) still needs.
    std::string needs;
    for (const auto& l : ChosenWindowLines(ctx)) needs += (needs.empty() ? "" : "；") + l;
    return Failure(needs);
  }
  if (recording) {
    run->entries = state.recorded;
    run->dropRange = tools.DropRangeField;
    run->randomRange = tools.BonusRangeField;
    run->limitsChanged = options.LimitsChanged;
    run->obtainedStatsOn = options.ObtainedStatsSwitch != 0;
    run->obtainedLevel = tools.ObtainedLevelField;
    run->obtainedStats = tools.ObtainedStatsField;
    if (run->species.empty()) run->species = SpeciesUsed(main);
  }

  CalcOutcome out;
  out.ok = true;
  out.result = ReadCalcResult(ctx, request.ratio);
  out.result.speciesName = SpeciesUsed(main);
  if (!state.unknownName.empty()) {
    // The name no table knows comes first, before the answers.
    std::vector<std::string> head{UnknownNameMessage(state.unknownName)};
    if (!state.nameSuggestions.empty()) head.push_back(NameSuggestionsLine(state.nameSuggestions));
    std::vector<std::string>& lines = out.result.lines;
    std::erase_if(lines,
                  [&](const std::string& l) { return std::find(head.begin(), head.end(), l) != head.end(); });
    lines.insert(lines.begin(), head.begin(), head.end());
  }
  out.result.notes.stopped = stopped;
  out.result.titled = s.titled;
  out.result.title = s.titled ? main.TitleLabel : std::string();
  return out;
}

CalcRequests::CalcRequests(std::string dataDir) : m_dataDir(std::move(dataDir)) {}

CalcRequests::~CalcRequests() = default;

CalcSession& CalcRequests::Session() {
  if (!m_session) m_session = std::make_unique<CalcSession>(m_dataDir);
  return *m_session;
}

std::string CalcRequests::Run(const std::string& json, const std::function<void()>& perCombination,
                              const std::function<CalcStop()>& stopReason) {
  CalcJsonRequest in;
  std::string error;
  if (!CalcJsonRequestFromText(json, in, error)) return "{\"error\":" + JsonQuoted(error) + "}";
  return Run(in, perCombination, stopReason);
}

std::string CalcRequests::Run(const CalcJsonRequest& in, const std::function<void()>& perCombination,
                              const std::function<CalcStop()>& stopReason) {
  // The request reads each settings file once (its own writes are read back).
  const SettingsReadScope reads;
  std::string error;
  // A new session reads the data directory's species again (the page changed its files).
  if (in.newSession) m_session.reset();
  if (in.newSession || in.stopRecording) m_run = RecordingRun{};
  if (in.fields.empty() && in.stopRecording) return "{\"stopped\":true}";
  if (!in.observations.empty()) {
    // A whole recording run in one request: nothing of it stays behind.
    RecordingRun run;
    run.active = true;
    CalcOutcome out;
    int n = 0;
    for (const CalcJsonRequest& observation : in.observations) {
      ++n;
      CalcRequest request;
      if (!CalcRequestFromFields(observation.fields, request, error))
        return "{\"error\":" + JsonQuoted("第" + std::to_string(n) + "次觀察：" + error) + "}";
      out = Session().Calculate(request, &run, perCombination, stopReason);
      if (!out.ok) return "{\"error\":" + JsonQuoted("第" + std::to_string(n) + "次觀察：" + out.error) + "}";
      if (stopReason && stopReason() != CalcStop::None) break;
    }
    out.result.recorded = n;
    return CalcResultJson(out.result);
  }
  CalcRequest request;
  if (!CalcRequestFromFields(in.fields, request, error)) return "{\"error\":" + JsonQuoted(error) + "}";
  if (in.record) m_run.active = true;
  CalcOutcome out = Session().Calculate(request, in.record ? &m_run : nullptr, perCombination, stopReason);
  // A single request with no answer: the species that fit, or the slip that was made.
  if (out.ok && in.verdictHelp && !in.record && !m_run.active)
    AddVerdictHelp(Session(), request, out.result, perCombination, stopReason);
  if (!out.ok) {
    std::string j = "{\"error\":" + JsonQuoted(out.error);
    if (!out.result.unknownName.empty()) {
      // A species name no table knows, and the known names closest to it.
      j += ",\"unknown_name\":" + JsonQuoted(out.result.unknownName) + ",\"name_suggestions\":[";
      for (size_t i = 0; i < out.result.nameSuggestions.size(); ++i)
        j += (i ? "," : "") + JsonQuoted(out.result.nameSuggestions[i]);
      j += "]";
    }
    return j + "}";
  }
  return CalcResultJson(out.result);
}

}  // namespace zorvane
