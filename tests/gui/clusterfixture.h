#pragma once
// A fresh window cluster over the process-wide states, with a temporary data directory,
// for the tests that drive the whole program's windows.
#include <QTemporaryDir>
#include <QtTest>

#include "windows/main/appdata.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

struct ClusterFixture {
  QTemporaryDir dir;
  AppData data;
  ToolsWindow tools;
  MainWindow main;
  Cluster cluster{main, tools, data};

  explicit ClusterFixture(bool showTools = false) {
    qputenv("ZORVANE_DATA_DIR", dir.path().toUtf8());
    data.open();
    data.loadCatalogue();
    cluster.loadData();
    if (showTools) tools.show();
    main.show();
  }
  ~ClusterFixture() { cluster.hideAll(); }

  /// Types the calculation into the main window and presses Enter.
  void calculate(const char* grades, const char* level, const char* stats) {
    main.GradesField->setText(QString::fromUtf8(grades));
    main.LevelField->setText(QString::fromUtf8(level));
    main.StatsField->setText(QString::fromUtf8(stats));
    QTest::keyClick(main.StatsField, Qt::Key_Return);
  }
};

}  // namespace zorvane
