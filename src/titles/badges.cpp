// The titles page (`RebuildTitlesPage`), holder records, picture discoveries and the unlock
// level read at start-up.
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/numberparse.h"
#include "common/toolspages.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

namespace zorvane {
namespace {

// One row of the badge order.
struct BadgeRow {
  const char* title;  ///< title key; nullptr for the grouped rows below
  // The picture name put into a badge place when the title is held. It is a picture name rather
  // than a file, since put leaves pictureIsFile false for these rows.
  const char* picture;
  const char* hint;
  // The page hint while this title is the first one missing. It can differ from hint, as in the
  // card row.
  const char* next;
  // Rows marked true are left out of the badge places and of the next-title walk unless full data
  // mode is on, but they still count toward the earned total n.
  bool fullDataOnly;
};

// Fourteen title rows in the order badges are placed and the next title is sought. The goblin,
// dragon, jade and colour titles are handled after these rows in RebuildTitlesPage.
constexpr BadgeRow kSimpleRowsA[] = {
    {kTitleBat, "chxbf", "夢中情人小蝙蝠", "下一個：夢中情人小蝙蝠", false},
    {kTitleMantis, "chtl", "螳螂愛好者", "下一個：螳螂愛好者", false},
    {kTitleUndead, "chbsjw", "不死君王", "下一個：不死君王", false},
    {kTitleCactus, "chxrz", "滿身傷痕的仙人掌", "下一個：滿身傷痕的仙人掌", false},
    {kTitleMouse, "chasxh", "法蘭愛鼠協會會員", "下一個：法蘭愛鼠協會會員", false},
    {kTitleSlime, "chslm", "變態史萊姆控", "下一個：變態史萊姆控", false},
    {kTitleMetal, "chjsd", "金屬帝", "下一個：金屬帝", false},
    {kTitleCard, "chsk", "迷戀閃卡", "下一個：閃卡愛好者", false},
    {kTitleShandi, "chxd", "乖孫女香蒂", "下一個：乖孫女香蒂", false},
    {kTitleStudy, "chzx", "愛學習的火眼金睛", "下一個：仔細學習使用說明", false},
    {kTitleLibrary, "chcwk", "寵物庫構建良好", "下一個：寵物庫構建良好", false},
    {kTitleOldUser, "chlyh", "鳴謝老用戶", "下一個：老用戶", false},
    {kTitleNewField, "chxly", "邁向新的領域", "下一個：邁向新的領域", false},
    {kTitlePictures, "tdch", "歷史和現在的持有者", "下一個：計算影子、魔箱子、嚇人箱、樹精與液態史萊姆",
     true},
};

// Kept in a fixed order: AnyHolder reports the caption of the last holder found, so with both
// recorded the second caption is shown.
const std::vector<Holder> kHolders = {
    {"Tessik", "zv-holder-tessik-0311", "Tessik·持有者·壹", "初代的持有者 Tessik"},
    {"Zorvane", "zv-holder-zorvane-1130", "Zorvane·持有者·貳", "現在的持有者 Zorvane"},
};

// Discovery index i pairs with group i of RecordSpeciesDiscovery and with the picture-code ranges
// of RecordDiscovery. All five markers together earn the pictures title.
constexpr std::array<Discovery, 5> kDiscoveries = {{
    {"影子", "ZV揭秘·影子"},
    {"魔箱子", "ZV揭秘·魔箱子"},
    {"箱子", "ZV揭秘·箱子"},
    {"樹精", "ZV揭秘·樹精"},
    {"液態史萊姆", "ZV揭秘·液態史萊姆"},
}};

// Folds only the ASCII letters at the end of text, so tail must already be lower case. Example:
// "a.GIF" matches ".gif".
bool EndsWithNoCase(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[text.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

const std::vector<Holder>& Holders() { return kHolders; }

// Each holder key is read with default "0", so an absent key never equals a marker. When
// lastCaption is given, it ends as the caption of the last matching holder in kHolders order.
bool AnyHolder(const SettingsStore& store, std::string* lastCaption) {
  bool any = false;
  for (const Holder& h : kHolders) {
    if (store.ReadString(kHolderSection, h.key, "0") != h.expected) continue;
    any = true;
    if (lastCaption) *lastCaption = h.caption;
  }
  return any;
}

const std::array<Discovery, 5>& Discoveries() { return kDiscoveries; }

namespace {

// Records discovery index; true (with the status line) when it completes the five.
bool Discover(SettingsStore& store, int index, std::string& statusLine) {
  // A negative index is how RecordDiscovery reports a picture code outside every range; nothing is
  // written then.
  if (index < 0) return false;
  // The marker is written every time, even when it is already present, and each WriteString is a
  // separate locked write of the file.
  store.WriteString(kDiscoverySection, kDiscoveries[static_cast<size_t>(index)].key,
                    kDiscoveries[static_cast<size_t>(index)].marker);
  // Once the pictures title is held, further discoveries only record their marker and never report
  // completion again.
  if (TitleHeld(store, kTitlePictures)) return false;
  // All five stored markers must match. The first mismatch ends the check, so the title is granted
  // on the call that writes the last missing marker.
  for (const Discovery& d : kDiscoveries)
    if (store.ReadString(kDiscoverySection, d.key, "0") != d.marker) return false;
  store.WriteString(kTitleSection, kTitlePictures, TitleMarker(kTitlePictures));
  statusLine = kDiscoveryStatus;
  return true;
}

}  // namespace

// Maps a species name, compared exactly, to its discovery group; a name in no group records
// nothing and returns false. Example: "暗影" is in group 0 and records discovery 0.
bool RecordSpeciesDiscovery(SettingsStore& store, const std::string& speciesName, std::string& statusLine) {
  // The species whose pictures the five discoveries are about.
  static const std::array<std::vector<std::string>, 5> kGroups = {{
      {"幻影", "旋律影子", "暗影", "陰影"},
      {"紅魔嚇人箱", "藍魔嚇人箱", "綠蛙嚇人箱"},
      {"嚇人箱", "兔耳嚇人箱", "純白嚇人箱"},
      {"樹精"},
      {"液態史萊姆"},
  }};
  for (size_t i = 0; i < kGroups.size(); ++i)
    for (const std::string& name : kGroups[i])
      if (name == speciesName) return Discover(store, static_cast<int>(i), statusLine);
  return false;
}

// Picture "095" is matched as the exact string before any number is parsed; other codes go by the
// integer FirstInteger finds. Example: "118" falls in 117 to 119 and records discovery 1, while
// "121" leaves index at -1.
bool RecordDiscovery(SettingsStore& store, const std::string& pictureCode, std::string& statusLine) {
  int index = -1;
  if (pictureCode == "095") {
    index = 4;
  } else {
    const int code = FirstInteger(pictureCode);
    if (code >= 107 && code <= 110)
      index = 0;
    else if (code >= 117 && code <= 119)
      index = 1;
    else if (code == 115 || code == 116 || code == 120)
      index = 2;
    else if (code == 75)
      index = 3;
  }
  return Discover(store, index, statusLine);
}

bool TryHolderCode(SettingsStore& store, const std::string& statsText, int unlockLevel,
                   std::string& statusLine) {
  // At unlock level 1 the code is not checked at all and the call returns false.
  if (unlockLevel == 1) return false;
  for (const Holder& h : kHolders) {
    // The whole stats text must equal a holder's code. The first matching holder is recorded, and
    // the badge setting defaults are written when unset.
    if (statsText != h.code) continue;
    store.WriteString(kHolderSection, h.key, h.expected);
    WriteBadgeDefaultsIfUnset(store);
    statusLine = std::string("歡迎你，") + h.caption;
    return true;
  }
  return false;
}

// An empty setting returns the default BadgePicture, whose empty path makes UsableBadgePicture
// refuse it.
BadgePicture ResolveBadgePicture(const std::string& setting, const std::string& exeDir) {
  BadgePicture p;
  if (setting.empty()) return p;
  // A setting containing ":\" anywhere or starting with '/' counts as absolute; anything else is
  // joined to exeDir unless exeDir is empty. Example: "b.BMP" with exeDir "/opt/z" gives
  // "/opt/z/b.BMP" with kind 2.
  const bool absolute = setting.find(":\\") != std::string::npos || setting.front() == '/';
  p.path = absolute || exeDir.empty() ? setting : exeDir + "/" + setting;
  // Only .gif gives kind 1 and .bmp kind 2; any other ending leaves kind at its default.
  if (EndsWithNoCase(p.path, ".gif"))
    p.kind = 1;
  else if (EndsWithNoCase(p.path, ".bmp"))
    p.kind = 2;
  return p;
}

bool UsableBadgePicture(const BadgePicture& p) {
  if (p.kind == 0 || p.path.empty()) return false;
  // The file named in the settings may be anything: follow links, but accept only a regular
  // file (a FIFO would hang the reader, a device never ends) of a picture's size.
  std::error_code ec;
  // The error_code overloads are used, so any error, such as a missing file, refuses the picture
  // instead of throwing.
  const auto status = std::filesystem::status(p.path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  const std::uintmax_t size = std::filesystem::file_size(p.path, ec);
  // An empty file is refused, as is one larger than kMaxSettingsPictureBytes.
  return !ec && size > 0 && size <= kMaxSettingsPictureBytes;
}

void RebuildTitlesPage(const SettingsStore& file, ToolsPages& pages, bool fullDataMode,
                       const std::string& exeDir) {
  // Some thirty questions, answered from one reading of the file.
  const SettingsStore store = file.Snapshot();
  const bool active = TitlesActive(store);
  const bool goblin1 = TitleHeld(store, kTitleGoblin1), goblin2 = TitleHeld(store, kTitleGoblin2),
             goblin3 = TitleHeld(store, kTitleGoblin3);
  const bool jade1 = TitleHeld(store, kTitleJade1), jade2 = TitleHeld(store, kTitleJade2);
  const std::string colour = ColourHeld(store);
  std::string holderCaption;
  const bool holder = AnyHolder(store, &holderCaption);
  const bool secret = ManualOn(store, kManualFreedom);

  // Count the badges earned: the goblins, the jade pair and the colour at most one each.
  int n = 0;
  // Every one of the fourteen rows counts here, including the pictures row outside full data mode.
  // Goblins, dragon, jade and colour then add at most one each, so n reaches 18 at most.
  for (const BadgeRow& r : kSimpleRowsA)
    if (TitleHeld(store, r.title)) ++n;
  if (goblin1 || goblin2 || goblin3) ++n;
  if (TitleHeld(store, kTitleDragon)) ++n;
  if (jade1 || jade2) ++n;
  // ColourHeld returns "0" both for no colour and for an unknown stored word.
  if (colour != "0") ++n;
  n = std::min(n, 18);

  // Rebuilt from scratch: every place back to the empty picture.
  const ToolsPages fresh;
  // Badges is reset from a default-constructed ToolsPages, so places filled by an earlier rebuild
  // do not survive.
  pages.Badges = fresh.Badges;
  // The page picture and heading are reset here; TitlesHint is not, and keeps its old text unless
  // a branch below sets it.
  pages.TitlesPicture = "chwz";
  pages.TitlesHeading.clear();

  // The hint and heading when no badge, or every badge, is earned.
  if (n == 0) {
    // With no badge and titles not activated, the page shows the not-started hint and heading.
    // When activated with none earned, it points at the first row's title.
    if (!active) {
      pages.TitlesHint = kNotStartedHint;
      pages.TitlesHeading = kNotStartedHeading;
    } else {
      pages.TitlesHint = "下一個：夢中情人小蝙蝠";
    }
  } else if (n == 18) {
    pages.TitlesPicture = "chch";
    pages.TitlesHint = kAllCollected;
  }

  // The badges, in the order they are earned.
  if (n > 0 || holder) {
    pages.TitlesHeading = kEarnedHeading;
    size_t place = 0;
    // put fills places in order and drops any badge once every place in Badges is used. A
    // non-empty hint turns hintOn on.
    auto put = [&](const std::string& picture, const std::string& hint, bool isFile = false) {
      if (place >= pages.Badges.size()) return;
      BadgePlace& b = pages.Badges[place++];
      b.picture = picture;
      b.pictureIsFile = isFile;
      b.hint = hint;
      b.hintOn = !hint.empty();
    };
    for (const BadgeRow& r : kSimpleRowsA) {
      if (r.fullDataOnly && !fullDataMode) continue;
      if (TitleHeld(store, r.title)) put(r.picture, r.hint);
    }
    // Only the highest goblin step held gets a place, and only when step one is held; its hint is
    // the title key itself.
    if (goblin1) {
      if (goblin3)
        put("chdg", kTitleGoblin3);
      else if (goblin2)
        put("chqs", kTitleGoblin2);
      else
        put("chxd1", kTitleGoblin1);
    }
    if (TitleHeld(store, kTitleDragon)) put("chxylz", "稀有龍族守護人");
    if (jade1) put("chdqsy", "點睛·碎玉");
    if (jade2) put("chsydq", "碎玉·點睛");
    // The stored colour word picks the picture; for 烈焰 and 寒冰 the hint shown differs from the
    // stored word.
    if (colour == "白夜叉")
      put("chbyc", "白夜叉");
    else if (colour == "烈焰")
      put("chhyt", "紅翼天");
    else if (colour == "寒冰")
      put("chyzzc", "嚴正之蒼");
    else if (colour == "漆黑")
      put("chqh", "漆黑");
    if (holder) put("chcy", holderCaption);
    // With the freedom manual on, a freedom badge is added. After it comes the player's own
    // picture from the settings, marked as a file, when it passes UsableBadgePicture.
    if (secret) {
      put("chzy", kFreedomMessage);
      const BadgePicture own = ResolveBadgePicture(store.ReadString(kSettingSection, "稱號圖"), exeDir);
      if (UsableBadgePicture(own)) put(own.path, store.ReadString(kSettingSection, "稱號提示"), true);
    }
  }

  // The next title to aim for; a page that was never opened, or is complete,
  // keeps its text.
  if (n == 18 || (n == 0 && !active && !holder)) return;
  // One entry per candidate title in page order: whether it is still missing, and the hint that
  // names it.
  struct Missing {
    bool missing;
    const char* next;
  };
  std::vector<Missing> walk;
  for (const BadgeRow& r : kSimpleRowsA) {
    if (r.fullDataOnly && !fullDataMode) continue;
    walk.push_back({!TitleHeld(store, r.title), r.next});
  }
  // Goblin counts as missing until step three is held, even when step one or two is held.
  walk.push_back({!goblin3, "下一個：哥布林要塞"});
  walk.push_back({!TitleHeld(store, kTitleDragon), "下一個：稀有龍族守護人"});
  walk.push_back({!jade1 && !jade2, "下一個：碎玉"});
  walk.push_back({colour == "0", "下一個：純色戰隊"});
  const std::string oldUserNext = "下一個：老用戶";
  // The hint becomes the next text of the first missing entry. Example: with bat held and mantis
  // missing, the hint is "下一個：螳螂愛好者".
  for (size_t i = 0; i < walk.size(); ++i) {
    if (!walk[i].missing) continue;
    if (walk[i].next != oldUserNext) {
      pages.TitlesHint = walk[i].next;
      break;
    }
    // A missing 老用戶 gives way to any later missing title.
    const char* later = nullptr;
    for (size_t k = i + 1; k < walk.size() && !later; ++k)
      if (walk[k].missing) later = walk[k].next;
    // When no later entry is missing, 老用戶 is named only with the freedom manual on; otherwise
    // TitlesHint keeps what it held.
    if (later)
      pages.TitlesHint = later;
    else if (secret)
      pages.TitlesHint = walk[i].next;
    break;
  }
}

// u.level keeps its default unless a holder is recorded (level 1) or the freedom manual is on
// (level 2, which wins over a holder).
StartupUnlock ReadStartupUnlock(const SettingsStore& store, const std::string& exeDir) {
  StartupUnlock u;
  const bool freedom = ManualOn(store, kManualFreedom);
  if (AnyHolder(store)) u.level = 1;
  if (freedom) u.level = 2;
  // Both levels read the welcome text and, when the badge setting names a usable picture, its
  // path, kind and hint.
  if (u.level >= 1) {
    u.welcome = store.ReadString(kSettingSection, "版本歡迎");
    const BadgePicture badge = ResolveBadgePicture(store.ReadString(kSettingSection, "徽章圖"), exeDir);
    if (UsableBadgePicture(badge)) {
      u.badgePath = badge.path;
      u.badgeKind = badge.kind;
      u.badgeHint = store.ReadString(kSettingSection, "徽章提示");
    }
  }
  // Only level 2 reads the custom name, taking the first integer in it, with an absent key
  // counting as "0".
  if (u.level == 2) u.customName = FirstInteger(store.ReadString(kFanSection, "自訂名", "0"));
  // True at level 1, and also at level 2, since that level comes only from freedom.
  u.extraFeedChannels = u.level == 1 || freedom;
  return u;
}

// Copies the unlock into program state. customName and the feed caption change only at level 2, so
// at lower levels the caller's customName is left as it was.
void ApplyStartupUnlock(const StartupUnlock& unlock, int& titlesUnlock, bool& customName, ToolsPages& pages) {
  titlesUnlock = unlock.level;
  if (unlock.level == 2) customName = unlock.customName;
  pages.ExtraFeedChannels = unlock.extraFeedChannels;
  if (unlock.level == 2) pages.FeedButtonCaption = "定速飼養改";
}

}  // namespace zorvane
