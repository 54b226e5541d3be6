/*
 * Keeps a registry of subcommands that static Registrar objects fill during startup, and routes
 * the program's arguments to them. Dispatch handles help and --version itself, finds a command by
 * its exact name and passes it the remaining arguments. While a read-only command runs, Dispatch
 * switches every settings store to in-memory writes and switches this back off afterwards. Usage
 * lists the registry sorted by name.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstdio>

#include "common/version.h"
#include "store/settingsstore.h"

namespace zorvane::cli {
namespace {
// A function-local static is built on first use, so Registrars in other translation units can
// register during static initialization without depending on initialization order.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

void Usage(FILE* out) {
  std::fprintf(out, "%s 命令列\n用法: zorvane-cli 命令 [選項]\n\n命令:\n", kVersionText);
  // auto deduces a vector, so this is a copy; sorting it leaves the registry's registration order
  // untouched.
  auto cmds = Registry();
  std::sort(cmds.begin(), cmds.end(),
            [](const Command& a, const Command& b) { return std::string(a.name) < std::string(b.name); });
  for (const auto& c : cmds) std::fprintf(out, "  %-16s %s\n", c.name, c.summary);
  std::fprintf(out, "\n每個命令都接受 --help。\n");
}
}  // namespace

void Register(Command c) { Registry().push_back(std::move(c)); }

void WarnUnusableSettings(const char* cmd, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const std::string problem = SettingsFileProblem(path);
    if (!problem.empty()) std::fprintf(stderr, "zorvane-cli %s: %s\n", cmd, problem.c_str());
  }
}

int Dispatch(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // No arguments at all is a usage error (stderr, status 2); an explicit help request goes to
    // stdout with status 0.
    Usage(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version") {
    std::printf("%s\n", kVersionText);
    return 0;
  }
  // The first registered command with a matching name wins; a later duplicate is never reached.
  for (const auto& c : Registry()) {
    if (args[0] != c.name) continue;
    // A reading command writes nothing, but only while it runs: the web engine runs many
    // commands in one process, and its library writes after a species search must reach the file.
    struct WritesInMemoryWhileRunning {
      explicit WritesInMemoryWhileRunning(bool on) { SettingsStore::KeepAllWritesInMemory(on); }
      // The destructor turns in-memory writes off on every way out of run, including an exception.
      // A command that is not read-only passes false, which leaves writes going to files.
      ~WritesInMemoryWhileRunning() { SettingsStore::KeepAllWritesInMemory(false); }
      WritesInMemoryWhileRunning(const WritesInMemoryWhileRunning&) = delete;
      WritesInMemoryWhileRunning& operator=(const WritesInMemoryWhileRunning&) = delete;
    } readsOnly(c.readsOnly);
    return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  std::fprintf(stderr, "zorvane-cli: 未知的命令「%s」\n", args[0].c_str());
  Usage(stderr);
  return 2;
}

}  // namespace zorvane::cli
