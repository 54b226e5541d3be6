// The web engine's entry points: plain C functions the JavaScript side calls with
// UTF-8 texts. Every calculation goes through the same request code as the command
// line's `calc --batch`, so both answer byte for byte alike.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "app/calcsession.h"
#include "cli/commands.h"
#include "engine/search.h"

namespace {

constexpr const char* kDataDir = "/data";

zorvane::CalcRequests& Requests() {
  static zorvane::CalcRequests requests(kDataDir);
  return requests;
}

std::string& Result() {
  static std::string result;
  return result;
}

// Reads "timeLimit" (seconds) from a request without a full parse; 60 when absent.
double TimeLimitOf(const std::string& json) {
  const size_t at = json.find("\"timeLimit\"");
  if (at == std::string::npos) return 60;
  size_t i = json.find(':', at);
  if (i == std::string::npos) return 60;
  ++i;
  while (i < json.size() && (json[i] == ' ' || json[i] == '"')) ++i;
  char* end = nullptr;
  const double v = std::strtod(json.c_str() + i, &end);
  if (end == json.c_str() + i || !(v >= 0) || v > 1e6) return 60;
  return v;
}

}  // namespace

extern "C" {

/// One calculation request (JSON object text); returns the answers' JSON or {"error":…}.
/// While it runs, Module.onProgress(count, elapsedMs) is called at most every 50 ms.
EMSCRIPTEN_KEEPALIVE const char* zv_calculate(const char* json) {
  const std::string request = json ? json : "";
  const double limitMs = TimeLimitOf(request) * 1000.0;
  const double start = emscripten_get_now();
  double lastReport = start;
  bool timedOut = false;
  auto per = [&] {
    const double now = emscripten_get_now();
    if (limitMs > 0 && now - start > limitMs) {
      timedOut = true;
      zorvane::SearchMayContinue().store(false);
    }
    if (now - lastReport >= 50) {
      lastReport = now;
      const int count = Requests().Session().AnswerCount();
      EM_ASM(
          {
            if (Module.onProgress) Module.onProgress($0, $1);
          },
          count, now - start);
    }
  };
  auto stop = [&] { return timedOut ? zorvane::CalcStop::TimeLimit : zorvane::CalcStop::None; };
  Result() = Requests().Run(request, per, stop);
  return Result().c_str();
}

/// Runs a zorvane-cli command; the arguments come as texts separated by NUL bytes
/// (count given). Its output goes to Module.print / Module.printErr. Returns the exit status.
EMSCRIPTEN_KEEPALIVE int zv_command(const char* args, int length) {
  std::vector<std::string> list;
  std::string cur;
  for (int i = 0; i < length; ++i) {
    if (args[i] == '\0') {
      list.push_back(cur);
      cur.clear();
    } else {
      cur += args[i];
    }
  }
  if (!cur.empty()) list.push_back(cur);
  const int status = zorvane::cli::Dispatch(list);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}  // extern "C"
