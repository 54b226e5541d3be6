/*
 * Turns a command's declaration into both argument reading and its --help text. ReadToolArgs
 * splits the declared options into value options and flags for ReadArgs. ReadArgs first removes
 * --data-dir, then walks the arguments in order and stops at the first problem, leaving its
 * message in error. HelpText aligns options and help in two columns by display width. The
 * remaining helpers check whole numbers and --edition, print failures, and look up one species'
 * grades and ratio in the catalogue.
 */
#include "cli/toolargs.h"

#include <algorithm>

#include "app/petdatasearch.h"
#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/petrecord.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane::cli {
namespace {

// --help may appear anywhere and does not stop reading, so a later bad argument still fills error.
ToolArgs ReadArgs(std::vector<std::string> args, const std::set<std::string>& valueOptions,
                  const std::set<std::string>& flagOptions, bool positional) {
  ToolArgs out;
  bool dirError = false;
  // --data-dir is taken out before the loop, so it is never seen as an unknown option.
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
    // rfind at position 0 tests for a "--" prefix. A single-dash argument other than -h, such as
    // "-5", counts as positional, or as an extra argument when the command takes none.
    if (a.rfind("--", 0) != 0 && positional) {
      out.positional.push_back(a);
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
    // A flag given with "=value" is not taken as a flag. Unless it is also a value option, it is
    // reported as unknown, e.g. "--json=1" gives the unknown-option error for "--json".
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
      // The next argument is taken as the value even if it starts with "--": "--edition --json"
      // sets edition to "--json".
      value = args[++i];
    }
    // A repeated option keeps its last value in values, while ordered records every occurrence.
    out.values[name] = value;
    out.ordered.emplace_back(name, value);
  }
  return out;
}

/// Display width of a UTF-8 text: a CJK character takes two columns.
size_t Columns(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xE0 ? 2 : 1;
  }
  return n;
}

}  // namespace

ToolArgs ReadToolArgs(std::vector<std::string> args, const CommandDeclaration& command) {
  std::set<std::string> values, flags;
  for (const OptionDeclaration& o : command.options) (o.value ? values : flags).insert(o.name);
  return ReadArgs(std::move(args), values, flags, command.positional != nullptr);
}

std::string HelpText(const CommandDeclaration& command) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const OptionDeclaration& o : command.options)
    rows.emplace_back(std::string("--") + o.name + (o.value ? std::string(" ") + o.value : ""), o.help);
  // The positional argument's row goes first, above the declared options.
  if (command.positional) rows.emplace(rows.begin(), command.positional, command.positionalHelp);
  rows.emplace_back("--data-dir 目錄", "資料目錄（spetdata.ini 與 mypet.ini 所在；預設見 README）");
  rows.emplace_back("--help", "顯示這段說明");
  size_t width = 0;
  for (const auto& r : rows) width = std::max(width, Columns(r.first));
  std::string text = std::string("用法: zorvane-cli ") + command.name + " " + command.usage + "\n" +
                     command.description + "\n選項:\n";
  for (const auto& [option, help] : rows) {
    // width is the widest first column, so the padding never goes negative. Every help text then
    // starts at column width + 4 (two leading spaces plus two after the padded option).
    text += "  " + option + std::string(width - Columns(option) + 2, ' ');
    // A help text of several lines continues under its first line.
    for (char c : help) {
      text += c;
      // The indent matches that width + 4 start, so continuation lines line up under the first
      // line.
      if (c == '\n') text += std::string(width + 4, ' ');
    }
    text += "\n";
  }
  return text + command.footer;
}

int PrintHelpIfAsked(const ToolArgs& a, const CommandDeclaration& command) {
  if (!a.help) return -1;
  std::fputs(HelpText(command).c_str(), stdout);
  return 0;
}

bool ReadWholeNumber(const std::string& option, const std::string& text, int lo, int hi, int& value,
                     std::string& message) {
  // digits is the index where the digits begin, after an optional '-'. Capping at nine digits
  // keeps std::stoi within int range (999999999 < 2^31). "", "-" and "+5" all fail here.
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

bool CheckWholeNumber(const ToolArgs& a, const std::string& option, int lo, int hi, std::string& message,
                      bool emptyOk) {
  int value = 0;
  // An absent option passes, and so does an empty value when emptyOk is set. Otherwise the value
  // is checked and the parsed number discarded.
  return !a.Has(option) || (emptyOk && a.Get(option).empty()) ||
         ReadWholeNumber(option, a.Get(option), lo, hi, value, message);
}

int ToolFail(const char* cmd, const std::string& message) {
  std::fprintf(stderr, "zorvane-cli %s: %s\n", cmd, message.c_str());
  return 2;
}

// A lone "\r" and a "\r\n" pair each become one "\n"; a lone "\n" is kept as is.
std::string TerminalLines(const std::string& text) {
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

bool SpeciesTexts(const char* cmd, const std::string& name, const std::string& dataDir, std::string& grades,
                  std::string& ratio, const Edition* edition) {
  PetCatalogue catalogue;
  const std::string dir = DataDirectory(dataDir);
  SettingsStore store(JoinPath(dir, kCatalogueStoreFile));
  // Without a data directory there is no store to warn about; the catalogue then loads without it
  // and no remembered edition is read.
  if (!dir.empty()) WarnUnusableSettings(cmd, {store.Path()});
  BackUpBeforeWrites(store, dir);
  catalogue.IncludeCurrentEdition();
  catalogue.LoadCatalogue(false, dir.empty() ? nullptr : &store);
  if (edition) {
    catalogue.SetEdition(*edition);
  } else if (!dir.empty()) {
    SettingsStore user(JoinPath(dir, kUserStoreFile));
    catalogue.SetEdition(ReadEditionSetting(user));
  }
  const int r = FindTypedName(catalogue, name);
  // 0 from FindTypedName means no such species; grades and ratio are left as they were.
  if (r == 0) return false;
  const PetRecord& rec = catalogue.Record(r);
  grades.clear();
  ratio = std::to_string(rec.rate);
  const EditionGrades g = catalogue.GradesOf(r);
  // Unknown grades still return true with the ratio filled and grades empty. Known grades become
  // five numbers joined by single spaces.
  if (!g.known) return true;
  for (int i = 0; i < 5; ++i) {
    if (i) grades += ' ';
    grades += std::to_string(g.grades[i]);
  }
  return true;
}

bool EditionArgument(const ToolArgs& a, std::optional<Edition>& edition, std::string& error) {
  // Without the option, edition is left as the caller had it, normally empty.
  if (!a.Has("edition")) return true;
  Edition e = Edition::Original;
  if (!ParseEdition(a.Get("edition"), e)) {
    error = "--edition 只能是 原版 或 永恆初心：" + a.Get("edition");
    return false;
  }
  edition = e;
  return true;
}

std::string UnknownGradesMessage(const std::string& name) {
  return "檔次資料錯誤！" + name + "的檔次未知，請用 --grades 輸入五個檔次";
}

}  // namespace zorvane::cli
