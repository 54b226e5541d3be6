#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>

#include "app/version.h"
#include "controls/skin.h"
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

  zorvane::TForm1 form;
  zorvane::Shell shell(form);
  new zorvane::MainCalculation(form);  // owned by the form
  form.show();
  shell.start();
  if (qEnvironmentVariableIsSet("ZORVANE_STARTUP_TIME"))
    form.setStatus(QStringLiteral("%1 ms").arg(startup.elapsed()));
  return app.exec();
}
