#pragma once
// The library list of the library analysis window: race and element filters and
// sorting by column (`applyLibraryButton`).
#include <array>
#include <string>
#include <vector>

#include "simulation/petlibrary.h"

namespace zorvane {

/// Pressed state of the library list's filter and sort buttons.
struct LibraryFilter {
  bool all = true;                 // 全部
  std::array<bool, 10> races{};    // race codes 0..9
  bool custom = false;             // 自定義 (entries without a race)
  std::array<bool, 4> elements{};  // 地 水 火 風
  /// 1 = entry order, 2 = level, 3..9 = 生命 .. 回復; negative = smallest first ("逆").
  int sortKey = 1;
};

/// The buttons `applyLibraryButton` handles.
enum class LibraryButton {
  All,
  Race,  // index = race code 0..9
  Custom,
  Element,    // index = 0..3
  Sort,       // index = column 1..9 (默認 1, 等級 2, 生命 3 .. 回 9)
  Direction,  // 正 / 逆
};

/// Caption of the direction button for a sort key.
inline const char* DirectionCaption(int sortKey) { return sortKey < 0 ? "逆" : "正"; }

/// Presses (toggles) one button and applies the group rules.
void PressLibraryButton(LibraryFilter& f, LibraryButton b, int index = 0);

/// The filtered, sorted library view. When no entry passes the filter, the filter is
/// reset to 全部 and the whole library is returned.
std::vector<PetLibraryEntry> FilterLibrary(const std::vector<PetLibraryEntry>& library, LibraryFilter& f);

/// The lines of the library list: each display part with its first "." made a blank.
std::vector<std::string> LibraryListLines(const std::vector<PetLibraryEntry>& view);

/// The list row (1-based) to select after a delete: the old row, or the last row
/// when the list got shorter; 0 when the list is empty.
inline int RowAfterDelete(int oldRow, int newCount) {
  if (newCount <= 0) return 0;
  return oldRow < 1 ? 1 : (oldRow > newCount ? newCount : oldRow);
}

}  // namespace zorvane
