/*
 * Filters and sorts the library list for the library analysis window. PressLibraryButton toggles
 * one button and applies the group rules to a shared LibraryFilter. FilterLibrary then reads that
 * filter, and may reset it when no entry passes. LibraryListLines formats the resulting view for
 * display.
 */
#include "simulation/libraryview.h"

#include <algorithm>
#include <cstdlib>

namespace zorvane {
namespace {

// True when any button of the race group is pressed, 全部 included; PressLibraryButton presses 全部
// again when this would be false.
bool AnyRaceType(const LibraryFilter& f) {
  return f.all || f.custom || std::any_of(f.races.begin(), f.races.end(), [](bool b) { return b; });
}

// The 全部 flag is not tested here. The race test runs only when some race or 自定義 is pressed. The
// element test fails an entry having any nonzero element whose button is unpressed: with 地 and 水
// pressed, an entry 地3 火7 fails.
bool Passes(const PetLibraryEntry& e, const LibraryFilter& f) {
  bool anyRace = f.custom || std::any_of(f.races.begin(), f.races.end(), [](bool b) { return b; });
  if (anyRace) {
    int code = e.raceCode();
    // No race (-1) and codes outside the ten races count with 自定義.
    bool ok = (code >= 0 && code <= 9) ? f.races[code] : f.custom;
    if (!ok) return false;
  }
  if (std::any_of(f.elements.begin(), f.elements.end(), [](bool b) { return b; })) {
    for (int i = 0; i < 4; ++i)
      if (e.element(i) != 0 && !f.elements[i]) return false;
  }
  return true;
}

}  // namespace

void PressLibraryButton(LibraryFilter& f, LibraryButton b, int index) {
  switch (b) {
    case LibraryButton::All:
      f.all = !f.all;
      if (f.all) {
        f.races.fill(false);
        f.custom = false;
        f.elements.fill(false);
      }
      break;
    case LibraryButton::Race:
      if (index < 0 || index > 9) return;
      f.races[index] = !f.races[index];
      f.all = false;
      break;
    case LibraryButton::Custom:
      f.custom = !f.custom;
      f.all = false;
      break;
    case LibraryButton::Element:
      if (index < 0 || index > 3) return;
      f.elements[index] = !f.elements[index];
      break;
    case LibraryButton::Sort: {
      if (index < 1 || index > 9) return;
      // Keeps the current direction: sortKey -3 with column 5 pressed becomes -5.
      f.sortKey = f.sortKey < 0 ? -index : index;
      break;
    }
    case LibraryButton::Direction:
      f.sortKey = -f.sortKey;
      break;
  }
  if (!AnyRaceType(f)) f.all = true;
  // The element group holds at most two pressed buttons next to a race choice:
  // pressing a third releases them all.
  if (std::count(f.elements.begin(), f.elements.end(), true) >= 3) f.elements.fill(false);
}

std::vector<PetLibraryEntry> FilterLibrary(const std::vector<PetLibraryEntry>& library, LibraryFilter& f) {
  std::vector<PetLibraryEntry> view;
  for (const auto& e : library)
    if (Passes(e, f)) view.push_back(e);
  // The reset keeps sortKey, so the chosen column and direction survive an empty filter.
  if (view.empty()) {
    int key = f.sortKey;
    f = LibraryFilter{};
    f.sortKey = key;
    view = library;
  }
  // Key 1 (entry order) sorts nothing. Column k reads statsRow[k-1], so key 2 reads statsRow[1]; a
  // positive key puts the largest first.
  int key = std::abs(f.sortKey);
  if (key >= 2 && key <= 9) {
    // Equal values keep library order.
    if (f.sortKey > 0)
      std::stable_sort(view.begin(), view.end(), [key](const PetLibraryEntry& a, const PetLibraryEntry& b) {
        return a.statsRow[key - 1] > b.statsRow[key - 1];
      });
    else
      std::stable_sort(view.begin(), view.end(), [key](const PetLibraryEntry& a, const PetLibraryEntry& b) {
        return a.statsRow[key - 1] < b.statsRow[key - 1];
      });
  }
  return view;
}

std::vector<std::string> LibraryListLines(const std::vector<PetLibraryEntry>& view) {
  std::vector<std::string> lines;
  lines.reserve(view.size());
  for (const auto& e : view) {
    std::string s = e.display;
    std::size_t dot = s.find('.');
    if (dot != std::string::npos) s[dot] = ' ';
    lines.push_back(std::move(s));
  }
  return lines;
}

}  // namespace zorvane
