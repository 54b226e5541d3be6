#include "controls/keypreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zorvane {

KeyPreview::KeyPreview(QWidget* window) : QObject(window), m_window(window) {
  // An application filter sees the keys of controls created after this one as well.
  QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::forward(QKeyEvent* event) {
  if (m_passing || !m_forwarder) return false;
  return m_forwarder(event);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || m_passing || !m_forwarder || watched == m_window) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != m_window) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (m_forwarder(key)) return true;
  // Declined: deliver it to the control ourselves (and on to the window when the control
  // ignores it) so that the window does not offer it to the forwarder a second time.
  m_passing = true;
  QCoreApplication::sendEvent(watched, event);
  m_passing = false;
  // Accepted, so that the delivery already done is not repeated for the control's parents.
  key->accept();
  return true;
}

}  // namespace zorvane
