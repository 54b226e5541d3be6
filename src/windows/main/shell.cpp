#include "windows/main/shell.h"

#include <QIcon>

#include "app/shelltexts.h"
#include "common/version.h"
#include "controls/skin.h"
#include "windows/main/mainwindow.h"

namespace zorvane {

Shell::Shell(MainWindow& form, std::unique_ptr<PlatformGlue> glue)
    : QObject(&form), m_form(form), m_glue(glue ? std::move(glue) : PlatformGlue::Create()) {
  form.setHideHandler([this] { hideAll(); });
}

Shell::~Shell() = default;

void Shell::start() {
  m_hotKey = m_glue->grabHotKey([this] { hotKey(); });
}

void Shell::hideAll() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    // No tray to come back from: with the hot key the windows hide as usual and Alt+E
    // brings them back; without it they are only minimised, so they are never lost.
    if (m_hotKey) {
      m_form.hide();
      m_hidden = true;
    } else {
      m_form.showMinimized();
    }
    return;
  }
  if (!m_tray) {
    m_tray = new QSystemTrayIcon(QIcon(Skin::instance().pixmap(QStringLiteral("buttonq"))), this);
    m_tray->setToolTip(QString::fromUtf8(kVersionText));
    // Any click on the icon brings the windows back. Not while Qt still hands the click to
    // the icon: restoring hides the icon, which deletes the icon's own widget, and after a
    // right-button press Qt goes on to give that widget a context-menu event.
    connect(
        m_tray, &QSystemTrayIcon::activated, this,
        [this] {
          if (m_hidden) restore();  // a second click may be queued behind the first
        },
        Qt::QueuedConnection);
  }
  m_form.Hint->hide();  // a hint of the program's own is a window of its own
  m_form.hide();
  m_tray->show();
  m_hidden = true;
}

void Shell::restore() {
  m_form.showNormal();
  m_form.raise();
  m_form.activateWindow();
  if (m_tray) m_tray->hide();
  m_hidden = false;
  m_form.StatsField->setFocus();
}

void Shell::hotKey() {
  if (!m_hidden) return;
  restore();
  m_form.StatsField->selectAll();
}

}  // namespace zorvane
