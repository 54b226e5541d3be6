// The tools window's pages 3, 4, 6 and 7: simulation start, level-by-level
// calculation, the estimator and the catch-range report.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "app/desktopsession.h"
#include "app/simform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "controls/shape.h"
#include "model/attributemodel.h"
#include "simulation/catchrange.h"
#include "simulation/estimator.h"
#include "simulation/feeding.h"
#include "windows/tools/toolswidgets.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

using namespace toolsui;

namespace {

// Builds one selector entry per growth series from 0 to count-1 using GrowthSeriesLabel. Page 3
// asks for six series and page 7 for two, so page 7's selector can only return index 0 or 1.
QStringList SeriesItems(int count) {
  QStringList items;
  for (int s = 0; s < count; ++s) items << QString::fromUtf8(GrowthSeriesLabel(s));
  return items;
}

// An empty string leaves whatever the clipboard already holds. The clipboard pointer is checked,
// so when Qt has no clipboard nothing is written.
void PutOnClipboard(const std::string& text) {
  if (text.empty()) return;
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}
}  // namespace

void ToolsWindow::buildPage3() {
  // m_pages is zero-based, so index 2 is page 3. Every control here is placed at fixed pixel
  // coordinates inside that page.
  QWidget* p = m_pages[2];
  TImageLabel::Create(p, 4, 4, QStringLiteral("入手等級"));
  SimObtainedField = MakeSkinnedEdit(66, 2, 28, true, p, QStringLiteral("1"));
  TImageControl::Create(p, 97, 3, QStringLiteral("cut"), [this](TImageControl*) { simObtainedLevelDown(); });
  TImageControl::Create(p, 111, 3, QStringLiteral("add"), [this](TImageControl*) { simObtainedLevelUp(); });
  TImageLabel::Create(p, 4, 24, QStringLiteral("當前等級"));
  SimCurrentField = MakeSkinnedEdit(66, 22, 28, true, p, QStringLiteral("1"));
  TImageControl::Create(p, 97, 23, QStringLiteral("cut"), [this](TImageControl*) { simCurrentLevelDown(); });
  TImageControl::Create(p, 111, 23, QStringLiteral("add"), [this](TImageControl*) { simCurrentLevelUp(); });
  // The Ctrl state is read when the button is clicked, not when it is built. simulate(true) passes
  // the state on to DecideUnrestricted.
  SimulateButton =
      TImageControl::Create(
          TImageType::Button, p, 130, 2, 42, QStringLiteral("模擬"),
          [this](TImageControl*) { simulate(QGuiApplication::keyboardModifiers() & Qt::ControlModifier); })
          ->Center();
  // The reset button carries tag 3, which is the only tag for which clearSimulationPage also
  // zeroes the simulation context's primary and secondary choices.
  SimResetButton = TImageControl::Create(TImageType::Button, p, 175, 2, 42, QStringLiteral("復位"),
                                         [this](TImageControl*) { clearSimulationPage(3); })
                       ->Center()
                       ->Tag(3);
  SimMessageLabel = TImageLabel::Create(p, 128, 24, 90, 14, QString());
  TImageLabel::Create(p, 4, 44, QStringLiteral("檔次"));
  TImageLabel::Create(p, 4, 64, QStringLiteral("隨機檔"));
  // There are five columns with x = 50 + 25·i, so column 4 starts at 150 and, being 23 wide, ends
  // at 173. That leaves room for the C buttons at x 178 on the 檔次 and 隨機檔 rows.
  for (int i = 0; i < 5; ++i) {
    DropFields[i] = MakeSkinnedEdit(50 + 25 * i, 42, 23, true, p, QStringLiteral("0"));
    BonusFields[i] = MakeSkinnedEdit(50 + 25 * i, 62, 23, true, p, QStringLiteral("2"));
  }
  // This C button sits on the 檔次 row and clears with tag 1; the one below, on the 隨機檔 row, uses
  // tag 2. Neither tag touches the simulation context.
  TImageControl::Create(TImageType::Button, p, 178, 42, 22, QStringLiteral("C"),
                        [this](TImageControl*) { clearSimulationPage(1); })
      ->Center()
      ->Tag(1);
  TImageControl::Create(TImageType::Button, p, 178, 62, 22, QStringLiteral("C"),
                        [this](TImageControl*) { clearSimulationPage(2); })
      ->Center()
      ->Tag(2);

  Small(TImageLabel::Create(p, 4, 84, QStringLiteral("能力係數:")));
  SeriesCombo = MakeSelector(p, 52, 82, 54, 70, SeriesItems(6), &SeriesLabel, QStringLiteral("0.045 0系"));
  Small(SeriesLabel);
  // storeFields runs before SetSeries so values typed into the page reach Pages() first. Without
  // it, the showFields call afterwards would overwrite the user's unsaved edits with the stored
  // values.
  SeriesCombo->DoSelect([this](int i) {
    storeFields();
    SetSeries(Pages(), i);
    showFields();
  });
  PrimaryCombo = MakeSelector(p, 119, 82, 24, 44,
                              {QStringLiteral("不加"), QStringLiteral("體力"), QStringLiteral("力量"),
                               QStringLiteral("強度"), QStringLiteral("速度"), QStringLiteral("魔法")},
                              &PrimaryLabel, QStringLiteral("加點"));
  Small(PrimaryLabel);
  // The primary allocation choice goes through runKeyAction with ToolsKeyAction::Primary, unlike
  // the series and secondary selectors, which update Pages() directly.
  PrimaryCombo->DoSelect([this](int i) { runKeyAction(ToolsKeyAction::Primary, i); });
  SecondaryCombo =
      MakeSelector(p, 156, 82, 50, 70,
                   {QStringLiteral("暴點:下次"), QStringLiteral("暴點:體力"), QStringLiteral("暴點:力量"),
                    QStringLiteral("暴點:強度"), QStringLiteral("暴點:速度"), QStringLiteral("暴點:魔法")},
                   &SecondaryLabel, QStringLiteral("暴點加點"));
  Small(SecondaryLabel);
  // After SetSecondary, the page's Secondary value is copied into the simulation window's context,
  // so the simulation picks up the new choice without being restarted.
  SecondaryCombo->DoSelect([this](int i) {
    storeFields();
    SetSecondary(Pages(), i);
    SimWindow().Ctx.secondary = Pages().Secondary;
    showFields();
  });

  // This panel sits below the selectors at y 98 and holds read-only BP and ability text plus a
  // copy button. It is hidden when built.
  AbilityAreaPanel = new QWidget(p);
  AbilityAreaPanel->setGeometry(0, 98, 232, 30);
  Small(TImageLabel::Create(AbilityAreaPanel, 4, 1, QStringLiteral("BP")));
  BpField = MakeSkinnedEdit(28, 0, 140, false, AbilityAreaPanel, QString());
  TImageControl::Create(TImageType::Button, AbilityAreaPanel, 172, 0, 46, QStringLiteral("複製"),
                        [this](TImageControl*) {
                          // Copying goes through the m_clipboard hook; if no hook is set, the
                          // button does nothing.
                          if (m_clipboard) m_clipboard();
                        })
      ->Center();
  Small(TImageLabel::Create(AbilityAreaPanel, 4, 16, QStringLiteral("能力")));
  AbilityField = MakeSkinnedEdit(28, 15, 190, false, AbilityAreaPanel, QString());
  for (QLineEdit* e : {BpField, AbilityField}) {
    e->setReadOnly(true);
    e->setFont(SkinFont(QStringLiteral("宋体"), 8));
  }
  AbilityAreaPanel->hide();
}

void ToolsWindow::buildPage4() {
  // The three rows (入手, 等級1, 等級2) are filled through pointers to the member pointers, so one loop
  // assigns each row's level and stats fields. Rows sit 20 pixels apart, and their levels default
  // to 1, 3 and 4.
  QWidget* p = m_pages[3];
  const QString names[3] = {QStringLiteral("入手"), QStringLiteral("等級1"), QStringLiteral("等級2")};
  QLineEdit** levels[3] = {&LevelByLevelObtainedLevelField, &LevelByLevelMixedLevelField,
                           &LevelByLevelCurrentLevelField};
  QLineEdit** abilities[3] = {&LevelByLevelObtainedStatsField, &LevelByLevelMixedStatsField,
                              &LevelByLevelCurrentStatsField};
  const QString defaults[3] = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
  for (int r = 0; r < 3; ++r) {
    TImageLabel::Create(p, 4, 4 + 20 * r, names[r]);
    *levels[r] = MakeSkinnedEdit(40, 2 + 20 * r, 28, true, p, defaults[r]);
    *abilities[r] = MakeSkinnedEdit(72, 2 + 20 * r, 146, true, p, QString());
  }
  const char* methods[7] = {"指", "無", "體", "力", "防", "敏", "魔"};
  // There are seven radio buttons in group 9, tagged 1 to 7, and each click passes i+1, so 指 is
  // method 1 and 魔 is method 7. With a spacing of 31, the last button starts at 191 and ends at
  // 221.
  for (int i = 0; i < 7; ++i)
    LevelByLevelMethodButtons[i] =
        TImageControl::Create(TImageType::Radio, p, 5 + 31 * i, 62, 30, QString::fromUtf8(methods[i]))
            ->Group(9)
            ->Tag(i + 1)
            ->OnClick([this, i](TImageControl*) { pickLevelByLevelMethod(i + 1); });
  // The five specified-allocation fields live on their own panel, which starts hidden, so the row
  // can appear or vanish as a whole.
  LevelByLevelSpecifiedPanel = new QWidget(p);
  LevelByLevelSpecifiedPanel->setGeometry(0, 80, 180, 20);
  Small(TImageLabel::Create(LevelByLevelSpecifiedPanel, 4, 4, QStringLiteral("指定加點")));
  for (int i = 0; i < 5; ++i)
    LevelByLevelSpecifiedFields[i] =
        MakeSkinnedEdit(50 + 24 * i, 2, 22, true, LevelByLevelSpecifiedPanel, QStringLiteral("0"));
  LevelByLevelSpecifiedPanel->hide();
  TImageControl::Create(TImageType::Button, p, 176, 82, 42, QStringLiteral("計算"), [this](TImageControl*) {
    runLevelByLevel();
  })->Center();
  LevelByLevelMessageLabel =
      Small(TImageLabel::Create(p, 4, 106, 214, 20, QString::fromUtf8(kLevelByLevelDefaultMessage)));
}

void ToolsWindow::buildPage6() {
  // The estimator page takes a level, an obtained level and an HP/MP pair. The result is shown in
  // the label on the right.
  QWidget* p = m_pages[5];
  TImageLabel::Create(p, 4, 4, QStringLiteral("等級"));
  EstimatorLevelField = MakeSkinnedEdit(30, 2, 28, true, p, QStringLiteral("2"));
  TImageLabel::Create(p, 64, 4, QStringLiteral("入手"));
  EstimatorObtainedField = MakeSkinnedEdit(90, 2, 28, true, p, QStringLiteral("1"));
  TImageLabel::Create(p, 4, 24, QStringLiteral("血魔"));
  EstimatorHpMpField = MakeSkinnedEdit(30, 22, 88, true, p, QString());
  const char* attrs[5] = {"血", "攻", "防", "敏", "魔"};
  // The radio buttons are in group 10. A click writes the attribute number straight into Pages()
  // with no storeFields/showFields round trip; for example 攻 (i = 1) sets EstimatorAttribute to 2.
  for (int i = 0; i < 5; ++i)
    EstimatorButtons[i] =
        TImageControl::Create(TImageType::Radio, p, 5 + 24 * i, 42, 24, QString::fromUtf8(attrs[i]))
            ->Group(10)
            ->Tag(i + 1)
            ->OnClick([this, i](TImageControl*) { Pages().EstimatorAttribute = i + 1; });
  TImageControl::Create(TImageType::Button, p, 4, 62, 60, QStringLiteral("計算"), [this](TImageControl*) {
    estimate();
  })->Center();
  Small(TImageLabel::Create(p, 4, 82, 226, 44, QString::fromUtf8(kEstimatorHint)));
  EstimatorResultLabel = Small(TImageLabel::Create(p, 126, 2, 104, 78, QString()));
}

void ToolsWindow::buildPage7() {
  // This page holds the catch-range report. Its simulate button and series selector share the top
  // row, and the report label fills the space below.
  QWidget* p = m_pages[6];
  TImageLabel::Create(p, 4, 4, QStringLiteral("入手等級"));
  CatchRangeLevelField = MakeSkinnedEdit(54, 2, 28, true, p, QStringLiteral("1"));
  // The row fills the page: the selector's arrow keeps clear of the frame's corner.
  TImageControl::Create(TImageType::Button, p, 84, 2, 30, QStringLiteral("模擬"), [this](TImageControl*) {
    showCatchRange();
  })->Center();
  Small(TImageLabel::Create(p, 116, 4, QStringLiteral("能力係數:")));
  CatchRangeSeriesCombo =
      MakeSelector(p, 167, 2, 50, 64, SeriesItems(2), &CatchRangeSeriesLabel, QStringLiteral("0.045 0系"));
  Small(CatchRangeSeriesLabel);
  // The clamp keeps the stored series at 0 or 1, matching the two items built by SeriesItems(2).
  CatchRangeSeriesCombo->DoSelect([this](int i) { Pages().CatchRangeSeries = std::clamp(i, 0, 1); });
  CatchRangeReportLabel = TImageLabel::Create(p, 4, 22, 226, 106, QString::fromUtf8(kCatchWelcome))
                              ->Font(QStringLiteral("宋体"), 9);
}

// ---- handlers -----------------------------------------------------------------------------

void ToolsWindow::simulate(bool ctrl) {
  // Typed values are stored before DecideUnrestricted and the load preparation read Pages(). If
  // PrepareToolsPageLoad returns nothing, the fields are redrawn and no simulation starts.
  storeFields();
  DecideUnrestricted(Options(), m_hidden, ctrl);
  SimForm& sim = SimWindow();
  std::optional<ToolsPageLoad> load = PrepareToolsPageLoad(Pages(), Main(), Options(), sim.Ctx);
  if (!load) {
    showFields();
    return;
  }
  const WindowPoint mainAt = mainPoint();
  // Window placement is worked out from the main window's point and this window's own position,
  // according to the result-view option; the prepared load then rides along in the same request.
  SimStartRequest request = PlaceSimulation(Options().ResultView, mainAt, {x(), y()});
  request.load = *load;
  // The wild marker ("野" or "y") is checked before the simulation runs, because the loader may
  // then replace the obtained level.
  const bool wild = Pages().SimObtainedLevelField == "野" || Pages().SimObtainedLevelField == "y";
  showFields();
  if (m_simulate) m_simulate(request);
  // If the cluster hook is unset, a default ClusterWindows is used. The checks below then skip
  // moving any window that is absent, and the pet-data window moves only when the request asks for
  // it.
  const ClusterWindows w = m_cluster ? m_cluster() : ClusterWindows{};
  if (w.simulation) w.simulation->move(request.simX, request.simY);
  if (request.movePetData && w.petData) w.petData->move(request.petDataX, request.petDataY);
  // a wild pet's obtained level is the species' wild level the loader found
  if (wild && sim.State.obtainedLevel > 1)
    Pages().SimObtainedLevelField = std::to_string(static_cast<int>(sim.State.obtainedLevel));
  simulationChanged();
}

void ToolsWindow::clearSimulationPage(int tag) {
  // Like the other handlers, this follows the sequence store the typed fields, update Pages()
  // through the engine function, then redraw, so edits are neither lost nor shown stale.
  storeFields();
  zorvane::ClearSimulationPage(Pages(), tag);
  if (tag == 3) {
    SimWindow().Ctx.primary = 0;
    SimWindow().Ctx.secondary = 0;
  }
  showFields();
}

void ToolsWindow::pickLevelByLevelMethod(int method) {
  storeFields();
  zorvane::PickLevelByLevelMethod(Pages(), method);
  showFields();
}

void ToolsWindow::runLevelByLevel() {
  storeFields();
  // The m_levelCalc hook is wrapped as a LevelByLevelCall so RunLevelByLevel can report each level
  // and stats pair. With no hook set, those reports are dropped.
  const LevelByLevelCall engine = [this](const std::string& level, const std::string& stats) {
    if (m_levelCalc) m_levelCalc(level, stats);
  };
  zorvane::RunLevelByLevel(Pages(), Main(), Options(), engine);
  showFields();
  // The main form is refreshed after the page is redrawn, provided a refresh hook is set.
  if (m_mainRefresh) m_mainRefresh();
}

void ToolsWindow::estimate() {
  storeFields();
  // The estimator's text result is put straight onto the clipboard; an empty result leaves the
  // clipboard unchanged.
  PutOnClipboard(zorvane::EstimateFromPage(Pages(), Tools(), Main(), Options()));
  showFields();
}

void ToolsWindow::showCatchRange() {
  storeFields();
  // ShowCatchRange reads the stored page values and the main form; showFields then displays its
  // output.
  zorvane::ShowCatchRange(Pages(), Main());
  showFields();
}

}  // namespace zorvane
