#pragma once
// A hint that shows by itself: a small yellow note beside a control, raised by the program
// rather than by the pointer resting on it. Unlike a hover hint it needs neither the pointer
// nor an active window, and it stays its full time unless replaced or hidden, or until another
// window of the program opens or moves under it.
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace zorvane {

class HintBubble : public QLabel {
  Q_OBJECT
 public:
  explicit HintBubble(QWidget* owner);

  /// Where the hint sits. Below: at offset from the target's top-left corner, as a hover
  /// hint would. Above and Left: outside the target's window (above it, at the target's x
  /// plus offset.x; left of it, at the target's y plus offset.y), so that the window's own
  /// fields stay visible; where the screen has no room there, below as usual.
  enum class Side { Below, Above, Left };

  /// Shows text beside target for durationMs milliseconds (5000 when not positive). A new
  /// hint replaces the one shown. While it shows, the target's own hover hint is not drawn
  /// beside it.
  void showAt(QWidget* target, const QString& text, QPoint offset, int durationMs, Side side = Side::Below);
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
