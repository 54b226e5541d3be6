#include "controls/hintbubble.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

namespace zorvane {

HintBubble::HintBubble(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setMargin(4);
  setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: black; border: 1px solid #767676; }"));
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    hide();
    m_target = nullptr;
  });
}

void HintBubble::showAt(QWidget* target, const QString& text, QPoint offset, int durationMs, Side side) {
  if (!target || text.isEmpty()) return;
  m_target = target;
  setText(text);
  adjustSize();
  QPoint at = target->mapToGlobal(offset);
  const QScreen* s = target->screen();
  const QRect area = s ? s->availableGeometry() : QRect();
  // Outside the target's window, with a small gap, when the screen has room there.
  constexpr int kGap = 2;
  const QWidget* window = target->window();
  const QRect face = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
  if (side == Side::Above) {
    const QPoint above(at.x(), face.top() - height() - kGap);
    if (!s || above.y() >= area.top()) at = above;
  } else if (side == Side::Left) {
    const QPoint left(face.left() - width() - kGap, at.y());
    if (!s || left.x() >= area.left()) at = left;
  }
  // Whole on the screen the target is on.
  if (s) {
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width() + 1)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height() + 1)));
  }
  move(at);
  QToolTip::hideText();
  qApp->installEventFilter(this);
  show();
  raise();
  m_timer.start(durationMs > 0 ? durationMs : 5000);
}

void HintBubble::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QLabel::hideEvent(event);
}

bool HintBubble::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && isVisible()) {
    // A window of the program that comes to lie under the hint (opened or moved there) is
    // where the player works now: the hint gives way rather than cover its fields.
    const auto* w = qobject_cast<const QWidget*>(watched);
    if (w && w != this && w->isWindow() && w->isVisible() && w->windowType() != Qt::ToolTip &&
        !(m_target && w == m_target->window()) && w->frameGeometry().intersects(geometry())) {
      m_timer.stop();
      hide();
      m_target = nullptr;
      return false;
    }
  }
  if (event->type() == QEvent::ToolTip && isVisible()) {
    // The target's own hint would say the same again (its text may differ in line breaks
    // only) or cover the bubble; any control's hint of the same text too.
    const auto* w = qobject_cast<const QWidget*>(watched);
    if (w && (w == m_target || (m_target && m_target->isAncestorOf(w)) ||
              (!text().isEmpty() && w->toolTip() == text())))
      return true;
  }
  return false;
}

void HintBubble::mousePressEvent(QMouseEvent*) {
  // A click puts the hint away.
  m_timer.stop();
  hide();
  m_target = nullptr;
}

}  // namespace zorvane
