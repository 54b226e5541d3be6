#pragma once
#include <string>
#include <vector>

namespace zorvane {

/// The directory of the running executable ("" when it cannot be found).
std::string ExecutableDirectory();

/// The read-only data of an installed program, "<prefix>/share/zorvane" beside
/// "<prefix>/bin" ("" when the executable does not sit in such a tree).
std::string InstalledDataDirectory();

/// Where the settings files, their backups and the companion data live:
/// `override` (from --data-dir) when given, else $ZORVANE_DATA_DIR when set,
/// else the executable's directory when it is writable, else
/// $XDG_DATA_HOME/zorvane (default ~/.local/share/zorvane). The directory is
/// created when missing. Returns "" when none could be made.
std::string DataDirectory(const std::string& override = std::string());

/// Removes "--data-dir DIR" or "--data-dir=DIR" from args and returns DIR
/// ("" when absent). A trailing "--data-dir" without a value sets error.
std::string TakeDataDirArgument(std::vector<std::string>& args, bool* error = nullptr);

/// File names of the two settings files.
inline constexpr const char* kCatalogueStoreFile = "spetdata.ini";
inline constexpr const char* kUserStoreFile = "mypet.ini";

/// path joined with name by one "/".
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace zorvane
