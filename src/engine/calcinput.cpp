#include "engine/calcinput.h"

#include <algorithm>
#include <vector>

#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/text.h"
#include "model/extended.h"

namespace zorvane {

namespace {

std::string Join(const std::vector<int>& numbers, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < numbers.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += std::to_string(numbers[i]);
  }
  return out;
}

std::vector<std::string> SplitBlanks(std::string_view text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) tokens.emplace_back(text.substr(start, i - start));
  }
  return tokens;
}

// Byte offsets of the UTF-8 code points of text (plus one past the end).
std::vector<size_t> CharStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// The 精神 sign: a '-' within the five characters that start two characters
// before its digits in the text as typed. Its digits are found by position (the
// run'th run of digits), not by searching for the first equal digit string: that
// one may lie inside an earlier stat ("1300 ... -30") and miss the sign, or sit
// next to a separating minus ("-120 ... 12") and invent one.
bool SpiritNegative(std::string_view typed, size_t run) {
  size_t pos = std::string_view::npos;
  size_t seen = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] < '0' || typed[i] > '9') continue;
    if (seen++ == run) {
      pos = i;
      break;
    }
    while (i + 1 < typed.size() && typed[i + 1] >= '0' && typed[i + 1] <= '9') ++i;
  }
  if (pos == std::string_view::npos) return false;
  const std::vector<size_t> starts = CharStarts(typed);
  const size_t charIndex = std::lower_bound(starts.begin(), starts.end(), pos) - starts.begin();
  const size_t first = charIndex >= 2 ? charIndex - 2 : 0;
  const size_t last = std::min(first + 5, starts.size() - 1);
  return typed.substr(starts[first], starts[last] - starts[first]).find('-') != std::string_view::npos;
}

void ParseGrades(const std::string& gradesText, const ParseContext& context, CalcInput& in) {
  std::string copy = gradesText;
  for (const char* mark : {"?1", "?2", "?3", "?4"}) RemoveAll(copy, mark);
  std::vector<int> numbers;
  if (ParseNumberList(copy, false, false, &numbers) != 5) return;

  const bool anyQuestion = Contains(gradesText, "？") || Contains(gradesText, "?");
  const bool questionInLabel = Contains(context.nameLabel, "？");
  std::array<int, 5> marks{};
  const std::vector<std::string> tokens = SplitBlanks(gradesText);
  if (tokens.size() == 5) {
    for (int j = 0; j < 5; ++j) {
      in.G[j] = std::max(0, FirstInteger(tokens[j]));
      static constexpr const char* kMarks[4] = {"?1", "?2", "?3", "?4"};
      for (int k = 1; k <= 4; ++k)
        if (Contains(tokens[j], kMarks[k - 1])) marks[j] = k;
    }
  } else {
    // Grades separated by something other than blanks: take the numbers themselves.
    for (int j = 0; j < 5; ++j) in.G[j] = std::max(0, numbers[j]);
  }
  const int fallback = (questionInLabel || anyQuestion) ? 0 : 4;
  for (int j = 0; j < 5; ++j) in.uncertainty[j] = marks[j] != 0 ? marks[j] : fallback;

  in.gradesKnown = true;
  if (in.G[0] + in.G[1] + in.G[2] + in.G[3] + in.G[4] < 1) in.gradesKnown = false;
  if (Contains(gradesText, "*")) {
    for (int j = 0; j < 5; ++j) in.filter[j] = in.G[j];
    in.gradesKnown = false;
  }
  const bool caseA =
      in.gradesKnown && context.customSpeciesShown && !Contains(context.nameLabel, kNameLabelCustom);
  const bool caseB = questionInLabel || Contains(context.nameLabel, "·單");
  if (caseA || caseB || anyQuestion) {
    for (int j = 0; j < 5; ++j) in.approx[j] = in.G[j];
    in.gradesKnown = false;
    if (std::all_of(in.uncertainty.begin(), in.uncertainty.end(), [](int n) { return n == 0; }))
      in.uncertainty.fill(4);
    in.reconcileCustom = caseA;
  }
}

}  // namespace

CalcInput ParseCalcInput(std::string& grades, std::string& ratio, std::string& level, std::string& stats,
                         std::string& obtainedLevel, const ParseContext& context) {
  CalcInput in;
  // Ratio and condition do not depend on the other fields.
  in.ratio = static_cast<Extended>(FirstInteger(ratio)) / 20.0L;
  if (!context.mixedCalculator) {
    std::string copy = ratio;
    in.ratioEmpty = ParseNumberList(copy, false) == 0;
  }
  in.condition = std::clamp(context.condition, 1, 4);
  if (in.ratioEmpty || context.mixedCalculator || context.recordingWithTwoEntries) in.condition = 1;

  // 3-6. Grades.
  ParseGrades(grades, context, in);

  // The stats text may carry the level (and the obtained level), so it is read before the level.
  const std::string typed = stats;
  std::string copy = stats;
  std::vector<int> numbers;
  int count = ParseNumberList(copy, false, false, &numbers);
  bool rewrite = false;
  size_t removedInFront = 0;  // numbers taken off the front of the typed text
  if (count == 10 && Contains(typed, "系") && Contains(typed, "練")) {
    level = std::to_string(numbers[0]);
    obtainedLevel = std::to_string(numbers[1]);
    numbers.erase(numbers.begin(), numbers.begin() + 3);
    removedInFront = 3;
    rewrite = true;
    count = 7;
  } else if (count == 6 || count == 8) {
    size_t levelAt = numbers.size();
    if (numbers[0] < numbers[1] && numbers[0] < numbers[2]) {
      levelAt = 0;
      removedInFront = 1;
    } else if (count == 6 &&
               std::all_of(numbers.begin(), numbers.begin() + 5, [&](int v) { return numbers[5] < v; })) {
      levelAt = 5;
    }
    if (levelAt != numbers.size()) {
      level = std::to_string(numbers[levelAt]);
      numbers.erase(numbers.begin() + levelAt);
      rewrite = true;
      --count;
    }
  }

  // 8 (sign). 精神 may carry a sign in the typed text.
  const bool spiritNegative = count == 7 && numbers[5] > 0 && SpiritNegative(typed, 5 + removedInFront);
  if (rewrite) {
    // The rewritten field keeps the 精神 sign: the retries and the next calculation
    // parse it again, and a lost minus would search for a different pet.
    stats = Join(numbers, 0, numbers.size());
    if (spiritNegative) {
      std::string signedStats = Join(numbers, 0, 5) + " -" + Join(numbers, 5, numbers.size());
      stats = std::move(signedStats);
    }
  }

  // The level, after the stats text may have rewritten it.
  in.level = std::max(1, FirstInteger(level));
  in.levelsBefore = in.level - 1;

  if (count != 5 && count != 7) {
    in.statCount = 0;
    return in;
  }
  in.statCount = count;

  // A minus typed before a stat is a slip, except before 精神, which can be below zero.
  for (int i = 0; i < count; ++i) in.stats[i] = std::max(0, numbers[i]);
  if (spiritNegative) in.stats[5] = -in.stats[5];

  PutMagicSecond(in.stats);
  return in;
}

int ReadObtainedStats(const std::string& text, StatSet& out) {
  std::string t = text;
  std::vector<int> nums;
  const int n = ParseNumberList(t, false, false, &nums);
  if (n != 5 && n != 7) return 0;
  out = {};
  for (int i = 0; i < n; ++i) out[i] = nums[i] < 0 ? 0 : nums[i];
  // A 0 is a value not known, so it never says which order was typed (0 for 魔力 would
  // always look smaller).
  if (out[1] != 0 && out[4] != 0) PutMagicSecond(out);
  return n;
}

bool RecognizeSpeciesBeforeCalculation(MainForm& form, const SpeciesRecognizer& recognizer) {
  if (!StartsCalculation(form.StatsField) || !recognizer) return false;
  return recognizer(form, LowerAscii(form.StatsField));
}

}  // namespace zorvane
