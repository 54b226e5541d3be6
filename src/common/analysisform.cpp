/*
 * Sets up one analysis window's state. The constructor picks the filter hint for the library or
 * single-pet window and labels the twelve filter selectors; the two helpers reset the result list
 * and hide the result buttons.
 */
#include "common/analysisform.h"

namespace zorvane {

namespace {
// Indices 2–6 and 7–11 repeat the same five names: per the selector's declaration, the first group
// is the acquired BP and the second the current BP.
const char* const kFieldNames[12] = {"精神", "回復", "體力", "力量", "強度", "速度",
                                     "魔法", "體力", "力量", "強度", "速度", "魔法"};
}

AnalysisForm::AnalysisForm(bool libraryWindow) : library(libraryWindow) {
  filterHint = library ? "可輸入更多數據，精確結果；也可以跳過" : "可輸入更多資訊，精確結果；也可以跳過";
  for (int k = 0; k < 12; ++k) selectors[k].label = kFieldNames[k];
}

void AnalysisForm::ClearResults() {
  resultLines.clear();
  resultSelection = 0;
  firstVisibleRow = 0;
}

void AnalysisForm::HideResultButtons() {
  analysisButtonVisible = false;
  filterButtonVisible = false;
  detailsButtonVisible = false;
}

}  // namespace zorvane
