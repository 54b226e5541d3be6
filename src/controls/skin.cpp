/*
 * Lazily loads skin pictures from the compiled-in resources, keeps one ARGB32 copy per name and
 * builds pixmaps from those cached images. The same object supplies the hand cursor, loaded once.
 * Free functions map the windows' font names and point sizes to pixel-sized Noto fonts, derive the
 * line height and baseline the layouts use, and wrap text character by character against a width.
 */
#include "controls/skin.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace zorvane {

Skin& Skin::instance() {
  static Skin skin;
  return skin;
}

bool Skin::has(const QString& name) const {
  return QFile::exists(QStringLiteral(":/skin/") + name + QStringLiteral(".png"));
}

const QImage& Skin::image(const QString& name) {
  auto it = m_images.find(name);
  if (it != m_images.end()) return *it;
  QImage img(QStringLiteral(":/skin/") + name + QStringLiteral(".png"));
  // has() tests the file separately, so handCursor can fall back to a system cursor instead of
  // this grey square.
  if (img.isNull()) {
    // A missing picture must not break a window: show a visible grey square instead.
    img = QImage(9, 9, QImage::Format_ARGB32);
    img.fill(QColor(128, 128, 128));
  }
  return *m_images.insert(name, img.convertToFormat(QImage::Format_ARGB32));
}

const QPixmap& Skin::pixmap(const QString& name) {
  auto it = m_pixmaps.find(name);
  if (it != m_pixmaps.end()) return *it;
  // Built from image(), so a missing name yields the grey placeholder here as well.
  return *m_pixmaps.insert(name, QPixmap::fromImage(image(name)));
}

const QCursor& Skin::handCursor() {
  if (!m_cursorLoaded) {
    m_cursorLoaded = true;
    // The hotspot is at (6, 1) of the "mouse" picture.
    m_cursor = has(QStringLiteral("mouse")) ? QCursor(pixmap(QStringLiteral("mouse")), 6, 1)
                                            : QCursor(Qt::PointingHandCursor);
  }
  return m_cursor;
}

QFont SkinFont(const QString& name, int size, bool bold) {
  QString family = name;
  // 新宋体 and 宋体 are fixed-width (Latin half as wide as a character): the result lists
  // line their columns up with blanks, which only works with such a font.
  if (name == QStringLiteral("新宋体") || name == QStringLiteral("宋体") || name.isEmpty())
    family = QStringLiteral("Noto Sans Mono CJK TC");
  else if (name == QStringLiteral("微软雅黑"))
    family = QStringLiteral("Noto Sans CJK TC");
  QFont f(family);
  // Points at 96 dpi to pixels: size 9 → 12 pixels, never below 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0))));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

int TextHeight(const QFont& font) {
  const int px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
  return px + 3;
}

int TextBaseline(const QFont& font) {
  const int px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).ascent();
  // For a 12-pixel font: TextHeight 15, baseline round(1.5 + 10.56) = 12.
  return static_cast<int>(std::lround((TextHeight(font) - px) / 2.0 + 0.88 * px));
}

QStringList WrapText(const QFont& font, const QString& text, int width) {
  QString t = text;
  // "\r\n" is replaced first so the pair becomes one break, not two.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = t.split(QLatin1Char('\n'));
  if (width <= 0) return paragraphs;
  const QFontMetrics fm(font);
  QStringList out;
  for (const QString& para : paragraphs) {
    QString line;
    for (int i = 0; i < para.size();) {
      // keep surrogate pairs together
      const int len = (para[i].isHighSurrogate() && i + 1 < para.size()) ? 2 : 1;
      const QString ch = para.mid(i, len);
      i += len;
      // The break comes before the character that makes the line reach the width; a line always
      // keeps at least one character, even one wider than the width, and an empty paragraph yields
      // one empty line.
      if (!line.isEmpty() && fm.horizontalAdvance(line + ch) >= width) {
        out << line;
        line = ch;
      } else {
        line += ch;
      }
    }
    out << line;
  }
  return out;
}

}  // namespace zorvane
