/*
 * Skinned controls render their whole face into a cached pixmap, and each paint event copies that
 * pixmap. draw takes a state (0 normal, 1 hot, 2 pressed or selected) and cuts the matching frames
 * from the skin bitmap. A fixed-size control uses three equal frames; any other control uses nine
 * slices, with end slices kept and the middle stretched. Mouse events update the state, the check
 * or radio selection and the hint components, then call the user's handlers. OpenForm and Close
 * replace the click event, and the event filter brings the window back when an opened form closes.
 */
#include "controls/imagecontrol.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "controls/imagelabel.h"
#include "controls/shape.h"
#include "controls/skin.h"

namespace zorvane {

namespace {

// These are the bitmap names used by the Create overload that takes no resource. The final return
// covers a value outside the enumeration.
QString DefaultResource(TImageType type) {
  switch (type) {
    case TImageType::Button:
      return QStringLiteral("button");
    case TImageType::List:
      return QStringLiteral("list");
    case TImageType::Edit:
      return QStringLiteral("edit");
    case TImageType::Radio:
      return QStringLiteral("radio");
    case TImageType::Check:
      return QStringLiteral("check");
  }
  return QStringLiteral("button");
}

}  // namespace

TImageControl::TImageControl(TImageType type, QWidget* parent, const QString& resName, bool fixedSize)
    : QWidget(parent), m_type(type), m_resName(resName), m_fixedSize(fixedSize) {
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Skin::instance().handCursor());
}

// Buttons get centred captions without a shadow; other types keep left alignment with a shadow.
// The face is drawn once here so the control shows at once.
TImageControl* TImageControl::Create(TImageType type, QWidget* parent, int x, int y, int width,
                                     const QString& resName, const QString& caption, Event click) {
  auto* c = new TImageControl(type, parent, resName, false);
  c->m_caption = caption;
  c->m_click = std::move(click);
  if (type == TImageType::Button) {
    c->m_alignment = 2;
    c->m_shadow = false;
  }
  c->setGeometry(x, y, width, Skin::instance().image(resName).height());
  c->draw(0);
  c->show();
  return c;
}

TImageControl* TImageControl::Create(TImageType type, QWidget* parent, int x, int y, int width,
                                     const QString& caption, Event click) {
  return Create(type, parent, x, y, width, DefaultResource(type), caption, std::move(click));
}

// The width is one third of the bitmap because the bitmap holds three frames, for example 90
// pixels gives 30. std::max keeps the width at least 1.
TImageControl* TImageControl::Create(QWidget* parent, int x, int y, const QString& resName, Event click) {
  auto* c = new TImageControl(TImageType::Button, parent, resName, true);
  c->m_click = std::move(click);
  c->m_alignment = 2;
  c->m_shadow = false;
  const QImage& img = Skin::instance().image(resName);
  c->setGeometry(x, y, std::max(1, img.width() / 3), img.height());
  c->draw(0);
  c->show();
  return c;
}

// refresh redraws hot or normal by pointer position, so a selected control drawn pressed loses
// that look until its next state change.
TImageControl* TImageControl::Right() {
  m_alignment = 1;
  refresh();
  return this;
}

TImageControl* TImageControl::Center() {
  m_alignment = 2;
  refresh();
  return this;
}

TImageControl* TImageControl::Group(int index) {
  m_group = index;
  return this;
}

TImageControl* TImageControl::MouseEnter(Event handler) {
  m_onMouseEnter = std::move(handler);
  return this;
}

TImageControl* TImageControl::MouseLeave(Event handler) {
  m_onMouseLeave = std::move(handler);
  return this;
}

TImageControl* TImageControl::MouseDown(Event handler) {
  m_onMouseDown = std::move(handler);
  return this;
}

TImageControl* TImageControl::MouseUp(Event handler) {
  m_onMouseUp = std::move(handler);
  return this;
}

TImageControl* TImageControl::Bold() {
  m_bold = true;
  refresh();
  return this;
}

TImageControl* TImageControl::HintText(const QString& enterStr, const QString& leaveStr, QWidget* component,
                                       QWidget* component2) {
  m_enterHint = enterStr;
  m_leaveHint = leaveStr;
  m_hint1 = component;
  m_hint2 = component2;
  return this;
}

TImageControl* TImageControl::Font(const QString& fontName, int size) {
  m_fontName = fontName;
  m_fontSize = size;
  refresh();
  return this;
}

// The form filters its events through this control so that its close can be seen. The new click
// centres the form on this control's window, then hides the window; eventFilter reverses this.
TImageControl* TImageControl::OpenForm(QWidget* form) {
  m_form = form;
  if (form) form->installEventFilter(this);
  m_click = [](TImageControl* self) {
    QWidget* own = self->window();
    QWidget* f = self->m_form;
    if (!f) return;
    f->move(own->geometry().center() - QPoint(f->width() / 2, f->height() / 2));
    f->show();
    f->raise();
    f->activateWindow();
    own->hide();
  };
  return this;
}

// This replaces any click set before, including one from Create or OpenForm.
TImageControl* TImageControl::Close() {
  m_click = [](TImageControl* self) { self->window()->close(); };
  return this;
}

TImageControl* TImageControl::Defaulted() {
  setSelected(true);
  return this;
}

TImageControl* TImageControl::NoShadow() {
  m_shadow = false;
  refresh();
  return this;
}

TImageControl* TImageControl::Tag(int tag) {
  m_tag = tag;
  return this;
}

TImageControl* TImageControl::OnClick(Event click) {
  m_click = std::move(click);
  return this;
}

void TImageControl::Click() {
  if (m_click) m_click(this);
}

void TImageControl::FormDownEvent(QWidget* sender) { StartWindowDrag(sender); }

void TImageControl::setCaption(const QString& caption) {
  m_caption = caption;
  draw(0);
}

void TImageControl::setSelected(bool value) {
  m_selected = value;
  if (value && m_type == TImageType::Radio) deselectGroup();
  draw(value ? 2 : 0);
}

void TImageControl::setShadow(bool value) {
  m_shadow = value;
  refresh();
}

// Only children of the same parent are searched, so a group means one group number under one
// parent. The flag is set directly rather than through setSelected, so no further search runs.
void TImageControl::deselectGroup() {
  if (!parentWidget()) return;
  for (QObject* o : parentWidget()->children()) {
    auto* other = qobject_cast<TImageControl*>(o);
    if (other && other != this && other->m_type == TImageType::Radio && other->m_group == m_group &&
        other->m_selected) {
      other->m_selected = false;
      other->draw(0);
    }
  }
}

bool TImageControl::pointerInside() const { return rect().contains(CursorPosIn(this)); }

void TImageControl::refresh() { draw(pointerInside() ? 1 : 0); }

// Dispatch goes from most specific type to least. QLabel gets carriage returns and CR-LF pairs
// turned into newlines. Null and other widget types are ignored.
void TImageControl::PutHint(QWidget* component, const QString& text) {
  if (!component) return;
  if (auto* l = qobject_cast<TImageLabel*>(component)) {
    l->setCaption(text);
  } else if (auto* c = qobject_cast<TImageControl*>(component)) {
    c->setCaption(text);
  } else if (auto* q = qobject_cast<QLabel*>(component)) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    q->setText(t);
  } else if (auto* e = qobject_cast<QLineEdit*>(component)) {
    e->setText(text);
  }
}

// An explicit font name wins; otherwise buttons and the other types take different default
// families. The size defaults to 9 when none has been set.
QFont TImageControl::captionFont() const {
  const QString family = !m_fontName.isEmpty()          ? m_fontName
                         : m_type == TImageType::Button ? QStringLiteral("微软雅黑")
                                                        : QStringLiteral("宋体");
  return SkinFont(family, m_fontSize > 0 ? m_fontSize : 9, m_bold);
}

// Example: width 80 and text width 30 give x 5 when left, 45 when right and 25 when centred.
int TImageControl::captionLeft(int textWidth) const {
  const int w = width();
  return m_alignment == 0 ? 5 : m_alignment == 1 ? w - textWidth - 5 : (w - textWidth) / 2;
}

// The ampersands are removed as draw removes them. A negative start, as with centred text wider
// than the control, counts as not fitting.
bool TImageControl::captionFits() const {
  QString text = m_caption;
  text.remove(QLatin1Char('&'));
  if (text.isEmpty()) return true;
  const int tw = QFontMetrics(captionFont()).horizontalAdvance(text);
  const int x = captionLeft(tw);
  return x >= 0 && x + tw <= width();
}

QRect TImageControl::captionRect() const {
  QString text = m_caption;
  text.remove(QLatin1Char('&'));
  if (text.isEmpty()) return {};
  const int tw = QFontMetrics(captionFont()).horizontalAdvance(text);
  return QRect(captionLeft(tw), 0, tw, height());
}

// Example: a 270-pixel nine-slice bitmap gives 30-pixel slices. State 1 takes slices 3, 4 and 5,
// and the middle slice stretches across w minus 60.
void TImageControl::draw(int state) {
  m_state = state;
  const QImage& bmp = Skin::instance().image(m_resName);
  const int w = std::max(1, width());
  const int h = std::max(1, height());
  QPixmap pic(w, h);
  pic.fill(Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (m_fixedSize) {
    const int fw = bmp.width() / 3;
    p.drawImage(QRect(0, 0, w, h), bmp, QRect(state * fw, 0, fw, bmp.height()));
  } else {
    const int sw = bmp.width() / 9;
    const int bh = bmp.height();
    p.drawImage(QRect(0, 0, sw, h), bmp, QRect(3 * state * sw, 0, sw, bh));
    // std::max leaves the middle empty when the control is narrower than its two end slices.
    p.drawImage(QRect(sw, 0, std::max(0, w - 2 * sw), h), bmp, QRect((3 * state + 1) * sw, 0, sw, bh));
    p.drawImage(QRect(w - sw, 0, sw, h), bmp, QRect((3 * state + 2) * sw, 0, sw, bh));
  }
  QString text = m_caption;
  text.remove(QLatin1Char('&'));
  if (!text.isEmpty()) {
    const QFont font = captionFont();
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFontMetrics fm(font);
    const int tw = fm.horizontalAdvance(text);
    const int th = TextHeight(font);
    const int base = TextBaseline(font);
    int ty = (h - th) / 2;
    if (m_shadow) {
      // The shadow sits one pixel right of the caption's x for each alignment, and one pixel down.
      // It is drawn first so the caption lies on top of it.
      const int sx = m_alignment == 0 ? 6 : m_alignment == 1 ? w - tw - 4 : (w - tw) / 2 + 1;
      p.setPen(Qt::black);
      p.drawText(sx, ty + 1 + base, text);
    }
    const int x = captionLeft(tw);
    if (m_type == TImageType::Button) ty += 1;
    p.setPen(m_type == TImageType::Button && state == 2 ? skin::kPressedCaption : QColor(Qt::white));
    p.drawText(x, ty + base, text);
  }
  p.end();
  m_picture = pic;
  update();
}

void TImageControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Redraw here when the size changed since the last draw, such as after a resize, keeping the
  // last state.
  if (m_picture.size() != size()) draw(m_state);
  p.drawPixmap(0, 0, m_picture);
}

// Any button press toggles a check or selects a radio and draws pressed, but only a left press
// arms a click. The mouse-down handler sees the new selection.
void TImageControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressed = true;
  if (m_type == TImageType::Check) {
    m_selected = !m_selected;
  } else if (m_type == TImageType::Radio) {
    m_selected = true;
    deselectGroup();
  }
  draw(2);
  if (m_onMouseDown) m_onMouseDown(this);
  event->accept();
}

void TImageControl::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  const bool sel = m_selected && (m_type == TImageType::Check || m_type == TImageType::Radio);
  // Inside the control, a selected check or radio stays pressed and other controls draw hot.
  // Outside, every control draws normal, even a selected one.
  draw(inside ? (sel ? 2 : 1) : 0);
  const bool clicked = m_pressed && inside && event->button() == Qt::LeftButton;
  m_pressed = false;
  // Click runs before the mouse-up handler.
  if (clicked) Click();
  if (m_onMouseUp) m_onMouseUp(this);
  event->accept();
}

void TImageControl::enterEvent(QEnterEvent*) {
  // A selected check keeps its pressed look while hovered.
  if (!(m_type == TImageType::Check && m_selected)) draw(1);
  if (!m_enterHint.isNull() || m_hint1 || m_hint2) {
    PutHint(m_hint1, m_enterHint);
    PutHint(m_hint2, m_enterHint);
  }
  if (m_onMouseEnter) m_onMouseEnter(this);
}

void TImageControl::leaveEvent(QEvent*) {
  draw(m_selected && (m_type == TImageType::Check || m_type == TImageType::Radio) ? 2 : 0);
  PutHint(m_hint1, m_leaveHint);
  PutHint(m_hint2, m_leaveHint);
  if (m_onMouseLeave) m_onMouseLeave(this);
}

bool TImageControl::eventFilter(QObject* watched, QEvent* event) {
  // The opened form closed: come back centred over it.
  if (watched == m_form && event->type() == QEvent::Close) {
    QWidget* own = window();
    own->move(m_form->geometry().center() - QPoint(own->width() / 2, own->height() / 2));
    own->show();
    own->raise();
    own->activateWindow();
  }
  // Returning the base result lets the close event still reach the form.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorvane
