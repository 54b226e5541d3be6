/*
 * Locates the companion data directory and resolves picture files inside it. FindCompanionData
 * tries each search directory, then the installed data directory, and takes the first that holds
 * the companion subdirectory. It reads the version number from there, and full data mode needs it
 * to equal kCompanionVersion.
 */
#include "catalogue/companiondata.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/numberparse.h"
#include "store/datadirectory.h"

namespace zorvane {

std::string CompanionData::PicturePath(const std::string& resourceName) const {
  if (directory.empty() || resourceName.empty()) return {};
  // A resource name never names a path.
  if (resourceName.find('/') != std::string::npos || resourceName.find("..") != std::string::npos) return {};
  std::error_code ec;
  // The extension order sets priority: if both c046.gif and c046.png exist, the .gif path is
  // returned.
  for (const char* ext : {".gif", ".png", ".bmp"}) {
    const std::string path = JoinPath(directory, resourceName + ext);
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

CompanionData FindCompanionData(const std::vector<std::string>& searchDirs) {
  CompanionData data;
  std::error_code ec;
  std::vector<std::string> dirs = searchDirs;
  dirs.push_back(InstalledDataDirectory());  // an installed program's read-only data
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    const std::string candidate = JoinPath(dir, kCompanionDirectory);
    // Passing ec makes filesystem errors count as "not a directory" instead of throwing.
    if (!std::filesystem::is_directory(candidate, ec)) continue;
    data.directory = candidate;
    std::ifstream in(JoinPath(candidate, "version"));
    char buf[17] = {};
    in.read(buf, 16);  // only the first characters matter, whatever the file holds
    data.version = FirstInteger(std::string_view(buf, static_cast<size_t>(in.gcount())));
    data.fullDataMode = data.version == kCompanionVersion;
    // The first directory found ends the search even when its version file is missing, which
    // leaves version 0 and full data mode off.
    break;
  }
  return data;
}

}  // namespace zorvane
