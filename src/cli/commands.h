#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zorvane::cli {

/// One subcommand: its name, a one-line summary and its entry point. The entry
/// point gets the arguments after the subcommand's name and returns the exit status.
struct Command {
  const char* name;
  const char* summary;
  std::function<int(const std::vector<std::string>&)> run;
  /// A command that only reads: its settings stores keep every write in memory, so it
  /// leaves no file, lock or daily copy behind in the data directory.
  bool readsOnly = false;
};

/// Registers a subcommand; used through a static `Registrar` in each command's file.
void Register(Command c);

struct Registrar {
  explicit Registrar(Command c) { Register(std::move(c)); }
};

/// Says on stderr ("zorvane-cli CMD: …") which of the settings files cannot be used (not a
/// regular file, too large); the command works on without them.
void WarnUnusableSettings(const char* cmd, const std::vector<std::string>& paths);

/// Runs the subcommand named by args[0]; prints usage on an unknown name.
int Dispatch(const std::vector<std::string>& args);

}  // namespace zorvane::cli
