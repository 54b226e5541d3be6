#pragma once
// Titles and badges: an achievement layer over the calculator. It records which
// species the user calculates, awards titles (稱號) for completed sets and other
// deeds, lays out the badges of the tools window's titles page and, as the titles
// add up, writes the secret-manual (秘笈) entries that switch on hidden extras.
// Everything lives in mypet.ini; nothing but the unlock level is kept in memory.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/toolspages.h"

namespace zorvane {

class SettingsStore;

// ---- sections and fixed keys ---------------------------------------------------
inline constexpr const char* kFanSection = "寵物愛好者";
inline constexpr const char* kTitleSection = "稱號";
inline constexpr const char* kManualSection = "秘笈";
inline constexpr const char* kHolderSection = "持有者";
inline constexpr const char* kDiscoverySection = "圖檔揭秘";
inline constexpr const char* kVersionSection = "版本";
inline constexpr const char* kSettingSection = "設定";

inline constexpr const char* kActivationKey = "開啟";
/// Typed into the stats field, then tab 2 pressed: switches the titles layer on.
inline constexpr const char* kActivationPhrase = "我是寵物愛好者";
/// Written under "寵物愛好者"/"開啟" while the layer is on.
inline constexpr const char* kActivationWord = "無賴模式·開";

inline constexpr const char* kAllCollected = "恭喜~已收集完整！";
inline constexpr const char* kNotStartedHint = "尚未開啟稱號收集";
inline constexpr const char* kNotStartedHeading = "請先參照說明啟動“無賴模式”";
inline constexpr const char* kEarnedHeading = "—已獲得稱號————————";
inline constexpr const char* kFreedomMessage = "終末的自由神";
inline constexpr const char* kNewFieldStatus = "你正在邁向新的領域！";
inline constexpr const char* kDiscoveryStatus = "持有歷史和現在的人";

// Title keys of "稱號".
inline constexpr const char* kTitleBat = "夢中情人小蝙蝠";
inline constexpr const char* kTitleMantis = "螳螂愛好者";
inline constexpr const char* kTitleUndead = "不死君王";
inline constexpr const char* kTitleCactus = "滿身傷痕的仙人掌";
inline constexpr const char* kTitleMouse = "法蘭愛鼠協會會員";
inline constexpr const char* kTitleSlime = "變態史萊姆控";
inline constexpr const char* kTitleMetal = "金屬帝";
inline constexpr const char* kTitleCard = "迷戀閃卡";
inline constexpr const char* kTitleShandi = "乖孫女香蒂";
inline constexpr const char* kTitleStudy = "仔細學習";
inline constexpr const char* kTitleLibrary = "寵物庫";
inline constexpr const char* kTitleOldUser = "老用戶";
inline constexpr const char* kTitleNewField = "邁向新的領域";
inline constexpr const char* kTitlePictures = "圖鑒組件";
inline constexpr const char* kTitleGoblin1 = "哥布林小弟";
inline constexpr const char* kTitleGoblin2 = "哥布林槍手";
inline constexpr const char* kTitleGoblin3 = "哥布林大哥";
inline constexpr const char* kTitleDragon = "稀有龍族守護人";
inline constexpr const char* kTitleJade1 = "點睛碎玉";
inline constexpr const char* kTitleJade2 = "碎玉點睛";
inline constexpr const char* kTitleColour = "顏色軍隊";

// Secret-manual switches.
inline constexpr const char* kManualSeal = "封印專用類比模式";
inline constexpr const char* kManualMastery = "寵物精通";
inline constexpr const char* kManualFreedom = "自由";

/// The fixed marker of a title key of "稱號" (the colour key holds its colour word
/// instead). "" for an unknown key.
std::string TitleMarker(const std::string& titleKey);
/// The intermediate marker of "仔細學習" (help pressed at counter 10; not earned).
std::string StudyHalfMarker();
/// Markers of the secret-manual switches ("封印專用類比模式", "寵物精通", "自由").
std::string ManualMarker(const std::string& key);

/// Whether a title is earned: its value equals its marker exactly.
bool TitleHeld(const SettingsStore& store, const std::string& titleKey);
/// The colour word of "顏色軍隊" ("0" when none).
std::string ColourHeld(const SettingsStore& store);
/// Whether a secret-manual switch holds its marker.
bool ManualOn(const SettingsStore& store, const std::string& key);
/// The titles layer is active ("寵物愛好者"/"開啟" holds the activation word).
bool TitlesActive(const SettingsStore& store);

// ---- holders and discoveries ---------------------------------------------------

struct Holder {
  const char* key;       ///< key in "持有者"
  const char* code;      ///< personal code typed into the stats field
  const char* expected;  ///< the record's expected text
  const char* caption;   ///< badge hint and status confirmation
};
const std::vector<Holder>& Holders();
/// Whether any holder record holds its expected text; caption of the last one that does.
bool AnyHolder(const SettingsStore& store, std::string* lastCaption = nullptr);

/// The five discovery records of "圖檔揭秘": key and marker.
struct Discovery {
  const char* key;
  const char* marker;
};
const std::array<Discovery, 5>& Discoveries();

// ---- the award -----------------------------------------------------------------

/// What `AwardTitles` needs of the calculation that just ended.
struct AwardInput {
  std::string nameLabel;          ///< the main window's pet-name label
  std::optional<int> firstTotal;  ///< grade total of the first levelled answer, if any
  int unlockLevel = 0;            ///< SessionOptions::TitlesUnlock
  bool retryModeAnswers = false;  ///< a retry mode of this calculation produced answers
};

struct AwardOutcome {
  std::string message;       ///< for the main window's status line ("" when none)
  bool rebuildPage = false;  ///< RebuildTitlesPage must run (message not empty)
  bool tipShown = false;     ///< the first-calculation tip is then not shown
};

/// The secret-manual score: weights of the titles held, plus 1 at unlock level 1.
int ManualScore(const SettingsStore& store, int unlockLevel);

/// `AwardTitles`: species record, secret-manual grants, old-user rule, species sets
/// (at most one per calculation). The caller runs it only while the layer is active
/// and the titles page does not read "恭喜~已收集完整！".
AwardOutcome AwardTitles(SettingsStore& store, const AwardInput& in);

/// The engine's end-of-calculation step: writes the activation word again when the
/// layer was switched on in this run, and runs `AwardTitles` when the layer is active
/// and the page is not complete; a message goes to statusLine and the page is rebuilt.
/// Returns whether a title message was put into the status line.
bool AwardAfterCalculation(SettingsStore& store, bool activatedThisRun, const AwardInput& in,
                           ToolsPages& pages, std::string& statusLine, bool fullDataMode,
                           const std::string& exeDir);

// ---- other award sites -----------------------------------------------------------

/// Help button pressed with its counter: intermediate marker at 10, full marker at 20;
/// returns true when the page must be rebuilt.
bool AwardStudy(SettingsStore& store, int counter);
/// Library read: "寵物庫" when more than 12 entries were read.
bool AwardLibrary(SettingsStore& store, int entriesRead);
/// First ability search: "邁向新的領域" when not yet held; status "你正在邁向新的領域！".
bool AwardNewField(SettingsStore& store, std::string& statusLine);
/// Picture click in full data mode: records a discovery by picture code; when all five
/// are held and "圖鑒組件" is not, grants it with its status text. Returns whether the
/// page must be rebuilt.
bool RecordDiscovery(SettingsStore& store, const std::string& pictureCode, std::string& statusLine);
/// A calculation of one of the species the discoveries are about (影子: 幻影 旋律影子
/// 暗影 陰影; 魔箱子: 紅魔 藍魔 綠蛙嚇人箱; 箱子: 嚇人箱 兔耳嚇人箱 純白嚇人箱; 樹精;
/// 液態史萊姆) records that discovery, as its picture does; same result.
bool RecordSpeciesDiscovery(SettingsStore& store, const std::string& speciesName, std::string& statusLine);

/// Tab 2 with the activation phrase in the stats field: writes the activation word and
/// returns true (the caller sets its run flag, rebuilds the page and opens page 6).
bool TryActivate(SettingsStore& store, const std::string& statsText);

/// The calculate button with a holder's personal code in the stats field (unlock level
/// not 1): writes the record, the badge-setting defaults when unset, the status line.
bool TryHolderCode(SettingsStore& store, const std::string& statsText, int unlockLevel,
                   std::string& statusLine);

/// The three badge settings of "設定" get their explanatory defaults when "徽章圖" is unset.
void WriteBadgeDefaultsIfUnset(SettingsStore& store);

// ---- titles page and start-up ----------------------------------------------------

/// Rebuilds the titles page (hint, heading, picture, 21 badge places).
/// exeDir resolves a relative custom picture path.
void RebuildTitlesPage(const SettingsStore& store, ToolsPages& pages, bool fullDataMode,
                       const std::string& exeDir);

/// A picture path as the badges read it: relative paths (without ":\") are taken
/// from exeDir. kind: 1 GIF, 2 bitmap, 0 neither (by the name's ending ".gif"/".bmp", any case).
struct BadgePicture {
  std::string path;
  int kind = 0;
};
BadgePicture ResolveBadgePicture(const std::string& setting, const std::string& exeDir);

/// The largest picture file the settings "稱號圖" and "徽章圖" may name.
inline constexpr std::uintmax_t kMaxSettingsPictureBytes = 1024 * 1024;

/// Whether the picture can be shown: a known kind, and a regular file (no FIFO, device or
/// directory, also behind a link) of at most kMaxSettingsPictureBytes. The one check for both settings.
bool UsableBadgePicture(const BadgePicture& p);

/// What start-up takes from this layer.
struct StartupUnlock {
  int level = 0;          ///< 0, 1 holder, 2 "自由"
  std::string welcome;    ///< "設定"/"版本歡迎", for the status line ("" none)
  std::string badgePath;  ///< existing GIF/bitmap for the main window's badge ("" none)
  int badgeKind = 0;
  std::string badgeHint;
  int customName = 0;              ///< level 2: "寵物愛好者"/"自訂名"
  bool extraFeedChannels = false;  ///< "自選" and "精神" channels, caption "定速飼養改"
};
StartupUnlock ReadStartupUnlock(const SettingsStore& store, const std::string& exeDir);

/// Puts the start-up unlock into the session options and the tools pages.
void ApplyStartupUnlock(const StartupUnlock& unlock, int& titlesUnlock, bool& customName, ToolsPages& pages);

}  // namespace zorvane
