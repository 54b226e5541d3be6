/*
 * Works out where the settings files live and checks the player's --data-dir choice. DataDirectory
 * tries, in order, an explicit override, $ZORVANE_DATA_DIR, the executable's directory when
 * writable, and $XDG_DATA_HOME or ~/.local/share, creating the chosen directory.
 * ReadDataDirArgument strips the flag from the arguments through TakeDataDirArgument and refuses
 * unusable values before anything is written. DataDirectoryWarning reports a directory the program
 * cannot write.
 */
#include "store/datadirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zorvane {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Errors are ignored; success means a directory stands there afterwards, so one that already
// exists counts as made.
bool MakeDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  // Avoids a doubled slash: "a/" and "x" give "a/x", as do "a" and "x".
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string ExecutableDirectory() {
#ifdef __EMSCRIPTEN__
  // The web engine runs in a page: it has no program file, nor anything beside one.
  return {};
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
#endif
}

std::string InstalledDataDirectory() {
  const std::string exeDir = ExecutableDirectory();
  if (exeDir.empty()) return {};
  std::error_code ec;
  // For example an executable in /usr/bin gives /usr/share/zorvane.
  const std::filesystem::path share = std::filesystem::path(exeDir).parent_path() / "share" / "zorvane";
  return std::filesystem::is_directory(share, ec) ? share.string() : std::string();
}

std::string DataDirectory(const std::string& override) {
  // An override or environment value that cannot be made returns "" at once; the later places are
  // not tried.
  if (!override.empty()) return MakeDirectory(override) ? override : std::string();
  const std::string env = Env("ZORVANE_DATA_DIR");
  if (!env.empty()) return MakeDirectory(env) ? env : std::string();
  // A portable install keeps its files beside the program.
  const std::string exeDir = ExecutableDirectory();
  if (!exeDir.empty() && access(exeDir.c_str(), W_OK) == 0) return exeDir;
  std::string base = Env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, so the home fallback is used.
  if (base.empty() || base.front() != '/') {
    const std::string home = Env("HOME");
    if (home.empty()) return {};
    base = JoinPath(home, ".local/share");
  }
  const std::string dir = JoinPath(base, "zorvane");
  return MakeDirectory(dir) ? dir : std::string();
}

std::string TakeDataDirArgument(std::vector<std::string>& args, bool* error) {
  std::string dir;
  if (error) *error = false;
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--data-dir") {
      // A trailing flag or empty value: the flag and any empty value are erased, and i stays put
      // because the erase shifted the rest down.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        if (error) *error = true;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, args.size())));
        continue;
      }
      // The loop goes on, so the last --data-dir given wins.
      dir = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    } else if (args[i].rfind("--data-dir=", 0) == 0) {
      // 11 is the length of "--data-dir=".
      dir = args[i].substr(11);
      if (dir.empty() && error) *error = true;
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return dir;
}

std::string DataDirectoryWarning(const std::string& dir) {
  const std::string where = dir.empty() ? std::string(".") : dir;
  // As the program will write: root writes a directory without write permission, no one
  // writes on a read-only file system.
  if (access(where.c_str(), W_OK | X_OK) == 0) return {};
  return "資料目錄 " + where +
         " 無法寫入（唯讀）：這次對寵物庫、自製寵物、設定與稱號的變更都不會儲存，也不會做每日備份。"
         "要保存，請用 --data-dir 指定可寫入的目錄";
}

DataDirArgument ReadDataDirArgument(std::vector<std::string>& args) {
  DataDirArgument out;
  bool missing = false;
  const std::string dir = TakeDataDirArgument(args, &missing);
  if (missing) {
    out.error = kDataDirMissingText;
    return out;
  }
  if (dir.empty()) return out;
  std::error_code ec;
  // A missing path leaves the status "not found", so it passes this check and DataDirectory below
  // creates it.
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    out.error = "--data-dir 不是目錄：" + dir;
    return out;
  }
  if (DataDirectory(dir).empty()) {
    out.error = "找不到可用的資料目錄：" + dir;
    return out;
  }
  out.dir = dir;
  return out;
}

}  // namespace zorvane
