#pragma once
// The tools window's pages other than the calculation options (which live in
// toolsform.h): the simulation start page, the level-by-level calculation, the
// other-functions page with its feeding planner, ability search, sale price and
// titles sub-pages, the estimator page and the catch-range page. Plain texts and
// flags; the window copies widget texts in, calls a handler, redraws from here.
#include <array>
#include <string>

namespace zorvane {

inline constexpr const char* kLevelByLevelDefaultMessage = "等級1限定混加，等級2可選其他加點方式";
inline constexpr const char* kPriceDefaultMessage = "無需選擇圖鑒類型";
inline constexpr const char* kFeedHint1 =
    "加點順序的數位1-5依次對應體力防敏魔，是指待飼養的寵物的加點。定速飼養最高上限160級~";
inline constexpr const char* kFeedHint2 = "改變標準寵物檔次和加點即可做同樣的計算";
inline constexpr const char* kFeedHint3 =
    "當心！若不熟悉魔法傷害，這裡的功能可能會讓你成為其他使用者虐殺的對象";
inline constexpr const char* kEstimatorHint =
    "能粗糙識別純加點的寵物能力\r選錯加點則不會得到正確結果\r對純血、魔寵有較好的適用性";
inline constexpr const char* kCatchWelcome = "歡迎你，寵物愛好者！\r這裡是專門為封印師做的特殊模擬功能";
inline constexpr const char* kTitlesInitialHint = "尚未開啟稱號收集";
/// The feedback link of page 5: opens the feedback page and puts the address on the clipboard.
inline constexpr const char* kFeedbackCaption = "意見回饋";
inline constexpr const char* kFeedbackAddress = "https://zorvane.example/feedback";
inline constexpr const char* kFeedbackMail = "feedback@zorvane.example";

/// Card kinds of the sale-price page.
enum CardKind : int { kCardNormal = 0, kCardSilver = 1, kCardGold = 2 };

/// One badge place of the titles page (20 × 20).
struct BadgePlace {
  std::string picture = "green";  ///< resource name, or a file path for the custom picture
  bool pictureIsFile = false;     ///< picture is the user's own file ("設定"/"稱號圖")
  std::string hint;
  bool hintOn = false;
  int x = 0, y = 0;
};

/// Page 3: the simulation start.
struct SimulationStartPage {
  std::string SimObtainedLevelField = "1";
  std::string SimCurrentLevelField = "1";
  std::array<std::string, 5> DropFields{"0", "0", "0", "0", "0"};
  std::array<std::string, 5> BonusFields{"2", "2", "2", "2", "2"};
  int Series = 0;  ///< 0..5
  std::string SeriesCaption = "0.045 0系";
  int Primary = 0;  ///< 0 不加, 1..5
  std::string PrimaryCaption = "加點";
  int Secondary = 0;  ///< 0 暴點:下次, 1..5
  std::string SecondaryCaption = "暴點加點";
  std::string SimMessage;           ///< the page's message label
  bool AbilityAreaVisible = false;  ///< AbilityAreaPanel
  std::string BpField;              ///< integer parts of the five BP, blank-separated
  std::string StatsField;           ///< integer parts of the seven stats, blank-separated
};

/// Page 4: the level-by-level calculation.
struct LevelByLevelPage {
  std::string LevelByLevelObtainedLevelField = "1";  ///< L0
  std::string LevelByLevelObtainedStatsField;        ///< A0
  std::string LevelByLevelMixedLevelField = "3";     ///< L1
  std::string LevelByLevelMixedStatsField;           ///< A1
  std::string LevelByLevelCurrentLevelField = "4";   ///< L2
  std::string LevelByLevelCurrentStatsField;         ///< A2
  int LevelByLevelMethod = 0;  ///< 1 指, 2 無, 3 體, 4 力, 5 防, 6 敏, 7 魔; 0 while none is selected
  bool LevelByLevelSpecifiedVisible = false;  ///< LevelByLevelSpecifiedPanel
  std::array<std::string, 5> LevelByLevelSpecifiedFields{"0", "0", "0", "0", "0"};
  std::string LevelByLevelMessage = kLevelByLevelDefaultMessage;
};

/// Page 5, the feeding planners.
struct FeedingPage {
  int FeedChannel = 1;  ///< 1 寵, 2 自選, 3 精神
  int RefPet = 0;       ///< channel 1 "選寵物": 0 攻螳螂 .. 4 魔黑鳥
  std::string Feed1Target = "100", Feed1Order = "2 3 1", Feed1Tolerance = "5";
  std::string Feed2Standard = "16 44 22 27 11", Feed2Alloc = "2", Feed2Target = "100", Feed2Order = "2 3 1",
              Feed2Tolerance = "5";
  std::string Feed3Spirit = "302", Feed3Target = "100", Feed3MixMagic = "1", Feed3Suppress = "0";
  std::array<std::string, 3> FeedResults{kFeedHint1, kFeedHint2, kFeedHint3};
  bool ExtraFeedChannels = false;  ///< "自選" and "精神" offered (hidden feeding option)
  std::string FeedButtonCaption = "定速飼養序";
};

/// Page 5, the ability search.
struct AbilitySearchPage {
  std::string SearchLevel, SearchSpirit, SearchRecovery, SearchHp, SearchMp, SearchAtk, SearchDef, SearchAgi,
      SearchSkills;
  int SearchElement = 0;          ///< 0 無, 1 地, 2 水, 3 火, 4 風
  std::string SearchKind = "普";  ///< "普", "全", or "野" while the titles layer is active
};

/// Page 5, the sale price.
struct SalePricePage {
  int Card = kCardNormal;
  std::string PriceLevelField, PriceField;
  std::string PriceMessage = kPriceDefaultMessage;
};

/// Page 5, the titles.
struct TitlesPage {
  std::string TitlesPicture = "chwz";
  std::string TitlesHint = kTitlesInitialHint;
  std::string TitlesHeading;
  std::array<BadgePlace, 21> Badges = [] {
    std::array<BadgePlace, 21> b{};
    for (int i = 0; i < 21; ++i) {
      b[i].x = 3 + 21 * (i % 7);
      b[i].y = 35 + 21 * (i / 7);
    }
    return b;
  }();
};

/// Page 6: the stat estimator.
struct EstimatorPage {
  std::string EstimatorLevelField = "2", EstimatorObtainedField = "1", EstimatorHpMpField;
  int EstimatorAttribute = 0;  ///< 0 none selected, 1 血 (體力), 2 攻, 3 防, 4 敏, 5 魔
  std::string EstimatorResult;
};

/// Page 7: the catch range.
struct CatchRangePage {
  std::string CatchRangeLevelField = "1";
  int CatchRangeSeries = 0;  ///< 0 "0.045 0系", 1 "0.044 1系"
  std::string CatchRangeReport = kCatchWelcome;
};

/// Every page of the tools window. A tool's handler takes only its own page; the window and
/// the session hold them all.
struct ToolsPages : SimulationStartPage,
                    LevelByLevelPage,
                    FeedingPage,
                    AbilitySearchPage,
                    SalePricePage,
                    TitlesPage,
                    EstimatorPage,
                    CatchRangePage {};

}  // namespace zorvane
