// zorvane-cli library: list, show, rename and delete my-pet library entries.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/numberparse.h"
#include "simulation/librarystore.h"
#include "simulation/libraryview.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane::cli {
namespace {

// Actions arrive as positional words; only list takes options.
const CommandDeclaration kCommand{
    "library",
    "list [--race 代碼] [--element 地水火風] [--sort 欄] [--reverse] | show N | rename N 新名字 | delete N",
    "我的寵物庫（mypet.ini 的「我的寵物庫」）。\n"
    "  list     列出寵物，每行：編號 與 寵物庫清單的內容\n"
    "  show     顯示第 N 隻的清單內容、名字、備註與 35 個數值\n"
    "  rename   改名（清單內容最多 58 字）\n"
    "  delete   刪除第 N 隻，後面的編號往前遞補",
    {{"race", "代碼",
      "list：種族代碼 0..9（野獸 不死 飛行 昆蟲 植物 特殊 金屬 龍 人形 邪魔）或 a（自定義），可多個"},
     {"element", "地水火風", "list：只列出屬性都在其中的寵物，例如 地水"},
     {"sort", "欄", "list：默認 等級 生命 魔力 攻擊 防禦 敏捷 精神 回復（預設 默認，由大到小）"},
     {"reverse", nullptr, "list：由小到大"}},
    "",
    "動作",
    "list、show、rename 或 delete，及其編號與名字"};

// Every failure goes to stderr and returns exit status 2.
int Fail(const std::string& message) {
  std::fprintf(stderr, "zorvane-cli library: %s\n", message.c_str());
  return 2;
}

// What the list leaves out or lists under another number, and where, on stderr.
void SayNotices(const LibraryContents& library) {
  // Prints nothing when there are no notices; otherwise a summary line, then one indented line per
  // notice.
  if (library.notices.empty()) return;
  std::fprintf(stderr, "zorvane-cli library: %s\n", LibraryNoticeSummary(library).c_str());
  for (const std::string& line : LibraryNoticeLines(library))
    std::fprintf(stderr, "zorvane-cli library:   %s\n", line.c_str());
}

// Accepts one to four plain digits, so numbers run 1..9999. "0", "-3", "+3" and "12a" are all
// rejected. n is written even when the result is then refused as 0.
bool ReadNumber(const std::string& text, int& n) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4)
    return false;
  n = FirstInteger(text);
  return n >= 1;
}

// Builds a LibraryFilter from the options in the order typed, scans the store, filters, and prints
// one row per remaining entry.
int List(SettingsStore& store, const ToolArgs& args) {
  LibraryFilter f;
  static const char* kSorts[] = {"默認", "等級", "生命", "魔力", "攻擊", "防禦", "敏捷", "精神", "回復"};
  static const char* kElements[] = {"地", "水", "火", "風"};
  const bool reverse = args.flags.count("reverse") != 0;
  // positional[0] is "list" itself, so any second word is an error.
  if (args.positional.size() > 1) return Fail("list 不需要其他參數：" + args.positional[1]);
  for (const auto& [a, v] : args.ordered) {
    if (a == "race") {
      // Each character of --race presses one button: a digit 0..9 picks that race code, and 'a'
      // picks custom. Spaces and commas are skipped, so "0 7a" presses race 0, race 7 and custom.
      for (char c : v) {
        if (c >= '0' && c <= '9')
          PressLibraryButton(f, LibraryButton::Race, c - '0');
        else if (c == 'a')
          PressLibraryButton(f, LibraryButton::Custom);
        else if (c != ' ' && c != ',')
          return Fail("--race 只接受 0..9 與 a");
      }
    } else if (a == "element") {
      bool any = false;
      // Elements are found by substring, so "地水" sets both 地 and 水; repeating --element adds to
      // the set.
      for (int e = 0; e < 4; ++e)
        if (v.find(kElements[e]) != std::string::npos) {
          f.elements[e] = true;
          any = true;
        }
      if (!any) return Fail("--element 需要 地 水 火 風 其中之一");
    } else if (a == "sort") {
      int key = 0;
      // The sort key is the 1-based place in kSorts, e.g. 生命 gives 3; no match leaves 0 and fails.
      for (int k = 0; k < 9; ++k)
        if (v == kSorts[k]) key = k + 1;
      if (key == 0) return Fail("--sort 不認得 '" + v + "'");
      f.sortKey = key;
    }
  }
  // The direction is carried by the sign of sortKey.
  if (reverse) f.sortKey = -f.sortKey;
  const LibraryContents library = ScanLibrary(store);
  std::vector<PetLibraryEntry> view = FilterLibrary(library.entries, f);
  std::vector<std::string> lines = LibraryListLines(view);
  // Prints the entry's own library number, not the row index, so a filtered list keeps the numbers
  // that show, rename and delete take.
  for (std::size_t i = 0; i < view.size(); ++i) std::printf("%3d %s\n", view[i].number(), lines[i].c_str());
  SayNotices(library);
  return 0;
}

// Checks the arguments, opens the user store in the data directory, makes a backup, and sends the
// call to one action.
int RunLibrary(const std::vector<std::string>& argsIn) {
  const ToolArgs read = ReadToolArgs(argsIn, kCommand);
  if (!read.error.empty()) return Fail(read.error);
  if (const int shown = PrintHelpIfAsked(read, kCommand); shown >= 0) return shown;
  if (read.positional.empty()) {
    std::fputs(HelpText(kCommand).c_str(), stderr);
    return 2;
  }
  const std::vector<std::string>& args = read.positional;
  // Checked before the data directory is looked up, so a misplaced option fails without touching
  // the store.
  if (args[0] != "list" && !read.ordered.empty())
    return Fail("只有 list 接受選項（--race --element --sort --reverse）");
  const std::string& dirArg = read.dataDir;
  // An empty result means no usable data directory was found.
  std::string dir = DataDirectory(dirArg);
  if (dir.empty()) return Fail("找不到可用的資料目錄");
  SettingsStore store(JoinPath(dir, kUserStoreFile));
  WarnUnusableSettings("library", {store.Path()});
  // Runs for every action, read-only ones included, before any of them can write.
  BackUpBeforeWrites(store, dir);
  const std::string& cmd = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (cmd == "list") return List(store, read);
  int n = 0;
  // Shared by the three numbered actions: a value of "0" for entry n means it does not exist.
  // Notices are printed first so the user can see why the entry may be missing or numbered
  // differently.
  if (cmd == "show" || cmd == "rename" || cmd == "delete") {
    if (rest.empty() || !ReadNumber(rest[0], n)) return Fail(cmd + " 需要寵物編號 N（1 起）");
    const LibraryContents library = ScanLibrary(store);
    if (library.ValueOf(n) == "0") {
      SayNotices(library);
      return Fail("寵物庫沒有第 " + std::to_string(n) + " 隻（共 " + std::to_string(library.entries.size()) +
                  " 隻）");
    }
  }
  if (cmd == "show") {
    if (rest.size() != 1) return Fail("show 只需要編號");
    // Reads the raw stored value again and parses it; the kLibraryNumberCount values are read by
    // position, starting at 1.
    PetLibraryEntry e = ParseEntryText(ReadLibraryValue(store, n), n);
    std::printf("%s\n名字: %s\n", e.display.c_str(), e.name.c_str());
    for (const auto& line : e.noteLines()) std::printf("備註: %s\n", line.c_str());
    std::printf("數值:");
    for (int p = 1; p <= kLibraryNumberCount; ++p) std::printf(" %d", e.position(p));
    std::printf("\n");
    return 0;
  }
  if (cmd == "rename") {
    if (rest.size() != 2 || rest[1].empty()) return Fail("rename 需要編號與新名字");
    // After the rename the store is scanned again, so the printed text is what was actually
    // stored, not the name as typed.
    const LibraryChangeResult r = RenameLibraryEntry(store, n, rest[1]);
    if (!r.ok) return Fail(r.message);
    if (!r.notice.empty()) std::fprintf(stderr, "zorvane-cli library: %s\n", r.notice.c_str());
    const LibraryContents library = ScanLibrary(store);
    PetLibraryEntry e = ParseEntryText(library.ValueOf(n), n);
    std::printf("%d %s\n", n, e.display.c_str());
    SayNotices(library);
    return 0;
  }
  if (cmd == "delete") {
    if (rest.size() != 1) return Fail("delete 只需要編號");
    // Later entries move down one number, so the count comes from a fresh scan.
    const LibraryChangeResult r = DeleteLibraryEntry(store, n);
    if (!r.ok) return Fail(r.message);
    const LibraryContents library = ScanLibrary(store);
    std::printf("已刪除第 %d 隻，寵物庫還有 %d 隻\n", n, static_cast<int>(library.entries.size()));
    SayNotices(library);
    return 0;
  }
  // Only unknown action words reach here; the existence check above runs only for the three known
  // ones.
  return Fail("未知的子命令 '" + cmd + "'（list、show、rename、delete）");
}

const Registrar kLibrary({"library", "我的寵物庫：列出、顯示、改名、刪除", RunLibrary});
}  // namespace

}  // namespace zorvane::cli
