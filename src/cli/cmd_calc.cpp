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

#include "app/calcresult.h"
#include "app/calcsession.h"
#include "app/corrections.h"
#include "app/speciesfits.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/numberparse.h"
#include "engine/analysisformat.h"
#include "engine/search.h"

namespace zorvane::cli {
namespace {

const CommandDeclaration kCommand{
    "calc",
    "--stats 能力 [選項]",
    "算檔：由寵物的能力找出所有吻合的檔次、掉檔、隨機檔、系與加點，並依概率列出。",
    {{"stats", "能力", "當前能力（必填），如 \"90血1327魔2694攻363防453敏286\""},
     {"grades", "檔次", "最高檔次（五個數，可用 ? ？ * 標記）"},
     {"ratio", "倍率", "能力倍率（預設 20；空白為入手能力模式）"},
     {"level", "等級", "當前等級（預設 1）"},
     {"species", "名字", "寵物名字（由寵物資料取得檔次與能力倍率）"},
     {"edition", "原版|永恆初心",
      "兩份寵物資料的檔次不同時用哪一份（預設為 mypet.ini 記住的選擇，否則原版）"},
     {"mode", "模式", "智 野 無 體 力 防 敏 魔 混加 指定（預設 智）"},
     {"obtained-level", "等級", "入手等級"},
     {"obtained-stats", "能力", "入手能力（同時打開「使用入手能力」）"},
     {"drop-range", "範圍", "檔次範圍，如 \"4 4 4 4 4;0 0 0 0 0\""},
     {"random-range", "範圍", "隨機檔範圍，如 \"0 0 0 0 0;10 10 10 10 10\""},
     {"specified", "\"體 力 防 敏 魔\"", "指定加點的五項"},
     {"mixed-kinds", "\"體 魔\"", "混加的屬性"},
     {"mixed-low", "五項", "混加下限"},
     {"mixed-high", "五項", "混加上限（x 表示全部點數）"},
     {"remaining", "N", "餘點"},
     {"condition", "1..4", "攻防狀態（1 正常，2 攻×0.85，3 攻×0.7 防×0.85，4 攻×0.4 防×0.7）"},
     {"view", "simple|full", "單寵分析（簡）或寵物庫分析（全）的列表"},
     {"work-limit", "組合數", "野生搜索最多試的組合數（預設 1000000；0 為不限，列出全部但可能很久）"},
     {"time-limit", "秒", "超過時間即停止搜索，列出已找到的結果（預設 60；0 為不限）；Ctrl+C 同樣停止"},
     {"batch", nullptr,
      "由標準輸入每行讀一個 JSON 請求（欄位同選項，去掉 -- 並用 camelCase；另有 \"record\"、\n"
      "\"stopRecording\"、\"newSession\"、\"observations\"），每行輸出一個 JSON 結果"},
     {"json", nullptr, "以 JSON 輸出結果（提前停止時含 \"interrupted\"，獲得稱號時含 \"title\"）"}},
    "結束狀態：0 完成，2 參數無法使用，3 因 --time-limit 停止，130 因 Ctrl+C 停止\n"};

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

int Fail(const std::string& msg) {
  std::fprintf(stderr, "zorvane-cli calc: %s\n", msg.c_str());
  return 2;
}

int RunCalc(const std::vector<std::string>& args) {
  const ToolArgs read = ReadToolArgs(args, kCommand);
  if (!read.error.empty()) return std::fputs(HelpText(kCommand).c_str(), stderr), Fail(read.error);
  if (const int shown = PrintHelpIfAsked(read, kCommand); shown >= 0) return shown;
  std::map<std::string, std::string> opt;
  for (const auto& [name, value] : read.values) opt["--" + name] = value;
  for (const auto& name : read.flags) opt["--" + name] = "1";
  if (!read.dataDir.empty()) opt["--data-dir"] = read.dataDir;
  double timeLimit = 60;
  if (opt.count("--time-limit")) {
    const std::string& t = opt["--time-limit"];
    char* end = nullptr;
    timeLimit = std::strtod(t.c_str(), &end);
    if (t.empty() || end == t.c_str() || *end != '\0' || !std::isfinite(timeLimit) || timeLimit < 0 ||
        timeLimit > 1e6)
      return Fail("--time-limit 需要 0 或正數秒數");
  }

  CalcFields fields;
  for (const auto& [key, value] : opt) {
    if (key == "--time-limit" || key == "--json" || key == "--data-dir" || key == "--help" ||
        key == "--batch")
      continue;
    fields[key.substr(2)] = value;
  }
  const std::string dataDir = opt.count("--data-dir") ? opt["--data-dir"] : "";
  if (opt.count("--batch")) {
    // One JSON request per input line, one JSON answer per output line, in one session
    // (what the web engine's parity test runs on both sides).
    CalcRequests requests(dataDir);
    std::string line;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, stdin)) {
      line += buf;
      if (line.empty() || line.back() != '\n') continue;
      line.pop_back();
      if (!line.empty()) std::printf("%s\n", requests.Run(line).c_str());
      std::fflush(stdout);
      line.clear();
    }
    if (!line.empty()) std::printf("%s\n", requests.Run(line).c_str());
    return 0;
  }
  if (!opt.count("--stats"))
    return std::fputs(HelpText(kCommand).c_str(), stderr), Fail("缺少 --stats（當前能力）");
  CalcRequest request;
  std::string error;
  if (!CalcRequestFromFields(fields, request, error)) return Fail(error);
  CalcSession session(dataDir);
  WarnUnusableSettings("calc", session.StorePaths());
  CalcOutcome out;
  int stopped = kNotStopped;
  {
    SearchWatchdog watchdog(timeLimit, session.MayContinue());
    out = session.Calculate(
        request, nullptr, [] { SearchWatchdog::Check(); },
        [] { return static_cast<CalcStop>(g_stopReason.load()); });
    stopped = g_stopReason.load();
    // The searches for the species that fit and for a slip have their own budgets; a stop
    // during them only cuts them short.
    if (out.ok && stopped == kNotStopped)
      AddVerdictHelp(
          session, request, out.result, [] { SearchWatchdog::Check(); },
          [] { return static_cast<CalcStop>(g_stopReason.load()); });
    // Ctrl+C or the time limit during them still ends the command as a stop.
    if (stopped == kNotStopped) stopped = g_stopReason.load();
  }
  if (!out.ok) return Fail(out.error);
  const int status = stopped == kStoppedByTime ? 3 : stopped == kStoppedBySignal ? 130 : 0;
  if (stopped != kNotStopped)
    std::fprintf(stderr, "zorvane-cli calc: %s\n", StopNote(stopped, timeLimit).c_str());
  if (!opt.count("--json")) {
    const CalcResult& result = out.result;
    const std::string fallback = FallbackModeText(result);
    if (!fallback.empty()) std::printf("%s\n", fallback.c_str());
    for (const auto& l : result.lines) std::printf("%s\n", l.c_str());
    const std::string otherRatio = OtherRatioText(result, request.ratio);
    if (!otherRatio.empty()) std::printf("%s\n", otherRatio.c_str());
    const std::string fits = SpeciesFitsText(result);
    if (!fits.empty()) std::printf("%s\n", fits.c_str());
    for (const StatCorrection& c : result.corrections) std::printf("%s\n", CorrectionText(c).c_str());
    if (result.titled) std::printf("%s\n", result.title.c_str());
    if (stopped != kNotStopped) std::printf("%s\n", StopNote(stopped, timeLimit).c_str());
    return status;
  }
  std::printf("%s\n", CalcResultJson(out.result).c_str());
  return status;
}
const Registrar kCalc({"calc", "算檔：由能力找出檔次、掉檔、隨機檔與加點", RunCalc});

}  // namespace
}  // namespace zorvane::cli
