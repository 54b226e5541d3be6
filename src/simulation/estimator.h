#pragma once
// Stat estimator from HP and MP (`EstimateFromPage`, page 6 of the tools window): for a pet
// of the main window's species whose points all went into one attribute, finds
// every grade vector and random spread that fits its 生命 and 魔力 and reports the
// range of its other stats (and, in the full search, of the grades it lost).
#include <array>
#include <optional>
#include <string>

#include "common/toolspages.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

struct ToolsForm;
struct MainForm;
struct SessionOptions;

inline constexpr const char* kEstLevelError = "等級輸入錯誤";
inline constexpr const char* kEstHpMpError = "血魔輸入有誤";
inline constexpr const char* kEstGradeError = "檔次資料有誤";
inline constexpr const char* kEstRatioError = "能力倍率有誤";
inline constexpr const char* kEstNoAnswer = "抱歉，無解。\r限制了演算法精度\r請嘗試其他加點";

/// The estimator's inputs, already read from the fields.
struct EstimatorInput {
  GradeSet G{};                ///< species maximum grades
  Extended K = 1;              ///< 能力倍率 / 20
  int level = 2;               ///< L (at least 2)
  int obtainedLevel = 1;       ///< L0
  int hp = 0, mp = 0;          ///< observed 生命 and 魔力
  int attribute = 0;           ///< 1..5: the attribute that got every point; 0 none
  bool quick = false;          ///< quick estimate (mode 野) instead of the full search
  std::array<int, 5> lower{};  ///< grade range per attribute
  std::array<int, 5> upper{};
  int obtainedCount = 0;          ///< 0, 5 or 7 values of the obtained ability (full search only)
  std::array<int, 7> obtained{};  ///< 生命 魔力 攻擊 防禦 敏捷 [精神 回復] at L0
  /// Skip the three quick rejections (the benchmark's worst case: every spread of
  /// every grade vector evaluated). The answers are the same, only slower.
  bool noQuickRejections = false;
};

/// What the search found.
struct EstimatorResult {
  long long kept = 0;
  int totalMin = 0, totalMax = 0;             ///< lowest and highest grade total (full search)
  std::array<int, 5> gradeMin{}, gradeMax{};  ///< per attribute (full search)
  std::array<int, 5> statMin{}, statMax{};    ///< 攻擊 防禦 敏捷 精神 回復
};

/// Reads the fields and validates them. On failure returns std::nullopt and sets
/// message to the last failing check's text.
std::optional<EstimatorInput> ReadEstimatorInput(const EstimatorPage& pages, const ToolsForm& tools,
                                                 const MainForm& main, const SessionOptions& options,
                                                 std::string& message);

/// Reads an obtained ability as the estimator does: 5 or 7 numbers (else count 0);
/// the sixth is negative when a "-" stands just before it; five values typed in the
/// order 生命 攻擊 防禦 敏捷 魔力 (the fifth larger than the second) are reordered.
int ReadObtainedAbility(const std::string& text, std::array<int, 7>& out);

/// One stat of `StatsFromBp` (column j, StatSet order) without the 精神 and 回復
/// floors, computed bit for bit the same way: the search tests 生命 and 魔力 first.
Extended StatOfBp(const BpSet& bp, int j);

/// The search itself.
EstimatorResult RunEstimator(const EstimatorInput& in);

/// The report: label text (stat lines) and clipboard text (drop line and stat
/// lines, "\r\n" line ends). Nothing kept: the no-answer label and an empty clipboard.
struct EstimatorReport {
  std::string label;
  std::string clipboard;
};
EstimatorReport FormatEstimatorReport(const EstimatorInput& in, const EstimatorResult& r);

/// Validates, searches, writes the page's result label; returns the text
/// for the clipboard ("" leaves the clipboard alone).
std::string EstimateFromPage(EstimatorPage& pages, const ToolsForm& tools, const MainForm& main,
                             const SessionOptions& options);

}  // namespace zorvane
