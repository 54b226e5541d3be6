#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <memory>

#include "windows/main/platform.h"

namespace zorvane {

class MainWindow;

/// The application shell around the main window: hiding the cluster into the tray,
/// bringing it back (tray click, hot key Alt+E), and the platform glue.
class Shell : public QObject {
  Q_OBJECT
 public:
  explicit Shell(MainWindow& form, std::unique_ptr<PlatformGlue> glue = nullptr);
  ~Shell() override;

  /// Registers the hot key (a failed grab is ignored).
  void start();
  /// Esc / Shift+W: hides every window and shows the tray icon; without a tray they hide
  /// when the hot key can bring them back, else they are only minimised.
  void hideAll();
  /// Tray click: shows the windows, focuses `StatsField`, hides the tray icon.
  void restore();
  /// Alt+E: restores only while hidden into the tray, and selects the whole input.
  void hotKey();
  bool hiddenInTray() const { return m_hidden; }
  bool hotKeyRegistered() const { return m_hotKey; }

 private:
  MainWindow& m_form;
  std::unique_ptr<PlatformGlue> m_glue;
  QSystemTrayIcon* m_tray = nullptr;  // created on first use
  bool m_hidden = false;
  bool m_hotKey = false;
};

}  // namespace zorvane
