// zorvane-cli calc: one grade calculation, printed as the chosen analysis window shows it or as JSON.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/analysisform.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/text.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "engine/search.h"
#include "store/datadirectory.h"
#include "titles/titles.h"
#include "titles/titlesaward.h"

namespace zorvane::cli {
namespace {

const char* const kModeNames[10] = {"智", "野", "無", "體", "力", "防", "敏", "魔", "混加", "指定"};

void Usage(FILE* out) {
  std::fprintf(
      out,
      "usage: zorvane-cli calc --stats TEXT [options]\n"
      "  --stats TEXT           當前能力 (required), e.g. \"90血1327魔2694攻363防453敏286\"\n"
      "  --grades TEXT          最高檔次 (five grades, marks ? ？ * allowed)\n"
      "  --ratio TEXT           能力倍率 (default 20)\n"
      "  --level TEXT           當前等級 (default 1)\n"
      "  --species NAME         species of the catalogue (its grades and rate)\n"
      "  --mode M               智 野 無 體 力 防 敏 魔 混加 指定 (default 智)\n"
      "  --obtained-level TEXT  入手等級\n"
      "  --obtained-stats TEXT  入手能力 (turns 使用入手能力 on)\n"
      "  --drop-range TEXT      檔次範圍, e.g. \"4 4 4 4 4;0 0 0 0 0\"\n"
      "  --random-range TEXT    隨機檔範圍, e.g. \"0 0 0 0 0;10 10 10 10 10\"\n"
      "  --specified \"F1 F2 F3 F4 F5\"  指定加點 fields\n"
      "  --mixed-kinds \"體 魔\"   混加 attributes\n"
      "  --mixed-low \"…\"        混加 lower fields (five)\n"
      "  --mixed-high \"…\"       混加 upper fields (five, x = all points)\n"
      "  --remaining N          餘點\n"
      "  --condition 1..4       ConditionLevel\n"
      "  --view simple|full     single-pet (簡) or library (全) analysis window\n"
      "  --time-limit SECONDS   stop the search after this time and print the answers found so\n"
      "                         far (default 60; 0 = no limit); Ctrl+C stops it the same way\n"
      "  --json                 machine-readable answers (with \"interrupted\" when stopped early\n"
      "                         and \"title\" when the titles layer awarded one)\n"
      "exit status: 0 done, 2 unusable arguments, 3 stopped by --time-limit, 130 stopped by Ctrl+C\n");
}

// Why the search was stopped early: the watchdog or Ctrl+C.
enum StopReason : int { kNotStopped = 0, kStoppedByTime = 1, kStoppedBySignal = 2 };
std::atomic<int> g_stopReason{kNotStopped};
std::atomic<bool>* g_searchFlag = nullptr;

extern "C" void OnInterrupt(int) {
  // Only lock-free atomic stores here: they are safe inside a signal handler.
  g_stopReason.store(kStoppedBySignal);
  if (g_searchFlag) g_searchFlag->store(false);
}

/// Stops the search when the time limit passes or Ctrl+C is pressed, so a huge
/// search never looks frozen; the answers found so far are printed.
class SearchWatchdog {
 public:
  SearchWatchdog(double seconds, std::atomic<bool>& searchFlag) {
    g_stopReason.store(kNotStopped);
    g_searchFlag = &searchFlag;
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;  // a second Ctrl+C ends the process at once
    sigaction(SIGINT, &sa, &m_oldAction);
    if (seconds <= 0) return;
    const auto limit = std::chrono::duration<double>(seconds);
    m_thread = std::thread([this, limit] {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
        g_stopReason.store(kStoppedByTime);
        g_searchFlag->store(false);
      }
    });
  }
  ~SearchWatchdog() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    if (m_thread.joinable()) m_thread.join();
    sigaction(SIGINT, &m_oldAction, nullptr);
  }
  SearchWatchdog(const SearchWatchdog&) = delete;
  SearchWatchdog& operator=(const SearchWatchdog&) = delete;

  /// Called once per grade combination: the calculation sets the flag again when it
  /// starts, so a stop that came earlier is repeated here.
  static void Check() {
    if (g_stopReason.load() != kNotStopped) g_searchFlag->store(false);
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  std::thread m_thread;
  struct sigaction m_oldAction {};
};

std::string StopNote(int reason, double seconds) {
  if (reason == kStoppedByTime)
    return Format("計算超過時間限制（%g秒）已中斷，以上為中斷前找到的部分結果", seconds);
  return "計算已被中斷（Ctrl+C），以上為中斷前找到的部分結果";
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20)
          out += Format("\\u%04x", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Num(double v) {
  if (!std::isfinite(v)) return "0";
  return Format("%.10g", v);
}

std::string IntArray(const double* v, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) {
    if (i) s += ',';
    s += std::to_string(RoundInt(v[i]));
  }
  return s + "]";
}

std::string NumArray(const double* v, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + Num(v[i]);
  return s + "]";
}

int Fail(const std::string& msg) {
  std::fprintf(stderr, "zorvane-cli calc: %s\n", msg.c_str());
  return 2;
}

int RunCalc(const std::vector<std::string>& args) {
  static const std::set<std::string> kValueOptions = {
      "species",        "grades",         "ratio",      "level",        "stats",     "mode",
      "obtained-level", "obtained-stats", "drop-range", "random-range", "specified", "mixed-kinds",
      "mixed-low",      "mixed-high",     "remaining",  "condition",    "view",      "time-limit"};
  const ToolArgs read = ReadToolArgs(args, kValueOptions, {"json"});
  if (!read.error.empty()) return Usage(stderr), Fail(read.error);
  std::map<std::string, std::string> opt;
  for (const auto& [name, value] : read.values) opt["--" + name] = value;
  for (const auto& name : read.flags) opt["--" + name] = "1";
  if (!read.dataDir.empty()) opt["--data-dir"] = read.dataDir;
  if (read.help) {
    Usage(stdout);
    return 0;
  }
  if (!opt.count("--stats")) return Usage(stderr), Fail("缺少 --stats（當前能力）");
  {
    // Numbers outside the game's range are refused, not computed. An empty ratio is the
    // obtained-stats mode.
    struct Range {
      const char* option;
      int lo, hi;
    };
    for (const Range& r : {Range{"ratio", 0, kLargestRatio}, Range{"level", 1, kLargestLevel},
                           Range{"obtained-level", 1, kLargestLevel}, Range{"remaining", 0, 99999}}) {
      const auto it = opt.find(std::string("--") + r.option);
      if (it == opt.end() || (it->second.empty() && r.option == std::string("ratio"))) continue;
      std::string message;
      int value = 0;
      if (!ReadWholeNumber(r.option, it->second, r.lo, r.hi, value, message)) return Fail(message);
    }
  }
  double timeLimit = 60;
  if (opt.count("--time-limit")) {
    const std::string& t = opt["--time-limit"];
    char* end = nullptr;
    timeLimit = std::strtod(t.c_str(), &end);
    if (t.empty() || end == t.c_str() || *end != '\0' || !std::isfinite(timeLimit) || timeLimit < 0 ||
        timeLimit > 1e6)
      return Fail("--time-limit 需要 0 或正數秒數");
  }

  // This calculation's own engine session.
  EngineSession ctx;
  MainForm& main = ctx.main;
  ToolsForm& tools = ctx.tools;
  SessionOptions& options = ctx.options;
  EngineState& state = ctx.state;
  const AnswerTables& answers = ctx.answers;
  ctx.random = [](int) { return 0; };  // the first tip, deterministically
  // The catalogue with the user-defined species of the data directory; in mode 智 a
  // species named in the line is recognised, and user-defined species and rush pets
  // are written back after the calculation as the desktop program does.
  CalculatorSpecies species(opt.count("--data-dir") ? opt["--data-dir"] : "", ctx);
  WarnUnusableSettings("calc", {species.CatalogueStore().Path(), species.UserStore().Path()});
  ctx.perCombination = [] { SearchWatchdog::Check(); };

  // The titles layer of the user store, as at the program's start (the smart rules
  // came with the species).
  SettingsStore& user = species.UserStore();
  options.TitlesUnlock = ManualOn(user, kManualFreedom) ? 2 : AnyHolder(user) ? 1 : 0;
  ToolsPages& pages = ctx.pages;
  TitlesSession titles;
  titles.fullDataMode = species.FullDataMode();
  titles.exeDir = ExecutableDirectory();
  RebuildTitlesPage(user, pages, titles.fullDataMode, titles.exeDir);
  bool titled = false;
  ctx.titlesAward = [award = TitlesAwardHook(user, titles, pages), &titled](EngineSession& c) {
    titled = award(c);
    return titled;
  };

  main.StatsField = opt["--stats"];
  main.StatsFieldWhite = true;
  if (opt.count("--grades")) main.GradesField = opt["--grades"];
  main.RatioField = opt.count("--ratio") ? opt["--ratio"] : "20";
  main.LevelField = opt.count("--level") ? opt["--level"] : "1";
  if (opt.count("--species")) {
    // As choosing the species in the pet data window: its grades and rate fill the
    // fields (typed --grades and --ratio win), and its name labels the pet (the smart
    // decision, the smart rules and the titles read it).
    if (!species.PublishByName(opt["--species"], main)) return Fail("找不到寵物 " + opt["--species"]);
    if (opt.count("--grades")) main.GradesField = opt["--grades"];
    if (opt.count("--ratio")) main.RatioField = opt["--ratio"];
    OnGradesOrRatioChanged(main);  // "自訂" when the typed grades differ from the species'
  }
  if (opt.count("--mode")) {
    int mode = -1;
    for (int m = 0; m < 10; ++m)
      if (opt["--mode"] == kModeNames[m]) mode = m;
    if (opt["--mode"] == "指定加點") mode = kModeSpecified;
    if (mode < 0) return Fail("未知的運算模式 " + opt["--mode"] + "（智 野 無 體 力 防 敏 魔 混加 指定）");
    options.CalcMode = mode;
    if (mode <= kModeMag) main.SelectedMode = mode;
  }
  if (opt.count("--obtained-level")) tools.ObtainedLevelField = opt["--obtained-level"];
  if (opt.count("--obtained-stats")) {
    tools.ObtainedStatsField = opt["--obtained-stats"];
    options.ObtainedStatsSwitch = 1;
    tools.ObtainedToggleCaption = "不用入手能力";
    tools.ObtainedLabel = "入手能力";
  }
  if (opt.count("--drop-range")) tools.DropRangeField = opt["--drop-range"];
  if (opt.count("--random-range")) tools.RandomRangeField = opt["--random-range"];
  if (opt.count("--specified")) {
    auto w = Words(opt["--specified"]);
    if (w.size() != 5) return Fail("--specified 需要五項");
    for (int j = 0; j < 5; ++j) tools.SpecifiedPointsFields[j] = w[j];
  }
  if (opt.count("--mixed-kinds")) {
    static const char* const kKinds[5] = {"體", "力", "防", "敏", "魔"};
    for (const auto& w : Words(opt["--mixed-kinds"])) {
      bool ok = false;
      for (int j = 0; j < 5; ++j)
        if (w == kKinds[j]) tools.MixedKinds[j] = ok = true;
      if (!ok) return Fail("未知的加點種類 " + w + "（體 力 防 敏 魔）");
    }
  }
  for (const char* key : {"--mixed-low", "--mixed-high"}) {
    if (!opt.count(key)) continue;
    auto w = Words(opt[key]);
    if (w.size() != 5) return Fail(std::string(key) + " 需要五項");
    for (int j = 0; j < 5; ++j) (key[8] == 'l' ? tools.MixedLowFields : tools.MixedHighFields)[j] = w[j];
  }
  if (opt.count("--remaining")) tools.RemainingPointsField = opt["--remaining"];
  if (opt.count("--condition")) {
    const std::string& c = opt["--condition"];
    if (c.size() != 1 || c[0] < '1' || c[0] > '4') return Fail("--condition 只能是 1 2 3 4");
    main.Condition = c[0] - '0';
  }
  if (opt.count("--view")) {
    if (opt["--view"] == "simple")
      options.ResultView = 0;
    else if (opt["--view"] == "full")
      options.ResultView = 1;
    else
      return Fail("--view 只能是 simple 或 full");
    main.ViewCaption = options.ResultView ? "全" : "簡";
  }

  HalfWidthCalculationFields(ctx);
  {
    std::string probe = main.StatsField;
    int n = 0;
    for (size_t i = 0; i < probe.size();) {
      if (probe[i] >= '0' && probe[i] <= '9') {
        ++n;
        while (i < probe.size() && probe[i] >= '0' && probe[i] <= '9') ++i;
      } else {
        ++i;
      }
    }
    if (n < 5 || n > 10) return Fail("當前能力需要5到10個數字（血魔攻防敏，可加精神回復和等級）");
  }

  state.ran = false;
  const std::string typedRatio = main.RatioField;
  int stopped = kNotStopped;
  {
    SearchWatchdog watchdog(timeLimit, ctx.mayContinue);
    StartCalculation(ctx);
    stopped = g_stopReason.load();
  }
  if (!state.ran) return Fail("當前能力必須是5項或7項");
  if (state.refused) {
    // The window lists what the obtained-stats mode (an empty ratio) still needs.
    std::string needs;
    for (const auto& l : ChosenWindowLines(ctx)) needs += (needs.empty() ? "" : "；") + l;
    return Fail(needs);
  }
  const int status = stopped == kStoppedByTime ? 3 : stopped == kStoppedBySignal ? 130 : 0;
  if (stopped != kNotStopped)
    std::fprintf(stderr, "zorvane-cli calc: %s\n", StopNote(stopped, timeLimit).c_str());

  const std::vector<std::string> lines = ChosenWindowLines(ctx);
  // The retry without grades may have found the pet at another 能力倍率.
  const bool otherRatio = answers.count > 0 && state.answerRatio != FirstInteger(typedRatio);
  if (!opt.count("--json")) {
    for (const auto& l : lines) std::printf("%s\n", l.c_str());
    if (otherRatio)
      std::printf("能力倍率%s無解，以上為能力倍率%d的結果\n", Trim(typedRatio).c_str(), state.answerRatio);
    if (titled) std::printf("%s\n", main.TitleLabel.c_str());
    if (stopped != kNotStopped) std::printf("%s\n", StopNote(stopped, timeLimit).c_str());
    return status;
  }
  const bool levelled = state.levelledPath;
  std::string j = "{";
  j += "\"path\":" + JsonString(levelled ? "levelled" : "wild");
  j += ",\"count\":" + std::to_string(answers.count);
  j += ",\"stored\":" + std::to_string(levelled ? answers.candidates.size() : answers.wild.size());
  j += std::string(",\"completed\":") + (state.completed ? "true" : "false");
  j += ",\"level\":" + std::to_string(state.level);
  j += ",\"obtained_level\":" + std::to_string(state.obtainedLevel);
  j += ",\"ratio\":" + std::to_string(state.answerRatio);
  j += ",\"mode\":" + JsonString(kModeNames[std::clamp(state.answerMode, 0, 9)]);
  if (stopped != kNotStopped)
    j += ",\"interrupted\":" + JsonString(stopped == kStoppedByTime ? "time-limit" : "signal");
  if (titled) j += ",\"title\":" + JsonString(main.TitleLabel);
  j += ",\"answers\":[";
  bool first = true;
  if (levelled) {
    for (const auto& c : answers.candidates) {
      const double* v = c.v.data();
      j += first ? "" : ",";
      first = false;
      j += "{\"grades\":" + IntArray(v + Candidate::kGrowth, 5) +
           ",\"bonus\":" + IntArray(v + Candidate::kBonus, 5) +
           ",\"points\":" + IntArray(v + Candidate::kPoints, 5) +
           ",\"series\":" + std::to_string(RoundInt(v[Candidate::kSeries])) +
           ",\"obtained_level\":" + std::to_string(RoundInt(v[Candidate::kObtainedLevel])) +
           ",\"percent\":" + Num(v[Candidate::kWeight]) +
           ",\"tolerant\":" + (c.tolerant() ? "true" : "false") +
           ",\"stats\":" + NumArray(v + Candidate::kStats, 7) + ",\"bp\":" + NumArray(v + Candidate::kBp, 5) +
           "}";
    }
  } else {
    for (const auto& c : answers.wild) {
      const double* v = c.v.data();
      j += first ? "" : ",";
      first = false;
      j += "{\"x\":" + IntArray(v + WildCandidate::kGrade, 5) +
           ",\"series\":" + std::to_string(RoundInt(v[WildCandidate::kSeries])) +
           ",\"deficit\":" + std::to_string(RoundInt(v[WildCandidate::kDeficit])) +
           ",\"percent\":" + Num(v[WildCandidate::kProbability]) +
           ",\"consistent\":" + (v[WildCandidate::kConsistent] > 0 ? "true" : "false") +
           ",\"stats\":" + NumArray(v + WildCandidate::kStats, 7) +
           ",\"bp\":" + NumArray(v + WildCandidate::kBp, 5) + "}";
    }
  }
  j += "],\"lines\":[";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) j += ',';
    j += JsonString(lines[i]);
  }
  j += "]}";
  std::printf("%s\n", j.c_str());
  return status;
}

const Registrar kCalc({"calc", "grade calculation (算檔) of one pet", RunCalc});

}  // namespace
}  // namespace zorvane::cli
