// What a player saved is never lost or silently changed: concurrent writers,
// kills at any instant, read-only files, damaged bytes and duplicate keys.
#include <gtest/gtest.h>
#include <iconv.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/custompets.h"
#include "catalogue/petcatalogue.h"
#include "simulation/librarystore.h"
#include "simulation/petlibrary.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::sys_days;

class Dir : public ::testing::Test {
 protected:
  // Memory-backed when the system has it: the many flushes to disk of the
  // concurrency and kill tests then cost nothing, and what they check is the same.
  virtual fs::path Base() const { return fs::temp_directory_path(); }
  void SetUp() override {
    std::string tmpl = (Base() / "zorvane-safety-XXXXXX").string();
    m_dir = mkdtemp(tmpl.data());
    m_lib.Open(File("mypet.ini"));
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_dir, ec);
  }
  std::string File(const std::string& name) const { return JoinPath(m_dir, name); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string Pet(const std::string& name, int level = 10) {
    PetEntryData p;
    p.level = p.simLevel = level;
    p.displayName = p.name = name;
    p.grades = {20, 20, 20, 20, 20};
    p.skillSlots = 8;
    return BuildEntryText(p);
  }
  void AddPets(int n, const std::string& prefix = "寵物") {
    for (int i = 1; i <= n; ++i)
      ASSERT_TRUE(SaveLibraryEntry(m_lib, 0, Pet(prefix + std::to_string(i), i)).ok);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : ReadLibrary(m_lib)) out.push_back(e.displayName());
    return out;
  }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(m_dir)) {
      const std::string n = e.path().filename().string();
      if (n.find(".tmp") != std::string::npos) out.push_back(n);
    }
    return out;
  }

  std::string m_dir;
  SettingsStore m_lib;
};

class ManyWrites : public Dir {
 protected:
  fs::path Base() const override {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                             : fs::temp_directory_path();
  }
};

// ---- 1. saving over a remembered number --------------------------------------

TEST_F(Dir, ASaveGoesOnlyIntoTheEntryThatStillHoldsTheLoadedPet) {
  struct Case {
    const char* what;
    std::function<void(SettingsStore&)> meanwhile;
    int expectNumber;
    bool expectAppended;
    std::vector<std::string> expectNames;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](SettingsStore&) {}, 2, false, {"甲", "乙改", "丙"}},
      // A rename in the library list changes the display only: still the same pet.
      {"renamed in the list",
       [](SettingsStore& s) { ASSERT_TRUE(RenameLibraryEntry(s, 2, "小乙")); },
       2,
       false,
       {"甲", "乙改", "丙"}},
      // Entry 1 deleted: number 2 now holds 丙, which must stay.
      {"an earlier entry deleted",
       [](SettingsStore& s) { ASSERT_TRUE(DeleteLibraryEntry(s, 1)); },
       3,
       true,
       {"乙", "丙", "乙改"}},
      {"the entry itself deleted",
       [](SettingsStore& s) { ASSERT_TRUE(DeleteLibraryEntry(s, 2)); },
       3,
       true,
       {"甲", "丙", "乙改"}},
      {"overwritten by another program",
       [](SettingsStore& s) { ASSERT_TRUE(SaveLibraryEntry(s, 2, Pet("丁")).ok); },
       4,
       true,
       {"甲", "丁", "丙", "乙改"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(m_lib.Path());
    for (const char* n : {"甲", "乙", "丙"}) ASSERT_TRUE(SaveLibraryEntry(m_lib, 0, Pet(n)).ok);
    const std::string loaded = LibraryPetKey(ReadLibraryValue(m_lib, 2));
    SettingsStore other(m_lib.Path());
    c.meanwhile(other);
    const LibrarySaveResult r = SaveLibraryEntry(m_lib, 2, Pet("乙改", 11), loaded);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.number, c.expectNumber);
    EXPECT_EQ(r.appended, c.expectAppended);
    EXPECT_EQ(r.message.empty(), !c.expectAppended) << r.message;
    std::vector<std::string> names;
    for (const auto& e : ReadLibrary(m_lib))
      names.push_back(ParseEntryText(ReadLibraryValue(m_lib, e.number()), 0).name);
    EXPECT_EQ(names, c.expectNames);
  }
}

// ---- 2. two programs writing at once ------------------------------------------

// Each of two processes saves its own pet 500 times (checking it is still the
// loaded one) and counts a shared counter up by one in a read-modify-write each
// time: with the lock both pets keep their last save, nothing is appended and
// the counter reaches 1000.
TEST_F(ManyWrites, TwoProcessesSavingAtOnceLoseNothing) {
  AddPets(2, "共享");
  constexpr int kRounds = 500;
  std::vector<pid_t> children;
  for (int who = 1; who <= 2; ++who) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore store(m_lib.Path());
      std::string loaded = LibraryPetKey(ReadLibraryValue(store, who));
      int bad = 0;
      for (int i = 1; i <= kRounds; ++i) {
        const std::string value = Pet("共享" + std::to_string(who) + "-" + std::to_string(i), i % 150 + 1);
        const LibrarySaveResult r = SaveLibraryEntry(store, who, value, loaded);
        if (!r.ok || r.number != who) ++bad;
        loaded = LibraryPetKey(value);
        const bool counted = store.Update([](SettingsEdit& e) {
          const int n = std::atoi(e.ReadString("計數", "次數", "0").c_str());
          return e.WriteString("計數", "次數", std::to_string(n + 1));
        });
        if (!counted) ++bad;
      }
      _exit(bad == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t c : children) {
    int status = 0;
    ASSERT_EQ(waitpid(c, &status, 0), c);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"共享1-500", "共享2-500"}));
  EXPECT_EQ(m_lib.ReadString("計數", "次數", ""), std::to_string(2 * kRounds));
  EXPECT_TRUE(Leftovers().empty());
}

// ---- kills at a random instant of every write path ---------------------------

// A child runs every write path in a loop (library save, overwrite, rename,
// delete, custom species save, settings write) on files holding 20 pets and 5
// custom species that it never touches; it is killed at a random instant. Every
// kill must leave files that load with those entries intact, no entry twice,
// and the next write removes the temporary files the kill left. Rounds:
// ZORVANE_KILL_ROUNDS (40 in the suite).
TEST_F(ManyWrites, AKillAtAnyInstantOfAnyWriteKeepsEveryEarlierEntry) {
  int rounds = 40;
  if (const char* env = std::getenv("ZORVANE_KILL_ROUNDS")) rounds = std::max(1, std::atoi(env));
  SettingsStore catalogueStore(File("spetdata.ini"));
  PetCatalogue catalogue;
  catalogue.LoadCatalogue(false, &catalogueStore);
  AddPets(20, "基礎");
  for (int i = 1; i <= 5; ++i) {
    std::array<std::string, 12> f{"10", "10", "10", "10", "10", "20", "0", "0", "100", "0", "2", "4"};
    ASSERT_NE(StoreCustomPet(catalogue, catalogueStore, f, "固定" + std::to_string(i)), 0);
  }
  // Enough text that a write takes long enough to be hit in the middle.
  ASSERT_TRUE(m_lib.WriteString("寵物愛好者", "備註", std::string(60000, 'x')));
  std::mt19937 rng(12345);
  int killedMidWrite = 0;
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore lib(m_lib.Path());
      SettingsStore cat(catalogueStore.Path());
      std::mt19937 r(static_cast<unsigned>(round) * 7919u + 1u);
      for (int i = 0;; ++i) {
        const std::string tag = std::to_string(round) + "-" + std::to_string(i);
        const int count = NextFreeLibraryNumber(lib) - 1;
        switch (r() % 6) {
          case 0:
            if (count < 90) SaveLibraryEntry(lib, 0, Pet("暫" + tag));
            break;
          case 1:  // overwrite the last entry when it is a temporary one
            if (count > 20)
              SaveLibraryEntry(lib, count, Pet("暫" + tag), LibraryPetKey(ReadLibraryValue(lib, count)));
            break;
          case 2:
            if (count > 20) RenameLibraryEntry(lib, count, "暫改" + tag);
            break;
          case 3:
            if (count > 20)
              DeleteLibraryEntry(lib, 21 + static_cast<int>(r() % static_cast<unsigned>(count - 20)));
            break;
          case 4: {
            std::array<std::string, 12> f{"9", "9", "9", "9", "9", "20", "0", "0", "0", "100", "1", "3"};
            if (catalogue.Category(PetCatalogue::kCustomCategory).size() < 100)
              StoreCustomPet(catalogue, cat, f, "暫" + tag);
            else
              RemoveCustomPet(catalogue, cat, 6 + static_cast<int>(r() % 50));
            break;
          }
          default:
            lib.WriteString("寵物愛好者", "閱讀說明", std::to_string(i));
            cat.WriteString("龍的砂時計", "計數", tag);
            break;
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (!Leftovers().empty()) ++killedMidWrite;

    SCOPED_TRACE("round " + std::to_string(round));
    const auto lib = ReadLibrary(m_lib);
    ASSERT_GE(lib.size(), 20u);
    std::set<std::string> seen;
    for (size_t i = 0; i < lib.size(); ++i) {
      const std::string name = lib[i].displayName();
      if (i < 20) {
        ASSERT_EQ(name, "基礎" + std::to_string(i + 1));
      }
      ASSERT_TRUE(seen.insert(name).second) << "twice: " << name;
      ASSERT_EQ(lib[i].position(35), 8) << name;
    }
    ASSERT_EQ(m_lib.ReadString("寵物愛好者", "備註", "").size(), 60000u);
    PetCatalogue check;
    check.LoadCatalogue(false, &catalogueStore);
    for (int i = 1; i <= 5; ++i) {
      const int r = check.FindByName("固定" + std::to_string(i));
      ASSERT_GT(r, check.BuiltinCount());
      ASSERT_EQ(check.Record(r).grades, (std::array<int, 5>{10, 10, 10, 10, 10}));
    }
    // The next write of each file removes what the kill left behind.
    ASSERT_TRUE(m_lib.WriteString("寵物愛好者", "回合", std::to_string(round)));
    ASSERT_TRUE(catalogueStore.WriteString("龍的砂時計", "回合", std::to_string(round)));
    ASSERT_TRUE(Leftovers().empty());
    catalogue.LoadCatalogue(false, &catalogueStore);
  }
  RecordProperty("killed_mid_write", killedMidWrite);
  std::printf("%d kills, %d left a temporary file behind\n", rounds, killedMidWrite);
}

// ---- 3. read-only files --------------------------------------------------------

TEST_F(Dir, AReadOnlyLibraryIsNeverReplaced) {
  AddPets(3);
  fs::permissions(m_lib.Path(), fs::perms(0444));
  const std::string before = Slurp(m_lib.Path());
  const auto check = [&](const char* what, const std::string& message) {
    SCOPED_TRACE(what);
    EXPECT_EQ(message, kLibraryReadOnlyMessage);
    EXPECT_EQ(Slurp(m_lib.Path()), before);
    EXPECT_EQ(fs::status(m_lib.Path()).permissions() & fs::perms::all, fs::perms(0444));
  };
  check("delete", DeleteLibraryEntry(m_lib, 1).message);
  check("rename", RenameLibraryEntry(m_lib, 1, "新").message);
  check("save", SaveLibraryEntry(m_lib, 0, Pet("新")).message);
  check("overwrite", SaveLibraryEntry(m_lib, 2, Pet("新")).message);
  EXPECT_FALSE(m_lib.WriteString("寵物愛好者", "最前", "1"));
  EXPECT_EQ(m_lib.LastError(), StoreError::kReadOnly);
  // Reading still works, and a write that changes nothing is no error.
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_TRUE(m_lib.Update([](SettingsEdit&) { return true; }));
}

// ---- 4. delete: one write, failure only when unchanged --------------------------

TEST_F(Dir, DeleteRenumbersInMemoryAndWritesOnce) {
  AddPets(100);
  int writes = 0;
  m_lib.SetBeforeWrite([&] { ++writes; });
  ASSERT_TRUE(DeleteLibraryEntry(m_lib, 1));
  EXPECT_EQ(writes, 1);
  const auto names = Names();
  ASSERT_EQ(names.size(), 99u);
  for (int i = 0; i < 99; ++i) EXPECT_EQ(names[static_cast<size_t>(i)], "寵物" + std::to_string(i + 2));
  EXPECT_EQ(ReadLibraryValue(m_lib, 100), "0");
}

// The disk fills mid-delete (a file-size limit in a child): the delete fails, says
// so, and the file is exactly as before.
TEST_F(Dir, AFailedDeleteLeavesTheFileUnchanged) {
  AddPets(40);
  const std::string before = Slurp(m_lib.Path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{static_cast<rlim_t>(before.size() / 2), static_cast<rlim_t>(before.size() / 2)};
    setrlimit(RLIMIT_FSIZE, &lim);
    SettingsStore store(m_lib.Path());
    const LibraryChangeResult r = DeleteLibraryEntry(store, 1);
    _exit(!r.ok && r.message == LibraryWriteMessage(StoreError::kTooLarge) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Slurp(m_lib.Path()), before);
  EXPECT_TRUE(Leftovers().empty());
}

// The same limit in a program that left SIGXFSZ as it comes (whose default ends the
// process without a word): the program lives on and says which limit stopped the write.
TEST_F(Dir, AWriteStoppedByTheFileSizeLimitSaysSo) {
  AddPets(40);
  const std::string before = Slurp(m_lib.Path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit lim{static_cast<rlim_t>(before.size() / 2), static_cast<rlim_t>(before.size() / 2)};
    setrlimit(RLIMIT_FSIZE, &lim);
    SettingsStore store(m_lib.Path());
    const LibrarySaveResult r = SaveLibraryEntry(store, 0, Pet("大"));
    const bool said = !r.ok && r.message.find("ulimit -f") != std::string::npos &&
                      !store.WriteString("寵物愛好者", "備註", std::string(before.size(), 'x')) &&
                      store.LastError() == StoreError::kTooLarge;
    _exit(said ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : std::string());
  EXPECT_EQ(Slurp(m_lib.Path()), before);
  EXPECT_TRUE(Leftovers().empty());
}

// ---- 4b. duplicate keys ---------------------------------------------------------

// Damaged library sections, as other programs and hand edits leave them. Every pet is
// listed (a repeated or out-of-range number under the first free number) or said to be
// left out, with its line; a write (here a rename of the first entry) keeps every pet.
TEST_F(Dir, EveryPetOfADamagedLibraryIsListedOrSaidAndWritesKeepIt) {
  const auto line = [](const std::string& key, const std::string& name) {
    return key + "=" + Pet(name) + "\n";
  };
  std::string forty = "[我的寵物庫]\n";
  for (int i = 1; i <= 40; ++i)
    if (i != 10) forty += line("編號" + std::to_string(i), "第" + std::to_string(i));
  std::string full = "[我的寵物庫]\n";
  for (int i = 1; i <= 100; ++i) full += line("編號" + std::to_string(i), "第" + std::to_string(i));
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<int, std::string>> listed;  // first entries by number (all when short)
    size_t count;
    std::vector<std::pair<int, int>> notices;  // line, listed as
  };
  const std::vector<Case> cases = {
      {"a repeated number",
       "[我的寵物庫]\n" + line("編號1", "甲") + line("編號2", "乙") + line("編號3", "丙") +
           line("編號3", "幽靈"),
       {{1, "甲"}, {2, "乙"}, {3, "丙"}, {4, "幽靈"}},
       4,
       {{5, 4}}},
      {"a repeated number before a gap",
       "[我的寵物庫]\n" + line("編號1", "甲") + line("編號1", "幽靈") + line("編號3", "丙"),
       {{1, "甲"}, {2, "幽靈"}, {3, "丙"}},
       3,
       {{3, 2}}},
      {"編號10 missing", forty, {{9, "第9"}, {11, "第11"}}, 39, {}},
      {"編號1 damaged",
       "[我的寵物庫]\n編\xff\xfe"
       "1=" +
           Pet("甲") + "\n" + line("編號2", "乙") + line("編號3", "丙"),
       {{2, "乙"}, {3, "丙"}},
       2,
       {{2, 0}}},
      {"a line that is no entry",
       "[我的寵物庫]\n" + line("編號1", "甲") + "半行沒有等號\n" + line("編號2", "乙"),
       {{1, "甲"}, {2, "乙"}},
       2,
       {{3, 0}}},
      {"CR line ends",
       "[我的寵物庫]\r" + line("編號1", "甲").substr(0, line("編號1", "甲").size() - 1) + "\r" +
           line("編號2", "乙"),
       {{1, "甲"}, {2, "乙"}},
       2,
       {}},
      {"a number past 100 and one with a leading zero",
       "[我的寵物庫]\n" + line("編號1", "甲") + line("編號101", "遠") + line("編號02", "零"),
       {{1, "甲"}, {2, "遠"}, {3, "零"}},
       3,
       {{3, 2}, {4, 3}}},
      {"an empty entry in front of the pet of its number",
       "[我的寵物庫]\n編號1=0\n" + line("編號1", "甲") + line("編號2", "乙"),
       {{1, "甲"}, {2, "乙"}},
       2,
       {}},
      {"the library twice",
       "[我的寵物庫]\n" + line("編號1", "甲") + "[設定]\nx=1\n[我的寵物庫]\n" + line("編號1", "乙"),
       {{1, "甲"}, {2, "乙"}},
       2,
       {{6, 2}}},
      {"a full library and a repeated number",
       full + line("編號7", "多的"),
       {{1, "第1"}, {100, "第100"}},
       100,
       {{102, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spit(m_lib.Path(), c.file);
    const LibraryContents lib = ScanLibrary(m_lib);
    ASSERT_EQ(lib.entries.size(), c.count);
    for (const auto& [number, name] : c.listed) {
      const auto it = std::find_if(lib.entries.begin(), lib.entries.end(),
                                   [&](const PetLibraryEntry& e) { return e.number() == number; });
      ASSERT_NE(it, lib.entries.end()) << number;
      EXPECT_EQ(it->displayName(), name);
      EXPECT_EQ(ParseEntryText(ReadLibraryValue(m_lib, number), number).displayName(), name);
    }
    std::vector<std::pair<int, int>> notices;
    for (const LibraryNotice& n : lib.notices) notices.emplace_back(n.line, n.listedAs);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(LibraryNoticeLines(lib).size(), c.notices.size());
    EXPECT_EQ(LibraryNoticeSummary(lib).empty(), c.notices.empty());
    // A write keeps every pet: the same entries under the same numbers, the first renamed,
    // and nothing a write left out (a pet with no number free) is dropped from the file.
    const int first = lib.entries.front().number();
    ASSERT_TRUE(RenameLibraryEntry(m_lib, first, "改"));
    const LibraryContents after = ScanLibrary(m_lib);
    ASSERT_EQ(after.entries.size(), c.count);
    for (size_t i = 0; i < after.entries.size(); ++i) {
      EXPECT_EQ(after.entries[i].number(), lib.entries[i].number());
      EXPECT_EQ(after.entries[i].displayName(), i == 0 ? "改" : lib.entries[i].displayName());
    }
    EXPECT_EQ(after.Unlisted(), lib.Unlisted());
    for (const std::string name : {"幽靈", "多的", "遠", "零"})
      EXPECT_EQ(c.file.find(name) == std::string::npos, Slurp(m_lib.Path()).find(name) == std::string::npos)
          << name;
  }
}

// The operations around a repeated number: none of them loses the second pet, and a
// delete keeps a gap that another program left where it is.
TEST_F(Dir, DeletesRenamesAndSavesAroundARepeatedNumberLoseNoPet) {
  const std::string file = "[我的寵物庫]\n編號1=" + Pet("甲") + "\n編號2=" + Pet("乙") +
                           "\n編號3=" + Pet("丙") + "\n編號3=" + Pet("幽靈") + "\n編號6=" + Pet("戊") + "\n";
  struct Case {
    const char* what;
    std::function<bool(SettingsStore&)> act;
    std::vector<std::string> expect;  // names by number, "" for a free number
  };
  const std::vector<Case> cases = {
      {"delete the repeated number",
       [](SettingsStore& s) { return DeleteLibraryEntry(s, 3).ok; },
       {"甲", "乙", "幽靈", "", "", "戊"}},
      {"delete an earlier one",
       [](SettingsStore& s) { return DeleteLibraryEntry(s, 1).ok; },
       {"乙", "丙", "幽靈", "", "", "戊"}},
      {"delete after the gap",
       [](SettingsStore& s) { return DeleteLibraryEntry(s, 6).ok; },
       {"甲", "乙", "丙", "幽靈"}},
      {"rename",
       [](SettingsStore& s) { return RenameLibraryEntry(s, 3, "新").ok; },
       {"甲", "乙", "新", "幽靈", "", "戊"}},
      {"save a new pet",
       [](SettingsStore& s) { return SaveLibraryEntry(s, 0, Pet("新")).number == 5; },
       {"甲", "乙", "丙", "幽靈", "新", "戊"}},
      {"save over the listed repeat",
       [](SettingsStore& s) {
         return SaveLibraryEntry(s, 4, Pet("新"), LibraryPetKey(ReadLibraryValue(s, 4))).number == 4;
       },
       {"甲", "乙", "丙", "新", "", "戊"}},
      {"undo a delete in front of the gap",
       [](SettingsStore& s) { return InsertLibraryEntry(s, 2, Pet("回")).number == 2; },
       {"甲", "回", "乙", "丙", "幽靈", "戊"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spit(m_lib.Path(), file);
    ASSERT_TRUE(c.act(m_lib));
    std::vector<std::string> names;
    for (const PetLibraryEntry& e : ReadLibrary(m_lib)) {
      names.resize(static_cast<size_t>(e.number()));
      names.back() = e.displayName();
    }
    EXPECT_EQ(names, c.expect);
    EXPECT_TRUE(ScanLibrary(m_lib).notices.empty());  // settled by the write
  }
}

// ---- 5. bytes that are not UTF-8 ------------------------------------------------

TEST_F(Dir, TextThatIsNotUtf8IsNeverStored) {
  AddPets(40);
  const std::string before = Slurp(m_lib.Path());
  const std::string junk = "\xff\xfe\xc0\xaf\xed\xa0\x80\xf8\x88\x80\x80\x80";
  const LibraryChangeResult r = RenameLibraryEntry(m_lib, 3, junk);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("UTF-8"), std::string::npos) << r.message;
  EXPECT_EQ(Slurp(m_lib.Path()), before);
  EXPECT_FALSE(m_lib.WriteString("S", "k", "a" + junk));
  EXPECT_EQ(m_lib.LastError(), StoreError::kBadText);
  EXPECT_FALSE(m_lib.WriteString("S", "鍵" + junk, "v"));
  EXPECT_EQ(m_lib.LastError(), StoreError::kBadName);
  EXPECT_EQ(Names().size(), 40u);
}

TEST_F(Dir, JunkInFrontOfTheHeaderHidesNothing) {
  AddPets(40);
  const std::string good = Slurp(m_lib.Path());
  std::mt19937 rng(7);
  for (int round = 0; round < 100; ++round) {
    std::string junk;
    for (int i = 0; i < 40; ++i) junk += static_cast<char>(rng() & 0xFF);
    Spit(m_lib.Path(), junk + good);
    ASSERT_EQ(Names().size(), 40u) << round;
    // The next save appends to the library instead of starting a new one.
    const LibrarySaveResult r = SaveLibraryEntry(m_lib, 0, Pet("新"));
    ASSERT_EQ(r.number, 41) << round;
    ASSERT_EQ(Names().size(), 41u) << round;
  }
}

// A value with bytes that are not UTF-8 (written by another program) keeps its
// key: only the value is decoded.
TEST_F(Dir, ADamagedValueKeepsItsKey) {
  Spit(m_lib.Path(), "[我的寵物庫]\n編號1=" + Pet("甲") + "\n編號2=" + Pet("乙") +
                         "\xff\xfe\xc0\xaf\n編號3=" + Pet("丙") + "\n");
  EXPECT_EQ(Names().size(), 3u);
  ASSERT_TRUE(RenameLibraryEntry(m_lib, 1, "新"));
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_TRUE(IsValidUtf8(Slurp(m_lib.Path())));
}

std::string ToGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::vector<char> buf(utf8.size() * 2 + 8);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* out = buf.data();
  size_t outLeft = buf.size();
  const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return {};
  return std::string(buf.data(), static_cast<size_t>(out - buf.data()));
}

// Every species name typed in GBK on a line of its own, and as a value, into a
// small UTF-8 file: the name reads right and the UTF-8 lines stay as they are.
TEST(SettingsDecoding, GbkLinesInAUtf8FileDecodeLineByLine) {
  PetCatalogue catalogue;
  catalogue.LoadCatalogue(false);
  int tried = 0;
  for (int r = 1; r <= catalogue.BuiltinCount(); ++r) {
    const std::string name = catalogue.Record(r).name;
    const std::string gbk = ToGbk(name);
    if (gbk.empty()) continue;
    ++tried;
    const std::string utf8Part = "[寵物愛好者]\n閱讀說明=3\n";
    EXPECT_EQ(DecodeSettingsText(utf8Part + gbk + "\n"), utf8Part + name + "\n") << name;
    EXPECT_EQ(DecodeSettingsText(utf8Part + "自選=" + gbk + "\n"), utf8Part + "自選=" + name + "\n") << name;
    EXPECT_EQ(DecodeSettingsText(gbk + "\n" + utf8Part), name + "\n" + utf8Part) << name;
  }
  EXPECT_GT(tried, 400);
  // UTF-8 text keeps its meaning, whatever the lines around it.
  for (const std::string text : {"é 與 ü", "·沖", "·c", "3×4", "Lv 12|昆蟲系 地20水80.改造綠色口臭鬼"})
    EXPECT_EQ(DecodeSettingsText(text + "\n" + ToGbk("使魔") + "\n"), text + "\n使魔\n");
}

// ---- 6. daily copies from every program --------------------------------------

TEST_F(Dir, TheFirstWriteOfTheDayTakesTheCopyWhateverTheProgram) {
  AddPets(2);
  const std::string before = Slurp(m_lib.Path());
  const sys_days today = LocalToday();
  SettingsStore cli(m_lib.Path());
  BackUpBeforeWrites(cli, m_dir);
  ASSERT_TRUE(DeleteLibraryEntry(cli, 1));
  EXPECT_EQ(Slurp(File(BackupFileName("mypet", today))), before);
  // The second write of the day leaves the copy alone.
  ASSERT_TRUE(DeleteLibraryEntry(cli, 1));
  EXPECT_EQ(Slurp(File(BackupFileName("mypet", today))), before);
}

TEST_F(Dir, ABackupDateInTheFutureCountsAsNoBackup) {
  Spit(File("mypet.ini"), "[寵物愛好者]\n最前=0\n");
  const sys_days day = sys_days(std::chrono::year(2026) / 3 / 10);
  SettingsStore(File("spetdata.ini")).WriteString("龍的砂時計", "備份日期", "2031-01-01");
  EXPECT_TRUE(DailyBackup(m_dir, [&] { return day; }));
  EXPECT_TRUE(fs::exists(File(BackupFileName("mypet", day))));
  EXPECT_EQ(SettingsStore(File("spetdata.ini")).ReadString("龍的砂時計", "備份日期", ""), "2026-03-10");
  EXPECT_FALSE(DailyBackup(m_dir, [&] { return day; }));
  // A copy a killed program left half-made is removed by the next day's copy.
  Spit(File(BackupFileName("mypet", day) + ".tmp-abcdef"), "half");
  EXPECT_TRUE(DailyBackup(m_dir, [&] { return day + days(1); }));
  EXPECT_TRUE(Leftovers().empty());
}

// A private library stays private in its daily copies, and the copy of a new file a
// killed program left half-made goes at the next write, the same day.
TEST_F(Dir, DailyCopiesKeepThePermissionsAndHalfMadeOnesGoAtTheNextWrite) {
  AddPets(2);
  fs::permissions(m_lib.Path(), fs::perms(0600));
  Spit(File("spetdata.ini"), "[自製寵物]\n數量=0\n");
  fs::permissions(File("spetdata.ini"), fs::perms(0640));
  const sys_days today = LocalToday();
  SettingsStore lib(m_lib.Path());
  BackUpBeforeWrites(lib, m_dir);
  ASSERT_TRUE(RenameLibraryEntry(lib, 1, "新"));
  EXPECT_EQ(fs::status(File(BackupFileName("mypet", today))).permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_EQ(fs::status(File(BackupFileName("spetdata", today))).permissions() & fs::perms::all,
            fs::perms(0640));
  EXPECT_EQ(fs::status(m_lib.Path()).permissions() & fs::perms::all, fs::perms(0600));
  // Today's copies are made; a killed copy of today is still removed by the next write.
  Spit(File(BackupFileName("spetdata", today) + ".tmp-Ab12Cd"), "half");
  Spit(File(BackupFileName("mypet", today) + ".tmp-Zz99Yy"), "half");
  ASSERT_TRUE(RenameLibraryEntry(lib, 1, "再"));
  EXPECT_TRUE(Leftovers().empty()) << ::testing::PrintToString(Leftovers());
}

// ---- 8. names ----------------------------------------------------------------------

TEST_F(Dir, BlankNamesAreRefusedAndLineBreaksStripped) {
  AddPets(1);
  for (const std::string blank : {"", "   ", "\t", "\u3000\u3000", "\r\n"}) {
    const LibraryChangeResult r = RenameLibraryEntry(m_lib, 1, blank);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kLibraryBlankNameMessage);
  }
  ASSERT_TRUE(RenameLibraryEntry(m_lib, 1, " 新\n名字 "));
  EXPECT_EQ(Names(), (std::vector<std::string>{"新名字"}));
  PetEntryData nameless;
  nameless.grades = {20, 20, 20, 20, 20};
  const LibrarySaveResult r = SaveLibraryEntry(m_lib, 0, BuildEntryText(nameless));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, kLibraryNamelessMessage);
  EXPECT_EQ(Names().size(), 1u);
}

// ---- 11. leftovers ---------------------------------------------------------------

TEST_F(Dir, TemporaryFilesOfAKilledWriterGoAtTheNextWrite) {
  AddPets(1);
  Spit(File("mypet.ini.tmp-Ab12Cd"), "half a file");
  Spit(File("mypet.ini.tmp-zzzzzz"), "");
  Spit(File("mypet.ini.tmp-notmine-long"), "kept: not a name this program makes");
  ASSERT_TRUE(m_lib.WriteString("寵物愛好者", "最前", "1"));
  EXPECT_EQ(Leftovers(), (std::vector<std::string>{"mypet.ini.tmp-notmine-long"}));
}

}  // namespace
}  // namespace zorvane
