#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/listmodel.h"

namespace zorvane {

class TImageControl;

/// A drop-down chooser: a check-style image control opens a panel of rows below it.
/// The chosen text goes into up to four labels and the index into a result variable.
class TImageCombo : public QWidget {
  Q_OBJECT
 public:
  using SelectEvent = std::function<void(int)>;

  static TImageCombo* Create(QWidget* parent, int imageX, int imageY, int panelWidth, int panelHeight,
                             const QString& resName);
  /// Automatic height: the panel grows with every added item.
  static TImageCombo* Create(QWidget* parent, int imageX, int imageY, int panelWidth, const QString& resName);

  TImageCombo* Add(const QString& text);
  TImageCombo* BeginUpdate();
  TImageCombo* EndUpdate();
  TImageCombo* Clear();
  TImageCombo* Font(const QString& fontName, int fontSize);
  TImageCombo* DoSelect(SelectEvent event);
  /// Labels (image labels or plain labels) that receive the chosen text.
  TImageCombo* SetLabel(QWidget* label, QWidget* label2 = nullptr);
  /// A variable that receives the chosen index; also selects the index it holds.
  TImageCombo* SetResult(int* result);

  int selected() const { return m_model.selected(); }
  void setSelected(int index);
  QString selectedText() const;
  int count() const { return m_model.count(); }
  int hotRow() const { return m_model.hot(); }
  /// Shows or hides the chooser (the opening control and the panel).
  void setComboVisible(bool visible);
  TImageControl* image() const { return m_image; }
  /// A press on the panel at row y: choose the row under it.
  void chooseAt(int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TImageCombo(QWidget* window, bool autoHeight);
  void closePanel();
  void updateRowHeight();

  ComboModel m_model;
  TImageControl* m_image = nullptr;
  QFont m_font;
  bool m_canPaint = true;
  bool m_autoHeight = false;
  SelectEvent m_onSelect;
  QPointer<QWidget> m_label;
  QPointer<QWidget> m_label2;
  int* m_result = nullptr;
};

}  // namespace zorvane
