#pragma once
// What the two analysis windows (PetAnalysisWindow, LibraryAnalysisWindow) have in common: the three top
// buttons, the result list, the filter and analysis panels, the details view and the copy command. The window
// copies widget texts into its AnalysisForm, calls the core handler and redraws.

#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/verdictoffers.h"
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
  /// Receives the change a line of advice offers (the caller applies it and calculates).
  using TakeHandler = std::function<void(const RequestChange&)>;
  void setTakeHandler(TakeHandler h) { m_take = std::move(h); }
  /// The advice of the calculation just listed: the offers go into the list (first when
  /// there is no answer, else after the answers), and the split-points note, when the list
  /// has it, and a line added under it carry out splitPointTake. Replaces the advice of the calculation
  /// before.
  void setOffers(const std::vector<VerdictOffer>& offers, const RequestChange& splitPointTake);
  /// The change the list's line row offers; nullptr for a line without one.
  const RequestChange* offerAt(int row) const;
  /// Carries out the line's offer (a click, or Enter on the chosen line); false without one.
  bool takeOffer(int row);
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
  TakeHandler m_take;
  /// The lines of advice by their text, with the change each offers.
  std::vector<std::pair<std::string, RequestChange>> m_offers;
  KeyPreview* m_keys;
  std::function<bool()> m_simExists;
  bool m_syncing = false;
};

}  // namespace zorvane
