// The window cluster: answers in the analysis window of the current view, windows created
// on first use, docking of hidden windows, the shared command keys, and the details view
// loading the answer into the simulation window.
#include "windows/main/cluster.h"

#include <QtTest>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/simform.h"
#include "clusterfixture.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "simulation/librarystore.h"
#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/appdata.h"
#include "windows/main/mainwindow.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/simulation/simulationwindow.h"
#include "windows/tools/toolswindow.h"

using namespace zorvane;

namespace {

constexpr const char* kGhost = "90血1327魔2694攻363防453敏286";
constexpr const char* kGhostGrades = "9 21 27 25 33";  // 鬼靈

void Press(TImageControl* c) {
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
}

using Fixture = ClusterFixture;

}  // namespace

class ClusterTest : public QObject {
  Q_OBJECT
 private slots:
  void enterShowsTheAnswersInTheViewsWindow();
  void movingTheMainWindowMovesHiddenWindows();
  void sharedKeysWorkInEveryWindow();
  void detailsLoadTheAnswerIntoTheSimulation();
  void libraryReadListsSavedPets();
  void petDataRequestedWhileLoadingOpensAfterLoading();
  void petDataCtrlEnterCalculates();
  void ctrlFPreparesTheSimulationPage();
};

void ClusterTest::enterShowsTheAnswersInTheViewsWindow() {
  Fixture f;
  QVERIFY(!f.cluster.singleIfCreated());
  f.calculate(kGhostGrades, "90", kGhost);
  PetAnalysisWindow* single = f.cluster.singleIfCreated();
  QVERIFY(single);
  QVERIFY(single->isVisible());
  QVERIFY(single->ResultList->count() > 1);
  QCOMPARE(single->pos(), f.main.pos() + QPoint(14, -139));
  QVERIFY(!f.cluster.libraryIfCreated());

  // "全": the next calculation lists in the library window, which replaces the single one.
  Press(f.main.ViewButton);
  QCOMPARE(f.main.ViewButton->caption(), QStringLiteral("全"));
  QCOMPARE(Session().ResultView, 1);
  f.main.StatsField->setFocus();
  QTest::keyClick(f.main.StatsField, Qt::Key_Return);
  LibraryAnalysisWindow* library = f.cluster.libraryIfCreated();
  QVERIFY(library);
  QVERIFY(library->isVisible());
  QVERIFY(!single->isVisible());
  QVERIFY(library->ResultList->count() > 1);
  QCOMPARE(library->pos(), f.main.pos() + QPoint(-290, 162));
  // Alt+W returns to "簡" and the library window goes.
  QTest::keyClick(f.main.StatsField, Qt::Key_W, Qt::AltModifier);
  QCOMPARE(f.main.ViewButton->caption(), QStringLiteral("簡"));
  QVERIFY(!library->isVisible());
  // Windows are kept: the next calculation reuses the single window.
  QTest::keyClick(f.main.StatsField, Qt::Key_Return);
  QCOMPARE(f.cluster.singleIfCreated(), single);
  QVERIFY(single->isVisible());
}

void ClusterTest::movingTheMainWindowMovesHiddenWindows() {
  Fixture f;
  f.main.move(900, 600);
  PetDataWindow& pet = f.cluster.petData();
  PetAnalysisWindow& single = f.cluster.single();
  QVERIFY(!pet.isVisible());
  const QPoint petAt = pet.pos(), singleAt = single.pos(), toolsAt = f.tools.pos();
  f.main.move(f.main.pos() + QPoint(-30, 10));
  QCOMPARE(pet.pos(), petAt + QPoint(-30, 10));
  QCOMPARE(single.pos(), singleAt + QPoint(-30, 10));
  QCOMPARE(f.tools.pos(), toolsAt + QPoint(-30, 10));
}

void ClusterTest::sharedKeysWorkInEveryWindow() {
  Fixture f;
  // Alt+F toggles the pet data window, placed above the main window.
  QTest::keyClick(f.main.StatsField, Qt::Key_F, Qt::AltModifier);
  PetDataWindow* pet = f.cluster.petDataIfCreated();
  QVERIFY(pet);
  QVERIFY(pet->isVisible());
  QCOMPARE(f.cluster.petDataState(), 1);
  QCOMPARE(pet->pos(), f.main.pos() + QPoint(20, -195));
  QTest::keyClick(pet->SearchBox, Qt::Key_F, Qt::AltModifier);
  QVERIFY(!pet->isVisible());
  QCOMPARE(f.cluster.petDataState(), 0);

  // Alt+A makes the pet data window an ordinary window, and back.
  QTest::keyClick(f.main.StatsField, Qt::Key_F, Qt::AltModifier);
  QVERIFY(pet->windowFlags() & Qt::WindowStaysOnTopHint);
  QTest::keyClick(pet->SearchBox, Qt::Key_A, Qt::AltModifier);
  QCOMPARE(Session().NotTopmost, 1);
  QVERIFY(!(pet->windowFlags() & Qt::WindowStaysOnTopHint));
  QVERIFY(pet->isVisible());
  QTest::keyClick(pet->SearchBox, Qt::Key_A, Qt::AltModifier);
  QCOMPARE(Session().NotTopmost, 0);
  QVERIFY(pet->windowFlags() & Qt::WindowStaysOnTopHint);

  // Shift+W in the pet data window's search box hides the whole cluster; the box gets no "W".
  f.calculate(kGhostGrades, "90", kGhost);
  QVERIFY(f.cluster.singleIfCreated()->isVisible());
  pet->SearchBox->clear();
  QTest::keyClick(pet->SearchBox, Qt::Key_W, Qt::ShiftModifier);
  QVERIFY(pet->SearchBox->text().isEmpty());
  QVERIFY(!pet->isVisible());
  QVERIFY(!f.cluster.singleIfCreated()->isVisible());
  QVERIFY(!f.main.isVisible());
  QVERIFY(!f.tools.isVisible());
  QCOMPARE(f.cluster.petDataState(), 0);
  // Showing the main window again brings the tools window along.
  f.main.show();
  QVERIFY(f.tools.isVisible());
}

void ClusterTest::detailsLoadTheAnswerIntoTheSimulation() {
  Fixture f;
  Main().NameLabel = "鬼靈";
  f.calculate(kGhostGrades, "90", kGhost);
  PetAnalysisWindow* single = f.cluster.singleIfCreated();
  QVERIFY(single && single->DetailsButton->isVisible());
  QVERIFY(!f.cluster.simulationIfCreated());
  Press(single->DetailsButton);
  SimulationWindow* sim = f.cluster.simulationIfCreated();
  QVERIFY(sim);
  QVERIFY(sim->isVisible());
  QCOMPARE(sim->LevelLabel->caption(), QStringLiteral("90"));
  QCOMPARE(sim->HpLabel->caption().section(QLatin1Char('.'), 0, 0), QStringLiteral("1327"));
  // The main window's left is within 50 pixels of the tools window's: up and left of it.
  QCOMPARE(sim->pos(), f.main.pos() + QPoint(-252, -141));
  // The stats equal the typed ones: the stat labels are painted white.
  QCOMPARE(sim->HpLabel->backColor(), QColor(Qt::white));
  // The feeding button opens the tools window's feeding planner.
  Press(sim->FeedingButton);
  QTRY_COMPARE(f.tools.page(), 5);
  QVERIFY(f.tools.Pdssy->isVisibleTo(&f.tools));
}

void ClusterTest::libraryReadListsSavedPets() {
  Fixture f;
  f.calculate(kGhostGrades, "90", kGhost);
  f.cluster.simulation();
  f.cluster.singleIfCreated()->pressDetails();
  SimulationWindow* sim = f.cluster.simulationIfCreated();
  QVERIFY(sim && sim->isVisible());
  // Ctrl+D with an empty library opens nothing.
  QTest::keyClick(sim, Qt::Key_D, Qt::ControlModifier);
  QVERIFY(!f.cluster.libraryIfCreated());
  // Saving, then Ctrl+D: the library window lists the pet.
  Press(sim->SaveButton);
  QTest::qWait(10);
  QCOMPARE(static_cast<int>(ReadLibrary(f.data.user).size()), 1);
  QTest::keyClick(sim, Qt::Key_D, Qt::ControlModifier);
  LibraryAnalysisWindow* library = f.cluster.libraryIfCreated();
  QVERIFY(library && library->isVisible());
  QCOMPARE(library->LibraryList->count(), 1);
  // A second save while the list shows refreshes it.
  Session().SimSourceKind = kSourceAnswer;
  SimWindow().SavedNumber = 0;
  Press(sim->SaveButton);
  QTest::qWait(10);
  QCOMPARE(library->LibraryList->count(), 2);
  // Choosing a line opens that entry in the simulation window.
  library->LibraryList->setSelected(0);
  f.cluster.openLibraryEntry(1);
  QCOMPARE(Session().SimSourceKind, static_cast<int>(kSourceLibrary));
}

void ClusterTest::petDataRequestedWhileLoadingOpensAfterLoading() {
  // With companion data the loading step makes the pet data window; a press before that waits.
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("petdata")));
  qputenv("ZORVANE_DATA_DIR", dir.path().toUtf8());
  AppData data;
  data.open();
  QVERIFY(data.companion.Present());
  ToolsWindow tools;
  MainWindow main;
  Cluster cluster(main, tools, data);
  main.show();
  main.setStatus(QStringLiteral("數據載入中，請稍候"));
  QTest::mouseClick(main.PetDataButton, Qt::LeftButton);
  QCOMPARE(cluster.petDataState(), 2);
  QVERIFY(!cluster.petDataIfCreated());
  main.loadData();
  QVERIFY(cluster.petDataIfCreated());
  QTRY_VERIFY(cluster.petDataIfCreated()->isVisible());
  QCOMPARE(cluster.petDataState(), 1);
  cluster.hideAll();
}

void ClusterTest::petDataCtrlEnterCalculates() {
  Fixture f;
  f.main.GradesField->setText(QString::fromUtf8(kGhostGrades));
  f.main.LevelField->setText(QStringLiteral("90"));
  f.main.StatsField->setText(QString::fromUtf8(kGhost));
  f.main.storeFields();
  f.cluster.togglePetData();
  PetDataWindow* pet = f.cluster.petDataIfCreated();
  QVERIFY(pet && pet->isVisible());
  QTest::keyClick(pet, Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(f.cluster.singleIfCreated());
  QVERIFY(f.cluster.singleIfCreated()->isVisible());
  // The simulation window follows not-topmost as the pet data window does.
  Session().NotTopmost = 1;
  f.cluster.applyTopmost();
  SimulationWindow& sim = f.cluster.simulation();
  f.cluster.applyTopmost();
  QVERIFY(!(sim.windowFlags() & Qt::WindowStaysOnTopHint));
  QVERIFY(!(pet->windowFlags() & Qt::WindowStaysOnTopHint));
  Session().NotTopmost = 0;
}

void ClusterTest::ctrlFPreparesTheSimulationPage() {
  Fixture f;
  Session().SimSourceKind = kSourceAnswer;
  QTest::keyClick(f.main.StatsField, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(f.cluster.simulationIfCreated());
  QCOMPARE(Session().SimSourceKind, static_cast<int>(kSourceTools));
  QTRY_COMPARE(f.tools.page(), 3);
  QVERIFY(f.cluster.petDataIfCreated() && f.cluster.petDataIfCreated()->isVisible());
  // The tools window's library button reads the library: nothing to show while it is empty.
  QTest::keyClick(f.main.StatsField, Qt::Key_D, Qt::ControlModifier);
  QVERIFY(!f.cluster.libraryIfCreated());
}

QTEST_MAIN(ClusterTest)
#include "cluster_test.moc"
