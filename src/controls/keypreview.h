#pragma once
// Key preview: a window sees every key press before its controls do, even while an edit
// box has the focus, and hands it to the main window's shared key table first.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace zorvane {

class KeyPreview : public QObject {
  Q_OBJECT
 public:
  /// Returns true when it handled the key; the window's own keys then do not run.
  using Forwarder = std::function<bool(QKeyEvent*)>;

  /// Watches the key presses of every control inside window (also controls added later).
  explicit KeyPreview(QWidget* window);

  void setForwarder(Forwarder f) { m_forwarder = std::move(f); }
  /// For the window's own keyPressEvent: true when the forwarder took the key. A key that
  /// already went through the forwarder on its way from a control is not offered twice.
  bool forward(QKeyEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  Forwarder m_forwarder;
  bool m_passing = false;  // a control's key is being delivered after the forwarder declined it
};

}  // namespace zorvane
