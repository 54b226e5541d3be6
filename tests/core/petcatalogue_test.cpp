/*
 * Checks PetCatalogue, which parses the built-in species table into PetRecord entries, with and
 * without companion data. Two lazily built static catalogues are loaded once each and shared
 * read-only across tests: Full with companion data and Plain without. Records are addressed by
 * 1-based index, and 0 is the not-found result of FindByName and FindByKey. Companion data adds
 * picture codes, level lists and descriptions, while id, race, grades and rate come from the table
 * either way. Later tests build catalogues from a synthetic table or a temporary settings store,
 * and point FindCompanionData at temporary directories.
 */
#include "catalogue/petcatalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "catalogue/companiondata.h"
#include "catalogue/custompets.h"
#include "common/embedded.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

// The function-local static is initialised by an immediately invoked lambda, so the load runs once
// on first use. Handing out a const reference stops any test from changing the catalogue the
// others share.
const PetCatalogue& Full() {
  static const PetCatalogue c = [] {
    PetCatalogue x;
    x.LoadCatalogue(true);
    return x;
  }();
  return c;
}

const PetCatalogue& Plain() {
  static const PetCatalogue c = [] {
    PetCatalogue x;
    x.LoadCatalogue(false);
    return x;
  }();
  return c;
}

// Without companion data the picture code is "0", Level(1) is 0 and the description is empty. Id,
// race, grades, rate, elements and skill slots still come from the table. A built-in record has
// customIndex 0.
TEST(PetRecord, TigerManWithoutCompanionData) {
  const PetCatalogue& c = Plain();
  const PetRecord& r = c.Record(c.FindByName("虎人"));
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(r.race, 0);
  EXPECT_EQ(r.grades, (std::array<int, 5>{22, 26, 17, 19, 16}));
  EXPECT_EQ(r.rate, 20);
  EXPECT_EQ(r.elements, (std::array<int, 4>{30, 0, 0, 70}));
  EXPECT_EQ(r.skillSlots, 8);
  EXPECT_EQ(r.picture, "0");
  EXPECT_EQ(r.Level(5), -1);
  EXPECT_EQ(r.Level(1), 0);
  EXPECT_EQ(r.description, "");
  EXPECT_EQ(r.key, "hr");
  EXPECT_EQ(r.customIndex, 0);
}

// Companion data replaces the picture and fills the levels and description, but leaves the grades
// untouched. GradeString appends the rate 20 after the five grades.
TEST(PetRecord, TigerManWithCompanionData) {
  const PetCatalogue& c = Full();
  const PetRecord& r = c.Record(c.FindByName("虎人"));
  EXPECT_EQ(r.grades, (std::array<int, 5>{22, 26, 17, 19, 16}));
  EXPECT_EQ(r.picture, "001");
  EXPECT_EQ(r.Level(1), 1);
  EXPECT_EQ(r.Level(2), 2);
  EXPECT_EQ(r.Level(3), 1);
  EXPECT_EQ(r.Level(5), -1);
  EXPECT_EQ(r.description.rfind("[暗殺犯追跡(六等)]", 0), 0u);
  EXPECT_EQ(GradeString(r), "22 26 17 19 16 20");
}

// The "77" inside the name must not be read as head fields, so id 1581, race 8 and grades are the
// same in both modes. Only the full catalogue adds the picture and the 14-entry level array.
TEST(PetRecord, DigitsInsideTheNameAreNotNumbers) {
  for (bool full : {false, true}) {
    const PetCatalogue& c = full ? Full() : Plain();
    const PetRecord& r = c.Record(c.FindByName("鋼人77號"));
    EXPECT_EQ(r.id, 1581);
    EXPECT_EQ(r.race, 8);
    EXPECT_EQ(r.grades, (std::array<int, 5>{52, 12, 12, 12, 22}));
    EXPECT_EQ(r.skillSlots, 6);
  }
  const PetRecord& r = Full().Record(Full().FindByName("鋼人77號"));
  EXPECT_EQ(r.picture, "1463");
  EXPECT_EQ(r.levels, (std::array<int, 14>{0, 0, 1, 0, 0, 0, 0, 0, 20, 20, 20, 20, 20, 20}));
}

// A record line, as these inputs show, is "id=name race five-grades rate four-elements
// slots,picture;levels.description". In the first line, race is 1, grades are 2 to 6, rate is 20,
// elements are 1 to 4, slots are 7, the picture is "042" and the levels are "1 3 0 1".
TEST(PetRecord, FieldSeparatorsAndLevelLists) {
  // Only the first "." ends the level list; the description keeps "." and ",".
  PetRecord r = ParsePetRecord("5=甲 1 2 3 4 5 6 20 1 2 3 4 7,042;1 3 0 1.在(25.5),又見.", true);
  EXPECT_EQ(r.levels[3], 1);
  EXPECT_EQ(r.description, "在(25.5),又見.");
  EXPECT_EQ(r.picture, "042");
  // Exactly ten numbers are the extras L5..L14; L1..L4 stay 0.
  r = ParsePetRecord("6=乙 0 1 1 1 1 1 20 0 0 0 0 4,0;1 2 3 4 5 6 7 8 9 10.", true);
  EXPECT_EQ(r.levels, (std::array<int, 14>{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Two numbers fill L1 and L2.
  const PetRecord& sxg = Full().Record(Full().FindByName("石像怪"));
  EXPECT_EQ(sxg.Level(1), 2);
  EXPECT_EQ(sxg.Level(2), 6);
  EXPECT_EQ(sxg.Level(5), -1);
  EXPECT_EQ(sxg.description, "出沒在光明與黑暗的祭壇[龍城](2級)");
  // A short head leaves the missing fields 0; nothing breaks on junk.
  r = ParsePetRecord("7=丙 3 10", true);
  EXPECT_EQ(r.race, 3);
  EXPECT_EQ(r.grades[0], 10);
  EXPECT_EQ(r.rate, 0);
  // The junk inputs assert only that parsing returns without fault in both modes. They include an
  // id too large for int and negative numbers.
  for (const char* junk : {"", "=", ",;.", "x", "1=", "1= ,;-1.", "99999999999999=a -1 -2"}) {
    ParsePetRecord(junk, true);
    ParsePetRecord(junk, false);
  }
  r = ParsePetRecord("9=丁 -1 5 5 5 5 5 20 0 0 0 0 4,0;-1.", true);
  EXPECT_EQ(r.race, -1);
  EXPECT_EQ(r.Level(5), -1);
}

// A trailing "*" on the name puts a "*" between the grades and the rate. Race lookups return an
// empty string outside the table, as for 10 and -1.
TEST(PetRecord, GradeStringAndRaceTable) {
  PetRecord r = Plain().Record(1);
  EXPECT_EQ(GradeString(r), "22 26 17 19 16 20");
  r.name = "虎人*";
  EXPECT_EQ(GradeString(r), "22 26 17 19 16 * 20");
  EXPECT_EQ(RaceCaption(0), "野獸系");
  EXPECT_EQ(RaceLetter(9), "e");
  EXPECT_EQ(RaceLetter(10), "");
  EXPECT_EQ(RaceCaption(-1), "");
}

// The table holds 444 species. BaseCount marks where the first block ends: record 308 is the last
// of it and 309 the first of the second. RawText returns the source line verbatim.
TEST(PetCatalogue, BuiltInTable) {
  const PetCatalogue& c = Full();
  ASSERT_EQ(c.Count(), 444);
  EXPECT_EQ(c.BuiltinCount(), 444);
  EXPECT_EQ(c.BaseCount(), 308);
  EXPECT_EQ(c.Record(308).name, "絲諾波波");
  EXPECT_EQ(c.Record(309).name, "改造大地鼠");
  EXPECT_EQ(c.Record(444).name, "朱德卡(日)");
  EXPECT_EQ(c.RawText(444), "2566=朱德卡(日) 5 11 12 14 51 42 20 0 0 0 100 5,2566;0 0 1 4.");
  std::set<int> ids;
  std::set<std::string> names;
  int unknownGrades = 0;
  for (int r = 1; r <= c.Count(); ++r) {
    ids.insert(c.Record(r).id);
    names.insert(c.Record(r).name);
    const auto& g = c.Record(r).grades;
    // The comparison yields a bool, so each species whose five grades are all zero adds 1 to the
    // count of unknown grades.
    unknownGrades += g == std::array<int, 5>{};
  }
  EXPECT_EQ(ids.size(), 444u);
  EXPECT_EQ(names.size(), 444u);
  EXPECT_EQ(unknownGrades, 36);
  EXPECT_EQ(c.FindByKey("hr"), 1);
  EXPECT_EQ(c.FindByKey("jl"), c.FindByName("巨狼"));  // "jl" occurs four times: the first wins
  // FindByName needs an exact match, so the prefix "虎" does not find "虎人".
  EXPECT_EQ(c.FindByName("虎"), 0);
  EXPECT_EQ(c.FindByKey("zzzz"), 0);
}

// CategoriesOf lists, in ascending order, every category that holds the record. Category returns
// an empty list for numbers outside 1..16, such as 0 and 17.
TEST(PetCatalogue, CategoriesOfTheSecondBlock) {
  const PetCatalogue& c = Full();
  EXPECT_EQ(c.CategoriesOf(c.FindByName("改造大地鼠")), (std::vector<int>{1, 12, 14}));
  EXPECT_EQ(c.CategoriesOf(c.FindByName("改造僵屍")), (std::vector<int>{2, 12, 13}));
  EXPECT_EQ(c.CategoriesOf(c.FindByName("骷髏戰士")), (std::vector<int>{2, 10}));
  EXPECT_EQ(c.CategoriesOf(c.FindByName("無頭騎士")), (std::vector<int>{15}));  // race 9, id 2011
  EXPECT_EQ(c.CategoriesOf(c.FindByName("朱德卡(日)")), (std::vector<int>{6, 16}));
  EXPECT_TRUE(c.Category(0).empty());
  EXPECT_TRUE(c.Category(17).empty());
  EXPECT_EQ(PetCatalogue::CategoryCaption(16), "其 他");
  EXPECT_EQ(PetCatalogue::CategoryCaption(9), "人形系");
}

TEST(PetCatalogue, CategorySizesOfTheBuiltInData) {
  // The collected data leave 26 species without a race and know fewer sealable
  // species without a level-1 source than the category lists do; the other
  // categories follow the ids and agree except 非封印.
  const std::vector<size_t> expected{63, 41, 56, 32, 41, 38, 48, 47, 35, 19, 0, 88, 53, 40, 16, 25};
  for (int cat = 1; cat <= 16; ++cat) {
    SCOPED_TRACE(PetCatalogue::CategoryCaption(cat));
    // Categories are numbered from 1 while the vector counts from 0, hence cat - 1.
    EXPECT_EQ(Full().Category(cat).size(), expected[static_cast<size_t>(cat - 1)]);
  }
  // Without companion data the level lists are empty: nothing is 野生寵, every
  // id 1000..1999 is 非封印.
  EXPECT_TRUE(Plain().Category(10).empty());
  EXPECT_EQ(Plain().Category(12).size(), 93u);
}

// The 700 synthetic lines overflow the catalogue, so loading stops at kCapacity. Every row has
// race 0, and category 1 stops growing at kCategoryCapacity. A full catalogue refuses
// AppendCustom, which then returns 0.
TEST(PetCatalogue, CapacityLimits) {
  std::string table;
  for (int i = 1; i <= 700; ++i)
    table += "k\t" + std::to_string(i) + "=n" + std::to_string(i) + " 0 1 1 1 1 1 20 0 0 0 0 4\n";
  PetCatalogue c;
  c.LoadFromTable(table, false);
  EXPECT_EQ(c.Count(), PetCatalogue::kCapacity);
  EXPECT_EQ(c.Category(1).size(), static_cast<size_t>(PetCatalogue::kCategoryCapacity));
  EXPECT_EQ(c.AppendCustom(PetRecord{}), 0);
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// Loading reports its progress regularly so the desktop program can repaint meanwhile.
TEST(PetCatalogue, LoadingReportsProgress) {
  // The process id in the directory name keeps parallel runs from sharing one settings file.
  const auto dir =
      std::filesystem::temp_directory_path() / ("zorvane-progress-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SettingsStore store((dir / "spetdata.ini").string());
  // The count key and 30 numbered entries make the loader append 30 custom species after the
  // built-in ones.
  store.WriteString(kCustomSection, kCustomCountKey, "30");
  for (int n = 1; n <= 30; ++n)
    store.WriteString(kCustomSection, "編號" + std::to_string(n),
                      "獸" + std::to_string(n) + ",1 2 3 4 5 20 0 ");
  std::vector<std::pair<int, int>> calls;
  PetCatalogue c;
  c.LoadCatalogue(false, &store, [&](int loaded, int total) { calls.emplace_back(loaded, total); });
  ASSERT_EQ(c.Count(), kBuiltinCount + 30);
  // At least one progress call is expected for every kProgressStep records loaded.
  ASSERT_GE(calls.size(), static_cast<size_t>(c.Count() / PetCatalogue::kProgressStep));
  // The last call must report completion, with loaded equal to total.
  EXPECT_EQ(calls.back(), std::make_pair(c.Count(), c.Count()));
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    EXPECT_LE(calls[i].first, calls[i + 1].first);
    EXPECT_LE(calls[i].first, calls[i].second);
    EXPECT_EQ(calls[i].second, kBuiltinCount + 30);  // the expected total is known from the start
  }
  // Without a callback nothing changes.
  PetCatalogue plain;
  plain.LoadCatalogue(false, &store);
  EXPECT_EQ(plain.Count(), c.Count());
  std::filesystem::remove_all(dir);
}

TEST(CompanionData, VersionFileAndPictures) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "zorvane-companion-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer in place and creates a unique directory, which is
  // why tmpl is a mutable string.
  const std::string dir = mkdtemp(tmpl.data());
  // A directory without petdata/version is not counted as companion data.
  EXPECT_FALSE(FindCompanionData({dir}).Present());
  fs::create_directories(dir + "/petdata");
  std::ofstream(dir + "/petdata/version") << "200\n";
  // The empty first entry in the search list does not stop the second directory from being found.
  CompanionData data = FindCompanionData({"", dir});
  EXPECT_TRUE(data.Present());
  EXPECT_EQ(data.version, 200);
  EXPECT_FALSE(data.fullDataMode);
  // The stream truncates the file, so the version becomes 201 and full data mode turns on.
  std::ofstream(dir + "/petdata/version") << "201";
  std::ofstream(dir + "/petdata/c046.gif") << "GIF89a";
  data = FindCompanionData({dir});
  EXPECT_TRUE(data.fullDataMode);
  // PicturePath appends ".gif" under petdata/. It returns an empty string for a missing file and
  // for a name that climbs out with "..".
  EXPECT_EQ(data.PicturePath("c046"), dir + "/petdata/c046.gif");
  EXPECT_EQ(data.PicturePath("c047"), "");
  EXPECT_EQ(data.PicturePath("../petdata/c046"), "");
  // The companion data shipped with the program turns full data mode on.
  EXPECT_TRUE(FindCompanionData({ZORVANE_SOURCE_DIR}).fullDataMode);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zorvane
