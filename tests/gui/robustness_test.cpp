// A careless player in every window: bad text in every edit field, Enter in each, every
// visible button pressed and the window's keys typed, in the awkward states (before any
// calculation, with no answer, with an empty library, with one entry, during a running
// calculation, twice in a row). Nothing may crash or hang, and afterwards an ordinary
// calculation still lists its answers.
#include <QDesktopServices>
#include <QtTest>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/simform.h"
#include "clusterfixture.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "simulation/librarystore.h"
#include "windows/analysis/analysispanels.h"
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

constexpr const char* kGhost = "90血1327魔2694攻363防453敏286";
constexpr const char* kGhostGrades = "9 21 27 25 33";  // 鬼靈
constexpr const char* kFox = "1妖狐91 105 40 32 33";   // wild, with answers
constexpr const char* kFoxGrades = "18 30 11 25 26";

const QStringList& BadInputs() {
  static const QStringList inputs = {
      QString(),
      QStringLiteral("   "),
      QStringLiteral("abc"),
      QStringLiteral("９０ １３２７ ２６９４"),
      QStringLiteral("-5"),
      QStringLiteral("-1 -2 -3 -4 -5"),
      QStringLiteral("99999999999"),
      QStringLiteral("99999999999 99999999999 99999999999 99999999999 99999999999"),
      QString(2000, QLatin1Char('8')),
      QStringLiteral("，,,、 ,"),
      QStringLiteral("c"),
      QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0"),
  };
  return inputs;
}

/// The keys a player may hit in any window (not those that hide the cluster or quit).
const std::vector<std::pair<int, Qt::KeyboardModifiers>>& Keys() {
  static const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_Return, {}},
      {Qt::Key_Return, Qt::ControlModifier},
      {Qt::Key_Return, Qt::ShiftModifier},
      {Qt::Key_Up, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_PageUp, {}},
      {Qt::Key_PageDown, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_A, Qt::ControlModifier},
      {Qt::Key_C, Qt::ControlModifier},
      {Qt::Key_C, Qt::AltModifier},
      {Qt::Key_C, Qt::ShiftModifier},
      {Qt::Key_A, Qt::ShiftModifier},
      {Qt::Key_E, Qt::ShiftModifier},
      {Qt::Key_S, Qt::ShiftModifier},
      {Qt::Key_W, Qt::AltModifier},
      {Qt::Key_B, Qt::ControlModifier},
      {Qt::Key_Delete, {}},
      {Qt::Key_Backspace, {}},
      {Qt::Key_Left, {}},
      {Qt::Key_Right, {}},
  };
  return keys;
}

/// The whole cluster with the tools window shown; the calculation also sets the obtained level.
struct Fixture : ClusterFixture {
  Fixture() : ClusterFixture(true) {}

  void calculate(const char* grades, const char* level, const char* stats, const char* obtained = "1") {
    tools.ObtainedLevelField->setText(QString::fromUtf8(obtained));
    tools.storeFields();
    ClusterFixture::calculate(grades, level, stats);
  }

  /// After the abuse: the calculator is idle and an ordinary calculation in 智 mode lists answers.
  void checkStillCalculates() {
    QVERIFY(!cluster.context().state.busy);
    QVERIFY(main.StatsField->isEnabled());
    QTest::mouseClick(main.ModeButtons[0], Qt::LeftButton, {}, QPoint(5, 5));
    calculate(kFoxGrades, "1", kFox);
    AnalysisWindow* w = Options().ResultView == 0 ? static_cast<AnalysisWindow*>(cluster.singleIfCreated())
                                                  : cluster.libraryIfCreated();
    QVERIFY(w && w->isVisible());
    QVERIFY2(w->ResultList->count() > 1 && !w->ResultList->item(0).startsWith(QStringLiteral("無解")),
             qPrintable(w->ResultList->item(0)));
  }
};

/// Buttons whose press ends the program.
bool Skipped(const Fixture& f, const TImageControl* c) { return c == f.main.CloseButton; }

void Press(TImageControl* c) {
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
}

/// Every visible button of the window once (the window shown again when a press hid it).
void PressAll(Fixture& f, QWidget* window) {
  const QList<TImageControl*> buttons = window->findChildren<TImageControl*>();
  for (TImageControl* b : buttons) {
    if (Skipped(f, b) || !b->isVisible() || !b->isEnabled()) continue;
    Press(b);
    if (!window->isVisible()) window->show();
  }
}

/// Replaces the edit's text as typing does (the handlers that follow typing run).
void TypeOver(QLineEdit* e, const QString& text) {
  e->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(e, Qt::Key_Delete);
    return;
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(e, &press);
}

void TypeKeys(QWidget* target) {
  for (const auto& [key, mods] : Keys()) {
    QWidget* to = target->focusWidget() ? target->focusWidget() : target;
    QTest::keyClick(to, static_cast<Qt::Key>(key), mods);
  }
}

/// Bad text into every visible edit of the window with Enter after each, then every button
/// and the keys; twice, so that edits shown by the first round are reached too.
void Abuse(Fixture& f, QWidget* window) {
  if (!window->isVisible()) window->show();
  for (int round = 0; round < 2; ++round) {
    for (const QString& bad : BadInputs()) {
      const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
      for (QLineEdit* e : edits) {
        if (!e->isVisible() || !e->isEnabled()) continue;
        e->setFocus();
        TypeOver(e, bad);
        QTest::keyClick(e, Qt::Key_Return);
        if (!window->isVisible()) window->show();
      }
    }
    PressAll(f, window);
    TypeKeys(window);
    if (!window->isVisible()) window->show();
  }
}

}  // namespace

class RobustnessTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void mainWindow();
  void toolsWindowPages();
  void petDataWindow();
  void analysisWindowsBeforeAndWithoutAnswers();
  void analysisWindowsWithAnswers();
  void simulationWindow();
  void libraryEmptyAndWithOneEntry();
  void buttonsDuringARunningCalculation();
  void everythingDuringTheGuidedTour();

 public slots:
  void swallowUrl(const QUrl&) {}
};

void RobustnessTest::cleanupTestCase() {
  for (const char* scheme : {"http", "https", "file"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void RobustnessTest::initTestCase() {
  // The help and data-submission buttons open web pages: none may reach a browser here.
  for (const char* scheme : {"http", "https", "file"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "swallowUrl");
}

void RobustnessTest::mainWindow() {
  Fixture f;
  // Before any calculation, then with each mode selected in turn.
  Abuse(f, &f.main);
  for (TImageControl* mode : f.main.ModeButtons) {
    Press(mode);
    Abuse(f, &f.main);
  }
  f.checkStillCalculates();
}

void RobustnessTest::toolsWindowPages() {
  Fixture f;
  for (int tab = 1; tab <= 3; ++tab)
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
      f.tools.pressTab(tab, mods);
      QTest::qWait(400);  // the slide
      Abuse(f, &f.tools);
    }
  for (int sub = 1; sub <= 5; ++sub) {
    f.tools.pressTab(3, Qt::ControlModifier);
    QTest::qWait(400);
    f.tools.showSub(sub);
    Abuse(f, &f.tools);
  }
  f.checkStillCalculates();
}

void RobustnessTest::petDataWindow() {
  Fixture f;
  PetDataWindow& pet = f.cluster.petData();
  pet.show();
  Abuse(f, &pet);
  // The custom-species editor open, then with a custom species chosen.
  Press(pet.AddButton);
  Abuse(f, &pet);
  f.checkStillCalculates();
}

void RobustnessTest::analysisWindowsBeforeAndWithoutAnswers() {
  Fixture f;
  // Before any calculation.
  PetAnalysisWindow& single = f.cluster.single();
  single.show();
  Abuse(f, &single);
  LibraryAnalysisWindow& library = f.cluster.library();
  library.show();
  Abuse(f, &library);
  // A calculation without answers, then the windows again.
  f.calculate(kGhostGrades, "90", "90血1魔1攻1防1敏1");
  Abuse(f, &single);
  Options().ResultView = 1;
  f.calculate(kGhostGrades, "90", "90血1魔1攻1防1敏1");
  Abuse(f, &library);
  f.checkStillCalculates();
}

void RobustnessTest::analysisWindowsWithAnswers() {
  Fixture f;
  // Levelled answers with the species known and unknown, and wild answers known and unknown.
  const char* cases[][4] = {{kGhostGrades, "90", kGhost, "19"},
                            {"", "90", kGhost, "19"},
                            {kFoxGrades, "1", kFox, "1"},
                            {"", "1", kFox, "1"}};
  for (const auto& c : cases)
    for (int view : {0, 1}) {
      Options().ResultView = view;
      f.calculate(c[0], c[1], c[2], c[3]);
      QWidget* w =
          view == 0 ? static_cast<QWidget*>(f.cluster.singleIfCreated()) : f.cluster.libraryIfCreated();
      QVERIFY(w);
      QVERIFY2(!static_cast<AnalysisWindow*>(w)->ResultList->item(0).startsWith(QStringLiteral("無解")),
               qPrintable(QString::fromUtf8(c[2]) + QString::number(view) +
                          static_cast<AnalysisWindow*>(w)->ResultList->item(0)));
      Abuse(f, w);
      if (SimulationWindow* sim = f.cluster.simulationIfCreated()) Abuse(f, sim);
    }
  f.checkStillCalculates();
}

void RobustnessTest::simulationWindow() {
  Fixture f;
  // Opened empty (nothing loaded yet), then with an answer loaded by 詳細資訊.
  SimulationWindow& sim = f.cluster.simulation();
  sim.show();
  Abuse(f, &sim);
  f.calculate(kFoxGrades, "1", kFox);
  Press(f.cluster.singleIfCreated()->DetailsButton);
  QVERIFY(sim.isVisible());
  Abuse(f, &sim);
  f.checkStillCalculates();
}

void RobustnessTest::libraryEmptyAndWithOneEntry() {
  Fixture f;
  // An empty library opens nothing; the window shown with its empty list anyway.
  QCOMPARE(f.cluster.openLibrary(Cluster::LibraryRead::Button), 0);
  QTest::keyClick(&f.main, Qt::Key_D, Qt::ControlModifier);
  LibraryAnalysisWindow* library = &f.cluster.library();
  library->showLibrary({});
  library->show();
  Abuse(f, library);
  // One saved pet.
  f.calculate(kFoxGrades, "1", kFox);
  Press(f.cluster.singleIfCreated()->DetailsButton);
  Press(f.cluster.simulationIfCreated()->SaveButton);
  QCOMPARE(f.cluster.openLibrary(Cluster::LibraryRead::Button), 1);
  Abuse(f, library);
  QVERIFY(ReadLibrary(f.data.user).size() <= 1);
  f.checkStillCalculates();
}

void RobustnessTest::buttonsDuringARunningCalculation() {
  Fixture f;
  // A search without species and with mixed points runs long enough to be interrupted; the
  // player presses everything in every window meanwhile, then stops it with Q.
  int pokes = 0;
  f.cluster.context().perCombination = [&] {
    QCoreApplication::processEvents();
    if (pokes++ != 3) return;
    for (QWidget* w : {static_cast<QWidget*>(&f.main), static_cast<QWidget*>(&f.tools)}) {
      PressAll(f, w);
      TypeKeys(w);
    }
    if (PetAnalysisWindow* single = f.cluster.singleIfCreated()) PressAll(f, single);
    QTest::keyClick(&f.main, Qt::Key_Q);
  };
  f.calculate("", "90", kGhost);
  QVERIFY(pokes > 3);
  pokes = 0;
  f.calculate("", "90", kGhost);
  QVERIFY(pokes > 3);
  f.cluster.context().perCombination = [] { QCoreApplication::processEvents(); };
  f.checkStillCalculates();
}

void RobustnessTest::everythingDuringTheGuidedTour() {
  Fixture f;
  f.main.StatsField->setText(QStringLiteral("新手"));
  QTest::keyClick(f.main.StatsField, Qt::Key_Return);
  QVERIFY(f.main.tourRunning());
  // The player keeps pressing things while the tour types, calculates and points.
  for (int step = 0; step < 12 && f.main.tourRunning(); ++step) {
    Abuse(f, &f.main);
    if (PetAnalysisWindow* single = f.cluster.singleIfCreated()) Abuse(f, single);
    f.main.tipTick();
  }
  for (int tick = 0; tick < 12 && f.main.tourRunning(); ++tick) {
    QTest::keyClick(f.main.StatsField, Qt::Key_Return);
    f.main.tipTick();
  }
  QVERIFY(!f.main.tourRunning());
  QVERIFY(f.main.GradesField->isEnabled());
  QVERIFY(f.main.RatioField->isEnabled());
  f.checkStillCalculates();
}

QTEST_MAIN(RobustnessTest)
#include "robustness_test.moc"
