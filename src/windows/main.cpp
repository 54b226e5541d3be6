#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <cstdio>
#include <string>
#include <vector>

#include "app/version.h"
#include "controls/skin.h"
#include "app/sessionoptions.h"
#include "store/datadirectory.h"
#include "windows/main/appdata.h"
#include "windows/main/calculation.h"
#include "windows/main/shell.h"
#include "windows/main/tform1.h"

int main(int argc, char** argv) {
  QElapsedTimer startup;
  startup.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zorvane"));
  QApplication::setApplicationVersion(QString::fromUtf8(zorvane::kVersionText));
  // Windows are hidden into the tray, never closed: only the close button ends the run.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(zorvane::SkinFont(QStringLiteral("宋体"), 9));

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  bool badArgs = false;
  const std::string dataDir = zorvane::TakeDataDirArgument(args, &badArgs);

  const qint64 appReady = startup.elapsed();
  zorvane::TForm1 form;  // resets the session options
  const qint64 formReady = startup.elapsed();
  zorvane::AppData data;
  data.open(dataDir);
  zorvane::Session().NotTopmost = data.notTopmost() ? 1 : 0;
  zorvane::Shell shell(form);
  new zorvane::MainCalculation(form);  // owned by the form
  form.setDataLoader([&data] { data.loadCatalogue(); });
  form.show();
  shell.start();
  if (data.helpCount() == 0) form.pointAtHelp();
  // ZORVANE_STARTUP_TIME=1 reports the time from process start to the window shown.
  if (qEnvironmentVariableIsSet("ZORVANE_STARTUP_TIME"))
    std::fprintf(stderr, "startup: %lld ms (application %lld ms, window %lld ms)\n",
                 static_cast<long long>(startup.elapsed()), static_cast<long long>(appReady),
                 static_cast<long long>(formReady - appReady));
  return app.exec();
}
