#include "model/attributemodel.h"
#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {

namespace {

std::array<double, kGrowthTableSize> MakeGrowthTable() {
  std::array<double, kGrowthTableSize> t{};
  for (int g = 1; g < kGrowthTableSize; ++g) {
    // In thousandths: 0.04·g + 0.01·((g − 1) div 5) + 0.005 on multiples of 5.
    const int milli = 40 * g + 10 * ((g - 1) / 5) + (g % 5 == 0 ? 5 : 0);
    t[g] = static_cast<double>(milli) / 1000.0;  // nearest double to the decimal
  }
  return t;
}

const char* const kSeriesLabels[kGrowthSeriesCount] = {"0.045 0系", "0.044 1系", "0.043 2系",
                                                       "0.042 3系", "0.041 4系", "0.040 5系"};

}  // namespace

const std::array<double, kGrowthTableSize>& GrowthTable() {
  static const std::array<double, kGrowthTableSize> table = MakeGrowthTable();
  return table;
}

double Growth(int g) {
  if (g <= 0) return 0.0;
  // The game wraps grades of 67 and more onto the table's start.
  if (g >= 67) g = ((g - 1) % 64) + 1;
  return GrowthTable()[g];
}

int GrowthStepKind(int g) {
  if (g % 5 == 1) return 2;
  if (g % 5 == 0 && g > 1) return 1;
  return 0;
}

Extended SeriesFactor(int s) { return Extended(0.045L) - s / Extended(1000.0L); }

const char* GrowthSeriesLabel(int s) {
  if (s < 0 || s >= kGrowthSeriesCount) return "";
  return kSeriesLabels[s];
}

Extended ObtainCoef(Extended m, int s, int obtainedLevel) {
  return 0.2L * m + (Extended(0.045L) - s / Extended(1000.0L)) * (obtainedLevel - 1);
}

Extended ObtainedBp(int x, Extended f, int s) {
  Extended v = x * f;
  // Only a long text (binary noise) is rounded to four decimals; a value already
  // on the four-decimal grid is left as it is either way, so skip the text test.
  const Extended r = Round4(v);
  if (r != v && TextLength(v) >= 10) v = r;
  // Series 3 and 4 truncate downward; the others let a hair below a cent reach it.
  if (s == 3 || s == 4) return Trunc(v * 100.0L - 0.000001L) / 100.0L;
  return Trunc(v * 100.0L + 0.000001L) / 100.0L;
}

Extended WildBp(int x, Extended f, int s) {
  Extended v = x * f;
  const Extended r = Round4(v);
  if (r != v && TextLength(v) >= 9) v = r;
  if (s == 3 || s == 4) return Trunc(v * 100.0L - 0.000001L) / 100.0L;
  return Trunc(RoundHalfEven(v * 10000.0L) / 100.0L) / 100.0L;
}

Extended LevelledBp(Extended bpAtObtained, int g, Extended points, int levelsGained) {
  const Extended u = static_cast<Extended>(levelsGained) * Growth(g) + points + bpAtObtained;
  return Trunc(RoundHalfEven(u * 10000.0L) / 100.0L) / 100.0L;
}

}  // namespace zorvane
