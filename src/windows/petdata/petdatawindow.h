#pragma once

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>

#include "app/desktopsession.h"
#include "app/petdataform.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/imagelist.h"
#include "controls/keypreview.h"

namespace zorvane {

/// The pet data window: category buttons, the species list, the search box and the
/// custom-species editor. Its state is the core's `PetDataForm`; the window copies the
/// search and editor texts in, runs the core handler and redraws from the state.
class PetDataWindow : public QWidget {
  Q_OBJECT
 public:
  /// form must have been created (CreatePetDataForm) and outlive the window.
  explicit PetDataWindow(PetDataForm& form, QWidget* parent = nullptr);

  /// The pet-data button of the main window: shows the window with an empty search
  /// box, or hides it.
  void toggle();
  /// Run after a species was published (the main window redraws its fields).
  void setPublishedHandler(std::function<void()> handler) { m_published = std::move(handler); }
  /// Ctrl+Enter: the main window's "計算".
  void setCalculateHandler(std::function<void()> handler) { m_calculate = std::move(handler); }
  /// Run when the close button or Esc hides the window (the pet-data toggle state becomes 0).
  void setClosedHandler(std::function<void()> handler) { m_closed = std::move(handler); }
  /// The main window's shared key table: sees every key press first, also those typed into
  /// the search box or the editor; the window's own keys run only when it returns false.
  void setKeyForwarder(KeyPreview::Forwarder f) { m_keys->setForwarder(std::move(f)); }
  /// Re-applies not-topmost (`Options().NotTopmost`): 1 an ordinary window, 0 stay-on-top.
  void applyTopmost();

  void SelectCategory(int tag);
  /// The list's click: publishes the selected entry.
  void ShowSpecies();
  /// Enter after a search: publishes the line the search marked (the first of its list when
  /// it marked none); typing alone never changes the main window's species.
  void takeSearchResult();
  /// Redraws every control from the state.
  void redraw();
  void closeWindow();

  TImageControl* CloseButton = nullptr;
  std::array<TImageControl*, 17> CategoryButtons{};  ///< by category number 1..16
  TImageControl* GroupingButton = nullptr;
  TImageControl* AddButton = nullptr;
  TImageControl* DeleteButton = nullptr;
  TImageControl* EditButton = nullptr;
  TImageList* List = nullptr;
  /// What the list shows when it is not a category (the ability search's matches); the list
  /// moves down under it.
  TImageLabel* ListHeading = nullptr;
  /// Under 添加魔物: which species table the chosen species comes from ("出自永恆初心").
  TImageLabel* EditionLabel = nullptr;
  QWidget* SearchPanel = nullptr;
  QLineEdit* SearchBox = nullptr;
  QWidget* EditorPanel = nullptr;
  QLineEdit* EditorName = nullptr;
  std::array<QLineEdit*, 12> EditorFields{};
  TImageControl* SaveButton = nullptr;
  TImageControl* AbandonButton = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createEditor();
  void search(const QString& text);
  void copyEditorIn();
  void published();

  PetDataForm& m_form;
  KeyPreview* m_keys;
  std::function<void()> m_published, m_calculate, m_closed;
  bool m_drawing = false;
};

}  // namespace zorvane
