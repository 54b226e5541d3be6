#include "app/listmodel.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// Every character (UTF-8 code point) is 10 pixels wide.
int Measure(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n * 10;
}

// A 127 × 100 list: text area 100 wide, line height 14, blank 5, thumb 24 high.
ListModel MakeList(int items) {
  ListModel m;
  m.setMetrics(Measure, 14);
  m.setSize(127, 100);
  m.setThumbHeight(24);
  for (int i = 0; i < items; ++i) m.add("item" + std::to_string(i));
  return m;
}

TEST(ListModel, WrapsCharacterByCharacterBeforeReachingTheWidth) {
  ListModel m = MakeList(0);
  m.add(std::string(25, 'x'));
  m.add("寵物資料寵物資料寵物資料");  // 12 wide characters
  m.add("a\rb\r\nc");
  ASSERT_EQ(m.lines(0).size(), 3u);  // 9 + 9 + 7: a tenth character would reach 100
  EXPECT_EQ(m.lines(0)[0].size(), 9u);
  EXPECT_EQ(m.lines(0)[2].size(), 7u);
  ASSERT_EQ(m.lines(1).size(), 2u);
  EXPECT_EQ(m.lines(1)[0], "寵物資料寵物資料寵");
  EXPECT_EQ(m.lines(2), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(m.itemHeight(0), 3 * 14 + 5 + 2);
}

TEST(ListModel, TheSelectedRowShowsWhole) {
  // Rows of 21 pixels in a text area of 90: rows 0..3 show whole, row 4 is cut by the bottom.
  ListModel m = MakeList(10);
  EXPECT_EQ(m.itemAt(10, 95), 4);
  struct Case {
    int top, index, expectedTop;
  };
  const Case cases[] = {
      {0, 3, 0},  // whole already
      {0, 4, 1},  // the half row comes up by one row
      {0, 9, 6},  // the last row: as far as it goes
      {5, 2, 2},  // above the first row: it becomes the first
  };
  for (const Case& c : cases) {
    m.setListTop(c.top);
    m.scrollIntoView(c.index);
    EXPECT_EQ(m.listTop(), c.expectedTop) << c.top << " " << c.index;
  }
  // A click on the half row selects it and brings it up.
  m.setListTop(0);
  EXPECT_TRUE(m.click(10, 95));
  EXPECT_EQ(m.selected(), 4);
  EXPECT_EQ(m.listTop(), 1);
}

TEST(ListModel, SqueezeKeepsASlightlyLongLineWhole) {
  ListModel m = MakeList(0);
  m.setSqueeze(1.1);
  m.add(std::string(10, 'x') + "\r" + std::string(11, 'y') + "\r" + std::string(25, 'z') + "\r");
  // 100 and 110 pixels stay whole (condensed when drawn); 250 is far too wide and still breaks;
  // the closing break adds no empty line.
  const std::vector<std::string> want = {std::string(10, 'x'), std::string(11, 'y'), std::string(9, 'z'),
                                         std::string(9, 'z'), std::string(7, 'z')};
  EXPECT_EQ(m.lines(0), want);
  m.setSqueeze(1.0);
  EXPECT_EQ(m.lines(0).size(), 7u);
}

TEST(ListModel, LastUsefulTopAndScrollButtons) {
  ListModel few = MakeList(3);  // 3 × 21 + 2 fits in 100
  EXPECT_EQ(few.listLast(), 0);
  EXPECT_FALSE(few.scrollDown());
  EXPECT_EQ(few.listTop(), 0);

  ListModel m = MakeList(10);  // items 9..6 fit (2 + 4 × 21 = 86), item 5 does not
  EXPECT_EQ(m.listLast(), 6);
  EXPECT_FALSE(m.scrollUp());
  for (int i = 0; i < 10; ++i) m.scrollDown();
  EXPECT_EQ(m.listTop(), 6);
  EXPECT_TRUE(m.scrollUp());
  EXPECT_EQ(m.listTop(), 5);

  // one long item fills several lines and counts with its full height
  ListModel longItem = MakeList(0);
  longItem.add(std::string(60, 'x'));  // 7 lines: 7 × 14 + 7 = 105
  longItem.add("short");
  EXPECT_EQ(longItem.listLast(), 1);
}

TEST(ListModel, ThumbFollowsTopAndDraggingSetsTop) {
  ListModel m = MakeList(10);  // listLast 6, thumb range 100 − 24 − 24 = 52
  EXPECT_EQ(m.thumbPos(), 12);
  for (int i = 0; i < 3; ++i) m.scrollDown();
  EXPECT_EQ(m.thumbPos(), 12 + 26);

  m.beginDrag(40);
  EXPECT_FALSE(m.dragTo(40));
  EXPECT_TRUE(m.dragTo(1000));  // clamped to the bottom: Height − thumb − 12
  EXPECT_EQ(m.thumbPos(), 64);
  EXPECT_EQ(m.listTop(), 6);
  EXPECT_TRUE(m.dragTo(-1000));
  EXPECT_EQ(m.thumbPos(), 12);
  EXPECT_EQ(m.listTop(), 0);
  EXPECT_TRUE(m.dragTo(27));  // thumb top 27 + 38 − 40 = 25: round(13 / 52 × 6) = round(1.5) = 2
  EXPECT_EQ(m.listTop(), 2);
  m.endDrag();

  m.clear();
  EXPECT_EQ(m.listTop(), 0);
  EXPECT_EQ(m.listLast(), 0);
  EXPECT_EQ(m.selected(), -1);
  EXPECT_EQ(m.thumbPos(), 12);
}

TEST(ListModel, ClickMapsToTheLaidOutItem) {
  ListModel m = MakeList(10);
  struct Case {
    int x, y, expected;
  } cases[] = {
      {10, 5, 0},  // first item starts half a blank above the text area
      {10, 23, 0},   {10, 24, 1}, {10, 95, 4},
      {104, 30, 1},   // right edge of the text area (Width − 23) still counts
      {105, 30, -1},  // the scroll bar selects nothing
      {4, 30, -1},   {10, 4, -1}, {10, 96, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
    EXPECT_EQ(m.itemAt(c.x, c.y), c.expected);
  }
  m.scrollDown();
  m.scrollDown();
  EXPECT_TRUE(m.click(10, 30));
  EXPECT_EQ(m.selected(), 3);
  EXPECT_FALSE(m.click(110, 30));
  EXPECT_EQ(m.selected(), 3);

  ListModel few = MakeList(2);
  EXPECT_EQ(few.itemAt(10, 80), -1);  // below the last item
}

TEST(ComboModel, HotRowFromPointer) {
  ComboModel c;
  c.setRowHeight(16);
  for (const char* s : {"a", "b", "c"}) c.add(s);
  EXPECT_EQ(c.autoHeight(), 3 * 16 + 6);
  EXPECT_TRUE(c.hover(2));
  EXPECT_EQ(c.hot(), 0);
  EXPECT_FALSE(c.hover(17));
  EXPECT_TRUE(c.hover(18));
  EXPECT_EQ(c.hot(), 1);
  c.hover(200);
  EXPECT_FALSE(c.valid(c.hot()));
  EXPECT_EQ(c.selectedText(), "");
}

}  // namespace
}  // namespace zorvane
