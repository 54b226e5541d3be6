#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "app/version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("Zorvane"));
  w.setFixedSize(281, 173);
  auto* label = new QLabel(QString::fromUtf8(zorvane::kVersionText), &w);
  label->move(10, 150);
  w.show();
  return app.exec();
}
