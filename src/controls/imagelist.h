#pragma once

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/listmodel.h"

namespace zorvane {

class TImageControl;

/// A scrolling, word-wrapping text list with a skinned scroll bar. The list's state lives
/// in ListModel; this widget measures text, forwards input and paints.
class TImageList : public QWidget {
  Q_OBJECT
 public:
  using SelectEvent = std::function<void(int)>;
  using ClickEvent = std::function<void(TImageList*)>;

  static TImageList* Create(QWidget* parent, int x, int y, int width, int height);

  TImageList* Blank(int value);
  TImageList* Font(const QString& fontName, int fontSize);
  /// Lines up to this factor wider than the list are drawn condensed instead of broken.
  TImageList* Squeeze(double factor);
  TImageList* DoSelect(SelectEvent event);
  /// The owner's click handler; it reads Selected.
  TImageList* OnClick(ClickEvent event);
  TImageList* Add(const QString& text);
  TImageList* BeginUpdate();
  TImageList* EndUpdate();
  TImageList* Clear();
  /// The scroll buttons' handlers.
  void UpMouseDownEvent();
  void DownMouseDownEvent();

  int selected() const { return m_model.selected(); }
  void setSelected(int index);
  int count() const { return m_model.count(); }
  QString item(int i) const { return QString::fromStdString(m_model.item(i)); }
  int FListTop() const { return m_model.listTop(); }
  void setFListTop(int top);
  int FListLast() const { return m_model.listLast(); }
  const ListModel& model() const { return m_model; }
  TImageControl* upButton() const { return m_up; }
  TImageControl* downButton() const { return m_down; }
  bool scrolling() const { return m_timer.isActive(); }
  /// One tick of the thumb-drag timer (also run by the timer every 100 ms).
  void scrollTick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  explicit TImageList(QWidget* parent);
  void applyFont();
  QRect thumbRect() const;

  ListModel m_model;
  QFont m_font;
  TImageControl* m_up = nullptr;
  TImageControl* m_down = nullptr;
  QTimer m_timer;
  SelectEvent m_onSelect;
  ClickEvent m_onClick;
};

}  // namespace zorvane
