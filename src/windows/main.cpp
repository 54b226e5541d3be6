#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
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

  zorvane::TForm1 form;  // resets the session options
  zorvane::AppData data;
  data.open(dataDir);
  zorvane::Session().NotTopmost = data.notTopmost() ? 1 : 0;
  zorvane::Shell shell(form);
  new zorvane::MainCalculation(form);  // owned by the form
  form.setDataLoader([&data] { data.loadCatalogue(); });
  form.show();
  shell.start();
  if (data.helpCount() == 0) form.pointAtHelp();
  if (qEnvironmentVariableIsSet("ZORVANE_STARTUP_TIME"))
    form.setStatus(QStringLiteral("%1 ms").arg(startup.elapsed()));
  return app.exec();
}
