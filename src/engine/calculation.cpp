/*
 * Converts between calculation mode numbers and the mode buttons' names; a mode outside 0..9 gets
 * the first name.
 */
#include "engine/calculation.h"

namespace zorvane {
namespace {

const char* const kModeNames[10] = {"智", "野", "無", "體", "力", "防", "敏", "魔", "混加", "指定"};

}  // namespace

const char* ModeName(int mode) { return mode >= 0 && mode < 10 ? kModeNames[mode] : kModeNames[0]; }

int ModeOfName(const std::string& name) {
  for (int m = 0; m < 10; ++m)
    if (name == kModeNames[m]) return m;
  // 指定加點 is taken as another name for the specified mode.
  if (name == "指定加點") return kModeSpecified;
  return -1;
}

}  // namespace zorvane
