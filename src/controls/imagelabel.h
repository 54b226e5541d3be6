#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace zorvane {

/// A label drawn twice: a shadow layer one pixel right and down, then the main text.
/// Carriage returns in the caption are line breaks.
class TImageLabel : public QWidget {
  Q_OBJECT
 public:
  /// Auto-sized, no word wrap.
  static TImageLabel* Create(QWidget* parent, int x, int y, const QString& caption);
  /// Fixed size, word wrap.
  static TImageLabel* Create(QWidget* parent, int x, int y, int width, int height, const QString& caption);
  /// Fixed width, word wrap, height follows the text.
  static TImageLabel* Create(QWidget* parent, int x, int y, int width, const QString& caption);

  /// Both layers' font; front colours the shadow layer, back the main layer.
  TImageLabel* Font(const QString& fontName, int fontSize, const QColor& frontColor, const QColor& backColor);
  TImageLabel* Font(const QString& fontName, int fontSize);
  /// Shadow black, main text white.
  TImageLabel* White();
  /// Fills the label with a colour behind the text; an invalid colour leaves it transparent.
  TImageLabel* Back(const QColor& colour);
  QColor backColor() const { return m_back; }
  TImageLabel* Right();
  TImageLabel* Center();
  /// Makes the label a link that opens the address when pressed.
  TImageLabel* Browse(const QString& webSite);
  /// Presses on the label drag the window (status lines).
  TImageLabel* Drags();

  /// The caption without carriage-return line-feed pairs.
  QString caption() const;
  /// The caption as stored, line breaks included.
  const QString& rawCaption() const { return m_caption; }
  void setCaption(const QString& caption);
  /// The caption as an integer (0 when it is not one).
  int value() const;
  void setValue(int v) { setCaption(QString::number(v)); }
  /// Whether every line of the caption is drawn whole inside the label.
  bool textFits() const;
  /// Where the text (with its shadow) is drawn, in the label's coordinates (empty without text).
  QRect textRect() const;
  /// Sets the caption, shortened with "…" (mode says where) to one line of the label's width
  /// when it would not fit whole; the whole text is then the label's hint.
  void setFittedCaption(const QString& text, Qt::TextElideMode mode);
  QColor mainColor() const { return m_main; }
  const QFont& textFont() const { return m_font; }
  QColor shadowColor() const { return m_shadowColor; }
  const QString& webSite() const { return m_webSite; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  enum class Sizing { Auto, Fixed, AutoHeight };
  TImageLabel(QWidget* parent, Sizing sizing);
  void resizeToText();
  QString displayText() const;

  Sizing m_sizing;
  QString m_caption;
  QFont m_font;
  QColor m_main;
  QColor m_shadowColor;
  QColor m_backupColor;
  QColor m_back;
  int m_alignment = 0;  // 0 left, 1 right, 2 centre
  QString m_webSite;
  bool m_hover = false;
  bool m_drags = false;
};

}  // namespace zorvane
