#pragma once
// Stat range report for catching (`ShowCatchRange`, page 7 of the tools window): the
// stat limits of a wild pet at the level where it is met, the weakest full-grade
// specimen per growth series, poison damage and two rule-of-thumb indices.
#include <string>

#include "common/toolspages.h"

namespace zorvane {

struct MainForm;

inline constexpr const char* kCatchGradeError = "檔次資料錯誤！";
inline constexpr const char* kCatchRatioError = "能力倍率輸入錯誤";
inline constexpr const char* kCatchLevelError = "等級輸入錯誤";

/// What the report is built from.
struct CatchRangeInput {
  std::string gradesText;  ///< the main window's maximum-grade field
  std::string ratioText;   ///< "能力倍率"; an empty or 0 field counts as 20
  std::string levelText;   ///< page 7 level field ("1", "1*", "5" …)
  int series = 0;          ///< page 7 special series selector (0 or 1)
};

/// The report text ("\r" line breaks), or kCatchGradeError when the grade field does not
/// read as five numbers up to kLargestGrade, kCatchRatioError for a ratio outside 0 ..
/// kLargestRatio, kCatchLevelError for a level above kLargestLevel.
std::string CatchRangeReport(const CatchRangeInput& in);

/// Builds the report from the main window and page 7 into the page's label.
void ShowCatchRange(CatchRangePage& pages, const MainForm& main);

}  // namespace zorvane
