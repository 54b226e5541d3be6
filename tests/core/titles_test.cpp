#include "titles/titles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/analysisform.h"
#include "common/mainform.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "engine/driver.h"
#include "sessionrig.h"
#include "store/settingsstore.h"
#include "titles/titlesaward.h"

using namespace zorvane;
namespace fs = std::filesystem;

namespace {

class Titles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zv_titles_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    store.Open((m_dir / "mypet.ini").string());
    store.WriteString(kFanSection, kActivationKey, kActivationWord);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  AwardOutcome Calc(const std::string& name, std::optional<int> total = std::nullopt) {
    AwardInput in;
    in.nameLabel = name;
    in.firstTotal = total;
    in.unlockLevel = unlock;
    return AwardTitles(store, in);
  }
  void Hold(const char* title) { store.WriteString(kTitleSection, title, TitleMarker(title)); }

  fs::path m_dir;
  SettingsStore store;
  int unlock = 0;
};

TEST_F(Titles, MantisSetPaysOnceAndAgainLater) {
  const char* mantis[] = {"螳螂", "赤目螳螂", "殺人螳螂", "死灰螳螂"};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (const char* m : mantis) EXPECT_EQ(Calc(m).message, "");
    EXPECT_EQ(Calc(mantis[0]).message, "");  // the same species twice still counts once
    const AwardOutcome out = Calc("致命螳螂");
    EXPECT_EQ(out.message, "！螳螂愛好者！~ ^o^");
    EXPECT_TRUE(out.tipShown);
    EXPECT_TRUE(TitleHeld(store, kTitleMantis));
    for (const char* m : mantis) EXPECT_FALSE(store.ValueExists(kFanSection, m));
    EXPECT_FALSE(store.ValueExists(kFanSection, "致命螳螂"));
  }
}

TEST_F(Titles, OneSetPerCalculation) {
  // 鼠王 and 水藍鼠 count for the mouse set and the flash-card set.
  for (const char* m : {"丸子炸彈", "貓熊", "丘比特", "地精", "水精", "火精"}) Calc(m);
  for (const char* m : {"大地鼠", "火焰鼠"}) Calc(m);
  EXPECT_EQ(Calc("水藍鼠").message, "");  // mouse sum 3, card sum 7
  const AwardOutcome out = Calc("鼠王");  // mouse 5, card 9: only the first pays
  EXPECT_EQ(out.message, "~法蘭愛鼠協會會員~");
  EXPECT_FALSE(TitleHeld(store, kTitleCard));
  EXPECT_FALSE(store.ValueExists(kFanSection, "鼠王"));
  EXPECT_FALSE(store.ValueExists(kFanSection, "水藍鼠"));
  // The card set now sums 6; two more card species pay it out later.
  EXPECT_EQ(Calc("風精").message, "");
  EXPECT_EQ(Calc("鼠王").message, "*迷戀閃卡*");
  EXPECT_TRUE(TitleHeld(store, kTitleCard));
}

TEST_F(Titles, LittleBatCountsAndOtherNames) {
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Calc("小蝙蝠", 105).message, "");
  EXPECT_EQ(store.ReadString(kFanSection, "小蝙蝠"), "18");
  EXPECT_EQ(Calc("小蝙蝠", 104).message, "");                  // +1 → 19
  EXPECT_EQ(Calc("小蝙蝠", 105).message, "~夢中情人小蝙蝠~");  // seven calculations of 3 would reach 21
  EXPECT_EQ(store.ReadString(kTitleSection, kTitleBat), "1");
  EXPECT_EQ(store.ReadString(kFanSection, "新寵物和研究"), "8");
  Calc("自訂");
  EXPECT_EQ(store.ReadString(kFanSection, "新寵物和研究"), "9");
  EXPECT_FALSE(store.ValueExists(kFanSection, "自訂"));
  Calc("寵物名字");
  EXPECT_FALSE(store.ValueExists(kFanSection, "寵物名字"));
  EXPECT_EQ(store.ReadString(kFanSection, "新寵物和研究"), "9");
  // A species named like a bookkeeping key or a preference of the section cannot
  // switch the layer off, nor the windows' topmost setting or the help counter.
  Calc(kActivationKey);
  EXPECT_TRUE(TitlesActive(store));
  for (const char* preference : {"最前", "閱讀說明"}) {
    Calc(preference);
    EXPECT_FALSE(store.ValueExists(kFanSection, preference)) << preference;
  }
}

TEST_F(Titles, SecretManualScoreAndGrants) {
  // Ten weight-1 titles plus 老用戶 (2): score 12 → 封印, the manual texts, 寵物精通.
  for (const char* t : {kTitleBat, kTitleMantis, kTitleUndead, kTitleCactus, kTitleMouse, kTitleSlime,
                        kTitleMetal, kTitleCard, kTitleShandi, kTitleStudy})
    Hold(t);
  Hold(kTitleOldUser);
  EXPECT_EQ(ManualScore(store, 0), 12);
  EXPECT_EQ(ManualScore(store, 1), 13);
  const AwardOutcome out = Calc("虎人");
  EXPECT_EQ(out.message, "高度掌握，闊別舊世界");
  EXPECT_TRUE(ManualOn(store, kManualSeal));
  EXPECT_TRUE(ManualOn(store, kManualMastery));
  EXPECT_EQ(store.ReadString(kFanSection, "自選寵物"), "，小蝙蝠，亞特拉斯巨神，");
  // The manual's hint names something the program does; an older untrue one is replaced.
  EXPECT_EQ(store.ReadString(kManualSection, "世界Zorvane"),
            "在寵物資料視窗的搜尋框輸入拼音首字（例如 hr），就能找到寵物（虎人）");
  store.WriteString(kManualSection, "世界Zorvane", "在寵物資料視窗依次按下 Z、O、R 三鍵，會看見不一樣的排行");
  Calc("虎人");
  EXPECT_EQ(store.ReadString(kManualSection, "世界Zorvane"),
            "在寵物資料視窗的搜尋框輸入拼音首字（例如 hr），就能找到寵物（虎人）");
  // A grant leaves no room for a set in the same calculation.
  for (const char* m : {"螳螂", "赤目螳螂", "殺人螳螂", "死灰螳螂"}) store.WriteString(kFanSection, m, "1");
  store.DeleteKey(kManualSection, kManualMastery);
  EXPECT_EQ(Calc("致命螳螂").message, "高度掌握，闊別舊世界");
  EXPECT_TRUE(store.ValueExists(kFanSection, "螳螂"));
  EXPECT_EQ(Calc("虎人").message, "！螳螂愛好者！~ ^o^");
}

TEST_F(Titles, NineteenToTwentyOneNeverWritesFreedom) {
  for (const char* t : {kTitleBat, kTitleMantis, kTitleUndead, kTitleCactus, kTitleMouse, kTitleSlime,
                        kTitleMetal, kTitleCard, kTitleShandi, kTitleStudy, kTitleLibrary, kTitleNewField,
                        kTitlePictures, kTitleGoblin1, kTitleGoblin2, kTitleGoblin3, kTitleDragon})
    Hold(t);
  store.WriteString(kTitleSection, kTitleColour, "白夜叉");
  // 14 + 2 + 2 = 18... plus 點睛碎玉 → 19.
  Hold(kTitleJade1);
  EXPECT_EQ(ManualScore(store, 0), 19);
  // 老用戶 (2) is earned in this calculation: 19 → 21 from the next calculation on.
  store.WriteString(kVersionSection, "3.05", "序");
  store.WriteString(kVersionSection, "3.06", "破");
  store.WriteString(kFanSection, "計算次數", "1001");
  EXPECT_EQ(Calc("虎人").message, "~感謝您長期使用~");
  EXPECT_EQ(ManualScore(store, 0), 21);
  EXPECT_EQ(Calc("虎人").message, "終末的自由神");
  EXPECT_FALSE(ManualOn(store, kManualFreedom));
  // 21 or more: the message on every calculation, so no set pays.
  for (const char* m : {"螳螂", "赤目螳螂", "殺人螳螂", "死灰螳螂"}) store.WriteString(kFanSection, m, "1");
  EXPECT_EQ(Calc("致命螳螂").message, "終末的自由神");
}

TEST_F(Titles, ScoreTwentyWritesFreedom) {
  for (const char* t :
       {kTitleBat, kTitleMantis, kTitleUndead, kTitleCactus, kTitleMouse, kTitleSlime, kTitleMetal,
        kTitleCard, kTitleShandi, kTitleStudy, kTitleLibrary, kTitleNewField, kTitlePictures, kTitleGoblin1,
        kTitleGoblin2, kTitleGoblin3, kTitleDragon, kTitleJade1})
    Hold(t);
  store.WriteString(kTitleSection, kTitleColour, "白夜叉");
  unlock = 1;  // a holder adds one
  EXPECT_EQ(ManualScore(store, unlock), 20);
  EXPECT_EQ(Calc("虎人").message, "終末的自由神");
  EXPECT_TRUE(ManualOn(store, kManualFreedom));
  EXPECT_EQ(store.ReadString(kSettingSection, "徽章圖"), "圖片位址，尺寸14*14，格式bmp/gif");
  EXPECT_EQ(store.ReadString(kSettingSection, "稱號圖"), "圖片位址");
  EXPECT_NE(store.ReadString("智慧規則", "寵物1").find("火龍蜥,50 52 50 52."), std::string::npos);
}

TEST_F(Titles, ColourRules) {
  // 漆黑 by its four core species.
  for (const char* m : {"赤目黑熊", "惡魔蝙蝠", "改造旋律影子"}) Calc(m);
  EXPECT_EQ(Calc("黑暗鳥人").message, "~漆黑~");
  EXPECT_EQ(ColourHeld(store), "漆黑");
  // With 漆黑 held, 13b no longer applies and 13a does.
  for (const char* m : {"赤目黑熊", "惡魔蝙蝠", "改造旋律影子"}) Calc(m);
  EXPECT_EQ(Calc("黑暗鳥人").message, "");
  store.EraseSection(kFanSection);  // 改造旋律影子 would also feed 金屬帝 below
  const char* white[] = {"北極熊",   "地獄妖犬", "木乃伊",   "骷髏戰士",   "亡靈", "丘比特",
                         "天使蝙蝠", "兔耳蝙蝠", "慘白樹精", "純白嚇人箱", "銀怪"};
  for (const char* m : white) Calc(m);  // 12 with 北極熊 ×2
  EXPECT_EQ(ColourHeld(store), "漆黑");
  EXPECT_EQ(Calc("鐵剪螃蟹").message, "~白夜叉~");
  EXPECT_EQ(ColourHeld(store), "白夜叉");
  // After 白夜叉 no colour rule applies.
  for (const char* m : white) Calc(m);
  EXPECT_EQ(Calc("鐵剪螃蟹").message, "");
  EXPECT_EQ(ColourHeld(store), "白夜叉");
}

TEST_F(Titles, GoblinSteps) {
  for (const char* m : {"哥布林", "火焰哥布林", "紅帽哥布林"}) Calc(m);
  EXPECT_EQ(Calc("烈風哥布林").message, "哥布林小弟");
  for (const char* m : {"巨人", "單眼巨人", "泰坦巨人", "亞特拉斯巨神", "盜賊", "山賊", "海盜"}) Calc(m);
  EXPECT_EQ(Calc("破壞狂").message, "哥布林槍手");
  EXPECT_FALSE(store.ValueExists(kFanSection, "巨人"));
}

TEST_F(Titles, ChjxPageLayoutAndNext) {
  ToolsPages pages;
  SettingsStore fresh((m_dir / "other.ini").string());
  RebuildTitlesPage(fresh, pages, false, "");
  EXPECT_EQ(pages.TitlesHint, "尚未開啟稱號收集");
  EXPECT_EQ(pages.TitlesHeading, "請先參照說明啟動“無賴模式”");

  RebuildTitlesPage(store, pages, false, "");
  EXPECT_EQ(pages.TitlesHint, "下一個：夢中情人小蝙蝠");
  EXPECT_EQ(pages.TitlesHeading, "");

  // Only a holder record: heading, the holder badge in place 1.
  fresh.WriteString(kHolderSection, Holders()[0].key, Holders()[0].expected);
  RebuildTitlesPage(fresh, pages, false, "");
  EXPECT_EQ(pages.TitlesHeading, "—已獲得稱號————————");
  EXPECT_EQ(pages.Badges[0].picture, "chcy");
  EXPECT_EQ(pages.Badges[0].hint, Holders()[0].caption);
  EXPECT_EQ(pages.Badges[1].picture, "green");
  EXPECT_EQ(pages.TitlesHint, "下一個：夢中情人小蝙蝠");

  Hold(kTitleBat);
  Hold(kTitleCard);
  Hold(kTitleGoblin1);
  Hold(kTitleGoblin2);
  RebuildTitlesPage(store, pages, false, "");
  EXPECT_EQ(pages.Badges[0].picture, "chxbf");
  EXPECT_EQ(pages.Badges[1].picture, "chsk");
  EXPECT_EQ(pages.Badges[2].picture, "chqs");  // the highest goblin title
  EXPECT_EQ(pages.Badges[2].hint, "哥布林槍手");
  EXPECT_EQ(pages.Badges[8].x, 3 + 21);
  EXPECT_EQ(pages.Badges[8].y, 35 + 21);
  EXPECT_EQ(pages.TitlesHint, "下一個：螳螂愛好者");

  // A missing 老用戶 gives way to a later missing title; 圖鑒組件 only in full data mode.
  for (const char* t : {kTitleMantis, kTitleUndead, kTitleCactus, kTitleMouse, kTitleSlime, kTitleMetal,
                        kTitleShandi, kTitleStudy, kTitleLibrary, kTitleNewField})
    Hold(t);
  RebuildTitlesPage(store, pages, false, "");
  EXPECT_EQ(pages.TitlesHint, "下一個：哥布林要塞");
  RebuildTitlesPage(store, pages, true, "");
  EXPECT_EQ(pages.TitlesHint, "下一個：計算影子、魔箱子、嚇人箱、樹精與液態史萊姆");
}

TEST_F(Titles, FullCollection) {
  for (const char* t : {kTitleBat, kTitleMantis, kTitleUndead, kTitleCactus, kTitleMouse, kTitleSlime,
                        kTitleMetal, kTitleCard, kTitleShandi, kTitleStudy, kTitleLibrary, kTitleOldUser,
                        kTitleNewField, kTitlePictures, kTitleGoblin1, kTitleDragon, kTitleJade2})
    Hold(t);
  store.WriteString(kTitleSection, kTitleColour, "寒冰");
  ToolsPages pages;
  RebuildTitlesPage(store, pages, false, "");
  EXPECT_EQ(pages.TitlesPicture, "chch");
  EXPECT_EQ(pages.TitlesHint, "恭喜~已收集完整！");
  // The award no longer runs once the page reads complete.
  std::string status;
  AwardInput in;
  in.nameLabel = "螳螂";
  EXPECT_FALSE(AwardAfterCalculation(store, false, in, pages, status, false, ""));
  EXPECT_FALSE(store.ValueExists(kFanSection, "螳螂"));
}

TEST_F(Titles, ActivationHoldersDiscoveriesAndStartup) {
  SettingsStore s((m_dir / "new.ini").string());
  EXPECT_FALSE(TitlesActive(s));
  EXPECT_FALSE(TryActivate(s, "90血1327魔"));
  EXPECT_TRUE(TryActivate(s, std::string("  ") + kActivationPhrase + " "));
  EXPECT_TRUE(TitlesActive(s));

  std::string status;
  EXPECT_FALSE(TryHolderCode(s, Holders()[1].code, 1, status));  // not at unlock level 1
  EXPECT_TRUE(TryHolderCode(s, Holders()[1].code, 0, status));
  EXPECT_EQ(s.ReadString(kSettingSection, "徽章提示"), "懸停顯示");
  StartupUnlock u = ReadStartupUnlock(s, "");
  EXPECT_EQ(u.level, 1);
  EXPECT_EQ(u.welcome, "顯示版本內容");
  EXPECT_TRUE(u.extraFeedChannels);

  // Picture discoveries: all five grant 圖鑒組件 once.
  for (const char* code : {"107", "117", "115", "75"}) EXPECT_FALSE(RecordDiscovery(s, code, status));
  EXPECT_FALSE(RecordDiscovery(s, "200", status));
  EXPECT_TRUE(RecordDiscovery(s, "095", status));
  EXPECT_EQ(status, "持有歷史和現在的人");
  EXPECT_TRUE(TitleHeld(s, kTitlePictures));
  EXPECT_FALSE(RecordDiscovery(s, "095", status));

  // The same five by calculating the species the pictures show: reachable without pictures.
  SettingsStore t((m_dir / "species.ini").string());
  for (const char* name : {"暗影", "綠蛙嚇人箱", "兔耳嚇人箱", "樹精"})
    EXPECT_FALSE(RecordSpeciesDiscovery(t, name, status));
  EXPECT_FALSE(RecordSpeciesDiscovery(t, "虎人", status));
  status.clear();
  EXPECT_TRUE(RecordSpeciesDiscovery(t, "液態史萊姆", status));
  EXPECT_EQ(status, "持有歷史和現在的人");
  EXPECT_TRUE(TitleHeld(t, kTitlePictures));

  // "自由" wins over a holder; level 2 reads the custom-name switch.
  s.WriteString(kManualSection, kManualFreedom, ManualMarker(kManualFreedom));
  s.WriteString(kFanSection, "自訂名", "1");
  std::ofstream(m_dir / "badge.gif") << "GIF89a";
  s.WriteString(kSettingSection, "徽章圖", "badge.gif");
  u = ReadStartupUnlock(s, m_dir.string());
  EXPECT_EQ(u.level, 2);
  EXPECT_EQ(u.customName, 1);
  EXPECT_EQ(u.badgeKind, 1);
  EXPECT_EQ(u.badgePath, (m_dir / "badge.gif").string());
  ToolsPages pages;
  int titlesUnlock = 0;
  bool customName = false;
  ApplyStartupUnlock(u, titlesUnlock, customName, pages);
  EXPECT_EQ(titlesUnlock, 2);
  EXPECT_TRUE(customName);
  EXPECT_EQ(pages.FeedButtonCaption, "定速飼養改");
  // Values that are not exactly a marker read as not earned.
  s.WriteString(kTitleSection, kTitleMantis, "1");
  EXPECT_FALSE(TitleHeld(s, kTitleMantis));
}

TEST(BadgePicture, PathRules) {
  EXPECT_EQ(ResolveBadgePicture("a.gif", "/x").path, "/x/a.gif");
  EXPECT_EQ(ResolveBadgePicture("a.gif", "/x").kind, 1);
  EXPECT_EQ(ResolveBadgePicture("C:\\p\\a.bmp", "/x").path, "C:\\p\\a.bmp");
  EXPECT_EQ(ResolveBadgePicture("C:\\p\\a.bmp", "/x").kind, 2);
  EXPECT_EQ(ResolveBadgePicture("a.GIF", "/x").kind, 1);
  // The suffix is the name's ending, nothing after it.
  for (const char* name : {"x.gifxx", "a.gifx", "a.bmp1", "a.gif.png", "gif", ""})
    EXPECT_EQ(ResolveBadgePicture(name, "/x").kind, 0) << name;
}

TEST_F(Titles, BadgePictureFileChecks) {
  // One check for 稱號圖 and 徽章圖: a regular file of a picture's size with a known suffix.
  std::ofstream(m_dir / "ok.gif") << "GIF89a";
  std::ofstream(m_dir / "empty.gif");
  std::ofstream(m_dir / "big.bmp") << std::string(kMaxSettingsPictureBytes + 1, 'B');
  std::filesystem::create_directory(m_dir / "dir.gif");
  ASSERT_EQ(mkfifo((m_dir / "fifo.gif").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", m_dir / "zero.bmp");
  std::filesystem::create_symlink(m_dir / "ok.gif", m_dir / "link.gif");
  std::filesystem::copy_file(m_dir / "ok.gif", m_dir / "ok.gifxx");
  const std::string dir = m_dir.string();
  struct Case {
    const char* name;
    bool usable;
  } cases[] = {{"ok.gif", true},    {"link.gif", true},  {"empty.gif", false},
               {"big.bmp", false},  {"dir.gif", false},  {"fifo.gif", false},
               {"zero.bmp", false}, {"ok.gifxx", false}, {"missing.gif", false}};
  for (const Case& c : cases)
    EXPECT_EQ(UsableBadgePicture(ResolveBadgePicture(c.name, dir)), c.usable) << c.name;

  // Both settings go through it: a FIFO named as 徽章圖 is ignored at start-up, as the
  // 稱號圖 of the titles page is.
  store.WriteString(kManualSection, kManualFreedom, ManualMarker(kManualFreedom));
  store.WriteString(kSettingSection, "徽章圖", "fifo.gif");
  EXPECT_EQ(ReadStartupUnlock(store, dir).badgePath, "");
  store.WriteString(kSettingSection, "徽章圖", "ok.gif");
  EXPECT_EQ(ReadStartupUnlock(store, dir).badgePath, (m_dir / "ok.gif").string());
}

}  // namespace

namespace {

TEST_F(Titles, EngineHookAndActivation) {
  SettingsStore s((m_dir / "hook.ini").string());
  TitlesSession session;
  SessionRig rig;
  ToolsPages& pages = rig.pages;
  MainForm& main = rig.main;
  main.StatsField = kActivationPhrase;
  ASSERT_TRUE(ActivateFromStatsField(s, session, main, pages));
  EXPECT_TRUE(session.activated);
  EXPECT_EQ(pages.TitlesHint, "下一個：夢中情人小蝙蝠");
  // Hand-deactivated in the file: the run's flag writes the word again.
  s.DeleteKey(kFanSection, kActivationKey);

  EngineSession& ctx = rig.ctx;
  EngineState& state = rig.state;
  AnswerTables& answers = rig.answers;
  auto hook = TitlesAwardHook(s, session, pages);
  main.NameLabel = "小蝙蝠";
  state.levelledPath = true;
  Candidate c;
  c[Candidate::kTotal] = 105;
  answers.candidates.push_back(c);
  EXPECT_FALSE(hook(ctx));
  EXPECT_TRUE(TitlesActive(s));
  EXPECT_EQ(s.ReadString(kFanSection, "小蝙蝠"), "3");

  main.StatsField = Holders()[0].code;
  EXPECT_TRUE(AcceptHolderCode(s, session, main, 0, pages));
  EXPECT_EQ(main.TitleLabel, std::string("歡迎你，") + Holders()[0].caption);
  EXPECT_EQ(pages.Badges[0].picture, "chcy");
}

}  // namespace
