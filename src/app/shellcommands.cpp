/*
 * Implements the main window's help button, the Alt+C copy of recorded results and the display
 * toggles. Each reads or writes entries of the user SettingsStore. PressHelp also writes the value
 * that Freedom later checks before ToggleNotTopmost stores its switch.
 */
#include "app/shellcommands.h"

#include <cmath>
#include <cstdio>

#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/version.h"
#include "model/extended.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

namespace zorvane {

namespace {

constexpr const char* kHelpCounterKey = "閱讀說明";
constexpr const char* kTopmostKey = "最前";
constexpr const char* kCustomNameKey = "自訂名";
constexpr const char* kVersionKey = "3.11";
constexpr const char* kFreedomWord = "自由";

// True once PressHelp has run unignored at least once, because every such press writes this value.
bool Freedom(const SettingsStore& user) {
  return user.ReadString(kVersionSection, kVersionKey) == kFreedomWord;
}

// Every line break (CR, LF or CR LF) becomes CR LF, as the clipboard wants.
std::string CrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string NumberText(Extended v) {
  // A finite whole value below 1e15 in magnitude prints without decimals, so 1327.0 gives "1327".
  // Anything else gets 15 significant digits.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15L)
    return std::to_string(static_cast<long long>(v));
  return ExtendedGeneralText(v, 15);
}

}  // namespace

std::string HelpPageUrl(const SettingsStore& user) {
  const std::string url = user.ReadString(kSettingSection, kHelpUrlKey);
  // Only a web page: never a local file or a program the shell would run.
  const bool https = url.size() > 8 && url.compare(0, 8, "https://") == 0 &&
                     url.find_first_of(" \t\r\n\"'<>\\") == std::string::npos;
  return https ? url : std::string(kHelpUrlDefault);
}

HelpPress PressHelp(SettingsStore& user, bool tourRunning) {
  HelpPress p;
  if (tourRunning) {
    p.ignored = true;
    return p;
  }
  // A missing counter reads as "0", which makes the first press the newbie case. The counter is
  // stored as a+1 on every unignored press, and the status appears from the eleventh press on.
  const int a = FirstInteger(user.ReadString(kFanSection, kHelpCounterKey, "0"));
  if (a < 1) {
    p.newbie = true;
  } else {
    p.openPage = true;
    p.url = HelpPageUrl(user);
  }
  user.WriteString(kFanSection, kHelpCounterKey, std::to_string(a + 1));
  AwardStudy(user, a);
  if (a > 9) p.status = kStudyStatus;
  user.WriteString(kVersionSection, kVersionKey, kFreedomWord);
  return p;
}

std::optional<std::string> SavedResultsText(const SavedResultsInput& in) {
  const size_t saved = in.entries ? in.entries->size() : 0;
  std::string obtained = in.obtainedStats;
  const bool obtainedFive = in.abilityInUse && ParseNumberList(obtained, false) == 5;
  // For example, one saved entry plus obtained stats holding five numbers makes two, which is
  // enough. One entry alone returns nothing.
  if (saved + (obtainedFive ? 1 : 0) < 2) return std::nullopt;
  std::string lines;
  if (in.abilityInUse) lines += in.obtainedLevel + " " + in.obtainedStats + "\n";
  if (in.entries)
    for (const RecordedEntry& e : *in.entries) {
      // Each entry's level is written as levelsBefore + 1.
      lines += std::to_string(e.levelsBefore + 1) + " ";
      for (int i = 0; i < 5; ++i) lines += NumberText(e.stats[static_cast<size_t>(i)]) + " ";
      lines += "\n";
    }
  return CrLf(in.petName + " " + in.analysisText + "\n" + lines);
}

int ToggleNotTopmost(SessionOptions& options, SettingsStore& user) {
  options.NotTopmost = options.NotTopmost ? 0 : 1;
  if (Freedom(user)) user.WriteString(kFanSection, kTopmostKey, std::to_string(options.NotTopmost));
  return options.NotTopmost;
}

bool ToggleCustomName(SessionOptions& options, SettingsStore& user) {
  // Only unlock level 2 may change the switch; the new value is written at once.
  if (options.TitlesUnlock != 2) return false;
  options.CustomName = options.CustomName ? 0 : 1;
  user.WriteString(kFanSection, kCustomNameKey, std::to_string(options.CustomName));
  return true;
}

std::string StatusToggleText(const SettingsStore* user, int unlockLevel) {
  if (user && unlockLevel >= 1) {
    const std::string welcome = user->ReadString(kSettingSection, "版本歡迎");
    if (!welcome.empty()) return welcome;
  }
  return kVersionText;
}

}  // namespace zorvane
