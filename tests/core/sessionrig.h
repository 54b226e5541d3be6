#pragma once
// One engine session for a test, with short names for the parts the tests read and set.
#include "engine/driver.h"
#include "engine/session.h"

namespace zorvane {

struct SessionRig {
  EngineSession ctx;
  MainForm& main = ctx.main;
  ToolsForm& tools = ctx.tools;
  ToolsPages& pages = ctx.pages;
  SessionOptions& options = ctx.options;
  AnalysisForm& single = ctx.single;
  AnalysisForm& library = ctx.library;
  EngineState& state = ctx.state;
  AnswerTables& answers = ctx.answers;
  DropAnalysisState& analysis = ctx.analysis;
};

}  // namespace zorvane
