/*
 * Turns the simulated pet into clipboard text. ClipboardText chooses the long, short or table form
 * from ClipPet, or falls back to a summary of the last calculation when no pet is present. Each
 * form is built with "\r" breaks and converted by Crlf at the end. Reals are written with
 * ShortestText, which finds the fewest significant digits that read back exactly and spells them
 * out without an exponent. The BP and stat fields are copied character by character, with a label
 * put in at each of their first blanks.
 */
#include "simulation/clipboardexport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/numberparse.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

// Only a lone "\r" is expanded to "\r\n". Any "\n" already in the text passes through unchanged.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

std::string SeriesPart(const SimState& s) {
  return ShortestText(s.obtainedLevel) + "練" + ShortestText(s.series) + "系";
}

// The numbers of a blank-separated field (missing ones read as 0).
std::vector<int> FieldNumbers(const std::string& field, size_t want) {
  std::string t = field;
  std::vector<int> n;
  ParseNumberList(t, false, false, &n);
  // Keep the sign of a negative 精神, which the number reading drops.
  size_t pos = 0;
  for (size_t k = 0; k < n.size(); ++k) {
    pos = field.find_first_of("0123456789", pos);
    // Each parsed number is matched to the next digit run of the raw field. If a "-" sits right
    // before that run, the number is negated. For example, "12 -3" gives 12 and −3. This applies
    // to every position, not only 精神.
    if (pos != std::string::npos && pos > 0 && field[pos - 1] == '-') n[k] = -n[k];
    pos = field.find_first_not_of("0123456789", pos);
  }
  // Missing numbers become 0 and extra numbers are dropped.
  n.resize(want, 0);
  return n;
}

// 0 gives an empty mark. 2 gives "(+2)" and −1.5 gives "(-1.5)", because ShortestText keeps the
// minus sign.
std::string PointsMark(double p) {
  std::string mark;
  if (p == 0) return mark;
  mark = p > 0 ? "(+" : "(";
  mark += ShortestText(p);
  mark += ")";
  return mark;
}

}  // namespace

std::string ShortestText(double v) {
  // The shortest text that reads back as the same value, without an exponent: the
  // fewest significant digits that round-trip (correctly rounded), then written out.
  if (!std::isfinite(v)) return "0";
  // The sign of zero is kept, so −0.0 gives "-0".
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  int p = 1;
  // If no precision below 17 round-trips, the loop ends at p = 17. Seventeen significant digits
  // always round-trip for an IEEE double.
  for (; p < 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
  const std::string t = buf;
  const bool negative = t[0] == '-';
  const size_t e = t.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (t[i] != '.') digits += t[i];
  const int exp = std::atoi(t.c_str() + e + 1);
  const int n = static_cast<int>(digits.size());
  std::string out;
  // For 12.5 the text is "1.25e+01", so digits are "125" and exp is 1, giving "12.5". For 1200 it
  // is "1.2e+03", giving "12" plus "00". For 0.05 it is "5e-02", giving "0.05".
  if (exp >= n - 1) {
    out = digits + std::string(static_cast<size_t>(exp - n + 1), '0');
  } else if (exp >= 0) {
    out = digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
  } else {
    out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  }
  return negative ? "-" + out : out;
}

std::string ClipLongForm(const ClipPet& pet) {
  const SimState& s = *pet.state;
  std::string t = ShortestText(s.level) + "等 ";
  // The series part appears only when the obtained level rounds to above 1.
  if (std::nearbyint(s.obtainedLevel) > 1) t += SeriesPart(s) + " ";
  // With known maximum grades, the text gives the total drop, then each attribute's positive drop
  // with its short label. A total drop of 0 is written as "滿檔".
  if (pet.hasSpeciesData && pet.maxGrades[0] != -1) {
    double drop = 0;
    for (int i = 0; i < 5; ++i) drop += pet.maxGrades[i] - s.grades[i];
    if (drop == 0) {
      t += "滿檔 ";
    } else {
      t += ShortestText(drop) + "檔 ";
      for (int i = 0; i < 5; ++i) {
        const double d = pet.maxGrades[i] - s.grades[i];
        if (d > 0) t += ShortestText(d) + kBpShortLabels[i];
      }
      t += " ";
    }
  } else {
    // With unknown maximum grades, the grade sum and each grade are listed instead.
    double sum = 0;
    for (double g : s.grades) sum += g;
    t += ShortestText(sum) + "檔 ";
    for (int i = 0; i < 5; ++i) t += ShortestText(s.grades[i]) + kBpShortLabels[i];
    t += " ";
  }
  if (pet.hasSpeciesData && pet.name != "自訂" && pet.name != "寵物名字")
    t += pet.name + " ";
  else
    t += "自造寵物 ";
  bool anyAdded = false;
  for (double a : s.added) anyAdded = anyAdded || a > 0;
  // "未加點" marks a pet that has gained levels but has no added points.
  if (!anyAdded && s.level > s.obtainedLevel) t += "未加點";

  static const char* const kNext[4] = {" 力量", " 強度", " 速度", " 魔法"};
  std::string bp;
  int blank = 0;
  // Each of the first four blanks becomes the points mark of the attribute before it, followed by
  // the next label. For example, "30 20 15 10 5" with added {2,0,0,0,1} gives "30(+2) 力量20 強度15
  // 速度10 魔法5(+1)".
  for (char c : pet.bpField) {
    if (c == ' ' && blank < 4) {
      bp += PointsMark(s.added[blank]) + kNext[blank];
      ++blank;
    } else {
      bp += c;
    }
  }
  bp += PointsMark(s.added[4]);
  static const char* const kStatNext[6] = {" 魔力", " 攻擊", " 防禦", " 敏捷", " 精神", " 回復"};
  std::string st;
  blank = 0;
  for (char c : pet.statsField) {
    if (c == ' ' && blank < 6)
      st += kStatNext[blank++];
    else
      st += c;
  }
  t += "\rBP:體力" + bp + "\r生命" + st + "\r";
  return Crlf(t);
}

std::string ClipShortForm(const ClipPet& pet) {
  const SimState& s = *pet.state;
  std::string t = ShortestText(s.level) + "等" + pet.name;
  if (std::nearbyint(s.obtainedLevel) > 1) {
    t += "(";
    t += SeriesPart(s);
    t += ")";
  }
  static const char* const kStatNext[6] = {" 魔力", " 攻擊", " 防禦", " 敏捷", " 精神", " 回復"};
  std::string st;
  int blank = 0;
  for (char c : pet.statsField) {
    if (c == ' ' && blank < 6)
      st += kStatNext[blank++];
    else
      st += c;
  }
  t += " 生命" + st + "\r";
  return Crlf(t);
}

std::string ClipTableLine(const ClipPet& pet) {
  char buf[64];
  // The level is rounded and written three wide. The first five stats are four wide and the last
  // two three wide, each followed by "|".
  std::snprintf(buf, sizeof buf, "%3d|", static_cast<int>(std::nearbyint(pet.state->level)));
  std::string t = buf;
  const std::vector<int> n = FieldNumbers(pet.statsField, 7);
  for (int k = 0; k < 7; ++k) {
    std::snprintf(buf, sizeof buf, k < 5 ? "%4d|" : "%3d|", n[k]);
    t += buf;
  }
  if (pet.nameLabel == "無資料寵物") {
    // Without species data, the trailing "|" becomes a blank and no name is added.
    t.back() = ' ';
  } else {
    t += " " + pet.nameLabel;
  }
  return t + "\r\n";
}

std::string ClipSummary(const ClipCalculation& calc) {
  // A dropMax of 5000 means no range was found, so there is nothing to copy.
  if (!calc.present || calc.dropMax == 5000) return {};
  static const char* const kDropLabels[5] = {"體 ", "力 ", "防 ", "敏 ", "魔 "};
  std::string sure;
  for (int i = 0; i < 5; ++i)
    if (calc.sureDrops[i] > 0) sure += std::to_string(calc.sureDrops[i]) + kDropLabels[i];
  if (!sure.empty()) sure = " 穩掉: " + sure;
  // A single total reads like "3檔", and a range like "2C5".
  std::string range = calc.dropMin == calc.dropMax
                          ? std::to_string(calc.dropMin) + "檔"
                          : std::to_string(calc.dropMin) + "C" + std::to_string(calc.dropMax);
  std::string t = range;
  if (calc.series > 0) {
    // The blank between the range and the series appears only for the "C" form.
    if (range.find('C') != std::string::npos) t += " ";
    t += std::to_string(calc.series) + "系";
  }
  t += " " + sure + calc.inputLine;
  return Crlf(t);
}

std::string ClipboardText(ClipForm form, const ClipPet& pet, const ClipCalculation& calc) {
  // Without a pet or a state, every form falls back to the summary.
  if (!pet.present || !pet.state) return ClipSummary(calc);
  switch (form) {
    case ClipForm::Short:
      return ClipShortForm(pet);
    case ClipForm::Table:
      return ClipTableLine(pet);
    case ClipForm::Long:
      break;
  }
  return ClipLongForm(pet);
}

}  // namespace zorvane
