#pragma once
#include <string>
#include <vector>

namespace zorvane {

/// The optional companion data: a directory "petdata" in the data directory or
/// beside the executable, holding a "version" file and pictures named by their
/// resource names ("c046.gif", "t095.gif", "f239.gif", "tdch.png", …). It is
/// data only; nothing in it is executed. The text "201" in "version" turns on
/// full data mode (level lists, picture codes and descriptions of the records).
struct CompanionData {
  std::string directory;  ///< "" when no companion data was found
  int version = 0;        ///< the number in "version"; 0 when absent or unreadable
  bool fullDataMode = false;

  bool Present() const { return !directory.empty(); }
  /// Path of the picture resource name ("c046", "tdch") with the first
  /// existing extension of .gif, .png, .bmp; "" when there is none.
  std::string PicturePath(const std::string& resourceName) const;
};

inline constexpr int kCompanionVersion = 201;
inline constexpr const char* kCompanionDirectory = "petdata";

/// Looks for the companion data in these directories, in order (normally the
/// data directory, then the executable's directory).
CompanionData FindCompanionData(const std::vector<std::string>& searchDirs);

}  // namespace zorvane
