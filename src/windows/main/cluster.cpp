#include "windows/main/cluster.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "app/analysisstate.h"
#include "app/answersource.h"
#include "app/calcresult.h"
#include "app/calcsession.h"
#include "app/corrections.h"
#include "app/desktopsession.h"
#include "app/petdataform.h"
#include "app/petdatasearch.h"
#include "app/shellcommands.h"
#include "app/shelltexts.h"
#include "app/simform.h"
#include "catalogue/namevariants.h"
#include "catalogue/petrecord.h"
#include "common/freeplace.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/placements.h"
#include "common/sessionoptions.h"
#include "common/toolspages.h"
#include "common/version.h"
#include "engine/probability.h"
#include "simulation/clipboardexport.h"
#include "simulation/librarystore.h"
#include "titles/titles.h"
#include "titles/titlesaward.h"
#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/appdata.h"
#include "windows/main/mainwindow.h"
#include "windows/main/shell.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/simulation/simulationwindow.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

using namespace placement;

namespace {
/// A place of the placement table, from a window's top-left corner.
QPoint At(QPoint from, WindowOffset offset) { return from + QPoint(offset.dx, offset.dy); }
}  // namespace

namespace {

QRect WorkArea() {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return QRect(0, 0, 1920, 1040);
}

/// The part of a window the player sees: its shaped face, on the screen.
QRect FaceOf(const QWidget* w) {
  const QRect face = w->mask().isEmpty() ? w->rect() : w->mask().boundingRect();
  return face.translated(w->pos());
}

ScreenRect ToScreenRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

Cluster::Cluster(MainWindow& main, ToolsWindow& tools, AppData& data, Shell* shell)
    : QObject(&main), m_main(main), m_tools(tools), m_data(data), m_shell(shell) {
  m_calc = new MainCalculation(main, this);
  m_data.titles.fullDataMode = m_data.companion.fullDataMode;
  context().titlesAward = TitlesAwardHook(m_data.user, m_data.titles, Pages());

  m_tools.setMainWindow(&m_main);
  m_tools.setCalculateHandler([this] { m_main.cal(); });
  m_tools.setMainRefresh([this] { m_main.showFields(); });
  m_tools.setKeyForwarder([this](QKeyEvent* e) { return sharedKey(e); });
  m_tools.setSimulationHandler([this](const SimStartRequest& r) { startSimulation(r); });
  m_tools.setLibraryHandler([this] { openLibrary(LibraryRead::Button); });
  m_tools.setClipboardHandler([this] { simulationKey(SimKeyAction::ClipboardCtrl); });
  m_tools.setSimulationRedraw([this] {
    if (m_sim) m_sim->redraw();
  });
  m_tools.setLevelCalcHandler(
      [this](const std::string& level, const std::string& stats) { runMixedCalculator(level, stats); });
  m_tools.setPetDataAccess([this] { return PetDataAccess{&petData(), &m_data.petData}; });
  m_tools.setTrayHandler([this] { hideAll(); });
  m_tools.setClusterWindows([this] { return ClusterWindows{m_sim, m_petData, m_single}; });
  m_tools.setMovedOthersHandler([this] {
    // The tools window sliding out moves the simulation window up beside it, where the pet
    // data window may already be.
    keepClear(m_sim);
    keepClear(m_petData);
  });
  m_tools.setStore(&m_data.user);
  // 伺服器版本: remembered in mypet.ini; the species chosen takes the edition's grades.
  m_tools.showEdition(static_cast<int>(ReadEditionSetting(m_data.user)));
  m_tools.setEditionHandler([this](int edition) {
    m_data.loadCatalogue();
    const std::string said =
        ChooseEdition(m_data.petData, m_data.user, edition == 1 ? Edition::Current : Edition::Original);
    m_main.showFields();
    m_tools.showFields();
    if (m_petData) m_petData->redraw();
    showStatus(said);
  });
  m_tools.setTitlesSession(&m_data.titles);
  main.addDockedWindow(&m_tools);
  main.setPetDataToggle([this] { togglePetData(); });
  main.setHideHandler([this] { hideAll(); });
  main.setDataLoader([this] { loadData(); });
  main.ViewButton->OnClick([this](TImageControl*) { toggleResultView(); });
  // Showing the main window (tray click, hot key) brings the tools window along.
  main.installEventFilter(this);
  // Every window sees its keys before its fields do, as the shared command table needs.
  qApp->installEventFilter(this);
}

Cluster::~Cluster() {
  qApp->removeEventFilter(this);
  delete m_petData.data();
  delete m_sim.data();
  delete m_single.data();
  delete m_library.data();
}

QPoint Cluster::mainPos() const { return m_main.pos(); }

int Cluster::toolsOffset() const { return m_main.x() - m_tools.x(); }

void Cluster::dock(QWidget* w) { m_main.addDockedWindow(w); }

bool Cluster::isClusterWindow(const QWidget* w) const {
  if (!w) return false;
  return w == &m_main || w == &m_tools || w == m_petData || w == m_sim || w == m_single || w == m_library;
}

// ---- windows ------------------------------------------------------------------------------------

PetDataWindow* Cluster::petDataIfCreated() const { return m_petData; }
SimulationWindow* Cluster::simulationIfCreated() const { return m_sim; }
PetAnalysisWindow* Cluster::singleIfCreated() const { return m_single; }
LibraryAnalysisWindow* Cluster::libraryIfCreated() const { return m_library; }

PetDataWindow& Cluster::petData() {
  if (!m_petData) {
    m_data.loadCatalogue();
    auto* w = new PetDataWindow(m_data.petData);
    w->setPublishedHandler([this] {
      m_main.showFields();
      m_tools.showFields();
    });
    w->setCalculateHandler([this] { m_main.cal(); });
    w->setClosedHandler([this] { m_petState = 0; });
    w->setKeyForwarder([this](QKeyEvent* e) { return sharedKey(e); });
    m_petData = w;
    dock(w);
  }
  return *m_petData;
}

SimulationWindow& Cluster::simulation() {
  if (!m_sim) {
    auto* w = new SimulationWindow(m_data.user);
    w->setSources(sources());
    w->setFeedingHandler([this] { openFeedingPage(); });
    w->setClipboardHandler([this](SimKeyAction a) { simulationKey(a); });
    w->setKeyForwarder([this](QKeyEvent* e) { return sharedKey(e); });
    w->setNoticeHandler([this](const std::string& text) { showStatus(text); });
    // A picture the titles layer has not seen yet counts as a discovery.
    w->setDiscoveryHandler([this](const std::string& code) {
      std::string status;
      if (RecordDiscovery(m_data.user, code, status)) m_tools.rebuildTitlesPage();
      if (!status.empty()) m_main.setStatus(QString::fromStdString(status));
    });
    // Its buttons and keys change the pet: the tools window's ability area follows.
    w->installEventFilter(this);
    // A save refreshes the library (and its list when it is shown).
    w->SaveButton->installEventFilter(this);
    m_sim = w;
    dock(w);
  }
  return *m_sim;
}

PetAnalysisWindow& Cluster::single() {
  if (!m_single) {
    auto* w = new PetAnalysisWindow(SingleAnalysis(), context());
    w->setDetailsHandler([this, w](const DetailsView& d) { openDetails(*w, d); });
    w->setTakeHandler([this](const RequestChange& c) { takeOffer(c); });
    w->setSimulationExists([this] { return !m_sim.isNull(); });
    w->setKeyForwarder([this](QKeyEvent* e) { return sharedKey(e); });
    w->DetailsButton->installEventFilter(this);
    m_single = w;
    dock(w);
  }
  return *m_single;
}

LibraryAnalysisWindow& Cluster::library() {
  if (!m_library) {
    auto* w = new LibraryAnalysisWindow(LibraryAnalysis(), context());
    w->setStore(&m_data.user);
    w->setDetailsHandler([this, w](const DetailsView& d) { openDetails(*w, d); });
    w->setTakeHandler([this](const RequestChange& c) { takeOffer(c); });
    w->setSimulationExists([this] { return !m_sim.isNull(); });
    w->setKeyForwarder([this](QKeyEvent* e) { return sharedKey(e); });
    w->setLibraryEntryHandler([this](int number) { openLibraryEntry(number); });
    w->setStatusHandler([this](const std::string& text) { showStatus(text); });
    w->setLibraryEditedHandler([this](bool deleted) {
      // The pet in the simulation window no longer has its entry: its next save appends.
      if (deleted) {
        LibraryEntryDeleted(SimWindow(), Options());
        if (m_sim) m_sim->redraw();
      }
      const int n = static_cast<int>(ReadLibrary(m_data.user).size());
      if (n > 12) AwardLibrary(m_data.user, n);
    });
    w->DetailsButton->installEventFilter(this);
    m_library = w;
    dock(w);
  }
  return *m_library;
}

// ---- answers ------------------------------------------------------------------------------------

void Cluster::openChosen() {
  if (Options().ResultView == 1) {
    openLibraryWindow();
    return;
  }
  PetAnalysisWindow& w = single();
  w.openFrom(&m_main);
  w.raise();
  const QPoint m = mainPos();
  if (m_sim && m_sim->isVisible())
    m_sim->move(toolsOffset() <= kToolsSlidOutBeyond ? At(m, kSimulationBesideMain)
                                                     : At(m, kSimulationOverSlidTools));
  if (m_petData) m_petData->move(At(m, kPetDataBesideMain));
  keepClear(m_sim);
  keepClear(m_petData);
}

void Cluster::openLibraryWindow(bool afterSave) {
  if (m_single && m_single->isVisible()) m_single->hide();
  // The wide window opens below the main window: leave it room in the work area.
  const QRect area = WorkArea();
  const int bottom = area.y() + area.height();
  LibraryAnalysisWindow& w = library();
  // At least the 308 pixels the window always had, more when its face is taller. The main
  // window moves whenever the window would not fit below it (waiting for less than 293
  // pixels left a strip of up to 15 pixels of it below the screen's edge).
  const int room = std::max(308, 162 + w.height());
  if (bottom - m_main.y() < room) m_main.move(m_main.x(), std::min(m_main.y(), bottom - room));
  w.openFrom(&m_main);
  w.raise();
  const QPoint m = mainPos();
  // After a save the simulation window stays where the player works with it.
  if (m_sim && !(afterSave && m_sim->isVisible())) {
    if (toolsOffset() <= kToolsSlidOutBeyond)
      m_sim->move(At(m, kSimulationBesideMain));
    else if (Options().SimSourceKind == kSourceLibrary)
      m_sim->move(At(m, kSimulationOverSlidTools));
    else
      m_sim->move(At(m, kSimulationAboveMain));
  }
  if (m_petData && m_petData->isVisible()) m_petData->move(At(m, kPetDataBesideMain));
  keepClear(m_sim);
  keepClear(m_petData);
}

void Cluster::showAnswers(bool hideSimulation) {
  m_speciesCopy =
      AnalysisSpeciesCopy(m_data.catalogueLoaded ? &m_data.catalogue : nullptr, Main(), Engine().input);
  m_detailsIndex = -1;
  AnalysisWindow& w = Options().ResultView == 1 ? static_cast<AnalysisWindow&>(library()) : single();
  // The advice belongs to this calculation only: the other window drops what it had.
  AnalysisWindow* other = Options().ResultView == 1 ? static_cast<AnalysisWindow*>(m_single.data())
                                                    : static_cast<AnalysisWindow*>(m_library.data());
  if (other) other->setOffers({}, {});
  w.setOffers(m_offers, m_splitPointTake);
  m_offers.clear();
  m_splitPointTake.clear();
  w.answersListed();
  if (!w.isVisible()) {
    if (Options().ResultView == 1)
      openLibraryWindow();
    else
      single().openFrom(&m_main);
  }
  if (hideSimulation && m_sim) m_sim->hide();
  m_tools.showFields();
}

void Cluster::showRunning() {
  AnalysisWindow* w = Options().ResultView == 1 ? static_cast<AnalysisWindow*>(m_library.data())
                                                : static_cast<AnalysisWindow*>(m_single.data());
  if (w) w->showResults();
  m_tools.showFields();
}

void Cluster::addVerdictHelp(const CalcRequest& request, const std::function<void()>& perCombination,
                             const std::function<bool()>& stop) {
  m_offers.clear();
  const CalcResult here = ReadCalcResult(context(), request.ratio);
  m_splitPointTake = here.splitPointTake;
  // The species that fit a line without one, or the slip in a line without answers: the
  // command line's search, on a calculator of the same data directory, so every face
  // advises alike. Its first calculation repeats this one quietly (nothing is recorded).
  const bool noSpecies = request.species.empty() && request.grades.empty();
  if (!here.completed || (here.count > 0 && !noSpecies)) return;
  CalcSession session(m_data.directory);
  WorkBudget budget{std::numeric_limits<long long>::max() / 2};
  bool finished = false;
  CalcOutcome out = CalculateWithin(session, request, budget, perCombination, stop, finished);
  if (!out.ok || !finished) return;
  AddVerdictHelp(session, request, out.result, perCombination,
                 [stop] { return stop() ? CalcStop::Signal : CalcStop::None; });
  m_offers = VerdictOffers(out.result);
}

void Cluster::takeOffer(const RequestChange& change) {
  if (Engine().busy || m_calc->helping()) return;
  m_main.storeFields();
  m_tools.storeFields();
  const auto publish = [this](const std::string& name) {
    m_data.loadCatalogue();
    PetDataForm& form = m_data.petData;
    if (!form.catalogue) return false;
    const int r = FindTypedName(*form.catalogue, name);
    if (r == 0) return false;
    // As a click on the species in the whole catalogue's list.
    ShowWholeCatalogue(form);
    const auto it = std::find(form.list.begin(), form.list.end(), r);
    if (it == form.list.end()) return false;
    form.selected = static_cast<int>(it - form.list.begin());
    const bool shown = ShowSpecies(form);
    if (m_petData) m_petData->redraw();
    return shown;
  };
  if (!ApplyRequestChange(context(), change, publish, [this] { m_tools.selectAllocation(2); })) return;
  m_main.showFields();
  m_tools.showFields();
  m_main.cal();
}

bool Cluster::simulationVisible() const { return m_sim && m_sim->isVisible(); }

bool Cluster::chosenVisible() const {
  const QWidget* w = Options().ResultView == 1 ? static_cast<const QWidget*>(m_library.data())
                                               : static_cast<const QWidget*>(m_single.data());
  return w && w->isVisible();
}

void Cluster::showStatus(const std::string& text) {
  // Another message ends the undo the status line offered.
  if (m_library) m_library->statusShown(text);
  // The status line shows the calculation's last message again at its next redraw: this
  // message takes that place.
  Main().TitleLabel = text;
  m_main.setStatus(QString::fromStdString(text), true);
}

void Cluster::keepClear(QWidget* w) {
  if (!w || !w->isVisible()) return;
  // The main, tools and analysis windows keep their places; the pet data and simulation
  // windows leave theirs only as far as needed to cover none of the others.
  // Faces that touch only where one of them is see-through do not count as covering.
  auto region = [](const QWidget* x) {
    return (x->mask().isEmpty() ? QRegion(x->rect()) : x->mask()).translated(x->pos());
  };
  bool covers = false;
  std::vector<ScreenRect> taken;
  for (QWidget* other : {static_cast<QWidget*>(&m_main), static_cast<QWidget*>(&m_tools),
                         static_cast<QWidget*>(m_single.data()), static_cast<QWidget*>(m_library.data()),
                         static_cast<QWidget*>(m_petData.data()), static_cast<QWidget*>(m_sim.data())})
    if (other && other != w && other->isVisible()) {
      taken.push_back(ToScreenRect(FaceOf(other)));
      covers = covers || region(other).intersects(region(w));
    }
  if (!covers) return;
  const QRect face = FaceOf(w);
  const ScreenRect place = FreePlace(ToScreenRect(face), taken, ToScreenRect(WorkArea()));
  w->move(w->pos() + QPoint(place.x - face.x(), place.y - face.y()));
}

// ---- main window commands -----------------------------------------------------------------------

void Cluster::togglePetData() {
  const QString status = m_main.status();
  const bool loading = status == QString::fromUtf8(kStatusLoading) || m_main.tipCount() == 0;
  // With companion data the loading step creates the window; a request meanwhile waits for it.
  if (!m_loaded && loading && !status.contains(QString::fromUtf8(kStatusLoadedPrefix)) &&
      m_data.companion.Present()) {
    m_petState = 2;
    return;
  }
  PetDataWindow& w = petData();
  m_petState = m_petState == 1 && w.isVisible() ? 0 : 1;
  if (m_petState == 0) {
    w.hide();
    return;
  }
  const QPoint m = mainPos();
  QPoint at = At(m, kPetDataAboveMain);
  if (m_tools.page() != 0 && !m_tools.sliding()) at = At(m, kPetDataBesideMain);
  const bool singleShown = m_single && m_single->isVisible();
  if (!singleShown && (!m_sim || m_sim->x() < At(m, kPetDataBesideMain).x())) at = At(m, kPetDataAboveMain);
  if (singleShown) at = At(m, kPetDataBesideMain);
  w.move(at);
  w.applyTopmost();
  if (!w.isVisible()) w.toggle();  // shows it with an empty search box
  w.raise();
  keepClear(&w);
}

void Cluster::loadData() {
  m_data.loadCatalogue();
  // With companion data the pet data window is made while loading; otherwise on first use.
  if (m_data.companion.Present()) petData();
  m_loaded = true;
  if (m_petState == 2) {
    m_petState = 0;
    // After the loading step has written its status line.
    QTimer::singleShot(0, this, [this] { togglePetData(); });
  }
}

void Cluster::hideAll() {
  if (m_single) m_single->hide();
  if (m_library) m_library->hide();
  if (m_sim) m_sim->hide();
  if (m_petData && m_petData->isVisible()) m_petData->hide();
  m_petState = 0;
  m_tools.hide();
  if (m_shell)
    m_shell->hideAll();
  else
    m_main.hide();
}

void Cluster::toggleResultView() {
  m_main.toggleResultView();
  if (Options().ResultView == 0 && m_library) m_library->hide();
}

void Cluster::applyTopmost() {
  if (m_petData) m_petData->applyTopmost();
  if (m_sim) m_sim->applyTopmost();
}

void Cluster::toggleTopmost() {
  ToggleNotTopmost(Options(), m_data.user);
  applyTopmost();
}

// ---- simulation and library ---------------------------------------------------------------------

SimSources Cluster::sources() {
  SimSources src;
  src.answer = [this]() -> std::optional<AnswerLoad> {
    return ListedAnswer(context(), m_detailsIndex, m_speciesCopy);
  };
  src.libraryEntry = [this](int n) -> std::optional<PetLibraryEntry> {
    const std::string v = ReadLibraryValue(m_data.user, n);
    if (v == "0" || v.empty()) return std::nullopt;
    return ParseEntryText(v, n);
  };
  src.speciesExtras = [this](const std::string& name) -> std::optional<SpeciesExtras> {
    if (!m_data.catalogueLoaded) return std::nullopt;
    const int r = m_data.catalogue.FindByName(name);
    if (r == 0) return std::nullopt;
    const PetRecord& rec = m_data.catalogue.Record(r);
    SpeciesExtras e;
    e.pictureCode = rec.picture;
    e.description = rec.description;
    e.cardValues = rec.levels;
    return e;
  };
  src.toolsPage = [this] {
    if (m_toolsLoad) return *m_toolsLoad;
    // The tools window's simulation page with the main window's species.
    const ToolsPages& p = Pages();
    ToolsPageLoad in;
    in.obtainedLevelText = p.SimObtainedLevelField;
    in.currentLevelText = p.SimCurrentLevelField;
    in.mainPetName = Main().NameLabel;
    in.maxGradeText = Main().GradesField;
    for (size_t i = 0; i < 5; ++i) {
      in.dropString += p.DropFields[i] + " ";
      in.randomString += p.BonusFields[i] + " ";
      in.dropFields[i] = p.DropFields[i];
    }
    in.series = p.Series;
    in.species = mainSpecies();
    return in;
  };
  return src;
}

SimPet Cluster::mainSpecies() const {
  // The species the main window shows: the pet data window's last choice when it names it,
  // else the catalogue's record of that name.
  SimPet pet;
  pet.name = Main().NameLabel;
  pet.speciesName = Main().NameLabel;
  const SpeciesPublication& sel = DesktopSession().selected;
  if (sel.position > 0 && sel.name == Main().NameLabel) {
    pet.raceLetter = sel.raceLetter;
    pet.elements = sel.elements;
    pet.skillSlots = sel.skillSlots;
    pet.extras.pictureCode = sel.picture;
    pet.extras.description = sel.description;
    pet.extras.cardValues = sel.levels;
  } else if (m_data.catalogueLoaded) {
    CalcInput none;
    pet = AnalysisSpeciesCopy(&m_data.catalogue, Main(), none);
  }
  pet.hasSpeciesData = true;
  return pet;
}

void Cluster::simulationShown() { m_tools.simulationChanged(); }

void Cluster::startSimulation(const SimStartRequest& request) {
  ToolsPageLoad load = request.load;
  load.species = mainSpecies();
  m_toolsLoad = load;
  Options().SimSourceKind = kSourceTools;
  SimulationWindow& s = simulation();
  s.applyTopmost();
  s.move(request.simX, request.simY);
  if (request.movePetData && m_petData) m_petData->move(request.petDataX, request.petDataY);
  s.openWith(SimSender::Other);
  keepClear(&s);
  if (request.movePetData) keepClear(m_petData);
  simulationShown();
}

void Cluster::calculationRequested() {
  // The delete before the calculation can no longer be undone: the status line stops saying so.
  if (!m_library) return;
  const std::string offer = m_library->endUndo();
  if (offer.empty()) return;
  if (Main().TitleLabel == offer) Main().TitleLabel.clear();
  if (m_main.status() == QString::fromStdString(offer)) m_main.setStatus(QString());
}

void Cluster::runMixedCalculator(const std::string& level, const std::string& stats) {
  if (Engine().busy) return;
  calculationRequested();
  openChosen();
  auto& ctx = context();
  ctx.hideSimulation = false;
  ctx.main.TitleLabel = m_main.lastingStatus().toStdString();
  RunLevelByLevelCalculation(ctx, level, stats);
  m_main.showFields();
  showAnswers(ctx.hideSimulation);
}

void Cluster::simulationKey(SimKeyAction action) {
  if (action == SimKeyAction::ListMove) {
    const int key = m_lastSimKey;
    auto step = [key](int row, int count, bool paged) {
      if (count <= 0) return -1;
      if (key == Qt::Key_Up)
        row -= 1;
      else if (key == Qt::Key_Down)
        row += 1;
      else if (!paged)
        return -1;
      else if (key == Qt::Key_PageUp)
        row -= 5;
      else if (key == Qt::Key_PageDown)
        row += 5;
      else if (key == Qt::Key_Home)
        row = 0;
      else if (key == Qt::Key_End)
        row = count - 1;
      return std::clamp(row, 0, count - 1);
    };
    if (m_single && m_single->isVisible()) {
      const int row = step(m_single->ResultList->selected(), m_single->ResultList->count(), false);
      if (row < 0) return;
      m_single->ResultList->setSelected(row);
      m_single->resultClicked(row);
    } else if (m_library && m_library->isVisible()) {
      TImageList* list =
          m_library->LibraryList->isVisibleTo(m_library) ? m_library->LibraryList : m_library->ResultList;
      const int row = step(list->selected(), list->count(), true);
      if (row < 0) return;
      list->setSelected(row);
      if (list == m_library->LibraryList) {
        if (row < static_cast<int>(m_library->view().size()))
          openLibraryEntry(m_library->view()[static_cast<size_t>(row)].number());
      } else {
        m_library->resultClicked(row);
      }
    }
    return;
  }
  ClipForm form = ClipForm::Long;
  if (action == SimKeyAction::ClipboardAlt)
    form = ClipForm::Table;
  else if (action == SimKeyAction::ClipboardShift)
    form = ClipForm::Short;
  else if (action != SimKeyAction::ClipboardCtrl)
    return;
  const ClipPet pet = ClipPetFromWindow(SimWindow(), !m_sim.isNull());
  ClipCalculation calc;
  const AnalysisForm& win = context().chosen();
  calc.present = Engine().ran;
  if (win.totalRangeSet) {
    calc.dropMin = win.totalDropMin;
    calc.dropMax = win.totalDropMax;
  }
  calc.sureDrops = context().analysis.sureDrops;
  calc.series = std::max(win.commonSeries, 0);
  calc.inputLine = Main().StatsField;
  const std::string text = ClipboardText(form, pet, calc);
  if (text.empty()) return;
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

void Cluster::placeSimulationForAnswer(bool fromLibrary) {
  SimulationWindow& s = simulation();
  if (s.isVisible()) return;
  const QPoint m = mainPos();
  const int d = toolsOffset();
  if (!fromLibrary || d <= kToolsSlidOutBeyond)
    s.move(d <= kToolsSlidOutBeyond ? At(m, kSimulationBesideMain) : At(m, kSimulationOverSlidTools));
  else
    s.move(Options().SimSourceKind == kSourceLibrary ? At(m, kSimulationOverSlidTools)
                                                     : At(m, kSimulationAboveMain));
}

void Cluster::openDetails(AnalysisWindow& from, const DetailsView& details) {
  if (!details.shown) return;
  m_detailsIndex = details.answerIndex;
  Options().SimSourceKind = kSourceAnswer;
  placeSimulationForAnswer(&from == m_library.data());
  SimulationWindow& s = simulation();
  s.applyTopmost();
  if (s.openWith(SimSender::Other)) s.showDetails(details);
  keepClear(&s);
  simulationShown();
}

void Cluster::prepareSimulation() {
  SimulationWindow& s = simulation();
  s.applyTopmost();
  if (Options().SimSourceKind == kSourceAnswer) {
    Options().SimSourceKind = kSourceTools;
    // A second press on the open page would slide the window back in.
    if (m_tools.page() != 3) m_tools.pressTab(3, Qt::NoModifier);
  }
  togglePetData();
}

void Cluster::openLibraryEntry(int number) {
  if (number < 1) return;
  Options().SimSourceKind = kSourceLibrary;
  placeSimulationForAnswer(true);
  SimulationWindow& s = simulation();
  s.applyTopmost();
  SimWindow().ViewState = 2;
  SimWindow().ToggleCaption = "入手";
  s.openWith(SimSender::LibraryList, number);
  keepClear(&s);
  simulationShown();
}

void Cluster::openFeedingPage() {
  // Page 5 (tab 3 with Ctrl) holds the other functions; its 定速飼養序 opens the planner.
  if (m_tools.page() != 5) m_tools.pressTab(3, Qt::ControlModifier);
  if (m_tools.FunctionButtons[0]) m_tools.FunctionButtons[0]->Click();
}

int Cluster::openLibrary(LibraryRead why) {
  const LibraryContents library = ScanLibrary(m_data.user);
  const std::vector<PetLibraryEntry>& entries = library.entries;
  const int n = static_cast<int>(entries.size());
  if (n > 12) AwardLibrary(m_data.user, n);
  const bool listShown =
      m_library && m_library->isVisible() && m_library->LibraryList->isVisibleTo(m_library);
  if (n > 0 && (why != LibraryRead::Save || listShown)) {
    openLibraryWindow(why == LibraryRead::Save);
    m_library->showLibrary(entries);
    m_library->raise();
  } else if (n == 0 && why != LibraryRead::Save && why != LibraryRead::Edit) {
    // Asked for the library with nothing in it: say so rather than doing nothing.
    showStatus(kLibraryEmptyStatus);
    if (m_library && listShown) m_library->showLibrary(entries);
  } else if (n == 0 && m_library && listShown) {
    m_library->showLibrary(entries);
  }
  // Lines of mypet.ini the list leaves out or shows under another number: said, with where.
  if (const std::string notice = LibraryNoticeSummary(library); !notice.empty()) showStatus(notice);
  return n;
}

// ---- shell actions ------------------------------------------------------------------------------

void Cluster::copySavedResults() { m_main.copySavedResults(); }

void Cluster::toggleCustomName() { ToggleCustomName(Options(), m_data.user); }

void Cluster::toggleStatusLine() {
  if (!m_statusSwapped) {
    m_replacedStatus = m_main.status();
    m_main.setStatus(QString::fromStdString(StatusToggleText(&m_data.user, Options().TitlesUnlock)));
    m_statusSwapped = true;
  } else {
    m_main.setStatus(m_replacedStatus);
    m_statusSwapped = false;
  }
}

// ---- events -------------------------------------------------------------------------------------

bool Cluster::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // A key a field leaves unused travels up to its window and is looked at again; only an
      // action consumes it, so the second look finds nothing to do.
      auto* w = qobject_cast<QWidget*>(watched);
      if (m_sim && w && w->window() == m_sim.data()) m_lastSimKey = static_cast<QKeyEvent*>(event)->key();
      // The status line offers Ctrl+Z after a library delete: it undoes the delete wherever
      // the keyboard is in the cluster (the list, the rename field, the main window's
      // fields), before a field's own undo.
      if (auto* key = static_cast<QKeyEvent*>(event);
          w && isClusterWindow(w->window()) && key->key() == Qt::Key_Z &&
          key->modifiers() == Qt::ControlModifier && m_library && m_library->undoPending()) {
        m_library->undoDelete();
        return true;
      }
      if (w && isClusterWindow(w->window()) && sharedKey(static_cast<QKeyEvent*>(event))) return true;
      break;
    }
    case QEvent::Show:
      if (watched == &m_main && !m_tools.isVisible()) m_tools.show();
      break;
    case QEvent::MouseButtonPress:
      // 詳細資訊 creates the simulation window it loads the answer into.
      if ((m_single && watched == m_single->DetailsButton) ||
          (m_library && watched == m_library->DetailsButton))
        simulation();
      break;
    case QEvent::KeyRelease:
      if (m_sim && watched == m_sim.data()) QTimer::singleShot(0, this, [this] { simulationShown(); });
      break;
    case QEvent::MouseButtonRelease:
      if (m_sim && watched == m_sim.data()) QTimer::singleShot(0, this, [this] { simulationShown(); });
      if (m_sim && watched == m_sim->SaveButton)
        QTimer::singleShot(0, this, [this] {
          openLibrary(LibraryRead::Save);
          // Where the pet went, or why it did not.
          std::string& said = SimWindow().StatusText;
          if (!said.empty()) showStatus(said);
          said.clear();
        });
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvane
