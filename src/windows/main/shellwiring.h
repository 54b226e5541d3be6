#pragma once

namespace zorvane {

class Cluster;

/// Connects the main window's tour and shell commands to the other windows of the
/// cluster: the analysis button of tour step 3, the simulation window of step 4, the
/// single analysis list of step 7, the redraw after "停止" and the help button, and the
/// not-topmost switch.
void WireShellHooks(Cluster& cluster);

}  // namespace zorvane
