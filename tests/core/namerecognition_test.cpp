#include "catalogue/namerecognition.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/petdataform.h"
#include "app/petdatasearch.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/pinyin.h"
#include "catalogue/simplified.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "engine/calcinput.h"
#include "sessionrig.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

std::vector<int> AllPositions(const PetCatalogue& c) {
  std::vector<int> v;
  for (int r = 1; r <= c.Count(); ++r) v.push_back(r);
  return v;
}

std::vector<std::string> Names(const PetCatalogue& c, const std::vector<int>& positions) {
  std::vector<std::string> v;
  for (int r : positions) v.push_back(c.Record(r).name);
  return v;
}

// The built-in catalogue, plus one custom species whose key holds "gl".
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue.LoadCatalogue(false);
    ASSERT_EQ(catalogue.BuiltinCount(), 444);
    PetRecord custom;
    custom.name = "虎人王";
    custom.key = "gzgl";
    custom.customIndex = 1;
    customPosition = catalogue.AppendCustom(custom);
    ASSERT_GT(customPosition, 444);
    whole = AllPositions(catalogue);
  }
  std::string Published(const SearchOutcome& o) const {
    return o.publish < 0 ? std::string() : catalogue.Record(o.list[static_cast<size_t>(o.publish)]).name;
  }
  int Pos(const char* name) const { return catalogue.FindByName(name); }

  PetCatalogue catalogue;
  std::vector<int> whole;
  int customPosition = 0;
};

TEST_F(SearchTest, PinyinKeysOfTheBuiltInTable) {
  // The table's keys stay as given; the generated pinyin table must agree with nearly all.
  std::vector<std::string> mismatches;
  for (int r = 1; r <= catalogue.BuiltinCount(); ++r) {
    const PetRecord& rec = catalogue.Record(r);
    if (SpeciesKey(rec.name) != rec.key)
      mismatches.push_back(rec.name + " " + rec.key + "/" + SpeciesKey(rec.name));
  }
  for (const auto& m : mismatches) std::printf("key differs: %s\n", m.c_str());
  EXPECT_LE(mismatches.size(), 8u);
}

TEST_F(SearchTest, PinyinInitials) {
  auto o = SearchPetList(catalogue, whole, "hr");
  std::vector<int> expected;
  for (int r : whole) {
    if (catalogue.Record(r).key.find("hr") != std::string::npos) expected.push_back(r);
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(o.list, expected);
  EXPECT_EQ(o.publish, expected.size() <= 5 ? 0 : -1);
  EXPECT_EQ(Names(catalogue, o.list).front(), "虎人");
}

TEST_F(SearchTest, TrailingBlankAsksForExactKey) {
  auto exact = SearchPetList(catalogue, whole, "gl ");
  EXPECT_EQ(Names(catalogue, exact.list), std::vector<std::string>{"鬼靈"});
  EXPECT_EQ(Published(exact), "鬼靈");

  auto loose = SearchPetList(catalogue, whole, "gl");
  EXPECT_NE(std::find(loose.list.begin(), loose.list.end(), Pos("鬼靈")), loose.list.end());
  EXPECT_NE(std::find(loose.list.begin(), loose.list.end(), customPosition), loose.list.end());
}

TEST_F(SearchTest, NicknameRewrites) {
  struct Case {
    const char* typed;
    const char* box;
    std::vector<std::string> names;  // the whole result, in list order
  };
  const Case cases[] = {
      {"紅鬼", "紅鬼", {"鬼靈", "紅鬼"}},  // key exactly gl, and the name 紅鬼 itself
      {"熊貓", "貓熊", {"貓熊"}},
      {"49", "49", {"獅鷲獸"}},
      {"藍49", "藍49", {"變種獅鷲獸"}},
      {"綠TL", "螳螂 ", {"螳螂", "改造螳螂", "改造螳螂(陸)"}},
      {"黑鳥", "黑暗鳥人", {"黑暗鳥人"}},
      {"小BF", "小蝙蝠", {"小蝙蝠"}},
      {"男人", "影武者·男", {"影武者·男(陸)"}},
      {"英普", "英普", {"使魔"}},
      {"sm草", "sm草", {"人魔草"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto o = SearchPetList(catalogue, whole, c.typed);
    EXPECT_EQ(o.boxText, c.box);
    EXPECT_EQ(Names(catalogue, o.list), c.names);
    EXPECT_EQ(Published(o), c.names.front());
  }
  // "TL" becomes 螳螂, and the match text follows it: every 螳螂 and nothing by key.
  auto tl = SearchPetList(catalogue, whole, "TL");
  EXPECT_EQ(tl.boxText, "螳螂");
  for (const auto& n : Names(catalogue, tl.list)) EXPECT_NE(n.find("螳螂"), std::string::npos) << n;
  // A half-width "?" lists names with "？" and keys with "?", the box selected whole.
  auto q = SearchPetList(catalogue, whole, "a?");
  EXPECT_EQ(q.boxText, "？");
  EXPECT_TRUE(q.selectAll);
  EXPECT_EQ(Names(catalogue, q.list), std::vector<std::string>{"億萬兩招財貓？"});
}

TEST_F(SearchTest, PositionQuery) {
  auto o = SearchPetList(catalogue, whole, "5*");
  EXPECT_TRUE(o.positionQuery);
  EXPECT_EQ(o.list, whole);
  EXPECT_EQ(Published(o), "惡魔貓");
  EXPECT_EQ(o.boxText, "5*");
  EXPECT_TRUE(o.caretToEnd);

  const std::vector<int>& dragons = catalogue.Category(8);
  auto last = SearchPetList(catalogue, dragons, "999*");
  EXPECT_EQ(last.list, dragons);
  EXPECT_EQ(last.publish, static_cast<int>(dragons.size()) - 1);
  auto first = SearchPetList(catalogue, dragons, "*0");
  EXPECT_EQ(first.publish, 0);
  // "77*" would also match 鋼人77號 by its key: the position query wins.
  EXPECT_EQ(Published(SearchPetList(catalogue, whole, "7*")), catalogue.Record(7).name);
  // Nothing to select in an empty list.
  EXPECT_EQ(SearchPetList(catalogue, {}, "3*").publish, -1);
}

TEST_F(SearchTest, SelectionRules) {
  // Six or more matches select nothing; an empty box lists everything and selects nothing.
  auto many = SearchPetList(catalogue, whole, "蝙蝠");
  EXPECT_GT(many.list.size(), 5u);
  EXPECT_EQ(many.publish, -1);
  auto none = SearchPetList(catalogue, {Pos("虎人")}, "");
  EXPECT_EQ(none.list, std::vector<int>{Pos("虎人")});
  EXPECT_EQ(none.publish, -1);
  // Digits in the text are reduced to its numbers before matching keys.
  auto digits = SearchPetList(catalogue, whole, "gr77h");
  EXPECT_EQ(Names(catalogue, digits.list), std::vector<std::string>{"鋼人77號"});
  EXPECT_TRUE(digits.caretToEnd);
  EXPECT_TRUE(SearchPetList(catalogue, whole, "沒有這種寵物").list.empty());
}

TEST_F(SearchTest, Favourites) {
  auto o = SearchPetList(catalogue, whole, "自選", [] { return std::string("，鬼靈，虎人，"); });
  EXPECT_EQ(Names(catalogue, o.list), (std::vector<std::string>{"虎人", "鬼靈"}));
  EXPECT_TRUE(SearchPetList(catalogue, whole, "自選").list.empty());
}

TEST_F(SearchTest, FullWidthInput) {
  // Letters, digits and brackets typed in full-width mode find what the plain ones find.
  const std::pair<const char*, const char*> cases[] = {
      {"ｈｒ　", "虎人"}, {"ＨＲ", "虎人"}, {"朱德卡（日）", "朱德卡(日)"}, {"鋼人７７號", "鋼人77號"}};
  for (const auto& [typed, species] : cases) {
    const auto o = SearchPetList(catalogue, whole, typed);
    EXPECT_EQ(Published(o), species) << typed;
    EXPECT_EQ(o.boxText, typed);
  }
  const auto o = SearchPetList(catalogue, whole, "５*");
  EXPECT_TRUE(o.positionQuery);
  EXPECT_EQ(o.publish, 4);
}

TEST_F(SearchTest, TextOfSignsOnlyNamesNothing) {
  // Nothing is left of "・" once names are compared in their canonical form: no species, and
  // no look at a name list that was never made.
  for (const char* typed : {"・", "・・", "「」"}) {
    const auto o = SearchPetList(catalogue, whole, typed);
    EXPECT_LT(o.publish, 0) << typed;
  }
}

TEST_F(SearchTest, SimplifiedInput) {
  if (!SimplifiedInputAvailable()) GTEST_SKIP() << "OpenCC not available";
  auto o = SearchPetList(catalogue, whole, "鬼灵");
  EXPECT_EQ(Names(catalogue, o.list), std::vector<std::string>{"鬼靈"});
  EXPECT_EQ(o.boxText, "鬼灵");
  EXPECT_EQ(Published(SearchPetList(catalogue, whole, "红鬼")), "鬼靈");  // nickname rewrite after conversion
  EXPECT_EQ(Published(SearchPetList(catalogue, whole, "恶魔猫")), "惡魔貓");
  // Characters with several traditional forms: compared in simplified form.
  EXPECT_EQ(Published(SearchPetList(catalogue, whole, "罗刹")), "羅刹");
  EXPECT_EQ(Published(SearchPetList(catalogue, whole, "瓦杰特")), "瓦傑特");
  EXPECT_EQ(Published(SearchPetList(catalogue, whole, "僵尸 ")), "僵屍");
}

TEST(DescriptionQueryTest, OnlyWithCompanionData) {
  const char* table =
      "hr\t1=虎人 0 22 26 17 19 16 20 30 0 0 70 8,001;1 2 1.[暗殺犯追跡(六等)]\n"
      "klzs\t27=骷髏戰士 1 12 27 42 12 17 20 30 0 0 70 8,027;1 3 0 1.出沒在追跡之塔\n"
      "sxg\t42=石像怪 2 14 30 32 22 22 20 90 0 0 10 6,042;2 6.出沒在光明與黑暗的祭壇\n";
  PetCatalogue full;
  full.LoadFromTable(table, true);
  const std::vector<int> all{1, 2, 3};
  auto plain = SearchPetList(full, all, "!追跡");
  EXPECT_TRUE(plain.descriptionQuery);
  EXPECT_EQ(plain.list, std::vector<int>{1});  // 骷髏戰士 is wild (L4 = 1): left out of a plain query
  EXPECT_EQ(SearchPetList(full, all, "!追跡全部").list, (std::vector<int>{1, 2}));
  EXPECT_EQ(SearchPetList(full, all, "!!石像").list, std::vector<int>{3});
  EXPECT_TRUE(SearchPetList(full, all, "!").list.empty());

  PetCatalogue lean;
  lean.LoadFromTable(table, false);
  auto off = SearchPetList(lean, all, "!追跡");
  EXPECT_FALSE(off.descriptionQuery);
  EXPECT_TRUE(off.list.empty());
}

// A pet data window stand-in: the search runs over the whole catalogue and records
// every publication.
class RecognitionTest : public SearchTest {
 protected:
  bool Recognise(const std::string& line) {
    published.clear();
    RecognitionHost host;
    host.putSearchText = [this](const std::string& text) {
      box = text;
      auto o = SearchPetList(catalogue, whole, text);
      if (o.publish >= 0) published.push_back(catalogue.Record(o.list[static_cast<size_t>(o.publish)]).name);
    };
    host.displayedName = [this] { return published.empty() ? shown : published.back(); };
    return RecogniseSpeciesInLine(catalogue, line, host);
  }
  std::string Last() const { return published.empty() ? std::string() : published.back(); }

  std::vector<std::string> published;
  std::string box;
  std::string shown = "寵物名字";
};

TEST_F(RecognitionTest, Lines) {
  struct Case {
    const char* line;
    const char* species;  // "" when nothing is recognised
  };
  const Case cases[] = {
      {"90血1327魔2694攻363防453敏286", ""},
      {"1妖狐91 105 40 32 33", "妖狐"},
      {"90惡魔貓 1327 2694 363 453 286", "惡魔貓"},  // blocks the later 惡魔
      {"90惡魔 1327 2694 363 453 286", "惡魔"},
      {"1水藍鼠91 105 40 32 33", "水藍鼠"},  // name stage; the prefix 水藍 is never used
      {"1水藍91 105 40 32 33", ""},
      {"90紅鬼 1327 2694 363 453 286", "鬼靈"},          // nickname: 紅鬼 → gl, exact
      {"90大鳥 1327 2694 363 453 286", "獅鷲獸"},        // 大鳥 → 49 → sjs, exact
      {"90史萊 1327 2694 363 453 286", "史萊姆"},        // prefix stage
      {"90大地翼龍 1327 2694 363 453 286", "大地翼龍"},  // not the nickname 大地 (大地鼠)
      {"30貓臉女神 300 200 100 90 80", "貓臉女神"},      // not the nickname 女
      {"90大地 1327 2694 363 453 286", "大地鼠"},
      {"90虎人王 1327 2694 363 453 286", "虎人"},                // a built-in name wins over custom names
      {"90冥界死神 1327 2694 363 453 286", "冥界死神"},          // not the later 死神 inside it
      {"90黃金龍骨血1327魔2694", "黃金龍骨"},                    // not the later 黃金龍
      {"90改造寒冰翼龍 1327 2694 363 453 286", "改造寒冰翼龍"},  // not the blocking 寒冰翼龍
      {"90小ＢＦ 1327 2694 363 453 286", "小蝙蝠"},              // full-width letters
      {"90影武者·女（陸）　1327 2694 363 453 286", "影武者·女(陸)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Recognise(c.line), *c.species != '\0');
    EXPECT_EQ(Last(), c.species);
  }
  EXPECT_EQ(box, "");  // the box is cleared after the nickname and name stages
}

TEST_F(RecognitionTest, LettersStage) {
  EXPECT_TRUE(Recognise("hr* 90 1327 2694 363 453 286"));
  EXPECT_EQ(Last(), "虎人");
  EXPECT_EQ(box, "hr");
  EXPECT_TRUE(Recognise("ｈｒ＊ 90 1327 2694 363 453 286"));  // typed in full-width mode
  EXPECT_EQ(Last(), "虎人");
  // The letters name the species already shown: the later stages decide.
  shown = "虎人";
  EXPECT_TRUE(Recognise("hr* 妖狐 90 1327 2694 363 453"));
  EXPECT_EQ(Last(), "妖狐");
}

TEST_F(RecognitionTest, SimplifiedLine) {
  if (!SimplifiedInputAvailable()) GTEST_SKIP() << "OpenCC not available";
  EXPECT_TRUE(Recognise("90鬼灵 1327 2694 363 453 286"));
  EXPECT_EQ(Last(), "鬼靈");
  EXPECT_TRUE(Recognise("90火焰龟 1327 2694 363 453 286"));
  EXPECT_EQ(Last(), "火焰龜");  // the whole converted name, not the prefix 火焰 of the typed line
  EXPECT_TRUE(Recognise("1罗刹91 105 40 32 33"));
  EXPECT_EQ(Last(), "羅刹");
  EXPECT_FALSE(Recognise("1水蓝91 105 40 32 33"));  // the common prefix stays excluded
  // A shorter name or nickname inside a longer name typed in simplified characters.
  const std::pair<const char*, const char*> longer[] = {
      {"90单眼巨人 1327 2694 363 453 286", "單眼巨人"}, {"90强盾血1327魔2694", "強盾"},
      {"90大地翼龙 1327 2694 363 453 286", "大地翼龍"}, {"90死亡树精 1327 2694", "死亡樹精"},
      {"90猫脸女神 1327 2694 363 453 286", "貓臉女神"}, {"90钻石怪 1327 2694", "鑽石怪"},
  };
  for (const auto& [line, species] : longer) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(Recognise(line));
    EXPECT_EQ(Last(), species);
  }
}

TEST_F(RecognitionTest, EveryBuiltInNameInALineNamesItself) {
  std::vector<std::string> names;
  for (int r = 1; r <= catalogue.BuiltinCount(); ++r) names.push_back(catalogue.Record(r).name);
  const std::vector<std::string> simplified = SimplifiedForms(names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "紅鬼") continue;  // the nickname 紅鬼 stands for 鬼靈
    for (const std::string& typed : {names[i], simplified[i]}) {
      for (const std::string& line :
           {"90" + typed + " 1327 2694 363 453 286", "90" + typed + "血1327魔2694"}) {
        Recognise(line);
        EXPECT_EQ(Last(), names[i]) << line;
      }
    }
  }
}

// The pet data window and the calculator wired together as the program does it.
class WindowRecognitionTest : public ::testing::Test, public SessionRig {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("zorvane-namerec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    store.Open((dir / "spetdata.ini").string());
    user.Open((dir / "mypet.ini").string());
    CreatePetDataForm(form, catalogue, store, false);
    InstallNameRecognition(form, ctx, &user);
  }
  void TearDown() override {
    UninstallNameRecognition(ctx);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  SettingsStore store, user;
  PetCatalogue catalogue;
  PetDataForm form;
};

TEST_F(WindowRecognitionTest, CalculationLinePublishesToTheMainWindow) {
  main.StatsField = "90鬼靈 1327 2694 363 453 286";
  ASSERT_TRUE(RecognizeSpeciesBeforeCalculation(main, ctx.recognizeSpecies));
  EXPECT_EQ(main.NameLabel, "鬼靈");
  // The grades go to GradesField and the rate to RatioField, so the engine sees five grades.
  EXPECT_EQ(main.GradesField, "9 21 27 25 33");
  EXPECT_EQ(main.RatioField, "20");
  EXPECT_EQ(form.searchText, "");

  // The forum line names no species: the main window keeps what it showed.
  main.StatsField = "90血1327魔2694攻363防453敏286";
  EXPECT_FALSE(RecognizeSpeciesBeforeCalculation(main, ctx.recognizeSpecies));
  EXPECT_EQ(main.NameLabel, "鬼靈");

  // A category that does not hold the species: recognised all the same, and the
  // window goes on showing its category.
  SelectCategory(form, 8);
  const std::vector<int> dragons = catalogue.Category(8);
  main.StatsField = "1妖狐91 105 40 32 33";
  ASSERT_TRUE(RecognizeSpeciesBeforeCalculation(main, ctx.recognizeSpecies));
  EXPECT_EQ(main.NameLabel, "妖狐");
  EXPECT_EQ(form.list, dragons);
}

TEST_F(WindowRecognitionTest, SearchBox) {
  auto o = SearchPets(form, main, tools, options, "紅鬼");
  EXPECT_EQ(main.NameLabel, "鬼靈");
  EXPECT_EQ(form.list, o.list);
  EXPECT_EQ(form.published.name, "鬼靈");

  ASSERT_TRUE(user.WriteString("寵物愛好者", "自選寵物", "，妖狐，"));
  SearchPets(form, "自選", &user);
  EXPECT_EQ(form.published.name, "妖狐");

  // A category change runs the search again through the installed hook.
  SearchPets(form, "蝙蝠", &user);
  SelectCategory(form, 3);
  for (int r : form.list) EXPECT_NE(catalogue.Record(r).name.find("蝙蝠"), std::string::npos);
  EXPECT_FALSE(form.list.empty());
}

TEST(LineAliasTableTest, Shape) {
  const auto& t = LineAliasTable();
  int filled = 0;
  for (const auto& row : t) filled += *row.alias != '\0';
  EXPECT_EQ(filled, 107);
  EXPECT_STREQ(t.back().alias, "");
}

TEST(SmartRulesTest, LoadFromSettings) {
  const auto dir = std::filesystem::temp_directory_path() / ("zorvane-smart-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SettingsStore user((dir / "mypet.ini").string());
  ASSERT_TRUE(
      user.WriteString("智慧規則", "寵物1",
                       "火龍蜥,50 52 50 52.[說明 "
                       "最多150條，四個資料分別是野生識別等級範圍和練了之後識別等級範圍，0表示遮罩]"));
  ASSERT_TRUE(user.WriteString("智慧規則", "寵物2", "沒有逗號 1 2 3 4"));
  ASSERT_TRUE(user.WriteString("智慧規則", "寵物7", "虎人,1-2 3 4 5 6"));
  ASSERT_TRUE(user.WriteString("智慧規則", "寵物151", "鬼靈,1 2 3 4"));
  ASSERT_TRUE(user.WriteString("智慧規則", "寵物8", "妖狐,10"));

  const std::vector<SmartRule> rules = LoadSmartRules(user, true);
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0].name, "火龍蜥");
  EXPECT_EQ(rules[0].values, (std::array<int, 4>{50, 52, 50, 52}));
  EXPECT_EQ(rules[1].name, "虎人");
  EXPECT_EQ(rules[1].values, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(rules[2].values, (std::array<int, 4>{10, 0, 0, 0}));

  EXPECT_TRUE(LoadSmartRules(user, false).empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorvane
