#pragma once
// The row of integer options shared by all windows. Every option
// starts at 0; each window reads and writes the ones it uses.

namespace zorvane {

/// Calculation modes (the main window's mode buttons are tag − 1; 8 and 9 come
/// from the tools window's "混加" and "指定加點" buttons).
enum CalcMode : int {
  kModeSmart = 0,      ///< 智
  kModeWild = 1,       ///< 野
  kModeNoPoints = 2,   ///< 無
  kModeVit = 3,        ///< 體: all points into 體力
  kModeStr = 4,        ///< 力
  kModeTgh = 5,        ///< 防
  kModeSpd = 6,        ///< 敏
  kModeMag = 7,        ///< 魔
  kModeMixed = 8,      ///< 混加
  kModeSpecified = 9,  ///< 指定加點
};

/// Engine sub-modes.
enum EngineSubMode : int {
  kSubModeNormal = 0,
  kSubModeObtainedStats = 1,  ///< 能力倍率 empty: solve from the obtained stats
  kSubModeLevelByLevel = 2,   ///< started by the tools window's mixed-adding calculator
};

/// The eleven options, in their fixed order.
struct SessionOptions {
  int ResultView = 0;     ///< 0 simple ("簡", single-pet analysis), 1 full ("全", library analysis)
  int CalcMode = 0;       ///< a `CalcMode`
  int SimSourceKind = 0;  ///< where the simulation's pet came from
  bool ObtainedStatsSwitch = false;  ///< on while "使用入手能力" is on (toggle shows "不用入手能力")
  bool LimitsChanged = false;        ///< the tools window's range fields were changed
  bool Recording = false;            ///< on during a 保存 (recording) run
  int EngineSubMode = 0;             ///< an `EngineSubMode`
  bool NotTopmost = false;           ///< pet data and simulation windows are ordinary windows
  int TitlesUnlock = 0;              ///< titles unlock level
  bool CustomName = false;           ///< custom-name switch
  bool UnrestrictedSim = false;      ///< unrestricted-simulation switch
};

}  // namespace zorvane
