#pragma once
// One grade calculation (算檔) asked for by its field texts, as the command line and
// the web engine ask for it, and its answers as JSON. Both faces call this one code,
// so they answer byte for byte alike.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zorvane {

struct EngineSession;

/// The field texts of one calculation, by the command line's option names without
/// "--": stats, grades, ratio, level, species, mode, obtained-level, obtained-stats,
/// drop-range, random-range, specified, mixed-kinds, mixed-low, mixed-high, remaining,
/// condition, view. Absent fields keep the defaults of a fresh calculator.
using CalcFields = std::map<std::string, std::string>;

/// Why a calculation stopped early.
enum class CalcStop { None = 0, TimeLimit = 1, Signal = 2 };

/// The outcome of one calculation.
struct CalcOutcome {
  bool ok = false;
  std::string error;               ///< when !ok: the message for the player
  std::vector<std::string> lines;  ///< the chosen analysis window's lines
  std::string json;                ///< the answers as one line of JSON (no line break)
  /// When the retry without grades found the pet at another 能力倍率: the note saying so.
  std::string otherRatioNote;
  bool titled = false;  ///< the titles layer put a message into titleText
  std::string titleText;
};

/// The calculator between calculations: the main and tools windows' fields, the
/// engine state (a recording run lives here) and the species of a data directory.
class CalcSession {
 public:
  /// dataDir: where mypet.ini and spetdata.ini live ("" = the usual data directory).
  explicit CalcSession(const std::string& dataDir);
  ~CalcSession();
  CalcSession(const CalcSession&) = delete;
  CalcSession& operator=(const CalcSession&) = delete;

  /// Runs one calculation with these fields. perCombination is called once per grade
  /// combination (progress, time limit); stopReason tells afterwards why the search
  /// ended early (the caller stopped it through MayContinue()).
  CalcOutcome Calculate(const CalcFields& fields, const std::function<void()>& perCombination,
                        const std::function<CalcStop()>& stopReason);

  /// The 保存/停止 button: starts or ends a recording run.
  void SetRecording(bool on);
  bool Recording() const;
  /// The paths of the data directory's spetdata.ini and mypet.ini.
  std::vector<std::string> StorePaths() const;
  /// Answers found so far by the running calculation.
  int AnswerCount() const;
  /// Cleared (from any thread) to stop the running calculation.
  std::atomic<bool>& MayContinue();
  /// The engine session this calculator owns.
  EngineSession& Engine();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

/// Calculations asked for as JSON objects (the web engine's requests, and the command
/// line's batch mode that checks it): each request runs in the current session, a fresh
/// one when it says "newSession": true. "record": true makes it an observation of a
/// recording run (保存), "stopRecording": true ends the run before it (a request with
/// only that key calculates nothing).
class CalcRequests {
 public:
  explicit CalcRequests(std::string dataDir);
  ~CalcRequests();
  /// The answers' JSON (as CalcOutcome::json), or {"error":"…"} with the message.
  std::string Run(const std::string& json, const std::function<void()>& perCombination = {},
                  const std::function<CalcStop()>& stopReason = {});
  CalcSession& Session();

 private:
  std::string m_dataDir;
  std::unique_ptr<CalcSession> m_session;
};

/// The fields of a JSON object such as {"stats":"…","level":90,"mixedKinds":["體","魔"]}:
/// camelCase keys become the option names (obtainedLevel → obtained-level, points →
/// specified), numbers keep their text, arrays are joined with blanks, true becomes
/// "1", false and null leave the field out. Other keys go into extra.
/// Returns false with a message for anything else than a flat object.
bool CalcFieldsFromJson(const std::string& json, CalcFields& fields,
                        std::map<std::string, std::string>& extra, std::string& error);

/// A JSON string literal of s (quotes, backslash and control characters escaped).
std::string JsonQuoted(const std::string& s);

}  // namespace zorvane
