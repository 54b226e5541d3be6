#pragma once
// Stat range report for catching (`ShowCatchRange`, page 7 of the tools window): the
// stat limits of a wild pet at the level where it is met, the weakest full-grade
// specimen per growth series, poison damage and two rule-of-thumb indices.
#include <array>
#include <string>
#include <vector>

#include "common/toolspages.h"

namespace zorvane {

struct MainForm;

inline constexpr const char* kCatchGradeError = "檔次資料錯誤！";
/// The grade field is empty: no pet has been chosen yet (or its grades are unknown).
inline constexpr const char* kCatchNoGrades = "最高檔次是空的：請先在寵物資料選擇寵物，或輸入五個檔次";
inline constexpr const char* kCatchRatioError = "能力倍率輸入錯誤";
inline constexpr const char* kCatchLevelError = "等級輸入錯誤";

/// What the report is built from.
struct CatchRangeInput {
  std::string gradesText;  ///< the main window's maximum-grade field
  std::string ratioText;   ///< "能力倍率"; an empty or 0 field counts as 20
  std::string levelText;   ///< page 7 level field ("1", "1*", "5" …)
  int series = 0;          ///< page 7 special series selector (0 or 1)
};

/// The weakest full-grade specimen of one growth series at the level it is met.
struct CatchRangeSeries {
  int series = 0;
  std::array<int, 5> lowestFive{};  ///< 生命 魔力 攻擊 防禦 敏捷
  bool hasPoison = false;           ///< above level 1 only
  std::array<int, 3> poison{};      ///< poison damage at 90 %, 100 % and 110 %
};

/// The report's numbers. Seven-stat arrays are 生命 魔力 攻擊 防禦 敏捷 精神 回復.
struct CatchRange {
  int level = 1;
  bool levelOne = false;                   ///< level 1 without "*": the stat limits of a new-born pet
  std::array<int, 7> lowest{}, highest{};  ///< levelOne only
  int limitDamage = 0;                     ///< levelOne only: lowest 生命 − 1
  std::vector<CatchRangeSeries> series;    ///< 0系, and 1系 when asked for
  bool hasIndices = false;                 ///< above level 1 (or "1*")
  int tremorI = 0, tremorII = 0;           ///< 戰慄指標 I and II
  int referenceDamage0 = 0;                ///< 0系 0檔, 5 % rounded down
  int referenceDamage2 = 0;                ///< 0系 2檔, 5 % rounded down
};

/// The numbers, or error set to kCatchNoGrades (the grade field holds no number at all),
/// kCatchGradeError, kCatchRatioError or kCatchLevelError.
struct CatchRangeOutcome {
  const char* error = nullptr;
  CatchRange range;
};
CatchRangeOutcome ComputeCatchRange(const CatchRangeInput& in);

/// The report text of the numbers ("\r" line breaks).
std::string FormatCatchRange(const CatchRange& r);

/// The report text ("\r" line breaks), or kCatchNoGrades when the grade field holds no
/// number at all, kCatchGradeError when it does not
/// read as five numbers up to kLargestGrade, kCatchRatioError for a ratio outside 0 ..
/// kLargestRatio, kCatchLevelError for a level above kLargestLevel.
std::string CatchRangeReport(const CatchRangeInput& in);

/// Builds the report from the main window and page 7 into the page's label.
void ShowCatchRange(CatchRangePage& pages, const MainForm& main);

}  // namespace zorvane
