#include "catalogue/custompets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalogue/petcatalogue.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

class CustomPets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zorvane-custom-XXXXXX").string();
    m_dir = mkdtemp(tmpl.data());
    m_store.Open(m_dir + "/spetdata.ini");
    m_catalogue.LoadCatalogue(true, &m_store);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  static CustomPetFields Fields(const std::string& grades, const std::string& race = "2") {
    CustomPetFields f{};
    std::string g = grades;
    for (size_t i = 0; i < 5; ++i) {
      const size_t blank = g.find(' ');
      f[i] = g.substr(0, blank);
      g = blank == std::string::npos ? "" : g.substr(blank + 1);
    }
    f[5] = "20";
    f[6] = "60";
    f[7] = "40";
    f[8] = "0";
    f[9] = "0";
    f[10] = race;
    f[11] = "10";
    return f;
  }
  std::string Entry(int n) { return m_store.ReadString(kCustomSection, "編號" + std::to_string(n), ""); }

  std::string m_dir;
  SettingsStore m_store;
  PetCatalogue m_catalogue;
};

TEST_F(CustomPets, ParsesTheValueFormat) {
  PetRecord r = ParseCustomEntry(kDefaultCustomEntry, 3);
  EXPECT_EQ(r.name, "小蝙蝠");
  EXPECT_EQ(r.grades, (std::array<int, 5>{11, 26, 16, 31, 21}));
  EXPECT_EQ(r.rate, 30);
  EXPECT_EQ(r.race, 2);
  EXPECT_EQ(r.elements, (std::array<int, 4>{60, 40, 0, 0}));
  EXPECT_EQ(r.skillSlots, 10);
  EXPECT_EQ(r.picture, "046");
  EXPECT_EQ(r.levels, (std::array<int, 14>{0, 0, 1, 4, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.customIndex, 3);
  EXPECT_EQ(r.id, 0);
  EXPECT_EQ(r.key, "xbf");
  // Levels: four numbers are L1..L4, ten the extras, other counts are ignored;
  // "##" in the description is a line break.
  r = ParseCustomEntry("甲,1 2 3 4 5 20 0 0 0 0 0 4 |7;2 3 0 1.第一行##第二行", 1);
  EXPECT_EQ(r.levels, (std::array<int, 14>{2, 3, 0, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.description, "第一行\r第二行");
  r = ParseCustomEntry("甲,1 2 3 4 5 20 0 0 0 0 0 4 |7;1 2 3 4 5 6 7 8 9 10.", 1);
  EXPECT_EQ(r.levels, (std::array<int, 14>{0, 0, 1, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  r = ParseCustomEntry("甲,1 2 3 4 5 20 0 0 0 0 0 4 |7;1 2 3.", 1);
  EXPECT_EQ(r.levels, (std::array<int, 14>{0, 0, 1, 4, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Short or broken values load with zeros.
  r = ParseCustomEntry("乙,1 2", 1);
  EXPECT_EQ(r.grades, (std::array<int, 5>{1, 2, 0, 0, 0}));
  for (const char* junk : {"", ",", "|", ",|;.", "a,|", "a,1|;;;...##"}) ParseCustomEntry(junk, 1);
  // Keys come from the folded name.
  EXPECT_EQ(ParseCustomEntry("紅色口臭鬼,1 1 1 1 1 20 0 0 0 0 0 4 ", 1).key, "hskcg");
}

TEST_F(CustomPets, RaceFromText) {
  const std::pair<const char*, int> cases[] = {
      {"龍", 7},     {"人形", 8}, {"x", 9},   {"12", 10}, {"2 3", 10}, {"3", 3},  {"b", 0},
      {"野獸系", 0}, {"邪魔", 9}, {" e ", 9}, {"", 10},   {"貓", 10},  {"-1", 1}, {"龍人", 8},
  };
  for (const auto& [text, race] : cases) EXPECT_EQ(RaceFromText(text), race) << text;
}

TEST_F(CustomPets, SavingNeedsTheGradesAndTheRateUnlessARushPet) {
  CustomPetFields f = Fields("30 30 30 30");  // 魔法 empty
  EXPECT_EQ(StoreCustomPet(m_catalogue, m_store, f, "新寵"), 0);
  EXPECT_EQ(Entry(1), "");
  const int r = StoreCustomPet(m_catalogue, m_store, f, " 火龍·沖 ");
  ASSERT_EQ(r, 445);
  EXPECT_EQ(Entry(1), "火龍·沖,30 30 30 30 0 20 2 60 40 0 0 10 |temp;-1.");
  EXPECT_EQ(m_store.ReadString(kCustomSection, kCustomCountKey, ""), "1");
  EXPECT_EQ(m_catalogue.Record(r).name, "火龍·沖");
  EXPECT_EQ(m_catalogue.Record(r).customIndex, 1);
  EXPECT_EQ(m_catalogue.Category(11), std::vector<int>{445});
  // An empty name becomes "未命名寵物"; negative numbers become 0.
  f = Fields("-5 30 30 30 30", "龍");
  ASSERT_NE(StoreCustomPet(m_catalogue, m_store, f, ""), 0);
  EXPECT_EQ(Entry(2), "未命名寵物,0 30 30 30 30 20 7 60 40 0 0 10");  // read back trimmed
  // Digits typed in full-width mode are the same numbers; a huge number reads as 0.
  f = Fields("３０ ２５ 99999999999 1 2", "ｈ");
  f[5] = "２０";
  ASSERT_NE(StoreCustomPet(m_catalogue, m_store, f, "全形"), 0);
  EXPECT_EQ(Entry(3), "全形,30 25 0 1 2 20 8 60 40 0 0 10");
}

TEST_F(CustomPets, NamesWithSeparatorsKeepTheirGrades) {
  // "," ends the name in the stored value and "|" starts its tail: they are stored in
  // their full-width forms, so the digits after them are never read as grades.
  const int r = StoreCustomPet(m_catalogue, m_store, Fields("31 32 33 34 35"), "火龍,20|9·沖=[#]");
  ASSERT_NE(r, 0);
  EXPECT_EQ(m_catalogue.Record(r).name, "火龍，20｜9·沖=[#]");
  EXPECT_EQ(m_catalogue.Record(r).grades, (std::array<int, 5>{31, 32, 33, 34, 35}));
  EXPECT_EQ(m_catalogue.Record(r).key, "hl209c");
  LoadCustomPets(m_catalogue, m_store);
  EXPECT_EQ(m_catalogue.Record(r).grades, (std::array<int, 5>{31, 32, 33, 34, 35}));
  // A stored name with a "|" (hand edit): the tail starts after the name.
  m_store.WriteString(kCustomSection, "編號2", "甲|乙,1 2 3 4 5 20 0 0 0 0 0 4 |temp;-1.");
  EXPECT_EQ(CustomEntryTail(Entry(2)), "temp;-1.");
  ASSERT_TRUE(WriteCustomEntryTail(m_store, 2, "temp;-1.[最低檔 1 2 3 4 5]"));
  ASSERT_TRUE(WriteCustomEntryGrades(m_store, 2, {6, 7, 8, 9, 10}));
  EXPECT_EQ(Entry(2), "甲|乙,6 7 8 9 10 20 0 0 0 0 0 4 |temp;-1.[最低檔 1 2 3 4 5]");
}

TEST_F(CustomPets, DeletingLeavesAGapTheNextSaveFills) {
  for (const char* name : {"甲", "乙", "丙"})
    ASSERT_NE(StoreCustomPet(m_catalogue, m_store, Fields("1 2 3 4 5"), name), 0);
  EXPECT_EQ(RemoveCustomPet(m_catalogue, m_store, 2), 2);
  EXPECT_EQ(m_store.ReadSection(kCustomSection), (std::vector<std::string>{"數量", "編號1", "編號3"}));
  EXPECT_EQ(m_store.ReadString(kCustomSection, kCustomCountKey, ""), "2");
  EXPECT_EQ(m_catalogue.Count(), 446);
  EXPECT_EQ(m_catalogue.Record(446).name, "丙");
  const int r = StoreCustomPet(m_catalogue, m_store, Fields("1 2 3 4 5"), "丁");
  EXPECT_EQ(m_catalogue.Record(r).customIndex, 2);
  EXPECT_EQ(Entry(2).rfind("丁,", 0), 0u);
  EXPECT_EQ(m_store.ReadString(kCustomSection, kCustomCountKey, ""), "3");
  // A value "0" counts as absent.
  m_store.WriteString(kCustomSection, "編號2", "0");
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store), 2);
}

TEST_F(CustomPets, EditingKeepsTheNumberAndTheTail) {
  m_store.WriteString(kCustomSection, "編號4",
                      "舊·衝,1 1 1 1 1 20 0 0 0 0 0 4 |temp;-1.[最低檔 20 21 22 23 24]");
  LoadCustomPets(m_catalogue, m_store);
  const int before = m_catalogue.FindCustom(4);
  ASSERT_EQ(before, 445);
  const std::string tail = CustomEntryTail(Entry(4));
  const int r = StoreCustomPet(m_catalogue, m_store, Fields("9 9 9 9 9"), "新·衝", 4, tail);
  EXPECT_EQ(r, before);
  EXPECT_EQ(Entry(4), "新·衝,9 9 9 9 9 20 2 60 40 0 0 10 |temp;-1.[最低檔 20 21 22 23 24]");
  EXPECT_EQ(m_catalogue.Record(r).name, "新·衝");
  EXPECT_EQ(m_catalogue.Count(), 445);
}

TEST_F(CustomPets, RushEntriesAndData) {
  m_store.WriteString(kCustomSection, "編號1", "甲,1 1 1 1 1 20 0 0 0 0 0 4 ");
  m_store.WriteString(kCustomSection, "編號5",
                      "火龍·c,1 1 1 1 1 20 0 0 0 0 0 4 |temp;-1.[30 -2 28 27 26 25]");
  EXPECT_EQ(FindRushEntry(m_store, "火龍·c"), 5);
  EXPECT_EQ(FindRushEntry(m_store, "火龍"), 0);
  const RushInfo info = LoadRushInfo(m_store, "火龍·c");
  EXPECT_EQ(info.entry, 5);
  EXPECT_EQ(info.data, (std::vector<int>{30, 0, 28, 27, 26, 25}));
  EXPECT_TRUE(ReadRushData("temp;-1.[1 2 3 4]").empty());
  EXPECT_TRUE(ReadRushData("temp;-1.[1 2 3 4 5 6 7 8]").empty());
  EXPECT_TRUE(ReadRushData("temp;-1.[1 2 3 4 5").empty());
  EXPECT_EQ(ReadRushData("x[1 2 3 4 5 6 7]y[9]").size(), 7u);
  EXPECT_TRUE(IsRushName("火龍·C"));
  EXPECT_FALSE(IsRushName("火龍沖"));
  ASSERT_TRUE(WriteCustomEntryTail(m_store, 5, "temp;-1.[最低檔 1 2 3 4 5]"));
  EXPECT_EQ(Entry(5), "火龍·c,1 1 1 1 1 20 0 0 0 0 0 4 |temp;-1.[最低檔 1 2 3 4 5]");
  EXPECT_FALSE(WriteCustomEntryTail(m_store, 9, "x"));
}

TEST_F(CustomPets, OneTimeCleanUpAfterAVersionChange) {
  m_store.WriteString(kCustomSection, kCustomCountKey, "4");
  // The built-in row of 圍巾兔(陸) has the grades 48 3 19 27 58 and the rate 20.
  m_store.WriteString(kCustomSection, "編號1", "圍巾兔,48 3 19 27 58 20 0 0 0 0 0 4 ");
  m_store.WriteString(kCustomSection, "編號2", "甲,1 1 1 1 1 20 0 0 0 0 0 4 ");
  m_store.WriteString(kCustomSection, "編號3", "豪力的大地鼠,1 1 1 1 1 20 0 0 0 0 0 4 ");
  m_store.WriteString(kCustomSection, "編號4", "圍巾兔,50 4 19 27 58 20 0 0 0 0 0 4 ");
  m_store.WriteString(kCheckSection, kCheckVersionKey, "v1");
  // 圍巾兔 with the built-in grades is the built-in species now and goes; 豪力的大地鼠
  // is not built in, and the 圍巾兔 with grades of the player's own is the player's data.
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store, "v2"), 3);
  EXPECT_EQ(m_store.ReadString(kCustomSection, kCustomCountKey, ""), "3");
  EXPECT_EQ(m_store.ReadString(kCheckSection, kCheckVersionKey, ""), "v2");
  EXPECT_EQ(m_catalogue.Record(445).name, "甲");
  EXPECT_EQ(m_catalogue.Record(446).name, "豪力的大地鼠");
  EXPECT_EQ(m_catalogue.Record(447).name, "圍巾兔");
  EXPECT_EQ(m_catalogue.Record(447).grades, (std::array<int, 5>{50, 4, 19, 27, 58}));
  // Neither a second load of the version nor the next version change removes it.
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store, "v2"), 3);
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store, "v3"), 3);
}

// Loading the species of a file that needs no clean-up writes nothing: no version, no
// daily copy (the write hook is never called), so a command that only reads leaves it alone.
TEST_F(CustomPets, LoadingAFileThatNeedsNoCleanUpWritesNothing) {
  const std::string text = "[自製寵物]\n數量=1\n編號1=甲,1 1 1 1 1 20 0 0 0 0 0 4 \n";
  std::ofstream(m_store.Path(), std::ios::binary) << text;
  int writes = 0;
  m_store.SetBeforeWrite([&] { ++writes; });
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store, "v9"), 1);
  EXPECT_EQ(writes, 0);
  std::ifstream in(m_store.Path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

TEST_F(CustomPets, NamesLoseLineBreaksAndRefusalsSayWhy) {
  const int r = StoreCustomPet(m_catalogue, m_store, Fields("1 2 3 4 5"), "火\r\n龍\n");
  ASSERT_NE(r, 0);
  EXPECT_EQ(m_catalogue.Record(r).name, "火龍");
  std::string why;
  CustomPetFields missing = Fields("1 2 3 4 5");
  missing[2].clear();
  EXPECT_EQ(StoreCustomPet(m_catalogue, m_store, missing, "乙", 0, {}, &why), 0);
  EXPECT_EQ(why, kCustomPetsIncompleteMessage);
  // A read-only spetdata.ini: nothing written, and the reason given.
  fs::permissions(m_store.Path(), fs::perms(0444));
  EXPECT_EQ(StoreCustomPet(m_catalogue, m_store, Fields("1 2 3 4 5"), "丙", 0, {}, &why), 0);
  EXPECT_NE(why.find("唯讀"), std::string::npos) << why;
  EXPECT_EQ(m_store.ReadString(kCustomSection, kCustomCountKey, ""), "1");
}

TEST_F(CustomPets, AtMost150AreLoaded) {
  for (int i = 1; i <= 160; ++i) {
    m_store.WriteString(kCustomSection, "編號" + std::to_string(i),
                        "寵" + std::to_string(i) + ",1 1 1 1 1 20 0 0 0 0 0 4 ");
  }
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store), 150);
  EXPECT_EQ(m_catalogue.Count(), 594);
  std::string why;
  EXPECT_EQ(StoreCustomPet(m_catalogue, m_store, Fields("1 2 3 4 5"), "多一個", 0, {}, &why), 0);
  EXPECT_EQ(why, kCustomPetsFullMessage);
  // Keys without a number cannot be edited or deleted and are not loaded.
  m_store.EraseSection(kCustomSection);
  m_store.WriteString(kCustomSection, "編號", "甲,1 1 1 1 1 20 0 0 0 0 0 4 ");
  EXPECT_EQ(LoadCustomPets(m_catalogue, m_store), 0);
}

}  // namespace
}  // namespace zorvane
