// The placement table, and the tools window's rules that place the other windows by it.
#include "common/placements.h"

#include <gtest/gtest.h>

#include "app/toolsrules.h"

namespace zorvane {
namespace {

using namespace placement;

constexpr WindowPoint kMain{600, 500};

TEST(Placements, PageThreeSimulationFollowsTheTable) {
  const WindowPoint docked = kMain + kToolsDocked;
  const WindowPoint slidOut{kMain.x - kToolsSlidOutBeyond - 1, docked.y};
  const WindowPoint justIn{kMain.x - kToolsSlidOutBeyond, docked.y};
  struct Case {
    int resultView;
    WindowPoint tools;
    WindowPoint sim;
    bool movesPetData;
  };
  const Case cases[] = {
      {0, docked, kMain + kSimulationBesideMain, false},
      {0, justIn, kMain + kSimulationBesideMain, false},
      {0, slidOut, slidOut + kSimulationAboveTools, false},
      {1, slidOut, kMain + kSimulationAboveMain, true},
  };
  for (const Case& c : cases) {
    const SimStartRequest r = PlaceSimulation(c.resultView, kMain, c.tools);
    EXPECT_EQ((WindowPoint{r.simX, r.simY}), c.sim) << c.resultView << " " << c.tools.x;
    EXPECT_EQ(r.movePetData, c.movesPetData);
    if (r.movePetData) {
      EXPECT_EQ((WindowPoint{r.petDataX, r.petDataY}), kMain + kPetDataBesideMain);
    }
  }
}

TEST(Placements, SlidingAndTheAbilitySearchFollowTheTable) {
  const WindowPoint docked = kMain + kToolsDocked;
  ClusterMoves out = MovesForSlideOut(0, kMain, docked, true, docked.y - 100, true);
  ASSERT_TRUE(out.moveSim);
  EXPECT_EQ(out.sim, docked + kSimulationLeftAboveTools);
  out = MovesForSlideOut(1, kMain, docked, true, docked.y - 100, true);
  EXPECT_EQ(out.sim, kMain + kSimulationAboveMain);
  EXPECT_EQ(out.petData, kMain + kPetDataBesideMain);

  const ClusterMoves back = MovesForSnapBack(kMain, true, 0, false);
  EXPECT_EQ(back.sim, kMain + kSimulationBesideMain);
  // The simulation window beside the main window lies left of the pet data window's place
  // there, so the pet data window goes above the main window instead of covering it.
  ASSERT_TRUE(back.movePetData);
  EXPECT_EQ(back.petData, kMain + kPetDataAboveMain);

  EXPECT_EQ(PetDataPlaceForSearch(kMain, true, false, 0), kMain + kPetDataBesideMain);
  EXPECT_EQ(PetDataPlaceForSearch(kMain, false, false, 0), kMain + kPetDataAboveMain);
}

}  // namespace
}  // namespace zorvane
