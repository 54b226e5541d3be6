#pragma once

#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <vector>

#include "common/placements.h"
#include "simulation/libraryview.h"
#include "simulation/petlibrary.h"
#include "windows/analysis/analysiswindow.h"

namespace zorvane {

class SettingsStore;

/// The library analysis window: the answers as an aligned table, and the my-pet library with
/// its race/element filters, sorting, rename and delete. Face "bre".
class LibraryAnalysisWindow : public AnalysisWindow {
  Q_OBJECT
 public:
  LibraryAnalysisWindow(AnalysisForm& form, EngineSession& ctx, QWidget* parent = nullptr);

  /// Opening from the main window: placed 162 below and 290 left of its top-left corner; the
  /// library controls hidden, the result table shown.
  void openFrom(const QWidget* mainWindow);
  static QPoint PlaceFrom(QPoint mainTopLeft) {
    return mainTopLeft +
           QPoint(placement::kLibraryAnalysisFromMain.dx, placement::kLibraryAnalysisFromMain.dy);
  }

  /// A library line chosen by the user: the entry with this number opens in the simulation.
  void setLibraryEntryHandler(std::function<void(int number)> h) { m_libraryEntry = std::move(h); }
  /// After a rename (deleted = false) or a delete written to the store.
  void setLibraryEditedHandler(std::function<void(bool deleted)> h) { m_libraryEdited = std::move(h); }
  /// The main window's status line: why a rename or delete was refused, what a delete or
  /// its undo did.
  void setStatusHandler(std::function<void(const std::string&)> h) { m_status = std::move(h); }
  /// Ctrl+Z: the entry deleted last comes back in its place (until the next rename or delete).
  bool undoDelete();
  /// A delete that Ctrl+Z would undo.
  bool undoPending() const { return m_deletedNumber > 0; }
  /// A message for the main window's status line: once another message takes the offer's
  /// place, Ctrl+Z undoes nothing any more.
  void statusShown(const std::string& text);
  /// The player went on (a calculation): the delete can no longer be undone. Returns the
  /// status line's offer that is over (empty when none was made).
  std::string endUndo();
  /// The store holding the library (rename and delete write to it).
  void setStore(SettingsStore* store) { m_store = store; }
  /// Library read (`openLibrary`): shows the library list with the current filters.
  void showLibrary(const std::vector<PetLibraryEntry>& library);
  /// A library filter or sort button.
  void applyLibraryButton(LibraryButton button, int index = 0);
  /// Renames (with the rename field's text) or delete the selected entry.
  void renameOrDeleteEntry(bool rename);
  /// TipTimer: the status caption follows the first visible row of the result table.
  void statusTick();

  const std::vector<PetLibraryEntry>& view() const { return m_view; }
  const LibraryFilter& filter() const { return m_filter; }

  TImageLabel* StatusCaption = nullptr;
  TImageList* LibraryList = nullptr;
  TImageControl* AllButton = nullptr;
  std::array<TImageControl*, 10> RaceButtons{};  ///< by race code
  TImageControl* CustomButton = nullptr;
  std::array<TImageControl*, 4> ElementButtons{};
  std::array<TImageControl*, 9> SortButtons{};  ///< 默認, 等級, 生命 .. 回
  TImageControl* DirectionButton = nullptr;
  TImageControl* RenameButton = nullptr;
  TImageControl* DeleteButton = nullptr;
  QLineEdit* RenameField = nullptr;
  QTimer TipTimer;

 protected:
  void redrawExtra() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setLibraryControlsVisible(bool visible);
  void drawLibrary();
  void librarySelected(int row);
  void placeStatusCaption();

  SettingsStore* m_store = nullptr;
  int m_captionPlace = -1;  // 1 over the list, 0 in the title band, -1 not placed yet
  std::function<void(int)> m_libraryEntry;
  std::function<void(bool)> m_libraryEdited;
  std::function<void(const std::string&)> m_status;
  int m_deletedNumber = 0;         // the entry deleted last (0: nothing to undo)
  std::string m_deletedValue;      // and its stored text
  std::string m_deletedSightings;  // and the web sightings it had ("" = none)
  std::string m_undoOffer;         // the status line's text while the undo stays offered
  std::vector<PetLibraryEntry> m_library;
  std::vector<PetLibraryEntry> m_view;
  LibraryFilter m_filter;
  bool m_libraryShown = false;
  int m_librarySelection = -1;
};

}  // namespace zorvane
