/*
 * Decides which titles, colours and secret-manual stages a player has earned, and records them in
 * the settings store. A title counts as held only when its key stores the exact marker string that
 * TitleMarker gives. AwardAfterCalculation is the entry point after each calculation: it may write
 * the activation value, then AwardTitles records the species name, checks discoveries, the manual
 * score, the old-user rule and the species sets. All of these share one message string m, and a
 * non-empty m stops PaySet and the colour rules, so at most one set or colour title is paid per
 * call. Every read and write is its own store operation, so a grant and the deletion of its
 * members are separate writes.
 */
#include "titles/titles.h"

#include <algorithm>
#include <map>

#include "common/numberparse.h"
#include "common/text.h"
#include "common/toolspages.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

// ---- markers -------------------------------------------------------------------
// Every marker is fixed forever: stored files keep their meaning across versions.

const std::map<std::string, std::string>& TitleMarkers() {
  // Built once on first use. Only these keys have markers, so TitleHeld is false for any other
  // key, including kTitleColour, which stores a colour word instead.
  static const std::map<std::string, std::string> markers = {
      {kTitleBat, "1"},
      {kTitleMantis, "ZV稱號·螳螂·01"},
      {kTitleUndead, "ZV稱號·不死·02"},
      {kTitleCactus, "ZV稱號·仙人掌·03"},
      {kTitleMouse, "ZV稱號·愛鼠·04"},
      {kTitleSlime, "ZV稱號·史萊姆·05"},
      {kTitleMetal, "ZV稱號·金屬·06"},
      {kTitleCard, "ZV稱號·閃卡·07"},
      {kTitleShandi, "ZV稱號·香蒂·08"},
      {kTitleStudy, "ZV稱號·學習·09"},
      {kTitleLibrary, "ZV稱號·寵物庫·10"},
      {kTitleOldUser, "ZV稱號·老用戶·11"},
      {kTitleNewField, "ZV稱號·新領域·12"},
      {kTitlePictures, "ZV稱號·圖鑒·13"},
      {kTitleGoblin1, "ZV稱號·哥布林·14"},
      {kTitleGoblin2, "ZV稱號·哥布林·15"},
      {kTitleGoblin3, "ZV稱號·哥布林·16"},
      {kTitleDragon, "ZV稱號·龍族·17"},
      {kTitleJade1, "ZV稱號·點睛·18"},
      {kTitleJade2, "ZV稱號·碎玉·19"},
  };
  return markers;
}

// An absent key reads as "0", which no marker equals and which FirstInteger turns into 0.
std::string Read(const SettingsStore& store, const char* section, const std::string& key) {
  return store.ReadString(section, key, "0");
}

int ReadCount(const SettingsStore& store, const char* section, const std::string& key) {
  return FirstInteger(Read(store, section, key));
}

void WriteCount(SettingsStore& store, const char* section, const std::string& key, int value) {
  store.WriteString(section, key, std::to_string(value));
}

// Keys of "寵物愛好者" that are not species records: a species (a custom one, say)
// named like them must not overwrite the layer's own bookkeeping.
bool ReservedFanKey(const std::string& name) {
  // Only exact matches are reserved. AwardTitles skips writing "1" under these names, so a species
  // named like one of them cannot overwrite the counters and settings stored in the same section.
  static const char* const kReserved[] = {kActivationKey, "新寵物和研究", "計算次數", "自選寵物",
                                          "自訂名",       "最前",         "閱讀說明"};
  for (const char* k : kReserved)
    if (name == k) return true;
  return false;
}

struct Member {
  const char* name;
  // Multiplies the stored count, so one record of a weight-2 species such as 鼠王 counts as two
  // members.
  int weight;
};
using Members = std::vector<Member>;

// Sum of the listed species keys (a missing key counts 0).
int SetSum(const SettingsStore& store, const Members& members) {
  int sum = 0;
  // Example for kMouse: 大地鼠, 寶石鼠, 水藍鼠 and 鼠王 each stored as "1" give 1+1+1+2 = 5, enough for the
  // mouse title.
  for (const Member& m : members) sum += ReadCount(store, kFanSection, m.name) * m.weight;
  return sum;
}

// Deleting the members after a pay means the set must be collected again. Species shared with
// another set (水藍鼠 and 鼠王 are in both mouse and card) are lost to that set too.
void DeleteMembers(SettingsStore& store, const Members& members) {
  for (const Member& m : members) store.DeleteKey(kFanSection, m.name);
}

// a is taken by value, so the result is a new list and the named sets stay unchanged.
Members Concat(Members a, const Members& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Species sets. Some species are catalogued with a "(陸)" suffix or another
// spelling; those names are listed beside the plain one so either counts.
const Members kMantis = {{"螳螂", 1}, {"赤目螳螂", 1}, {"殺人螳螂", 1}, {"死灰螳螂", 1}, {"致命螳螂", 1}};
const Members kMouse = {{"大地鼠", 1}, {"火焰鼠", 1},     {"寶石鼠", 1},     {"惡夢鼠", 1},
                        {"水藍鼠", 1}, {"改造大地鼠", 1}, {"改造火焰鼠", 1}, {"鼠王", 2}};
const Members kCard = {{"丸子炸彈", 1}, {"貓熊", 1}, {"丘比特", 1}, {"水藍鼠", 1}, {"地精", 1},
                       {"水精", 1},     {"火精", 1}, {"風精", 1},   {"鼠王", 2}};
const Members kCactus = {
    {"兇暴仙人掌", 1}, {"武術仙人掌", 1}, {"兔耳仙人掌", 1}, {"印地安仙人掌", 1}, {"火焰舞者", 1}};
const Members kBat = {{"小蝙蝠", 1}};
const Members kSlime = {{"史萊姆", 1},
                        {"液態史萊姆", 1},
                        {"果凍史萊姆", 1},
                        {"布丁史萊姆", 1},
                        {"改造史萊姆", 1},
                        {"疾風迅雷之史萊姆", 1},
                        {"疾風迅雷之史萊姆(陸)", 1},
                        {"交叉反擊之史萊姆", 1},
                        {"交叉反擊之史萊姆(陸)", 1},
                        {"暴力史萊姆", 1},
                        {"暴力史萊姆(陸)", 1}};
const Members kMetal = {{"血腥之刃", 1},   {"火焰之刃", 1}, {"嚇人箱", 1},   {"兔耳嚇人箱", 1},
                        {"純白嚇人箱", 5}, {"潛盾", 1},     {"強盾", 1},     {"神盾", 1},
                        {"鐵剪螃蟹", 1},   {"水晶螃蟹", 1}, {"惡魔螃蟹", 1}, {"改造旋律影子", 1}};
const Members kUndead = {{"僵屍", 1},     {"腐屍", 1},   {"喪屍", 1},     {"食屍鬼", 1}, {"木乃伊", 1},
                         {"幽靈", 1},     {"鬼靈", 1},   {"亡靈", 1},     {"死靈", 1},   {"改造僵屍", 1},
                         {"武裝骷髏", 1}, {"血骷髏", 1}, {"骷髏海盜", 1}, {"斬首者", 1}, {"鐮刀魔", 1}};
const Members kShandi = {
    {"改造大地鼠", 1}, {"改造火焰鼠", 1},   {"改造地獄妖犬", 2}, {"改造僵屍", 1},       {"改造掃把蝙蝠", 1},
    {"改造黃蠍", 1},   {"改造水蜘蛛", 1},   {"改造樹精", 1},     {"改造綠色口臭鬼", 1}, {"改造史萊姆", 1},
    {"改造陰影", 1},   {"改造旋律影子", 2}, {"改造蜥蜴戰士", 2}, {"改造寒冰翼龍", 1},   {"改造烈風哥布林", 1},
    {"改造盜賊", 1},   {"改造鳥人", 1}};
const Members kGoblin1 = {{"哥布林", 1}, {"火焰哥布林", 1}, {"紅帽哥布林", 1}, {"烈風哥布林", 1}};
const Members kGoblin2Extra = {{"巨人", 1},       {"單眼巨人", 1}, {"泰坦巨人", 1}, {"亞特拉斯巨神", 1},
                               {"盜賊", 1},       {"山賊", 1},     {"海盜", 1},     {"破壞狂", 1},
                               {"大型半獸人", 1}, {"豬鬼", 1},     {"鋼鬼", 1},     {"半獸人", 1}};
const Members kGoblin3Extra = {{"鳥人", 1},     {"幻歌妖", 1},   {"狠毒鳥人", 1},
                               {"烈風鳥人", 1}, {"黑暗鳥人", 1}, {"改造鳥人", 1}};
const Members kDragon = {{"蜥蜴戰士", 1}, {"蜥蜴鬥士", 1}, {"蜥蜴武士", 1}, {"獵豹蜥蜴", 1}, {"翼龍", 1},
                         {"烈風翼龍", 1}, {"火焰翼龍", 1}, {"大地翼龍", 1}, {"寒冰翼龍", 1}, {"雛龍", 1}};
const Members kJadeA = {{"土蜘蛛", 1}, {"水蜘蛛", 1}, {"火蜘蛛", 1}, {"風蜘蛛", 1},   {"冰怪", 1},
                        {"銀怪", 1},   {"金怪", 1},   {"鐮刀魔", 1}, {"暗黑僧侶", 1}, {"斬首者", 1}};
const Members kJadeB = {{"冥界死神", 1}, {"岩石鯊", 1}};
const Members kJadeC = {{"雛鳥", 1}, {"鴨嘴獸", 1}, {"小鴨子", 1}, {"小兔子", 1}};
const Members kJadeD = {{"火蜥蜴", 1},   {"毒蜥蜴", 1},   {"冰蜥蜴", 1},   {"金屬蜥蜴", 1}, {"鐵獅", 1},
                        {"跳跳地雷", 1}, {"拉賈魟怪", 1}, {"魔術機甲", 1}, {"魔術機丙", 1}};
const Members kJadeE = {
    {"魔法師之鬼", 1}, {"德魯伊之鬼", 1}, {"德魯依之鬼", 1}, {"紅鬼", 1}, {"巫師之鬼", 1}};
const Members kJadeF = {{"尤拉蝙蝠", 2}, {"歐圖蝙蝠", 2}, {"改造樹精", 1}};
const Members kWhite = {{"北極熊", 2},   {"地獄妖犬", 1}, {"木乃伊", 1},   {"骷髏戰士", 1}, {"亡靈", 1},
                        {"丘比特", 1},   {"天使蝙蝠", 1}, {"兔耳蝙蝠", 1}, {"慘白樹精", 1}, {"純白嚇人箱", 1},
                        {"銀怪", 1},     {"鐵剪螃蟹", 1}, {"翼龍", 1},     {"烈風鳥人", 1}, {"棉球", 1},
                        {"金屬蜥蜴", 1}, {"皮皮地雷", 1}, {"牛奶粉怪", 1}, {"巫師之鬼", 1}};
const Members kBlackCore = {{"赤目黑熊", 1}, {"惡魔蝙蝠", 1}, {"改造旋律影子", 1}, {"黑暗鳥人", 1}};
const Members kBlackExtra = {{"暗影", 1},     {"陰影", 1},       {"旋律影子", 1},      {"薩普地雷", 1},
                             {"暗黑龍骨", 1}, {"魔法師之鬼", 1}, {"改造陰影", 1},      {"天狼星", 1},
                             {"改造幻影", 1}, {"露比克隆體", 1}, {"露比克隆體(陸)", 1}};
const Members kFlame = {{"羅刹", 1},       {"赤熊", 1},      {"火焰鼠", 1},     {"地獄獵犬", 1},
                        {"血骷髏", 1},     {"鬼靈", 1},      {"血魔", 1},       {"迷你蝙蝠", 1},
                        {"紅蠍", 1},       {"殺人螳螂", 1},  {"火蜘蛛", 1},     {"火焰舞者", 1},
                        {"果凍史萊姆", 1}, {"火精", 1},      {"大炸彈", 1},     {"火焰之刃", 1},
                        {"惡魔螃蟹", 1},   {"火焰翼龍", 1},  {"火焰哥布林", 1}, {"亞特拉斯巨神", 1},
                        {"狠毒鳥人", 1},   {"鍬型蟲", 1},    {"拉扎魟怪", 1},   {"葡萄酒粉怪", 1},
                        {"改造火焰鼠", 1}, {"改造大炸彈", 1}};
const Members kIce = {
    {"貓妖", 1},       {"惡夢鼠", 1},       {"水藍鼠", 1},   {"喪屍", 1},         {"幽靈", 1},
    {"水藍鳥魔", 1},   {"墮天使", 1},       {"海蝙蝠", 1},   {"藍蠍", 1},         {"死亡蜂", 1},
    {"水蜘蛛", 1},     {"致命螳螂", 1},     {"冰冷樹精", 1}, {"人魔草", 1},       {"液態史萊姆", 1},
    {"水精", 1},       {"寶貝炸彈", 1},     {"寒冰翼龍", 1}, {"冰怪", 1},         {"水晶螃蟹", 1},
    {"蜥蜴鬥士", 1},   {"單眼巨人", 1},     {"幻歌妖", 1},   {"獨角獸", 1},       {"海底龜", 1},
    {"暗黑僧侶", 1},   {"岩地跑者", 1},     {"掘地蟲", 1},   {"水藍菇", 1},       {"迷你龍", 1},
    {"改造水蜘蛛", 1}, {"改造寒冰翼龍", 1}, {"改造貓妖", 1}, {"改造水藍鳥魔", 1}, {"改造水藍菇", 1}};

// Title weights toward the secret-manual score.
struct Weight {
  const char* key;
  int weight;
};
// Goblin step one weighs 0, while the old-user title and jade step two weigh 2. The colour and the
// unlock level are added in ManualScore.
constexpr Weight kWeights[] = {
    {kTitleBat, 1},     {kTitleMantis, 1},  {kTitleUndead, 1},   {kTitleCactus, 1},   {kTitleMouse, 1},
    {kTitleSlime, 1},   {kTitleMetal, 1},   {kTitleCard, 1},     {kTitleShandi, 1},   {kTitleStudy, 1},
    {kTitleLibrary, 1}, {kTitleOldUser, 2}, {kTitleNewField, 1}, {kTitlePictures, 1}, {kTitleGoblin1, 0},
    {kTitleGoblin2, 1}, {kTitleGoblin3, 1}, {kTitleDragon, 1},   {kTitleJade1, 1},    {kTitleJade2, 2},
};

void Grant(SettingsStore& store, const char* title) {
  store.WriteString(kTitleSection, title, TitleMarker(title));
}

constexpr const char* kPoisonFormula = "max(2,取整[BP總和(野寵包括小數點)*0.4-12)]*(0.9或1.0或1.1)";

// A hint of the manual. Older versions wrote one promising a ranking behind the
// keys Z, O, R that the program never had; a file holding it gets this true one.
constexpr const char* kWorldHint = "在寵物資料視窗的搜尋框輸入拼音首字（例如 hr），就能找到寵物（虎人）";
constexpr const char* kUntrueWorldHint = "在寵物資料視窗依次按下 Z、O、R 三鍵，會看見不一樣的排行";

// Works in stages by score s. Each stage is guarded by a stored value, so its writes happen once,
// and m ends as the message of the last stage reached in this call.
void SecretManual(SettingsStore& store, int s, std::string& m) {
  // The untrue hint is replaced on any call, whatever the score.
  if (store.ReadString(kManualSection, "世界Zorvane") == kUntrueWorldHint)
    store.WriteString(kManualSection, "世界Zorvane", kWorldHint);
  // From 5 on, the seal marker is rewritten on every call and no message is set.
  if (s >= 5) store.WriteString(kManualSection, kManualSeal, ManualMarker(kManualSeal));
  // Stage 7 runs again whenever the stored formula differs from kPoisonFormula, and each time it
  // also overwrites 自選寵物 in the fan section.
  if (s >= 7 && store.ReadString(kManualSection, "精確中毒公式") != kPoisonFormula) {
    store.WriteString(kFanSection, "自選寵物", "，小蝙蝠，亞特拉斯巨神，");
    store.WriteString(kManualSection, "請愛惜密集", "僅給予熱愛探索的你以探索的果實，請勿外傳");
    store.WriteString(kManualSection, "精確中毒公式", kPoisonFormula);
    store.WriteString(kManualSection, "中毒公式運用", "殺血少的單位以及抓野寵時的極快、極准檔次篩選");
    store.WriteString(kManualSection, "世界Zorvane", kWorldHint);
    m = "對寵物充滿愛的人";
  }
  if (s >= 10 && !ManualOn(store, kManualMastery)) {
    store.WriteString(kManualSection, kManualMastery, ManualMarker(kManualMastery));
    m = "高度掌握，闊別舊世界";
  }
  if (s >= 15 && store.ReadString(kManualSection, "“登錄敏”") != "最大差值139敏") {
    store.WriteString(kManualSection, "“登錄敏”", "最大差值139敏");
    store.WriteString(kManualSection, "方法論1", "先假設，再用資料否定它，留下的才是答案");
    store.WriteString(kManualSection, "方法論2", "一次只改變一個條件，其餘保持不動");
    store.WriteString(kManualSection, "方法論3", "同一隻寵物在不同等級的資料互相印證");
    store.WriteString(kManualSection, "方法論4", "記錄每一次失敗，它們劃出了可能的邊界");
    m = "完全的支配者";
  }
  // Requires the score to equal 20 and freedom not yet to be on. It also writes the badge defaults
  // when unset and the 稱號圖 and 稱號提示 settings that the titles page reads.
  if (s == 20 && !ManualOn(store, kManualFreedom)) {
    store.WriteString(kManualSection, kManualFreedom, ManualMarker(kManualFreedom));
    store.WriteString(kManualSection, "抗魔", "1抗魔即可獲取極大修正");
    WriteBadgeDefaultsIfUnset(store);
    store.WriteString(kSettingSection, "稱號圖", "圖片位址");
    store.WriteString(kSettingSection, "稱號提示", "懸停顯示");
    store.WriteString("智慧規則", "寵物1",
                      "火龍蜥,50 52 50 52.[說明 "
                      "最多150條，四個資料分別是野生識別等級範圍和練了之後識別等級範圍，0表示遮罩]");
    m = kFreedomMessage;
  }
  // From 21 on, every call sets m, which also keeps SpeciesSets from paying in that call.
  if (s >= 21) m = kFreedomMessage;
}

// Once the title is held this returns first, so 計算次數 stops counting.
void OldUser(SettingsStore& store, const AwardInput& in, std::string& m) {
  if (TitleHeld(store, kTitleOldUser)) return;
  int count = ReadCount(store, kFanSection, "計算次數");
  // In retry mode the counter is read without being increased.
  if (!in.retryModeAnswers) WriteCount(store, kFanSection, "計算次數", ++count);
  // Points: 2 for more than 1000 calculations, 1 for more than 50 new pets and research, and 1 for
  // each version key that stores its word; 4 points earn the title. Example: 1001 calculations and
  // two matching versions give 2+2 = 4.
  int o = count > 1000 ? 2 : 0;
  if (ReadCount(store, kFanSection, "新寵物和研究") > 50) ++o;
  static const char* const kVersions[7][2] = {{"3.05", "序"}, {"3.06", "破"}, {"3.07", "急"},  {"3.08", "終"},
                                              {"3.09", "極"}, {"3.10", "新"}, {"3.11", "自由"}};
  for (const auto& v : kVersions)
    if (store.ReadString(kVersionSection, v[0]) == v[1]) ++o;
  if (o >= 4) {
    Grant(store, kTitleOldUser);
    // Sets m without checking it first, so it replaces any earlier message and blocks the species
    // sets.
    m = "~感謝您長期使用~";
  }
}

// One simple rule: pays when the test holds, grants, deletes its members.
bool PaySet(SettingsStore& store, const Members& members, bool pays, const char* title, const char* message,
            std::string& m) {
  // Returns false without writing when m already holds a message or the test failed, and true only
  // when it granted.
  if (!m.empty() || !pays) return false;
  Grant(store, title);
  m = message;
  DeleteMembers(store, members);
  return true;
}

void SpeciesSets(SettingsStore& store, std::string& m) {
  auto sum = [&](const Members& ms) { return SetSum(store, ms); };
  // Mantis and cactus need a sum of exactly 5, while the other sets use thresholds. The order of
  // these calls decides which of two payable sets wins, because only the first one pays.
  PaySet(store, kMantis, sum(kMantis) == 5, kTitleMantis, "！螳螂愛好者！~ ^o^", m);
  PaySet(store, kMouse, sum(kMouse) >= 5, kTitleMouse, "~法蘭愛鼠協會會員~", m);
  PaySet(store, kCard, sum(kCard) >= 8, kTitleCard, "*迷戀閃卡*", m);
  PaySet(store, kCactus, sum(kCactus) == 5, kTitleCactus, "~滿身傷痕的仙人掌~ Q_Q", m);
  PaySet(store, kBat, sum(kBat) >= 20, kTitleBat, "~夢中情人小蝙蝠~", m);
  PaySet(store, kSlime, sum(kSlime) >= 4, kTitleSlime, "~變態史萊姆控~ -O-", m);
  PaySet(store, kMetal, sum(kMetal) >= 7, kTitleMetal, "~！金屬帝！~ ", m);
  PaySet(store, kUndead, sum(kUndead) >= 7, kTitleUndead, "~不死君王~", m);
  PaySet(store, kShandi, sum(kShandi) >= 10, kTitleShandi, "~裘瑟貝的乖孫女香蒂~", m);

  // Goblins: the three sums are read in one pass, before any deletion.
  const Members g2 = Concat(kGoblin1, kGoblin2Extra);
  const Members g3 = Concat(g2, kGoblin3Extra);
  // g2 and g3 include kGoblin1, so once step one deletes those keys they count again only after
  // being re-recorded. Each step needs the previous title to be held before this call, because m
  // blocks a second pay in the same call.
  const int G1 = sum(kGoblin1), G2 = sum(g2), G3 = sum(g3);
  PaySet(store, kGoblin1, G1 == 4, kTitleGoblin1, "哥布林小弟", m);
  PaySet(store, g2, G2 >= 8 && TitleHeld(store, kTitleGoblin1), kTitleGoblin2, "哥布林槍手", m);
  PaySet(store, g3, G3 >= 20 && TitleHeld(store, kTitleGoblin2), kTitleGoblin3, "哥布林大哥", m);

  PaySet(store, kDragon, sum(kDragon) >= 8, kTitleDragon, "~稀有龍族守護人~", m);

  // The jade rules need the dragon, card and mouse titles plus goblin step two or three, and no
  // message yet.
  if (m.empty() && TitleHeld(store, kTitleDragon) && TitleHeld(store, kTitleCard) &&
      TitleHeld(store, kTitleMouse) && (TitleHeld(store, kTitleGoblin3) || TitleHeld(store, kTitleGoblin2))) {
    // Running totals in which kJadeC and kJadeE each add at most 2. Example: A = 5, then +2 gives
    // 7, +4 capped to +2 gives 9, +3 gives 12, +3 capped to +2 gives 14, and one 尤拉蝙蝠 (weight 2)
    // gives 16, enough for step two.
    const int A = sum(kJadeA);
    const int B = A + sum(kJadeB);
    const int C = std::min(B + 2, B + sum(kJadeC));
    const int D = C + sum(kJadeD);
    const int E = std::min(D + 2, D + sum(kJadeE));
    const int F = E + sum(kJadeF);
    // A reaching 8 on its own gives step one and is checked first. Step two deletes only the B to
    // F members, keeps the kJadeA counts and removes the step-one title.
    if (A >= 8) {
      PaySet(store, kJadeA, true, kTitleJade1, "點睛碎玉", m);
    } else if (F >= 16) {
      const Members added = Concat(Concat(Concat(Concat(kJadeB, kJadeC), kJadeD), kJadeE), kJadeF);
      if (PaySet(store, added, true, kTitleJade2, "碎玉點睛", m)) store.DeleteKey(kTitleSection, kTitleJade1);
    }
  }

  if (!m.empty()) return;
  const std::string colour = ColourHeld(store);
  // White, flame and ice can replace black or no colour, but black is paid only when no colour is
  // held. Each pay stores the colour word itself rather than a marker.
  const bool openOrBlack = colour == "0" || colour == "漆黑";
  auto payColour = [&](const Members& members, bool pays, const char* word, const char* message) {
    if (!m.empty() || !pays) return;
    store.WriteString(kTitleSection, kTitleColour, word);
    m = message;
    DeleteMembers(store, members);
  };
  payColour(kWhite, openOrBlack && sum(kWhite) >= 13, "白夜叉", "~白夜叉~");
  const Members black = Concat(kBlackCore, kBlackExtra);
  // Black pays at 8 over core and extra together, or with a sum of 4 over the four core species.
  payColour(black, colour == "0" && (sum(black) >= 8 || sum(kBlackCore) == 4), "漆黑", "~漆黑~");
  payColour(kFlame, openOrBlack && sum(kFlame) >= 13, "烈焰", "~紅翼天~");
  payColour(kIce, openOrBlack && sum(kIce) >= 13, "寒冰", "~嚴正之蒼~");
}

}  // namespace

// Reads with default "1", so the defaults are written when the key is absent or still holds "1". A
// picture the player has set is kept.
void WriteBadgeDefaultsIfUnset(SettingsStore& store) {
  if (store.ReadString(kSettingSection, "徽章圖", "1") != "1") return;
  store.WriteString(kSettingSection, "徽章圖", "圖片位址，尺寸14*14，格式bmp/gif");
  store.WriteString(kSettingSection, "徽章提示", "懸停顯示");
  store.WriteString(kSettingSection, "版本歡迎", "顯示版本內容");
}

std::string TitleMarker(const std::string& titleKey) {
  const auto& m = TitleMarkers();
  const auto it = m.find(titleKey);
  return it == m.end() ? std::string() : it->second;
}

// Differs from the study title's marker, so TitleHeld stays false at the half step.
std::string StudyHalfMarker() { return "ZV稱號·學習·半"; }

// Any other key gets "", which ManualOn treats as never on.
std::string ManualMarker(const std::string& key) {
  if (key == kManualSeal) return "ZV秘笈·封印·開";
  if (key == kManualMastery) return "ZV秘笈·精通·開";
  if (key == kManualFreedom) return "ZV秘笈·自由·開";
  return {};
}

bool TitleHeld(const SettingsStore& store, const std::string& titleKey) {
  const std::string marker = TitleMarker(titleKey);
  // The empty-marker check keeps an unknown key from matching an empty stored value.
  return !marker.empty() && store.ReadString(kTitleSection, titleKey, "0") == marker;
}

std::string ColourHeld(const SettingsStore& store) {
  const std::string c = store.ReadString(kTitleSection, kTitleColour, "0");
  // Any stored word other than the four colours reads as "0".
  return c == "漆黑" || c == "白夜叉" || c == "烈焰" || c == "寒冰" ? c : std::string("0");
}

bool ManualOn(const SettingsStore& store, const std::string& key) {
  const std::string marker = ManualMarker(key);
  return !marker.empty() && store.ReadString(kManualSection, key, "0") == marker;
}

bool TitlesActive(const SettingsStore& store) {
  return store.ReadString(kFanSection, kActivationKey, "0") == kActivationWord;
}

// Adds up kWeights over the held titles, then adds 1 for black, 2 for any other colour, and 1 at
// unlock level 1.
int ManualScore(const SettingsStore& store, int unlockLevel) {
  int s = 0;
  for (const Weight& w : kWeights)
    if (TitleHeld(store, w.key)) s += w.weight;
  const std::string colour = ColourHeld(store);
  if (colour == "漆黑")
    s += 1;
  else if (colour != "0")
    s += 2;
  if (unlockLevel == 1) s += 1;
  return s;
}

AwardOutcome AwardTitles(SettingsStore& store, const AwardInput& in) {
  AwardOutcome out;
  std::string m;
  const std::string& name = in.nameLabel;
  // Ordinary names are stored as "1" in the fan section. 小蝙蝠 and 自訂 only increase counters, and
  // 寵物名字 records nothing.
  if (name != "小蝙蝠" && name != "自訂" && name != "寵物名字") {
    if (!name.empty() && !ReservedFanKey(name)) store.WriteString(kFanSection, name, "1");
  } else if (name != "寵物名字") {
    if (name == "小蝙蝠") {
      // A first total of 105 adds 3 to the 小蝙蝠 count instead of 1.
      const int add = in.firstTotal && *in.firstTotal == 105 ? 3 : 1;
      WriteCount(store, kFanSection, "小蝙蝠", ReadCount(store, kFanSection, "小蝙蝠") + add);
    }
    WriteCount(store, kFanSection, "新寵物和研究", ReadCount(store, kFanSection, "新寵物和研究") + 1);
  }
  // The order matters: a message set by a discovery, the manual or the old-user rule keeps
  // SpeciesSets from paying in this call.
  RecordSpeciesDiscovery(store, name, m);
  // The score is taken before any set is paid in this call.
  SecretManual(store, ManualScore(store, in.unlockLevel), m);
  OldUser(store, in, m);
  SpeciesSets(store, m);
  // Any message asks the caller to rebuild the page and show the tip.
  if (!m.empty()) {
    out.message = m;
    out.rebuildPage = true;
    out.tipShown = true;
  }
  return out;
}

bool AwardAfterCalculation(SettingsStore& store, bool activatedThisRun, const AwardInput& in,
                           ToolsPages& pages, std::string& statusLine, bool fullDataMode,
                           const std::string& exeDir) {
  // Activation is written first, so this same calculation can already award titles.
  if (activatedThisRun) store.WriteString(kFanSection, kActivationKey, kActivationWord);
  // Nothing is awarded while titles are off or once the page shows every title collected.
  if (!TitlesActive(store) || pages.TitlesHint == kAllCollected) return false;
  const AwardOutcome out = AwardTitles(store, in);
  if (out.message.empty()) return false;
  statusLine = out.message;
  // The page is rebuilt from the store after the writes, since RebuildTitlesPage takes its own
  // snapshot of the file.
  RebuildTitlesPage(store, pages, fullDataMode, exeDir);
  return true;
}

bool AwardStudy(SettingsStore& store, int counter) {
  // At 10 the half marker is written unless the full title is held. At 20 the full title is
  // written whatever is stored. Other counts do nothing.
  if (counter == 10 && !TitleHeld(store, kTitleStudy)) {
    store.WriteString(kTitleSection, kTitleStudy, StudyHalfMarker());
    return true;
  }
  if (counter == 20) {
    Grant(store, kTitleStudy);
    return true;
  }
  return false;
}

bool AwardLibrary(SettingsStore& store, int entriesRead) {
  // Needs more than 12 entries read, and a title already held is not rewritten.
  if (entriesRead <= 12 || TitleHeld(store, kTitleLibrary)) return false;
  Grant(store, kTitleLibrary);
  return true;
}

bool AwardNewField(SettingsStore& store, std::string& statusLine) {
  // The title is granted only once; later calls return false and leave statusLine untouched.
  if (TitleHeld(store, kTitleNewField)) return false;
  Grant(store, kTitleNewField);
  statusLine = kNewFieldStatus;
  return true;
}

bool TryActivate(SettingsStore& store, const std::string& statsText) {
  // The stats text is compared after Trim and must otherwise equal the phrase exactly.
  if (Trim(statsText) != kActivationPhrase) return false;
  store.WriteString(kFanSection, kActivationKey, kActivationWord);
  return true;
}

}  // namespace zorvane
