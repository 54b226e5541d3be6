#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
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
#include "windows/tools/toolswindow.h"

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
  zorvane::Session().NotTopmost = data.notTopmost() ? 1 : 0;
  const qint64 formReady = startup.elapsed();
  form.setAppData(&data);
  zorvane::Shell shell(form);
  zorvane::Cluster cluster(form, tools, data, &shell);
  zorvane::WireShellHooks(cluster);
  tools.show();
  form.show();
  form.raise();
  shell.start();
  if (data.helpCount() == 0) form.pointAtHelp();
  // ZORVANE_STARTUP_TIME=1 reports the time from process start to the window shown.
  if (qEnvironmentVariableIsSet("ZORVANE_STARTUP_TIME"))
    std::fprintf(stderr, "startup: %lld ms (application %lld ms, windows %lld ms)\n",
                 static_cast<long long>(startup.elapsed()), static_cast<long long>(appReady),
                 static_cast<long long>(formReady - appReady));
  return app.exec();
}
