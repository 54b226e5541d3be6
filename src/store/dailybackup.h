#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zorvane {

class SettingsStore;

/// Today's date as the backup sees it; tests pass a fixed one.
using BackupClock = std::function<std::chrono::sys_days()>;

/// The local calendar date of now.
std::chrono::sys_days LocalToday();

/// The date text used in "備份日期" and in the backup names: ISO YYYY-MM-DD.
std::string DateText(std::chrono::sys_days day);
/// Parses DateText's format; nullopt for anything else.
std::optional<std::chrono::sys_days> ParseDateText(const std::string& text);

/// Backup name of an INI file for a date: "spetdata 副本 2026-12-16 .ini".
std::string BackupFileName(const std::string& baseName, std::chrono::sys_days day);

/// Once a day copies spetdata.ini and mypet.ini of dir to their dated backup
/// names, and keeps besides today's copy only the most recent older copy
/// within 60 days. The date of the last backup is kept in spetdata.ini,
/// section "龍的砂時計", key "備份日期"; a date other than today (one in the
/// future too) means no copy was made today. Failures to copy or delete are
/// ignored. Returns true when a backup was made today by this call.
bool DailyBackup(const std::string& dir, const BackupClock& today = LocalToday);

/// Makes every write through store take the day's copies of dir first, whichever
/// program makes the first write of the day.
void BackUpBeforeWrites(SettingsStore& store, const std::string& dir);

}  // namespace zorvane
