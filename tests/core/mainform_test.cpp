// The main window's level buttons (`levelDown`, `levelUp`) on the window's state.
#include "common/mainform.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(LevelButtons, DownAndUpFromTheFirstInteger) {
  struct Case {
    const char* level;
    const char* obtained;
    const char* down;
    const char* obtainedAfterDown;
    const char* up;
  } cases[] = {
      {"1", "1", "1", "1", "2"},
      {"20", "19", "19", "19", "21"},
      {"20", "20", "19", "19", "21"},  // the obtained level follows the level down
      {"20", "35", "19", "19", "21"},
      {"20級", "", "19", "", "21"},
      {"abc", "5", "abc", "5", "1"},
      {"", "1", "", "1", "1"},
      {"2147483647", "1", "2147483646", "1", "2147483648"},  // no overflow at the top
      {"99999999999", "1", "99999999999", "1", "1"},         // beyond the range reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    MainForm f;
    f.LevelField = c.level;
    std::string obtained = c.obtained;
    LevelDown(f, obtained);
    EXPECT_EQ(f.LevelField, c.down);
    EXPECT_EQ(obtained, c.obtainedAfterDown);
    f.LevelField = c.level;
    LevelUp(f);
    EXPECT_EQ(f.LevelField, c.up);
  }
}
