#pragma once
#include <array>
#include <string>
#include <vector>

namespace zorvane {

/// One selector of the answer filter (fields 1..12: 精神, 回復, 入手BP 體力..魔法, 當前BP 體力..魔法).
struct FilterSelector {
  struct Value {
    long long value = 0;
    int count = 0;
  };
  std::vector<Value> values;  ///< distinct integer parts among the answers, in order of first appearance
  bool hasSelector = false;   ///< at least two distinct values
  bool visible = false;
  std::string label;      ///< the field name, or "選錯" after a choice that left nothing
  long long chosen = -1;  ///< chosen value; -1 = none
  bool isChosen = false;
  bool changed = false;
};

/// State of one analysis window: the single-pet window (PetAnalysisWindow) or the library window
/// (LibraryAnalysisWindow). The Qt window mirrors these fields; the core handlers write them.
struct AnalysisForm {
  explicit AnalysisForm(bool libraryWindow = false);

  bool library = false;  ///< true for the library analysis window
  bool visible = false;  ///< the window is shown

  // Result list and most-probable list.
  std::vector<std::string> resultLines;
  std::vector<std::string> probableLines;
  int resultSelection = 0;    ///< selected line of the result list, 1-based; 0 = none
  int probableSelection = 0;  ///< selected line of the most-probable list, 1-based; 0 = none
  int firstVisibleRow = 0;    ///< library window: first visible row of the result list (status caption)

  // Views: 0 result list, 1 filter panel, 2 analysis panel; sub-views 0 most-probable, 1 wild conversion, 2
  // probability.
  int openView = 0;
  int openSubView = 0;
  bool resultListVisible = true;
  bool filterPanelVisible = false;
  bool analysisPanelVisible = false;
  bool probableListVisible = true;
  bool wildPanelVisible = false;
  bool probabilityPanelVisible = false;

  // Buttons.
  bool filterButtonVisible = false;    ///< 篩選結果
  bool analysisButtonVisible = false;  ///< 結果分析
  bool detailsButtonVisible = false;   ///< 詳細資訊
  bool probableButtonVisible = false;  ///< 最概然解
  bool dropProbButtonVisible = false;  ///< 掉檔概率
  bool wildConvButtonVisible = true;   ///< 野生換算

  // What the last list run left.
  int listedCount = 0;
  std::string singleAnswerText;
  bool totalRangeSet = false;  ///< wild list: the running total-drop range below was written
  int totalDropMin = 5000;
  int totalDropMax = 0;
  int commonSeries = -1;        ///< wild list: the common series, -2 when several, -1 unknown
  bool listedLevelled = false;  ///< the last list showed levelled answers

  // Library window: status caption and the two remembered texts.
  std::string statusCaption;
  std::string headerText;
  std::string distributionTitle;

  // Filter.
  std::array<FilterSelector, 12> selectors;
  bool filterRequest = false;
  int lastChangedField = -1;  ///< 0-based field index
  int pickedIndex = 0;
  int selectorCount = 0;
  std::string filterHint;
  std::array<int, 5> filterGradeMin{100, 100, 100, 100, 100};
  std::array<int, 5> filterGradeMax{0, 0, 0, 0, 0};
  int filterTotalMin = 1000;
  int filterTotalMax = 0;

  // Probability panel (掉檔概率).
  int sumFirst = 1;   ///< index into 體力/力量/速度/魔法 (default 力量)
  int sumSecond = 2;  ///< index into 力量/強度/速度/魔法 (default 速度)
  int sumThird = 0;   ///< index into 無/體力/力量/魔法 (default 無)
  std::string sumLimitText = "1";
  std::string rangeText = "0 0 4 0 4";
  std::array<std::string, 5> lowerTexts{"0", "0", "0", "0", "0"};
  std::array<std::string, 5> upperTexts{"0", "0", "0", "0", "0"};
  std::string sumResult;
  std::string rangeResult;

  // Wild conversion panel (野生換算).
  int addPointAttribute = 0;  ///< 0 none, 1..5
  std::string addPointCaption = "加點";
  std::string customLevelText;
  std::array<std::array<std::string, 5>, 5> conversionGrid{};  ///< rows 40, 60, 80, 100, custom level

  /// Empties the result list (begin update + clear of the list control).
  void ClearResults();
  /// Hides the three result buttons (結果分析, 篩選結果, 詳細資訊).
  void HideResultButtons();
};

}  // namespace zorvane
