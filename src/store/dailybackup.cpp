#include "store/dailybackup.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr const char* kBackupSection = "龍的砂時計";
constexpr const char* kBackupDateKey = "備份日期";
constexpr int kThinningDays = 60;

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Copies through a temporary file flushed to disk, so a half-written copy never
// bears the backup's name and a power cut keeps the finished one. The copy gets the
// permissions of the file: a private library stays private in its copies.
void CopyFile(const std::string& from, const std::string& to) {
  // Only a settings file is copied: a FIFO would block the copy, a device never end it,
  // and a link out of the data directory is not followed.
  if (!SettingsFileProblem(from).empty()) return;
  const std::string source = SettingsFileTarget(from);
  struct stat st {};
  if (source.empty() || ::stat(source.c_str(), &st) != 0) return;
  std::ifstream in(source, std::ios::binary);
  if (!in) return;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return;
  WriteFileAtomically(to, ss.str(), static_cast<int>(st.st_mode & 0777));
}

// Temporary files of copies a killed program left behind ("mypet 副本 … .ini.tmp-XXXXXX").
void RemoveStaleCopies(const std::string& dir, const std::string& base) {
  const std::string prefix = base + " 副本 ";
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t tmp = name.rfind(".ini.tmp-");
    if (name.compare(0, prefix.size(), prefix) == 0 && tmp != std::string::npos && name.size() == tmp + 15) {
      std::error_code rm;
      std::filesystem::remove(it->path(), rm);
    }
  }
}

void BackUp(const std::string& dir, const std::string& base, sys_days today) {
  const std::string file = JoinPath(dir, base + ".ini");
  if (!Exists(file)) return;
  CopyFile(file, JoinPath(dir, BackupFileName(base, today)));
  Remove(JoinPath(dir, BackupFileName(base, today - days(2))));
}

// Besides today's copy keeps only the most recent older one within 60 days.
void Thin(const std::string& dir, const std::string& base, sys_days today) {
  int found = 0;
  for (int d = 1; d <= kThinningDays; ++d) {
    const std::string path = JoinPath(dir, BackupFileName(base, today - days(d)));
    if (!Exists(path)) continue;
    if (++found > 1) Remove(path);
  }
}

}  // namespace

sys_days LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return sys_days(std::chrono::year(tm.tm_year + 1900) / (tm.tm_mon + 1) / tm.tm_mday);
}

std::string DateText(sys_days day) {
  const std::chrono::year_month_day ymd(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

std::optional<sys_days> ParseDateText(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used) != 3) return std::nullopt;
  if (static_cast<size_t>(used) != text.size()) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

std::string BackupFileName(const std::string& baseName, sys_days day) {
  return baseName + " 副本 " + DateText(day) + " .ini";
}

bool DailyBackup(const std::string& dir, const BackupClock& clock) {
  const sys_days today = clock ? clock() : LocalToday();
  SettingsStore store(JoinPath(dir, kCatalogueStoreFile));
  // A program that only reads makes no copies.
  if (store.WritesKeptInMemory()) return false;
  const bool existed = Exists(store.Path());
  bool made = false;
  // Under spetdata.ini's lock: of two programs making their first write of the day
  // at once, one takes the copies and the other sees the date.
  store.Update([&](SettingsEdit& edit) {
    // Every copy is made under this lock: the half-made copies found now were left by a
    // killed program, and go at the next write whatever the day.
    RemoveStaleCopies(dir, "spetdata");
    RemoveStaleCopies(dir, "mypet");
    const auto last =
        ParseDateText(edit.ReadString(kBackupSection, kBackupDateKey, DateText(today - days(1))));
    // A date in the future (a clock once set wrong) counts as no copy yet: it must
    // not stop the copies until that day comes.
    if (last && *last == today) return false;
    // The copy is taken before the date is written, so it holds the file exactly as
    // the last run left it (a GBK file is rewritten as UTF-8 by the first write).
    if (existed) BackUp(dir, "spetdata", today);
    BackUp(dir, "mypet", today);
    made = true;
    return edit.WriteString(kBackupSection, kBackupDateKey, DateText(today));
  });
  if (!made) return false;
  // A file that did not exist yet is copied once the write has made it (under the lock too).
  if (!existed)
    store.Update([&](SettingsEdit&) {
      BackUp(dir, "spetdata", today);
      return false;
    });
  Thin(dir, "spetdata", today);
  Thin(dir, "mypet", today);
  return true;
}

void BackUpBeforeWrites(SettingsStore& store, const std::string& dir) {
  if (dir.empty()) return;
  store.SetBeforeWrite([dir] { DailyBackup(dir); });
}

}  // namespace zorvane
