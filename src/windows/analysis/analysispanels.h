#pragma once
// The panels both analysis windows share: the filter panel (篩選結果), and the analysis panel
// with its most-probable list, probability panel (掉檔概率) and wild conversion panel (野生換算).
// The widgets only mirror an AnalysisForm; the window runs the core handlers.

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>

#include "common/analysisform.h"
#include "controls/imagecombo.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/imagelist.h"

namespace zorvane {

/// One skinned selector: a caption label and the small button that opens the drop-down.
struct Selector {
  TImageLabel* label = nullptr;
  TImageCombo* combo = nullptr;
  void setVisible(bool v) {
    label->setVisible(v);
    combo->setComboVisible(v);
  }
};

class FilterPanel : public QWidget {
  Q_OBJECT
 public:
  FilterPanel(QWidget* parent, int x, int y, int width, int height);
  /// Rebuilds the selectors' items and captions from the form.
  void sync(const AnalysisForm& form);
  std::array<Selector, 12> selectors;
  TImageControl* skipButton = nullptr;  ///< 跳過
  TImageLabel* hint = nullptr;
  std::array<TImageLabel*, 3> rowLabels{};
  std::array<TImageLabel*, 5> columnLabels{};
};

class ProbabilityPanel : public QWidget {
  Q_OBJECT
 public:
  ProbabilityPanel(QWidget* parent, int x, int y, int width, int height);
  void sync(const AnalysisForm& form);
  /// Copies the edits and selectors into the form (before CalculateDropProbability).
  void copyTo(AnalysisForm& form) const;
  std::array<Selector, 3> selectors;
  QLineEdit* limitEdit = nullptr;
  QLineEdit* rangeEdit = nullptr;
  std::array<QLineEdit*, 5> lowerEdits{};
  std::array<QLineEdit*, 5> upperEdits{};
  TImageLabel* sumResult = nullptr;
  TImageLabel* rangeResult = nullptr;
  TImageControl* calcButton = nullptr;  ///< 計算
  std::array<int, 3> choice{1, 2, 0};
};

class WildPanel : public QWidget {
  Q_OBJECT
 public:
  WildPanel(QWidget* parent, int x, int y, int width, int height);
  void sync(const AnalysisForm& form);
  Selector addPoint;
  QLineEdit* levelEdit = nullptr;
  std::array<std::array<TImageLabel*, 5>, 5> grid{};
};

class AnalysisPanel : public QWidget {
  Q_OBJECT
 public:
  AnalysisPanel(QWidget* parent, int x, int y, int width, int height, int listHeight);
  void sync(const AnalysisForm& form);
  std::array<TImageControl*, 3> subButtons{};  ///< 最概然解, 野生換算, 掉檔概率
  TImageList* probableList = nullptr;
  ProbabilityPanel* probability = nullptr;
  WildPanel* wild = nullptr;
};

/// Fills a skinned list with lines, keeping the selection (1-based in the form, 0 = none).
void FillList(TImageList* list, const std::vector<std::string>& lines, int selection);

}  // namespace zorvane
