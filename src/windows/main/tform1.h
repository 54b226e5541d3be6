#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/shape.h"

namespace zorvane {

/// The calculator window: species line, grade and rate fields, level, `StatsField`,
/// mode selector, calculate button and status line, docked at the bottom-right corner
/// of the work area. Texts live in the core's `MainForm`; this window copies them in
/// and out around every handler.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  /// Main window at (work-area width − 281, work-area height − 193).
  static QPoint DockPosition(const QRect& workArea);
  /// Tools panel at (work-area width − 281, work-area height − 169).
  static QPoint ToolsPosition(const QRect& workArea);

  using CalcHandler = std::function<void(TForm1&)>;
  /// What "計算" and Enter run. The engine driver installs itself here.
  void setCalculationHandler(CalcHandler handler) { m_calc = std::move(handler); }
  /// Windows that move along when the main window moves (tools panel, pet data, …).
  void addDockedWindow(QWidget* window);
  /// Run when the pet-data button is pressed (`Image2Click`).
  void setPetDataToggle(std::function<void()> toggle) { m_petDataToggle = std::move(toggle); }
  /// Hides the cluster (Esc, Shift+W) and the action that brings it back.
  void setHideHandler(std::function<void()> hide) { m_hide = std::move(hide); }

  /// Run by the loading timer: companion data and catalogue.
  void setDataLoader(std::function<void()> loader) { m_loader = std::move(loader); }
  /// First start ("閱讀說明" = 0): the help button's hint, the pointer on it, and
  /// `RatioField` disabled until the tip sequence enables it.
  void pointAtHelp();
  bool ratioLocked() const { return m_ratioLocked; }

  /// "計算": copies the fields into the core state and runs the calculation.
  void cal();
  /// Copies the widgets' texts into `Main()` and back.
  void storeFields();
  void showFields();
  void setStatus(const QString& text);
  QString status() const { return StatusLine->caption(); }

  void chrtype();
  void lv2down();
  void lv2up();
  void setkg1(TImageControl* sender);
  /// The condition swatch pressed with the left (raise) or right (lower) button.
  void Label1MouseDown(Qt::MouseButton button);
  void shutdown();
  /// The first tick of the loading timer.
  void loadData();

  // Controls, named as the window's layout names them.
  TImageControl* CloseButton = nullptr;
  TImageLabel* StatusLine = nullptr;
  TImageLabel* NameLabel = nullptr;
  TImageLabel* LongNameLabel = nullptr;
  QLabel* PetDataButton = nullptr;
  QLineEdit* GradesField = nullptr;
  QLineEdit* RatioField = nullptr;
  QLineEdit* LevelField = nullptr;
  QLineEdit* StatsField = nullptr;
  TImageControl* LevelDown = nullptr;
  TImageControl* LevelUp = nullptr;
  QLabel* HelpButton = nullptr;
  QLabel* BadgePicture = nullptr;
  TImageControl* ViewButton = nullptr;
  TImageControl* SaveButton = nullptr;
  TImageControl* CalcButton = nullptr;
  std::array<TImageControl*, 8> ModeButtons{};
  QLabel* Swatch = nullptr;

  QTimer Timer1;  ///< tips and guided tour, 5000 ms
  QTimer Timer2;  ///< flying picture, 15 ms
  QTimer Timer3;  ///< one-shot data loading, 500 ms

  int tipCount() const { return m_tipCount; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void tipTick();
  void paintSwatch();

  CalcHandler m_calc;
  std::function<void()> m_petDataToggle;
  std::function<void()> m_hide;
  std::function<void()> m_loader;
  bool m_ratioLocked = false;
  std::vector<QPointer<QWidget>> m_docked;
  QPoint m_anchor;
  bool m_anchorSet = false;
  int m_tipCount = 0;
};

}  // namespace zorvane
