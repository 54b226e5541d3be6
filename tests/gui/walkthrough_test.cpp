// A new player's first session, driven through the real windows with mouse and keys: choose
// 鬼靈 in the pet data window, type its level-90 stats, calculate, open 結果分析 and 掉檔概率,
// open 詳細資訊, level the pet to 100 in the simulation window, save it, open the library
// (Ctrl+D), rename and delete it. With ZORVANE_SCREENSHOT_DIR set every step leaves pictures
// of the windows (and of the whole screen when run on a real display).
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <cstdlib>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/simform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "simulation/librarystore.h"
#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/appdata.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/simulation/simulationwindow.h"
#include "windows/tools/toolswindow.h"

using namespace zorvane;

namespace {

void Press(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2)); }

/// Clicks line row of a skinned list (scrolled into view first).
void ClickRow(TImageList* list, int row) {
  list->setFListTop(row);
  for (int y = 0; y < list->height(); ++y)
    if (list->model().itemAt(10, y) == row) {
      QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, y + 2));
      return;
    }
  QFAIL("row not on screen");
}

/// Types text as key presses (characters outside Latin-1 as input without a key code).
void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(w, QString(c));
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

int RowOf(const TImageList* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i).trimmed() == text) return i;
  return -1;
}

}  // namespace

class WalkthroughTest : public QObject {
  Q_OBJECT
 private slots:
  void firstSession();

 private:
  void shoot(const char* step);
  Cluster* m_cluster = nullptr;
};

void WalkthroughTest::shoot(const char* step) {
  const char* dir = std::getenv("ZORVANE_SCREENSHOT_DIR");
  if (!dir || !m_cluster) return;
  QTest::qWait(50);
  const QString base = QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromUtf8(step);
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    if (QScreen* s = QGuiApplication::primaryScreen())
      s->grabWindow(0).save(base + QStringLiteral("-screen.png"));
    return;
  }
  const std::pair<const char*, QWidget*> windows[] = {
      {"main", &m_cluster->mainWindow()},         {"tools", &m_cluster->toolsWindow()},
      {"petdata", m_cluster->petDataIfCreated()}, {"simulation", m_cluster->simulationIfCreated()},
      {"single", m_cluster->singleIfCreated()},   {"library", m_cluster->libraryIfCreated()}};
  for (const auto& [name, w] : windows)
    if (w && w->isVisible())
      w->grab().save(base + QLatin1Char('-') + QString::fromUtf8(name) + QStringLiteral(".png"));
}

void WalkthroughTest::firstSession() {
  QTemporaryDir dir;
  qputenv("ZORVANE_DATA_DIR", dir.path().toUtf8());
  AppData data;
  data.open();
  ToolsWindow tools;
  MainWindow main;
  Cluster cluster(main, tools, data);
  m_cluster = &cluster;
  tools.show();
  main.show();
  main.loadData();  // the loading timer's tick
  shoot("01-start");

  // 1. The pet-data button opens the pet data window; typing the name finds 鬼靈.
  QTest::mouseClick(main.PetDataButton, Qt::LeftButton);
  PetDataWindow* pet = cluster.petDataIfCreated();
  QVERIFY(pet && pet->isVisible());
  Type(pet->SearchBox, QStringLiteral("鬼靈"));
  const int row = RowOf(pet->List, QStringLiteral("鬼靈"));
  QVERIFY2(row >= 0, "鬼靈 is listed");
  ClickRow(pet->List, row);
  QCOMPARE(main.GradesField->text(), QStringLiteral("9 21 27 25 33"));
  QCOMPARE(QString::fromStdString(Main().NameLabel), QStringLiteral("鬼靈"));
  shoot("02-petdata");

  // 2. Level and stats typed into the main window; Enter calculates.
  main.LevelField->selectAll();
  QTest::keyClicks(main.LevelField, QStringLiteral("90"));
  main.StatsField->clear();
  QTest::keyClicks(main.StatsField, QStringLiteral("1327 2694 363 453 286"));
  QTest::keyClick(main.StatsField, Qt::Key_Return);
  PetAnalysisWindow* single = cluster.singleIfCreated();
  QVERIFY(single && single->isVisible());
  QVERIFY(single->ResultList->count() > 1);
  shoot("03-answers");

  // 3. 結果分析, then 掉檔概率 and its 計算.
  Press(single->AnalysisButton);
  QVERIFY(single->AnalysisPanelWidget->isVisible());
  shoot("04-analysis");
  // 掉檔概率 is offered for wild answers only; this pet was trained from level 19.
  if (single->AnalysisPanelWidget->subButtons[2]->isVisible()) {
    Press(single->AnalysisPanelWidget->subButtons[2]);
    QVERIFY(single->AnalysisPanelWidget->probability->isVisible());
    Press(single->AnalysisPanelWidget->probability->calcButton);
    QVERIFY(!SingleAnalysis().sumResult.empty());
  } else {
    QVERIFY(!SingleAnalysis().dropProbButtonVisible);
    QVERIFY(Engine().levelledPath);
  }
  shoot("05-probability");

  // 4. 詳細資訊: the first answer in the simulation window.
  Press(single->DetailsButton);
  SimulationWindow* sim = cluster.simulationIfCreated();
  QVERIFY(sim && sim->isVisible());
  QCOMPARE(sim->LevelLabel->caption(), QStringLiteral("90"));
  shoot("06-details");

  // 5. Level 100 through the target-level field and Enter; save.
  sim->TargetLevelField->setFocus();
  sim->TargetLevelField->selectAll();
  QTest::keyClicks(sim->TargetLevelField, QStringLiteral("100"));
  QTest::keyClick(sim->TargetLevelField, Qt::Key_Return);
  QCOMPARE(sim->LevelLabel->caption(), QStringLiteral("100"));
  shoot("07-level100");
  Press(sim->SaveButton);
  QTest::qWait(10);
  QCOMPARE(static_cast<int>(ReadLibrary(data.user).size()), 1);

  // 6. Ctrl+D: the library list.
  QTest::keyClick(sim, Qt::Key_D, Qt::ControlModifier);
  LibraryAnalysisWindow* library = cluster.libraryIfCreated();
  QVERIFY(library && library->isVisible());
  QCOMPARE(library->LibraryList->count(), 1);
  shoot("08-library");

  // 7. Rename: choose the line, type the name, 改名.
  ClickRow(library->LibraryList, 0);
  QVERIFY(library->RenameButton->isVisible());
  library->RenameField->clear();
  Type(library->RenameField, QStringLiteral("小鬼"));
  Press(library->RenameButton);
  QCOMPARE(QString::fromStdString(ReadLibrary(data.user).at(0).displayName()), QStringLiteral("小鬼"));
  QVERIFY(library->LibraryList->item(0).contains(QStringLiteral("小鬼")));
  shoot("09-renamed");

  // 8. Delete it: the library is empty again and its pet counts as unsaved.
  ClickRow(library->LibraryList, 0);
  Press(library->DeleteButton);
  QVERIFY(ReadLibrary(data.user).empty());
  QCOMPARE(library->LibraryList->count(), 0);
  QVERIFY(!library->DeleteButton->isVisible());
  shoot("10-deleted");
  m_cluster = nullptr;
}

QTEST_MAIN(WalkthroughTest)
#include "walkthrough_test.moc"
