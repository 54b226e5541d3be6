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
/// ("" when absent). A "--data-dir" without a value (trailing, or "--data-dir=") sets error.
std::string TakeDataDirArgument(std::vector<std::string>& args, bool* error = nullptr);

/// The player's --data-dir choice, checked before anything is opened or written.
struct DataDirArgument {
  std::string dir;    ///< the directory to use; "" means the default place
  std::string error;  ///< a message for the player when the argument cannot be used
};

/// Takes --data-dir out of args like TakeDataDirArgument and checks it: a missing value,
/// a path that is not a directory, or one that cannot be created is refused with a message.
/// A directory that does not exist yet is created.
DataDirArgument ReadDataDirArgument(std::vector<std::string>& args);

/// The message when --data-dir has no value.
inline constexpr const char* kDataDirMissingText = "--data-dir 缺少目錄";

/// What the program says at start when its data directory cannot be written ("" when it
/// can): every change (library, own species, settings, titles) and the daily copies
/// would fail one by one. dir "" means the working directory, where the program then keeps
/// its files.
std::string DataDirectoryWarning(const std::string& dir);

/// File names of the two settings files.
inline constexpr const char* kCatalogueStoreFile = "spetdata.ini";
inline constexpr const char* kUserStoreFile = "mypet.ini";

/// path joined with name by one "/".
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace zorvane
