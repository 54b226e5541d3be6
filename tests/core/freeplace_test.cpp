// The cluster's windows never cover each other: a window keeps its usual place when free and
// otherwise moves the least distance, staying on the screen.
#include "common/freeplace.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

const ScreenRect kScreen{0, 0, 1920, 1080};

TEST(ClusterPlacement, FreePlaceIsKeptOrLeftByTheShortestWay) {
  const ScreenRect main{1639, 887, 281, 193};
  struct Case {
    const char* what;
    ScreenRect wanted;
    std::vector<ScreenRect> taken;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"free: stays", {1000, 500, 200, 100}, {main}, {1000, 500, 200, 100}},
      {"covers 6 px of the top: moves 6 px up", {1649, 587, 268, 306}, {main}, {1649, 581, 268, 306}},
      {"covers the left end: moves left", {1500, 900, 150, 100}, {main}, {1489, 900, 150, 100}},
      // Two windows side by side: a window over their seam goes up, the shorter way.
      {"over a seam",
       {1150, 480, 100, 100},
       {{1000, 500, 200, 300}, {1200, 500, 200, 300}},
       {1150, 400, 100, 100}},
      // Nowhere else to go near the bottom-right corner: the screen edge holds it.
      {"stays on the screen", {1800, 1000, 200, 100}, {{1600, 900, 320, 180}}, {1720, 800, 200, 100}},
  };
  for (const Case& c : cases) {
    const ScreenRect got = FreePlace(c.wanted, c.taken, kScreen);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.x << "," << got.y;
    for (const ScreenRect& t : c.taken) EXPECT_FALSE(got.overlaps(t)) << c.what;
  }
}

TEST(ClusterPlacement, TheCrowdedCornerOfAFullHdScreen) {
  // The faces at their usual places on 1920x1080 with the main window at its start place:
  // the single-pet analysis above the main window, then the simulation window and the pet
  // data window left of it. The pet data window's usual place lies on the simulation
  // window; it goes up, the shortest way out.
  const ScreenRect main{1639, 887, 261, 173}, tools{1639, 911, 260, 141};
  const ScreenRect single{1653, 748, 245, 146};
  const ScreenRect simulation{1387, 746, 250, 306}, petData{1419, 702, 214, 202};
  const std::vector<ScreenRect> placed =
      ArrangeWindows({simulation, petData}, {main, tools, single}, kScreen);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0], simulation);
  EXPECT_EQ(placed[1], (ScreenRect{1419, 544, 214, 202}));
  // The placed windows cover neither the fixed ones nor each other.
  for (const ScreenRect& fixed : {main, tools, single})
    for (const ScreenRect& p : placed) EXPECT_FALSE(p.overlaps(fixed));
  EXPECT_FALSE(placed[0].overlaps(placed[1]));
}

TEST(ClusterPlacement, AFullScreenCoversAsLittleAsItCan) {
  const ScreenRect small{0, 0, 100, 100};
  const ScreenRect wall{0, 0, 100, 60};
  EXPECT_EQ(FreePlace({0, 0, 100, 100}, {wall, {0, 60, 100, 40}}, small), small);
  const ScreenRect got = FreePlace({0, 0, 100, 50}, {wall}, small);
  EXPECT_EQ(got, (ScreenRect{0, 50, 100, 50}));
}

}  // namespace
}  // namespace zorvane
