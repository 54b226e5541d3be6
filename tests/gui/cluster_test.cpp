// The window cluster: answers in the analysis window of the current view, windows created
// on first use, docking of hidden windows, the shared command keys, and the details view
// loading the answer into the simulation window.
#include "windows/main/cluster.h"

#include <QtTest>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/shelltexts.h"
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
  void upAndDownKeepTheStatColours();
  void anUnusableLineClearsTheAnswers();
  void aRunningCalculationShowsAndStops();
  void openWindowsCoverNoOther();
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
  QCOMPARE(Options().ResultView, 1);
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
  // Its usual place (20, -195) would cover the main window's top edge: it stands just clear.
  QCOMPARE(pet->x(), f.main.x() + 20);
  QVERIFY(pet->y() <= f.main.y() - 195 && pet->y() >= f.main.y() - 205);
  QVERIFY(!pet->mask().translated(pet->pos()).intersects(f.main.mask().translated(f.main.pos())));
  QTest::keyClick(pet->SearchBox, Qt::Key_F, Qt::AltModifier);
  QVERIFY(!pet->isVisible());
  QCOMPARE(f.cluster.petDataState(), 0);

  // Alt+A makes the pet data window an ordinary window, and back.
  QTest::keyClick(f.main.StatsField, Qt::Key_F, Qt::AltModifier);
  QVERIFY(pet->windowFlags() & Qt::WindowStaysOnTopHint);
  QTest::keyClick(pet->SearchBox, Qt::Key_A, Qt::AltModifier);
  QCOMPARE(Options().NotTopmost, 1);
  QVERIFY(!(pet->windowFlags() & Qt::WindowStaysOnTopHint));
  QVERIFY(pet->isVisible());
  QTest::keyClick(pet->SearchBox, Qt::Key_A, Qt::AltModifier);
  QCOMPARE(Options().NotTopmost, 0);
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
  QVERIFY(f.tools.FeedingPanel->isVisibleTo(&f.tools));
}

void ClusterTest::upAndDownKeepTheStatColours() {
  // Down in the simulation window loads the next answer as a click on its row does: the
  // stat labels are painted against the typed stats, not left plain.
  Fixture f;
  f.calculate("18 30 11 25 26", "1", "1妖狐91 105 40 32 33");
  PetAnalysisWindow* single = f.cluster.singleIfCreated();
  QVERIFY(single && single->ResultList->count() > 2);
  Press(single->DetailsButton);
  SimulationWindow* sim = f.cluster.simulationIfCreated();
  QVERIFY(sim && sim->isVisible());
  const int row = single->ResultList->selected();
  QTest::keyClick(sim, Qt::Key_Down);
  QCOMPARE(single->ResultList->selected(), row + 1);
  QCOMPARE(sim->HpLabel->backColor(), QColor(Qt::white));
  QTest::keyClick(sim, Qt::Key_Up);
  QCOMPARE(single->ResultList->selected(), row);
  QCOMPARE(sim->HpLabel->backColor(), QColor(Qt::white));
}

void ClusterTest::anUnusableLineClearsTheAnswers() {
  // After a calculation, Enter on a line without five or seven stats: the answers of the
  // line before leave the window, and the status line says what is wrong.
  Fixture f;
  Main().NameLabel = "鬼靈";
  f.calculate(kGhostGrades, "90", kGhost);
  PetAnalysisWindow* single = f.cluster.singleIfCreated();
  QVERIFY(single && single->ResultList->count() >= 2);
  const QString message = QStringLiteral("當前能力必須是5項或7項");
  for (const char* line : {"92 106 40 32", "abc", ""}) {
    f.calculate(kGhostGrades, "90", kGhost);
    QVERIFY(single->DetailsButton->isVisible());
    f.main.StatsField->setText(QString::fromUtf8(line));
    QTest::keyClick(f.main.StatsField, Qt::Key_Return);
    QCOMPARE(f.main.status(), message);
    QCOMPARE(single->ResultList->count(), 1);
    QCOMPARE(single->ResultList->item(0), message);
    QVERIFY(!single->DetailsButton->isVisible());
  }
}

// While the search runs the windows say so and the answers of the line before are gone; the
// program keeps answering, and Q or the calculate button (reading 停止) ends the search.
void ClusterTest::aRunningCalculationShowsAndStops() {
  Fixture f;
  Main().NameLabel = "鬼靈";
  const QString running = QString::fromUtf8(kCalculatingCaption);
  const QString stopped = QString::fromUtf8(kCalculationStoppedCaption);
  for (const bool byButton : {false, true}) {
    f.calculate(kGhostGrades, "90", kGhost);
    PetAnalysisWindow* single = f.cluster.singleIfCreated();
    QVERIFY(single && single->ResultList->count() >= 2);
    QVERIFY(single->DetailsButton->isVisible());
    // A wild pet at 能力倍率 1 with unknown grades: a long search.
    f.main.RatioField->setText(QStringLiteral("1"));
    bool seenRunning = false;
    // At the search's first pump of the events.
    QTimer::singleShot(0, [&] {
      seenRunning = Engine().busy;
      QCOMPARE(f.main.status(), running);
      QCOMPARE(single->ResultList->count(), 1);
      QCOMPARE(single->ResultList->item(0), running);
      QVERIFY(!single->DetailsButton->isVisible());
      QCOMPARE(f.main.CalcButton->caption(), QStringLiteral("停止"));
      QVERIFY(!f.main.StatsField->isEnabled());
      // Enter while it runs neither stops it nor starts another.
      QTest::keyClick(&f.main, Qt::Key_Return);
      QVERIFY(Engine().busy);
      if (byButton)
        Press(f.main.CalcButton);
      else
        QTest::keyClick(&f.main, Qt::Key_Q);
    });
    f.calculate("", "1", "91 105 40 32 33");
    QVERIFY(seenRunning);
    QVERIFY(!Engine().busy);
    QVERIFY(!Engine().completed);
    QCOMPARE(f.main.status(), stopped);
    QCOMPARE(f.main.CalcButton->caption(), QStringLiteral("計算"));
    QVERIFY(f.main.StatsField->isEnabled());
    QVERIFY2(single->ResultList->count() >= 1 && single->ResultList->item(0).contains(QStringLiteral("中斷")),
             qPrintable(single->ResultList->item(0)));
    f.main.RatioField->setText(QStringLiteral("20"));
  }
  // The next calculation's status line does not keep the message about the one before, nor
  // does the one after an unusable line.
  for (const char* before : {"", "abc"}) {
    if (*before) f.calculate(kGhostGrades, "90", before);
    f.calculate(kGhostGrades, "90", kGhost);
    QVERIFY(f.main.status() != stopped);
    QVERIFY(f.main.status() != QStringLiteral("當前能力必須是5項或7項"));
    QVERIFY(f.main.status() != running);
    QVERIFY(f.cluster.singleIfCreated()->ResultList->count() >= 2);
  }
}

void ClusterTest::openWindowsCoverNoOther() {
  // The single-pet analysis, then the simulation window with an answer, then the pet data
  // window: the pet data window's usual place lies on the simulation window, so it moves
  // out of the way; the others keep their usual places.
  Fixture f;
  Main().NameLabel = "鬼靈";
  f.calculate(kGhostGrades, "90", kGhost);
  PetAnalysisWindow* single = f.cluster.singleIfCreated();
  QVERIFY(single);
  Press(single->DetailsButton);
  SimulationWindow* sim = f.cluster.simulationIfCreated();
  QVERIFY(sim && sim->isVisible());
  QCOMPARE(sim->pos(), f.main.pos() + QPoint(-252, -141));
  QTest::keyClick(f.main.StatsField, Qt::Key_F, Qt::AltModifier);
  PetDataWindow* pet = f.cluster.petDataIfCreated();
  QVERIFY(pet && pet->isVisible());
  QCOMPARE(single->pos(), f.main.pos() + QPoint(14, -139));
  QCOMPARE(sim->pos(), f.main.pos() + QPoint(-252, -141));
  auto face = [](const QWidget* w) {
    return (w->mask().isEmpty() ? w->rect() : w->mask().boundingRect()).translated(w->pos());
  };
  const QList<const QWidget*> windows{single, sim, pet};
  for (int i = 0; i < windows.size(); ++i)
    for (int j = i + 1; j < windows.size(); ++j)
      QVERIFY2(!face(windows[i]).intersects(face(windows[j])),
               qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
  // It moved the shortest way: straight up, just clear of the simulation window.
  QCOMPARE(pet->x(), f.main.x() - 220);
  QCOMPARE(face(pet).bottom() + 1, face(sim).top());
}

void ClusterTest::libraryReadListsSavedPets() {
  Fixture f;
  f.calculate(kGhostGrades, "90", kGhost);
  f.cluster.simulation();
  f.cluster.singleIfCreated()->pressDetails();
  SimulationWindow* sim = f.cluster.simulationIfCreated();
  QVERIFY(sim && sim->isVisible());
  // Ctrl+D with an empty library opens nothing and says why.
  QTest::keyClick(sim, Qt::Key_D, Qt::ControlModifier);
  QVERIFY(!f.cluster.libraryIfCreated());
  QCOMPARE(f.main.status(), QString::fromUtf8(kLibraryEmptyStatus));
  // The picture view of a species without a picture says so too.
  sim->ViewButtons[1]->Click();
  QCOMPARE(f.main.status(), QString::fromUtf8(kNoPictureStatus));
  sim->ViewButtons[0]->Click();
  // Saving, then Ctrl+D: the library window lists the pet.
  Press(sim->SaveButton);
  QTest::qWait(10);
  QVERIFY(f.main.status().startsWith(QString::fromUtf8(kSavedStatus) + QStringLiteral("1 ")));
  QCOMPARE(static_cast<int>(ReadLibrary(f.data.user).size()), 1);
  QTest::keyClick(sim, Qt::Key_D, Qt::ControlModifier);
  LibraryAnalysisWindow* library = f.cluster.libraryIfCreated();
  QVERIFY(library && library->isVisible());
  QCOMPARE(library->LibraryList->count(), 1);
  // A second save while the list shows refreshes it.
  Options().SimSourceKind = kSourceAnswer;
  SimWindow().SavedNumber = 0;
  Press(sim->SaveButton);
  QTest::qWait(10);
  QCOMPARE(library->LibraryList->count(), 2);
  // Choosing a line opens that entry in the simulation window.
  library->LibraryList->setSelected(0);
  f.cluster.openLibraryEntry(1);
  QCOMPARE(Options().SimSourceKind, static_cast<int>(kSourceLibrary));
  // A delete is one click, and Ctrl+Z brings the pet back in its place, with the sightings
  // the web edition keeps for it.
  const std::string first = ReadLibraryValue(f.data.user, 1);
  QVERIFY(f.data.user.Update([](SettingsEdit& edit) { return WriteLibrarySightings(edit, {{"s=1&l=90"}}); }));
  library->LibraryList->setSelected(0);
  QTest::mouseClick(library->LibraryList, Qt::LeftButton, {}, QPoint(40, 8));
  QVERIFY(library->DeleteButton->isVisible());
  Press(library->DeleteButton);
  QCOMPARE(library->LibraryList->count(), 1);
  QVERIFY(f.main.status().startsWith(QStringLiteral("已刪除 ")));
  QVERIFY(f.main.status().endsWith(QStringLiteral("按 Ctrl+Z 復原")));
  QTest::keyClick(library, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(library->LibraryList->count(), 2);
  QCOMPARE(ReadLibraryValue(f.data.user, 1), first);
  QVERIFY(ReadLibrarySightings(f.data.user) == (std::map<int, std::vector<std::string>>{{1, {"s=1&l=90"}}}));
  QVERIFY(f.main.status().startsWith(QStringLiteral("已復原 ")));
  // Nothing more to undo.
  QTest::keyClick(library, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(library->LibraryList->count(), 2);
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
  Options().NotTopmost = 1;
  f.cluster.applyTopmost();
  SimulationWindow& sim = f.cluster.simulation();
  f.cluster.applyTopmost();
  QVERIFY(!(sim.windowFlags() & Qt::WindowStaysOnTopHint));
  QVERIFY(!(pet->windowFlags() & Qt::WindowStaysOnTopHint));
  Options().NotTopmost = 0;
}

void ClusterTest::ctrlFPreparesTheSimulationPage() {
  Fixture f;
  Options().SimSourceKind = kSourceAnswer;
  QTest::keyClick(f.main.StatsField, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(f.cluster.simulationIfCreated());
  QCOMPARE(Options().SimSourceKind, static_cast<int>(kSourceTools));
  QTRY_COMPARE(f.tools.page(), 3);
  QVERIFY(f.cluster.petDataIfCreated() && f.cluster.petDataIfCreated()->isVisible());
  // The tools window's library button reads the library: nothing to show while it is empty.
  QTest::keyClick(f.main.StatsField, Qt::Key_D, Qt::ControlModifier);
  QVERIFY(!f.cluster.libraryIfCreated());
}

QTEST_MAIN(ClusterTest)
#include "cluster_test.moc"
