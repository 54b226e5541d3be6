#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/desktopsession.h"
#include "common/sessionoptions.h"
#include "common/version.h"
#include "controls/skin.h"
#include "store/datadirectory.h"
#include "windows/main/appdata.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/main/shell.h"
#include "windows/main/shellwiring.h"
#include "windows/main/statereport.h"
#include "windows/tools/toolswindow.h"

namespace {

/// ZORVANE_STARTUP_TIME=1: reports the time from process start until the calculator window
/// is on the screen, at its first paint while mapped (exposed), which comes some way after
/// show() returns.
class StartupReport : public QObject {
 public:
  StartupReport(const QElapsedTimer& clock, qint64 appReady, qint64 formReady)
      : m_clock(clock), m_appReady(appReady), m_formReady(formReady) {}

  /// Watches window from before it is shown; shown() when show() has returned.
  void watch(QWidget& window) {
    m_window = &window;
    window.installEventFilter(this);
  }
  void shown() { m_shown = m_clock.elapsed(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || watched != m_window) return false;
    const QWindow* handle = m_window->windowHandle();
    if (!handle || !handle->isExposed()) return false;
    const qint64 now = m_clock.elapsed();
    std::fprintf(stderr,
                 "startup: %lld ms (application %lld ms, windows %lld ms, mapped %lld ms after show)\n",
                 static_cast<long long>(now), static_cast<long long>(m_appReady),
                 static_cast<long long>(m_formReady - m_appReady), static_cast<long long>(now - m_shown));
    m_window->removeEventFilter(this);
    return false;
  }

 private:
  const QElapsedTimer& m_clock;
  qint64 m_appReady, m_formReady, m_shown = 0;
  QWidget* m_window = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer startup;
  startup.start();
  // A --data-dir that cannot be used is refused before any window opens or any file is
  // written, rather than falling back to another place unnoticed.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const zorvane::DataDirArgument dataDir = zorvane::ReadDataDirArgument(args);
  if (!dataDir.error.empty()) {
    std::fprintf(stderr, "zorvane: %s\n", dataDir.error.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zorvane"));
  QApplication::setApplicationVersion(QString::fromUtf8(zorvane::kVersionText));
  // Windows are hidden into the tray, never closed: only the close button ends the run.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(zorvane::SkinFont(QStringLiteral("宋体"), 9));

  const qint64 appReady = startup.elapsed();
  // The tools window is the application's main form and comes first (it opens the user
  // store); the calculator follows.
  zorvane::AppData data;
  data.open(dataDir.dir);
  zorvane::ToolsWindow tools;
  zorvane::MainWindow form;  // resets the session options
  zorvane::Options().NotTopmost = data.notTopmost() ? 1 : 0;
  const qint64 formReady = startup.elapsed();
  form.setAppData(&data);
  zorvane::Shell shell(form);
  zorvane::Cluster cluster(form, tools, data, &shell);
  zorvane::WireShellHooks(cluster);
  // ZORVANE_STATE_FILE: the state the desktop tests wait for (statereport.h).
  std::unique_ptr<zorvane::StateReport> stateReport;
  if (const QString path = qEnvironmentVariable("ZORVANE_STATE_FILE"); !path.isEmpty())
    stateReport = std::make_unique<zorvane::StateReport>(cluster, shell, path);
  StartupReport startupReport(startup, appReady, formReady);
  if (qEnvironmentVariableIsSet("ZORVANE_STARTUP_TIME")) startupReport.watch(form);
  tools.show();
  form.show();
  startupReport.shown();
  form.raise();
  shell.start();
  if (data.helpCount() == 0) form.pointAtHelp();
  return app.exec();
}
