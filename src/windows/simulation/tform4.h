#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <array>

#include "app/simform.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"

namespace zorvane {

class SettingsStore;

/// The simulation window: one pet growing level by level. Its state is the core's
/// `SimWindow()`; every control copies its text in, runs the core handler and the
/// window redraws from the state.
class TForm4 : public QWidget {
  Q_OBJECT
 public:
  /// store is the user store (mypet.ini) the library is saved into; it outlives the window.
  explicit TForm4(SettingsStore& store, QWidget* parent = nullptr);

  /// The sources `loadabi` reads (analysis answer, tools page, library, species data).
  void setSources(SimSources sources) { m_sources = std::move(sources); }
  /// Loads a pet from the sender's source and shows the window; false when there was
  /// nothing to load.
  bool openWith(SimSender sender, int selectedEntry = 0);
  /// The feeding button: opens the tools window's feeding page.
  void setFeedingHandler(std::function<void()> handler) { m_feeding = std::move(handler); }
  /// Clipboard exports of Alt+C, Ctrl+C and Shift+C (run by the tools window's owner).
  void setClipboardHandler(std::function<void(SimKeyAction)> handler) { m_clipboard = std::move(handler); }

  /// Redraws every control from the state.
  void redraw();

  TImageControl* CloseButton = nullptr;
  TImageLabel* NameLabel = nullptr;
  TImageLabel* LevelLabel = nullptr;
  TImageLabel* SpareLabel = nullptr;
  TImageLabel* HpLabel = nullptr;
  TImageLabel* MpLabel = nullptr;
  TImageLabel* FreeLabel = nullptr;
  TImageLabel* SkillsLabel = nullptr;
  TImageLabel* RaceLabel = nullptr;
  TImageLabel* SlotLabel = nullptr;
  std::array<TImageLabel*, 5> BpLabels{};
  std::array<TImageLabel*, 5> AddedLabels{};
  std::array<TImageLabel*, 5> StatLabels{};
  std::array<TImageLabel*, 4> ElementLabels{};
  std::array<QWidget*, 4> ElementBars{};
  std::array<QWidget*, 4> ElementCaps{};
  TImageControl* LevelPlus = nullptr;
  TImageControl* TakeBack = nullptr;
  std::array<TImageControl*, 5> MinusButtons{};
  std::array<TImageControl*, 5> PlusButtons{};
  QLineEdit* TargetLevelField = nullptr;
  QLineEdit* RaceLetterField = nullptr;
  TImageControl* ResetButton = nullptr;
  TImageControl* ToggleButton = nullptr;
  TImageControl* SaveButton = nullptr;
  TImageControl* FeedingButton = nullptr;
  std::array<TImageControl*, 3> ViewButtons{};
  TImageControl* SlotLeft = nullptr;
  TImageControl* SlotRight = nullptr;
  QWidget* InfoPanel = nullptr;
  TImageLabel* InfoLabel = nullptr;
  QWidget* NotesPanel = nullptr;
  QPlainTextEdit* NotesMemo = nullptr;

  QTimer RepeatTimer;   ///< 100 ms auto-repeat of a held point or level button
  QTimer PictureTimer;  ///< 2000 ms: restores a temporary picture

  /// Mouse-down on a point, take-back or level button with the given modifiers.
  void press(int tag, ButtonPress how);
  void release();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  TImageControl* pointButton(int x, int y, const char* bitmap, int tag);
  void storeNotes();

  SettingsStore& m_store;
  SimSources m_sources;
  std::function<void()> m_feeding;
  std::function<void(SimKeyAction)> m_clipboard;
  bool m_drawing = false;
};

}  // namespace zorvane
