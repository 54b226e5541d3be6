/*
 * Event handlers of the main calculator window: each takes the MainForm state and rewrites its
 * fields, hints and captions as the window should show them after one user action. Levels and
 * grades are read through FirstInteger and ParseNumberList, so loosely typed text is accepted. The
 * name label follows whether the grades and ratio still match the chosen species.
 */
#include "common/mainform.h"

#include <string_view>

#include "common/numberparse.h"
#include "common/text.h"

namespace zorvane {

namespace {

// Number of UTF-8 code points.
int CharCount(std::string_view text) {
  int n = 0;
  // Counts every byte that is not a continuation byte (10xxxxxx), so each code point counts once:
  // "寵物" is 6 bytes and 2 characters.
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void OnStatsFieldChanged(MainForm& form, bool tourRunning) {
  form.StatsPlaceholder.clear();
  // "新手" inside any text switches the tour hints on; only the exact text "新手?" does not.
  if (Contains(form.StatsField, "新手") && form.StatsField != "新手?") {
    form.StatsHint = kTourStatsHint;
    form.SmartModeHint = kSmartModeHint;
  } else if (!tourRunning) {
    form.StatsHint.clear();
    form.SmartModeHint.clear();
  }
  form.StatsAutoSelect = false;
}

void OnStatsFieldEntered(MainForm& form) { form.StatsPlaceholder.clear(); }

void OnStatsFieldLeft(MainForm& form) {
  if (!form.StatsField.empty()) return;
  // Turn 0 shows the forum hint and turn 1 the format hint; the turn only advances when a hint is
  // actually shown.
  form.StatsPlaceholder = form.PlaceholderTurn % 2 == 0 ? kStatsPlaceholderForum : kStatsPlaceholderFormat;
  form.PlaceholderTurn = (form.PlaceholderTurn + 1) % 2;
}

void LevelDown(MainForm& form, std::string& obtainedLevelField) {
  const int a = FirstInteger(form.LevelField);
  // A field reading 1, 0, a negative number or no digits is left unchanged.
  if (a <= 1) return;
  form.LevelField = std::to_string(a - 1);
  // Example: level "10" and obtained "10" become 9 and "9"; an obtained level of "5" stays.
  if (a - 1 < FirstInteger(obtainedLevelField)) obtainedLevelField = form.LevelField;
}

void LevelUp(MainForm& form) {
  // A 64-bit sum: the largest level the field reads must not overflow.
  form.LevelField = std::to_string(static_cast<long long>(FirstInteger(form.LevelField)) + 1);
}

void ShowSpeciesName(MainForm& form, const std::string& name) {
  form.NameLabel = name;
  int length = CharCount(name);
  // A closing bracket of a qualified name such as "xx(yy)" does not count.
  if (Contains(name, "(") && !name.empty() && name.back() == ')') --length;
  form.NameLabelSmall = length > 8;
}

void OnGradesOrRatioChanged(MainForm& form) {
  std::string grades = form.GradesField;
  std::vector<int> numbers;
  // Only exactly five numbers update the hint; otherwise the previous hint stays. The copy is
  // parsed because ParseNumberList rewrites its argument.
  if (ParseNumberList(grades, false, false, &numbers) == 5) {
    long long sum = 0;
    for (int v : numbers)
      if (v >= 0) sum += v;
    form.GradesHint = kGrowthSumHintPrefix + std::to_string(sum);
  }
  // Example: grades "10 20 30 40 50" and ratio "20" give "10 20 30 40 50 20". The comparison is
  // byte for byte, so extra blanks between the numbers count as a change.
  const std::string typed = Trim(form.GradesField + " " + form.RatioField);
  if (typed != form.SpeciesRefField) {
    form.NameLabel = kNameLabelCustom;
    form.NameLabelSmall = false;
  } else {
    ShowSpeciesName(form, form.SpeciesName);
  }
}

}  // namespace zorvane
