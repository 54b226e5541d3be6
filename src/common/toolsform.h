#pragma once
// The tools window's fields that the calculation engine reads and writes. The
// tools window itself adds its other panels around these.
#include <array>
#include <string>

namespace zorvane {

inline constexpr const char* kDefaultDropRange = "4 4 4 4 4;0 0 0 0 0";
inline constexpr const char* kDefaultBonusRange = "0 0 0 0 0;10 10 10 10 10";

struct ToolsForm {
  std::string ObtainedLevelField = "1";  ///< 入手等級
  std::string ObtainedStatsField;        ///< stats shown at the obtained level
  /// The "使用入手能力"/"不用入手能力" toggle (SessionOptions::ObtainedStatsSwitch holds the state).
  std::string ObtainedToggleCaption = "使用入手能力";
  std::string ObtainedLabel = "能力無效";            ///< "入手能力" while the toggle is on
  std::string DropRangeField = kDefaultDropRange;    ///< 檔次範圍
  std::string BonusRangeField = kDefaultBonusRange;  ///< 隨機檔範圍
  std::string RemainingPointsField = "0";            ///< 餘點
  /// 指定加點: one field per attribute (BP order): "n", "x+k", "x-k" or "-".
  std::array<std::string, 5> SpecifiedPointsFields{};
  /// 混加: which attributes may receive points, and their lower and upper fields
  /// (an upper field "x" means Δ − remaining points).
  std::array<bool, 5> MixedKinds{};
  std::array<std::string, 5> MixedLowFields{"0", "0", "0", "0", "0"};
  std::array<std::string, 5> MixedHighFields{"x", "x", "x", "x", "x"};
  bool FieldsEnabled = true;  ///< ObtainedLevelField/ObtainedStatsField are disabled while calculating
};

}  // namespace zorvane
