#pragma once
// The main calculator window's state: its fields' texts, hints, captions and
// flags. The desktop window copies widget texts in and redraws from here; the
// engine reads and rewrites the fields exactly as the user would see them.
#include <cstdint>
#include <string>

namespace zorvane {

inline constexpr const char* kNameLabelInitial = "寵物名字";
inline constexpr const char* kNameLabelCustom = "自訂";
inline constexpr const char* kStatsPlaceholderFormat = "格式:血魔攻防敏(精神回復)";
inline constexpr const char* kStatsPlaceholderForum = "像論壇發貼一樣的輸入格式";
inline constexpr const char* kRatioHint = "若不理解請不要改動這裡~";
inline constexpr const char* kSmartModeHint = "智慧模式，全自動識別";
inline constexpr const char* kWildModeHint = "剛捕捉的非主流野寵的模式";
inline constexpr const char* kTourStatsHint = "不會用？帶著你算一次寵吧~請按回車開始";
inline constexpr const char* kGrowthSumHintPrefix = "總成長檔:";
/// The title label while a calculation runs (other windows wait while it shows).
inline constexpr const char* kCalculatingCaption = "正在為您計算，請稍候";
/// The calculate button's caption, and its caption while a calculation runs (pressing it stops it).
inline constexpr const char* kCalculateCaption = "計算";
inline constexpr const char* kStopCalculationCaption = "停止";
/// The title label after the player stopped a calculation (Q or 停止).
inline constexpr const char* kCalculationStoppedCaption = "計算已中斷";

struct MainForm {
  std::string NameLabel = kNameLabelInitial;  ///< recognised species name, or "自訂"
  bool NameLabelSmall = false;                ///< the small font, for names longer than 8 characters
  std::string SpeciesName;                    ///< name of the species last chosen in the pet data window
  bool CustomSpecies = false;                 ///< that species is a user-defined one

  std::string GradesField;        ///< 最高檔次
  std::string GradesHint;         ///< "總成長檔:" + sum, when five numbers
  std::string RatioField = "20";  ///< 能力倍率
  std::string RatioHint = kRatioHint;
  std::string LevelField = "1";  ///< 當前等級
  int Condition = 1;             ///< ConditionLevel 1..4 (the swatch's colour is ConditionColour(Condition))
  std::string StatsField;        ///< 當前能力 as typed: never the hint, "" while the field is empty
  /// The grey hint the empty field shows (kStatsPlaceholderFormat or kStatsPlaceholderForum; ""
  /// = none). It is no value: nothing reads it as the stats.
  std::string StatsPlaceholder = kStatsPlaceholderFormat;
  bool StatsAutoSelect = true;
  std::string StatsHint;
  int PlaceholderTurn = 0;      ///< which placeholder the next mouse-leave shows
  std::string SpeciesRefField;  ///< hidden: grades and ratio text of the species last chosen

  int SelectedMode = 0;  ///< checked mode button, tag − 1 (0 智 .. 7 魔)
  std::string SmartModeHint = kSmartModeHint;
  std::string WildModeHint = kWildModeHint;

  std::string ViewCaption = "簡";               ///< "簡" / "全"
  std::string SaveCaption = "保存";             ///< "保存" / "停止"
  std::string CalcCaption = kCalculateCaption;  ///< "計算" / "停止" while a calculation runs
  std::string TitleLabel;                       ///< status / title label
  bool FieldsEnabled = true;                    ///< input fields are disabled during a calculation
  bool Calculating = false;                     ///< a calculation runs (choosing a species waits)
};

/// `StatsField` changed (typed): the hint goes; "新手" switches the tour hints on.
/// tourRunning keeps the hints while the guided tour runs.
void OnStatsFieldChanged(MainForm& form, bool tourRunning);
/// The mouse entered `StatsField`: its hint goes, the field is ready for typing.
void OnStatsFieldEntered(MainForm& form);
/// The mouse left `StatsField`: an empty field shows the next hint (the two take turns).
void OnStatsFieldLeft(MainForm& form);
/// `GradesField` or `RatioField` changed: the 總成長檔 hint, and the name label
/// shows "自訂" unless grades + ratio still equal `SpeciesRefField`.
void OnGradesOrRatioChanged(MainForm& form);
/// The level-down button: `LevelField` becomes its first integer minus one when that integer is above 1; an
/// obtained level (入手等級) above the new level follows it down.
void LevelDown(MainForm& form, std::string& obtainedLevelField);
/// The level-up button: `LevelField` becomes its first integer plus one.
void LevelUp(MainForm& form);
/// Shows a species name in the name label, in the small font when it is long.
void ShowSpeciesName(MainForm& form, const std::string& name);

}  // namespace zorvane
