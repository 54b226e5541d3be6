// Every view of the pet data, analysis and simulation windows, looked at as a player would:
// nothing cut off by its panel or the window's face, every caption whole. With
// ZORVANE_SCREENSHOTS set, each view is also saved there as a PNG.
#include <QtTest>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/simform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "layoutcheck.h"
#include "simulation/librarystore.h"
#include "store/settingsstore.h"
#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/appdata.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/simulation/simulationwindow.h"

using namespace zorvane;

namespace {

void Press(TImageControl* c) {
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
}

void Calculate(EngineSession& ctx, int resultView, const char* name, const char* grades, const char* level,
               const char* stats) {
  Options().ResultView = resultView;
  Main().NameLabel = name;
  Options().CalcMode = 0;
  Main().GradesField = grades;
  Main().RatioField = "20";
  Main().LevelField = level;
  Main().StatsField = stats;
  StartCalculation(ctx);
}

}  // namespace

class WindowViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void petDataViews();
  void singleAnalysisViews();
  void libraryAnalysisViews();
  void simulationViews();

 private:
  /// Saves the view (when asked to) and fails on anything cut off.
  void look(QWidget& w, const QString& name);

  QTemporaryDir m_dir;
  AppData m_app;
  EngineSession& m_ctx = DesktopSession();
};

void WindowViewsTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  qputenv("ZORVANE_DATA_DIR", m_dir.path().toUtf8());
  m_app.open();
  m_app.loadCatalogue();
}

void WindowViewsTest::look(QWidget& w, const QString& name) {
  const QString out = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
  if (!out.isEmpty()) QVERIFY(w.grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png")));
  const QStringList faults = LayoutFaults(&w);
  if (!faults.isEmpty()) qWarning().noquote() << name << ":\n  " << faults.join(QStringLiteral("\n  "));
  QVERIFY2(faults.isEmpty(), qPrintable(name));
}

void WindowViewsTest::petDataViews() {
  PetDataWindow form(m_app.petData);
  form.toggle();
  QTest::keyClicks(form.SearchBox, QStringLiteral("hr"));
  look(form, QStringLiteral("petdatawindow-nature"));
  form.GroupingButton->Click();
  look(form, QStringLiteral("petdatawindow-task"));
  form.GroupingButton->Click();
  form.AddButton->Click();
  look(form, QStringLiteral("petdatawindow-editor"));
}

void WindowViewsTest::singleAnalysisViews() {
  // 鬼靈 at level 90 has several answers: every view has something to show.
  Calculate(m_ctx, 0, "鬼靈", "9 21 27 25 33", "90", "90血1327魔2694攻363防453敏286");
  AnalysisForm& f = SingleAnalysis();
  PetAnalysisWindow w(f, m_ctx);
  w.setDetailsHandler([](const DetailsView&) {});
  w.openFrom(nullptr);
  look(w, QStringLiteral("petanalysiswindow-list"));
  f.filterButtonVisible = f.analysisButtonVisible = true;
  w.showResults();
  Press(w.AnalysisButton);
  look(w, QStringLiteral("petanalysiswindow-probable"));
  f.wildConvButtonVisible = f.dropProbButtonVisible = true;
  w.showResults();
  Press(w.AnalysisPanelWidget->subButtons[1]);
  look(w, QStringLiteral("petanalysiswindow-wild"));
  Press(w.AnalysisPanelWidget->subButtons[2]);
  Press(w.AnalysisPanelWidget->probability->calcButton);
  look(w, QStringLiteral("petanalysiswindow-probability"));
  Press(w.AnalysisButton);
  if (w.DetailsButton->isVisible()) Press(w.DetailsButton);
  look(w, QStringLiteral("petanalysiswindow-details"));

  // A level-1 妖狐 has several answers: the filter offers its selectors.
  Calculate(m_ctx, 0, "", "18 30 11 25 26", "1", "1妖狐91 105 40 32 33");
  w.openFrom(nullptr);
  f.filterButtonVisible = true;
  w.showResults();
  Press(w.FilterButton);
  // Every selector offered at once, with values as wide as they come.
  for (FilterSelector& s : f.selectors) {
    s.values = {{1234, 1}, {1235, 1}};
    s.hasSelector = s.visible = true;
  }
  w.showResults();
  look(w, QStringLiteral("petanalysiswindow-filter"));
}

void WindowViewsTest::libraryAnalysisViews() {
  Calculate(m_ctx, 1, "鬼靈", "9 21 27 25 33", "90", "90血1327魔2694攻363防453敏286");
  AnalysisForm& f = LibraryAnalysis();
  LibraryAnalysisWindow w(f, m_ctx);
  w.openFrom(nullptr);
  look(w, QStringLiteral("libraryanalysiswindow-table"));
  // Scrolled, the column titles stay over their columns.
  Calculate(m_ctx, 1, "", "18 30 11 25 26", "1", "1妖狐91 105 40 32 33");
  w.openFrom(nullptr);
  if (w.ResultList->count() > 6) {
    w.ResultList->setFListTop(2);
    w.statusTick();
    QVERIFY(w.StatusCaption->isVisibleTo(&w));
    QCOMPARE(w.StatusCaption->y(), w.ResultList->y() + 4);
    look(w, QStringLiteral("libraryanalysiswindow-scrolled"));
    w.ResultList->setFListTop(0);
    w.statusTick();
  }
  Calculate(m_ctx, 1, "鬼靈", "9 21 27 25 33", "90", "90血1327魔2694攻363防453敏286");
  w.openFrom(nullptr);
  f.analysisButtonVisible = f.dropProbButtonVisible = true;
  w.showResults();
  Press(w.AnalysisButton);
  Press(w.AnalysisPanelWidget->subButtons[2]);
  look(w, QStringLiteral("libraryanalysiswindow-probability"));
  Press(w.AnalysisButton);

  SettingsStore store;
  store.Open((m_dir.path() + QStringLiteral("/library.ini")).toStdString());
  PetEntryData p;
  p.level = p.simLevel = 100;
  p.stats = {4321.5, 1234, 987.25, 654, 543, 321, 123};
  p.raceCaption = "不死系";
  p.raceCode = RaceCodeFromCaption("不死系");
  p.elements = {0, 0, 40, 60};
  p.displayName = p.name = "鬼靈";
  p.grades = {9, 21, 27, 25, 33};
  p.maxGrades = {9, 21, 27, 25, 33};
  QVERIFY(SaveLibraryEntry(store, 0, BuildEntryText(p)).ok);
  w.setStore(&store);
  w.showLibrary(ReadLibrary(store));
  w.LibraryList->setSelected(0);
  QTest::mouseClick(w.LibraryList, Qt::LeftButton, {}, QPoint(40, 8));
  look(w, QStringLiteral("libraryanalysiswindow-library"));
  // The chosen sort key (默認 at first) stands out from the others: their faces differ in colour
  // by far more than a shade.
  const QImage face = w.grab().toImage();
  auto colourAt = [&](const TImageControl* b) {
    return face.pixelColor(b->x() + 4, b->y() + b->height() / 2);
  };
  QVERIFY(w.SortButtons[8]->selected() && !w.SortButtons[0]->selected());
  const QColor chosen = colourAt(w.SortButtons[8]), other = colourAt(w.SortButtons[0]);
  const int distance = std::abs(chosen.red() - other.red()) + std::abs(chosen.green() - other.green()) +
                       std::abs(chosen.blue() - other.blue());
  QVERIFY2(distance > 150, qPrintable(QStringLiteral("%1 vs %2").arg(chosen.name(), other.name())));
}

void WindowViewsTest::simulationViews() {
  // A still picture for the species beside the data: the picture view shows it.
  QImage picture(60, 70, QImage::Format_RGB32);
  picture.fill(QColor(40, 120, 200));
  QVERIFY(picture.save(m_dir.path() + QStringLiteral("/46.bmp")));
  SettingsStore store;
  store.Open((m_dir.path() + QStringLiteral("/mypet.ini")).toStdString());
  ToolsPageLoad page;
  page.currentLevelText = "100";
  page.obtainedLevelText = "1";
  page.maxGradeText = "9 21 27 25 33";
  page.dropString = "0 0 0 0 0 ";
  page.randomString = "2 2 2 2 2 ";
  page.species.name = "鬼靈";
  page.species.raceLetter.push_back('u');
  page.species.elements = {0, 0, 40, 60};
  page.species.skillSlots = 7;
  page.species.hasSpeciesData = true;
  page.species.extras.pictureCode = "46";
  page.species.extras.description = "森林裡遊蕩的靈魂]#[";
  page.species.extras.cardValues = {2, 30, 1, 0, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0};
  SimWindow() = SimForm{};
  Options() = SessionOptions{};
  Options().SimSourceKind = kSourceTools;
  SimulationWindow w(store);
  w.setPictureSource(CompanionData{}, {m_dir.path().toStdString()});
  SimSources src;
  src.toolsPage = [&] { return page; };
  w.setSources(src);
  QVERIFY(w.openWith(SimSender::Other));
  // Points added to two attributes: their minus buttons show.
  for (int k : {1, 3}) Press(w.PlusButtons[static_cast<size_t>(k)]);
  QVERIFY(w.MinusButtons[1]->isVisible() && w.MinusButtons[3]->isVisible());
  look(w, QStringLiteral("simulationwindow-stats"));
  {
    // The point buttons keep clear of the attribute names painted on the face and of the BP
    // values (three digits before the point), and the values of the added points.
    QList<QWidget*> column{w.FreeLabel, w.TakeBack};
    for (size_t k = 0; k < 5; ++k)
      column << w.BpLabels[k] << w.AddedLabels[k] << w.MinusButtons[k] << w.PlusButtons[k] << w.StatLabels[k];
    QVERIFY(w.BpLabels[4]->caption().indexOf(QLatin1Char('.')) >= 3);
    QVERIFY(!w.AddedLabels[1]->caption().isEmpty());
    // 體力..魔法 end at x 36, 攻擊..技能 start at x 137; one pixel around each stays clear.
    const QList<QRect> names{QRect(14, 112, 24, 76), QRect(136, 97, 30, 92)};
    const QStringList faults = OverlapFaults(column, names);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // A gap of two pixels at least between a plus button and its value.
    for (size_t k = 0; k < 5; ++k)
      QVERIFY2(DrawnRect(w.BpLabels[k]).left() - 2 > DrawnRect(w.PlusButtons[k]).right(),
               qPrintable(Describe(w.BpLabels[k])));
  }
  w.ViewButtons[1]->Click();
  QVERIFY(w.Picture->isVisibleTo(&w));
  QCOMPARE(w.Picture->geometry(), QRect(15, 180, 60, 70));
  // The hidden fields take their frames with them.
  QVERIFY(w.TargetLevelField->isHidden());
  for (QObject* o : w.children())
    if (auto* frame = qobject_cast<QLabel*>(o); frame && frame->pos() == QPoint(93, 47))
      QVERIFY(frame->isHidden());
  // The card line says where level-1 pets come from, in words.
  QVERIFY(w.InfoLabel->caption().contains(QStringLiteral("有1級來源")));
  QVERIFY(!w.InfoLabel->caption().contains(QLatin1Char('$')));
  look(w, QStringLiteral("simulationwindow-picture"));
  // The card text's box stays inside the middle panel (y 80..186), below the 生命/魔力 box.
  const QRect middle(12, 80, 232, 107);
  QVERIFY2(middle.contains(w.InfoPanel->geometry()), qPrintable(Describe(w.InfoPanel)));
  Options().SimSourceKind = kSourceLibrary;
  w.ViewButtons[2]->Click();
  QVERIFY(w.NotesPanel->isVisibleTo(&w));
  QVERIFY(!w.Picture->isVisibleTo(&w));
  look(w, QStringLiteral("simulationwindow-notes"));
  QVERIFY2(middle.contains(w.NotesPanel->geometry()), qPrintable(Describe(w.NotesPanel)));
}

QTEST_MAIN(WindowViewsTest)
#include "windowviews_test.moc"
