// The simulation window: load and display, point buttons with auto-repeat, fields, saving.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

#include "app/desktopsession.h"
#include "app/simform.h"
#include "common/sessionoptions.h"
#include "simulation/libraryview.h"
#include "store/settingsstore.h"
#include "windows/simulation/simulationwindow.h"

using namespace zorvane;

// The directory, settings store and tools page live for the whole run, while init builds a new
// window before each test.
class SimulationTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void showsTheLoadedPet();
  void plusRaisesBpAndRepeats();
  void raceLetterAndTargetLevel();
  void saveWritesALibraryEntry();
  void sharedKeysComeFirstAndTopmostFollowsTheFlag();
  void allocationKeysBeatTheLevelField();
  void detailsPaintTheStatLabelsUntilTheNextDisplay();
  void aClickedPictureSwapsForAWhile();
  void screenshot();

 private:
  QTemporaryDir m_dir;
  SettingsStore m_store;
  ToolsPageLoad m_page;
  // Rebuilt in each init; assigning a new window destroys the previous test's one.
  std::unique_ptr<SimulationWindow> m_form;
};

// Runs once before every test; ZORVANE_DATA_DIR and mypet.ini both point into the temporary
// directory.
void SimulationTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  qputenv("ZORVANE_DATA_DIR", m_dir.path().toUtf8());
  m_store.Open((m_dir.path() + QStringLiteral("/mypet.ini")).toStdString());
  // The tools page the window loads: level 10 with grades, drop and random strings and one
  // species; showsTheLoadedPet expects 9 free points from it.
  m_page.currentLevelText = "10";
  m_page.maxGradeText = "16 44 22 27 11";
  m_page.dropString = "0 0 0 0 0 ";
  m_page.randomString = "2 2 2 2 2 ";
  m_page.species.name = "殺人螳螂";
  m_page.species.raceLetter.push_back('i');  // a one-letter assignment trips g++ 12 -Wrestrict at -O3
  m_page.species.elements = {20, 80, 0, 0};
  m_page.species.skillSlots = 7;
  m_page.species.hasSpeciesData = true;
}

// SimWindow() and Options() are process-wide, so both are reset here before each window is made;
// otherwise one test's levels or flags would reach the next.
void SimulationTest::init() {
  SimWindow() = SimForm{};
  Options() = SessionOptions{};
  Options().SimSourceKind = kSourceTools;
  m_form = std::make_unique<SimulationWindow>(m_store);
  SimSources src;
  // The lambda returns m_page by value, so the window gets a fresh copy each time it loads.
  src.toolsPage = [this] { return m_page; };
  m_form->setSources(src);
  // openWith must succeed and show the window; every test below starts from that open window.
  QVERIFY(m_form->openWith(SimSender::Other));
  QVERIFY(m_form->isVisible());
}

void SimulationTest::showsTheLoadedPet() {
  SimulationWindow& w = *m_form;
  QCOMPARE(w.size(), QSize(268, 306));
  QCOMPARE(w.windowTitle(), QStringLiteral("Zorvane·模擬"));
  QCOMPARE(w.NameLabel->caption(), QStringLiteral("殺人螳螂"));
  QCOMPARE(w.LevelLabel->caption(), QStringLiteral("10"));
  QCOMPARE(w.FreeLabel->caption(), QStringLiteral("9"));
  QCOMPARE(w.RaceLabel->caption(), QStringLiteral("昆蟲系"));
  QCOMPARE(w.SkillsLabel->caption(), QStringLiteral("7"));
  QCOMPARE(w.ElementLabels[1]->caption(), QStringLiteral("80"));
  // Two pixels right of where it first sat, clear of the minus button (layout: windowviews_test).
  QCOMPARE(w.PlusButtons[2]->pos(), QPoint(53, 143));
  QCOMPARE(w.SaveButton->pos(), QPoint(19, 209));
  // The labels must show exactly the strings held in SimWindow().BpLabels.
  for (int i = 0; i < 5; ++i)
    QCOMPARE(w.BpLabels[static_cast<size_t>(i)]->caption(),
             QString::fromStdString(SimWindow().BpLabels[static_cast<size_t>(i)]));
  QVERIFY(!w.TakeBack->isVisible());
}

void SimulationTest::plusRaisesBpAndRepeats() {
  SimulationWindow& w = *m_form;
  const QString before = w.BpLabels[1]->caption();
  // A press and release on the second plus button adds one point there: "+1" is shown, free points
  // go from 9 to 8 and the take-back button appears.
  QTest::mousePress(w.PlusButtons[1], Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(w.PlusButtons[1], Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(w.BpLabels[1]->caption() != before);
  QCOMPARE(w.AddedLabels[1]->caption(), QStringLiteral("+1"));
  QCOMPARE(w.FreeLabel->caption(), QStringLiteral("8"));
  QVERIFY(w.TakeBack->isVisible());
  // Holding the level button: one click on the press, then from the fourth tick one per tick.
  QTest::mousePress(w.LevelPlus, Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(w.RepeatTimer.isActive());
  // About 1050 ms of holding; starting at 10, the 16..19 bound leaves room for a busy machine's
  // timer.
  QTest::qWait(1050);
  QTest::mouseRelease(w.LevelPlus, Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(!w.RepeatTimer.isActive());
  const int level = w.LevelLabel->caption().toInt();
  QVERIFY2(level >= 16 && level <= 19, qPrintable(w.LevelLabel->caption()));  // 8 clicks on a quiet machine
}

void SimulationTest::raceLetterAndTargetLevel() {
  SimulationWindow& w = *m_form;
  // Each typed letter is used at once and then cleared: "D" gives 龍系 in red and leaves the field
  // empty.
  QTest::keyClicks(w.RaceLetterField, QStringLiteral("D"));
  QCOMPARE(w.RaceLabel->caption(), QStringLiteral("龍系"));
  QCOMPARE(w.RaceLabel->mainColor(), QColor(0xFF, 0x00, 0x00));
  QVERIFY(w.RaceLetterField->text().isEmpty());
  QTest::keyClicks(w.TargetLevelField, QStringLiteral("30"));
  QTest::keyClick(w.TargetLevelField, Qt::Key_Return);
  QCOMPARE(w.LevelLabel->caption(), QStringLiteral("30"));
  // keyClicks sends "C" with Shift, which the field treats as a clipboard key, so the text stays
  // "30".
  QTest::keyClicks(w.TargetLevelField, QStringLiteral("C"));  // Shift+C is a clipboard key
  QCOMPARE(w.TargetLevelField->text(), QStringLiteral("30"));
  QTest::keyClick(&w, Qt::Key_Escape);
  QVERIFY(!w.isVisible());
}

void SimulationTest::saveWritesALibraryEntry() {
  SimulationWindow& w = *m_form;
  // Ctrl on the level button raises the level by 5, from 10 to 15.
  QTest::mousePress(w.LevelPlus, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
  QTest::mouseRelease(w.LevelPlus, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
  QCOMPARE(w.LevelLabel->caption(), QStringLiteral("15"));
  const size_t before = ReadLibrary(m_store).size();
  // Saving adds one library entry and switches the source to kSourceSaved, so the window now shows
  // a saved pet.
  w.SaveButton->Click();
  QCOMPARE(ReadLibrary(m_store).size(), before + 1);
  QCOMPARE(Options().SimSourceKind, kSourceSaved);
  // The notes view of a saved pet: what is typed is saved with it.
  w.ViewButtons[2]->Click();
  QVERIFY(w.NotesPanel->isVisible());
  w.NotesMemo->setPlainText(QStringLiteral("好寵\n留著"));
  // Leaving the notes view stores the memo's two lines in SimWindow().
  w.ViewButtons[0]->Click();
  QVERIFY(!w.NotesPanel->isVisible());
  QCOMPARE(NoteLines(SimWindow()).size(), size_t(2));
  // Saving again adds no entry, so a saved pet is written back to its own entry.
  w.SaveButton->Click();
  QCOMPARE(ReadLibrary(m_store).size(), before + 1);
}

void SimulationTest::allocationKeysBeatTheLevelField() {
  // The level field has the focus when the window opens: Alt+1 .. Alt+5 and the key left
  // of 1 still choose the attribute, and none of them types into the field.
  SimulationWindow& w = *m_form;
  w.activateWindow();
  w.TargetLevelField->setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int primary;
  } presses[] = {{Qt::Key_3, Qt::AltModifier, 3},
                 {Qt::Key_5, Qt::AltModifier, 5},
                 {Qt::Key_QuoteLeft, Qt::NoModifier, 0},
                 {Qt::Key_1, Qt::AltModifier, 1}};
  // Each key sets Ctx.primary to the listed number while the field stays empty; the key left of 1
  // gives 0.
  for (const auto& p : presses) {
    QTest::keyClick(w.TargetLevelField, p.key, p.mods);
    QCOMPARE(SimWindow().Ctx.primary, p.primary);
    QCOMPARE(w.TargetLevelField->text(), QString());
  }
  // Plain digits still go into the field, and Enter still levels the pet up to them.
  QTest::keyClicks(w.TargetLevelField, QStringLiteral("12"));
  QCOMPARE(w.TargetLevelField->text(), QStringLiteral("12"));
  QTest::keyClick(w.TargetLevelField, Qt::Key_Return);
  QCOMPARE(w.LevelLabel->caption(), QStringLiteral("12"));
}

void SimulationTest::sharedKeysComeFirstAndTopmostFollowsTheFlag() {
  SimulationWindow& w = *m_form;
  int closed = 0;
  w.setClosedHandler([&] { ++closed; });
  QList<int> seen;
  bool take = true;
  // The forwarder sees every key before the window; returning true consumes it, so "5" is not
  // typed and Escape does not close.
  w.setKeyForwarder([&](QKeyEvent* e) {
    seen << e->key();
    return take;
  });
  QTest::keyClick(w.TargetLevelField, Qt::Key_5);
  QTest::keyClick(&w, Qt::Key_Escape);
  QCOMPARE(seen, (QList<int>{Qt::Key_5, Qt::Key_Escape}));
  QVERIFY(w.TargetLevelField->text().isEmpty());
  QVERIFY(w.isVisible());
  // With take false the keys pass on: "5" is typed, Escape closes the window and calls the closed
  // handler once, and the forwarder has still seen all four keys.
  take = false;
  QTest::keyClick(w.TargetLevelField, Qt::Key_5);
  QCOMPARE(w.TargetLevelField->text(), QStringLiteral("5"));
  QTest::keyClick(&w, Qt::Key_Escape);
  QCOMPARE(seen.size(), 4);
  QVERIFY(!w.isVisible());
  QCOMPARE(closed, 1);

  // Changing window flags hides a Qt widget, so the window must still be visible after
  // applyTopmost changes them.
  w.show();
  Options().NotTopmost = 1;
  w.applyTopmost();
  QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
  QVERIFY(w.isVisible());
  Options().NotTopmost = 0;
  w.applyTopmost();
  QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

void SimulationTest::detailsPaintTheStatLabelsUntilTheNextDisplay() {
  SimulationWindow& w = *m_form;
  DetailsView v;
  v.shown = true;
  // One colour per stat label, in order: Aqua shows as cyan, Fuchsia as magenta, with black text
  // on top.
  v.colours = {StatColour::Aqua,  StatColour::Fuchsia, StatColour::White, StatColour::White,
               StatColour::White, StatColour::White,   StatColour::Aqua};
  w.showDetails(v);
  const auto labels = w.statLabels();
  QCOMPARE(labels[0]->backColor(), QColor(Qt::cyan));
  QCOMPARE(labels[1]->backColor(), QColor(Qt::magenta));
  QCOMPARE(labels[2]->backColor(), QColor(Qt::white));
  QCOMPARE(labels[6]->backColor(), QColor(Qt::cyan));
  QCOMPARE(labels[0]->mainColor(), QColor(Qt::black));
  // Changing the view keeps them; a command redisplays the pet in the standard colours.
  w.ViewButtons[1]->Click();
  w.ViewButtons[0]->Click();
  QCOMPARE(labels[0]->backColor(), QColor(Qt::cyan));
  // Any command redisplays the pet: the background colour becomes invalid and the text turns white
  // on every label.
  w.press(kLevelPlusTag, ButtonPress{});
  w.release();
  for (TImageLabel* l : labels) {
    QVERIFY(!l->backColor().isValid());
    QCOMPARE(l->mainColor(), QColor(Qt::white));
  }
}

void SimulationTest::aClickedPictureSwapsForAWhile() {
  // The companion data's picture and its temporary twin, both GIFs.
  static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                       0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                       0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  // Without a GIF reader the picture could not load, so the test fails here with a plain reason.
  QVERIFY(QImageReader::supportedImageFormats().contains("gif"));
  QDir(m_dir.path()).mkpath(QStringLiteral("petdata"));
  // The same bytes are written to both files, so only the path tells which picture is shown.
  for (const char* name : {"/petdata/c77.gif", "/petdata/t77.gif"}) {
    QFile f(m_dir.path() + QString::fromLatin1(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
  }
  CompanionData comp;
  comp.directory = (m_dir.path() + QStringLiteral("/petdata")).toStdString();
  SimulationWindow& w = *m_form;
  w.setPictureSource(comp, {});
  std::vector<std::string> found;
  w.setDiscoveryHandler([&](const std::string& code) { found.push_back(code); });
  // Picture code "77" selects c77.gif to show and t77.gif for the swap.
  SimWindow().Pet.extras.pictureCode = "77";
  w.ViewButtons[1]->Click();
  QVERIFY(w.Picture->isVisibleTo(&w));
  QVERIFY(w.picturePath.endsWith(QStringLiteral("c77.gif")));
  // Moved in to x 30 and standing on y 250.
  QCOMPARE(w.Picture->pos(), QPoint(30, 249));  // narrow: moved in, standing on y = 250
  QCOMPARE(w.PictureTimer.interval(), 2000);
  // The 2000 ms swap time is cut to 20 ms so QTRY_VERIFY's default wait covers the swap back.
  w.PictureTimer.setInterval(20);
  // A click swaps in t77.gif and reports code "77" once to the discovery handler.
  QTest::mouseClick(w.Picture, Qt::LeftButton);
  QVERIFY(w.picturePath.endsWith(QStringLiteral("t77.gif")));
  QCOMPARE(found, std::vector<std::string>{"77"});
  QTRY_VERIFY(w.picturePath.endsWith(QStringLiteral("c77.gif")));
  // Another view hides the picture.
  w.ViewButtons[0]->Click();
  QVERIFY(!w.Picture->isVisibleTo(&w));
}

void SimulationTest::screenshot() {
  // Nothing is saved unless ZORVANE_SCREENSHOTS names a directory, so the test passes without it.
  const QString out = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
  if (!out.isEmpty()) QVERIFY(m_form->grab().save(out + QStringLiteral("/simulation.png")));
}

QTEST_MAIN(SimulationTest)
#include "simulation_test.moc"
