#pragma once
// The desktop program's engine session: the one every window of the program reads and writes.
// The short accessors name its parts as the windows know them. Nothing below this folder
// reaches it: the engine and the handlers get the session (or the part they need) passed in.
#include "engine/session.h"

namespace zorvane {

/// The desktop program's session.
EngineSession& DesktopSession();

inline MainForm& Main() { return DesktopSession().main; }
inline ToolsForm& Tools() { return DesktopSession().tools; }
inline ToolsPages& Pages() { return DesktopSession().pages; }
inline SessionOptions& Options() { return DesktopSession().options; }
inline EngineState& Engine() { return DesktopSession().state; }
inline AnalysisForm& SingleAnalysis() { return DesktopSession().single; }
inline AnalysisForm& LibraryAnalysis() { return DesktopSession().library; }

}  // namespace zorvane
