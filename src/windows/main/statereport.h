#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace zorvane {

class Cluster;
class Shell;

/// ZORVANE_STATE_FILE=<path>: the program writes what a player would see into that file
/// (which window and field has the keyboard, the stats line, the status line, the windows'
/// places, the tools page, the tray icon, the library's size), each time it changes. The
/// desktop tests read it to wait for a state instead of waiting a fixed time. It only reads
/// the windows; nothing else changes when it is on. The file is replaced whole (written
/// beside it, then renamed), so a reader never sees half of it.
class StateReport : public QObject {
 public:
  StateReport(Cluster& cluster, Shell& shell, QString path);

  /// The state as "key=value" lines.
  QString text() const;

 private:
  void write();

  Cluster& m_cluster;
  Shell& m_shell;
  QString m_path;
  QString m_last;
  QTimer m_timer;
};

}  // namespace zorvane
