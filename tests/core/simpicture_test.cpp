/*
 * Checks how a picture file is chosen for a pet code across the picture folders and a companion
 * directory, and where it is placed for its size.
 */
#include "app/simpicture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace zorvane;
namespace fs = std::filesystem;

namespace {

// Sets up a scratch folder named by process id, with pet and petdata subfolders, and removes it on
// exit; the destructor passes an error code so a failed removal cannot throw.
struct PictureDirs {
  fs::path root = fs::temp_directory_path() / ("zorvane-pic-" + std::to_string(::getpid()));
  PictureDirs() {
    fs::remove_all(root);
    fs::create_directories(root / "pet");
    fs::create_directories(root / "petdata");
  }
  ~PictureDirs() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Writes a one-byte file under the root; only its name matters to the lookup.
  void touch(const fs::path& p) { std::ofstream(root / p) << "x"; }
};

}  // namespace

TEST(SimPicture, CompanionFirstThenGifThenBmpBesideOrInPetFolder) {
  PictureDirs d;
  const std::vector<std::string> dirs{d.root.string()};
  CompanionData none;
  EXPECT_EQ(FindPicture(none, dirs, "46").path, "");
  d.touch("pet/46.bmp");
  PictureChoice c = FindPicture(none, dirs, "46");
  EXPECT_EQ(c.path, (d.root / "pet/46.bmp").string());
  EXPECT_FALSE(c.animated);
  d.touch("pet/46.gif");  // any GIF comes before any BMP
  c = FindPicture(none, dirs, "46");
  EXPECT_EQ(c.path, (d.root / "pet/46.gif").string());
  EXPECT_TRUE(c.animated);
  EXPECT_EQ(c.speed, 240);
  // A GIF beside the root folder is preferred to one in pet/.
  d.touch("46.gif");
  EXPECT_EQ(FindPicture(none, dirs, "46").path, (d.root / "46.gif").string());

  CompanionData comp;
  comp.directory = (d.root / "petdata").string();
  // The companion directory wins over both folders: its 'c' file is the picture, with speed 125,
  // and its 't' file is the temporary one.
  d.touch("petdata/c46.gif");
  d.touch("petdata/t46.gif");
  c = FindPicture(comp, dirs, "46");
  EXPECT_EQ(c.path, (d.root / "petdata/c46.gif").string());
  EXPECT_EQ(c.speed, 125);
  EXPECT_EQ(TemporaryPicture(comp, "46"), (d.root / "petdata/t46.gif").string());
  EXPECT_EQ(TemporaryPicture(comp, "47"), "");
  EXPECT_EQ(TemporaryPicture(none, "46"), "");
  // Only the hidden picture keeps its swap for six seconds; "95" is another code.
  EXPECT_EQ(TemporaryPictureMillis("095"), 6000);
  EXPECT_EQ(TemporaryPictureMillis("95"), 2000);
  EXPECT_EQ(TemporaryPictureMillis("46"), 2000);
  // A code never names a path outside the picture folders.
  EXPECT_EQ(FindPicture(none, dirs, "../46").path, "");
  EXPECT_EQ(FindPicture(none, dirs, "pet/46").path, "");
}

TEST(SimPicture, StandsOnTheBaseLineAndNarrowOnesMoveIn) {
  struct Case {
    const char* code;
    int width, height, left, top;
  } cases[] = {
      {"46", 80, 60, 15, 190},   {"46", 41, 60, 30, 190},  {"82", 30, 50, 15, 200},
      {"1509", 30, 50, 15, 200}, {"292", 41, 10, 15, 240}, {"19010", 100, 100, -55, 170},
  };
  // In the first five cases top plus height is 250; the same width 41 moves "46" in to 30 but
  // leaves "292" at 15.
  for (const Case& c : cases) {
    const PicturePlace p = PicturePosition(c.code, c.width, c.height);
    EXPECT_EQ(p.left, c.left) << c.code << " " << c.width;
    EXPECT_EQ(p.top, c.top) << c.code << " " << c.width;
  }
}
