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

  /// n stored levelled answers of a species with grades 20 20 20 20 20 (growth 20, 19 or 18
  /// in turn, bonus 2, caught at level 1), as a search would leave them, before they are
  /// presented.
  void StoreLevelledAnswers(int n) {
    state.input.gradesKnown = true;
    state.input.G = {20, 20, 20, 20, 20};
    state.levelledPath = true;
    for (int i = 0; i < n; ++i) {
      Candidate c;
      for (int j = 0; j < 5; ++j) {
        c.v[Candidate::kGrowth + j] = 20 - (i + j) % 3;
        c.v[Candidate::kBonus + j] = 2;
      }
      c.v[Candidate::kObtainedLevel] = 1;
      answers.candidates.push_back(c);
      answers.summary.Widen(c);
    }
  }
};

}  // namespace zorvane
