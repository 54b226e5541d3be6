// The main window's guided tour, help button, saving commands, switches and flying picture.
#include "app/shellcommands.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "app/desktopsession.h"
#include "app/shelltexts.h"
#include "app/tour.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "store/datadirectory.h"
#include "titles/titles.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/appdata.h"
#include "windows/main/calculation.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/main/shellwiring.h"
#include "windows/tools/toolswindow.h"

using namespace zorvane;

// Every test builds its own windows; Options(), Tools() and Main() are process-wide, so values one
// test leaves there can be seen by the tests after it.
class ShellCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void tourRunsThroughTwoCalculations();
  void firstStartShowsTheHelpHintByItself();
  void helpButtonTeachesFirstThenOpensThePage();
  void savingCopiesTheRunAndStopResetsIt();
  void statusAndTopmostSwitches();
  void flyingPictureCrossesOnceAndWaits();
  void badgePictureFromTheSettings();
  void tourPressesTheClusterWindowsButtons();
  void aDataDirectoryThatCannotBeWrittenIsSaidAtStart();

 private:
  // Each test opens its AppData on a fresh QTemporaryDir, so help counts and user settings start
  // empty and are removed when the directory goes out of scope.
  static void openData(AppData& data, const QTemporaryDir& dir) { data.open(dir.path().toStdString()); }
};

// Return presses and direct tipTick calls step the tour from 1 through 7 and back to 0, so the
// test never waits on TipTimer.
void ShellCommandsTest::tourRunsThroughTwoCalculations() {
  QTemporaryDir dir;
  AppData data;
  openData(data, dir);
  MainWindow form;
  form.setAppData(&data);
  // Once the calculation is attached to the form, Return in StatsField runs it, and
  // context().state.ran shows whether a run took place.
  auto* calc = new MainCalculation(form);
  int pressed = -1;
  bool simulationHidden = false;
  // These hooks take the place of the analysis and simulation windows; the lambdas only record
  // which view was pressed and whether a hide was asked for.
  form.setAnalysisPresser([&](int view) { pressed = view; });
  form.setSimulationHider([&] { simulationHidden = true; });
  // Step 7 explains the single analysis window's list.
  QLabel list(QStringLiteral("answers"));
  list.resize(235, 107);
  form.setAnalysisListLocator([&] { return &list; });
  form.show();
  list.show();

  // "新手" followed by Return starts the tour at step 1: the field gets the first tour text and the
  // grade and ratio fields are disabled.
  form.StatsField->setText(QStringLiteral("新手"));
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  QCOMPARE(form.tourStep(), 1);
  QCOMPARE(form.StatsField->text(), QString::fromUtf8(kTourFirstInput));
  QVERIFY(!form.GradesField->isEnabled());
  QVERIFY(!form.RatioField->isEnabled());
  QVERIFY(!calc->context().state.ran);  // starting the tour calculates nothing

  // The second Return calculates the tour text, moves to step 2, puts in the forum text and leaves
  // the cursor at the end of it.
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  QCOMPARE(form.tourStep(), 2);
  QVERIFY(calc->context().state.ran);
  QCOMPARE(form.StatsField->text(), QString::fromUtf8(kTourForumInput));
  QCOMPARE(form.StatsField->cursorPosition(), form.StatsField->text().size());

  // The full view is chosen: step 3 presses the library window's button.
  form.toggleResultView();
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  QCOMPARE(form.tourStep(), 3);
  QCOMPARE(pressed, 1);
  QVERIFY(form.TipTimer.isActive());

  // Step 4 puts in the fox text, sets the help tip, hides the simulation window and sets the next
  // wait to 3000 ms.
  form.tipTick();
  QCOMPARE(form.tourStep(), 4);
  QCOMPARE(form.StatsField->text(), QString::fromUtf8(kTourFoxInput));
  QCOMPARE(form.HelpButton->toolTip(), QString::fromUtf8(kTourHelpHintFox));
  QVERIFY(simulationHidden);
  QCOMPARE(form.TipTimer.interval(), 3000);

  // Step 5 returns to the simple view ("簡", ResultView 0) and puts the normal help hint back on
  // the button.
  form.tipTick();
  QCOMPARE(form.tourStep(), 5);
  QCOMPARE(form.ViewButton->caption(), QStringLiteral("簡"));
  QCOMPARE(Options().ResultView, 0);
  QCOMPARE(form.HelpButton->toolTip(), form.helpHint());

  // A tick while the tour waits for a calculation changes nothing, not even the tip count.
  const int tips = form.tipCount();
  form.tipTick();
  QCOMPARE(form.tourStep(), 5);
  QCOMPARE(form.tipCount(), tips);

  // Step 5 waits for a Return; the calculation moves the tour to 6, and the next tick moves it to
  // 7 with an 8000 ms wait.
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  QCOMPARE(form.tourStep(), 6);
  form.tipTick();
  QCOMPARE(form.tourStep(), 7);
  QCOMPARE(form.TipTimer.interval(), 8000);
  // The explanation shows by itself, whether or not the pointer rests on the list and
  // whether or not the list's window is active.
  QTRY_VERIFY(form.Hint->isVisible());
  QCOMPARE(form.Hint->target(), &list);
  QVERIFY(form.Hint->text().startsWith(QStringLiteral("這個數字叫表觀檔次")));
  // The last tick ends the tour at step 0, enables the two fields again and puts the final text
  // into Main().StatsHint.
  form.tipTick();
  QCOMPARE(form.tourStep(), 0);
  QVERIFY(form.GradesField->isEnabled());
  QVERIFY(form.RatioField->isEnabled());
  QCOMPARE(QString::fromStdString(Main().StatsHint), QString::fromUtf8(kTourHintFinal));
  // Back to the idle tips: the first one points at the help page.
  form.tipTick();
  QCOMPARE(form.tipCount(), 1);
}

void ShellCommandsTest::firstStartShowsTheHelpHintByItself() {
  MainWindow form;
  form.show();
  // pointAtHelp aims the Hint widget at HelpButton with the first-start text; QTRY_VERIFY waits
  // until it is shown.
  form.pointAtHelp();
  QTRY_VERIFY(form.Hint->isVisible());
  QCOMPARE(form.Hint->target(), form.HelpButton);
  QCOMPARE(form.Hint->text(), QString::fromUtf8(kHelpFirstStartHint));
  // The pointer resting on the button draws no second note of the same text beside it.
  QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), form.HelpButton->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(form.HelpButton, &help);
  QVERIFY(!QToolTip::isVisible());
  // It lies over the species and grade rows: once the player calculates it has done its job.
  form.setCalculationHandler([](MainWindow&) {});
  form.cal();
  QVERIFY(!form.Hint->isVisible());
}

void ShellCommandsTest::helpButtonTeachesFirstThenOpensThePage() {
  QTemporaryDir dir;
  AppData data;
  openData(data, dir);
  MainWindow form;
  form.setAppData(&data);
  QStringList opened;
  form.setShellOpener([&](const QString& url) {
    opened << url;
    return true;
  });
  form.show();
  // The first click opens no page: it writes "新手?" into StatsField with the tour tooltip, raises
  // helpCount to 1 and stores a value under 版本 that the next lines read back.
  QTest::mouseClick(form.HelpButton, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(opened.isEmpty());
  QCOMPARE(form.StatsField->text(), QStringLiteral("新手?"));
  QCOMPARE(form.StatsField->toolTip(), QString::fromUtf8(kTourStatsHint));
  QCOMPARE(data.helpCount(), 1);
  QCOMPARE(data.user.ReadString("版本", "3.11"), std::string("自由"));

  // From the second press on, the button opens the default help address through the shell opener
  // and counts the press.
  form.pressHelp();
  QCOMPARE(opened, QStringList{QString::fromUtf8(kHelpUrlDefault)});
  QCOMPARE(data.helpCount(), 2);

  // The newbie text starts the tour; the button is ignored while it runs.
  auto* calc = new MainCalculation(form);
  Q_UNUSED(calc);
  form.StatsField->setText(QStringLiteral("新手?"));
  QTest::keyClick(form.StatsField, Qt::Key_Return);
  // While tourRunning() holds, pressHelp neither counts nor opens, so helpCount stays 2 and opened
  // keeps one address.
  QVERIFY(form.tourRunning());
  form.pressHelp();
  QCOMPARE(data.helpCount(), 2);
  QCOMPARE(opened.size(), 1);
}

void ShellCommandsTest::savingCopiesTheRunAndStopResetsIt() {
  MainWindow form;
  auto* calc = new MainCalculation(form);
  // Copying is refused while nothing is being recorded.
  QVERIFY(!form.copySavedResults());  // not saving
  // Ctrl+R starts recording: the save button's caption turns to 停止 and Options().Recording becomes
  // 1.
  QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(form.SaveButton->caption(), QStringLiteral("停止"));
  QCOMPARE(Options().Recording, 1);
  auto& recorded = calc->context().state.recorded;
  // Three entries with levelsBefore 89, 90, 91 and a first stat of 1327, 1328, 1329.
  for (int i = 0; i < 3; ++i) {
    RecordedEntry e;
    e.levelsBefore = 89 + i;
    e.stats = {1327.0L + i, 2694, 363, 453, 286, 0, 0};
    recorded.push_back(e);
  }
  Tools().DropRangeField = "2 2 2 2 2;0 0 0 0 0";
  Tools().ObtainedStatsField = "91 105 40 32 33";
  QVERIFY(form.copySavedResults());
  const QString copied = QGuiApplication::clipboard()->text();
  // Each entry becomes one line of the level after it and the five whole stats, each followed by a
  // space, ending in CRLF: levelsBefore 89 gives "90 1327 2694 363 453 286 ", and the last entry
  // gives 92 and 1329; the two trailing zero stats are not written.
  QVERIFY2(copied.contains(QStringLiteral("\r\n90 1327 2694 363 453 286 \r\n")), qPrintable(copied));
  QVERIFY(copied.endsWith(QStringLiteral("92 1329 2694 363 453 286 \r\n")));

  // Stopping clears the recorded entries and puts the tools fields back to the defaults checked
  // below, after which copying is refused again.
  form.SaveButton->Click();
  QCOMPARE(form.SaveButton->caption(), QStringLiteral("保存"));
  QCOMPARE(Options().Recording, 0);
  QVERIFY(recorded.empty());
  QCOMPARE(QString::fromStdString(Tools().DropRangeField), QStringLiteral("4 4 4 4 4;0 0 0 0 0"));
  QCOMPARE(QString::fromStdString(Tools().BonusRangeField), QStringLiteral("0 0 0 0 0;10 10 10 10 10"));
  QVERIFY(Tools().ObtainedStatsField.empty());
  QCOMPARE(QString::fromStdString(Tools().ObtainedLevelField), QStringLiteral("1"));
  QVERIFY(!form.copySavedResults());
}

void ShellCommandsTest::statusAndTopmostSwitches() {
  QTemporaryDir dir;
  AppData data;
  openData(data, dir);
  MainWindow form;
  form.setAppData(&data);
  int applied = -1;
  form.setTopmostApplier([&](bool notTopmost) { applied = notTopmost ? 1 : 0; });

  form.setStatus(QStringLiteral("數據載入完成，共用12毫秒"));
  // The first toggle shows the name and version; the second brings back the status text that was
  // set before.
  form.toggleStatusText();
  QCOMPARE(form.status(), QStringLiteral("Zorvane v3.11b2"));
  form.toggleStatusText();
  QCOMPARE(form.status(), QStringLiteral("數據載入完成，共用12毫秒"));

  // The applier gets notTopmost true and Options().NotTopmost becomes 1, but nothing is written to
  // the user settings under 寵物愛好者/最前, so the read returns the given default "unset".
  form.toggleTopmost();
  QCOMPARE(applied, 1);
  QCOMPARE(Options().NotTopmost, 1);
  QCOMPARE(data.user.ReadString("寵物愛好者", "最前", "unset"), std::string("unset"));
  form.toggleTopmost();
  QCOMPARE(applied, 0);

  // With TitlesUnlock at 0 the custom name switch stays off.
  Options().TitlesUnlock = 0;
  form.toggleCustomName();
  QCOMPARE(Options().CustomName, 0);
}

void ShellCommandsTest::flyingPictureCrossesOnceAndWaits() {
  // Without companion data the timer stops itself.
  {
    MainWindow form;
    // Without companion data the first tick stops FlightTimer and no flying picture is made.
    form.startFlight();
    form.flightTick();
    QVERIFY(!form.FlightTimer.isActive());
    QVERIFY(!form.flyingPicture());
  }
  QTemporaryDir dir;
  // A petdata folder with a version file and a 24x16 f239.png is enough for opening the data to
  // set fullDataMode.
  QDir(dir.path()).mkpath(QStringLiteral("petdata"));
  QFile version(dir.filePath(QStringLiteral("petdata/version")));
  QVERIFY(version.open(QIODevice::WriteOnly));
  version.write("201");
  version.close();
  QImage picture(24, 16, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  QVERIFY(picture.save(dir.filePath(QStringLiteral("petdata/f239.png"))));
  AppData data;
  openData(data, dir);
  QVERIFY(data.companion.fullDataMode);
  MainWindow form;
  form.setAppData(&data);
  form.loadData();
  QVERIFY(form.flyingPicture());
  // After loadData the picture waits at x 282, y 79.
  QCOMPARE(form.flyingPicture()->pos(), QPoint(282, 79));
  QVERIFY(form.status().startsWith(QStringLiteral("數據載入完成，共用")));
  // startFlight sets a step of 2, so the first tick moves the picture from 282 to 280.
  form.startFlight();
  QCOMPARE(form.flightStep(), 2);
  form.flightTick();
  QCOMPARE(form.flyingPicture()->x(), 280);
  int ticks = 1;
  // The cap of 1000 ticks makes a timer that never stops fail the test instead of looping forever.
  while (form.FlightTimer.isActive() && ticks < 1000) {
    form.flightTick();
    ++ticks;
  }
  QVERIFY(!form.FlightTimer.isActive());
  // After n ticks x is 282 − 2n: tick 166 reaches −50 and tick 167 would reach −52, so on that
  // tick the picture is put back at 282 and the timer stops.
  QCOMPARE(ticks, 167);  // from 282 past −50 in steps of 2
  QCOMPARE(form.flyingPicture()->x(), 282);
  // The next crossing's height and step are only known to lie in 20..139 and 2..15, so ranges are
  // checked.
  QVERIFY(form.flyingPicture()->y() >= 20 && form.flyingPicture()->y() <= 139);
  QVERIFY(form.flightStep() >= 2 && form.flightStep() <= 15);
}

void ShellCommandsTest::badgePictureFromTheSettings() {
  QTemporaryDir dir;
  QImage badge(10, 10, QImage::Format_RGB32);
  badge.fill(Qt::yellow);
  QVERIFY(badge.save(dir.filePath(QStringLiteral("badge.bmp"))));
  QFile broken(dir.filePath(QStringLiteral("broken.gif")));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write("GIF89a not really");
  broken.close();
  AppData data;
  openData(data, dir);
  // The highest unlock switches the badge settings on.
  data.user.WriteString(kManualSection, kManualFreedom, ManualMarker(kManualFreedom));
  data.user.WriteString(kSettingSection, "徽章圖", "badge.bmp");
  data.user.WriteString(kSettingSection, "徽章提示", "我的徽章");
  {
    MainWindow form;
    form.setAppData(&data);
    QCOMPARE(Options().TitlesUnlock, 2);
    const QImage shown = form.BadgePicture->pixmap().toImage();
    // The 10x10 picture is drawn 2 pixels in on a 14x14 transparent canvas: (2, 2) is yellow and
    // (1, 1) has alpha 0.
    QCOMPARE(shown.size(), QSize(14, 14));
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::yellow));
    QCOMPARE(shown.pixelColor(1, 1).alpha(), 0);
    QCOMPARE(form.BadgePicture->toolTip(), QStringLiteral("我的徽章"));
  }
  // An unreadable picture leaves the usual badge in place.
  data.user.WriteString(kSettingSection, "徽章圖", "broken.gif");
  // The second form is made before setAppData so its default badge can be compared with the one
  // left after the broken file fails to load.
  MainWindow form;
  const QImage before = form.BadgePicture->pixmap().toImage();
  form.setAppData(&data);
  QCOMPARE(form.BadgePicture->pixmap().toImage(), before);
}

// Unlike the tour test, this one uses the real tools, main and cluster windows joined by
// WireShellHooks, so the tour presses real buttons.
void ShellCommandsTest::tourPressesTheClusterWindowsButtons() {
  QTemporaryDir dir;
  AppData data;
  openData(data, dir);
  data.loadCatalogue();
  ToolsWindow tools;
  MainWindow main;
  Cluster cluster(main, tools, data);
  WireShellHooks(cluster);
  main.setAppData(&data);
  cluster.loadData();
  main.show();
  // Options() is process-wide, so the simple view is forced; step 3 then presses 結果分析 in the
  // single analysis window.
  if (Options().ResultView != 0) main.toggleResultView();
  // Only the first Return needs text: it starts the tour, and the next two calculate the text the
  // tour itself puts in, reaching step 3.
  for (const char* text : {"新手", "", ""}) {
    if (*text) main.StatsField->setText(QString::fromUtf8(text));
    QTest::keyClick(main.StatsField, Qt::Key_Return);
  }
  QCOMPARE(main.tourStep(), 3);
  // Step 3 pressed 結果分析 in the single analysis window.
  QVERIFY(cluster.singleIfCreated());
  QVERIFY(cluster.single().form().analysisPanelVisible);
  // Two ticks reach step 5, Return moves to 6 and one more tick to 7, as in the tour test.
  main.tipTick();
  main.tipTick();
  QTest::keyClick(main.StatsField, Qt::Key_Return);
  main.tipTick();
  QCOMPARE(main.tourStep(), 7);
  // At step 7 the explanation lands in the single window's result list tooltip; only its first 10
  // characters are compared.
  QCOMPARE(cluster.single().ResultList->toolTip().left(10), QStringLiteral("這個數字叫表觀檔次,"));
  main.tipTick();
  QCOMPARE(main.tourStep(), 0);
  cluster.hideAll();
}

// The loading at start says so when the data directory cannot be written (here a place
// below a file, which nothing can be made in whoever runs the program).
void ShellCommandsTest::aDataDirectoryThatCannotBeWrittenIsSaidAtStart() {
  QTemporaryDir dir;
  AppData data;
  openData(data, dir);
  MainWindow form;
  form.setAppData(&data);
  form.loadData();
  // A writable data directory gives no 無法寫入 note in the status.
  QVERIFY(!form.status().contains(QStringLiteral("無法寫入")));
  QFile file(dir.filePath(QStringLiteral("file")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  // A path below a regular file can never be created, so the second load has to report it with the
  // text DataDirectoryWarning gives for that path.
  data.directory = dir.filePath(QStringLiteral("file/sub")).toStdString();
  MainWindow second;
  second.setAppData(&data);
  second.loadData();
  QCOMPARE(second.status(), QString::fromStdString(DataDirectoryWarning(data.directory)));
  QVERIFY(second.status().contains(QStringLiteral("不會儲存")));
}

QTEST_MAIN(ShellCommandsTest)
#include "shellcommands_test.moc"
