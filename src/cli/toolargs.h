#pragma once
// Option reading shared by the subcommands: "--name value" and "--name=value", flags,
// --help, --data-dir.
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/petcatalogue.h"
#include "catalogue/petrecord.h"
#include "cli/commands.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane::cli {

struct ToolArgs {
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  /// Every option in the order given (a flag with an empty value), for commands whose
  /// options are steps that run in order.
  std::vector<std::pair<std::string, std::string>> ordered;
  bool help = false;
  std::string dataDir;
  std::string error;  ///< non-empty when the arguments could not be read

  bool Has(const std::string& name) const { return values.count(name) != 0; }
  std::string Get(const std::string& name, const std::string& def = std::string()) const {
    const auto it = values.find(name);
    return it == values.end() ? def : it->second;
  }
};

/// Reads args against the known value options and flag options (names without "--").
inline ToolArgs ReadToolArgs(std::vector<std::string> args, const std::set<std::string>& valueOptions,
                             const std::set<std::string>& flagOptions) {
  ToolArgs out;
  bool dirError = false;
  out.dataDir = TakeDataDirArgument(args, &dirError);
  if (dirError) {
    out.error = "--data-dir 缺少目錄";
    return out;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) {
      out.error = "多餘的參數：" + a;
      return out;
    }
    std::string name = a.substr(2), value;
    const size_t eq = name.find('=');
    const bool inlineValue = eq != std::string::npos;
    if (inlineValue) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (flagOptions.count(name) && !inlineValue) {
      out.flags.insert(name);
      out.ordered.emplace_back(name, std::string());
      continue;
    }
    if (!valueOptions.count(name)) {
      out.error = "未知的選項：--" + name;
      return out;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        out.error = "--" + name + " 缺少數值";
        return out;
      }
      value = args[++i];
    }
    out.values[name] = value;
    out.ordered.emplace_back(name, value);
  }
  return out;
}

/// A whole number typed for an option: an optional minus sign and digits only, within [lo, hi].
/// On failure message says which option wants what.
inline bool ReadWholeNumber(const std::string& option, const std::string& text, int lo, int hi, int& value,
                            std::string& message) {
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  bool ok = text.size() > digits && text.size() - digits <= 9 &&
            text.find_first_not_of("0123456789", digits) == std::string::npos;
  if (ok) {
    value = std::stoi(text);
    ok = value >= lo && value <= hi;
  }
  if (!ok)
    message =
        "--" + option + " 需要 " + std::to_string(lo) + " 到 " + std::to_string(hi) + " 的整數：" + text;
  return ok;
}

/// The same check for an option that may be absent (then it is left alone); emptyOk lets an
/// empty value through (a ratio left empty means the default).
inline bool CheckWholeNumber(const ToolArgs& a, const std::string& option, int lo, int hi,
                             std::string& message, bool emptyOk = false) {
  int value = 0;
  return !a.Has(option) || (emptyOk && a.Get(option).empty()) ||
         ReadWholeNumber(option, a.Get(option), lo, hi, value, message);
}

inline int ToolFail(const char* cmd, const std::string& message) {
  std::fprintf(stderr, "zorvane-cli %s: %s\n", cmd, message.c_str());
  return 2;
}

/// "\r" line breaks of a report as printed on a terminal.
inline std::string TerminalLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

/// The species' grades and ratio texts from the catalogue (with the custom species of
/// the data directory). Returns false when the species is unknown. A built-in species
/// whose grades are not known (all 0) gives empty grades, as the pet data window does.
inline bool SpeciesTexts(const char* cmd, const std::string& name, const std::string& dataDir,
                         std::string& grades, std::string& ratio) {
  PetCatalogue catalogue;
  const std::string dir = DataDirectory(dataDir);
  SettingsStore store(JoinPath(dir, kCatalogueStoreFile));
  if (!dir.empty()) WarnUnusableSettings(cmd, {store.Path()});
  BackUpBeforeWrites(store, dir);
  catalogue.LoadCatalogue(false, dir.empty() ? nullptr : &store);
  const int r = catalogue.FindByName(name);
  if (r == 0) return false;
  const PetRecord& rec = catalogue.Record(r);
  grades.clear();
  ratio = std::to_string(rec.rate);
  if (!rec.IsCustom() && rec.grades == std::array<int, 5>{}) return true;
  for (int i = 0; i < 5; ++i) {
    if (i) grades += ' ';
    grades += std::to_string(rec.grades[i]);
  }
  return true;
}

/// The refusal of a tool given a species whose grades are not known.
inline std::string UnknownGradesMessage(const std::string& name) {
  return "檔次資料錯誤！" + name + "的檔次未知，請用 --grades 輸入五個檔次";
}

}  // namespace zorvane::cli
