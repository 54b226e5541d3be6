/*
 * A scrolling, word-wrapping text list whose state (items, selection, top line, spacing, squeeze,
 * thumb position, drag) lives in a ListModel, while the widget measures text, forwards input and
 * paints. Each font change hands the model a width-measuring function and a line height, so the
 * model wraps items using the widget's own font. Scroll buttons, the wheel, clicks and thumb drags
 * all call model methods and repaint when those report a change. A thumb drag runs a 100 ms timer
 * that keeps feeding the cursor's y to the model until the button is released. Between BeginUpdate
 * and EndUpdate, Add skips repaints and paintEvent draws nothing.
 */
#include "controls/imagelist.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controls/imagecontrol.h"
#include "controls/shape.h"
#include "controls/skin.h"

namespace zorvane {

TImageList::TImageList(QWidget* parent) : QWidget(parent), m_font(SkinFont(QStringLiteral("宋体"), 9)) {
  setCursor(Skin::instance().handCursor());
  m_timer.setInterval(100);
  connect(&m_timer, &QTimer::timeout, this, &TImageList::scrollTick);
  // The model's thumb height comes from the same "scrbox" picture that paintEvent draws, so drag
  // and hit geometry match the drawing.
  m_model.setThumbHeight(Skin::instance().image(QStringLiteral("scrbox")).height());
  applyFont();
}

TImageList* TImageList::Create(QWidget* parent, int x, int y, int width, int height) {
  auto* list = new TImageList(parent);
  list->setGeometry(x, y, width, height);
  list->m_model.setSize(width, height);  // resize events wait until the widget is shown
  // The buttons sit 13 pixels in from the right edge, the same column thumbRect uses; resizeEvent
  // moves them again when the size changes.
  list->m_up = TImageControl::Create(list, width - 13, 2, QStringLiteral("scrup"));
  list->m_up->MouseDown([list](TImageControl*) { list->UpMouseDownEvent(); });
  list->m_down = TImageControl::Create(list, width - 13, height - 13, QStringLiteral("scrdown"));
  list->m_down->MouseDown([list](TImageControl*) { list->DownMouseDownEvent(); });
  list->show();
  return list;
}

void TImageList::applyFont() {
  // The lambda keeps its own copy of the font, so it measures with the font in force at this call;
  // Font() calls applyFont again to replace it.
  const QFont font = m_font;
  // Line height: text height + 2.
  m_model.setMetrics(
      [font](std::string_view s) {
        // The model hands over UTF-8 text, which is turned back into a QString so that Qt can
        // measure it.
        return QFontMetrics(font).horizontalAdvance(
            QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
      },
      TextHeight(font) + 2);
}

void TImageList::resizeEvent(QResizeEvent*) {
  m_model.setSize(width(), height());
  if (m_up) m_up->move(width() - 13, 2);
  if (m_down) m_down->move(width() - 13, height() - 13);
}

TImageList* TImageList::Blank(int value) {
  m_model.setBlank(value);
  update();
  return this;
}

TImageList* TImageList::Font(const QString& fontName, int fontSize) {
  m_font = SkinFont(fontName, fontSize);
  applyFont();
  update();
  return this;
}

TImageList* TImageList::Squeeze(double factor) {
  m_model.setSqueeze(factor);
  update();
  return this;
}

TImageList* TImageList::DoSelect(SelectEvent event) {
  m_onSelect = std::move(event);
  return this;
}

TImageList* TImageList::OnClick(ClickEvent event) {
  m_onClick = std::move(event);
  return this;
}

TImageList* TImageList::Add(const QString& text) {
  m_model.add(text.toStdString());
  // Inside BeginUpdate/EndUpdate the repaint is left to EndUpdate, so a batch of adds paints once.
  if (!m_model.updating()) update();
  return this;
}

TImageList* TImageList::BeginUpdate() {
  m_model.beginUpdate();
  return this;
}

TImageList* TImageList::EndUpdate() {
  m_model.endUpdate();
  update();
  return this;
}

TImageList* TImageList::Clear() {
  m_model.clear();
  m_timer.stop();
  update();
  return this;
}

void TImageList::UpMouseDownEvent() {
  if (m_model.scrollUp()) update();
}

void TImageList::DownMouseDownEvent() {
  if (m_model.scrollDown()) update();
}

void TImageList::setSelected(int index) {
  m_model.setSelected(index);
  // Scrolls to the model's stored selection rather than the raw index, so the view follows
  // whatever value the model kept.
  m_model.scrollIntoView(m_model.selected());
  update();
}

void TImageList::setFListTop(int top) {
  m_model.setListTop(top);
  update();
}

QRect TImageList::thumbRect() const {
  const QImage& thumb = Skin::instance().image(QStringLiteral("scrbox"));
  return QRect(width() - 13, m_model.thumbPos(), thumb.width(), thumb.height());
}

void TImageList::scrollTick() {
  // Polls the cursor instead of handling mouse moves; it repaints on every tick while dragging,
  // even when the model reports no change.
  const bool changed = m_model.dragTo(CursorPosIn(this).y());
  if (changed || m_model.dragging()) update();
}

void TImageList::paintEvent(QPaintEvent*) {
  if (m_model.updating()) return;
  QPainter p(this);
  p.fillRect(rect(), skin::kPanel);
  const int w = width();
  const int h = height();
  // scroll track: top square, stretched middle, bottom square
  const QImage& track = Skin::instance().image(QStringLiteral("scroll"));
  const int tw = track.width();
  const int tx = w - tw - 2;
  // The track picture is cut into top square, middle and bottom square; e.g. width 13 and height
  // 40 give mid 14, and with h 200 the middle rows 13–26 stretch to 170 pixels at y 15 and the
  // bottom square lands at y 185. The height test keeps mid from going negative.
  if (tw > 0 && track.height() >= 2 * tw) {
    const int mid = track.height() - 2 * tw;
    p.drawImage(QRect(tx, 2, tw, tw), track, QRect(0, 0, tw, tw));
    p.drawImage(QRect(tx, 2 + tw, tw, std::max(0, h - 4 - 2 * tw)), track, QRect(0, tw, tw, mid));
    p.drawImage(QRect(tx, h - 2 - tw, tw, tw), track, QRect(0, track.height() - tw, tw, tw));
  }
  // frame: outer border, light border, face
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor colours[3] = {skin::kListBorder, skin::kListLight, skin::kListFace};
  for (int i = 0; i < 3; ++i) {
    // Ring i is inset i pixels on each side and ends before the track; the half-pixel offset puts
    // the one-pixel pen on pixel centres. Only the third ring is filled, with its own border
    // colour.
    const QRectF r(i + 0.5, i + 0.5, (w - tw - 2 - i) - i - 1, h - 2 * i - 1);
    p.setPen(i == 2 ? skin::kListFaceBorder : colours[i]);
    p.setBrush(i == 2 ? QBrush(colours[2]) : Qt::NoBrush);
    p.drawRoundedRect(r, 2.5, 2.5);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  // text area
  const int areaW = w - 27;
  const int areaH = h - 10;
  p.save();
  // The clip is areaW + 4 wide, so the areaW + 2 selection bar and the one-pixel shadow are not
  // cut.
  p.setClipRect(QRect(5, 5, areaW + 4, areaH));
  p.translate(5, 5);
  p.setFont(m_font);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const int lineH = m_model.lineHeight();
  const int base = TextBaseline(m_font) + 1;
  const int blank = m_model.blank();
  int y = 0;
  // Drawing starts at the top item and stops once y passes the widget height; the clip trims any
  // partial last item.
  for (int i = m_model.listTop(); i < m_model.count() && y < h; ++i) {
    const int itemH = m_model.itemHeight(i);
    const bool sel = i == m_model.selected();
    // The highlight starts half the blank value above the item (blank 4 → 2 pixels) and is one
    // item height tall.
    if (sel) p.fillRect(QRect(0, y - blank / 2, areaW + 2, itemH), skin::kSelection);
    int ly = y;
    for (const std::string& line : m_model.lines(i)) {
      const QString text = QString::fromStdString(line);
      // A line kept whole by the squeeze allowance is drawn narrowed to the text area.
      const int advance = QFontMetrics(m_font).horizontalAdvance(text);
      p.save();
      // Only the x axis shrinks: e.g. advance 190 in a 173-pixel area scales by about 0.91.
      if (advance > areaW) p.scale(static_cast<qreal>(areaW) / advance, 1.0);
      // Shadow first, one pixel right and down, then the main text; the colours swap on the
      // selected row so the text reads on the selection colour.
      p.setPen(sel ? Qt::black : Qt::white);
      p.drawText(1, ly + base + 1, text);
      p.setPen(sel ? Qt::white : Qt::black);
      p.drawText(0, ly + base, text);
      p.restore();
      ly += lineH;
    }
    y += itemH;
  }
  p.restore();
  // The thumb is drawn last, outside the text clip, over the track.
  p.drawImage(thumbRect().topLeft(), Skin::instance().image(QStringLiteral("scrbox")));
}

void TImageList::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // Only a left press on the thumb starts a drag; every other press goes to the model as a click.
  if (event->button() == Qt::LeftButton && thumbRect().contains(pos)) {
    m_model.beginDrag(pos.y());
    m_timer.start();
    event->accept();
    return;
  }
  if (m_model.click(pos.x(), pos.y())) {
    update();
    // The handlers run only when the model accepts the click, select handler first, so OnClick's
    // handler already sees the new selection.
    if (m_onSelect) m_onSelect(m_model.selected());
    if (m_onClick) m_onClick(this);
  }
  event->accept();
}

void TImageList::mouseReleaseEvent(QMouseEvent* event) {
  if (m_timer.isActive()) {
    // One last tick places the thumb at the release point before the drag ends.
    scrollTick();
    m_timer.stop();
    m_model.endDrag();
  }
  event->accept();
}

void TImageList::wheelEvent(QWheelEvent* event) {
  if (!rect().contains(event->position().toPoint())) return;
  // Each wheel event moves one step, whatever the size of its delta.
  if (event->angleDelta().y() > 0)
    UpMouseDownEvent();
  else if (event->angleDelta().y() < 0)
    DownMouseDownEvent();
  event->accept();
}

}  // namespace zorvane
