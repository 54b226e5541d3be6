#pragma once
// What the two analysis windows (PetAnalysisWindow, LibraryAnalysisWindow) have in common: the three top
// buttons, the result list, the filter and analysis panels, the details view and the copy command. The window
// copies widget texts into its AnalysisForm, calls the core handler and redraws.

#include <QWidget>
#include <functional>

#include "common/analysisform.h"
#include "controls/keypreview.h"
#include "engine/analysisfilter.h"
#include "engine/driver.h"
#include "windows/analysis/analysispanels.h"

class QKeyEvent;

namespace zorvane {

class AnalysisWindow : public QWidget {
  Q_OBJECT
 public:
  /// Receives the details view of the answer to load into the simulation window.
  using DetailsHandler = std::function<void(const DetailsView&)>;
  /// The main window's shared key handler; returns true when it handled the key.
  using KeyForwarder = std::function<bool(QKeyEvent*)>;

  AnalysisForm& form() { return m_form; }
  EngineSession& context() { return m_ctx; }

  /// Redraws every control from the state (after a calculation or any handler).
  void showResults();
  /// A calculation listed new answers here: an open wild conversion panel shows them.
  void answersListed();

  void setDetailsHandler(DetailsHandler h) { m_details = std::move(h); }
  void setKeyForwarder(KeyForwarder f) { m_keys->setForwarder(std::move(f)); }
  /// Whether the simulation window exists (the details view needs it). Default: a details
  /// handler is set.
  void setSimulationExists(std::function<bool()> f) { m_simExists = std::move(f); }

  // Handlers, public so that keys and tests reach them.
  void pressTop(int tag);  ///< 篩選結果 (1), 結果分析 (2)
  void pressDetails();     ///< 詳細資訊
  void pressSub(int tag);  ///< 最概然解 (0), 野生換算 (1), 掉檔概率 (2)
  void resultClicked(
      int row);  ///< a result-list line (0 the header, 1 the first answer), runs the details view
  void filterPicked(int field, int index);
  void skip();                            ///< 跳過 / Space
  void calculateProbability();            ///< 計算 (CalculateDropProbability)
  void conversionChanged(int attribute);  ///< 加點 selector (FillConversionGrid)
  /// Ctrl+C: the copy text, also put on the clipboard; "" when nothing is copied.
  QString copyResults();

  TImageControl* FilterButton = nullptr;    ///< 篩選結果
  TImageControl* AnalysisButton = nullptr;  ///< 結果分析
  TImageControl* DetailsButton = nullptr;   ///< 詳細資訊
  TImageControl* CloseButton = nullptr;
  TImageList* ResultList = nullptr;
  FilterPanel* Filter = nullptr;
  AnalysisPanel* AnalysisPanelWidget = nullptr;
  DetailsView lastDetails;

 protected:
  AnalysisWindow(AnalysisForm& form, EngineSession& ctx, QWidget* parent);
  /// Builds the shared controls; called by the subclass constructor with its layout.
  struct Layout {
    int closeX, closeY, buttonY;
    QRect resultList, analysisPanel, filterPanel;
    int probableListHeight;
    double resultSqueeze = 1.0;  ///< how much wider a result line may be before it breaks
  };
  void build(const Layout& l);
  virtual void redrawExtra() {}
  void keyPressEvent(QKeyEvent* event) override;

  AnalysisForm& m_form;
  EngineSession& m_ctx;

 private:
  DetailsHandler m_details;
  KeyPreview* m_keys;
  std::function<bool()> m_simExists;
  bool m_syncing = false;
};

}  // namespace zorvane
