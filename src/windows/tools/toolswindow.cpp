/*
 * The tools window builds all seven pages once, then treats the core's `Tools()`, `Pages()` and
 * its own `m_state` as the source of truth. Almost every handler copies the widgets' texts in with
 * `storeFields`, runs a core function, then repaints with `showFields`. Tab presses go through
 * `PressTab`, which starts the slide timer, snaps the window back under the main window, or just
 * switches the page; `slideTick` moves the window left until `SlideTick` reports the end. Keys
 * from the window and from every line edit go through `handleKey`: the shared forwarder first,
 * then `ToolsKeyFor` chooses an action that `runKeyAction` performs.
 */
#include "windows/tools/toolswindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "app/desktopsession.h"
#include "app/simform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "controls/shape.h"
#include "controls/skin.h"
#include "model/attributemodel.h"
#include "simulation/abilitysearch.h"
#include "store/settingsstore.h"
#include "titles/titles.h"
#include "windows/tools/toolswidgets.h"

namespace zorvane {

using namespace toolsui;

namespace {
// Attribute captions indexed 0..4, in the same order as the five-element point, mixed-toggle, low
// and high field arrays of page 1.
const char* const kAttr[5] = {"體", "力", "防", "敏", "魔"};
}  // namespace

// Measured from the work area's size, not its origin. For example, a 1920×1040 work area gives
// (1639, 871).
QPoint ToolsWindow::RestPosition(const QRect& workArea) {
  return {workArea.width() - 281, workArea.height() - 169};
}

// Order matters: every page panel must exist before the builders fill it, and all builders must
// run before `showFields`, which touches widgets on every page. The event filter is installed last
// so that it reaches every edit created by the builders.
ToolsWindow::ToolsWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Tessik·Zorvane"));
  // the face does not drag this window: it follows the main window
  setProperty(kStaysBehind, true);  // the tools window lies under the main window
  ShapeWindow(this, QStringLiteral("cform"), skin::kColourKey, false);
  // With no primary screen the window keeps its default position until a tab press or snap-back
  // moves it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(RestPosition(screen->availableGeometry()));
  m_state = {};

  for (int i = 0; i < 3; ++i) {
    // Three radios in group 7, tagged 1..3, placed at y 3, 48 and 93 (3 + 45·i); the tag is the
    // tab number passed to `pressTab`.
    TabButton[i] =
        TImageControl::Create(TImageType::Radio, this, -1, 3 + 45 * i, 21,
                              QStringLiteral("sbutton%1").arg(i + 1), QString())
            ->Group(7)
            ->Tag(i + 1)
            ->MouseDown([this](TImageControl* c) {
              // A left click on tab 2 first tries `activate()`. Only when that succeeds does the
              // press become Alt+tab 2, whatever keys are really held; otherwise the real keyboard
              // modifiers go through.
              if (c->tag() == 2 && (QGuiApplication::mouseButtons() & Qt::LeftButton) && activate()) {
                pressTab(2, Qt::AltModifier);
                return;
              }
              pressTab(c->tag(), QGuiApplication::keyboardModifiers());
            });
  }
  // Each slot gets an empty hidden panel before any builder reads `m_pages[i]`.
  for (auto& p : m_pages) p = makePage();
  buildPage1();
  buildPage2();
  buildPage3();
  buildPage4();
  buildPage5();
  buildPage6();
  buildPage7();
  // Hidden options are applied to the pages before the first `showFields`, so the first paint
  // already reflects them; `setStore` later rereads and reapplies them.
  ApplyHiddenOptions(m_hidden, Pages());
  showFields();
  // `findChildren` searches recursively, so edits on every page and sub-panel get the filter; an
  // edit created after this line would not.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);

  m_timer.setInterval(kSlideIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &ToolsWindow::slideTick);
}

// Every page occupies the same 232×128 rectangle at (21,6) and starts hidden; `showPageNow` alone
// decides which one is visible.
QWidget* ToolsWindow::makePage() {
  auto* page = new QWidget(this);
  page->setGeometry(21, 6, 232, 128);
  page->hide();
  return page;
}

void ToolsWindow::buildPage1() {
  QWidget* p = m_pages[0];
  TImageLabel::Create(p, 4, 6, QStringLiteral("入手等級"));
  ObtainedLevelField = MakeSkinnedEdit(60, 4, 30, true, p, QStringLiteral("1"));
  // The "cut" and "add" images lower and raise the obtained level through the store/core/show
  // cycle.
  TImageControl::Create(p, 94, 5, QStringLiteral("cut"), [this](TImageControl*) { obtainedLevelDown(); });
  TImageControl::Create(p, 110, 5, QStringLiteral("add"), [this](TImageControl*) { obtainedLevelUp(); });
  ObtainedLabel = TImageLabel::Create(p, 4, 28, 54, QStringLiteral("能力無效"));
  ObtainedStatsField = MakeSkinnedEdit(60, 26, 158, true, p, QString());
  ObtainedStatsField->setFont(SkinFont(QStringLiteral("宋体"), 8));
  ObtainedToggle = TImageControl::Create(TImageType::Button, p, 130, 2, 88, QStringLiteral("使用入手能力"),
                                         [this](TImageControl*) { toggleObtainedStats(); });
  TImageLabel::Create(p, 4, 50, QStringLiteral("加點方式"));
  SpecifiedButton = TImageControl::Create(TImageType::Radio, p, 60, 48, 70, QStringLiteral("指定加點"))
                        ->Group(8)
                        ->Tag(1)
                        ->Font(QStringLiteral("微软雅黑"), 9)
                        ->OnClick([this](TImageControl*) { selectAllocation(1); });
  MixedButton = TImageControl::Create(TImageType::Radio, p, 135, 48, 60, QStringLiteral("混加"))
                    ->Group(8)
                    ->Tag(2)
                    ->Font(QStringLiteral("微软雅黑"), 9)
                    ->OnClick([this](TImageControl*) { selectAllocation(2); });

  // The specified and mixed sub-panels share one rectangle (0,70,232,58); `showFields` shows
  // either according to `m_state.SpecifiedVisible` and `MixedVisible`.
  SpecifiedPointsPanel = new QWidget(p);
  SpecifiedPointsPanel->setGeometry(0, 70, 232, 58);
  TImageLabel::Create(SpecifiedPointsPanel, 4, 4, QStringLiteral("指定加點"));
  // Five columns 43 px apart: the caption at 4 + 43·i and the edit at 18 + 43·i, so the last edit
  // (i = 4) starts at x 190.
  for (int i = 0; i < 5; ++i) {
    TImageLabel::Create(SpecifiedPointsPanel, 4 + 43 * i, 24, QString::fromUtf8(kAttr[i]));
    SpecifiedFields[i] =
        MakeSkinnedEdit(18 + 43 * i, 22, 26, true, SpecifiedPointsPanel, QStringLiteral("0"));
  }
  SpecifiedPointsPanel->hide();

  MixedPointsPanel = new QWidget(p);
  MixedPointsPanel->setGeometry(0, 70, 232, 58);
  TImageLabel::Create(MixedPointsPanel, 4, 2, QStringLiteral("混加種類"));
  // Columns 31 px apart: the toggle and low field start at 60 + 31·i and the high field 15 px to
  // the right. For i = 4 that is 184 and 199.
  for (int i = 0; i < 5; ++i) {
    // Drawn with the radio face: its pressed state stands out, the check face's barely does.
    MixedToggles[i] = TImageControl::Create(TImageType::Check, MixedPointsPanel, 60 + 31 * i, 0, 30,
                                            QStringLiteral("radio"), QString::fromUtf8(kAttr[i]))
                          ->OnClick([this, i](TImageControl*) { toggleMixed(i); });
    MixedLowFields[i] = MakeSkinnedEdit(60 + 31 * i, 20, 14, true, MixedPointsPanel, QStringLiteral("0"));
    MixedHighFields[i] = MakeSkinnedEdit(75 + 31 * i, 20, 14, true, MixedPointsPanel, QStringLiteral("x"));
  }
  TImageLabel::Create(MixedPointsPanel, 4, 22, QStringLiteral("混加範圍"));
  TImageLabel::Create(MixedPointsPanel, 4, 42, QStringLiteral("餘點"));
  RemainingField = MakeSkinnedEdit(60, 40, 30, true, MixedPointsPanel, QStringLiteral("0"));
  MixedPointsPanel->hide();
}

void ToolsWindow::buildPage2() {
  QWidget* p = m_pages[1];
  TImageLabel::Create(
      p, 4, 4, 214, 48,
      QStringLiteral(
          "提示：如果你不知道自己在做什麼，\r　　　請不要改變這裡的設定。\r　　　限定條件以快速驗證結果"));
  // The edition whose grades a species both tables know is calculated with; remembered.
  TImageLabel::Create(p, 4, 58, QStringLiteral("伺服器版本"));
  // Two radios in group 14 with tags 0 and 1. A click paints the selection, then passes the tag to
  // the edition callback when one is set.
  const QString editions[2] = {QStringLiteral("原版"), QStringLiteral("永恆初心")};
  const int editionX[2] = {66, 108}, editionW[2] = {40, 62};
  for (int e = 0; e < 2; ++e)
    EditionButtons[static_cast<size_t>(e)] =
        TImageControl::Create(TImageType::Radio, p, editionX[e], 56, editionW[e], editions[e])
            ->Group(14)
            ->Tag(e)
            ->Font(QStringLiteral("微软雅黑"), 9)
            ->OnClick([this](TImageControl* b) {
              showEdition(b->tag());
              if (m_edition) m_edition(b->tag());
            });
  // The core restores the default limits into its state; `showFields` then writes them back into
  // the range edits.
  TImageControl::Create(TImageType::Button, p, 174, 56, 44, QStringLiteral("還原"), [this](TImageControl*) {
    RestoreLimits(Tools(), Options());
    showFields();
  });
  TImageLabel::Create(p, 4, 82, QStringLiteral("檔次範圍"));
  DropRangeField = MakeSkinnedEdit(70, 80, 148, true, p, Q(kDefaultDropRange));
  TImageLabel::Create(p, 4, 104, QStringLiteral("隨機檔範圍"));
  BonusRangeField = MakeSkinnedEdit(70, 102, 148, true, p, Q(kDefaultBonusRange));
  for (QLineEdit* e : {DropRangeField, BonusRangeField}) e->setFont(SkinFont(QStringLiteral("宋体"), 8));
  // `textEdited` fires only on user typing, not on `setText`, so the repaint in `showFields` does
  // not loop back into `storeFields` here.
  for (QLineEdit* e : {DropRangeField, BonusRangeField})
    connect(e, &QLineEdit::textEdited, this, [this] {
      // All fields are stored before `LimitsEdited` so the core sees the range texts just typed.
      storeFields();
      LimitsEdited(Options());
    });
}

// Only paints the radios; an edition outside 0..1 leaves both unselected.
void ToolsWindow::showEdition(int edition) {
  for (int e = 0; e < 2; ++e) EditionButtons[static_cast<size_t>(e)]->setSelected(e == edition);
}

// Page-1 and range texts go into `ToolsForm`; the later pages' texts go into `ToolsPages`, and
// page 5 copies its own.
void ToolsWindow::storeFields() {
  ToolsForm& t = Tools();
  ToolsPages& g = Pages();
  t.ObtainedLevelField = S(ObtainedLevelField);
  t.ObtainedStatsField = S(ObtainedStatsField);
  t.RemainingPointsField = S(RemainingField);
  for (int i = 0; i < 5; ++i) {
    t.SpecifiedPointsFields[i] = S(SpecifiedFields[i]);
    t.MixedLowFields[i] = S(MixedLowFields[i]);
    t.MixedHighFields[i] = S(MixedHighFields[i]);
    g.DropFields[i] = S(DropFields[i]);
    g.BonusFields[i] = S(BonusFields[i]);
  }
  t.DropRangeField = S(DropRangeField);
  t.BonusRangeField = S(BonusRangeField);
  g.SimObtainedLevelField = S(SimObtainedField);
  g.SimCurrentLevelField = S(SimCurrentField);
  g.LevelByLevelObtainedLevelField = S(LevelByLevelObtainedLevelField);
  g.LevelByLevelObtainedStatsField = S(LevelByLevelObtainedStatsField);
  g.LevelByLevelMixedLevelField = S(LevelByLevelMixedLevelField);
  g.LevelByLevelMixedStatsField = S(LevelByLevelMixedStatsField);
  g.LevelByLevelCurrentLevelField = S(LevelByLevelCurrentLevelField);
  g.LevelByLevelCurrentStatsField = S(LevelByLevelCurrentStatsField);
  for (int i = 0; i < 5; ++i) g.LevelByLevelSpecifiedFields[i] = S(LevelByLevelSpecifiedFields[i]);
  g.EstimatorLevelField = S(EstimatorLevelField);
  g.EstimatorObtainedField = S(EstimatorObtainedField);
  g.EstimatorHpMpField = S(EstimatorHpMpField);
  g.CatchRangeLevelField = S(CatchRangeLevelField);
  storePage5Fields();
}

// `SetIfDifferent` and `SetCaption` leave a widget alone when its text already matches, so
// repaints do not reset cursors or selections in edits being typed in.
void ToolsWindow::showFields() {
  const ToolsForm& t = Tools();
  const ToolsPages& g = Pages();
  SetIfDifferent(ObtainedLevelField, t.ObtainedLevelField);
  SetIfDifferent(ObtainedStatsField, t.ObtainedStatsField);
  ObtainedLevelField->setEnabled(t.FieldsEnabled);
  ObtainedStatsField->setEnabled(t.FieldsEnabled);
  ObtainedLabel->setCaption(Q(t.ObtainedLabel));
  ObtainedToggle->setCaption(Q(t.ObtainedToggleCaption));
  SetIfDifferent(RemainingField, t.RemainingPointsField);
  for (int i = 0; i < 5; ++i) {
    SetIfDifferent(SpecifiedFields[i], t.SpecifiedPointsFields[i]);
    SetIfDifferent(MixedLowFields[i], t.MixedLowFields[i]);
    SetIfDifferent(MixedHighFields[i], t.MixedHighFields[i]);
    // The low/high range edits of a mixed kind are visible only while that kind is selected.
    MixedToggles[i]->setSelected(t.MixedKinds[i]);
    MixedLowFields[i]->setVisible(t.MixedKinds[i]);
    MixedHighFields[i]->setVisible(t.MixedKinds[i]);
    SetIfDifferent(DropFields[i], g.DropFields[i]);
    SetIfDifferent(BonusFields[i], g.BonusFields[i]);
  }
  SetIfDifferent(DropRangeField, t.DropRangeField);
  SetIfDifferent(BonusRangeField, t.BonusRangeField);
  SetIfDifferent(SimObtainedField, g.SimObtainedLevelField);
  SetIfDifferent(SimCurrentField, g.SimCurrentLevelField);
  // page 3
  SetCaption(SimMessageLabel, g.SimMessage);
  SetCaption(SeriesLabel, g.SeriesCaption);
  SeriesCombo->setSelected(g.Series);
  SetCaption(PrimaryLabel, g.PrimaryCaption);
  PrimaryCombo->setSelected(g.Primary);
  SetCaption(SecondaryLabel, g.SecondaryCaption);
  SecondaryCombo->setSelected(g.Secondary);
  AbilityAreaPanel->setVisible(g.AbilityAreaVisible);
  SetIfDifferent(BpField, g.BpField);
  SetIfDifferent(AbilityField, g.StatsField);
  // page 4
  SetIfDifferent(LevelByLevelObtainedLevelField, g.LevelByLevelObtainedLevelField);
  SetIfDifferent(LevelByLevelObtainedStatsField, g.LevelByLevelObtainedStatsField);
  SetIfDifferent(LevelByLevelMixedLevelField, g.LevelByLevelMixedLevelField);
  SetIfDifferent(LevelByLevelMixedStatsField, g.LevelByLevelMixedStatsField);
  SetIfDifferent(LevelByLevelCurrentLevelField, g.LevelByLevelCurrentLevelField);
  SetIfDifferent(LevelByLevelCurrentStatsField, g.LevelByLevelCurrentStatsField);
  // Buttons 1..7 match `LevelByLevelMethod == i + 1`, so a method of 0 selects none; the estimator
  // attribute buttons follow the same rule.
  for (int i = 0; i < 7; ++i) LevelByLevelMethodButtons[i]->setSelected(g.LevelByLevelMethod == i + 1);
  for (int i = 0; i < 5; ++i)
    SetIfDifferent(LevelByLevelSpecifiedFields[i], g.LevelByLevelSpecifiedFields[i]);
  LevelByLevelSpecifiedPanel->setVisible(g.LevelByLevelSpecifiedVisible);
  SetCaption(LevelByLevelMessageLabel, g.LevelByLevelMessage);
  // page 5
  showPage5Fields();
  // page 6
  SetIfDifferent(EstimatorLevelField, g.EstimatorLevelField);
  SetIfDifferent(EstimatorObtainedField, g.EstimatorObtainedField);
  SetIfDifferent(EstimatorHpMpField, g.EstimatorHpMpField);
  for (int i = 0; i < 5; ++i) EstimatorButtons[i]->setSelected(g.EstimatorAttribute == i + 1);
  SetCaption(EstimatorResultLabel, g.EstimatorResult);
  // page 7
  SetIfDifferent(CatchRangeLevelField, g.CatchRangeLevelField);
  CatchRangeSeriesCombo->setSelected(g.CatchRangeSeries);
  // Only the caption's series index is clamped to 0..1; the combo receives the raw value.
  SetCaption(CatchRangeSeriesLabel, GrowthSeriesLabel(std::clamp(g.CatchRangeSeries, 0, 1)));
  SetCaption(CatchRangeReportLabel, g.CatchRangeReport);

  // Sub-panel visibility and the allocation radios come from the window state `m_state`, not from
  // `ToolsForm`.
  SpecifiedPointsPanel->setVisible(m_state.SpecifiedVisible);
  MixedPointsPanel->setVisible(m_state.MixedVisible);
  SpecifiedButton->setSelected(m_state.AllocMethod == 1);
  MixedButton->setSelected(m_state.AllocMethod == 2);
}

// Without a main window, the docked offset is subtracted from this window's own position,
// inverting the snap-back placement below.
WindowPoint ToolsWindow::mainPoint() const {
  // Without a main window the docked place tells where it would be.
  if (m_main) return {m_main->x(), m_main->y()};
  return {x() - placement::kToolsDocked.dx, y() - placement::kToolsDocked.dy};
}

// All pages are hidden first, so a page stays hidden during a slide until `slideTick` finishes.
// `PressTab` updates `m_state` and returns the action; the tab radios are then repainted from
// `SelectedTab`.
void ToolsWindow::pressTab(int tab, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool alt = modifiers & Qt::AltModifier;
  const bool titles = m_hidden.estimatorPage;
  const bool seal = m_hidden.catchPage;
  for (QWidget* p : m_pages) p->hide();
  const TabAction action = PressTab(m_state, tab, ctrl, alt, titles, seal);
  for (int i = 0; i < 3; ++i) TabButton[i]->setSelected(m_state.SelectedTab == i + 1);
  // The cluster callback is optional; the empty default holds null window pointers.
  const ClusterWindows w = m_cluster ? m_cluster() : ClusterWindows{};
  const WindowPoint mainAt = mainPoint();
  switch (action) {
    // Sibling windows jump to their slid-out places at once; only this window moves step by step
    // on the timer.
    case TabAction::StartSlide: {
      const ClusterMoves m =
          MovesForSlideOut(Options().ResultView, mainAt, {x(), y()}, w.simulation != nullptr,
                           w.simulation ? w.simulation->y() : 0, w.petData && w.petData->isVisible());
      if (m.moveSim) w.simulation->move(m.sim.x, m.sim.y);
      if (m.movePetData) w.petData->move(m.petData.x, m.petData.y);
      m_timer.start();
      if (m_movedOthers) m_movedOthers();
      break;
    }
    // With a main window this returns to the docked offset. Without one it moves right by the full
    // slide distance (`kSlideTicks` × `kSlideStep`), undoing a completed slide.
    case TabAction::SnapBack: {
      if (m_main)
        move(m_main->x() + placement::kToolsDocked.dx, m_main->y() + placement::kToolsDocked.dy);
      else
        move(x() + kSlideTicks * kSlideStep, y());
      const ClusterMoves m =
          MovesForSnapBack(mainAt, w.simulation != nullptr, w.simulation ? w.simulation->x() : 0,
                           w.singleAnalysis && w.singleAnalysis->isVisible());
      if (m.moveSim) w.simulation->move(m.sim.x, m.sim.y);
      if (m.movePetData && w.petData) w.petData->move(m.petData.x, m.petData.y);
      if (m_movedOthers) m_movedOthers();
      break;
    }
    case TabAction::ShowPage:
      showPageNow();
      break;
    case TabAction::Nothing:
      break;
  }
}

// Each tick moves `kSlideStep` pixels left. `SlideTick` counts ticks in `m_state` and returns true
// on the last, which stops the timer and reveals the page.
void ToolsWindow::slideTick() {
  move(x() - kSlideStep, y());
  if (SlideTick(m_state)) {
    m_timer.stop();
    showPageNow();
    if (m_movedOthers) m_movedOthers();
  }
}

// Pages are numbered 1..7; a `Page` outside that range hides all of them.
void ToolsWindow::showPageNow() {
  for (int i = 0; i < 7; ++i) m_pages[i]->setVisible(m_state.Page == i + 1);
}

// Store, core, show: the core reads the texts just typed, and the repaint shows its result.
void ToolsWindow::obtainedLevelDown() {
  storeFields();
  ObtainedLevelDown(Tools());
  showFields();
}

// Raising the obtained level can change `Main()` (its level field), so the main window is redrawn
// too.
void ToolsWindow::obtainedLevelUp() {
  storeFields();
  ObtainedLevelUp(Tools(), Main());
  showFields();
  if (m_mainRefresh) m_mainRefresh();
}

void ToolsWindow::toggleObtainedStats() {
  ToggleObtainedStats(Tools(), Options());
  showFields();
}

// The main window's selected mode is passed so the allocation choice can depend on it.
void ToolsWindow::selectAllocation(int tag) {
  storeFields();
  SelectAllocation(m_state, Tools(), Options(), tag, Main().SelectedMode);
  showFields();
}

void ToolsWindow::toggleMixed(int index) {
  storeFields();
  ToggleMixedKind(Tools(), index);
  showFields();
}

void ToolsWindow::simObtainedLevelDown() {
  storeFields();
  SimObtainedDown(Pages());
  showFields();
}
void ToolsWindow::simObtainedLevelUp() {
  storeFields();
  SimObtainedUp(Pages());
  showFields();
}
void ToolsWindow::simCurrentLevelDown() {
  storeFields();
  SimCurrentDown(Pages());
  showFields();
}
void ToolsWindow::simCurrentLevelUp() {
  storeFields();
  SimCurrentUp(Pages());
  showFields();
}

// Showing the tools window also brings back a hidden main window.
void ToolsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_main && !m_main->isVisible()) m_main->show();
}

// A null store resets the hidden options to defaults; `rebuildTitlesPage` then returns early
// because it needs a store.
void ToolsWindow::setStore(SettingsStore* store) {
  m_store = store;
  m_hidden = store ? ReadHiddenOptions(*store, Options().TitlesUnlock) : HiddenOptions{};
  ApplyHiddenOptions(m_hidden, Pages());
  rebuildTitlesPage();
}

void ToolsWindow::setTitlesSession(TitlesSession* session) {
  m_titles = session;
  rebuildTitlesPage();
}

// Uses the attached titles session or falls back to the window's own. On failure nothing is reread
// or repainted; on success the hidden options are reread, since activation may change them.
bool ToolsWindow::activate() {
  if (!m_store) return false;
  TitlesSession& t = m_titles ? *m_titles : m_ownTitles;
  if (!ActivateFromStatsField(*m_store, t, Main(), Pages())) return false;
  m_hidden = ReadHiddenOptions(*m_store, Options().TitlesUnlock);
  ApplyHiddenOptions(m_hidden, Pages());
  showFields();
  return true;
}

void ToolsWindow::rebuildTitlesPage() {
  if (!m_store) return;
  const TitlesSession& t = m_titles ? *m_titles : m_ownTitles;
  zorvane::RebuildTitlesPage(*m_store, Pages(), t.fullDataMode, t.exeDir);
  showFields();
}

// Pulls the simulation's primary and ability texts into the pages. `SetPrimary` runs only when the
// primary actually differs.
void ToolsWindow::simulationChanged() {
  const SimForm& sim = SimWindow();
  ToolsPages& g = Pages();
  if (sim.Ctx.primary != g.Primary) SetPrimary(g, sim.Ctx.primary);
  g.BpField = sim.AbilityBpText;
  g.StatsField = sim.AbilityStatsText;
  showFields();
}

// Keys that `handleKey` leaves unused go to the default handling.
void ToolsWindow::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event)) QWidget::keyPressEvent(event);
}

// A mouse press on the feedback widget copies `kFeedbackMail` to the clipboard and returns false,
// so the press still reaches that widget.
bool ToolsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_feedback && event->type() == QEvent::MouseButtonPress) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(QString::fromUtf8(kFeedbackMail));
    return false;
  }
  // key preview: the fields' keys reach the shared table and this window's keys first
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched))
    return handleKey(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

// The shared forwarder sees the key first. Any key not listed becomes `ToolsKey::Other` but is
// still passed to `ToolsKeyFor` with the current page, sub-panel and modifiers; `primary` receives
// the chosen primary for the Primary action.
bool ToolsWindow::handleKey(QKeyEvent* event) {
  if (m_keys && m_keys(event)) return true;
  ToolsKey key = ToolsKey::Other;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = ToolsKey::Enter;
      break;
    case Qt::Key_C:
      key = ToolsKey::C;
      break;
    case Qt::Key_V:
      key = ToolsKey::V;
      break;
    case Qt::Key_A:
      key = ToolsKey::A;
      break;
    case Qt::Key_1:
      key = ToolsKey::Digit1;
      break;
    case Qt::Key_2:
      key = ToolsKey::Digit2;
      break;
    case Qt::Key_3:
      key = ToolsKey::Digit3;
      break;
    case Qt::Key_4:
      key = ToolsKey::Digit4;
      break;
    case Qt::Key_5:
      key = ToolsKey::Digit5;
      break;
    case Qt::Key_QuoteLeft:
      key = ToolsKey::Grave;
      break;
    case Qt::Key_Escape:
      key = ToolsKey::Esc;
      break;
    default:
      break;
  }
  const Qt::KeyboardModifiers m = event->modifiers();
  int primary = 0;
  const ToolsKeyAction action = ToolsKeyFor(m_state.Page, m_subPanel, key, m & Qt::ControlModifier,
                                            m & Qt::AltModifier, m & Qt::ShiftModifier, &primary);
  return runKeyAction(action, primary);
}

// Returns true when the key was used, which in the event filter also keeps it from the focused
// edit.
bool ToolsWindow::runKeyAction(ToolsKeyAction action, int primary) {
  switch (action) {
    // The primary set on the pages is copied into the simulation form's context, and the
    // simulation window is redrawn so both windows agree.
    case ToolsKeyAction::Primary:
      storeFields();
      SetPrimary(Pages(), primary);
      SimWindow().Ctx.primary = Pages().Primary;
      showFields();
      if (m_simRedraw) m_simRedraw();
      return true;
    case ToolsKeyAction::Tray:
      if (m_tray) m_tray();
      return true;
    case ToolsKeyAction::Calculate:
      storeFields();
      if (m_calc) m_calc();
      showFields();
      return true;
    // Works only when a line edit has the focus; otherwise false lets the key continue.
    case ToolsKeyAction::SelectAll:
      if (auto* e = qobject_cast<QLineEdit*>(focusWidget())) {
        e->selectAll();
        return true;
      }
      return false;
    case ToolsKeyAction::Simulate:
      simulate(false);
      return true;
    case ToolsKeyAction::CatchReport:
      showCatchRange();
      return true;
    case ToolsKeyAction::CopySearch: {
      storeFields();
      const std::string text = CopyAbilitySearchFields(Pages());
      // An empty export returns false, so Ctrl+C falls through to the focused edit's own copy.
      if (text.empty()) return false;  // the field's own copy
      if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
      return true;
    }
    case ToolsKeyAction::PasteSearch: {
      storeFields();
      QClipboard* c = QGuiApplication::clipboard();
      // False when there is no clipboard or the paste is refused; in that case nothing is
      // repainted and the edit's own paste runs.
      if (!c || !PasteAbilitySearchFields(Pages(), c->text().toStdString())) return false;
      showFields();
      return true;
    }
    case ToolsKeyAction::None:
      return false;
  }
  // Reached only by a value outside the listed actions; the key counts as unused.
  return false;
}

}  // namespace zorvane
