#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// State of the skinned scrolling list: items, character wrapping, first visible item,
/// selection, scroll-thumb position and click mapping. The widget only measures text,
/// forwards input and paints; everything here is plain geometry.
class ListModel {
 public:
  /// Width in pixels of a UTF-8 text in the list's font.
  using MeasureFn = std::function<int(std::string_view)>;

  static constexpr int kThumbMin = 12;  // thumb top when the list is at its start

  void setMetrics(MeasureFn measure, int lineHeight);
  /// Panel size; the text area is (width − 27) × (height − 10).
  void setSize(int width, int height);
  void setThumbHeight(int h) { m_thumbHeight = h; }
  void setBlank(int blank);
  /// A line up to this factor wider than the text area stays whole (the widget draws it
  /// condensed) instead of breaking; 1 = always break. Table lists use it for their header.
  void setSqueeze(double factor);
  double squeeze() const { return m_squeeze; }
  int blank() const { return m_blank; }

  void add(std::string text);
  void clear();
  void beginUpdate() { m_updating = true; }
  /// Recomputes the last useful top; the widget repaints.
  void endUpdate();
  bool updating() const { return m_updating; }

  int count() const { return static_cast<int>(m_items.size()); }
  const std::string& item(int i) const { return m_items[static_cast<size_t>(i)]; }
  int selected() const { return m_selected; }
  void setSelected(int index);

  int listTop() const { return m_listTop; }
  void setListTop(int top);
  /// Scrolls the least needed for the item to show whole (a row cut by the list's bottom
  /// edge comes up); a whole visible item leaves the list as it is.
  void scrollIntoView(int index);
  int listLast() const { return m_listLast; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  int lineHeight() const { return m_lineHeight; }
  int areaWidth() const { return m_width - 27; }

  /// The item's text broken into lines: a character that would make the line reach
  /// the area width starts a new line.
  const std::vector<std::string>& lines(int index) const;
  /// Lines × line height + blank + 2.
  int itemHeight(int index) const;

  /// Scroll buttons and wheel; true when the first visible item changed.
  bool scrollUp();
  bool scrollDown();

  /// Top of the thumb computed from the first visible item.
  int thumbTop() const;
  /// Thumb dragging: the thumb's new top (clamped) from the pointer; updates the first
  /// visible item; true when it changed.
  void beginDrag(int pointerY);
  bool dragTo(int pointerY);
  void endDrag() { m_dragging = false; }
  bool dragging() const { return m_dragging; }
  /// Where the thumb is drawn: follows the first visible item, or the pointer while dragged.
  int thumbPos() const { return m_dragTop; }

  /// The item under a click at (x, y) in panel coordinates, or −1 (outside the text
  /// area, on the scroll bar, or below the last item).
  int itemAt(int x, int y) const;
  /// Selects the item under the click; true when an item was hit.
  bool click(int x, int y);

 private:
  void recomputeLast();
  void invalidateWrap();
  int thumbRange() const { return m_height - m_thumbHeight - 24; }

  std::vector<std::string> m_items;
  double m_squeeze = 1.0;
  mutable std::vector<std::vector<std::string>> m_wrapped;  // cache, parallel to m_items
  mutable std::vector<bool> m_wrapValid;
  MeasureFn m_measure;
  int m_lineHeight = 14;
  int m_width = 100;
  int m_height = 100;
  int m_thumbHeight = 24;
  int m_blank = 5;
  int m_selected = -1;
  int m_listTop = 0;
  int m_listLast = 0;
  bool m_updating = false;
  bool m_dragging = false;
  int m_dragStartTop = kThumbMin;
  int m_dragStartY = 0;
  int m_dragTop = kThumbMin;
};

/// State of the skinned drop-down chooser: items, selection, the row under the pointer.
class ComboModel {
 public:
  void setRowHeight(int h) { m_rowHeight = h; }
  int rowHeight() const { return m_rowHeight; }
  void add(std::string text) { m_items.push_back(std::move(text)); }
  void clear();
  int count() const { return static_cast<int>(m_items.size()); }
  const std::string& item(int i) const { return m_items[static_cast<size_t>(i)]; }
  bool valid(int i) const { return i >= 0 && i < count(); }
  int selected() const { return m_selected; }
  void setSelected(int i) { m_selected = i; }
  std::string selectedText() const { return valid(m_selected) ? item(m_selected) : std::string(); }
  int hot() const { return m_hot; }
  void setHot(int h) { m_hot = h; }
  int visibleTop() const { return m_visibleTop; }
  /// Row under the pointer at panel y; true when the hot row changed.
  bool hover(int y);
  /// Top of row i's text.
  int rowY(int i) const { return 5 + (i - m_visibleTop) * m_rowHeight; }
  /// Automatic panel height for the current items.
  int autoHeight() const { return count() * m_rowHeight + 6; }

 private:
  std::vector<std::string> m_items;
  double m_squeeze = 1.0;
  int m_rowHeight = 16;  // text height + 4
  int m_selected = -1;
  int m_hot = -1;
  int m_visibleTop = 0;
};

}  // namespace zorvane
