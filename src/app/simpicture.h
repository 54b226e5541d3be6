#pragma once
// The simulation window's picture view: which picture file shows a species and where it goes.

#include <string>
#include <vector>

#include "catalogue/companiondata.h"

namespace zorvane {

struct PictureChoice {
  std::string path;       ///< "" when the code has no picture
  bool animated = false;  ///< a GIF, played at speed percent of its own pace
  int speed = 100;
};

/// The picture of a code: the companion data's "c" + code (played at 125 %), else the first
/// of code + ".gif" and "pet/" + code + ".gif" in each directory (played at 240 %), then the
/// same names with ".bmp" (still). A code that could leave those folders has no picture.
PictureChoice FindPicture(const CompanionData& companion, const std::vector<std::string>& dirs,
                          const std::string& code);
/// The alternate picture a click swaps in for a while (companion "t" + code); "" when none.
std::string TemporaryPicture(const CompanionData& companion, const std::string& code);
/// How long the alternate picture stays before the normal one comes back: two seconds, six
/// for the hidden "095" picture, whose animation needs the time to play through.
int TemporaryPictureMillis(const std::string& code);

struct PicturePlace {
  int left = 15, top = 0;
};
/// The picture stands on y = 250 at left 15; narrow ones (below 42 pixels) move to left 30,
/// except a few codes drawn to stand at the edge; codes 19008..19012 go to -55, 20 lower.
PicturePlace PicturePosition(const std::string& code, int width, int height);

}  // namespace zorvane
