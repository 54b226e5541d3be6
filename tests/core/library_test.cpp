/*
 * Covers the pet library from its one-line entry text up to the settings file that holds it.
 * BuildEntryText turns a PetEntryData into a display part, "||", a numbers part, a comma with the
 * name, and "##" with the notes. ParseEntryText reads such text back into a PetLibraryEntry
 * carrying its list number, and RenameEntryText rewrites only the display name. The TempDir
 * fixture opens a SettingsStore on a fresh mypet.ini; through it, entries are saved, deleted,
 * reinserted and read back along with their web sightings. The last test covers the filter and
 * sort state behind the library view.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "simulation/librarystore.h"
#include "simulation/libraryview.h"
#include "simulation/petlibrary.h"
#include "store/settingsstore.h"

using namespace zorvane;
namespace fs = std::filesystem;

namespace {

// BuildEntryText(ExamplePet()) must produce exactly this text. Stats show without fractions:
// 786.744 as 786 and 63.5 as 63. The numbers part holds 35 values in this order: grades, bonus,
// obtained level, series, multiplier, simulated level, added, adjust100, max grades, race code,
// four elements and skill slots.
const char* kExample =
    "Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.改造綠色口臭鬼||16 44 22 27 11 2 2 2 2 2 1 0 20 "
    "12 11 0 0 0 0 0 0 0 0 0 22 26 17 19 16 3 20 80 0 0 8 ,改造綠色口臭鬼##abc#";

// The field values behind kExample. Tests copy it and change single fields to watch each part of
// the text move.
PetEntryData ExamplePet() {
  PetEntryData p;
  p.level = 12;
  p.stats = {713.2, 412.5, 786.744, 63.5, 177.1, 10.4, 10.0};
  p.raceCaption = "昆蟲系";
  p.elements = {20, 80, 0, 0};
  p.displayName = p.name = "改造綠色口臭鬼";
  p.grades = {16, 44, 22, 27, 11};
  p.bonus = {2, 2, 2, 2, 2};
  p.obtainedLevel = 1;
  p.series = 0;
  p.multiplier20 = 20;
  p.simLevel = 12;
  p.added = {11, 0, 0, 0, 0};
  p.maxGrades = {22, 26, 17, 19, 16};
  p.raceCode = 3;
  p.skillSlots = 8;
  p.notes = {"abc"};
  return p;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name joins the process id and the test name, so concurrent runs and different
    // tests get separate files. remove_all first clears anything a crashed earlier run left
    // behind.
    m_dir = fs::temp_directory_path() / ("zorvane-lib-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_store.Open((m_dir / "mypet.ini").string());
  }
  void TearDown() override { fs::remove_all(m_dir); }
  // Entry i is named 寵物i with level i and appended through slot 0. After AddEntries(n), numbers
  // 1..n therefore match the names.
  void AddEntries(int n) {
    for (int i = 1; i <= n; ++i) {
      PetEntryData p = ExamplePet();
      p.displayName = p.name = "寵物" + std::to_string(i);
      p.level = p.simLevel = i;
      ASSERT_TRUE(SaveLibraryEntry(m_store, 0, BuildEntryText(p)).ok);
    }
  }
  fs::path m_dir;
  SettingsStore m_store;
};

}  // namespace

TEST(LibraryEntry, ExampleValueByteForByte) { EXPECT_EQ(BuildEntryText(ExamplePet()), kExample); }

TEST(LibraryEntry, DisplayPartFormats) {
  PetEntryData p = ExamplePet();
  p.elements = {0, 0, 0, 0};
  p.raceCaption = "龍系";
  p.stats[5] = -5;
  p.notes.clear();
  std::string v = BuildEntryText(p);
  // 精神 -5 as " -5", race right-justified in three characters, "無屬性" padded to six.
  EXPECT_NE(v.find("| -5| 10| 龍系 無屬性   .改造綠色口臭鬼||"), std::string::npos) << v;
  // No notes: the value ends with the name.
  EXPECT_EQ(v.substr(v.size() - std::string(",改造綠色口臭鬼").size()), ",改造綠色口臭鬼");

  // ElementText gives 均100 both for four equal shares and for 30 20 30 20. Otherwise it names each
  // nonzero element with its share, and gives 無屬性 when all four are zero.
  struct {
    std::array<int, 4> e;
    const char* text;
  } cases[] = {{{25, 25, 25, 25}, "均100"},
               {{30, 20, 30, 20}, "均100"},
               {{0, 0, 60, 40}, "火60風40"},
               {{0, 0, 0, 0}, "無屬性"},
               {{10, 0, 0, 0}, "地10"}};
  for (const auto& c : cases) EXPECT_EQ(ElementText(c.e), c.text);

  // Without a race caption and species data, the display shows 無種族 and 無寵物名字, and the name after
  // the comma becomes 寵物名字.
  p.raceCaption.clear();
  p.hasSpeciesData = false;
  v = BuildEntryText(p);
  EXPECT_NE(v.find("|無種族 無屬性   .無寵物名字||"), std::string::npos) << v;
  EXPECT_EQ(v.substr(v.size() - std::string(",寵物名字").size()), ",寵物名字");
}

TEST(LibraryEntry, ParseExampleAndNegativeSpirit) {
  // The list number 4 is placed first in statsRow and at index 34 of numbersRow, which pushes the
  // skill slots to index 35. The rest of statsRow holds the level and the seven whole stats.
  PetLibraryEntry e = ParseEntryText(kExample, 4);
  EXPECT_EQ(e.display, "Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.改造綠色口臭鬼");
  EXPECT_EQ(e.name, "改造綠色口臭鬼");
  // notes keeps the text after "##" with its trailing "#", while noteLines splits it into lines
  // without that "#".
  EXPECT_EQ(e.notes, "abc#");
  EXPECT_EQ(e.noteLines(), std::vector<std::string>{"abc"});
  EXPECT_EQ(e.displayName(), "改造綠色口臭鬼");
  std::array<int, 9> stats{4, 12, 713, 412, 786, 63, 177, 10, 10};
  EXPECT_EQ(e.statsRow, stats);
  std::array<int, 36> nums{16, 44, 22, 27, 11, 2, 2,  2,  2,  2,  1,  0, 20, 12, 11, 0, 0, 0,
                           0,  0,  0,  0,  0,  0, 22, 26, 17, 19, 16, 3, 20, 80, 0,  0, 4, 8};
  EXPECT_EQ(e.numbersRow, nums);

  // position() counts the 35 stored numbers from 1. So position(20) is the first adjust100 value
  // and position(25) the first max grade.
  PetEntryData p = ExamplePet();
  p.stats[5] = -5.3;
  p.adjust100 = {-3, 0, 2, 0, 0};
  p.maxGrades = {-1, 0, 0, 0, 0};
  p.raceCode = -1;
  p.raceCaption.clear();
  PetLibraryEntry back = ParseEntryText(BuildEntryText(p), 1);
  // The spirit value -5.3 comes back as -5, and the stat after it stays 10.
  EXPECT_EQ(back.statsRow[7], -5);
  EXPECT_EQ(back.statsRow[8], 10);
  EXPECT_EQ(back.position(20), -3);
  EXPECT_EQ(back.position(22), 2);
  EXPECT_EQ(back.position(25), -1);
  EXPECT_EQ(back.raceCode(), -1);
}

TEST(LibraryEntry, DamagedValuesReadAsZeros) {
  // Every damaged text still yields an entry whose number() and numbersRow[34] carry the given
  // list number, with a skill-slot count of at least 0.
  for (const char* v : {"", "garbage", "Lv 5|abc", "Lv 12| 713||", "||1 2 3", "x||,name##a#b#"}) {
    SCOPED_TRACE(v);
    PetLibraryEntry e = ParseEntryText(v, 2);
    EXPECT_EQ(e.number(), 2);
    EXPECT_EQ(e.numbersRow[34], 2);
    EXPECT_GE(e.skillSlots(), 0);
  }
  // The name after the comma and the "#"-separated notes are found even when everything before
  // them is unreadable.
  PetLibraryEntry e = ParseEntryText("x||,name##a#b#", 1);
  EXPECT_EQ(e.name, "name");
  EXPECT_EQ(e.noteLines(), (std::vector<std::string>{"a", "b"}));
  // More than 35 numbers: the rest are ignored; position 35 clamped to at least 0.
  e = ParseEntryText(
      "Lv  1|無種族 無屬性   .n||1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 "
      "26 27 28 29 30 31 32 33 34 -6 99 98,n",
      1);
  EXPECT_EQ(e.position(34), 34);
  EXPECT_EQ(e.skillSlots(), 0);
}

TEST(LibraryEntry, RenameKeepsDisplayWithin58Characters) {
  // Prefix of 50 characters: a 20-character name keeps 8.
  std::string prefix = "Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.";
  // Utf8Length counts characters, not bytes, so each multibyte race or element character counts as
  // one.
  ASSERT_EQ(Utf8Length(prefix), 50u);
  std::string value = prefix + "舊名||1 2 3 ,舊名##n#";
  std::string name20 = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸";
  std::string renamed = RenameEntryText(value, name20);
  // 50 prefix characters plus 8 of the new name reach the 58-character limit; the rest of the name
  // is cut.
  EXPECT_EQ(renamed, prefix + "一二三四五六七八||1 2 3 ,舊名##n#");
  // A short name is kept whole; the numeric part, name and notes stay.
  EXPECT_EQ(RenameEntryText(kExample, "小綠"),
            std::string("Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.小綠||") +
                (std::string(kExample).substr(std::string(kExample).find("||") + 2)));
  // Damaged entries: a display part without "." keeps its text, and a "." after the
  // "||" never pulls the numeric part into the display part.
  struct Case {
    const char* name;
    const char* value;
    const char* want;
  } cases[] = {
      {"dot only in the name", "Lv  1|無種族 無屬性   x||1 2 3 ,a.b##c.d#",
       "Lv  1|無種族 無屬性   x.新||1 2 3 ,a.b##c.d#"},
      {"no dot at all", "Lv  1|無種族||1 2 3 ,ab", "Lv  1|無種族.新||1 2 3 ,ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string renamed = RenameEntryText(c.value, "新");
    EXPECT_EQ(renamed, c.want);
    // Renaming touches only the display name: the numbers and the stored name parse exactly as
    // before.
    PetLibraryEntry before = ParseEntryText(c.value, 1), after = ParseEntryText(renamed, 1);
    EXPECT_EQ(after.numbersRow, before.numbersRow);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.displayName(), "新");
  }
}

TEST_F(TempDir, SaveThenReadBackGivesTheSameTables) {
  // Slot 0 appends. The first entry gets number 1 and is written under the key 編號1 with its text
  // unchanged.
  LibrarySaveResult r = SaveLibraryEntry(m_store, 0, BuildEntryText(ExamplePet()));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.number, 1);
  std::ifstream f(m_dir / "mypet.ini");
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find(std::string("編號1=") + kExample), std::string::npos) << all;
  auto lib = ReadLibrary(m_store);
  ASSERT_EQ(lib.size(), 1u);
  PetLibraryEntry direct = ParseEntryText(kExample, 1);
  EXPECT_EQ(lib[0].display, direct.display);
  EXPECT_EQ(lib[0].name, direct.name);
  EXPECT_EQ(lib[0].notes, direct.notes);
  EXPECT_EQ(lib[0].statsRow, direct.statsRow);
  EXPECT_EQ(lib[0].numbersRow, direct.numbersRow);
  // Overwriting entry 1 keeps one entry; a number past the end appends.
  EXPECT_EQ(SaveLibraryEntry(m_store, 1, kExample).number, 1);
  // A slot past the end leaves no gap: asking for 7 gives 2, the next number.
  EXPECT_EQ(SaveLibraryEntry(m_store, 7, kExample).number, 2);
  EXPECT_EQ(ReadLibrary(m_store).size(), 2u);
}

TEST_F(TempDir, DeleteRenumbersAndRenameRewrites) {
  AddEntries(3);
  // Deleting entry 2 moves entry 3 down to number 2 and removes the 編號3 key, which then reads as
  // the default.
  ASSERT_TRUE(DeleteLibraryEntry(m_store, 2));
  auto lib = ReadLibrary(m_store);
  ASSERT_EQ(lib.size(), 2u);
  EXPECT_EQ(lib[0].displayName(), "寵物1");
  EXPECT_EQ(lib[1].displayName(), "寵物3");
  EXPECT_EQ(lib[1].number(), 2);
  EXPECT_EQ(m_store.ReadString(kLibrarySection, "編號3", "0"), "0");
  // Number 3 no longer exists, so deleting it fails.
  EXPECT_FALSE(DeleteLibraryEntry(m_store, 3));

  const LibraryChangeResult renamed = RenameLibraryEntry(m_store, 2, "新名字");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed.notice, "");  // kept whole: nothing to say
  lib = ReadLibrary(m_store);
  EXPECT_EQ(lib[1].displayName(), "新名字");
  // name keeps the original pet name; only the display name changed.
  EXPECT_EQ(lib[1].name, "寵物3");
  // A name longer than the line's room is cut, and the player is told what was kept.
  const std::size_t room = LibraryNameRoom(ReadLibraryValue(m_store, 2));
  ASSERT_GT(room, 0u);
  // Each character here is three bytes in UTF-8. So 3 * (room + 2) bytes takes room + 2 whole
  // characters, two more than fit.
  const std::string longName =
      std::string("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸").substr(0, 3 * (room + 2));
  const LibraryChangeResult cut = RenameLibraryEntry(m_store, 2, longName);
  ASSERT_TRUE(cut);
  EXPECT_EQ(ReadLibrary(m_store)[1].displayName(), Utf8Prefix(longName, room));
  EXPECT_NE(cut.notice.find("名字最多 " + std::to_string(room) + " 個字"), std::string::npos) << cut.notice;
  EXPECT_NE(cut.notice.find("「" + Utf8Prefix(longName, room) + "」"), std::string::npos) << cut.notice;
  // Renaming a number past the end of the library fails.
  EXPECT_FALSE(RenameLibraryEntry(m_store, 5, "x"));

  ASSERT_TRUE(DeleteLibraryEntry(m_store, 1));
  ASSERT_TRUE(DeleteLibraryEntry(m_store, 1));
  EXPECT_TRUE(ReadLibrary(m_store).empty());
}

TEST_F(TempDir, ADeletedEntryComesBackInItsPlace) {
  AddEntries(4);
  const std::vector<std::string> before = {ReadLibraryValue(m_store, 1), ReadLibraryValue(m_store, 2),
                                           ReadLibraryValue(m_store, 3), ReadLibraryValue(m_store, 4)};
  // Covers the first, a middle and the last entry. A delete followed by an insert at the same
  // number restores every value in place and adds nothing after entry 4.
  for (int number : {1, 3, 4}) {
    const std::string value = ReadLibraryValue(m_store, number);
    ASSERT_TRUE(DeleteLibraryEntry(m_store, number));
    const LibrarySaveResult r = InsertLibraryEntry(m_store, number, value);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.number, number);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(ReadLibraryValue(m_store, i), before[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(ReadLibraryValue(m_store, 5), "0");
  }
  // The library got shorter meanwhile: the entry goes to its end.
  const std::string last = ReadLibraryValue(m_store, 4);
  ASSERT_TRUE(DeleteLibraryEntry(m_store, 4));
  ASSERT_TRUE(DeleteLibraryEntry(m_store, 3));
  // With only two entries left, an insert asked for number 4 takes number 3, the end of the
  // library.
  EXPECT_EQ(InsertLibraryEntry(m_store, 4, last).number, 3);
  EXPECT_EQ(ReadLibraryValue(m_store, 3), last);
  EXPECT_EQ(DeletedEntryStatus("鬼靈"), "已刪除 鬼靈，按 Ctrl+Z 復原");
}

TEST_F(TempDir, WebSightingsStayWithTheirPetsThroughTheDesktopsChanges) {
  AddEntries(3);
  // Sightings are written through Update as one list per entry, in entry order. An empty list
  // leaves that entry out of what ReadLibrarySightings returns.
  const auto writeSightings = [&](const std::vector<std::vector<std::string>>& perEntry) {
    return m_store.Update([&](SettingsEdit& edit) { return WriteLibrarySightings(edit, perEntry); });
  };
  using Sightings = std::map<int, std::vector<std::string>>;
  ASSERT_TRUE(writeSightings({{"s=90+1&l=90"}, {}, {"s=1", "s=2"}}));
  EXPECT_EQ(ReadLibrarySightings(m_store), (Sightings{{1, {"s=90+1&l=90"}}, {3, {"s=1", "s=2"}}}));

  // Saving, renaming and deleting entries keep the section; a delete moves the sightings of
  // the entries it moves, and its undo moves them back and restores the pet's own.
  PetEntryData p = ExamplePet();
  p.displayName = p.name = "寵物4";
  // Appending entry 4 and renaming entry 3 leave the sightings where they were.
  ASSERT_TRUE(SaveLibraryEntry(m_store, 0, BuildEntryText(p)).ok);
  ASSERT_TRUE(RenameLibraryEntry(m_store, 3, "新名字"));
  EXPECT_EQ(ReadLibrarySightings(m_store), (Sightings{{1, {"s=90+1&l=90"}}, {3, {"s=1", "s=2"}}}));
  const std::string first = ReadLibraryValue(m_store, 1);
  const LibraryChangeResult deleted = DeleteLibraryEntry(m_store, 1);
  ASSERT_TRUE(deleted);
  // The delete returns the removed entry's sightings as one string. Entry 3's sightings move to
  // number 2 together with the entry.
  EXPECT_EQ(deleted.sightings, "s=90+1&l=90");
  EXPECT_EQ(ReadLibrarySightings(m_store), (Sightings{{2, {"s=1", "s=2"}}}));
  // Passing the returned string back to InsertLibraryEntry puts both sets under their old numbers
  // again.
  ASSERT_TRUE(InsertLibraryEntry(m_store, 1, first, deleted.sightings).ok);
  EXPECT_EQ(ReadLibrarySightings(m_store), (Sightings{{1, {"s=90+1&l=90"}}, {3, {"s=1", "s=2"}}}));
  // A pet without sightings comes back without any, and takes none from its neighbours.
  const std::string second = ReadLibraryValue(m_store, 2);
  const LibraryChangeResult bare = DeleteLibraryEntry(m_store, 2);
  EXPECT_EQ(bare.sightings, "");
  ASSERT_TRUE(InsertLibraryEntry(m_store, 2, second, bare.sightings).ok);
  EXPECT_EQ(ReadLibrarySightings(m_store), (Sightings{{1, {"s=90+1&l=90"}}, {3, {"s=1", "s=2"}}}));
  EXPECT_EQ(ReadLibrary(m_store)[2].displayName(), "新名字");

  // Writing the same sightings again changes no byte; none at all removes the section.
  const auto fileText = [&] {
    std::ifstream in(m_store.Path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Writing the identical sightings a second time must leave the file bytes unchanged.
  ASSERT_TRUE(writeSightings({{}, {}, {"s=1", "s=2"}}));
  const std::string once = fileText();
  ASSERT_TRUE(writeSightings({{}, {}, {"s=1", "s=2"}}));
  EXPECT_EQ(fileText(), once);
  // An empty list removes the sightings section, while all four entries remain.
  ASSERT_TRUE(writeSightings({}));
  EXPECT_EQ(fileText().find(kSightingsSection), std::string::npos);
  EXPECT_EQ(ReadLibrary(m_store).size(), 4u);

  // What cannot be stored in one line of the section is refused before anything is written.
  EXPECT_EQ(LibrarySightingsProblem({{"a"}, {"b", "c"}}), "");
  // Each of these values is refused. The message names the second pet because the bad value sits
  // in the second list.
  for (const std::string& bad : {std::string(), std::string("a|b"), std::string("a\nb"),
                                 std::string("a\0b", 3), std::string("\xff\xfe")})
    EXPECT_EQ(LibrarySightingsProblem({{"a"}, {bad}}), "第2隻寵物的觀察紀錄不是正確的文字");
}

TEST_F(TempDir, FullLibraryRefusesAndWritesNothing) {
  // 100 entries fill the library. The file text and its write time are captured before the refused
  // save.
  AddEntries(100);
  auto before = fs::last_write_time(m_dir / "mypet.ini");
  std::string text;
  {
    std::ifstream f(m_dir / "mypet.ini");
    text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  LibrarySaveResult r = SaveLibraryEntry(m_store, 0, kExample);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, kLibraryFullMessage);
  std::ifstream f(m_dir / "mypet.ini");
  std::string after((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, text);
  // The unchanged write time shows the refused save did not rewrite the file, not even with
  // identical content.
  EXPECT_EQ(fs::last_write_time(m_dir / "mypet.ini"), before);
  EXPECT_EQ(InsertLibraryEntry(m_store, 1, kExample).message, kLibraryFullMessage);
  // Overwriting an existing entry still works.
  EXPECT_TRUE(SaveLibraryEntry(m_store, 100, kExample).ok);
  EXPECT_EQ(ReadLibrary(m_store).size(), 100u);
}

TEST_F(TempDir, DamagedEntryLoadsWithZerosAndOthersStillLoad) {
  AddEntries(3);
  // Entry 2 is overwritten with text holding no valid numbers. It still loads with zeros, and its
  // neighbours keep their values.
  ASSERT_TRUE(m_store.WriteString(kLibrarySection, "編號2", "Lv ??|垃圾||a b c"));
  auto lib = ReadLibrary(m_store);
  ASSERT_EQ(lib.size(), 3u);
  EXPECT_EQ(lib[1].level(), 0);
  EXPECT_EQ(lib[1].position(1), 0);
  EXPECT_EQ(lib[2].displayName(), "寵物3");
  EXPECT_EQ(lib[2].level(), 3);
}

TEST_F(TempDir, SaveKilledMidWriteLeavesAWholeFile) {
  AddEntries(3);
  const std::string old2 = m_store.ReadString(kLibrarySection, "編號2");
  // Over five rounds the kill delay grows from 20 ms by 7 ms each round, so SIGKILL lands at
  // different points of a save.
  for (int round = 0; round < 5; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own store on the same file and saves entry 2 over and over. It stops
    // only when SIGKILL arrives.
    if (child == 0) {
      SettingsStore s(m_store.Path());
      for (int i = 0;; ++i) {
        PetEntryData p = ExamplePet();
        p.displayName = p.name = "新" + std::to_string(i) + std::string(200, 'x');
        SaveLibraryEntry(s, 2, BuildEntryText(p));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto lib = ReadLibrary(m_store);
    ASSERT_EQ(lib.size(), 3u);
    EXPECT_EQ(lib[0].displayName(), "寵物1");
    EXPECT_EQ(lib[2].displayName(), "寵物3");
    std::string name2 = lib[1].displayName();
    // Entry 2 must be either the old pet or one whole new save, recognised by its name of more
    // than 200 bytes. Its skill slots must still read 8.
    EXPECT_TRUE(name2 == "寵物2" || (name2.rfind("新", 0) == 0 && name2.size() > 200)) << name2;
    EXPECT_EQ(lib[1].position(35), 8);
  }
  (void)old2;
}

TEST(LibraryView, FiltersAndSorting) {
  // Puts number, level and hp in statsRow, the race at numbersRow[29] and the four elements at
  // 30..33, the places the filter reads.
  auto make = [](int n, int level, int hp, int race, std::array<int, 4> el) {
    PetLibraryEntry e;
    e.statsRow = {n, level, hp, 0, 0, 0, 0, 0, 0};
    e.numbersRow[29] = race;
    for (int i = 0; i < 4; ++i) e.numbersRow[30 + i] = el[i];
    e.display = "Lv" + std::to_string(level) + ".名" + std::to_string(n);
    return e;
  };
  std::vector<PetLibraryEntry> lib = {make(1, 10, 300, 3, {20, 80, 0, 0}),
                                      make(2, 30, 500, 0, {0, 0, 50, 50}), make(3, 20, 500, -1, {0, 0, 0, 0}),
                                      make(4, 5, 100, 3, {100, 0, 0, 0})};
  auto numbers = [](const std::vector<PetLibraryEntry>& v) {
    std::vector<int> n;
    for (const auto& e : v) n.push_back(e.number());
    return n;
  };
  LibraryFilter f;
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{1, 2, 3, 4}));
  // LibraryListLines turns the "." in "Lv10.名1" into a space.
  EXPECT_EQ(LibraryListLines(FilterLibrary(lib, f))[0], "Lv10 名1");

  // Elements 地 and 水: entries whose nonzero elements are among them, and those without.
  PressLibraryButton(f, LibraryButton::Element, 0);
  PressLibraryButton(f, LibraryButton::Element, 1);
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{1, 3, 4}));
  // A third element button releases them all.
  PressLibraryButton(f, LibraryButton::Element, 2);
  EXPECT_EQ(f.elements, (std::array<bool, 4>{}));

  // Race 昆蟲 plus 自定義 (no race).
  PressLibraryButton(f, LibraryButton::Race, 3);
  EXPECT_FALSE(f.all);
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{1, 4}));
  PressLibraryButton(f, LibraryButton::Custom);
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{1, 3, 4}));
  // Releasing every race-type button presses 全部 again.
  PressLibraryButton(f, LibraryButton::Race, 3);
  PressLibraryButton(f, LibraryButton::Custom);
  EXPECT_TRUE(f.all);

  // Nothing passes: the filter falls back to the whole library.
  PressLibraryButton(f, LibraryButton::Race, 8);
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(f.all);
  EXPECT_FALSE(f.races[8]);

  // Sort by 生命, largest first, ties keep library order; "逆" reverses.
  PressLibraryButton(f, LibraryButton::Sort, 3);
  // Entries 2 and 3 tie at 500 and keep their library order.
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{2, 3, 1, 4}));
  PressLibraryButton(f, LibraryButton::Direction);
  EXPECT_STREQ(DirectionCaption(f.sortKey), "逆");
  // Reversed, the order is 4, 1, 2, 3: the tie between 2 and 3 still keeps library order instead
  // of flipping.
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{4, 1, 2, 3}));
  // Picking another sort key keeps the reversed direction, stored as a negative sortKey. Level
  // ascending then gives 4, 1, 3, 2.
  PressLibraryButton(f, LibraryButton::Sort, 2);
  EXPECT_EQ(f.sortKey, -2);
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{4, 1, 3, 2}));
  // 默認: the direction has no effect; pressing it twice returns to "正".
  PressLibraryButton(f, LibraryButton::Sort, 1);
  // Sort key 1 lists entries in library order whatever the direction.
  EXPECT_EQ(numbers(FilterLibrary(lib, f)), (std::vector<int>{1, 2, 3, 4}));
  PressLibraryButton(f, LibraryButton::Direction);
  EXPECT_EQ(f.sortKey, 1);
}
