// The tools window: sliding out and back, page choice with modifiers, page 1's
// mixed-adding toggles, page 3's level buttons, and a screenshot of page 1.
#include <QtTest>

#include <QTemporaryDir>

#include "app/sessionoptions.h"
#include "app/toolsform.h"
#include "app/toolspages.h"
#include "windows/tools/tform2.h"

using namespace zorvane;

class ToolsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void tabTwiceSlidesOutAndSnapsBack();
  void ctrlTabThreeThenTabThree();
  void mixedTogglesSetLowerFields();
  void simObtainedPlusRaisesCurrent();
  void screenshotOfPageOne();
  void sharedKeysFirst();

 private:
  QTemporaryDir m_dir;
};

void ToolsWindowTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  qputenv("ZORVANE_DATA_DIR", m_dir.path().toUtf8());
}

void ToolsWindowTest::tabTwiceSlidesOutAndSnapsBack() {
  QWidget main;
  main.move(500, 400);
  TForm2 form;
  form.setMainWindow(&main);
  QCOMPARE(form.size(), QSize(260, 141));
  QCOMPARE(TForm2::RestPosition(QRect(0, 0, 1920, 1040)), QPoint(1639, 871));
  form.move(700, 500);
  form.showpanel(1, Qt::NoModifier);
  QVERIFY(form.sliding());
  QVERIFY(!form.pagePanel(1)->isVisibleTo(&form));
  QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  QCOMPARE(form.pos(), QPoint(700 - 240, 500));
  QCOMPARE(form.page(), 1);
  QVERIFY(form.pagePanel(1)->isVisibleTo(&form));
  QVERIFY(form.TabButton[0]->selected());

  form.showpanel(1, Qt::NoModifier);
  QVERIFY(!form.isOut());
  QCOMPARE(form.pos(), QPoint(500, 424));
  QVERIFY(!form.TabButton[0]->selected());
  QVERIFY(!form.pagePanel(1)->isVisibleTo(&form));
}

void ToolsWindowTest::ctrlTabThreeThenTabThree() {
  TForm2 form;
  form.move(700, 500);
  form.showpanel(3, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  QCOMPARE(form.page(), 5);
  QVERIFY(form.pagePanel(5)->isVisibleTo(&form));
  QVERIFY(form.TabButton[2]->selected());
  form.showpanel(3, Qt::NoModifier);
  QVERIFY(!form.sliding());
  QCOMPARE(form.pos(), QPoint(460, 500));
  QCOMPARE(form.page(), 3);
  QVERIFY(form.pagePanel(3)->isVisibleTo(&form));
  QVERIFY(!form.pagePanel(5)->isVisibleTo(&form));
}

void ToolsWindowTest::mixedTogglesSetLowerFields() {
  Tools() = ToolsForm{};
  Session() = SessionOptions{};
  TForm2 form;
  form.MixedButton->Click();
  QCOMPARE(Session().CalcMode, int(kModeMixed));
  QVERIFY(!form.Panelh->isHidden());
  form.MixedToggles[0]->Click();
  form.MixedToggles[4]->Click();
  QCOMPARE(form.MixedLowFields[0]->text(), QStringLiteral("1"));
  QCOMPARE(form.MixedLowFields[4]->text(), QStringLiteral("1"));
  QVERIFY(!form.MixedLowFields[0]->isHidden());
  QVERIFY(form.MixedLowFields[1]->isHidden());
  for (int i : {1, 2, 3}) form.MixedToggles[i]->Click();
  for (auto* e : form.MixedLowFields) QCOMPARE(e->text(), QStringLiteral("0"));
  // the selected button again restores the earlier mode
  form.MixedButton->Click();
  QCOMPARE(Session().CalcMode, 0);
  QVERIFY(form.Panelh->isHidden());
  Tools() = ToolsForm{};
  Session() = SessionOptions{};
}

void ToolsWindowTest::simObtainedPlusRaisesCurrent() {
  Pages() = ToolsPages{};
  TForm2 form;
  form.SimObtainedField->setText(QStringLiteral("5"));
  form.SimCurrentField->setText(QStringLiteral("3"));
  form.slv1up();
  QCOMPARE(form.SimObtainedField->text(), QStringLiteral("6"));
  QCOMPARE(form.SimCurrentField->text(), QStringLiteral("6"));
  Pages() = ToolsPages{};
}

void ToolsWindowTest::screenshotOfPageOne() {
  Tools() = ToolsForm{};
  Session() = SessionOptions{};
  TForm2 form;
  form.showpanel(1, Qt::NoModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  form.MixedButton->Click();
  form.MixedToggles[0]->Click();
  form.MixedToggles[4]->Click();
  const QString out = qEnvironmentVariable("ZORVANE_SCREENSHOT_DIR", m_dir.path()) + "/tools_page1.png";
  QVERIFY(form.grab().save(out));
  Tools() = ToolsForm{};
  Session() = SessionOptions{};
}

void ToolsWindowTest::sharedKeysFirst() {
  Tools() = ToolsForm{};
  TForm2 form;
  int calcs = 0;
  QList<int> seen;
  form.setCalculateHandler([&] { ++calcs; });
  form.setKeyForwarder([&](QKeyEvent* e) {
    seen << e->key();
    return e->key() == Qt::Key_Q;
  });
  // a key the shared table takes never reaches the field
  QTest::keyClick(form.ObtainedLevelField, Qt::Key_Q);
  QCOMPARE(form.ObtainedLevelField->text(), QStringLiteral("1"));
  QTest::keyClick(form.ObtainedLevelField, Qt::Key_Return);
  QCOMPARE(calcs, 1);
  QCOMPARE(seen, (QList<int>{Qt::Key_Q, Qt::Key_Return}));
  Tools() = ToolsForm{};
}

QTEST_MAIN(ToolsWindowTest)
#include "tools_test.moc"
