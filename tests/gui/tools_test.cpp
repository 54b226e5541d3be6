// The tools window: sliding out and back, page choice with modifiers, page 1's
// mixed-adding toggles, page 3's level buttons, and a screenshot of page 1.
#include <QTemporaryDir>
#include <QtTest>

#include "app/desktopsession.h"
#include "app/simform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "layoutcheck.h"
#include "simulation/feedingplan.h"
#include "store/settingsstore.h"
#include "windows/simulation/simulationwindow.h"
#include "windows/tools/toolswindow.h"

using namespace zorvane;

namespace {
/// Inside the painted frame of the tools window's pages (window coordinates).
const QRect kPageFrame(QPoint(25, 6), QPoint(252, 134));

/// The page the tools window shows (its pages lie at 21,6 in the window).
QWidget* CurrentPage(QWidget& form) {
  // Only direct children are scanned, and a page is recognised by its exact geometry (21,6,
  // 232x128) plus its own hidden flag, so the first matching child wins; with none, nullptr comes
  // back and look() fails at its QVERIFY.
  for (QObject* o : form.children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden() && w->geometry() == QRect(21, 6, 232, 128))
      return w;
  return nullptr;
}

/// The shown page as a player sees it: every control inside the page's frame, no two
/// covering each other, button captions clear of the buttons' edges.
void look(QWidget& form, const QString& name) {
  // QVERIFY inside a void helper returns from the helper only; the calling slot keeps running but
  // is marked failed.
  QWidget* page = CurrentPage(form);
  QVERIFY(page);
  const QList<QWidget*> controls = ShownControls(page);
  // The three layoutcheck checks are concatenated so a single failure reports every fault at once;
  // captions need at least 2 pixels from their button's edges.
  QStringList faults =
      FrameFaults(page, kPageFrame) + OverlapFaults(controls) + CaptionMarginFaults(controls, 2);
  QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(":\n") + faults.join(QLatin1Char('\n'))));
}
}  // namespace

// Qt runs initTestCase before the other private slots. Tools(), Options(), Pages(), Main() and
// SimWindow() are shared across slots, so each slot that touches them resets them at its start and
// end.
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
  void salePriceFindsLevelAndCard();
  void simulateOpensTheSimulationWindow();
  void screenshotsOfEveryPage();
  void captionsCarryNoTypos();

 private:
  // The temporary directory lives as long as the test object, so files written into it stay valid
  // for every slot.
  QTemporaryDir m_dir;
};

void ToolsWindowTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  // Set before any window in the slots below is constructed, so every read of ZORVANE_DATA_DIR in
  // them sees the temporary directory.
  qputenv("ZORVANE_DATA_DIR", m_dir.path().toUtf8());
}

void ToolsWindowTest::captionsCarryNoTypos() {
  // Page 3 names its first field as page 7 does; no caption doubles a character or carries
  // a placeholder.
  ToolsWindow form;
  QStringList captions;
  // findChildren searches recursively, so labels on every page are collected, hidden pages
  // included.
  for (TImageLabel* l : form.findChildren<TImageLabel*>()) captions << l->caption();
  QVERIFY(captions.contains(QStringLiteral("入手等級")));
  for (const QString& c : captions) {
    QVERIFY2(!c.contains(QStringLiteral("入入")), qPrintable(c));
    QVERIFY2(!c.contains(QStringLiteral("請選則")), qPrintable(c));
    QVERIFY2(!c.contains(QLatin1Char('$')), qPrintable(c));
  }
  // The two plan messages are checked as well as the window's captions.
  QVERIFY(!QString::fromUtf8(kPlanNeedsPetMessage).contains(QStringLiteral("請選則")));
  QVERIFY(!QString::fromUtf8(kPlanNeedsStandardMessage).contains(QStringLiteral("請選則")));
}

void ToolsWindowTest::tabTwiceSlidesOutAndSnapsBack() {
  QWidget main;
  main.move(500, 400);
  ToolsWindow form;
  form.setMainWindow(&main);
  // For a 1920x1040 area the rest point is 1639,871, which is 281 pixels in from the right and 169
  // up from the bottom.
  QCOMPARE(form.size(), QSize(260, 141));
  QCOMPARE(ToolsWindow::RestPosition(QRect(0, 0, 1920, 1040)), QPoint(1639, 871));
  form.move(700, 500);
  // A press on a closed tab starts a slide; the page stays hidden until the slide ends, and QTRY
  // polls for up to 2 seconds.
  form.pressTab(1, Qt::NoModifier);
  QVERIFY(form.sliding());
  QVERIFY(!form.pagePanel(1)->isVisibleTo(&form));
  QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  // Sliding out moves the window 240 pixels left, from 700 to 460.
  QCOMPARE(form.pos(), QPoint(700 - 240, 500));
  QCOMPARE(form.page(), 1);
  QVERIFY(form.pagePanel(1)->isVisibleTo(&form));
  QVERIFY(form.TabButton[0]->selected());

  // Pressing the open tab again closes it at once, with no slide, at the main window's position
  // shifted down 24 (500,400 to 500,424).
  form.pressTab(1, Qt::NoModifier);
  QVERIFY(!form.isOut());
  QCOMPARE(form.pos(), QPoint(500, 424));
  QVERIFY(!form.TabButton[0]->selected());
  QVERIFY(!form.pagePanel(1)->isVisibleTo(&form));
}

void ToolsWindowTest::ctrlTabThreeThenTabThree() {
  ToolsWindow form;
  form.move(700, 500);
  // Ctrl with tab 3 opens page 5, and TabButton[2] marks the tab, since the buttons are indexed
  // from zero.
  form.pressTab(3, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  QCOMPARE(form.page(), 5);
  QVERIFY(form.pagePanel(5)->isVisibleTo(&form));
  QVERIFY(form.TabButton[2]->selected());
  // The window is already out, so switching to plain page 3 needs no slide and it stays at
  // 460,500.
  form.pressTab(3, Qt::NoModifier);
  QVERIFY(!form.sliding());
  QCOMPARE(form.pos(), QPoint(460, 500));
  QCOMPARE(form.page(), 3);
  QVERIFY(form.pagePanel(3)->isVisibleTo(&form));
  QVERIFY(!form.pagePanel(5)->isVisibleTo(&form));
}

void ToolsWindowTest::mixedTogglesSetLowerFields() {
  Tools() = ToolsForm{};
  Options() = SessionOptions{};
  ToolsWindow form;
  form.MixedButton->Click();
  // The mixed button switches the shared options to mixed mode and reveals the points panel.
  QCOMPARE(Options().CalcMode, int(kModeMixed));
  QVERIFY(!form.MixedPointsPanel->isHidden());
  form.MixedToggles[0]->Click();
  form.MixedToggles[4]->Click();
  // Each toggle switched on sets its lower field to 1 and shows it; field 1, whose toggle is off,
  // stays hidden.
  QCOMPARE(form.MixedLowFields[0]->text(), QStringLiteral("1"));
  QCOMPARE(form.MixedLowFields[4]->text(), QStringLiteral("1"));
  QVERIFY(!form.MixedLowFields[0]->isHidden());
  QVERIFY(form.MixedLowFields[1]->isHidden());
  for (int i : {1, 2, 3}) form.MixedToggles[i]->Click();
  // With all five toggles on, every lower field reads 0.
  for (auto* e : form.MixedLowFields) QCOMPARE(e->text(), QStringLiteral("0"));
  // the selected button again restores the earlier mode
  form.MixedButton->Click();
  // 0 is the CalcMode of a fresh SessionOptions, which was the mode before mixed was chosen.
  QCOMPARE(Options().CalcMode, 0);
  QVERIFY(form.MixedPointsPanel->isHidden());
  Tools() = ToolsForm{};
  Options() = SessionOptions{};
}

void ToolsWindowTest::simObtainedPlusRaisesCurrent() {
  Pages() = ToolsPages{};
  ToolsWindow form;
  form.SimObtainedField->setText(QStringLiteral("5"));
  form.SimCurrentField->setText(QStringLiteral("3"));
  // Obtained goes 5 to 6, and current (3) is lifted to match, since it would otherwise lie below
  // obtained.
  form.simObtainedLevelUp();
  QCOMPARE(form.SimObtainedField->text(), QStringLiteral("6"));
  QCOMPARE(form.SimCurrentField->text(), QStringLiteral("6"));
  Pages() = ToolsPages{};
}

void ToolsWindowTest::screenshotOfPageOne() {
  Tools() = ToolsForm{};
  Options() = SessionOptions{};
  ToolsWindow form;
  form.pressTab(1, Qt::NoModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  form.MixedButton->Click();
  form.MixedToggles[0]->Click();
  form.MixedToggles[4]->Click();
  // Without ZORVANE_SCREENSHOT_DIR the picture goes to the temporary directory.
  const QString out = qEnvironmentVariable("ZORVANE_SCREENSHOT_DIR", m_dir.path()) + "/tools_page1.png";
  // grab() renders the widget offscreen, so no visible window is needed; save() returns false on
  // failure.
  QVERIFY(form.grab().save(out));
  Tools() = ToolsForm{};
  Options() = SessionOptions{};
}

void ToolsWindowTest::sharedKeysFirst() {
  Tools() = ToolsForm{};
  ToolsWindow form;
  int calcs = 0;
  QList<int> seen;
  // Returning true from the forwarder consumes the key: Q is consumed, Return is not and goes on
  // to the calculate handler.
  form.setCalculateHandler([&] { ++calcs; });
  form.setKeyForwarder([&](QKeyEvent* e) {
    seen << e->key();
    return e->key() == Qt::Key_Q;
  });
  // a key the shared table takes never reaches the field
  QTest::keyClick(form.ObtainedLevelField, Qt::Key_Q);
  // The field keeps its value after reset because Q never reached it.
  QCOMPARE(form.ObtainedLevelField->text(), QStringLiteral("1"));
  QTest::keyClick(form.ObtainedLevelField, Qt::Key_Return);
  QCOMPARE(calcs, 1);
  // The forwarder sees both keys, in order, before the field does.
  QCOMPARE(seen, (QList<int>{Qt::Key_Q, Qt::Key_Return}));
  Tools() = ToolsForm{};
}

void ToolsWindowTest::salePriceFindsLevelAndCard() {
  Tools() = ToolsForm{};
  Pages() = ToolsPages{};
  ToolsWindow form;
  form.ObtainedLevelField->setText(QStringLiteral("5"));
  form.CardButtons[2]->Click();
  form.PriceLevelField->setText(QStringLiteral("10"));
  form.PriceField->setText(QStringLiteral("1090"));
  // Price 1090 at level 10 leads the search to obtained level 1 and card 0, replacing 5 and card
  // 2.
  form.findSaleObtainedLevel();
  QCOMPARE(form.ObtainedLevelField->text(), QStringLiteral("1"));
  QVERIFY(form.CardButtons[0]->selected());
  QVERIFY(!form.CardButtons[2]->selected());
  QCOMPARE(form.PriceMessageLabel->caption(), QStringLiteral("入手等級：1，已自動修改"));
  Tools() = ToolsForm{};
  Pages() = ToolsPages{};
}

void ToolsWindowTest::simulateOpensTheSimulationWindow() {
  Pages() = ToolsPages{};
  Options() = SessionOptions{};
  Main().GradesField = "20 30 25 22 18";
  Main().NameLabel = "虎人";
  SettingsStore store((m_dir.path() + "/mypet.ini").toStdString());
  SimulationWindow sim(store);
  ToolsWindow form;
  int calls = 0;
  // wired as the desktop program wires it: the tools page is the simulation's source
  form.setSimulationHandler([&](const SimStartRequest& r) {
    ++calls;
    SimSources src;
    src.toolsPage = [r] {
      ToolsPageLoad load = r.load;
      load.species.name = "虎人";
      return load;
    };
    sim.setSources(src);
    sim.openWith(SimSender::Other);
  });
  // The simulation window is the first cluster window; the other two are absent.
  form.setClusterWindows([&] { return ClusterWindows{&sim, nullptr, nullptr}; });
  form.SimObtainedField->setText(QStringLiteral("5"));
  form.SimCurrentField->setText(QStringLiteral("3"));
  const char* drops[5] = {"0", "1", "0", "2", "0"};
  for (int i = 0; i < 5; ++i) form.DropFields[i]->setText(QString::fromUtf8(drops[i]));
  // A 10 in random field 1 puts 0 in the others.
  form.BonusFields[1]->setText(QStringLiteral("10"));
  form.SimulateButton->Click();
  QCOMPARE(calls, 1);
  // the current level is raised to the obtained one; "10" empties the other random fields
  QCOMPARE(form.SimCurrentField->text(), QStringLiteral("5"));
  QCOMPARE(form.BonusFields[0]->text(), QStringLiteral("0"));
  QVERIFY(!form.AbilityAreaPanel->isHidden());
  QVERIFY(sim.isVisible());
  const SimState& s = SimWindow().State;
  QCOMPARE(s.obtainedLevel, 5.0);
  // The main grades 20 30 25 22 18 minus the drops 0 1 0 2 0 give 20 29 25 20 18.
  const double grades[5] = {20, 29, 25, 20, 18};
  for (int i = 0; i < 5; ++i) QCOMPARE(double(s.grades[i]), grades[i]);
  QCOMPARE(Options().SimSourceKind, 1);

  // a bad random field: message on the page, no simulation
  form.BonusFields[2]->setText(QStringLiteral("x"));
  // Field 2 holds x, so validation fails before the handler is called, and calls stays at 1.
  form.BonusFields[1]->setText(QStringLiteral("2"));
  form.SimulateButton->Click();
  QCOMPARE(calls, 1);
  QCOMPARE(form.SimMessageLabel->caption(), QStringLiteral("隨機檔資料錯誤！"));
  QVERIFY(form.AbilityAreaPanel->isHidden());
  Main() = MainForm{};
  Pages() = ToolsPages{};
  Options() = SessionOptions{};
}

void ToolsWindowTest::screenshotsOfEveryPage() {
  Tools() = ToolsForm{};
  Pages() = ToolsPages{};
  Options() = SessionOptions{};
  Main().GradesField = "20 30 25 22 18";
  SettingsStore store((m_dir.path() + "/shots.ini").toStdString());
  // The keys are written before setStore so the window reads them and enables its hidden pages.
  for (const char* key : {"估算頁", "封印模擬頁", "定速飼養改"}) store.WriteString("設定", key, "1");
  ToolsWindow form;
  form.setStore(&store);
  QVERIFY(form.hiddenOptions().estimatorPage && form.hiddenOptions().catchPage &&
          form.hiddenOptions().extraFeeding);
  const QString dir = qEnvironmentVariable("ZORVANE_SCREENSHOT_DIR", m_dir.path());
  auto open = [&](int tab, Qt::KeyboardModifiers mods) {
    form.pressTab(tab, mods);
    QTRY_VERIFY_WITH_TIMEOUT(!form.sliding(), 2000);
  };
  open(1, Qt::NoModifier);
  // Plain tabs 2 and 3 give pages 2 and 3, Ctrl gives 4 and 5, and Alt gives 6 and 7.
  const struct {
    int tab;
    Qt::KeyboardModifiers mods;
    int page;
  } pages[] = {{2, Qt::NoModifier, 2},      {3, Qt::NoModifier, 3},  {2, Qt::ControlModifier, 4},
               {3, Qt::ControlModifier, 5}, {2, Qt::AltModifier, 6}, {3, Qt::AltModifier, 7}};
  for (const auto& p : pages) {
    open(p.tab, p.mods);
    QCOMPARE(form.page(), p.page);
    if (p.page == 3) {
      // Page 3's ability area is filled from shared state, and then simulationChanged() redraws
      // it.
      Pages().AbilityAreaVisible = true;
      SimWindow().AbilityBpText = "12 40 15 20 10";
      SimWindow().AbilityStatsText = "713 412 286 163 177 100 100";
      form.simulationChanged();
    }
    if (p.page == 4) form.pickLevelByLevelMethod(1);
    if (p.page == 6) {
      form.EstimatorHpMpField->setText(QStringLiteral("150 120"));
      form.EstimatorButtons[0]->Click();
      form.estimate();
    }
    if (p.page == 7) {
      form.CatchRangeLevelField->setText(QStringLiteral("5"));
      form.CatchRangeSeriesCombo->chooseAt(30);
      // Choosing entry 30 of the series combo must set series 1 in the shared pages.
      QCOMPARE(Pages().CatchRangeSeries, 1);
      form.showCatchRange();
    }
    QVERIFY(form.grab().save(dir + QStringLiteral("/tools_page%1.png").arg(p.page)));
    look(form, QStringLiteral("page %1").arg(p.page));
  }
  open(3, Qt::ControlModifier);
  // Page 5's parts 1, 3, 4 and 5 are each shown, saved and checked for layout.
  for (int sub : {1, 3, 4, 5}) {
    form.showSub(sub);
    QVERIFY(form.grab().save(dir + QStringLiteral("/tools_page5_sub%1.png").arg(sub)));
    look(form, QStringLiteral("page 5, part %1").arg(sub));
  }
  form.showSub(1);
  for (int ch : {2, 3}) {
    // Channels 2 and 3 are only saved, with no layout check.
    form.channel(ch);
    QVERIFY(form.grab().save(dir + QStringLiteral("/tools_page5_feed%1.png").arg(ch)));
  }
  // The function button takes its caption from the extra-feeding option set in the store.
  QCOMPARE(form.FunctionButtons[0]->caption(), QStringLiteral("定速飼養改"));
  // All five shared forms are reset so later slots start clean.
  Main() = MainForm{};
  SimWindow() = SimForm{};
  Tools() = ToolsForm{};
  Pages() = ToolsPages{};
  Options() = SessionOptions{};
}

// QTEST_MAIN supplies main() and the application object; the .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(ToolsWindowTest)
#include "tools_test.moc"
