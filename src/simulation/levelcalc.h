#pragma once
// Level-by-level calculation (`excalm`, page 4 of the tools window): a pet whose
// stats are known at three levels. Checks the page's inputs and hands level L1
// and its mixed-adding ability to the engine (sub-mode 2).
#include <functional>
#include <string>

namespace zorvane {

struct ToolsPages;
struct MainForm;
struct SessionOptions;

inline constexpr const char* kExLevelError = "等級錯誤，普通計算請用普通模式";
inline constexpr const char* kExObtainedError = "入手能力輸入錯誤";
inline constexpr const char* kExMixedError = "混加能力輸入錯誤";
inline constexpr const char* kExCurrentError = "當前能力輸入錯誤";
inline constexpr const char* kExGradeError = "檔次資料輸入錯誤";
inline constexpr const char* kExRatioError = "能力倍率輸入錯誤";

/// The engine's mixed-adding calculator entry: called with the text of level L1
/// and the ability text A1 (the desktop program and the CLI pass `RunMixedCalculator`).
using MixedCalculatorCall = std::function<void(const std::string& level, const std::string& stats)>;

/// `exzds`: one of the seven method buttons (1 指, 2 無, 3 體 .. 7 魔) was pressed.
void exzds(ToolsPages& pages, int method);

/// Runs the checks; writes each failing check's message into the page's label
/// (the last one stays) and returns whether the request is valid.
bool ValidateLevelByLevel(ToolsPages& pages, const MainForm& main);

/// `excalm`: validates, then sets the engine sub-mode 2 and calls the engine.
/// Afterwards, when the main window's title label still reads the busy caption,
/// the caption it had before is put back. Returns whether the engine was called.
bool excalm(ToolsPages& pages, MainForm& main, SessionOptions& options, const MixedCalculatorCall& engine);

}  // namespace zorvane
