#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace zorvane {

/// Colours of the skin, shared by every control and window.
namespace skin {
inline const QColor kPanel(222, 207, 173);
inline const QColor kListFace(217, 207, 173);
inline const QColor kListBorder(105, 85, 29);
inline const QColor kListLight(253, 247, 231);
inline const QColor kListFaceBorder(237, 237, 198);
inline const QColor kInk(33, 48, 82);
inline const QColor kPressedCaption(179, 179, 179);
inline const QColor kEditFace(84, 82, 67);
inline const QColor kSelection(0, 0, 255);
/// Pixels of this colour are cut out of window faces.
inline constexpr QRgb kColourKey = 0xFFFF0000;
}  // namespace skin

/// Owns every skin picture, addressed by the names the windows use ("mform", "button", …).
/// Pictures are loaded once from the compiled-in resources (:/skin/NAME.png).
class Skin {
 public:
  static Skin& instance();

  /// The picture NAME; a small placeholder (never a null pixmap) when it does not exist.
  const QPixmap& pixmap(const QString& name);
  const QImage& image(const QString& name);
  bool has(const QString& name) const;
  /// The hand cursor "mouse" used by panels, lists and window backgrounds.
  const QCursor& handCursor();

 private:
  Skin() = default;
  QHash<QString, QPixmap> m_pixmaps;
  QHash<QString, QImage> m_images;
  QCursor m_cursor;
  bool m_cursorLoaded = false;
};

/// The one place mapping the windows' font names to installed fonts:
/// 新宋体 and 宋体 → Noto Sans Mono CJK TC (fixed width like them: a Latin letter or digit
/// is half a character wide), 微软雅黑 → Noto Sans CJK TC. Size is in points
/// at 96 dpi, turned into pixels so metrics do not depend on the screen.
QFont SkinFont(const QString& name, int size, bool bold = false);

/// The height of one line of text as the windows' layout rules use it. Noto CJK's own line
/// spacing is far taller than the fonts the layouts were drawn for, so the line is kept at
/// the pixel size plus a little leading.
int TextHeight(const QFont& font);
/// Offset from the top of such a line to the baseline, centring the ideographs in it.
int TextBaseline(const QFont& font);
/// Breaks text into lines: at line breaks (carriage return and/or line feed) and, when
/// width > 0, before a character that would make the line reach that width.
QStringList WrapText(const QFont& font, const QString& text, int width);

}  // namespace zorvane
