#pragma once
// The answer filter (篩選結果), the details view, the probability queries of the 掉檔概率
// panel, the wild conversion (野生換算) and the copy command of the analysis windows.
#include <array>
#include <string>
#include <vector>

#include "common/analysisform.h"
#include "engine/analysislist.h"
#include "engine/probability.h"
#include "engine/search.h"
#include "model/extended.h"

namespace zorvane {

/// The twelve filter fields of one answer: 精神, 回復, 入手BP ×5, 當前BP ×5 (levelled) or
/// 精神, 回復 and BP ×5 (wild; fields 8..12 unused).
std::array<double, 12> FilterFields(const double* record, bool levelled);

/// Builds the selector data of every field from the answers (after each calculation with two or
/// more answers). fiveStatsTyped: the user typed no 精神/回復, so fields 1 and 2 are offered.
void FillSelectors(AnalysisForm& form, bool levelled, const std::vector<const double*>& records,
                   bool fiveStatsTyped);

/// What the filter, copy and details handlers need besides the window.
struct FilterContext {
  AnswerTables& answers;
  DropAnalysisState& analysis;  ///< the second analysis of the wild answers
  ListContext list;             ///< for relisting the filtered answers
  bool levelled = false;
  bool speciesKnown = false;
  std::array<int, 5> G{};
  int levelsGained = 0;
  bool recording = false;                 ///< a recording run (save mode) is on
  std::string* dropRangeField = nullptr;  ///< main window's drop-range field (recording narrowing)
};

/// `SelectProcedure`: remembers the index of the value just picked in a selector.
void SelectProcedure(AnalysisForm& form, int index);

/// `ApplyFilterPick`: field = 0..11 when the user picked a value in that selector (after
/// SelectProcedure); field = -1 for the window itself (跳過, Space, closing the panel), which
/// only finalises while the filter request is set.
void ApplyFilterPick(AnalysisForm& form, FilterContext& fc, int field);

/// `SkipFilter`: sets the filter request and finalises.
void SkipFilter(AnalysisForm& form, FilterContext& fc);

/// `CalculateDropProbability`: the 計算 button of the probability panel (writes sumResult and rangeResult).
void CalculateDropProbability(AnalysisForm& form, const DropAnalysisState& analysis);

/// Prefills the probability panel from the sure drops when it opens.
void PrefillProbabilityPanel(AnalysisForm& form, const std::array<int, 5>& sureDrops);

/// The details view's data: which answer, and how each of the seven stat labels is coloured.
enum class StatColour { White, Aqua, Fuchsia };
struct DetailsView {
  bool shown = false;
  int answerIndex = -1;  ///< 0-based index into the listed table
  bool levelledControls = false;
  std::array<StatColour, 7> colours{};
};
/// `ShowDetails`: compareObtained selects the obtained-level stats ("入手") instead of the current
/// ones ("當前"); typed = the stats the user typed (count 5 or 7, 0 = none of that kind).
DetailsView ShowDetails(AnalysisForm& form, const FilterContext& fc, bool simulationExists,
                        bool compareObtained, const std::array<Extended, 7>& typed, int typedCount);

/// `FillConversionGrid`: the wild conversion grid. attribute 0 = none, 1..5 = the 加點 selector.
struct ConversionInput {
  std::array<int, 5> grade{};  ///< growth grade g_j
  std::array<int, 5> bonus{};  ///< r_j
  int series = 0;
  int obtainedLevel = 1;  ///< L0
  int ratioNumber = 20;   ///< first integer of 能力倍率
};
void FillConversionGrid(AnalysisForm& form, const ConversionInput& in, int attribute);

/// The copy command (Ctrl+C): the text put on the clipboard, "" when nothing is copied.
struct CopyContext {
  bool levelled = false;
  bool speciesKnown = false;
  std::array<int, 5> G{};
  int obtainedLevel = 1;
  std::array<int, 5> sureDrops{};
  std::string statsText;  ///< the typed stats, normalised by the number-list reader
};
std::string CopyText(const AnalysisForm& form, const CopyContext& cc,
                     const std::vector<const double*>& listed);

// ---- the window's buttons ------------------------------------------------------------------

/// A top button: tag 1 篩選結果, 2 結果分析. Pressing the open view's button closes it (and,
/// for the filter, applies it). obtainedLevel = L0 of the last calculation.
void PressTopButton(AnalysisForm& form, FilterContext& fc, int tag, int obtainedLevel);
/// 詳細資訊: applies a pending filter, shows the result list and selects line max(selection, 1);
/// the caller then runs ShowDetails.
void PressDetailsButton(AnalysisForm& form, FilterContext& fc);
/// An analysis sub-button: tag 0 最概然解, 1 野生換算, 2 掉檔概率.
void PressSubButton(AnalysisForm& form, int tag, const std::array<int, 5>& sureDrops);

}  // namespace zorvane
