#pragma once
// The main window's small commands that read or write the user store: the help button,
// the copy of a recording run's results, and the display switches of the shared keys.
#include <optional>
#include <string>
#include <vector>

#include "engine/search.h"

namespace zorvane {

class SettingsStore;
struct SessionOptions;

inline constexpr const char* kNewbieText = "新手?";
inline constexpr const char* kStudyStatus = "仔細學習的人";
/// "設定"/"說明網址": the help page; only https addresses are opened.
inline constexpr const char* kHelpUrlKey = "說明網址";
inline constexpr const char* kHelpUrlDefault = "https://github.com/zorvane/zorvane/blob/main/README.md";

/// What a press of the help button (`pressHelp`) asks of the window.
struct HelpPress {
  bool ignored = false;   ///< the guided tour runs
  bool newbie = false;    ///< first press: "新手?" into `StatsField`, its hint, the pointer on it
  bool openPage = false;  ///< later presses: open `url` with the system shell
  std::string url;
  std::string status;  ///< for the status line ("" none)
};

/// `pressHelp`: reads and raises the help counter, grants "仔細學習" at 10 and 20 and writes
/// "自由" into "版本"/"3.11". The caller rebuilds the titles page afterwards.
HelpPress PressHelp(SettingsStore& user, bool tourRunning);

/// The help page address: "設定"/"說明網址" when it is an https address, else the default.
std::string HelpPageUrl(const SettingsStore& user);

/// What the Alt+C copy of a recording run needs.
struct SavedResultsInput {
  std::string petName;
  std::string analysisText;   ///< the current analysis window's Ctrl+C text
  bool abilityInUse = false;  ///< "使用入手能力" is on
  std::string obtainedLevel;  ///< `ObtainedLevelField`
  std::string obtainedStats;  ///< `ObtainedStatsField`
  const std::vector<RecordedEntry>* entries = nullptr;
};

/// `copySavedResults`: the pet name, the analysis text, then the obtained stats (when the ability
/// is in use) and one line per saved result, with CR LF line ends; nothing when fewer
/// than two results are saved (the obtained stats count as one when they hold five numbers).
std::optional<std::string> SavedResultsText(const SavedResultsInput& in);

/// Alt+A: toggles not-topmost; stored in "寵物愛好者"/"最前" only when "版本"/"3.11" is
/// "自由". Returns the new value.
int ToggleNotTopmost(SessionOptions& options, SettingsStore& user);

/// Alt+B: with the highest unlock level only, toggles the custom-name switch and stores it
/// in "寵物愛好者"/"自訂名". Returns whether anything changed.
bool ToggleCustomName(SessionOptions& options, SettingsStore& user);

/// Ctrl+B: the text swapped into the status line: the welcome text of "設定"/"版本歡迎"
/// when an unlock is present and it is set, else the version text.
std::string StatusToggleText(const SettingsStore* user, int unlockLevel);

}  // namespace zorvane
