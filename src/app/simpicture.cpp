/*
 * Picks the picture file for a species code and where the simulation window draws it. FindPicture
 * first asks the companion data for its "c"-prefixed picture, then looks in the given directories
 * for a GIF before any BMP. TemporaryPicture and TemporaryPictureMillis give the alternate
 * "t"-prefixed picture and how long it stays. Both lookups pass the code through SafeCode before
 * any path is built.
 */
#include "app/simpicture.h"

#include <filesystem>
#include <system_error>

#include "common/numberparse.h"
#include "store/datadirectory.h"

namespace zorvane {

namespace {

// Picture codes are short names; anything that could reach outside the picture folders
// (a path separator, "..") is refused.
bool SafeCode(const std::string& code) {
  if (code.empty() || code.size() > 64) return false;
  if (code.find("..") != std::string::npos) return false;
  for (char c : code)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

PictureChoice FindPicture(const CompanionData& companion, const std::vector<std::string>& dirs,
                          const std::string& code) {
  PictureChoice c;
  if (!SafeCode(code)) return c;
  if (companion.Present()) {
    const std::string p = companion.PicturePath("c" + code);
    if (!p.empty()) {
      c.path = p;
      // The length test keeps a path of just ".gif" from counting as animated, and the comparison
      // is case-sensitive, so ".GIF" plays as still.
      c.animated = p.size() > 4 && p.compare(p.size() - 4, 4, ".gif") == 0;
      c.speed = 125;
      return c;
    }
  }
  // Extensions form the outer loop, so a GIF in any directory, whether at the top level or under
  // pet, wins over a BMP in the first directory.
  for (const char* ext : {".gif", ".bmp"})
    for (const std::string& dir : dirs) {
      if (dir.empty()) continue;
      for (const std::string& name : {code + ext, JoinPath("pet", code + ext)}) {
        const std::string p = JoinPath(dir, name);
        if (!IsFile(p)) continue;
        c.path = p;
        c.animated = std::string(ext) == ".gif";
        c.speed = c.animated ? 240 : 100;
        return c;
      }
    }
  return c;
}

std::string TemporaryPicture(const CompanionData& companion, const std::string& code) {
  if (!companion.Present() || !SafeCode(code)) return {};
  return companion.PicturePath("t" + code);
}

int TemporaryPictureMillis(const std::string& code) { return code == "095" ? 6000 : 2000; }

PicturePlace PicturePosition(const std::string& code, int width, int height) {
  const int n = FirstInteger(code);
  PicturePlace p;
  p.top = 250 - height;
  const bool edge = (n >= 81 && n <= 84) || (n >= 98 && n <= 101) || (n >= 291 && n <= 294) || n == 1509;
  if (width < 42 && !edge) p.left = 30;
  if (n >= 19008 && n <= 19012) {
    p.left = -55;
    p.top += 20;
  }
  return p;
}

}  // namespace zorvane
