#pragma once
// Clipboard export (`ClipboardText`): a text description of the simulated pet in one of
// three forms, or a one-line summary of the last grade calculation.
#include <array>
#include <string>

#include "simulation/simstate.h"

namespace zorvane {

/// Which form the caller asks for.
enum class ClipForm {
  Long,   ///< the "複製" button, Ctrl+C in the simulation window
  Short,  ///< Shift+C
  Table,  ///< Alt+C
};

/// The simulated pet as the export reads it.
struct ClipPet {
  bool present = false;  ///< the simulation window exists and its level plus button is visible
  const SimState* state = nullptr;
  bool hasSpeciesData = false;
  std::array<int, 5> maxGrades{-1, 0, 0, 0, 0};  ///< first -1: unknown
  std::string name;                              ///< custom name or the species name (name label)
  std::string nameLabel;   ///< the simulation window's name label ("無資料寵物" without species data)
  std::string bpField;     ///< integer parts of the five BP, blank-separated
  std::string statsField;  ///< integer parts of the seven stats, blank-separated
};

/// The last grade calculation, for the summary.
struct ClipCalculation {
  bool present = false;             ///< a calculation ran
  int dropMin = 0, dropMax = 5000;  ///< range of total drops; 5000 as upper end: no range
  std::array<int, 5> sureDrops{};
  int series = 0;
  std::string inputLine;  ///< the main window's stats line
};

/// The shortest decimal text of a real (12, 12.5, -2).
std::string ShortestText(double v);

/// The text for the clipboard ("\r\n" line ends), "" when there is nothing to copy.
std::string ClipboardText(ClipForm form, const ClipPet& pet, const ClipCalculation& calc);

/// The three forms and the summary on their own.
std::string ClipLongForm(const ClipPet& pet);
std::string ClipShortForm(const ClipPet& pet);
std::string ClipTableLine(const ClipPet& pet);
std::string ClipSummary(const ClipCalculation& calc);

}  // namespace zorvane
