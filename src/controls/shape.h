#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>

#include "controls/skin.h"

namespace zorvane {

/// The window region made of every pixel of the bitmap whose colour differs from the key,
/// built from the maximal vertical runs of each column.
QRegion RegionFromBitmap(const QImage& bitmap, QRgb colourKey);

/// A window's face picture at (0, 0); pressing it drags the window.
class TImageBackground : public QWidget {
  Q_OBJECT
 public:
  TImageBackground(QWidget* form, const QString& resName, bool drags);
  const QString& resName() const { return m_resName; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString m_resName;
  bool m_drags;
};

/// Makes a window borderless, sized and shaped to its face picture (pixels of the key
/// colour are cut out), with the face at (0, 0) dragging the window and the hand cursor.
TImageBackground* ShapeWindow(QWidget* form, const QString& backgroundImage,
                              QRgb colourKey = skin::kColourKey, bool dragByFace = true);

/// Not-topmost: an ordinary window (true) or a tool window that stays on top (false). A
/// shown window stays shown and keeps its place.
void ApplyTopmost(QWidget* form, bool notTopmost);

/// Window property: a window that keeps under the others when its face is dragged.
inline constexpr const char* kStaysBehind = "zorvaneStaysBehind";
/// Starts dragging the window of a widget under the mouse (the face's mouse-down handler);
/// the window comes to the front first unless it has the kStaysBehind property.
void StartWindowDrag(QWidget* widget);

/// The pointer position in the control's coordinates (screen coordinates without a control).
QPoint CursorPosIn(const QWidget* control = nullptr);

/// Opens a file or web address with the desktop's default program; true on success.
bool OpenWithShell(const QString& target);

/// A picture from a skin bitmap, auto-sized, then cut to width and height where these are not 1.
QLabel* MakeImage(int x, int y, int width, QWidget* owner, bool transparent, const QString& resName,
                  int height = 1);

/// A one-line field on the dark edit frame ("tedit1l" and "tedit1r").
QLineEdit* MakeSkinnedEdit(int x, int y, int width, bool autoSelect, QWidget* parent, const QString& text);
/// The style sheet of a skinned field with the given text colour.
QString SkinnedEditStyle(const QColor& text);
/// A flat one-line field for light panels.
QLineEdit* MakePlainEdit(int x, int y, int width, bool autoSelect, QWidget* parent, const QString& text);

/// The main window's input-field hint handler, run when the pointer enters a field made
/// by the two factories above.
void SetInputFieldHintHandler(std::function<void(QLineEdit*)> handler);

}  // namespace zorvane
