/*
 * Reads integers out of loosely typed text. FirstInteger converts the first digit run with a minus
 * directly before it, giving 0 when out of range. ParseNumberList blanks every other character,
 * splits on blanks and rebuilds the text from FirstInteger of each piece. StartsCalculation counts
 * numbers on a copy, so the stats text stays as typed.
 */
#include "common/numberparse.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/text.h"

namespace zorvane {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool StartsCalculation(std::string_view statsText) {
  // A copy, because ParseNumberList rewrites the text it is given.
  std::string probe(statsText);
  const int n = ParseNumberList(probe, false);
  // Example: "90血1327魔2694攻363防453敏286" holds 6 numbers and starts a calculation.
  return n >= kFewestCalculationNumbers && n <= kMostCalculationNumbers;
}

int FirstInteger(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !IsDigit(text[start])) ++start;
  if (start == text.size()) return 0;
  std::size_t end = start;
  std::int64_t value = 0;
  bool overflow = false;
  while (end < text.size() && IsDigit(text[end])) {
    if (!overflow) {
      value = value * 10 + (text[end] - '0');
      // Accumulation stops past 2147483648, so a long run cannot overflow 64 bits. That bound
      // still admits "-2147483648".
      if (value > 2147483648LL) overflow = true;
    }
    ++end;
  }
  // The minus counts only directly before the digits: "a-12b" gives −12, "- 5" gives 5.
  const bool negative = start > 0 && text[start - 1] == '-';
  if (negative) value = -value;
  // Beyond the 32-bit range the conversion fails; the program reads such a number as 0.
  if (overflow || value > 2147483647LL || value < -2147483648LL) return 0;
  return static_cast<int>(value);
}

int ParseNumberList(std::string& text, bool sort, bool keepMinus, std::vector<int>* numbers) {
  std::string copy = text;
  for (char& c : copy)
    if (!IsDigit(c) && !(keepMinus && c == '-')) c = ' ';
  const std::size_t first = copy.find_first_not_of(' ');
  if (numbers) numbers->clear();
  // With no digits, the text stays unchanged and numbers is left empty.
  if (first == std::string::npos) return 0;
  const std::size_t last = copy.find_last_not_of(' ');
  copy = copy.substr(first, last - first + 1);

  std::string collapsed;
  collapsed.reserve(copy.size());
  for (char c : copy)
    if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed.push_back(c);
  if (keepMinus) {
    // A lone minus is a separator, not a sign.
    collapsed = ReplaceAll(collapsed, " - ", " ");
    collapsed = ReplaceAll(collapsed, "- ", " ");
  }

  std::vector<int> values;
  std::size_t pos = 0;
  while (true) {
    const std::size_t space = collapsed.find(' ', pos);
    const std::size_t end = space == std::string::npos ? collapsed.size() : space;
    // A piece beyond the 32-bit range is read as 0, so "99999999999" comes back as "0".
    values.push_back(FirstInteger(std::string_view(collapsed).substr(pos, end - pos)));
    if (space == std::string::npos) break;
    pos = space + 1;
  }
  // Ascending order; equal integers are indistinguishable, so any sort gives the
  // same text (and a long pasted text must not take quadratic time).
  if (sort) std::sort(values.begin(), values.end());
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out.push_back(' ');
    out += std::to_string(values[i]);
  }
  // The text holds the numbers in canonical form: "007" becomes "7".
  text = std::move(out);
  const int count = static_cast<int>(values.size());
  if (numbers) *numbers = std::move(values);
  return count;
}

}  // namespace zorvane
