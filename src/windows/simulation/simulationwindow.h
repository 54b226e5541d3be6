#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/desktopsession.h"
#include "app/simform.h"
#include "catalogue/companiondata.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/keypreview.h"
#include "engine/analysisfilter.h"

namespace zorvane {

class SettingsStore;

/// The simulation window: one pet growing level by level. Its state is the core's
/// `SimWindow()`; every control copies its text in, runs the core handler and the
/// window redraws from the state.
class SimulationWindow : public QWidget {
  Q_OBJECT
 public:
  /// store is the user store (mypet.ini) the library is saved into; it outlives the window.
  explicit SimulationWindow(SettingsStore& store, QWidget* parent = nullptr);

  /// The sources `LoadSimPet` reads (analysis answer, tools page, library, species data).
  void setSources(SimSources sources) { m_sources = std::move(sources); }
  /// Loads a pet from the sender's source and shows the window; false when there was
  /// nothing to load.
  bool openWith(SimSender sender, int selectedEntry = 0);
  /// The feeding button: opens the tools window's feeding page.
  void setFeedingHandler(std::function<void()> handler) { m_feeding = std::move(handler); }
  /// Clipboard exports of Alt+C, Ctrl+C and Shift+C (run by the tools window's owner).
  void setClipboardHandler(std::function<void(SimKeyAction)> handler) { m_clipboard = std::move(handler); }

  /// What a press did, for the main window's status line (a save, a view without picture).
  void setNoticeHandler(std::function<void(const std::string&)> handler) { m_notice = std::move(handler); }

  /// Run when the close button or Esc hides the window.
  void setClosedHandler(std::function<void()> handler) { m_closed = std::move(handler); }
  /// The main window's shared key table: sees every key press first, also those typed into
  /// the level, race-letter and notes fields; the window's own keys run only when it
  /// returns false.
  void setKeyForwarder(KeyPreview::Forwarder f) { m_shared = std::move(f); }
  /// Re-applies not-topmost (`Options().NotTopmost`): 1 an ordinary window, 0 stay-on-top.
  void applyTopmost();
  /// Hides the window (close button, Esc) and runs the closed handler.
  void closeWindow();

  /// Where the picture view looks for pictures: the companion data and the folders holding
  /// "CODE.gif", "pet/CODE.gif" and the ".bmp" ones. By default the folder of the user store
  /// and the program's folder, and the companion data found in them.
  void setPictureSource(CompanionData companion, std::vector<std::string> dirs);
  /// A click on a picture that has a temporary picture (the titles layer records it).
  void setDiscoveryHandler(std::function<void(const std::string&)> handler) {
    m_discovery = std::move(handler);
  }

  /// The details view of an analysis window: after the answer was loaded, paints the seven
  /// stat labels against the typed stats (aqua: typed below, fuchsia: above, white: equal).
  /// The next display of the pet paints them back.
  void showDetails(const DetailsView& view);
  /// The seven stat labels in the order 生命 魔力 攻擊 防禦 敏捷 精神 回復.
  std::array<TImageLabel*, 7> statLabels() const;

  /// Redraws every control from the state; keepColours leaves a details colouring (only the
  /// view changed).
  void redraw(bool keepColours = false);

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
  QLabel* Picture = nullptr;  ///< the picture view's species picture
  QString picturePath;        ///< the file Picture shows ("" when hidden)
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
  /// Every key press, before the control with the focus: the shared table, then the
  /// allocation keys. True when the key was used.
  bool previewKey(QKeyEvent* event);
  void runKey(SimKey key);
  TImageControl* pointButton(int x, int y, const char* bitmap, int tag);
  void storeNotes();
  void showPicture();
  void loadPicture(const QString& path, bool animated, int speed);
  bool pictureClicked();

  SettingsStore& m_store;
  SimSources m_sources;
  KeyPreview* m_keys;
  KeyPreview::Forwarder m_shared;
  std::function<void()> m_feeding, m_closed;
  std::function<void(SimKeyAction)> m_clipboard;
  std::function<void(const std::string&)> m_discovery;
  std::function<void(const std::string&)> m_notice;
  void notice();
  CompanionData m_companion;
  std::vector<std::string> m_pictureDirs;
  QMovie* m_movie = nullptr;
  bool m_temporary = false;  // the temporary picture of a click is up
  bool m_drawing = false;
};

}  // namespace zorvane
