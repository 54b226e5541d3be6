#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "app/toolswindow.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"

namespace zorvane {

/// The tools window ("Tessik·Zorvane"): a small skinned window behind the lower part of
/// the main window that slides out to the left with one of its pages. Texts live in the
/// core's `ToolsForm`/`ToolsPages`; this window copies them in and out around handlers.
class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  /// The window's resting place under the main window: (work-area width − 281, work-area height − 169).
  static QPoint RestPosition(const QRect& workArea);
  /// The main window, whose position the snap-back uses and which showing this window shows.
  void setMainWindow(QWidget* main) { m_main = main; }
  /// "計算" of the main window, run by Enter on the pages without their own Enter.
  void setCalculateHandler(std::function<void()> calc) { m_calc = std::move(calc); }
  /// Redraws the main window from `Main()` (page 1's "add" may raise its level field).
  void setMainRefresh(std::function<void()> refresh) { m_mainRefresh = std::move(refresh); }

  /// A press of tab 1..3 with the given modifiers (`showpanel`).
  void showpanel(int tab, Qt::KeyboardModifiers modifiers);
  int page() const { return m_state.Page; }
  bool isOut() const { return m_state.Out; }
  bool sliding() const { return m_timer.isActive(); }
  const ToolsWindowState& state() const { return m_state; }
  QWidget* pagePanel(int page) const { return m_pages[page - 1]; }

  /// Copies the widgets' texts into the core state and back.
  void storeFields();
  void showFields();

  // page 1
  TImageControl* TabButton[3]{};
  QLineEdit* ObtainedLevelField{};
  QLineEdit* ObtainedStatsField{};
  TImageLabel* ObtainedLabel{};
  TImageControl* ObtainedToggle{};
  TImageControl* SpecifiedButton{};
  TImageControl* MixedButton{};
  QWidget* Panelzd{};
  QWidget* Panelh{};
  std::array<QLineEdit*, 5> SpecifiedFields{};
  std::array<TImageControl*, 5> MixedToggles{};
  std::array<QLineEdit*, 5> MixedLowFields{};
  std::array<QLineEdit*, 5> MixedHighFields{};
  QLineEdit* RemainingField{};
  // page 2
  QLineEdit* DropRangeField{};
  QLineEdit* RandomRangeField{};
  // page 3
  QLineEdit* SimObtainedField{};
  QLineEdit* SimCurrentField{};
  std::array<QLineEdit*, 5> DropFields{};
  std::array<QLineEdit*, 5> RandomFields{};

  void lv1down();
  void lv1up();
  void uabi();
  void showk(int tag);
  void toggleMixed(int index);
  void slv1down();
  void slv1up();
  void slv2down();
  void slv2up();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Timer1Timer();
  void showPageNow();
  QWidget* makePage();
  void buildPage1();
  void buildPage2();
  void buildPage3();
  void buildPage5();

  ToolsWindowState m_state;
  QTimer m_timer;
  std::array<QWidget*, 7> m_pages{};
  QPointer<QWidget> m_main;
  std::function<void()> m_calc;
  std::function<void()> m_mainRefresh;
};

}  // namespace zorvane
