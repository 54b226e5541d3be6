#pragma once
// A hint that shows by itself: a small yellow note beside a control, raised by the program
// rather than by the pointer resting on it. Unlike a hover hint it needs neither the pointer
// nor an active window, and it stays its full time unless replaced or hidden.
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace zorvane {

class HintBubble : public QLabel {
  Q_OBJECT
 public:
  explicit HintBubble(QWidget* owner);

  /// Shows text beside target (at offset from its top-left corner) for durationMs
  /// milliseconds (5000 when not positive). A new hint replaces the one shown.
  void showAt(QWidget* target, const QString& text, QPoint offset, int durationMs);
  /// The widget the shown hint belongs to (null when none is shown).
  QWidget* target() const { return m_target; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  /// While the bubble shows, a hover hint of the same text (the control's own tooltip) is
  /// not drawn a second time beside it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer m_timer;
  QPointer<QWidget> m_target;
};

}  // namespace zorvane
