/*
 * Lays out a scrolling list and a drop-down list by pixel arithmetic, with no drawing of its own.
 * ListModel keeps each item's text and a per-item cache of its wrapped lines, and the cache is
 * cleared whenever width, metrics or squeeze change. Item heights feed recomputeLast, which sets
 * the highest allowed first item; scrolling, the thumb position, dragging, hit tests and
 * scrollIntoView all read that bound. setMetrics should come before the first layout, since
 * without a measure function no text is ever broken.
 */
#include "app/listmodel.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

// Length in bytes of the UTF-8 sequence starting with lead byte c (1 for stray bytes).
size_t Utf8Length(unsigned char c) {
  // Lead bytes F8 to FF and continuation bytes fall through to 1, so a damaged sequence advances
  // one byte at a time.
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// Round half to even (the default floating-point rounding mode).
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void ListModel::setMetrics(MeasureFn measure, int lineHeight) {
  m_measure = std::move(measure);
  m_lineHeight = std::max(1, lineHeight);
  // The wrapped lines depend on the measure, so the cache is cleared before the heights are summed
  // again.
  invalidateWrap();
  recomputeLast();
}

void ListModel::setSize(int width, int height) {
  m_width = width;
  m_height = height;
  invalidateWrap();
  recomputeLast();
}

void ListModel::setBlank(int blank) {
  // The blank gap only changes item heights, not wrapping, so the wrap cache stays valid.
  m_blank = std::max(0, blank);
  recomputeLast();
}

void ListModel::add(std::string text) {
  m_items.push_back(std::move(text));
  m_wrapped.emplace_back();
  m_wrapValid.push_back(false);
  recomputeLast();
}

void ListModel::clear() {
  m_items.clear();
  m_wrapped.clear();
  m_wrapValid.clear();
  m_listTop = 0;
  m_listLast = 0;
  m_selected = -1;
  m_dragging = false;
  m_dragTop = kThumbMin;
}

void ListModel::endUpdate() {
  m_updating = false;
  recomputeLast();
}

// An index outside 0 to count()-1, such as -5, clears the selection to -1.
void ListModel::setSelected(int index) { m_selected = (index >= 0 && index < count()) ? index : -1; }

void ListModel::setListTop(int top) {
  // The clamp keeps the first item between 0 and the scroll bound. The thumb follows unless the
  // user is dragging it.
  m_listTop = std::clamp(top, 0, std::max(0, m_listLast));
  if (!m_dragging) m_dragTop = thumbTop();
}

void ListModel::setSqueeze(double factor) {
  m_squeeze = factor;
  invalidateWrap();
}

void ListModel::invalidateWrap() { std::fill(m_wrapValid.begin(), m_wrapValid.end(), false); }

const std::vector<std::string>& ListModel::lines(int index) const {
  const auto i = static_cast<size_t>(index);
  // The method is const but fills the cache on first use. Every width change resets the validity
  // flags.
  if (m_wrapValid[i]) return m_wrapped[i];
  std::vector<std::string> out;
  const std::string& text = m_items[i];
  const int limit = areaWidth();
  // Carriage return (optionally followed by line feed) is a line break inside an item.
  std::vector<std::string> paragraphs(1);
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '\r' || text[pos] == '\n') {
      if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
      paragraphs.emplace_back();
    } else {
      paragraphs.back().push_back(text[pos]);
    }
  }
  if (paragraphs.size() > 1 && paragraphs.back().empty())
    paragraphs.pop_back();  // a closing break adds no line
  for (const std::string& para : paragraphs) {
    // A paragraph narrower than limit times squeeze is kept on one line. With squeeze 1.1 and a
    // limit of 200, text 215 wide stays whole.
    if (m_squeeze > 1.0 && m_measure && m_measure(para) < limit * m_squeeze) {
      out.push_back(para);  // slightly too wide: drawn condensed rather than broken
      continue;
    }
    std::string line;
    bool any = false;
    for (size_t pos = 0; pos < para.size();) {
      const size_t len = std::min(Utf8Length(static_cast<unsigned char>(para[pos])), para.size() - pos);
      const std::string_view ch(para.data() + pos, len);
      pos += len;
      std::string next = line;
      next.append(ch);
      // A break happens only when the line is not empty, so a single character wider than the
      // limit still gets a line of its own.
      if (!line.empty() && m_measure && m_measure(next) >= limit) {
        out.push_back(std::move(line));
        line.assign(ch);
        any = true;
      } else {
        line = std::move(next);
      }
    }
    // An empty paragraph still yields one empty line, so a blank line keeps its height.
    if (!line.empty() || !any) out.push_back(std::move(line));
  }
  m_wrapped[i] = std::move(out);
  m_wrapValid[i] = true;
  return m_wrapped[i];
}

int ListModel::itemHeight(int index) const {
  // The 2 is added to every item on top of its lines and blank gap.
  return static_cast<int>(lines(index).size()) * m_lineHeight + m_blank + 2;
}

void ListModel::recomputeLast() {
  int last = 0;
  int sum = 2;
  // Sums heights from the end until they overflow, giving the smallest first item that still fills
  // the view. With height 100 and five items 30 high, the sums run 32, 62, 92 and then 122 at item
  // 1, so the bound is 2. When everything fits, the bound is 0.
  for (int i = count() - 1; i >= 0; --i) {
    sum += itemHeight(i);
    if (sum > m_height) {
      last = i + 1;
      break;
    }
  }
  m_listLast = std::max(last, m_listTop);
  if (!m_dragging) m_dragTop = thumbTop();
}

bool ListModel::scrollUp() {
  if (m_listTop <= 0) return false;
  --m_listTop;
  m_dragTop = thumbTop();
  return true;
}

bool ListModel::scrollDown() {
  if (m_listTop >= m_listLast) return false;
  ++m_listTop;
  m_dragTop = thumbTop();
  return true;
}

int ListModel::thumbTop() const {
  if (m_listLast == 0 || thumbRange() <= 0) return kThumbMin;
  // Maps the first item's share of the bound onto the track. First item 1 of bound 2 on a 50-pixel
  // range gives kThumbMin + 25.
  const int top = kThumbMin + RoundEven(static_cast<double>(m_listTop) / m_listLast * thumbRange());
  return std::min(top, m_height - m_thumbHeight - kThumbMin);
}

void ListModel::beginDrag(int pointerY) {
  m_dragging = true;
  m_dragStartTop = m_dragTop;
  m_dragStartY = pointerY;
}

bool ListModel::dragTo(int pointerY) {
  if (!m_dragging) return false;
  const int maxTop = std::max(kThumbMin, m_height - m_thumbHeight - kThumbMin);
  m_dragTop = std::clamp(pointerY + m_dragStartTop - m_dragStartY, kThumbMin, maxTop);
  if (thumbRange() <= 0) return false;
  // Maps the thumb back to an item, the inverse of thumbTop, and reports a change only when the
  // first item moves.
  const int top = std::clamp(
      RoundEven(static_cast<double>(m_dragTop - kThumbMin) / thumbRange() * m_listLast), 0, m_listLast);
  if (top == m_listTop) return false;
  m_listTop = top;
  return true;
}

int ListModel::itemAt(int x, int y) const {
  // Points on the 4-pixel border or in the rightmost 23 pixels hit nothing.
  if (x <= 4 || x > m_width - 23 || y <= 4 || y > m_height - 5) return -1;
  const int target = y - 5;
  // Starting half a blank gap above the top puts each item's hit band around its gap.
  int pos = -m_blank / 2;
  for (int i = m_listTop; i < count() && pos <= m_height; ++i) {
    const int h = itemHeight(i);
    if (target >= pos && target < pos + h) return i;
    pos += h;
  }
  return -1;
}

bool ListModel::click(int x, int y) {
  const int hit = itemAt(x, y);
  if (hit < 0) return false;
  m_selected = hit;
  scrollIntoView(hit);
  return true;
}

void ListModel::scrollIntoView(int index) {
  if (index < 0 || index >= count()) return;
  if (index < m_listTop) {
    setListTop(index);
    return;
  }
  // The text area's height, and where the item's bottom lies below a given first item.
  const int area = m_height - 10;
  auto bottomFrom = [&](int top) {
    int pos = -m_blank / 2;
    for (int i = top; i <= index; ++i) pos += itemHeight(i);
    return pos;
  };
  int top = m_listTop;
  while (top < index && top < m_listLast && bottomFrom(top) > area) ++top;
  if (top != m_listTop) setListTop(top);
}

void ComboModel::clear() {
  m_items.clear();
  m_selected = -1;
  m_hot = -1;
  m_visibleTop = 0;
}

bool ComboModel::hover(int y) {
  // The row under y is offset by 2 pixels. With rows 16 high, y 34 gives row 2 plus the first
  // visible row.
  const int hot = (y - 2) / m_rowHeight + m_visibleTop;
  if (hot == m_hot) return false;
  m_hot = hot;
  return true;
}

}  // namespace zorvane
