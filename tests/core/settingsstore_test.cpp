#include "store/settingsstore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "store/dailybackup.h"
#include "store/datadirectory.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::sys_days;

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "zorvane-store-XXXXXX").string();
    m_path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  std::string File(const std::string& name) const { return JoinPath(m_path, name); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(SettingsStore, MissingFileReadsEmptyAndFirstWriteCreatesIt) {
  TempDir dir;
  SettingsStore store(dir.File("spetdata.ini"));
  EXPECT_EQ(store.ReadString("自製寵物", "數量", "0"), "0");
  EXPECT_TRUE(store.ReadSection("自製寵物").empty());
  EXPECT_TRUE(store.DeleteKey("自製寵物", "編號1"));
  EXPECT_FALSE(fs::exists(store.Path()));
  ASSERT_TRUE(store.WriteString("自製寵物", "數量", "1"));
  EXPECT_EQ(store.ReadString("自製寵物", "數量", "0"), "1");
  EXPECT_EQ(Slurp(store.Path()), "[自製寵物]\n數量=1\n");
}

TEST(SettingsStore, KeepsSectionsAndKeysInFileOrder) {
  TempDir dir;
  SettingsStore store(dir.File("a.ini"));
  Spit(store.Path(), "; comment\n[B]\nz=1\na=2\n\n[A]\nk=v\n");
  ASSERT_TRUE(store.WriteString("B", "m", "3"));  // appended after the last key of B
  ASSERT_TRUE(store.WriteString("B", "z", "9"));  // replaced in place
  ASSERT_TRUE(store.WriteString("C", "x", "y"));  // new section at the end
  EXPECT_EQ(Slurp(store.Path()), "; comment\n[B]\nz=9\na=2\nm=3\n\n[A]\nk=v\n\n[C]\nx=y\n");
  EXPECT_EQ(store.ReadSection("B"), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(store.ReadSections(), (std::vector<std::string>{"B", "A", "C"}));
  ASSERT_TRUE(store.DeleteKey("B", "a"));
  EXPECT_EQ(store.ReadSection("B"), (std::vector<std::string>{"z", "m"}));
  ASSERT_TRUE(store.EraseSection("A"));
  EXPECT_EQ(store.ReadSections(), (std::vector<std::string>{"B", "C"}));
  // Names compare without ASCII case, as on Windows; values are trimmed.
  Spit(store.Path(), "[Sec]\r\n  Key  =  some value  \r\n");
  EXPECT_EQ(store.ReadString("sec", "KEY", ""), "some value");
}

TEST(SettingsStore, EveryReadSeesTheFileAsItIsNow) {
  TempDir dir;
  SettingsStore store(dir.File("a.ini"));
  ASSERT_TRUE(store.WriteString("S", "k", "1"));
  Spit(store.Path(), "[S]\nk=2\n");  // another program edits the file
  EXPECT_EQ(store.ReadString("S", "k", ""), "2");
}

TEST(SettingsStore, AQuickEditOfTheSameSizeIsSeenThoughTheParseIsKept) {
  // Reads of an unchanged file reuse one parse; an edit in place that keeps the size and
  // lands within the timestamps' resolution must still be seen by the next read.
  TempDir dir;
  SettingsStore store(dir.File("a.ini"));
  for (int round = 0; round < 20; ++round) {
    const std::string value = std::to_string(round % 10);
    Spit(store.Path(), "[S]\nk=" + value + "\n");
    EXPECT_EQ(store.ReadString("S", "k", ""), value);
    EXPECT_EQ(store.ReadString("S", "k", ""), value);
  }
  // A second store on the same file and a write through the first one.
  SettingsStore other(dir.File("a.ini"));
  ASSERT_TRUE(store.WriteString("S", "k", "x"));
  EXPECT_EQ(other.ReadString("S", "k", ""), "x");
}

TEST(SettingsStore, WithinAReadScopeEachFileIsReadOnceAndOwnWritesAreSeen) {
  TempDir dir;
  SettingsStore store(dir.File("a.ini")), missing(dir.File("b.ini")), other(dir.File("a.ini"));
  Spit(store.Path(), "[S]\nk=1\n");
  {
    const SettingsReadScope scope;
    EXPECT_EQ(store.ReadString("S", "k", ""), "1");
    EXPECT_EQ(missing.ReadString("S", "k", "none"), "none");
    // Another program's edits made meanwhile are not seen until the scope ends...
    Spit(store.Path(), "[S]\nk=2\n");
    Spit(missing.Path(), "[S]\nk=3\n");
    EXPECT_EQ(other.ReadString("S", "k", ""), "1");
    EXPECT_EQ(missing.ReadString("S", "k", "none"), "none");
    {
      const SettingsReadScope inner;  // an inner scope changes nothing
      EXPECT_EQ(store.ReadString("S", "k", ""), "1");
    }
    EXPECT_EQ(store.ReadString("S", "k", ""), "1");
    // ...but a write of this program's is, and so is what it wrote over.
    ASSERT_TRUE(store.WriteString("S", "w", "4"));
    EXPECT_EQ(other.ReadString("S", "k", ""), "2");
    EXPECT_EQ(other.ReadString("S", "w", ""), "4");
    EXPECT_EQ(missing.ReadString("S", "k", "none"), "3");
  }
  Spit(store.Path(), "[S]\nk=5\n");
  EXPECT_EQ(store.ReadString("S", "k", ""), "5");
}

TEST(SettingsStore, AKeyTwiceInASectionReadsWritesAndDeletesAsOne) {
  // Found by fuzzing the reader: a write changed the first line, a delete removed it, and
  // the second line of the key then showed through.
  TempDir dir;
  SettingsStore store(dir.File("a.ini"));
  Spit(store.Path(), "[S]\nk=1\nother=x\nK=2\n[T]\nk=3\n");
  EXPECT_EQ(store.ReadString("S", "k", ""), "1");
  ASSERT_TRUE(store.WriteString("S", "k", "1"));  // the same value still drops the stale line
  EXPECT_EQ(Slurp(store.Path()), "[S]\nk=1\nother=x\n[T]\nk=3\n");
  Spit(store.Path(), "[S]\nk=1\nother=x\nK=2\n[T]\nk=3\n");
  ASSERT_TRUE(store.WriteString("S", "k", "9"));
  EXPECT_EQ(store.ReadString("S", "k", ""), "9");
  Spit(store.Path(), "[S]\nk=1\nother=x\nK=2\n[T]\nk=3\n");
  ASSERT_TRUE(store.DeleteKey("S", "k"));
  EXPECT_EQ(store.ReadString("S", "k", "gone"), "gone");
  EXPECT_EQ(store.ReadString("T", "k", ""), "3");  // another section's key stays
}

TEST(SettingsStore, ValuesCannotBreakTheLineStructure) {
  TempDir dir;
  SettingsStore store(dir.File("a.ini"));
  ASSERT_TRUE(store.WriteString("S", "k", "a\n[T]\nx=1"));
  EXPECT_EQ(store.ReadString("S", "k", ""), "a [T] x=1");
  EXPECT_TRUE(store.ReadSection("T").empty());
  EXPECT_FALSE(store.WriteString("S", "a=b", "1"));
  EXPECT_FALSE(store.WriteString("S]", "k", "1"));
  EXPECT_FALSE(store.WriteString("", "k", "1"));
}

TEST(SettingsStore, ReadsGbkFilesOfTheWindowsProgramAndRewritesThemAsUtf8) {
  TempDir dir;
  SettingsStore store(dir.File("spetdata.ini"));
  // "[自製寵物]\n數量=1\n編號1=小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10 \n" in GBK
  const std::string gbk =
      "[\xD7\xD4\xD1\x75\x8C\x99\xCE\xEF]\r\n\x94\xB5\xC1\xBF=1\r\n"
      "\xBE\x8E\xCC\x96"
      "1=\xD0\xA1\xF2\xF9\xF2\xF0,11 26 16 31 21 30 2 60 40 0 0 10 \r\n";
  Spit(store.Path(), gbk);
  ASSERT_FALSE(IsValidUtf8(gbk));
  EXPECT_EQ(store.ReadString("自製寵物", "數量", "0"), "1");
  EXPECT_EQ(store.ReadString("自製寵物", "編號1", ""), "小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10");
  ASSERT_TRUE(store.WriteString("自製寵物", "數量", "2"));
  const std::string now = Slurp(store.Path());
  EXPECT_TRUE(IsValidUtf8(now));
  EXPECT_NE(now.find("編號1=小蝙蝠,"), std::string::npos);
  // A UTF-8 byte-order mark is no part of the first section name.
  Spit(store.Path(), "\xEF\xBB\xBF[S]\nk=v\n");
  EXPECT_EQ(store.ReadString("S", "k", ""), "v");
}

TEST(SettingsStore, OtherEncodingsAreDecodedBeforeTheFileIsRewritten) {
  TempDir dir;
  SettingsStore store(dir.File("mypet.ini"));
  // A file saved as "Unicode" (UTF-16 with its byte-order mark) by a Windows editor.
  const std::u16string text = u"[寵物愛好者]\r\n自選寵物=，小蝙蝠，\r\n";
  for (bool little : {true, false}) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : text) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      bytes += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    Spit(store.Path(), bytes);
    EXPECT_EQ(store.ReadString("寵物愛好者", "自選寵物", ""), "，小蝙蝠，");
    ASSERT_TRUE(store.WriteString("寵物愛好者", "開啟", "1"));
    EXPECT_EQ(Slurp(store.Path()), "[寵物愛好者]\n自選寵物=，小蝙蝠，\n開啟=1\n");
  }
  // A UTF-8 file with one line added in GBK by hand ("編號2=小蝙蝠,…"): the line is
  // decoded on its own and survives the next write.
  std::string mixed = "[自製寵物]\n數量=2\n編號1=虎人王,22 26 17 19 16 20 0 30 0 0 70 8 \n";
  mixed +=
      "\xBE\x8E\xCC\x96"
      "2=\xD0\xA1\xF2\xF9\xF2\xF0,11 26 16 31 21 30 2 60 40 0 0 10 \n";
  Spit(store.Path(), mixed);
  EXPECT_EQ(store.ReadString("自製寵物", "編號2", ""), "小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10");
  ASSERT_TRUE(store.WriteString("自製寵物", "數量", "3"));
  EXPECT_EQ(store.ReadString("自製寵物", "編號1", ""), "虎人王,22 26 17 19 16 20 0 30 0 0 70 8");
  EXPECT_EQ(store.ReadString("自製寵物", "編號2", ""), "小蝙蝠,11 26 16 31 21 30 2 60 40 0 0 10");
}

TEST(SettingsStore, DamagedFilesLoadWhatTheyCan) {
  TempDir dir;
  SettingsStore store(dir.File("a.ini"));
  // Truncated in the middle of a line and of a multi-byte character.
  std::string good = "[自製寵物]\n數量=2\n編號1=虎人,1 2 3 4 5 20 0 0 0 0 0 8 \n編號2=貓";
  Spit(store.Path(), good.substr(0, good.size() - 1));
  EXPECT_EQ(store.ReadString("自製寵物", "數量", ""), "2");
  EXPECT_EQ(store.ReadSection("自製寵物"), (std::vector<std::string>{"數量", "編號1", "編號2"}));
  // Binary garbage around a readable section.
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  Spit(store.Path(), garbage + "\n[S]\nk=v\n" + garbage);
  EXPECT_EQ(store.ReadString("S", "k", ""), "v");
  EXPECT_TRUE(store.WriteString("S", "k2", "w"));
  EXPECT_EQ(store.ReadString("S", "k2", ""), "w");
}

TEST(SettingsStore, AnInterruptedWriteLeavesThePreviousFileWhole) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  SettingsStore store(path);
  const std::string big(200000, 'x');
  ASSERT_TRUE(store.WriteString("S", "k", "0" + big));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore writer(path);
    for (int i = 1;; ++i) writer.WriteString("S", "k", std::to_string(i % 10) + big);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const std::string value = store.ReadString("S", "k", "");
  ASSERT_EQ(value.size(), big.size() + 1);
  EXPECT_EQ(value.substr(1), big);
  EXPECT_EQ(Slurp(path).size(), std::string("[S]\nk=").size() + value.size() + 1);
}

TEST(SettingsStore, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  SettingsStore store(JoinPath(dir.File("missing-dir"), "a.ini"));
  EXPECT_FALSE(store.WriteString("S", "k", "v"));
  EXPECT_EQ(store.ReadString("S", "k", "def"), "def");
}

TEST(SettingsStore, AnUnreadableFileIsNeverReplaced) {
  TempDir dir;
  // A path that exists but cannot be read as a file.
  fs::create_directories(dir.File("a.ini"));
  SettingsStore store(dir.File("a.ini"));
  EXPECT_FALSE(store.WriteString("S", "k", "v"));
  EXPECT_TRUE(fs::is_directory(dir.File("a.ini")));
}

TEST(SettingsStore, FilesThatAreNotSettingsAreLeftAloneWithAReason) {
  // A FIFO, a device behind a link, a directory and an oversized file: reads return the
  // default at once (no hang), writes are refused and the file stays as it was.
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo.ini").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.File("zero.ini"));
  fs::create_directories(dir.File("dir.ini"));
  Spit(dir.File("big.ini"), "[S]\nk=1\n");
  fs::resize_file(dir.File("big.ini"), kLargestSettingsFile + 1);
  Spit(dir.File("ok.ini"), "[S]\nk=1\n");
  fs::resize_file(dir.File("ok.ini"), kLargestSettingsFile);  // the largest that is read
  struct Case {
    const char* name;
    const char* reason;  // a part of the message, "" for a usable file
  } cases[] = {{"fifo.ini", "不是一般檔案"},
               {"zero.ini", "不是一般檔案"},
               {"dir.ini", "不是一般檔案"},
               {"big.ini", "超過 4 MB"},
               {"ok.ini", ""},
               {"missing.ini", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    const std::string problem = SettingsFileProblem(path);
    if (*c.reason) {
      EXPECT_NE(problem.find(c.name), std::string::npos) << problem;
      EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    } else {
      EXPECT_EQ(problem, "");
    }
    SettingsStore store(path);
    const bool usable = !*c.reason;
    EXPECT_EQ(store.ReadString("S", "k", "def"), std::string(c.name) == "ok.ini" ? "1" : "def");
    EXPECT_EQ(store.ReadSections().empty(), std::string(c.name) != "ok.ini");
    EXPECT_EQ(store.WriteString("S", "k", "2"), usable);
  }
  EXPECT_EQ(fs::status(dir.File("fifo.ini")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir.File("zero.ini")));
  EXPECT_EQ(fs::file_size(dir.File("big.ini")), static_cast<std::uintmax_t>(kLargestSettingsFile + 1));
}

TEST(SettingsStore, WritesThroughASymbolicLinkAndKeepsTheMode) {
  TempDir dir;
  Spit(dir.File("real.ini"), "[S]\nk=1\n");
  fs::permissions(dir.File("real.ini"), fs::perms(0600));
  fs::create_symlink(dir.File("real.ini"), dir.File("link.ini"));
  SettingsStore store(dir.File("link.ini"));
  ASSERT_TRUE(store.WriteString("S", "k", "2"));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
  EXPECT_EQ(Slurp(dir.File("real.ini")), "[S]\nk=2\n");
  EXPECT_EQ(fs::status(dir.File("real.ini")).permissions() & fs::perms::all, fs::perms(0600));
}

// A link is followed once, and only within its directory: a link to a file elsewhere (a
// system file, a file of another player) is neither read nor written, and the lock beside
// a file is never a link or a directory. A write that cannot take the lock refuses.
TEST(SettingsStore, LinksOutOfTheDirectoryAndUnusableLocksStopTheWrite) {
  TempDir dir, elsewhere;
  Spit(elsewhere.File("passwd"), "root:x:0:0\n[S]\nk=1\n");
  fs::create_directories(dir.File("sub"));
  Spit(dir.File("sub/real.ini"), "[S]\nk=1\n");
  fs::create_symlink(elsewhere.File("passwd"), dir.File("out.ini"));
  fs::create_symlink(dir.File("sub/real.ini"), dir.File("in.ini"));
  fs::create_symlink("../" + fs::path(elsewhere.Path()).filename().string() + "/passwd", dir.File("rel.ini"));
  fs::create_symlink(elsewhere.File("missing"), dir.File("dangling.ini"));
  fs::create_symlink("loop.ini", dir.File("loop.ini"));
  for (const char* name : {"out.ini", "rel.ini", "dangling.ini", "loop.ini"}) {
    SCOPED_TRACE(name);
    SettingsStore store(dir.File(name));
    EXPECT_EQ(store.ReadString("S", "k", "none"), "none");
    EXPECT_FALSE(store.WriteString("S", "k", "2"));
    EXPECT_EQ(store.LastError(), StoreError::kLinkOutside);
    if (std::string(name) != "loop.ini") {
      EXPECT_NE(SettingsFileProblem(dir.File(name)).find("連到資料目錄以外的連結"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_symlink(dir.File(name)));
  }
  EXPECT_EQ(Slurp(elsewhere.File("passwd")), "root:x:0:0\n[S]\nk=1\n");
  EXPECT_FALSE(fs::exists(elsewhere.File("missing")));
  EXPECT_FALSE(fs::exists(elsewhere.File("passwd.lock")));
  // A link within the directory (here into a folder of it) is followed.
  SettingsStore inside(dir.File("in.ini"));
  EXPECT_EQ(SettingsFileProblem(dir.File("in.ini")), "");
  EXPECT_TRUE(inside.WriteString("S", "k", "2"));
  EXPECT_EQ(Slurp(dir.File("sub/real.ini")), "[S]\nk=2\n");

  // The lock: a directory, a link to a file elsewhere, a FIFO. Nothing is written and the
  // reason is given; the link's target is not made.
  Spit(dir.File("a.ini"), "[S]\nk=1\n");
  fs::create_directories(dir.File("a.ini.lock"));
  Spit(dir.File("b.ini"), "[S]\nk=1\n");
  fs::create_symlink(elsewhere.File("made-by-lock"), dir.File("b.ini.lock"));
  Spit(dir.File("c.ini"), "[S]\nk=1\n");
  ASSERT_EQ(mkfifo(dir.File("c.ini.lock").c_str(), 0600), 0);
  for (const char* name : {"a.ini", "b.ini", "c.ini"}) {
    SCOPED_TRACE(name);
    SettingsStore store(dir.File(name));
    EXPECT_FALSE(store.WriteString("S", "k", "2"));
    EXPECT_EQ(store.LastError(), StoreError::kNoLock);
    EXPECT_NE(std::string(StoreErrorText(StoreError::kNoLock)).find("鎖定"), std::string::npos);
    EXPECT_EQ(Slurp(dir.File(name)), "[S]\nk=1\n");
    EXPECT_EQ(store.ReadString("S", "k"), "1");  // reading needs no lock
  }
  EXPECT_FALSE(fs::exists(elsewhere.File("made-by-lock")));
}

// New files get the usual mode of the player's files (0666 less the umask); a file
// replaced keeps its own.
TEST(SettingsStore, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  TempDir dir;
  const mode_t old = umask(077);
  SettingsStore fresh(dir.File("new.ini"));
  EXPECT_TRUE(fresh.WriteString("S", "k", "1"));
  umask(old);
  EXPECT_EQ(fs::status(dir.File("new.ini")).permissions() & fs::perms::all, fs::perms(0600));
  fs::permissions(dir.File("new.ini"), fs::perms(0640));
  EXPECT_TRUE(fresh.WriteString("S", "k", "2"));
  EXPECT_EQ(fs::status(dir.File("new.ini")).permissions() & fs::perms::all, fs::perms(0640));
}

// A command that only reads: its stores keep their writes in memory (later reads see them)
// and nothing reaches the disk: no file, lock, temporary file or daily copy.
TEST(SettingsStore, WritesKeptInMemoryReachNoFile) {
  TempDir dir;
  Spit(dir.File("mypet.ini"), "[S]\nk=1\n");
  SettingsStore store(dir.File("mypet.ini"));
  BackUpBeforeWrites(store, dir.Path());
  store.KeepWritesInMemory();
  EXPECT_TRUE(store.WriteString("S", "k", "2"));
  EXPECT_TRUE(
      store.Update([](SettingsEdit& e) { return e.WriteString("T", "x", e.ReadString("S", "k") + "!"); }));
  EXPECT_EQ(store.ReadString("S", "k"), "2");
  EXPECT_EQ(store.ReadString("T", "x"), "2!");
  EXPECT_EQ(store.ReadSections(), (std::vector<std::string>{"S", "T"}));
  EXPECT_EQ(Slurp(dir.File("mypet.ini")), "[S]\nk=1\n");
  SettingsStore::KeepAllWritesInMemory(true);
  SettingsStore other(dir.File("spetdata.ini"));
  SettingsStore::KeepAllWritesInMemory(false);
  EXPECT_TRUE(other.WritesKeptInMemory());
  EXPECT_FALSE(SettingsStore(dir.File("x.ini")).WritesKeptInMemory());
  EXPECT_TRUE(other.WriteString("S", "k", "1"));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.Path())) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"mypet.ini"});
}

// The line ends of other editors: CR LF and a CR alone end a line as LF does.
TEST(SettingsStore, CarriageReturnsAloneEndLines) {
  TempDir dir;
  Spit(dir.File("a.ini"), "[S]\rk=1\r\rl=2\r\n[T]\rm=3");
  SettingsStore store(dir.File("a.ini"));
  EXPECT_EQ(store.ReadSection("S"), (std::vector<std::string>{"k", "l"}));
  EXPECT_EQ(store.ReadString("T", "m"), "3");
  EXPECT_TRUE(store.WriteString("T", "m", "4"));
  EXPECT_EQ(Slurp(dir.File("a.ini")), "[S]\nk=1\n\nl=2\n[T]\nm=4\n");
}

TEST(DataDirectory, AReadOnlyDirectoryIsSaidAtStart) {
  TempDir dir;
  EXPECT_EQ(DataDirectoryWarning(dir.Path()), "");
  Spit(dir.File("file"), "");
  // A place where nothing can be made (below a file; as root, permissions never stop a write).
  const std::string warning = DataDirectoryWarning(dir.File("file/sub"));
  EXPECT_NE(warning.find("無法寫入"), std::string::npos) << warning;
  EXPECT_NE(warning.find("不會儲存"), std::string::npos) << warning;
  EXPECT_NE(warning.find(dir.File("file/sub")), std::string::npos) << warning;
  if (geteuid() != 0) {
    fs::create_directories(dir.File("ro"));
    fs::permissions(dir.File("ro"), fs::perms(0555));
    EXPECT_NE(DataDirectoryWarning(dir.File("ro")), "");
    fs::permissions(dir.File("ro"), fs::perms(0755));
  }
}

TEST(DataDirectory, OverrideEnvironmentAndArgument) {
  TempDir dir;
  const std::string wanted = dir.File("data");
  EXPECT_EQ(DataDirectory(wanted), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  setenv("ZORVANE_DATA_DIR", dir.File("env").c_str(), 1);
  EXPECT_EQ(DataDirectory(), dir.File("env"));
  EXPECT_EQ(DataDirectory(wanted), wanted);  // the option wins over the environment
  unsetenv("ZORVANE_DATA_DIR");
  std::vector<std::string> args{"虎人", "--data-dir", "/x/y", "--data-dir=/z"};
  bool error = true;
  EXPECT_EQ(TakeDataDirArgument(args, &error), "/z");
  EXPECT_FALSE(error);
  EXPECT_EQ(args, std::vector<std::string>{"虎人"});
  args = {"--data-dir"};
  TakeDataDirArgument(args, &error);
  EXPECT_TRUE(error);
}

// A --data-dir the program cannot use is refused with a message, never replaced by another place.
TEST(DataDirectory, ArgumentIsChecked) {
  TempDir dir;
  const std::string file = dir.File("afile");
  std::ofstream(file) << "x";
  const std::string fresh = dir.File("fresh/deeper");
  struct Case {
    std::vector<std::string> args;
    std::string dir, error;
  };
  const Case cases[] = {
      {{}, "", ""},
      {{"--data-dir", dir.Path()}, dir.Path(), ""},
      {{"--data-dir=" + fresh}, fresh, ""},
      {{"--data-dir"}, "", "--data-dir 缺少目錄"},
      {{"--data-dir="}, "", "--data-dir 缺少目錄"},
      {{"--data-dir", "", "x"}, "", "--data-dir 缺少目錄"},
      {{"--data-dir", file}, "", "--data-dir 不是目錄：" + file},
      {{"--data-dir", file + "/sub"}, "", "找不到可用的資料目錄：" + file + "/sub"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    const DataDirArgument got = ReadDataDirArgument(args);
    EXPECT_EQ(got.dir, c.dir) << ::testing::PrintToString(c.args);
    EXPECT_EQ(got.error, c.error) << ::testing::PrintToString(c.args);
  }
  EXPECT_TRUE(fs::is_directory(fresh));
}

class Backup : public ::testing::Test {
 protected:
  sys_days Day(int d) const { return sys_days(std::chrono::year(2026) / 3 / 10) + days(d); }
  std::string BackupOf(const std::string& base, int d) const {
    return m_dir.File(BackupFileName(base, Day(d)));
  }
  bool Run(int d) {
    return DailyBackup(m_dir.Path(), [&] { return Day(d); });
  }
  TempDir m_dir;
};

TEST_F(Backup, FirstStartWritesTheDateAndBacksUpTheNewFile) {
  EXPECT_TRUE(Run(0));
  SettingsStore store(m_dir.File("spetdata.ini"));
  EXPECT_EQ(store.ReadString("龍的砂時計", "備份日期", ""), "2026-03-10");
  EXPECT_EQ(BackupFileName("spetdata", Day(0)), "spetdata 副本 2026-03-10 .ini");
  EXPECT_TRUE(fs::exists(BackupOf("spetdata", 0)));
  EXPECT_EQ(Slurp(BackupOf("spetdata", 0)), Slurp(store.Path()));
  EXPECT_FALSE(fs::exists(BackupOf("mypet", 0)));  // no mypet.ini yet
}

TEST_F(Backup, OncePerDay) {
  Spit(m_dir.File("mypet.ini"), "[寵物愛好者]\n最前=0\n");
  EXPECT_TRUE(Run(0));
  EXPECT_TRUE(fs::exists(BackupOf("mypet", 0)));
  Spit(m_dir.File("mypet.ini"), "[寵物愛好者]\n最前=1\n");
  EXPECT_FALSE(Run(0));  // second start on the same day: no new copy
  EXPECT_EQ(Slurp(BackupOf("mypet", 0)), "[寵物愛好者]\n最前=0\n");
  EXPECT_TRUE(Run(1));
  EXPECT_EQ(Slurp(BackupOf("mypet", 1)), "[寵物愛好者]\n最前=1\n");
  // An unreadable date counts as none: the backup runs.
  SettingsStore(m_dir.File("spetdata.ini")).WriteString("龍的砂時計", "備份日期", "2026/3/11");
  EXPECT_TRUE(Run(1));
}

TEST_F(Backup, TheCopyHoldsTheFileAsTheLastRunLeftIt) {
  // spetdata.ini in GBK: the date write turns it into UTF-8,
  // the day's copy keeps the original bytes.
  const std::string gbk = "[\xD7\xD4\xD1\x75\x8C\x99\xCE\xEF]\r\n\x94\xB5\xC1\xBF=1\r\n";
  Spit(m_dir.File("spetdata.ini"), gbk);
  EXPECT_TRUE(Run(0));
  EXPECT_EQ(Slurp(BackupOf("spetdata", 0)), gbk);
  EXPECT_EQ(SettingsStore(m_dir.File("spetdata.ini")).ReadString("自製寵物", "數量", ""), "1");
}

TEST_F(Backup, ThinningKeepsOnlyTheMostRecentOlderCopy) {
  for (int d : {-1, -3, -40, -70}) Spit(BackupOf("spetdata", d), "old");
  Spit(BackupOf("mypet", -3), "old");
  Spit(BackupOf("mypet", -40), "old");
  Run(0);
  EXPECT_TRUE(fs::exists(BackupOf("spetdata", 0)));
  EXPECT_TRUE(fs::exists(BackupOf("spetdata", -1)));
  EXPECT_FALSE(fs::exists(BackupOf("spetdata", -3)));
  EXPECT_FALSE(fs::exists(BackupOf("spetdata", -40)));
  EXPECT_TRUE(fs::exists(BackupOf("spetdata", -70)));  // beyond the 60 days looked at
  EXPECT_TRUE(fs::exists(BackupOf("mypet", -3)));
  EXPECT_FALSE(fs::exists(BackupOf("mypet", -40)));
}

TEST(DateText, RoundTripsIsoDatesOnly) {
  const sys_days d = sys_days(std::chrono::year(2024) / 2 / 29);
  EXPECT_EQ(DateText(d), "2024-02-29");
  EXPECT_EQ(ParseDateText("2024-02-29"), d);
  for (const char* bad : {"", "2024/02/29", "2023-02-29", "2024-02-29x", "yesterday"}) {
    EXPECT_FALSE(ParseDateText(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace zorvane
