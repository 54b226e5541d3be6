#pragma once

namespace zorvane {

/// The version text the main window shows.
inline constexpr const char* kVersionText = "Zorvane v3.11b2";

}  // namespace zorvane
