// The calculator window: layout, keys, level buttons, swatch, docking, hiding and restoring.
#include "windows/main/mainwindow.h"

#include <QtTest>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/petdataform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "windows/main/calculation.h"
#include "windows/main/shell.h"

using namespace zorvane;

// QTest runs these private slots in the order declared here, not the order defined below. Any
// state one slot leaves in the shared Main(), Options(), Engine() or Tools() objects is what the
// next declared slot starts from.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void docksAtTheWorkAreaCorner();
  void enterInStatsFieldRunsTheCalculation();
  void longNamesAndMessagesFit();
  void levelButtonsAndViewToggle();
  void swatchCyclesAndModeSelector();
  void tabInTheLevelSelectsTheWholeInput();
  void movingTheMainWindowMovesTheCluster();
  void escapeHidesAndRestoreBringsBack();
  void loadingTimerShowsTheVersion();
  void calculationRunsTheEngineAndListsTheAnswers();
};

void MainWindowTest::docksAtTheWorkAreaCorner() {
  // The expected points put the 281-wide window flush with the work area's right edge (1920 − 281
  // = 1639). They put it 20 pixels above the point where the 173-high window would touch the
  // bottom (1040 − 173 = 867). The tools window keeps the same x, 24 pixels lower.
  QCOMPARE(MainWindow::DockPosition(QRect(0, 0, 1920, 1040)), QPoint(1639, 847));
  QCOMPARE(MainWindow::ToolsPosition(QRect(0, 0, 1920, 1040)), QPoint(1639, 871));
  MainWindow form;
  // The size and positions are fixed pixel values, so any change to the form's layout constants
  // must update these checks.
  QCOMPARE(form.size(), QSize(281, 173));
  // Before any data is loaded, the status line already holds the version text.
  QCOMPARE(form.StatusLine->caption(), QStringLiteral("Zorvane v3.11b2"));
  QCOMPARE(form.StatsField->geometry(), QRect(82, 98, 162, 13));
  QCOMPARE(form.CalcButton->pos(), QPoint(212, 76));
  QCOMPARE(form.ModeButtons[7]->pos(), QPoint(227, 116));
  QVERIFY(form.ModeButtons[0]->selected());
  // The window's mask leaves out its top-left corner, so the form is not drawn as a plain
  // rectangle.
  QVERIFY(!form.mask().contains(QPoint(0, 0)));
}

void MainWindowTest::longNamesAndMessagesFit() {
  // A long name keeps its bracketed end and a long message stays readable on one line; the
  // whole text is the hint. Short ones show whole, with no hint.
  MainWindow form;
  form.show();
  // small chooses which label is expected to carry the name: LongNameLabel when true, NameLabel
  // otherwise.
  struct Case {
    const char* name;
    bool small;
  };
  for (const Case& c :
       {Case{"疾風迅雷之史萊姆(陸)", true}, Case{"改造綠色口臭鬼", false}, Case{"虎人", false}}) {
    Main().NameLabel = c.name;
    Main().NameLabelSmall = c.small;
    form.showFields();
    TImageLabel* label = c.small ? form.LongNameLabel : form.NameLabel;
    // The shortened caption, measured in the label's own font, must fit its width. This holds for
    // every case, long or short.
    QVERIFY2(QFontMetrics(label->textFont()).horizontalAdvance(label->caption()) <= label->width(), c.name);
    // Only small (long) names are held to this: shortening must keep the closing bracket at the
    // end.
    QVERIFY(label->caption().endsWith(QStringLiteral(")")) || !c.small);
    const bool whole = label->caption() == QString::fromUtf8(c.name);
    // The tooltip is empty exactly when the caption is the whole name; otherwise it holds the
    // whole name.
    QCOMPARE(label->toolTip(), whole ? QString() : QString::fromUtf8(c.name));
  }
  const QString messages[] = {
      QString::fromUtf8(kUnknownGradesStatus),
      QStringLiteral("此寵物的檔次資料未知，可在寵物資料窗口添加為自定義寵物，再來計算一次吧"),
      QStringLiteral("計算完成")};
  // A short message is set first so that oneLine is the one-line height. Later messages must not
  // make the label taller, which means long ones are shortened rather than wrapped.
  form.setStatus(QStringLiteral("計算完成"));
  const int oneLine = form.StatusLine->height();
  for (const QString& m : messages) {
    form.setStatus(m);
    QVERIFY(form.StatusLine->height() <= oneLine);
    // status() gives back the full message even when the shown caption is shortened.
    QCOMPARE(form.status(), m);
    QVERIFY2(QFontMetrics(form.StatusLine->textFont()).horizontalAdvance(form.StatusLine->caption()) <=
                 form.StatusLine->width(),
             qPrintable(m));
    QCOMPARE(form.StatusLine->toolTip(), form.StatusLine->caption() == m ? QString() : m);
  }
  // The message of a species without grades fits whole.
  form.setStatus(QString::fromUtf8(kUnknownGradesStatus));
  QCOMPARE(form.StatusLine->caption(), QString::fromUtf8(kUnknownGradesStatus));
}

// A handler is installed in place of the real calculation, so the test sees only what the form
// hands to it and what it shows afterwards.
void MainWindowTest::enterInStatsFieldRunsTheCalculation() {
  MainWindow form;
  std::string seen;
  form.setCalculationHandler([&](MainWindow&) {
    // By the time the handler runs, the form has already copied the field's text into
    // Main().StatsField.
    seen = Main().StatsField;
    // Writing TitleLabel here is what the status check below reads back. The form is expected to
    // show TitleLabel as its status once the handler returns.
    Main().TitleLabel = "calculated";
  });
  form.show();
  form.StatsField->setFocus();
  form.StatsField->setText(QStringLiteral("90血1327魔2694攻363防453敏286"));
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  QCOMPARE(QString::fromStdString(seen), QStringLiteral("90血1327魔2694攻363防453敏286"));
  QCOMPARE(form.status(), QStringLiteral("calculated"));
  // seen is cleared so that the button check proves the click ran the handler on its own.
  seen.clear();
  QTest::mouseClick(form.CalcButton, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(!seen.empty());
}

void MainWindowTest::levelButtonsAndViewToggle() {
  MainWindow form;
  QCOMPARE(form.LevelField->text(), QStringLiteral("1"));
  // The level stays at 1 when lowered further: 1 is its floor.
  form.levelDown();
  QCOMPARE(form.LevelField->text(), QStringLiteral("1"));
  QTest::mouseClick(form.LevelUp, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(form.LevelUp, Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(form.LevelField->text(), QStringLiteral("3"));
  QTest::mouseClick(form.LevelDown, Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(form.LevelField->text(), QStringLiteral("2"));
  // While a calculation runs the level buttons wait; the obtained level follows the level down.
  Engine().busy = true;
  QTest::mouseClick(form.LevelUp, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(form.LevelDown, Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(form.LevelField->text(), QStringLiteral("2"));
  Engine().busy = false;
  int refreshed = 0;
  form.setRefreshHandler([&] { ++refreshed; });
  // The obtained level is set to "2", equal to the current level. Lowering the level to 1 must
  // drag it down to "1" and run the refresh handler exactly once.
  Tools().ObtainedLevelField.assign(1, '2');
  form.levelDown();
  QCOMPARE(form.LevelField->text(), QStringLiteral("1"));
  QCOMPARE(QString::fromStdString(Tools().ObtainedLevelField), QStringLiteral("1"));
  QCOMPARE(refreshed, 1);
  form.levelUp();
  // Each press of the view button flips Options().ResultView between 0 and 1 and switches the
  // button's caption.
  QTest::mouseClick(form.ViewButton, Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(form.ViewButton->caption(), QStringLiteral("全"));
  QCOMPARE(Options().ResultView, 1);
  form.toggleResultView();
  QCOMPARE(form.ViewButton->caption(), QStringLiteral("簡"));
  QCOMPARE(Options().ResultView, 0);
  // Ctrl+R starts recording: Options().Recording becomes 1 and the save button's caption changes.
  QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(form.SaveButton->caption(), QStringLiteral("停止"));
  QCOMPARE(Options().Recording, 1);
}

void MainWindowTest::tabInTheLevelSelectsTheWholeInput() {
  MainWindow form;
  form.show();
  form.activateWindow();
  // Keyboard focus only moves inside the active window, so the test waits for activation before
  // pressing Tab.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.StatsField->setText(QStringLiteral("90血1327魔2694攻363防453敏286"));
  form.LevelField->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form.LevelField, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.StatsField));
  // Tab from the level field lands in the stats field with all of its text selected, so the next
  // typing replaces it.
  QCOMPARE(form.StatsField->selectedText(), form.StatsField->text());
}

void MainWindowTest::swatchCyclesAndModeSelector() {
  MainWindow form;
  QCOMPARE(Main().Condition, 1);
  for (int i = 0; i < 5; ++i) QTest::mouseClick(form.Swatch, Qt::LeftButton, {}, QPoint(2, 2));
  // From 1, five left presses would wrap past 4 if the values cycled. The check expects the value
  // to stop at 4, and the five right presses below to stop at 1.
  QCOMPARE(Main().Condition, 4);
  QCOMPARE(form.Swatch->palette().color(QPalette::Window), QColor(255, 0, 0));
  for (int i = 0; i < 5; ++i) QTest::mouseClick(form.Swatch, Qt::RightButton, {}, QPoint(2, 2));
  QCOMPARE(Main().Condition, 1);
  QCOMPARE(form.Swatch->palette().color(QPalette::Window), QColor(222, 207, 173));

  // Pressing mode 3 sets Options().CalcMode to 3 and clears mode 0, so the mode buttons behave as
  // one radio group.
  QTest::mouseClick(form.ModeButtons[3], Qt::LeftButton, {}, QPoint(3, 3));  // 體
  QCOMPARE(Options().CalcMode, 3);
  QVERIFY(!form.ModeButtons[0]->selected());
}

void MainWindowTest::movingTheMainWindowMovesTheCluster() {
  MainWindow form;
  form.move(500, 400);
  form.show();
  QWidget other;
  other.move(300, 200);
  form.addDockedWindow(&other);  // hidden windows move too
  form.move(470, 410);
  // The form moves by (−30, +10), and the docked window follows by the same offset: 300 − 30 = 270
  // and 200 + 10 = 210. The docked window is never shown.
  QCOMPARE(other.pos(), QPoint(270, 210));
}

void MainWindowTest::escapeHidesAndRestoreBringsBack() {
  MainWindow form;
  // NullPlatformGlue stands in for the platform hooks, so only Shell's own hide and restore logic
  // runs.
  Shell shell(form, std::make_unique<NullPlatformGlue>());
  form.show();
  QVERIFY(form.isVisible());
  QTest::keyClick(form.StatsField, Qt::Key_Escape);
  // When a system tray exists, Escape hides the form into it. Otherwise the form is only required
  // to be minimized or hidden.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    QVERIFY(!form.isVisible());
    QVERIFY(shell.hiddenInTray());
  } else {
    QVERIFY(form.isMinimized() || !form.isVisible());
  }
  shell.restore();
  QVERIFY(form.isVisible());
  QVERIFY(!shell.hiddenInTray());
  shell.hotKey();  // does nothing while the windows are shown
  QVERIFY(form.isVisible());
}

void MainWindowTest::loadingTimerShowsTheVersion() {
  MainWindow form;
  // A freshly built form has the load timer running and the tip timer idle. Calling loadData
  // directly does the timer's work without waiting for it.
  QVERIFY(form.LoadTimer.isActive());
  QVERIFY(!form.TipTimer.isActive());
  form.loadData();
  QCOMPARE(form.status(), QStringLiteral("Zorvane v3.11b2"));
  QVERIFY(form.TipTimer.isActive());
  QVERIFY(!form.LoadTimer.isActive());
}

void MainWindowTest::calculationRunsTheEngineAndListsTheAnswers() {
  MainWindow form;
  auto* calc = new MainCalculation(form);
  form.GradesField->setText(QStringLiteral("30 38 24 28 29"));
  form.LevelField->setText(QStringLiteral("90"));
  form.StatsField->setText(QStringLiteral("90血1327魔2694攻363防453敏286"));
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  // Here Return runs the real engine through MainCalculation instead of a test handler.
  QVERIFY(calc->context().state.ran);
  // Without the analysis windows the answers stay in the single-pet window's state.
  QVERIFY(!SingleAnalysis().resultLines.empty());
  // The level field is enabled again once the run ends.
  QVERIFY(form.LevelField->isEnabled());
}

// QTEST_MAIN supplies main(), which creates the application object and runs the slots. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
