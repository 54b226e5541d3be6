#pragma once
// The calculator behind the command line and the web engine: it takes a CalcRequest
// (engine/calculation.h), runs it on a calculator that starts fresh for every request, and
// returns the CalcResult. Requests arrive from the command line's options or as JSON (the web
// engine and `calc --batch`); results leave as the analysis window's lines or as JSON. Both
// faces call this one code, so they answer byte for byte alike.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation.h"

namespace zorvane {

struct EngineSession;
class PetCatalogue;

/// A request's fields as texts, by the command line's option names without "--": stats,
/// grades, ratio, level, species, edition (原版 / 永恆初心), mode, obtained-level,
/// obtained-stats, drop-range, random-range, specified, mixed-kinds, mixed-low, mixed-high,
/// remaining, condition, view.
using CalcFields = std::map<std::string, std::string>;

/// Checks the fields and reads them into a request; false with the player's message (which
/// names the field as the window labels it, never an option).
bool CalcRequestFromFields(const CalcFields& fields, CalcRequest& request, std::string& error);

/// The calculator a command line or a web worker keeps: the species of a data directory and
/// the titles layer. Nothing of one calculation reaches the next but through a RecordingRun.
class CalcSession {
 public:
  /// dataDir: where mypet.ini and spetdata.ini live ("" = the usual data directory).
  explicit CalcSession(const std::string& dataDir);
  ~CalcSession();
  CalcSession(const CalcSession&) = delete;
  CalcSession& operator=(const CalcSession&) = delete;

  /// Runs one calculation. With a run, the request is an observation of that 保存 run (its
  /// species, when the request names none, and the ranges the run narrowed apply) and the
  /// run is updated. perCombination is called once per grade combination (progress, time
  /// limit); stopReason tells afterwards why the search ended early (the caller stopped it
  /// through MayContinue()).
  CalcOutcome Calculate(const CalcRequest& request, RecordingRun* run,
                        const std::function<void()>& perCombination = {},
                        const std::function<CalcStop()>& stopReason = {});

  /// The paths of the data directory's spetdata.ini and mypet.ini.
  std::vector<std::string> StorePaths() const;
  /// Answers found so far by the running calculation.
  int AnswerCount() const;
  /// Cleared (from any thread) to stop the running calculation.
  std::atomic<bool>& MayContinue();
  /// The engine session this calculator owns.
  EngineSession& Engine();
  /// The species this calculator knows (built-in, the current server edition's, the data
  /// directory's own), under the edition of the last calculation.
  const PetCatalogue& Catalogue() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

/// A calculation request read from JSON, with what only the JSON faces carry.
struct CalcJsonRequest {
  CalcFields fields;
  bool record = false;
  bool stopRecording = false;
  bool newSession = false;
  /// After a single request: the species that fit and the slips that were made (off: the
  /// calculation alone, as a batch of many pets may want).
  bool verdictHelp = true;
  double timeLimit = 60;  ///< seconds (the web engine's watchdog); 0 = none
  /// "observations": [{…}, {…}]: a whole recording run in one request, each observation a
  /// request of its own; the result is the last one's, with everything the run narrowed.
  std::vector<CalcJsonRequest> observations;
};

/// Calculations asked for as JSON objects (the web engine's requests, and the command
/// line's batch mode that checks it). Every request stands alone; "record": true makes it an
/// observation of the recording run (保存) this object keeps, "stopRecording": true ends the
/// run before it (a request with only that key calculates nothing), "newSession": true ends
/// the run too.
class CalcRequests {
 public:
  explicit CalcRequests(std::string dataDir);
  ~CalcRequests();
  /// The result's JSON (CalcResultJson), or {"error":"…"} with the message (and
  /// "unknown_name", "name_suggestions" for a species name no table knows).
  std::string Run(const std::string& json, const std::function<void()>& perCombination = {},
                  const std::function<CalcStop()>& stopReason = {});
  /// The same with the request already read.
  std::string Run(const CalcJsonRequest& request, const std::function<void()>& perCombination = {},
                  const std::function<CalcStop()>& stopReason = {});
  CalcSession& Session();
  const RecordingRun& Recording() const { return m_run; }

 private:
  std::string m_dataDir;
  std::unique_ptr<CalcSession> m_session;
  RecordingRun m_run;
};

/// Reads a flat JSON object such as {"stats":"…","level":90,"mixedKinds":["體","魔"]}:
/// camelCase keys become the option names (obtainedLevel → obtained-level, points →
/// specified), numbers keep their value as text, arrays are joined with blanks, true becomes
/// "1", false and null leave the field out; unknown keys are ignored.
/// Returns false with a message for anything else than such an object.
bool CalcJsonRequestFromText(const std::string& json, CalcJsonRequest& out, std::string& error);

/// The result as one line of JSON (no line break). Field names are only ever added.
std::string CalcResultJson(const CalcResult& result);

/// A JSON string literal of s.
std::string JsonQuoted(const std::string& s);

}  // namespace zorvane
