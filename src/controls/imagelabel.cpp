/*
 * Draws a text label with a one-pixel shadow in one of three sizing modes, picked by the Create
 * overload. Auto fits the widget to the text, AutoHeight keeps the width and sets the height, and
 * Fixed keeps the given box. setCaption stores the text and resizes it for the mode. paintEvent
 * and textRect wrap the text through WrapText the same way, so measuring matches drawing. Browse
 * makes a left click open a link and turns the text blue and underlined on hover; Drags makes a
 * left click move the window instead.
 */
#include "controls/imagelabel.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "controls/shape.h"
#include "controls/skin.h"

namespace zorvane {

TImageLabel::TImageLabel(QWidget* parent, Sizing sizing)
    : QWidget(parent),
      m_sizing(sizing),
      m_font(SkinFont(QStringLiteral("宋体"), 9)),
      m_main(skin::kInk),
      m_shadowColor(Qt::white) {
  setAttribute(Qt::WA_TranslucentBackground);
}

TImageLabel* TImageLabel::Create(QWidget* parent, int x, int y, const QString& caption) {
  auto* l = new TImageLabel(parent, Sizing::Auto);
  l->move(x, y);
  l->setCaption(caption);
  l->show();
  return l;
}

TImageLabel* TImageLabel::Create(QWidget* parent, int x, int y, int width, int height,
                                 const QString& caption) {
  auto* l = new TImageLabel(parent, Sizing::Fixed);
  l->setGeometry(x, y, width, height);
  l->setCaption(caption);
  l->show();
  return l;
}

TImageLabel* TImageLabel::Create(QWidget* parent, int x, int y, int width, const QString& caption) {
  auto* l = new TImageLabel(parent, Sizing::AutoHeight);
  // 12 is only a starting height; setCaption replaces it at once with the height of the text.
  l->setGeometry(x, y, width, 12);
  l->setCaption(caption);
  l->show();
  return l;
}

// frontColor becomes the shadow colour and backColor the main text colour, which paintEvent draws
// on top.
TImageLabel* TImageLabel::Font(const QString& fontName, int fontSize, const QColor& frontColor,
                               const QColor& backColor) {
  m_shadowColor = frontColor;
  m_main = backColor;
  return Font(fontName, fontSize);
}

TImageLabel* TImageLabel::Font(const QString& fontName, int fontSize) {
  m_font = SkinFont(fontName, fontSize);
  resizeToText();
  update();
  return this;
}

TImageLabel* TImageLabel::White() {
  m_shadowColor = Qt::black;
  m_main = Qt::white;
  update();
  return this;
}

TImageLabel* TImageLabel::Right() {
  m_alignment = 1;
  update();
  return this;
}

TImageLabel* TImageLabel::Center() {
  m_alignment = 2;
  update();
  return this;
}

TImageLabel* TImageLabel::Browse(const QString& webSite) {
  m_webSite = webSite;
  // m_backupColor keeps the main colour so that leaveEvent can restore it after the hover blue.
  m_backupColor = m_main;
  setCursor(Skin::instance().handCursor());
  return this;
}

TImageLabel* TImageLabel::Back(const QColor& colour) {
  // paintEvent fills m_back only when it is a valid colour.
  if (colour != m_back) {
    m_back = colour;
    update();
  }
  return this;
}

TImageLabel* TImageLabel::Drags() {
  m_drags = true;
  return this;
}

QString TImageLabel::caption() const {
  QString c = m_caption;
  // CR-LF pairs are removed, not replaced, and value and setFittedCaption work on this joined
  // form.
  return c.remove(QStringLiteral("\r\n"));
}

void TImageLabel::setCaption(const QString& caption) {
  m_caption = caption;
  resizeToText();
  update();
}

// This returns 0 when the trimmed caption is not a whole number: "12 " gives 12 and "1a" gives 0.
int TImageLabel::value() const {
  bool ok = false;
  const int v = caption().trimmed().toInt(&ok);
  return ok ? v : 0;
}

QString TImageLabel::displayText() const {
  QString t = m_caption;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

void TImageLabel::resizeToText() {
  const QFontMetrics fm(m_font);
  const QString text = displayText();
  const int th = TextHeight(m_font);
  // Auto mode sizes to the widest line WrapText returns for width 0, plus 2, and one text height
  // per line, plus 1.
  if (m_sizing == Sizing::Auto) {
    const QStringList lines = WrapText(m_font, text, 0);
    int w = 1;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    resize(w + 2, th * static_cast<int>(lines.size()) + 1);
  } else if (m_sizing == Sizing::AutoHeight) {
    // text height × (text width div label width + 1)
    const int lines =
        fm.horizontalAdvance(text) / std::max(1, width()) + 1 + static_cast<int>(text.count('\n'));
    resize(width(), th * lines);
  }
}

void TImageLabel::setFittedCaption(const QString& text, Qt::TextElideMode mode) {
  setCaption(text);
  // One line that fits is whole; a label whose height follows its text would wrap below its
  // place, so it holds one line; a fixed box may hold more when they all fit.
  const bool oneLine =
      !caption().contains(QLatin1Char('\n')) && QFontMetrics(m_font).horizontalAdvance(caption()) <= width();
  const bool fits = oneLine || (m_sizing == Sizing::Fixed && textFits());
  if (fits) {
    // Clearing the tooltip removes one left by an earlier elided caption.
    setToolTip(QString());
    return;
  }
  // The full text stays in the tooltip only while the shown caption is elided.
  setCaption(QFontMetrics(m_font).elidedText(caption(), mode, width()));
  setToolTip(text);
}

bool TImageLabel::textFits() const {
  // An Auto label always fits because it sizes to its text. Otherwise each wrapped line must fit
  // the width, and all lines the height, with 2 pixels of slack.
  if (m_sizing == Sizing::Auto) return true;
  const QStringList lines = WrapText(m_font, displayText(), width());
  const QFontMetrics fm(m_font);
  for (const QString& line : lines)
    if (fm.horizontalAdvance(line) > width()) return false;
  return lines.size() * TextHeight(m_font) <= height() + 2;
}

QRect TImageLabel::textRect() const {
  // As paintEvent draws the lines.
  const QFontMetrics fm(m_font);
  const int th = TextHeight(m_font);
  QRect drawn;
  int y = 0;
  for (const QString& line : WrapText(m_font, displayText(), m_sizing == Sizing::Auto ? 0 : width())) {
    // Blank lines move y down but add nothing, so a caption of only blank lines gives an empty
    // rectangle.
    if (line.trimmed().isEmpty()) {
      y += th;
      continue;
    }
    const int tw = fm.horizontalAdvance(line);
    const int x = m_alignment == 0 ? 0 : m_alignment == 1 ? width() - tw - 1 : (width() - tw - 1) / 2;
    // One extra pixel of width covers the shadow.
    drawn |= QRect(x, y, tw + 1, th);
    y += th;
    if (y >= height()) break;
  }
  return drawn;
}

void TImageLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (m_back.isValid()) p.fillRect(rect(), m_back);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont f = m_font;
  // Underline only while the pointer is over a link label.
  f.setUnderline(m_hover && !m_webSite.isEmpty());
  p.setFont(f);
  const QFontMetrics fm(f);
  const int th = TextHeight(f);
  const int base = TextBaseline(f);
  const QStringList lines = WrapText(f, displayText(), m_sizing == Sizing::Auto ? 0 : width());
  int y = 0;
  for (const QString& line : lines) {
    const int tw = fm.horizontalAdvance(line);
    const int x = m_alignment == 0 ? 0 : m_alignment == 1 ? width() - tw - 1 : (width() - tw - 1) / 2;
    p.setPen(m_shadowColor);
    p.drawText(x + 1, y + base + 1, line);
    p.setPen(m_main);
    p.drawText(x, y + base, line);
    y += th;
    // Drawing stops once y reaches the height, so a fixed box shows only lines that start inside
    // it.
    if (y >= height()) break;
  }
}

void TImageLabel::enterEvent(QEnterEvent*) {
  if (m_webSite.isEmpty()) return;
  m_hover = true;
  m_backupColor = m_main;
  m_main = QColor(0, 0, 255);
  update();
}

void TImageLabel::leaveEvent(QEvent*) {
  if (m_webSite.isEmpty()) return;
  m_hover = false;
  m_main = m_backupColor;
  update();
}

void TImageLabel::mousePressEvent(QMouseEvent* event) {
  if (!m_webSite.isEmpty() && event->button() == Qt::LeftButton) {
    OpenWithShell(m_webSite);
    event->accept();
  } else if (m_drags && event->button() == Qt::LeftButton) {
    StartWindowDrag(this);
    event->accept();
  } else {
    // A link takes priority over dragging. Unhandled presses are ignored so they pass on to the
    // parent.
    event->ignore();
  }
}

}  // namespace zorvane
