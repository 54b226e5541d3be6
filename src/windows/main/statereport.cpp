/*
 * Writes a key=value text snapshot of the cluster to a file for the tests that read it: focus,
 * fields, status, window places, the program's hint, click points, answer lines and list counts. A
 * QTimer started in the constructor calls write every 40 ms. write builds the text and returns
 * early when it equals the last text committed. Otherwise it replaces the file through QSaveFile.
 * Every value is flattened to one line, so each key fills exactly one line.
 */
#include "windows/main/statereport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QStringList>
#include <QToolTip>

#include "app/desktopsession.h"
#include "common/toolspages.h"
#include "controls/imagelist.h"
#include "windows/analysis/libraryanalysiswindow.h"
#include "windows/analysis/petanalysiswindow.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/main/shell.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/simulation/simulationwindow.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

namespace {

/// How often the state is looked at; a write happens only when it changed.
constexpr int kLookIntervalMs = 40;

// Both CR and LF become spaces, so a multi-line caption cannot break the one-key-per-line layout;
// "a\r\nb" becomes "a  b".
QString OneLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

}  // namespace

// The timer starts at once. The cluster and shell are held by reference, so both must outlive the
// report.
StateReport::StateReport(Cluster& cluster, Shell& shell, QString path)
    : m_cluster(cluster), m_shell(shell), m_path(std::move(path)) {
  m_timer.setInterval(kLookIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &StateReport::write);
  m_timer.start();
}

QString StateReport::text() const {
  MainWindow& main = m_cluster.mainWindow();
  ToolsWindow& tools = m_cluster.toolsWindow();
  PetDataWindow* petData = m_cluster.petDataIfCreated();
  SimulationWindow* sim = m_cluster.simulationIfCreated();
  PetAnalysisWindow* single = m_cluster.singleIfCreated();
  LibraryAnalysisWindow* library = m_cluster.libraryIfCreated();

  struct Named {
    const char* name;
    const QWidget* window;
  };
  // Null entries stand for windows not yet created. windowName skips them, and their window rows
  // print "0".
  const Named windows[] = {{"main", &main}, {"tools", &tools},  {"petdata", petData},
                           {"sim", sim},    {"single", single}, {"library", library}};
  // A known top-level widget gives its short name, an unknown window gives "other", and null gives
  // "none".
  auto windowName = [&](const QWidget* w) -> QString {
    for (const Named& n : windows)
      if (n.window && n.window == w) return QString::fromLatin1(n.name);
    return w ? QStringLiteral("other") : QStringLiteral("none");
  };

  // The widget the next key goes to, by its window and, for the fields the tests type into,
  // its name there.
  const QWidget* focus = QApplication::focusWidget();
  QString focusName = QStringLiteral("none");
  if (focus) {
    // The cursor in the main stats field gives "main.stats". A focused unnamed widget in the tools
    // window gives "tools." followed by its class name.
    focusName = windowName(focus->window()) + QLatin1Char('.');
    if (focus == main.StatsField)
      focusName += QStringLiteral("stats");
    else if (focus == main.GradesField)
      focusName += QStringLiteral("grades");
    else if (focus == main.RatioField)
      focusName += QStringLiteral("ratio");
    else if (focus == main.LevelField)
      focusName += QStringLiteral("level");
    else if (petData && focus == petData->SearchBox)
      focusName += QStringLiteral("search");
    else if (library && focus == library->RenameField)
      focusName += QStringLiteral("rename");
    else if (library && focus == library->LibraryList)
      focusName += QStringLiteral("list");
    else if (focus == focus->window())
      focusName += QStringLiteral("window");
    else
      focusName += QString::fromLatin1(focus->metaObject()->className());
  }

  QString s;
  // Each call appends one "key=value" line. Only the value goes through OneLine.
  auto line = [&s](const QString& key, const QString& value) {
    s += key + QLatin1Char('=') + OneLine(value) + QLatin1Char('\n');
  };
  line(QStringLiteral("loaded"), m_cluster.loaded() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("focus"), focusName);
  line(QStringLiteral("active"), windowName(QApplication::activeWindow()));
  line(QStringLiteral("stats"), main.StatsField->text());
  line(QStringLiteral("grades"), main.GradesField->text());
  line(QStringLiteral("status"), main.status());
  // Busy while a search runs, and while the advice after it is looked for.
  line(QStringLiteral("busy"),
       Engine().busy || m_cluster.calculation().helping() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("calculations"), QString::number(main.calculationsDone()));
  line(QStringLiteral("name"), main.NameLabel->rawCaption());
  line(QStringLiteral("tray"), m_shell.hiddenInTray() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("tools.page"), QString::number(tools.page()));
  line(QStringLiteral("tools.sliding"), tools.sliding() ? QStringLiteral("1") : QStringLiteral("0"));
  line(QStringLiteral("primary"), QString::number(Pages().Primary));
  // The edition chosen on the second page (0 原版, 1 永恆初心, - none shown).
  QString edition = QStringLiteral("-");
  // A later selected button overwrites an earlier one, so index 1 wins if both report selected,
  // and none leaves "-".
  for (int e = 0; e < 2; ++e)
    if (tools.EditionButtons[static_cast<size_t>(e)]->selected()) edition = QString::number(e);
  line(QStringLiteral("edition"), edition);
  // Each window: shown or not, and its face on the screen (x y width height).
  for (const Named& n : windows) {
    QString v = QStringLiteral("0");
    if (n.window) {
      // A shaped window reports its mask's bounding box, moved by the window's position. For
      // example, a mask box (3,4,100,50) at pos (200,300) gives "1 203 304 100 50" while visible.
      const QRect face = n.window->mask().isEmpty() ? n.window->rect() : n.window->mask().boundingRect();
      const QRect r = face.translated(n.window->pos());
      v = QStringLiteral("%1 %2 %3 %4 %5")
              .arg(n.window->isVisible() ? 1 : 0)
              .arg(r.x())
              .arg(r.y())
              .arg(r.width())
              .arg(r.height());
    }
    line(QStringLiteral("window.") + QString::fromLatin1(n.name), v);
  }
  // The hint the program raised itself (its place and what it belongs to), and whether a
  // hover hint shows too.
  const HintBubble* hint = main.Hint;
  const bool hintShown = hint && hint->isVisible();
  line(QStringLiteral("hint"), hintShown ? QStringLiteral("1 %1 %2 %3 %4")
                                               .arg(hint->x())
                                               .arg(hint->y())
                                               .arg(hint->width())
                                               .arg(hint->height())
                                         : QStringLiteral("0"));
  QString hintTarget = QStringLiteral("none");
  if (hintShown && hint->target()) {
    const QWidget* t = hint->target();
    // Any widget inside the single analysis window counts as "single"; a target outside all three
    // cases is "other".
    hintTarget = t == main.HelpButton                ? QStringLiteral("help")
                 : t == main.StatsField              ? QStringLiteral("stats")
                 : single && single->isAncestorOf(t) ? QStringLiteral("single")
                                                     : QStringLiteral("other");
  }
  line(QStringLiteral("hint.target"), hintTarget);
  line(QStringLiteral("hint.text"), hintShown ? hint->text() : QString());
  line(QStringLiteral("tooltip"), QToolTip::isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
  // Where the player clicks: the centre of a few controls on the screen (none while hidden).
  auto at = [&line](const char* name, const QWidget* w) {
    if (!w || !w->isVisible()) return;
    const QPoint c = w->mapToGlobal(w->rect().center());
    line(QStringLiteral("at.") + QString::fromLatin1(name), QStringLiteral("%1 %2").arg(c.x()).arg(c.y()));
  };
  at("stats", main.StatsField);
  at("petdata", main.PetDataButton);
  at("help", main.HelpButton);
  if (petData) at("search", petData->SearchBox);
  if (library && library->LibraryList->isVisible() && library->LibraryList->count() > 0) {
    // The library list's first line.
    const TImageList* list = library->LibraryList;
    // Points a third of the way across the list and halfway down row 0, in the list's own
    // coordinates.
    const QPoint c = list->mapToGlobal(QPoint(list->width() / 3, list->model().itemHeight(0) / 2));
    line(QStringLiteral("at.row1"), QStringLiteral("%1 %2").arg(c.x()).arg(c.y()));
  }
  if (library) at("delete", library->DeleteButton);
  if (library) at("rename", library->RenameField);
  if (library) at("renamebutton", library->RenameButton);
  if (single) at("details", single->DetailsButton);
  at("simulate", tools.SimulateButton);
  for (int i = 0; i < 3; ++i) at(i == 0 ? "tab1" : i == 1 ? "tab2" : "tab3", tools.TabButton[i]);
  at("edition0", tools.EditionButtons[0]);
  at("edition1", tools.EditionButtons[1]);
  // The chosen analysis window's lines, and where its lines of advice are (at.offer1 … on the
  // screen, at.offer1 the first of them), for the tests that take one.
  {
    // ResultView 1 picks the library window and any other value picks the single window; either
    // pointer may be null.
    const AnalysisWindow* chosen = Options().ResultView == 1 ? static_cast<const AnalysisWindow*>(library)
                                                             : static_cast<const AnalysisWindow*>(single);
    QStringList lines;
    if (chosen && chosen->isVisible()) {
      const TImageList* list = chosen->ResultList;
      for (int i = 0; i < list->count(); ++i) lines << list->item(i);
      const ListModel& m = list->model();
      // pos tracks the top of each row from the first row shown (listTop). It starts 5 pixels
      // down, less half the blank gap. With blank 2 and rows 12 high, pos starts at 4 and the
      // centres fall at 10, 22, 34 and so on.
      int pos = 5 - m.blank() / 2;
      int n = 0;
      for (int i = m.listTop(); i < list->count() && pos < list->height(); ++i) {
        const int h = m.itemHeight(i);
        // Only offer rows whose centre lies more than 5 pixels above the list's bottom edge are
        // reported, numbered from 1 in display order.
        if (chosen->offerAt(i) && pos + h / 2 < list->height() - 5) {
          const QPoint c = list->mapToGlobal(QPoint(list->width() / 3, pos + h / 2));
          line(QStringLiteral("at.offer%1").arg(++n), QStringLiteral("%1 %2").arg(c.x()).arg(c.y()));
        }
        pos += h;
      }
    }
    // Every line of the list is joined here, including lines scrolled out of view.
    line(QStringLiteral("answers.lines"), lines.join(QStringLiteral(" | ")));
  }
  line(QStringLiteral("answers.count"), QString::number(DesktopSession().answers.count));
  line(QStringLiteral("mode"), QString::number(Options().CalcMode));
  line(QStringLiteral("obtainedlevel"), QString::fromStdString(Tools().ObtainedLevelField));
  line(QStringLiteral("library.selected"),
       library ? QString::number(library->LibraryList->selected()) : QStringLiteral("-"));
  // Visibility is checked relative to the library window, so the count is reported even while that
  // window is hidden. It is "-" when the list is hidden inside it or the window is absent.
  line(QStringLiteral("library.count"), library && library->LibraryList->isVisibleTo(library)
                                            ? QString::number(library->LibraryList->count())
                                            : QStringLiteral("-"));
  if (petData) {
    line(QStringLiteral("petdata.count"), QString::number(petData->List->count()));
    line(QStringLiteral("petdata.first"), petData->List->count() > 0 ? petData->List->item(0) : QString());
    line(QStringLiteral("petdata.edition"),
         petData->EditionLabel->isVisible() ? petData->EditionLabel->rawCaption() : QString());
  }
  return s;
}

void StateReport::write() {
  const QString now = text();
  // An unchanged snapshot writes nothing, so the file changes only when some reported value does.
  if (now == m_last) return;
  QSaveFile f(m_path);
  // A failed open drops this tick and keeps m_last, so the next tick tries again.
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(now.toUtf8());
  // m_last moves only after a successful commit. A failed commit leaves the old file in place, and
  // the write is retried on the next tick.
  if (f.commit()) m_last = now;
}

}  // namespace zorvane
