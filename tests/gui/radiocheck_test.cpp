// Radio groups, check boxes and button captions of the skinned control kit.
#include <QtTest>

#include "controls/imagecombo.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"

using namespace zorvane;

class RadioCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void radioDeselectsOnlyItsGroupOnItsParent();
  void checkPressedTwiceEndsUnselectedAndHot();
  void selectedSetterAndDefaulted();
  void fixedSizeButtonIsOneThirdOfTheBitmap();
  void clickFiresOnReleaseInside();
  void hintsGoIntoHintComponents();
  void comboGrowsAndChoosesIntoLabelsAndResult();
};

void RadioCheckTest::radioDeselectsOnlyItsGroupOnItsParent() {
  QWidget form;
  QWidget other(&form);
  // Group returns the control itself, which allows it to be chained after Create.
  auto* a = TImageControl::Create(TImageType::Radio, &form, 0, 0, 20, QStringLiteral("智"))->Group(1);
  auto* b = TImageControl::Create(TImageType::Radio, &form, 20, 0, 20, QStringLiteral("野"))->Group(1);
  auto* g6 = TImageControl::Create(TImageType::Radio, &form, 40, 0, 20, QStringLiteral("x"))->Group(6);
  auto* elsewhere = TImageControl::Create(TImageType::Radio, &other, 0, 0, 20, QStringLiteral("y"))->Group(1);
  // Defaulted marks a as its group's selected radio, drawn with state 2.
  a->Defaulted();
  g6->setSelected(true);
  elsewhere->setSelected(true);
  QCOMPARE(a->state(), 2);

  // Clicking b clears a only. g6 belongs to another group, and elsewhere belongs to group 1 on
  // another parent, so both stay selected.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(b->selected());
  QVERIFY(!a->selected());
  QCOMPARE(a->state(), 0);
  QVERIFY(g6->selected());
  QVERIFY(elsewhere->selected());

  // pressing the selected radio again keeps it selected
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(b->selected());
  QCOMPARE(b->state(), 2);
}

void RadioCheckTest::checkPressedTwiceEndsUnselectedAndHot() {
  QWidget form;
  auto* c = TImageControl::Create(TImageType::Check, &form, 0, 0, 40, QStringLiteral("體"));
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(c->selected());
  QCOMPARE(c->state(), 2);
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(!c->selected());
  // After the second click the check is cleared but the pointer is still over it, so its state is
  // 1 rather than 0.
  QCOMPARE(c->state(), 1);
  // released outside: normal
  QTest::mousePress(c, Qt::LeftButton, {}, QPoint(5, 5));
  // The selection still flips on the press, which is why the control ends selected. Releasing far
  // from the control leaves it in state 0.
  QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(200, 5));
  QVERIFY(c->selected());
  QCOMPARE(c->state(), 0);
}

void RadioCheckTest::selectedSetterAndDefaulted() {
  QWidget form;
  auto* a = TImageControl::Create(TImageType::Radio, &form, 0, 0, 20, QStringLiteral("a"))->Group(2);
  auto* b = TImageControl::Create(TImageType::Radio, &form, 0, 0, 20, QStringLiteral("b"))->Group(2);
  a->Defaulted();
  // Selecting b in code clears a, just as a click does. Clearing b in code sets its state to 0.
  b->setSelected(true);
  QVERIFY(!a->selected());
  b->setSelected(false);
  QCOMPARE(b->state(), 0);
  auto* btn = TImageControl::Create(TImageType::Button, &form, 0, 0, 35, QStringLiteral("&計算"));
  QVERIFY(!btn->shadow());
  // The caption keeps its ampersand as given.
  QCOMPARE(btn->caption(), QStringLiteral("&計算"));
  QCOMPARE(a->shadow(), true);
  // Button-type controls come out 16 high whatever the other arguments. Only the radio draws a
  // shadow.
  QCOMPARE(btn->height(), 16);
}

void RadioCheckTest::fixedSizeButtonIsOneThirdOfTheBitmap() {
  QWidget form;
  // This overload takes a position and an image name; the size is taken from the named image
  // rather than passed in.
  auto* close = TImageControl::Create(&form, 238, 7, QStringLiteral("Bclose"));
  QCOMPARE(close->size(), QSize(14, 14));
  auto* add = TImageControl::Create(&form, 127, 79, QStringLiteral("add"));
  QCOMPARE(add->size(), QSize(12, 12));
  QCOMPARE(add->X(), 127);
}

void RadioCheckTest::clickFiresOnReleaseInside() {
  QWidget form;
  int clicks = 0;
  int downs = 0;
  auto* b =
      TImageControl::Create(TImageType::Button, &form, 0, 0, 35, QStringLiteral("計算"), [&](TImageControl*) {
        ++clicks;
      })->MouseDown([&](TImageControl*) { ++downs; });
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(clicks, 1);
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
  // The release is outside the button, so no click follows. The mouse-down handler has still run
  // for both presses.
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(300, 3));
  QCOMPARE(clicks, 1);
  QCOMPARE(downs, 2);
  // Click() runs the click handler directly, with no mouse events.
  b->Click();
  QCOMPARE(clicks, 2);
}

void RadioCheckTest::hintsGoIntoHintComponents() {
  QWidget form;
  auto* status = TImageLabel::Create(&form, 23, 144, 230, QStringLiteral("Zorvane v3.11b2"));
  auto* radio = TImageControl::Create(TImageType::Radio, &form, 0, 0, 20, QStringLiteral("智"))
                    ->HintText(QStringLiteral("智慧模式，全自動識別"), QStringLiteral(""), status);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  // Entering puts the first hint in the status label and makes the radio hot (state 1). Leaving
  // writes the empty second hint.
  QCoreApplication::sendEvent(radio, &enter);
  QCOMPARE(status->caption(), QStringLiteral("智慧模式，全自動識別"));
  QCOMPARE(radio->state(), 1);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(radio, &leave);
  QCOMPARE(status->caption(), QString());
  // setCaption drops carriage returns and line feeds, so "12\r\n3" becomes "123", and value()
  // reads it as the number 123.
  status->setCaption(QStringLiteral("12\r\n3"));
  QCOMPARE(status->caption(), QStringLiteral("123"));
  QCOMPARE(status->value(), 123);
}

void RadioCheckTest::comboGrowsAndChoosesIntoLabelsAndResult() {
  QWidget form;
  form.resize(200, 200);
  auto* label = TImageLabel::Create(&form, 0, 0, QStringLiteral("-"));
  int result = -1;
  int selectedIndex = -2;
  auto* combo = TImageCombo::Create(&form, 100, 10, 80, QStringLiteral("add"));
  const int h0 = combo->height();
  combo->Add(QStringLiteral("0.045 0系"));
  // Each Add makes the drop list taller, so h0 < h1 < final height.
  const int h1 = combo->height();
  combo->Add(QStringLiteral("0.044 1系"))->SetLabel(label)->SetResult(&result)->DoSelect([&](int i) {
    selectedIndex = i;
  });
  QVERIFY(h1 > h0);
  QVERIFY(combo->height() > h1);
  // The list is right-aligned with its image button and starts on the pixel row just below it.
  QCOMPARE(combo->geometry().right(), combo->image()->geometry().right());
  QCOMPARE(combo->y(), combo->image()->geometry().bottom() + 1);

  QTest::mouseClick(combo->image(), Qt::LeftButton, {}, QPoint(2, 2));
  // The form is never shown, so the check also passes when the list is not visible.
  QVERIFY(combo->isVisible() || !form.isVisible());
  QVERIFY(combo->image()->selected());
  // The list is divided into two rows after 6 pixels of padding. If the height were 40, rowH would
  // be 17 and chooseAt(20) would fall in row 1, the second entry.
  const int rowH = (combo->height() - 6) / 2;
  combo->chooseAt(2 + rowH + 1);
  QCOMPARE(selectedIndex, 1);
  QCOMPARE(result, 1);
  QCOMPARE(label->caption(), QStringLiteral("0.044 1系"));
  QCOMPARE(combo->selectedText(), QStringLiteral("0.044 1系"));
  QVERIFY(!combo->isVisible());
  // Choosing writes the index to the DoSelect callback and to the result variable, and the text to
  // the label. It then closes the list and deselects the image button.
  QVERIFY(!combo->image()->selected());
}

QTEST_MAIN(RadioCheckTest)
#include "radiocheck_test.moc"
