// The two analysis windows: result list from the state, details view, view buttons, filter
// selectors, probability panel shortcuts, the library list with its filters and sort.
#include <QClipboard>
#include <QtTest>
#include <filesystem>
#include <set>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "simulation/librarystore.h"
#include "store/settingsstore.h"
#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"

using namespace zorvane;

namespace {
QStringList Items(const TImageList* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i);
  return out;
}
QStringList Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const auto& l : lines) out << QString::fromStdString(l);
  return out;
}
void Press(TImageControl* c) {
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
}

/// Runs the calculation of the main window on the process-wide states.
void Calculate(EngineSession& ctx, const char* name, const char* grades, const char* level,
               const char* stats) {
  Options().ResultView = 0;
  Main().NameLabel = name;
  Options().CalcMode = 0;
  Main().GradesField = grades;
  Main().RatioField = "20";
  Main().LevelField = level;
  Main().StatsField = stats;
  StartCalculation(ctx);
}

std::string SaveScreenshot(QWidget& w, const char* name) {
  const char* dir = std::getenv("ZORVANE_SCREENSHOT_DIR");
  if (!dir) return {};
  const std::string path = std::string(dir) + "/" + name;
  w.grab().save(QString::fromStdString(path));
  return path;
}
}  // namespace

class AnalysisTest : public QObject {
  Q_OBJECT
 private slots:
  void singleWindowListsTheStateAndOpensDetails();
  void analysisButtonTwiceReturnsToTheList();
  void aLineOpensItsOwnAnswer();
  void filterSelectorsOfferDistinctValues();
  void probabilityShortcutsFillTheGrid();
  void wildConversionShowsThisPetOnly();
  void libraryListFiltersAndSorts();
  void libraryTableKeepsItsHeaderOnOneLine();

 private:
  EngineSession& m_ctx = DesktopSession();
};

void AnalysisTest::singleWindowListsTheStateAndOpensDetails() {
  Calculate(m_ctx, "鬼靈", "9 21 27 25 33", "90", "90血1327魔2694攻363防453敏286");
  QVERIFY(m_ctx.state.ran);
  PetAnalysisWindow w(SingleAnalysis(), m_ctx);
  QCOMPARE(w.size(), QSize(245, 146));
  std::vector<DetailsView> seen;
  w.setDetailsHandler([&](const DetailsView& d) { seen.push_back(d); });
  w.showResults();
  w.show();
  QVERIFY(!SingleAnalysis().resultLines.empty());
  QCOMPARE(Items(w.ResultList), Lines(SingleAnalysis().resultLines));
  QCOMPARE(w.DetailsButton->isVisible(), SingleAnalysis().detailsButtonVisible);
  SaveScreenshot(w, "petanalysiswindow-list.png");

  // A click on the first answer (line 2, under the header) loads it into the simulation.
  QVERIFY(SingleAnalysis().listedCount >= 1);
  w.resultClicked(1);
  QCOMPARE(seen.size(), size_t(1));
  QVERIFY(seen.back().shown);
  QCOMPARE(seen.back().answerIndex, 0);
  QVERIFY(seen.back().levelledControls == m_ctx.state.levelledPath);
  QCOMPARE(m_ctx.options.SimSourceKind, 0);
  // 詳細資訊 selects at least line 1 and runs the details view again.
  Press(w.DetailsButton);
  QCOMPARE(seen.size(), size_t(2));
  QVERIFY(w.ResultList->isVisible());

  // Ctrl+C copies the summary the core builds.
  QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QGuiApplication::clipboard()->text();
  QCOMPARE(copied, w.copyResults());
}

void AnalysisTest::aLineOpensItsOwnAnswer() {
  Calculate(m_ctx, "", "18 30 11 25 26", "1", "1妖狐91 105 40 32 33");
  AnalysisForm& f = SingleAnalysis();
  PetAnalysisWindow w(f, m_ctx);
  std::vector<DetailsView> seen;
  w.setDetailsHandler([&](const DetailsView& d) { seen.push_back(d); });
  w.openFrom(nullptr);
  f.detailsButtonVisible = true;
  w.showResults();
  if (f.listedCount < 2) QSKIP("needs two answers");
  // The header line opens nothing; line 2 is the second answer and stays highlighted.
  w.resultClicked(0);
  QVERIFY(seen.empty());
  w.resultClicked(2);
  QCOMPARE(seen.size(), size_t(1));
  QCOMPARE(seen.back().answerIndex, 1);
  QCOMPARE(w.ResultList->selected(), 2);
  // 詳細資訊 with nothing chosen takes the first answer, on line 1.
  f.resultSelection = 0;
  w.showResults();
  Press(w.DetailsButton);
  QCOMPARE(seen.back().answerIndex, 0);
  QCOMPARE(w.ResultList->selected(), 1);
}

void AnalysisTest::analysisButtonTwiceReturnsToTheList() {
  Calculate(m_ctx, "", "18 30 11 25 26", "1", "1妖狐91 105 40 32 33");
  PetAnalysisWindow w(SingleAnalysis(), m_ctx);
  w.openFrom(nullptr);
  SingleAnalysis().analysisButtonVisible = true;
  w.showResults();
  Press(w.AnalysisButton);
  QVERIFY(w.AnalysisPanelWidget->isVisible());
  QVERIFY(!w.ResultList->isVisible());
  QCOMPARE(SingleAnalysis().openView, 2);
  // 掉檔概率 opens the probability panel over the most-probable list.
  SingleAnalysis().dropProbButtonVisible = true;
  w.showResults();
  Press(w.AnalysisPanelWidget->subButtons[2]);
  QVERIFY(w.AnalysisPanelWidget->probability->isVisible());
  QVERIFY(!w.AnalysisPanelWidget->probableList->isVisible());
  SaveScreenshot(w, "petanalysiswindow-probability.png");
  Press(w.AnalysisButton);
  QVERIFY(!w.AnalysisPanelWidget->isVisible());
  QVERIFY(w.ResultList->isVisible());
  QCOMPARE(SingleAnalysis().openView, 0);
}

void AnalysisTest::filterSelectorsOfferDistinctValues() {
  // A levelled pet with several answers: the selectors list each value once.
  Calculate(m_ctx, "", "18 30 11 25 26", "1", "1妖狐91 105 40 32 33");
  AnalysisForm& f = SingleAnalysis();
  PetAnalysisWindow w(f, m_ctx);
  w.openFrom(nullptr);
  f.filterButtonVisible = true;
  w.showResults();
  Press(w.FilterButton);
  QVERIFY(w.Filter->isVisible());
  int offered = 0;
  for (int k = 0; k < 12; ++k) {
    const Selector& s = w.Filter->selectors[k];
    const FilterSelector& fs = f.selectors[k];
    QCOMPARE(s.label->isVisibleTo(&w), fs.hasSelector && fs.visible);
    if (!fs.hasSelector) continue;
    ++offered;
    std::set<QString> distinct;
    for (int i = 0; i < s.combo->count(); ++i) {
      s.combo->setSelected(i);
      distinct.insert(s.combo->selectedText());
    }
    QCOMPARE(int(distinct.size()), s.combo->count());
    QCOMPARE(s.combo->count(), int(fs.values.size()));
  }
  SaveScreenshot(w, "petanalysiswindow-filter.png");
  if (offered == 0) {
    // Nothing to choose: 跳過 lists every answer.
    Press(w.Filter->skipButton);
    QVERIFY(w.ResultList->isVisible());
    return;
  }
  // A pick narrows the answers (or marks the selector "選錯"), and the list follows the state.
  int field = 0;
  while (!f.selectors[field].hasSelector) ++field;
  const size_t before = f.resultLines.size();
  w.filterPicked(field, 0);
  QCOMPARE(Items(w.ResultList), Lines(f.resultLines));
  QVERIFY(f.listedCount >= 1);
  Q_UNUSED(before);
  // Space in the open filter panel presses 跳過 and closes it.
  if (f.filterPanelVisible) {
    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(!w.Filter->isVisible());
  }
  QVERIFY(w.ResultList->isVisible());
}

void AnalysisTest::probabilityShortcutsFillTheGrid() {
  PetAnalysisWindow w(SingleAnalysis(), m_ctx);
  ProbabilityPanel* p = w.AnalysisPanelWidget->probability;
  // "c" in any upper edit: all upper bounds 0, so the range edit's numbers are used.
  p->upperEdits[2]->setText(QStringLiteral("c"));
  p->upperEdits[4]->setText(QStringLiteral("3"));
  w.calculateProbability();
  for (int j = 0; j < 5; ++j) QCOMPARE(p->upperEdits[j]->text(), QStringLiteral("0"));
  QVERIFY(p->sumResult->caption().startsWith(QStringLiteral(":")) ||
          p->sumResult->caption().startsWith(QStringLiteral("：")));
  QVERIFY(!p->rangeResult->caption().isEmpty());
  // "d" in the 速度 edit: 0 for 速度, 4 for the others.
  p->upperEdits[3]->setText(QStringLiteral("d"));
  Press(p->calcButton);
  const QStringList want = {"4", "4", "4", "0", "4"};
  for (int j = 0; j < 5; ++j) QCOMPARE(p->upperEdits[j]->text(), want[j]);
}

void AnalysisTest::wildConversionShowsThisPetOnly() {
  AnalysisForm& f = SingleAnalysis();
  Tools().ObtainedLevelField = "19";
  Calculate(m_ctx, "", "9 21 27 25 33", "90", "90血1327魔2694攻363防453敏286");
  Tools().ObtainedLevelField = "1";
  QVERIFY(m_ctx.state.levelledPath);
  PetAnalysisWindow w(f, m_ctx);
  w.openFrom(nullptr);
  // 結果分析 opens 野生換算 (no most-probable list for levelled answers): it shows this pet, not
  // what an earlier pet left in the grid; levels 40 .. 100 lie above the obtained level 19.
  f.conversionGrid[0][0].assign(1, '#');
  w.pressTop(2);
  QVERIFY(w.AnalysisPanelWidget->wild->isVisible());
  const auto none = f.conversionGrid;
  for (const auto& row : {0, 1, 2, 3}) QVERIFY(!none[static_cast<size_t>(row)][0].empty());
  QVERIFY(none[0][0] != "#");
  QVERIFY(none[4][0].empty());  // no typed level
  // 力量 gets the 18 points of levels 1 .. 19; opening the panel again clears the selector and
  // the grid follows it.
  w.conversionChanged(2);
  QVERIFY(f.conversionGrid[0][1] != none[0][1]);
  w.pressSub(0);
  Press(w.AnalysisPanelWidget->subButtons[1]);
  QCOMPARE(QString::fromStdString(f.addPointCaption), QStringLiteral("加點"));
  QVERIFY(f.conversionGrid == none);
  // A typed level fills the fifth row; a level at or below the obtained one empties it.
  QTest::keyClicks(w.AnalysisPanelWidget->wild->levelEdit, QStringLiteral("50"));
  QVERIFY(!f.conversionGrid[4][0].empty());
  w.AnalysisPanelWidget->wild->levelEdit->clear();
  QTest::keyClicks(w.AnalysisPanelWidget->wild->levelEdit, QStringLiteral("9"));
  QVERIFY(f.conversionGrid[4][0].empty());
  QCOMPARE(w.AnalysisPanelWidget->wild->grid[4][0]->caption(), QString());
  // A calculation without answers leaves nothing of this pet in the open panel.
  Calculate(m_ctx, "", "9 21 27 25 33", "90", "90血1魔1攻1防1敏1");
  w.answersListed();
  for (const auto& row : f.conversionGrid)
    for (const auto& cell : row) QVERIFY(cell.empty());
}

void AnalysisTest::libraryListFiltersAndSorts() {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("zorvane-analysis-" + std::to_string(QCoreApplication::applicationPid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SettingsStore store;
  store.Open((dir / "mypet.ini").string());
  struct Pet {
    const char* name;
    int level;
    const char* race;
    std::array<int, 4> elements;
  } pets[] = {{"改造綠色口臭鬼", 12, "昆蟲系", {20, 80, 0, 0}},
              {"火焰舞者", 40, "人形系", {0, 0, 100, 0}},
              {"水藍鼠", 25, "野獸系", {0, 100, 0, 0}},
              {"地龍", 60, "龍系", {100, 0, 0, 0}}};
  for (const Pet& x : pets) {
    PetEntryData p;
    p.level = p.simLevel = x.level;
    p.stats = {100.0 + x.level, 50, 60, 70, 80, 10, 10};
    p.raceCaption = x.race;
    p.raceCode = RaceCodeFromCaption(x.race);
    p.elements = x.elements;
    p.displayName = p.name = x.name;
    p.grades = {20, 20, 20, 20, 20};
    p.maxGrades = {22, 22, 22, 22, 22};
    QVERIFY(SaveLibraryEntry(store, 0, BuildEntryText(p)).ok);
  }
  AnalysisForm form(true);
  LibraryAnalysisWindow w(form, m_ctx);
  w.setStore(&store);
  w.openFrom(nullptr);
  QVERIFY(!w.LibraryList->isVisible());
  w.showLibrary(ReadLibrary(store));
  w.show();
  QVERIFY(w.LibraryList->isVisible());
  QCOMPARE(w.LibraryList->count(), 4);
  QVERIFY(w.AllButton->selected());
  QVERIFY(!w.RenameButton->isVisible());
  SaveScreenshot(w, "libraryanalysiswindow-library.png");

  // 地 + 水: entries whose elements are only 地 and/or 水.
  Press(w.ElementButtons[0]);
  Press(w.ElementButtons[1]);
  QCOMPARE(w.LibraryList->count(), 3);
  for (int i = 0; i < w.LibraryList->count(); ++i)
    QVERIFY(!w.LibraryList->item(i).contains(QStringLiteral("火焰")));
  Press(w.ElementButtons[0]);
  Press(w.ElementButtons[1]);
  // A race button: only 龍系.
  Press(w.RaceButtons[7]);
  QVERIFY(!w.AllButton->selected());
  QCOMPARE(w.LibraryList->count(), 1);
  QVERIFY(w.LibraryList->item(0).contains(QStringLiteral("地龍")));
  Press(w.AllButton);
  QCOMPARE(w.LibraryList->count(), 4);

  // 等級 sorts largest first; 正 twice restores the direction.
  Press(w.SortButtons[0]);
  QVERIFY(w.view().front().level() == 60 && w.view().back().level() == 12);
  Press(w.DirectionButton);
  QCOMPARE(w.DirectionButton->caption(), QStringLiteral("逆"));
  QCOMPARE(w.view().front().level(), 12);
  Press(w.DirectionButton);
  QCOMPARE(w.DirectionButton->caption(), QStringLiteral("正"));
  QCOMPARE(w.view().front().level(), 60);

  // Rename and delete the selected entry.
  w.LibraryList->setSelected(0);
  QTest::mouseClick(w.LibraryList, Qt::LeftButton, {}, QPoint(40, 8));
  QVERIFY(w.RenameButton->isVisible());
  w.RenameField->setText(QStringLiteral("新名字"));
  Press(w.RenameButton);
  bool renamed = false;
  for (int i = 0; i < w.LibraryList->count(); ++i)
    renamed |= w.LibraryList->item(i).contains(QStringLiteral("新名字"));
  QVERIFY(renamed);
  // An emptied (or blank) field cancels the rename: the name stays and comes back into the field.
  auto names = [&] {
    std::vector<std::string> out;
    for (const PetLibraryEntry& e : ReadLibrary(store)) out.push_back(e.displayName());
    return out;
  };
  const std::vector<std::string> before = names();
  for (const QString& blank : {QString(), QStringLiteral("   ")}) {
    w.RenameField->setText(blank);
    Press(w.RenameButton);
    QVERIFY(names() == before);
    QVERIFY(!w.RenameField->text().trimmed().isEmpty());
  }
  Press(w.DeleteButton);
  QCOMPARE(w.LibraryList->count(), 3);
  QCOMPARE(ReadLibrary(store).size(), size_t(3));

  // A delete the file refuses (made read-only after another program removed a pet):
  // the status line says why and the list shows the file as it is now.
  std::string status;
  w.setStatusHandler([&](const std::string& why) { status = why; });
  QVERIFY(DeleteLibraryEntry(store, 3).ok);
  fs::permissions(store.Path(), fs::perms(0444));
  w.LibraryList->setSelected(0);
  QTest::mouseClick(w.LibraryList, Qt::LeftButton, {}, QPoint(40, 8));
  Press(w.DeleteButton);
  QCOMPARE(status, std::string(kLibraryReadOnlyMessage));
  QCOMPARE(ReadLibrary(store).size(), size_t(2));
  QCOMPARE(w.LibraryList->count(), 2);
  fs::permissions(store.Path(), fs::perms(0644));
  fs::remove_all(dir);
}

void AnalysisTest::libraryTableKeepsItsHeaderOnOneLine() {
  // The 鬼靈 found with its catch level: the header ends in 入手, a few characters wider
  // than the 540-pixel list; it is drawn narrowed, never broken under its own columns.
  Options().ResultView = 1;
  Options().CalcMode = 0;
  Main().NameLabel = "鬼靈";
  Main().GradesField = "9 21 27 25 33";
  Main().RatioField = "20";
  Main().LevelField = "90";
  Main().StatsField = "90血1327魔2694攻363防453敏286";
  Tools().ObtainedLevelField.assign(1, '1');  // as typed: not yet known
  AnalysisForm& f = LibraryAnalysis();
  StartCalculation(m_ctx);
  LibraryAnalysisWindow w(f, m_ctx);
  w.openFrom(nullptr);
  w.showResults();
  QVERIFY(w.ResultList->count() >= 2);
  QVERIFY(w.ResultList->item(0).endsWith(QStringLiteral("入手")));
  for (int i = 0; i < w.ResultList->count(); ++i) QCOMPARE(w.ResultList->model().lines(i).size(), size_t(1));
  Options().ResultView = 0;
}

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
