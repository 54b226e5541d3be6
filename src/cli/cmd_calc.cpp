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
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/numberparse.h"
#include "engine/analysisformat.h"
#include "engine/search.h"

namespace zorvane::cli {
namespace {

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
      "  --batch                read one JSON request per line from stdin (fields as the options\n"
      "                         without --, in camelCase; \"newSession\", \"record\",\n"
      "                         \"stopRecording\") and print one JSON answer per line\n"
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

int Fail(const std::string& msg) {
  std::fprintf(stderr, "zorvane-cli calc: %s\n", msg.c_str());
  return 2;
}

int RunCalc(const std::vector<std::string>& args) {
  static const std::set<std::string> kValueOptions = {
      "species",        "grades",         "ratio",      "level",        "stats",     "mode",
      "obtained-level", "obtained-stats", "drop-range", "random-range", "specified", "mixed-kinds",
      "mixed-low",      "mixed-high",     "remaining",  "condition",    "view",      "time-limit"};
  const ToolArgs read = ReadToolArgs(args, kValueOptions, {"json", "batch"});
  if (!read.error.empty()) return Usage(stderr), Fail(read.error);
  std::map<std::string, std::string> opt;
  for (const auto& [name, value] : read.values) opt["--" + name] = value;
  for (const auto& name : read.flags) opt["--" + name] = "1";
  if (!read.dataDir.empty()) opt["--data-dir"] = read.dataDir;
  if (read.help) {
    Usage(stdout);
    return 0;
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
  if (!opt.count("--stats")) return Usage(stderr), Fail("缺少 --stats（當前能力）");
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
  }
  if (!out.ok) return Fail(out.error);
  const int status = stopped == kStoppedByTime ? 3 : stopped == kStoppedBySignal ? 130 : 0;
  if (stopped != kNotStopped)
    std::fprintf(stderr, "zorvane-cli calc: %s\n", StopNote(stopped, timeLimit).c_str());
  if (!opt.count("--json")) {
    const CalcResult& result = out.result;
    for (const auto& l : result.lines) std::printf("%s\n", l.c_str());
    const std::string otherRatio = OtherRatioText(result, request.ratio);
    if (!otherRatio.empty()) std::printf("%s\n", otherRatio.c_str());
    if (result.titled) std::printf("%s\n", result.title.c_str());
    if (stopped != kNotStopped) std::printf("%s\n", StopNote(stopped, timeLimit).c_str());
    return status;
  }
  std::printf("%s\n", CalcResultJson(out.result).c_str());
  return status;
}
const Registrar kCalc({"calc", "grade calculation (算檔) of one pet", RunCalc});

}  // namespace
}  // namespace zorvane::cli
