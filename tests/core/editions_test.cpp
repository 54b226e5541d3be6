// The current server edition's species table beside the built-in one, names written
// another way, and names no table knows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/calcsession.h"
#include "app/petdataform.h"
#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
#include "common/mainform.h"
#include "engine/session.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

using Grades = std::array<int, 5>;

// Built only once, from the built-in table alone, and shared by every test that reads it; it is
// the reference the two-table catalogue is compared against row by row.
const PetCatalogue& Plain() {
  static const PetCatalogue c = [] {
    PetCatalogue x;
    x.LoadCatalogue(false);
    return x;
  }();
  return c;
}

// IncludeCurrentEdition is called before LoadCatalogue so that the load reads the second table as
// well. This instance is shared and only read; tests that call SetEdition, AppendCustom or
// ClearCustom build their own catalogue so they cannot disturb the others.
const PetCatalogue& BothTables() {
  static const PetCatalogue c = [] {
    PetCatalogue x;
    x.IncludeCurrentEdition();
    x.LoadCatalogue(false);
    return x;
  }();
  return c;
}

// Rows are numbered from 1 to Count() inclusive; row 0 is what the lookups below return for "not
// found". The result is the full list that SearchPetList searches within.
std::vector<int> Whole(const PetCatalogue& c) {
  std::vector<int> v;
  for (int r = 1; r <= c.Count(); ++r) v.push_back(r);
  return v;
}

TEST(CurrentEdition, LoadsBehindTheUntouchedBuiltInTable) {
  const PetCatalogue& c = BothTables();
  const PetCatalogue& plain = Plain();
  // Every row of the table is read; 254 name a built-in species as written, 6 more
  // name one written another way (羅剎, 殭屍, 改造殭屍, 蔓陀羅草, 蜥蝪武士, 德魯伊之鬼).
  EXPECT_EQ(c.CurrentTableRows(), 1270);
  EXPECT_EQ(c.CurrentTableVariantNames(), 6);
  EXPECT_EQ(c.BuiltinCount(), 444);
  // Rows that name a built-in species, as written or written another way, merge into it; only the
  // rest become new species: 1270 - 254 - 6 = 1010.
  EXPECT_EQ(c.EditionCount(), 1270 - 254 - 6);
  // No custom species have been appended yet, so every row is a shipped one.
  EXPECT_EQ(c.ShippedCount(), c.Count());
  // The 444 built-in species are exactly as without the second table.
  for (int r = 1; r <= 444; ++r) {
    SCOPED_TRACE(plain.Record(r).name);
    EXPECT_EQ(c.Record(r).name, plain.Record(r).name);
    EXPECT_EQ(c.Record(r).grades, plain.Record(r).grades);
    EXPECT_EQ(c.Record(r).key, plain.Record(r).key);
    EXPECT_EQ(c.RawText(r), plain.RawText(r));
    EXPECT_EQ(c.CategoriesOf(r), plain.CategoriesOf(r));
  }
  // This loop covers categories 1 to kCategoryCount; the current-edition category is checked
  // separately just after it.
  for (int cat = 1; cat <= PetCatalogue::kCategoryCount; ++cat)
    EXPECT_EQ(c.Category(cat), plain.Category(cat));
  EXPECT_TRUE(plain.Category(PetCatalogue::kCurrentEditionCategory).empty());

  // A species only the current table has: rate 20, race unknown, key from its pinyin.
  const int r = c.FindByName("光明天使");
  ASSERT_GT(r, 444);
  EXPECT_TRUE(c.FromCurrentEdition(r));
  EXPECT_EQ(c.Record(r).rate, 20);
  EXPECT_EQ(c.Record(r).race, 10);
  EXPECT_EQ(c.Record(r).key, "gmts");
  EXPECT_FALSE(c.Record(r).IsCustom());
  EXPECT_EQ(c.CategoriesOf(r), std::vector<int>{PetCatalogue::kCurrentEditionCategory});
  EXPECT_EQ(PetCatalogue::CategoryCaption(PetCatalogue::kCurrentEditionCategory), "永恆初心");
  EXPECT_EQ(c.Category(PetCatalogue::kCurrentEditionCategory).size(), static_cast<size_t>(c.EditionCount()));
  // Names are unique, also in the compared form: nothing is listed twice.
  std::set<std::string> forms;
  // insert(...).second is false when an equal compared form is already in the set, so any two
  // names that fold to the same form would fail here.
  for (int p = 1; p <= c.Count(); ++p) EXPECT_TRUE(forms.insert(CanonicalName(c.Record(p).name)).second);
}

// The catalogue is built here because SetEdition changes its state.
TEST(CurrentEdition, GradesFollowTheChosenEditionAndFallBack) {
  PetCatalogue c;
  c.IncludeCurrentEdition();
  c.LoadCatalogue(false);
  // grades and source are what GradesOf reports under chosen; other and otherGrades say whether
  // the table that was not chosen has different grades and what they are.
  struct Case {
    const char* name;
    Edition chosen;
    Grades grades;
    Edition source;
    bool other;
    Grades otherGrades;
  };
  const Grades none{};
  const Case cases[] = {
      // Other grades in the two tables: the chosen table's, the other's beside them.
      {"板龍", Edition::Original, {33, 38, 28, 8, 8}, Edition::Original, true, {32, 12, 27, 15, 39}},
      {"板龍", Edition::Current, {32, 12, 27, 15, 39}, Edition::Current, true, {33, 38, 28, 8, 8}},
      // The same grades: nothing to fall back to.
      {"虎人", Edition::Original, {22, 26, 17, 19, 16}, Edition::Original, false, none},
      {"虎人", Edition::Current, {22, 26, 17, 19, 16}, Edition::Current, false, none},
      // Grades the built-in table does not know: the current table's under either choice.
      {"烈風牛頭怪", Edition::Original, {24, 33, 20, 19, 24}, Edition::Current, false, none},
      // A name only one table has: that table's, whatever the choice.
      {"光明天使", Edition::Original, {46, 40, 14, 19, 6}, Edition::Current, false, none},
      {"羅刹", Edition::Current, {24, 25, 14, 22, 20}, Edition::Current, false, none},
      {"改造僵屍", Edition::Current, {41, 36, 16, 16, 16}, Edition::Current, false, none},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + EditionCaption(k.chosen));
    // The choice stays in effect until the next SetEdition, so each case sets its own edition and
    // does not depend on the order of the cases.
    c.SetEdition(k.chosen);
    const int r = c.FindByName(k.name);
    ASSERT_NE(r, 0);
    // known means some table has grades for the row; shipped is false only for custom rows, as the
    // custom-species test below shows.
    const EditionGrades g = c.GradesOf(r);
    EXPECT_TRUE(g.known);
    EXPECT_TRUE(g.shipped);
    EXPECT_EQ(g.grades, k.grades);
    EXPECT_EQ(g.source, k.source);
    EXPECT_EQ(g.otherKnown, k.other);
    if (k.other) {
      EXPECT_EQ(g.other, k.otherGrades);
    }
  }
  // A built-in species neither table knows the grades of stays unknown.
  int unknown = 0;
  // Adds 1 for each built-in row whose grades are known under neither table.
  for (int r = 1; r <= c.BuiltinCount(); ++r) unknown += !c.GradesOf(r).known;
  EXPECT_EQ(unknown, 36 - 4);
}

TEST(CurrentEdition, PublicationCarriesTheTableAndTheOtherGrades) {
  PetCatalogue c;
  c.IncludeCurrentEdition();
  c.LoadCatalogue(false);
  // No edition has been chosen yet, so this publication uses the built-in grades; the differing
  // current-table grades are carried as the other grades, under that table's caption.
  SpeciesPublication p = PublishSpecies(c, nullptr, c.FindByName("板龍"));
  EXPECT_EQ(p.gradesText, "33 38 28 8 8");
  EXPECT_EQ(p.gradesEdition, "");  // built-in grades under 原版 need no word
  EXPECT_EQ(p.otherGradesText, "32 12 27 15 39");
  EXPECT_EQ(p.otherEdition, "永恆初心");
  // After the switch the two sets of grades trade places, and status names the table the grades
  // were taken from.
  c.SetEdition(Edition::Current);
  p = PublishSpecies(c, nullptr, c.FindByName("板龍"));
  EXPECT_EQ(p.gradesText, "32 12 27 15 39");
  EXPECT_EQ(p.gradesEdition, "永恆初心");
  EXPECT_EQ(p.status, "檔次依永恆初心資料");
  // A species only the current table lists has no second set of grades, so otherGradesText stays
  // empty.
  p = PublishSpecies(c, nullptr, c.FindByName("光明天使"));
  EXPECT_EQ(p.ratioText, "20");
  EXPECT_EQ(p.gradesEdition, "永恆初心");
  EXPECT_EQ(p.otherGradesText, "");
}

TEST(CurrentEdition, CustomSpeciesComeAfterBothTables) {
  PetCatalogue c;
  c.IncludeCurrentEdition();
  c.LoadCatalogue(false);
  const int shipped = c.ShippedCount();
  PetRecord custom;
  custom.name = "測試獸";
  custom.customIndex = 3;
  custom.grades = {1, 2, 3, 4, 5};
  // AppendCustom returns the new row, which comes straight after all shipped rows from both
  // tables; a full catalogue makes it return 0.
  const int r = c.AppendCustom(custom);
  ASSERT_EQ(r, shipped + 1);
  EXPECT_EQ(c.FindCustom(3), r);
  EXPECT_FALSE(c.FromCurrentEdition(r));
  EXPECT_FALSE(c.GradesOf(r).shipped);
  // The room for custom species is what it was without the second table.
  int added = 1;
  for (int n = 4; c.AppendCustom(custom) != 0; ++n) ++added;
  // The room is computed from the 444 built-in rows, not from ShippedCount(), so the roughly
  // thousand current-edition rows do not take space meant for custom species.
  EXPECT_EQ(added, std::min(PetCatalogue::kCategoryCapacity, PetCatalogue::kCapacity - 444));
  // ClearCustom removes only custom rows; the last shipped row must still match the shared
  // catalogue.
  c.ClearCustom();
  EXPECT_EQ(c.Count(), shipped);
  EXPECT_EQ(c.Record(shipped).name, BothTables().Record(shipped).name);
}

// Pairs that must fold together cover variant characters, full-width digits and letters, letter
// case, a middle dot and inner spaces; pairs that differ in a real character must stay apart.
TEST(NameVariants, ComparedForms) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"改造殭屍", "改造僵屍", true},  {"羅剎", "羅刹", true},          {"機甲G１型", "機甲G1型", true},
      {"機甲Ｇ1型", "機甲g1型", true}, {"影武者·男", "影武者男", true}, {"光明 天使", "光明天使", true},
      {"闇影", "暗影", false},         {"羅剎", "羅修", false},         {"巨狼", "巨浪", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.a) + " / " + k.b);
    EXPECT_EQ(CanonicalName(k.a) == CanonicalName(k.b), k.same);
  }
  // No variant pair maps a character to itself or to another pair's variant.
  std::set<std::string_view> variants;
  for (const auto& [variant, form] : VariantCharacters()) {
    EXPECT_NE(variant, form);
    EXPECT_TRUE(variants.insert(variant).second);
  }
  for (const auto& [variant, form] : VariantCharacters()) EXPECT_EQ(variants.count(form), 0u) << form;
}

// Angle brackets, full-width angle brackets, 【】 and 《》 around a name, a trailing bracketed number
// and surrounding spaces are removed. Round brackets stay because they are part of some names. A
// bracketed number standing alone is unwrapped, but empty brackets and an empty string are
// returned unchanged.
TEST(NameVariants, DecorationsAroundAName) {
  const std::map<std::string, std::string> cases = {
      {"<改造烈風哥布林>", "改造烈風哥布林"},
      {"光明天使 <11>", "光明天使"},
      {"  光明天使  ", "光明天使"},
      {"【稀有】光明天使", "光明天使"},
      {"《神聖翼龍》", "神聖翼龍"},
      {"＜光明天使＞", "光明天使"},
      {"朱德卡(日)", "朱德卡(日)"},  // round brackets belong to the name
      {"<11>", "11"},
      {"<>", "<>"},
      {"", ""},
  };
  for (const auto& [typed, bare] : cases) EXPECT_EQ(StripNameDecorations(typed), bare) << typed;
}

// A bracketed tag after a name is replaced by one space, so the digits inside it are not read as a
// stat; for example "光明天使 <11> 738" becomes "光明天使", three spaces, then "738". A tag with no name
// before it, a bracketed name, empty brackets, an unclosed bracket and a line with no brackets are
// all left as they are.
TEST(NameVariants, BracketedNumbersAfterANameAreNoStats) {
  const std::map<std::string, std::string> cases = {
      {"25光明天使 <11> 738 364 240 113 90", "25光明天使   738 364 240 113 90"},
      {"25光明天使【3】738 364 240 113 90", "25光明天使 738 364 240 113 90"},
      {"25光明天使＜11＞ 738", "25光明天使  738"},
      {"<11> 738 364 240 113 90", "<11> 738 364 240 113 90"},  // no name before it
      {"25<光明天使> 738", "25<光明天使> 738"},
      {"光明天使 <> 738", "光明天使 <> 738"},
      {"光明天使 <11", "光明天使 <11"},
      {"90血1327魔2694", "90血1327魔2694"},
  };
  for (const auto& [line, cleaned] : cases) EXPECT_EQ(WithoutNameTags(line), cleaned) << line;
}

// Typed spellings are matched through their compared form, and Simplified characters reach the
// Traditional name. 闇影 and 暗影 are two separate rows, because their characters do not fold
// together. Names that are unknown, empty, or made only of brackets return row 0.
TEST(NameVariants, FindTypedName) {
  const PetCatalogue& c = BothTables();
  const std::map<std::string, std::string> cases = {
      {"改造殭屍", "改造僵屍"},
      {"殭屍", "僵屍"},
      {"光明天使 <11>", "光明天使"},
      {"<改造烈風哥布林>", "改造烈風哥布林"},
      {"機甲G1型", "機甲G１型"},
      {"神圣翼龙", "神聖翼龍"},
      {"德魯伊之鬼", "德魯依之鬼"},
      {"闇影", "闇影"},
      {"暗影", "暗影"},
  };
  for (const auto& [typed, name] : cases) {
    const int r = FindTypedName(c, typed);
    ASSERT_NE(r, 0) << typed;
    EXPECT_EQ(c.Record(r).name, name) << typed;
  }
  EXPECT_EQ(FindTypedName(c, "測試獸"), 0);
  EXPECT_EQ(FindTypedName(c, ""), 0);
  EXPECT_EQ(FindTypedName(c, "<>"), 0);
}

// SearchOutcome.publish is an index into o.list and is negative when nothing is chosen. The pinyin
// key is found in both half-width and full-width letters.
TEST(NameVariants, SearchFindsTheNewNamesAndNamesWrittenAnotherWay) {
  const PetCatalogue& c = BothTables();
  const std::vector<int> whole = Whole(c);
  const std::map<std::string, std::string> cases = {
      {"光明天使", "光明天使"},      {"gmts", "光明天使"},
      {"光明天使 <11>", "光明天使"}, {"<改造烈風哥布林>", "改造烈風哥布林"},
      {"改造殭屍", "改造僵屍"},      {"機甲G1型", "機甲G１型"},
      {"神圣翼龙", "神聖翼龍"},      {"ｇｍｔｓ", "光明天使"},
  };
  for (const auto& [typed, name] : cases) {
    SCOPED_TRACE(typed);
    const SearchOutcome o = SearchPetList(c, whole, typed);
    ASSERT_GE(o.publish, 0);
    EXPECT_EQ(c.Record(o.list[static_cast<size_t>(o.publish)]).name, name);
  }
}

// RecogniseSpeciesInLine talks to the window only through the host callbacks. Here putSearchText
// runs the catalogue search and records what it would publish, and displayedName reads that back,
// so published holds the name the line led to. Leading levels and following stats are removed
// before the search, as the 90鬼靈 case shows.
TEST(NameVariants, CalculationLinesNameTheNewSpecies) {
  const PetCatalogue& c = BothTables();
  const std::map<std::string, std::string> cases = {
      {"25光明天使 738 364 240 113 90", "光明天使"}, {"1神聖翼龍 100 100 30 30 30", "神聖翼龍"},
      {"1改造殭屍 100 100 30 30 30", "改造僵屍"},    {"<改造烈風哥布林> 100 100 30 30 30", "改造烈風哥布林"},
      {"1機甲G1型 100 100 30 30 30", "機甲G１型"},   {"90鬼靈 1327 2694 363 453 286", "鬼靈"},
  };
  for (const auto& [line, name] : cases) {
    SCOPED_TRACE(line);
    std::string published;
    RecognitionHost host;
    host.putSearchText = [&](const std::string& text) {
      const SearchOutcome o = SearchPetList(c, Whole(c), text);
      if (o.publish >= 0) published = c.Record(o.list[static_cast<size_t>(o.publish)]).name;
    };
    host.displayedName = [&] { return published; };
    EXPECT_TRUE(RecogniseSpeciesInLine(c, line, host));
    EXPECT_EQ(published, name);
  }
}

// NameInLine works without a catalogue, so it also finds names no table knows. It returns empty
// when the only words are stat labels such as 血 魔 攻 or 等級 生命, when the line is all numbers, or
// when the only word is in Latin letters.
TEST(UnknownNames, TheNameInALine) {
  const std::map<std::string, std::string> cases = {
      {"25光明天使 738 364 240 113 90", "光明天使"},
      {"90血1327魔2694攻363防453敏286", ""},
      {"90 1327 2694 363 453 286", ""},
      {"lv25 測試獸 738 364 240 113 90", "測試獸"},
      {"25機甲X9型 738 364 240 113 90", "機甲X9型"},
      {"25級測試獸血738魔364攻240防113敏90", "測試獸"},
      {"等級25 生命738 魔力364 攻擊240 防禦113 敏捷90", ""},
      {"abc 1 2 3 4 5", ""},
  };
  for (const auto& [line, name] : cases) EXPECT_EQ(NameInLine(line), name) << line;
}

// At most five suggestions come back, with the closest first. A name with nothing close to it, or
// an empty name, gets none, and an empty list makes an empty line, so no suggestion line is shown.
TEST(UnknownNames, ClosestKnownNames) {
  const PetCatalogue& c = BothTables();
  const std::vector<std::string> near = ClosestNames(c, "光明天便");
  ASSERT_FALSE(near.empty());
  EXPECT_EQ(near.front(), "光明天使");
  EXPECT_LE(near.size(), 5u);
  EXPECT_TRUE(ClosestNames(c, "測試獸").empty());
  EXPECT_TRUE(ClosestNames(c, "").empty());
  EXPECT_EQ(UnknownNameMessage("測試獸"),
            "不認識的寵物名：測試獸，可在寵物資料窗口添加自定義寵物，或輸入最高檔次");
  EXPECT_EQ(NameSuggestionsLine({"甲", "乙"}), "相近的寵物名：甲、乙");
  EXPECT_EQ(NameSuggestionsLine({}), "");
}

// Both Traditional and Simplified spellings, English words with surrounding spaces, and the digits
// 1 and 0 are accepted. A bare prefix of the name, another number or empty text is rejected, and e
// is only checked after a successful parse.
TEST(CurrentEdition, EditionNamesAndTheRememberedSetting) {
  Edition e = Edition::Original;
  for (const char* text : {"永恆初心", "永恒初心", " current ", "1"}) {
    EXPECT_TRUE(ParseEdition(text, e)) << text;
    EXPECT_EQ(e, Edition::Current);
  }
  for (const char* text : {"原版", "Original", "0"}) {
    EXPECT_TRUE(ParseEdition(text, e)) << text;
    EXPECT_EQ(e, Edition::Original);
  }
  for (const char* text : {"", "2", "新版", "永恆"}) EXPECT_FALSE(ParseEdition(text, e)) << text;

  namespace fs = std::filesystem;
  // The directory name includes the process id so that runs in parallel do not share a settings
  // file; it is removed at the end.
  const fs::path dir = fs::temp_directory_path() / ("zorvane-edition-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  SettingsStore user((dir / "mypet.ini").string());
  EXPECT_EQ(ReadEditionSetting(user), Edition::Original);
  ASSERT_TRUE(WriteEditionSetting(user, Edition::Current));
  // A fresh SettingsStore rereads the file, which shows the value was written to disk and not only
  // held in memory.
  EXPECT_EQ(SettingsStore((dir / "mypet.ini").string()).ReadString("設定", "伺服器版本"), "永恆初心");
  EXPECT_EQ(ReadEditionSetting(user), Edition::Current);
  // A stored value that ParseEdition rejects reads back as Original.
  user.WriteString("設定", "伺服器版本", "亂寫");
  EXPECT_EQ(ReadEditionSetting(user), Edition::Original);
  fs::remove_all(dir);
}

TEST(CurrentEdition, ChoosingTheEditionRemembersItAndRetakesTheChosenSpecies) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zorvane-choose-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    SettingsStore user((dir / "mypet.ini").string());
    SettingsStore store((dir / "spetdata.ini").string());
    PetCatalogue c;
    c.IncludeCurrentEdition();
    PetDataForm form;
    // The form is created over this catalogue and store; linking main lets ChooseEdition update
    // the main window's fields.
    CreatePetDataForm(form, c, store, false);
    MainForm main;
    form.main = &main;
    // These steps copy the publication into the main window, as if 板龍 had been picked, so that
    // ChooseEdition sees grades that match what was published.
    form.published = PublishSpecies(c, &store, c.FindByName("板龍"));
    main.GradesField = form.published.gradesText;
    main.RatioField = form.published.ratioText;
    main.SpeciesRefField = form.published.speciesRef;
    main.SpeciesName = form.published.name;

    // The chosen species follows the edition while its grades are as chosen.
    const std::string said = ChooseEdition(form, user, Edition::Current);
    EXPECT_NE(said.find("永恆初心"), std::string::npos) << said;
    EXPECT_NE(said.find("已記住"), std::string::npos) << said;
    EXPECT_EQ(c.ChosenEdition(), Edition::Current);
    EXPECT_EQ(ReadEditionSetting(SettingsStore((dir / "mypet.ini").string())), Edition::Current);
    EXPECT_EQ(main.GradesField, "32 12 27 15 39");
    EXPECT_EQ(main.NameLabel, "板龍");
    EXPECT_EQ(form.published.gradesEdition, "永恆初心");

    // Grades typed over stay as typed; the publication follows the edition all the same.
    main.GradesField = "30 30 30 30 30";
    ChooseEdition(form, user, Edition::Original);
    EXPECT_EQ(main.GradesField, "30 30 30 30 30");
    EXPECT_EQ(main.NameLabel, "自訂");
    EXPECT_EQ(form.published.gradesText, "33 38 28 8 8");
    EXPECT_EQ(ReadEditionSetting(user), Edition::Original);
  }
  fs::remove_all(dir);
}

TEST(CurrentEdition, PetDataWindowSaysWhichTableASpeciesComesFrom) {
  PetCatalogue c;
  c.IncludeCurrentEdition();
  c.LoadCatalogue(false);
  const struct {
    const char* name;
    Edition chosen;
    const char* caption;
  } cases[] = {
      {"虎人", Edition::Original, "原版／永恆初心"},  // both tables, the same grades
      {"板龍", Edition::Original, "檔次依原版"},      // the grades differ: the chosen table's
      {"板龍", Edition::Current, "檔次依永恆初心"},
      {"烈風牛頭怪", Edition::Original, "出自永恆初心"},  // only the current table knows its grades
      {"光明天使", Edition::Original, "出自永恆初心"},    // only the current table lists it
      {"羅刹", Edition::Current, "原版／永恆初心"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + EditionCaption(k.chosen));
    // The caption depends on the chosen edition only when the two tables give different grades, as
    // the 板龍 cases show.
    c.SetEdition(k.chosen);
    const int r = c.FindByName(k.name);
    ASSERT_NE(r, 0);
    EXPECT_EQ(SpeciesEditionCaption(c, r), k.caption);
  }
  // A species only the built-in table knows says so.
  int originalOnly = 0;
  // Counts built-in rows whose caption says they come only from the built-in table; row 0 gets no
  // caption at all.
  for (int r = 1; r <= c.BuiltinCount(); ++r) originalOnly += SpeciesEditionCaption(c, r) == "出自原版";
  EXPECT_GT(originalOnly, 0);
  EXPECT_EQ(SpeciesEditionCaption(c, 0), "");
}

}  // namespace
}  // namespace zorvane
