#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zorvane {

enum class TImageType { Button = 0, List = 1, Edit = 2, Radio = 3, Check = 4 };

/// A skinned button, radio button, check box or image button drawn from a skin bitmap:
/// nine slices (normal, hot, pressed) stretched to the width, or three fixed frames.
/// Set-up methods return the control so a control is configured in one expression.
class TImageControl : public QWidget {
  Q_OBJECT
 public:
  using Event = std::function<void(TImageControl*)>;

  /// A control of the given type and width; its height is the bitmap's height.
  static TImageControl* Create(TImageType type, QWidget* parent, int x, int y, int width,
                               const QString& resName, const QString& caption, Event click = {});
  /// The same with the type's default bitmap ("button", "list", "edit", "radio", "check").
  static TImageControl* Create(TImageType type, QWidget* parent, int x, int y, int width,
                               const QString& caption, Event click = {});
  /// A fixed-size image button: one third of the bitmap's width, three frames.
  static TImageControl* Create(QWidget* parent, int x, int y, const QString& resName, Event click = {});

  TImageControl* Right();
  TImageControl* Center();
  TImageControl* Group(int index);
  TImageControl* MouseEnter(Event handler);
  TImageControl* MouseLeave(Event handler);
  TImageControl* MouseDown(Event handler);
  TImageControl* MouseUp(Event handler);
  TImageControl* Bold();
  /// Texts put into the hint components (labels, image controls, edits) on enter and leave.
  TImageControl* HintText(const QString& enterStr, const QString& leaveStr, QWidget* component,
                          QWidget* component2 = nullptr);
  TImageControl* Font(const QString& fontName, int size);
  /// The click opens this form: created by the caller once, shown centred over this
  /// control's window, which hides until the form closes.
  TImageControl* OpenForm(QWidget* form);
  /// The click closes the control's window.
  TImageControl* Close();
  /// Selected within its group, drawn pressed.
  TImageControl* Defaulted();
  TImageControl* NoShadow();
  TImageControl* Tag(int tag);
  TImageControl* OnClick(Event click);

  /// Runs the click event if one is set.
  void Click();
  QWidget* Form() const { return m_form; }
  /// Mouse-down handler of window faces: starts dragging the window under the mouse.
  static void FormDownEvent(QWidget* sender);

  TImageType type() const { return m_type; }
  QString caption() const { return m_caption; }
  /// Whether the caption is drawn whole inside the button.
  bool captionFits() const;
  /// Where the caption is drawn, in the control's coordinates (empty without a caption).
  QRect captionRect() const;
  void setCaption(const QString& caption);
  int X() const { return x(); }
  int Y() const { return y(); }
  bool selected() const { return m_selected; }
  void setSelected(bool value);
  bool shadow() const { return m_shadow; }
  void setShadow(bool value);
  int group() const { return m_group; }
  int tag() const { return m_tag; }
  const QString& resName() const { return m_resName; }
  /// The state drawn last: 0 normal, 1 hot, 2 pressed or selected.
  int state() const { return m_state; }
  QString enterHint() const { return m_enterHint; }
  void setEnterHint(const QString& text) { m_enterHint = text; }
  void setLeaveHint(const QString& text) { m_leaveHint = text; }
  /// Puts a text into a hint component (label, image label, image control or edit).
  static void PutHint(QWidget* component, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFont captionFont() const;
  int captionLeft(int textWidth) const;
  TImageControl(TImageType type, QWidget* parent, const QString& resName, bool fixedSize);
  void draw(int state);
  void refresh();
  void deselectGroup();
  bool pointerInside() const;

  TImageType m_type;
  QString m_resName;
  QString m_caption;
  int m_alignment = 0;  // 0 left, 1 right, 2 centre
  int m_group = 0;
  int m_tag = 0;
  bool m_selected = false;
  bool m_bold = false;
  bool m_fixedSize = false;
  bool m_shadow = true;
  bool m_pressed = false;
  int m_state = 0;
  QString m_fontName;
  int m_fontSize = 0;
  QString m_enterHint;
  QString m_leaveHint;
  QPointer<QWidget> m_hint1;
  QPointer<QWidget> m_hint2;
  QPointer<QWidget> m_form;
  Event m_click;
  Event m_onMouseDown;
  Event m_onMouseEnter;
  Event m_onMouseLeave;
  Event m_onMouseUp;
  QPixmap m_picture;
};

}  // namespace zorvane
