// The web engine's entry points: plain C functions the JavaScript side calls with
// UTF-8 texts. Every calculation goes through the same request code as the command
// line's `calc --batch`, so both answer byte for byte alike. The calculator's state
// lives in a session the JavaScript side opens (one per worker) and passes to each call.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/calcsession.h"
#include "catalogue/custompets.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/petrecord.h"
#include "cli/commands.h"
#include "common/version.h"
#include "simulation/librarystore.h"
#include "simulation/petlibrary.h"
#include "store/settingsstore.h"

namespace {

constexpr const char* kDataDir = "/data";

/// One calculator of the page: its requests (with their engine session) and the text of
/// the last answer, kept until the next call.
struct WebSession {
  zorvane::CalcRequests requests{kDataDir};
  std::string result;
};

using Json = nlohmann::ordered_json;

template <typename T, size_t N>
Json Ints(const std::array<T, N>& v) {
  Json a = Json::array();
  for (const T& x : v) a.push_back(static_cast<int>(x));
  return a;
}

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

/// The text of the settings file at path as the desktop program reads it (UTF-8, GBK or
/// UTF-16, made UTF-8), and whether it had to be converted to UTF-8 for that.
struct DecodedFile {
  std::string text;
  bool converted = false;
};
DecodedFile ReadDecoded(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedFile f;
  f.text = zorvane::DecodeSettingsText(bytes);
  // A UTF-8 byte-order mark alone is no conversion: the text is UTF-8 already.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  f.converted = f.text != bytes;
  return f;
}

/// The user-defined species a spetdata.ini file (at path) gives, as the calculator loads
/// them: {"entries":[{number,text,name,key,grades,rate,race,raceCaption,elements,skills}],
/// "text","converted"} (text: the file as UTF-8 text, converted: it was not UTF-8).
std::string CustomSpeciesJson(const std::string& path) {
  zorvane::SettingsStore store(path);
  zorvane::PetCatalogue catalogue;
  catalogue.LoadCatalogue(false, &store);
  Json entries = Json::array();
  for (int r = catalogue.BuiltinCount() + 1; r <= catalogue.Count(); ++r) {
    const zorvane::PetRecord& p = catalogue.Record(r);
    if (!p.IsCustom()) continue;
    Json e;
    e["number"] = p.customIndex;
    e["text"] = store.ReadString(zorvane::kCustomSection,
                                 zorvane::kCustomEntryPrefix + std::to_string(p.customIndex));
    e["name"] = p.name;
    e["key"] = p.key;
    e["grades"] = Ints(p.grades);
    e["rate"] = p.rate;
    e["race"] = p.race;
    e["raceCaption"] = zorvane::RaceCaption(p.race);
    e["elements"] = Ints(p.elements);
    e["skills"] = p.skillSlots;
    entries.push_back(std::move(e));
  }
  const DecodedFile file = ReadDecoded(path);
  return Dump(Json{{"entries", std::move(entries)}, {"text", file.text}, {"converted", file.converted}});
}

/// The pet library of the mypet.ini file at path, read as the desktop program reads it:
/// {"entries":[{number,text,display,displayName,name,notes,level,stats,numbers,raceCode,
/// elements,skillSlots,sightings}],"warnings":[…],"unlisted","hasSection","text","converted"},
/// or {"error":…} when the file cannot be read. sightings: the texts the web page kept for
/// the entry; unlisted: the library lines that are no entry of the list; text: the file as
/// UTF-8 text; converted: it was not UTF-8.
std::string LibraryJson(const std::string& path) {
  const std::string problem = zorvane::SettingsFileProblem(path);
  if (!problem.empty()) return Dump(Json{{"error", "mypet.ini 無法讀取：" + problem}});
  zorvane::SettingsStore store(path);
  const zorvane::LibraryContents library = zorvane::ScanLibrary(store);
  const std::map<int, std::vector<std::string>> sightings = zorvane::ReadLibrarySightings(store);
  Json list = Json::array();
  for (size_t i = 0; i < library.entries.size(); ++i) {
    const zorvane::PetLibraryEntry& e = library.entries[i];
    std::array<int, 35> numbers{};
    for (int p = 1; p <= 35; ++p) numbers[p - 1] = e.position(p);
    std::array<int, 4> elements{};
    for (int k = 0; k < 4; ++k) elements[k] = e.element(k);
    std::array<int, 7> stats{};
    for (int k = 0; k < 7; ++k) stats[k] = e.statsRow[2 + k];
    Json j;
    j["number"] = e.number();
    j["text"] = library.values[i];
    j["display"] = e.display;
    j["displayName"] = e.displayName();
    j["name"] = e.name;
    j["notes"] = e.noteLines();
    j["level"] = e.level();
    j["stats"] = Ints(stats);
    j["numbers"] = Ints(numbers);
    j["raceCode"] = e.raceCode();
    j["elements"] = Ints(elements);
    j["skillSlots"] = e.skillSlots();
    const auto kept = sightings.find(e.number());
    j["sightings"] = kept == sightings.end() ? std::vector<std::string>() : kept->second;
    list.push_back(std::move(j));
  }
  const std::vector<std::string> sections = store.ReadSections();
  const bool hasSection =
      std::find(sections.begin(), sections.end(), zorvane::kLibrarySection) != sections.end();
  const DecodedFile file = ReadDecoded(path);
  // Lines listed under another number (a repeated 編號) or not at all, and where they are.
  return Dump(Json{{"entries", std::move(list)},
                   {"warnings", zorvane::LibraryNoticeLines(library)},
                   {"unlisted", library.Unlisted()},
                   {"hasSection", hasSection},
                   {"text", file.text},
                   {"converted", file.converted}});
}

std::string CustomSpeciesWriteMessage(zorvane::StoreError error) {
  return std::string("自製寵物沒有寫出：") + zorvane::StoreErrorText(error);
}

/// A file of numbered entries the page can export: the pet library (mypet.ini) or the
/// user-defined species (spetdata.ini).
struct NumberedEntries {
  const char* fileName;
  const char* section;
  const char* keyPrefix;
  const char* countKey;  ///< a key holding the number of entries, or null
  int maxEntries;
  const char* unit;  ///< 隻 or 種
  std::string (*writeMessage)(zorvane::StoreError);
};

const NumberedEntries kLibraryFile{"mypet.ini",
                                   zorvane::kLibrarySection,
                                   zorvane::kLibraryKeyPrefix,
                                   nullptr,
                                   zorvane::kLibraryMaxEntries,
                                   "隻",
                                   zorvane::LibraryWriteMessage};
const NumberedEntries kCustomSpeciesFile{
    "spetdata.ini",           zorvane::kCustomSection, zorvane::kCustomEntryPrefix,
    zorvane::kCustomCountKey, zorvane::kMaxCustomPets, "種",
    CustomSpeciesWriteMessage};

/// Writes the entries (stored values, in order, as prefix 1, prefix 2, …) into the file at
/// path, as the desktop program's writes do: the file's other sections and lines stay as
/// they are, other entries of the section are removed. "" when written, else the reason
/// nothing was written.
std::string WriteNumberedEntries(const NumberedEntries& kind, const std::string& path,
                                 const std::vector<std::string>& values,
                                 const std::vector<std::vector<std::string>>* sightings = nullptr) {
  const std::string what = kind.countKey ? "自製寵物" : "寵物庫";
  if (values.size() > static_cast<size_t>(kind.maxEntries))
    return what + "最多" + std::to_string(kind.maxEntries) + kind.unit + "，這裡有" +
           std::to_string(values.size()) + kind.unit;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string& v = values[i];
    const std::string which = "第" + std::to_string(i + 1) + kind.unit + "寵物的資料";
    if (v.find_first_not_of(' ') == std::string::npos || v == "0") return which + "是空的";
    if (v.find_first_of("\r\n") != std::string::npos) return which + "不能換行";
    if (!zorvane::IsValidUtf8(v)) return which + "不是正確的文字";
  }
  if (sightings) {
    const std::string problem = zorvane::LibrarySightingsProblem(*sightings);
    if (!problem.empty()) return problem;
  }
  const std::string problem = zorvane::SettingsFileProblem(path);
  if (!problem.empty()) return std::string(kind.fileName) + " 無法讀取：" + problem;
  zorvane::SettingsStore store(path);
  const std::vector<std::string> existing = store.ReadSection(kind.section);
  const std::string prefix = kind.keyPrefix;
  const bool ok = store.Update([&](zorvane::SettingsEdit& edit) {
    if (kind.countKey) {
      // The calculator loads every key of the section that holds the prefix, in file
      // order: the old ones go, the new ones are written in the order given.
      for (const std::string& key : existing)
        if (key.find(prefix) != std::string::npos) edit.DeleteKey(kind.section, key);
      if (!edit.WriteString(kind.section, kind.countKey, std::to_string(static_cast<int>(values.size()))))
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i)
      if (!edit.WriteString(kind.section, prefix + std::to_string(i + 1), values[i])) return false;
    // The library reads 1, 2, … up to the first gap: the numbers after these go.
    if (!kind.countKey)
      for (int n = static_cast<int>(values.size()) + 1; n <= kind.maxEntries; ++n)
        if (edit.ValueExists(kind.section, prefix + std::to_string(n)))
          edit.DeleteKey(kind.section, prefix + std::to_string(n));
    return !sightings || zorvane::WriteLibrarySightings(edit, *sightings);
  });
  return ok ? std::string() : kind.writeMessage(store.LastError());
}

/// Texts separated by NUL bytes (each ended by one; a last text without its NUL counts
/// too when it is not empty).
std::vector<std::string> SplitAtNul(const char* values, int length) {
  std::vector<std::string> list;
  std::string cur;
  for (int i = 0; i < length; ++i) {
    if (values[i] == '\0') {
      list.push_back(cur);
      cur.clear();
    } else {
      cur += values[i];
    }
  }
  if (!cur.empty()) list.push_back(cur);
  return list;
}

}  // namespace

extern "C" {

/// A fresh calculator session; the JavaScript side keeps it and closes it with zv_close.
EMSCRIPTEN_KEEPALIVE void* zv_open() { return new WebSession; }

/// One step of the warm-up (step 0, 1, …; returns whether another follows): step 0 prepares
/// the session's calculator (catalogue, name tables, the data directory's files as they are
/// now); each step runs a typical calculation in a scratch calculator of its own (with an
/// empty data directory), so that the first calculation a player asks for runs as fast as the
/// later ones: the browser compiles a function fully only after it has run a while. The
/// steps are short, so that a player's calculation waits little for one that is running.
EMSCRIPTEN_KEEPALIVE int zv_warm_up(void* handle, int step) {
  static constexpr const char* kLines[] = {
      R"({"stats":"90血1327魔2694攻363防453敏286","species":"鬼靈"})",  // levelled
      R"({"stats":"1鬼靈 86 119 36 40 34"})",                           // wild
  };
  constexpr int kSteps = static_cast<int>(std::size(kLines));
  if (step < 0 || step >= kSteps) return 0;
  if (step == 0) static_cast<WebSession*>(handle)->requests.Session();
  zorvane::CalcRequests scratch("/warm-up");
  scratch.Run(kLines[step]);
  return step + 1 < kSteps ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zv_close(void* session) { delete static_cast<WebSession*>(session); }

/// One calculation request (JSON object text) in this session; returns the answers' JSON or
/// {"error":…}, valid until the session's next call. While it runs,
/// Module.onProgress(count, elapsedMs) is called at most every 50 ms.
EMSCRIPTEN_KEEPALIVE const char* zv_calculate(void* handle, const char* json) {
  WebSession& web = *static_cast<WebSession*>(handle);
  zorvane::CalcJsonRequest request;
  std::string error;
  if (!zorvane::CalcJsonRequestFromText(json ? json : "", request, error)) {
    web.result = "{\"error\":" + zorvane::JsonQuoted(error) + "}";
    return web.result.c_str();
  }
  const double limitMs = request.timeLimit * 1000.0;
  const double start = emscripten_get_now();
  double lastReport = start;
  bool timedOut = false;
  unsigned combinations = 0;
  auto per = [&] {
    // The clock is a call out to JavaScript, dearer than a combination of a simple search:
    // it is read every 32nd combination (a few milliseconds apart at the very most).
    if (++combinations % 32 != 1) return;
    const double now = emscripten_get_now();
    if (limitMs > 0 && now - start > limitMs) {
      timedOut = true;
      web.requests.Session().MayContinue().store(false);
    }
    if (now - lastReport >= 50) {
      lastReport = now;
      const int count = web.requests.Session().AnswerCount();
      EM_ASM(
          {
            if (Module.onProgress) Module.onProgress($0, $1);
          },
          count, now - start);
    }
  };
  auto stop = [&] { return timedOut ? zorvane::CalcStop::TimeLimit : zorvane::CalcStop::None; };
  web.result = web.requests.Run(request, per, stop);
  return web.result.c_str();
}

/// The length in bytes of the text the session's last zv_calculate returned (so that the
/// JavaScript side decodes it without looking for its end byte by byte).
EMSCRIPTEN_KEEPALIVE int zv_result_size(void* handle) {
  return static_cast<int>(static_cast<WebSession*>(handle)->result.size());
}

/// The user-defined species of the spetdata.ini text placed at path (a scratch file of the
/// JavaScript side); the JSON is valid until the session's next call.
EMSCRIPTEN_KEEPALIVE const char* zv_custom_species(void* handle, const char* path) {
  WebSession& web = *static_cast<WebSession*>(handle);
  web.result = CustomSpeciesJson(path ? path : "");
  return web.result.c_str();
}

/// The pet library of the mypet.ini text placed at path; the JSON is valid until the
/// session's next call.
EMSCRIPTEN_KEEPALIVE const char* zv_library(void* handle, const char* path) {
  WebSession& web = *static_cast<WebSession*>(handle);
  web.result = LibraryJson(path ? path : "");
  return web.result.c_str();
}

/// Writes library entries (stored values separated by NUL bytes, each ended by one) into
/// the mypet.ini at path, with each entry's sightings (sightingsJson: a JSON list holding a
/// list of texts per entry, in the same order) in their own section. Returns "" when
/// written, else the reason (valid until the session's next call).
EMSCRIPTEN_KEEPALIVE const char* zv_write_library(void* handle, const char* path, const char* values,
                                                  int length, const char* sightingsJson) {
  WebSession& web = *static_cast<WebSession*>(handle);
  // Exceptions are not caught in the web build: the list is checked by hand.
  const Json given = Json::parse(sightingsJson ? sightingsJson : "[]", nullptr, false);
  std::vector<std::vector<std::string>> sightings;
  bool readable = given.is_array();
  for (size_t i = 0; readable && i < given.size(); ++i) {
    readable = given[i].is_array();
    sightings.emplace_back();
    for (size_t k = 0; readable && k < given[i].size(); ++k) {
      readable = given[i][k].is_string();
      if (readable) sightings.back().push_back(given[i][k].get<std::string>());
    }
  }
  if (!readable) {
    web.result = "寵物的觀察紀錄讀不出來";
    return web.result.c_str();
  }
  const std::vector<std::string> list = SplitAtNul(values, length);
  if (sightings.size() > list.size()) {
    web.result = "觀察紀錄比寵物多";
    return web.result.c_str();
  }
  web.result = WriteNumberedEntries(kLibraryFile, path ? path : "", list, &sightings);
  return web.result.c_str();
}

/// The same for user-defined species (編號1, 編號2, … and 數量) in the spetdata.ini at path.
EMSCRIPTEN_KEEPALIVE const char* zv_write_custom_species(void* handle, const char* path, const char* values,
                                                         int length) {
  WebSession& web = *static_cast<WebSession*>(handle);
  web.result = WriteNumberedEntries(kCustomSpeciesFile, path ? path : "", SplitAtNul(values, length));
  return web.result.c_str();
}

/// The program's version text.
EMSCRIPTEN_KEEPALIVE const char* zv_version() { return zorvane::kVersionText; }

/// Runs a zorvane-cli command (each makes its own session); the arguments come as texts
/// separated by NUL bytes (count given). Its output goes to Module.print / Module.printErr.
/// Returns the exit status.
EMSCRIPTEN_KEEPALIVE int zv_command(const char* args, int length) {
  const int status = zorvane::cli::Dispatch(SplitAtNul(args, length));
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}  // extern "C"
