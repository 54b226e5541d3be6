/*
 * Builds a drop-down chooser from a check-style image control and a row panel that is a child of
 * the top-level window, so the panel can draw over its sibling controls. Pressing the image
 * control flips its selected state, and its mouse-down handler shows or hides the panel to match.
 * Rows, the hot row, the selection and the row geometry live in a ComboModel. A press on the panel
 * chooses a row, reports it, then closes the panel and unchecks the image control.
 */
#include "controls/imagecombo.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "controls/imagecontrol.h"
#include "controls/skin.h"

namespace zorvane {

// The panel is hidden until the image control opens it. Mouse tracking moves the hot row without a
// button held. The row height is set here so that Create can size the panel from it.
TImageCombo::TImageCombo(QWidget* window, bool autoHeight)
    : QWidget(window), m_font(SkinFont(QStringLiteral("宋体"), 9)), m_autoHeight(autoHeight) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, skin::kPanel);
  setPalette(pal);
  setCursor(Skin::instance().handCursor());
  setMouseTracking(true);
  updateRowHeight();
  hide();
}

// The skin bitmap holds three frames side by side, so the image control is one third of its width.
// A panelHeight below 1 selects auto height.
TImageCombo* TImageCombo::Create(QWidget* parent, int imageX, int imageY, int panelWidth, int panelHeight,
                                 const QString& resName) {
  const int imageWidth = Skin::instance().image(resName).width() / 3;
  auto* combo = new TImageCombo(parent->window(), panelHeight < 1);
  combo->m_image =
      TImageControl::Create(TImageType::Check, parent, imageX, imageY, imageWidth, resName, QString());
  TImageControl* img = combo->m_image;
  // A Check control flips its selected state before calling this handler, so selected() here is
  // the new state.
  img->MouseDown([combo](TImageControl* c) {
    if (c->selected()) {
      combo->m_model.setHot(-1);
      combo->show();
      combo->raise();
      combo->update();
    } else {
      combo->hide();
    }
  });
  // Right edge on the opening control's right edge, top on its bottom.
  const QPoint bottomRight = img->mapTo(parent->window(), QPoint(img->width(), img->height()));
  // Example: a control whose bottom-right maps to (300, 120) in window coordinates, with
  // panelWidth 150, gives a panel at x 150, y 120.
  combo->setGeometry(bottomRight.x() - panelWidth, bottomRight.y(), panelWidth,
                     panelHeight < 1 ? combo->m_model.autoHeight() : panelHeight);
  return combo;
}

TImageCombo* TImageCombo::Create(QWidget* parent, int imageX, int imageY, int panelWidth,
                                 const QString& resName) {
  return Create(parent, imageX, imageY, panelWidth, 0, resName);
}

void TImageCombo::updateRowHeight() { m_model.setRowHeight(TextHeight(m_font) + 4); }

TImageCombo* TImageCombo::Add(const QString& text) {
  m_model.add(text.toStdString());
  // While BeginUpdate holds m_canPaint false, the repaint waits for EndUpdate.
  if (m_autoHeight) resize(width(), m_model.autoHeight());
  if (m_canPaint) update();
  return this;
}

TImageCombo* TImageCombo::BeginUpdate() {
  m_canPaint = false;
  return this;
}

TImageCombo* TImageCombo::EndUpdate() {
  m_canPaint = true;
  update();
  return this;
}

TImageCombo* TImageCombo::Clear() {
  m_model.clear();
  if (m_autoHeight) resize(width(), m_model.autoHeight());
  update();
  return this;
}

TImageCombo* TImageCombo::Font(const QString& fontName, int fontSize) {
  m_font = SkinFont(fontName, fontSize);
  updateRowHeight();
  if (m_autoHeight) resize(width(), m_model.autoHeight());
  update();
  return this;
}

TImageCombo* TImageCombo::DoSelect(SelectEvent event) {
  m_onSelect = std::move(event);
  return this;
}

TImageCombo* TImageCombo::SetLabel(QWidget* label, QWidget* label2) {
  m_label = label;
  m_label2 = label2;
  return this;
}

// A null pointer detaches the variable without changing the selection.
TImageCombo* TImageCombo::SetResult(int* result) {
  m_result = result;
  if (result) setSelected(*result);
  return this;
}

void TImageCombo::setSelected(int index) {
  m_model.setSelected(index);
  update();
}

QString TImageCombo::selectedText() const { return QString::fromStdString(m_model.selectedText()); }

void TImageCombo::setComboVisible(bool visible) {
  m_image->setVisible(visible);
  if (!visible) closePanel();
}

void TImageCombo::closePanel() {
  hide();
  if (m_image->selected()) m_image->setSelected(false);
}

// The handler receives the hot row even when no valid row lies under y. The labels and the result
// variable change only for a valid row.
void TImageCombo::chooseAt(int y) {
  m_model.hover(y);
  const int row = m_model.hot();
  m_model.setSelected(row);
  if (m_onSelect) m_onSelect(row);
  if (m_model.valid(row)) {
    const QString text = QString::fromStdString(m_model.item(row));
    TImageControl::PutHint(m_label, text);
    TImageControl::PutHint(m_label2, text);
    if (m_result) *m_result = row;
  }
  closePanel();
}

// Each row is drawn as a white copy one pixel right and down, then in colour: blue when selected,
// red when hot, ink otherwise. Selection wins when the selected row is also hot.
void TImageCombo::paintEvent(QPaintEvent*) {
  if (!m_canPaint) return;
  QPainter p(this);
  p.setFont(m_font);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const int base = TextBaseline(m_font);
  p.setPen(skin::kListBorder);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  for (int i = 0; i < m_model.count(); ++i) {
    const int y = m_model.rowY(i);
    const QString text = QString::fromStdString(m_model.item(i));
    p.setPen(Qt::white);
    p.drawText(6, y + 1 + base, text);
    p.setPen(i == m_model.selected() ? QColor(0, 0, 255)
             : i == m_model.hot()    ? QColor(255, 0, 0)
                                     : skin::kInk);
    p.drawText(5, y + base, text);
  }
}

void TImageCombo::mouseMoveEvent(QMouseEvent* event) {
  if (m_model.hover(static_cast<int>(event->position().y()))) update();
}

void TImageCombo::mousePressEvent(QMouseEvent* event) {
  chooseAt(static_cast<int>(event->position().y()));
  event->accept();
}

// Leaving the panel closes it and unchecks the opener.
void TImageCombo::leaveEvent(QEvent*) { closePanel(); }

}  // namespace zorvane
