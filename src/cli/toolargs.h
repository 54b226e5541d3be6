#pragma once
// Option reading shared by the subcommands: each declares its options once (CommandDeclaration),
// the reader takes "--name value", "--name=value", flags, --help and --data-dir, and --help
// is printed from the same declaration.
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/petcatalogue.h"
#include "cli/commands.h"

namespace zorvane::cli {

struct ToolArgs {
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  /// Every option in the order given (a flag with an empty value), for commands whose
  /// options are steps that run in order.
  std::vector<std::pair<std::string, std::string>> ordered;
  bool help = false;
  std::string dataDir;
  std::string error;                    ///< non-empty when the arguments could not be read
  std::vector<std::string> positional;  ///< arguments that are no option (where the command takes them)

  bool Has(const std::string& name) const { return values.count(name) != 0; }
  std::string Get(const std::string& name, const std::string& def = std::string()) const {
    const auto it = values.find(name);
    return it == values.end() ? def : it->second;
  }
};

/// One option of a command: its name (without "--"), the placeholder of its value (null for
/// a flag) and its help line. A command's options are declared once, in a table; the reader
/// takes exactly these and --help prints them.
struct OptionDeclaration {
  const char* name;
  const char* value;
  const char* help;
};

/// A command's declaration: usage line, what it does, its options, and a closing text.
struct CommandDeclaration {
  const char* name;
  const char* usage;
  const char* description;
  std::vector<OptionDeclaration> options;
  const char* footer = "";
  const char* positional = nullptr;  ///< the name of a plain argument the command takes, if any
  const char* positionalHelp = "";
};

/// Reads args against the command's options ("--name value", "--name=value", flags,
/// --help, --data-dir).
ToolArgs ReadToolArgs(std::vector<std::string> args, const CommandDeclaration& command);

/// The command's --help text, made from its declaration.
std::string HelpText(const CommandDeclaration& command);

/// Prints the help and returns 0 when asked for it; else returns -1.
int PrintHelpIfAsked(const ToolArgs& a, const CommandDeclaration& command);

/// A whole number typed for an option: an optional minus sign and digits only, within [lo, hi].
/// On failure message says which option wants what.
bool ReadWholeNumber(const std::string& option, const std::string& text, int lo, int hi, int& value,
                     std::string& message);

/// The same check for an option that may be absent (then it is left alone); emptyOk lets an
/// empty value through (a ratio left empty means the default).
bool CheckWholeNumber(const ToolArgs& a, const std::string& option, int lo, int hi, std::string& message,
                      bool emptyOk = false);

int ToolFail(const char* cmd, const std::string& message);

/// "\r" line breaks of a report as printed on a terminal.
std::string TerminalLines(const std::string& text);

/// The species' grades and ratio texts from the catalogue (both species tables, with the
/// custom species of the data directory), the grades of the edition given, else of the one
/// remembered in mypet.ini. Returns false when the species is unknown. A species whose
/// grades are not known gives empty grades, as the pet data window does.
bool SpeciesTexts(const char* cmd, const std::string& name, const std::string& dataDir, std::string& grades,
                  std::string& ratio, const Edition* edition = nullptr);

/// Reads --edition (原版 / 永恆初心) into edition; false with a message in error when it
/// holds anything else. Without the option edition stays empty (the remembered choice).
bool EditionArgument(const ToolArgs& a, std::optional<Edition>& edition, std::string& error);

/// The refusal of a tool given a species whose grades are not known.
std::string UnknownGradesMessage(const std::string& name);

}  // namespace zorvane::cli
