// The skinned list: scroll buttons, wheel, thumb dragging and click mapping.
#include "controls/imagelist.h"

#include <QtTest>

#include "controls/imagecontrol.h"

using namespace zorvane;

// Drives the list through its public controls and through helper calls, checking the top row, the
// last possible top row and the thumb position after each step.
class ImageListTest : public QObject {
  Q_OBJECT
 private slots:
  void scrollButtonsStopAtTheEnds();
  void scrollDownDoesNothingWhileAllItemsFit();
  void longItemWrapsOverSeveralLines();
  void clickSelectsTheItemUnderThePointer();
  void wheelScrolls();
  void thumbDragScrolls();
};

// Creates a 112 by 140 list at (10, 10) and fills it inside one BeginUpdate/EndUpdate pair, so the
// returned list already reflects all items.
static TImageList* MakeList(QWidget* form, int items) {
  auto* list = TImageList::Create(form, 10, 10, 112, 140);
  list->BeginUpdate();
  for (int i = 0; i < items; ++i) list->Add(QStringLiteral("寵物%1").arg(i));
  list->EndUpdate();
  return list;
}

void ImageListTest::scrollButtonsStopAtTheEnds() {
  QWidget form;
  auto* list = MakeList(&form, 30);
  QVERIFY(list->FListLast() > 0);
  // Up at the top leaves the top row at 0 rather than going negative.
  QTest::mousePress(list->upButton(), Qt::LeftButton);
  QCOMPARE(list->FListTop(), 0);
  // A hundred clicks is more than enough to reach the end, so the top row must stop at FListLast.
  for (int i = 0; i < 100; ++i) QTest::mouseClick(list->downButton(), Qt::LeftButton);
  QCOMPARE(list->FListTop(), list->FListLast());
  QCOMPARE(list->model().thumbPos(), 140 - 24 - 12);  // thumb at the bottom of its track
  QTest::mouseClick(list->upButton(), Qt::LeftButton);
  QCOMPARE(list->FListTop(), list->FListLast() - 1);
}

void ImageListTest::scrollDownDoesNothingWhileAllItemsFit() {
  QWidget form;
  auto* list = MakeList(&form, 3);
  QCOMPARE(list->FListLast(), 0);
  // With all three items visible, FListLast is 0 and scrolling down is clamped there; the thumb
  // stays at 12.
  list->DownMouseDownEvent();
  QCOMPARE(list->FListTop(), 0);
  QCOMPARE(list->model().thumbPos(), 12);
}

void ImageListTest::longItemWrapsOverSeveralLines() {
  QWidget form;
  auto* list = MakeList(&form, 0);
  // Forty characters do not fit one line at this width, so the item is split into at least three
  // lines and its height grows with them.
  list->Add(QString(40, QChar(0x5BF5)));  // forty 寵
  QVERIFY(list->model().lines(0).size() >= 3);
  QVERIFY(list->model().itemHeight(0) > 3 * list->model().lineHeight());
}

void ImageListTest::clickSelectsTheItemUnderThePointer() {
  QWidget form;
  auto* list = MakeList(&form, 30);
  int clicked = -1;
  list->OnClick([&](TImageList* l) { clicked = l->selected(); });
  const int itemH = list->model().itemHeight(0);
  // A point just below the first item's height lands in the second item.
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 5 + itemH + 2));
  QCOMPARE(list->selected(), 1);
  QCOMPARE(clicked, 1);
  // After two scroll steps the top row is 2, so a click near the top selects item 2.
  list->DownMouseDownEvent();
  list->DownMouseDownEvent();
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 6));
  QCOMPARE(list->selected(), 2);
  // the scroll bar column selects nothing
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 22, 40));
  QCOMPARE(list->selected(), 2);
  list->Clear();
  QCOMPARE(list->selected(), -1);
  QCOMPARE(list->FListTop(), 0);
}

void ImageListTest::wheelScrolls() {
  QWidget form;
  auto* list = MakeList(&form, 30);
  const QPoint inside(30, 30);
  // One notch is 120; a negative delta scrolls down one row, and the second up notch is clamped at
  // row 0.
  QWheelEvent down(inside, list->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(list, &down);
  QCOMPARE(list->FListTop(), 1);
  QWheelEvent up(inside, list->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(list, &up);
  QCoreApplication::sendEvent(list, &up);
  QCOMPARE(list->FListTop(), 0);
}

void ImageListTest::thumbDragScrolls() {
  QWidget form;
  form.resize(200, 200);
  // The form is shown so that cursor positions map to the list.
  form.show();
  auto* list = MakeList(&form, 30);
  const QPoint thumb(list->width() - 8, 14);
  QCursor::setPos(list->mapToGlobal(thumb));
  QTest::mousePress(list, Qt::LeftButton, {}, thumb);
  QVERIFY(list->scrolling());
  QCursor::setPos(list->mapToGlobal(QPoint(thumb.x(), 1000)));
  // scrollTick follows the cursor, and a point far below the track clamps the top row at
  // FListLast.
  list->scrollTick();
  QCOMPARE(list->FListTop(), list->FListLast());
  QTest::mouseRelease(list, Qt::LeftButton, {}, thumb);
  QVERIFY(!list->scrolling());
}

QTEST_MAIN(ImageListTest)
#include "imagelist_test.moc"
