#pragma once
// Level-by-level calculation (`RunLevelByLevel`, page 4 of the tools window): a pet whose
// stats are known at three levels. Checks the page's inputs and hands level L1
// and its mixed-adding ability to the engine (sub-mode 2).
#include <functional>
#include <string>

#include "common/toolspages.h"
#include "engine/driver.h"

namespace zorvane {

struct MainForm;
struct SessionOptions;

/// The engine's mixed-adding calculator entry: called with the text of level L1
/// and the ability text A1 (the desktop program and the CLI pass `RunLevelByLevelCalculation`).
using LevelByLevelCall = std::function<void(const std::string& level, const std::string& stats)>;

/// One of the seven method buttons (1 指, 2 無, 3 體 .. 7 魔) was pressed.
void PickLevelByLevelMethod(LevelByLevelPage& pages, int method);

/// Runs the checks; writes each failing check's message into the page's label
/// (the last one stays) and returns whether the request is valid.
bool ValidateLevelByLevel(LevelByLevelPage& pages, const MainForm& main);

/// Validates, then sets the engine sub-mode 2 and calls the engine.
/// Afterwards, when the main window's title label still reads the busy caption,
/// the caption it had before is put back. Returns whether the engine was called.
bool RunLevelByLevel(LevelByLevelPage& pages, MainForm& main, SessionOptions& options,
                     const LevelByLevelCall& engine);

}  // namespace zorvane
