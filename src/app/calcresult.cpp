/*
 * Turns the engine session's finished calculation into a CalcResult, then formats three note texts
 * from that result. ReadCalcResult copies the session state and converts each stored candidate's
 * flat value vector into a CalcAnswer, using LevelledAnswer or WildAnswer depending on the
 * levelled path. It then derives sure drops, a 5×5 drop grid, value ranges over all stored
 * answers, a no-answer diagnosis and the notes. SureDropText, OtherRatioText and FallbackModeText
 * read only the finished CalcResult, so they run after ReadCalcResult, and each returns "" when
 * its note does not apply.
 */
#include "app/calcresult.h"

#include <algorithm>
#include <cmath>

#include "common/numberparse.h"
#include "common/text.h"
#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "engine/probability.h"
#include "engine/reports.h"
#include "engine/session.h"

namespace zorvane {
namespace {

// Indexed by attribute j, in the same order as grades, drops and sureDrops; SureDropText writes
// each letter after its count.
const char* const kAttributeLetters[5] = {"體", "力", "防", "敏", "魔"};

int Ri(double v) { return static_cast<int>(RoundInt(v)); }

// Reads five consecutive slots per attribute and seven stat slots from the Candidate offsets. With
// species grades G, drops[j] is G[j] − growth[j] rounded: G[0]=30 and growth 28.0 give a drop of
// 2.
CalcAnswer LevelledAnswer(const Candidate& c, const std::optional<std::array<int, 5>>& G) {
  const double* v = c.v.data();
  CalcAnswer a;
  for (int j = 0; j < 5; ++j) {
    a.grades[j] = Ri(v[Candidate::kGrowth + j]);
    a.bonus[j] = Ri(v[Candidate::kBonus + j]);
    a.points[j] = Ri(v[Candidate::kPoints + j]);
    a.bp[j] = v[Candidate::kBp + j];
  }
  for (int j = 0; j < 7; ++j) a.stats[j] = v[Candidate::kStats + j];
  a.series = Ri(v[Candidate::kSeries]);
  a.obtainedLevel = Ri(v[Candidate::kObtainedLevel]);
  a.percent = v[Candidate::kWeight];
  a.approximate = c.tolerant();
  int sum = 0;
  for (int j = 0; j < 5; ++j) sum += a.grades[j];
  a.gradeTotal = sum;
  if (G) {
    std::array<int, 5> drops{};
    int total = 0;
    // totalDrop sums the already rounded per-attribute drops rather than rounding the summed
    // difference.
    for (int j = 0; j < 5; ++j) total += drops[j] = Ri((*G)[j] - v[Candidate::kGrowth + j]);
    a.drops = drops;
    a.totalDrop = total;
  }
  return a;
}

// The grade slots hold grade and bonus together, and drops here are x − G, the opposite sign to a
// levelled answer. With ΣG = 100 and Σx = 105, gradeTotal is 95 and totalDrop is 100 + 10 − 105 =
// 5.
CalcAnswer WildAnswer(const WildCandidate& c, const std::optional<std::array<int, 5>>& G) {
  const double* v = c.v.data();
  CalcAnswer a;
  a.wild = true;
  double sx = 0;
  for (int j = 0; j < 5; ++j) {
    a.grades[j] = Ri(v[WildCandidate::kGrade + j]);
    a.bp[j] = v[WildCandidate::kBp + j];
    sx += v[WildCandidate::kGrade + j];
  }
  for (int j = 0; j < 7; ++j) a.stats[j] = v[WildCandidate::kStats + j];
  a.series = Ri(v[WildCandidate::kSeries]);
  a.deficit = Ri(v[WildCandidate::kDeficit]);
  a.percent = v[WildCandidate::kProbability];
  // The flag is stored as a double; any positive value reads as true.
  a.consistent = v[WildCandidate::kConsistent] > 0;
  // As the list prints a wild answer: Σx − 10 without species grades; with them x − G per
  // attribute and the total drop Σspecies + 10 − Σx.
  a.gradeTotal = Ri(sx - 10);
  if (G) {
    std::array<int, 5> diffs{};
    double sumG = 0;
    for (int j = 0; j < 5; ++j) {
      diffs[j] = Ri(v[WildCandidate::kGrade + j] - (*G)[j]);
      sumG += (*G)[j];
    }
    a.drops = diffs;
    a.totalDrop = Ri(sumG + 10 - sx);
  }
  return a;
}

}  // namespace

// The answers are built before the sure-drop and range blocks, which scan the same stored
// candidates. count may exceed stored, the number actually kept.
CalcResult ReadCalcResult(EngineSession& session, std::optional<int> typedRatio) {
  const EngineState& state = session.state;
  const AnswerTables& answers = session.answers;
  const AnalysisForm& window = session.chosen();
  CalcResult r;
  r.levelled = state.levelledPath;
  r.count = answers.count;
  r.countIsLowerBound = answers.countStopped;
  r.stored = static_cast<int>(r.levelled ? answers.candidates.size() : answers.wild.size());
  r.completed = state.completed;
  r.level = state.level;
  r.obtainedLevel = state.obtainedLevel;
  r.ratio = state.answerRatio;
  // Whatever the engine left, the mode handed on stays within 0 to 9.
  r.mode = std::clamp(state.answerMode, 0, 9);
  r.lines = ChosenWindowLines(session);
  r.probableLines = window.probableLines;
  if (state.input.gradesKnown) r.speciesGrades = state.input.G;
  const std::optional<std::array<int, 5>>& G = r.speciesGrades;

  if (r.levelled)
    for (const Candidate& c : answers.candidates) r.answers.push_back(LevelledAnswer(c, G));
  else
    for (const WildCandidate& c : answers.wild) r.answers.push_back(WildAnswer(c, G));

  // The 穩掉 text as the list's first line shows it.
  for (const std::string& line : window.resultLines) {
    size_t at = line.find("穩掉");
    if (at == std::string::npos) continue;
    // A single space just before the marker is kept in the copied text, and only the first line
    // containing the marker is used.
    if (at > 0 && line[at - 1] == ' ') --at;
    r.sureDropLine = line.substr(at);
    break;
  }
  // Sure drops and the grid need species grades and at least one stored answer; otherwise both
  // stay unset.
  if (G && r.stored > 0) {
    // Each attribute starts at 4 and takes the minimum over candidates of max(0, G − growth).
    // Drops of 2 and 3 give 2, and a candidate above G pulls the attribute to 0.
    std::array<int, 5> sure{4, 4, 4, 4, 4};
    DistributionTable grid{};
    bool gridKnown = true;
    if (r.levelled) {
      for (const Candidate& c : answers.candidates)
        for (int k = 0; k < 5; ++k) sure[k] = std::min(sure[k], std::max(0, (*G)[k] - c.growth(k)));
      DropDistribution(answers.candidates, *G, grid);
      // Answers that were not kept could drop less, so every sure drop is reset to 0. The levelled
      // grid is still reported.
      if (answers.count > r.stored) sure = {};
    } else {
      const DropAnalysisState& a = session.analysis;
      sure = a.sureDrops;
      // Beyond the stored answers nothing is sure, and the grid covers only what is stored.
      gridKnown = a.configs.size() >= 1 && answers.count <= r.stored;
      if (!gridKnown) sure = {};
      if (gridKnown) DropDistributionFromConfigs(a, grid);
    }
    r.sureDrops = sure;
    if (gridKnown) {
      // The grid is copied element by element into the result's 5×5 double array.
      std::array<std::array<double, 5>, 5> g{};
      for (int k = 0; k < 5; ++k)
        for (int d = 0; d < 5; ++d) g[k][d] = grid[k][d];
      r.dropGrid = g;
    }
  }

  if (r.stored > 0) {
    AnswerRanges ranges;
    // Starting at ±1e300 lets the first answer set both bounds of each range.
    ranges.bpMin.fill(1e300);
    ranges.bpMax.fill(-1e300);
    std::array<double, 5> gradeMin, gradeMax;
    gradeMin.fill(1e300);
    gradeMax.fill(-1e300);
    double dropMin = 1e300, dropMax = -1e300;
    const auto widen = [&](const double* bp, const double* grades, double totalDrop) {
      for (int k = 0; k < 5; ++k) {
        ranges.bpMin[k] = std::min(ranges.bpMin[k], bp[k]);
        ranges.bpMax[k] = std::max(ranges.bpMax[k], bp[k]);
        gradeMin[k] = std::min(gradeMin[k], grades[k]);
        gradeMax[k] = std::max(gradeMax[k], grades[k]);
      }
      dropMin = std::min(dropMin, totalDrop);
      dropMax = std::max(dropMax, totalDrop);
    };
    // Without grades sumG is 0, and the drop bounds computed from it are only published when G is
    // present.
    const double sumG = G ? (*G)[0] + (*G)[1] + (*G)[2] + (*G)[3] + (*G)[4] : 0;
    if (r.levelled) {
      for (const Candidate& c : answers.candidates) {
        const double* g = c.v.data() + Candidate::kGrowth;
        // The total drop is ΣG − Σgrowth, taken from the unrounded growths.
        widen(c.v.data() + Candidate::kBp, g, sumG - (g[0] + g[1] + g[2] + g[3] + g[4]));
      }
      ranges.gradeMin = gradeMin;
      ranges.gradeMax = gradeMax;
    } else {
      // A wild answer's x is grade and bonus together: no grade range, the total drop as listed.
      for (const WildCandidate& c : answers.wild) {
        const double* x = c.v.data() + WildCandidate::kGrade;
        widen(c.v.data() + WildCandidate::kBp, x, sumG + 10 - (x[0] + x[1] + x[2] + x[3] + x[4]));
      }
    }
    if (G) {
      // The unrounded drop bounds are rounded to the nearest whole number.
      ranges.totalDropMin = static_cast<int>(std::round(dropMin));
      ranges.totalDropMax = static_cast<int>(std::round(dropMax));
    }
    r.ranges = ranges;
  }

  // The diagnosis is filled only when the calculation actually ran and found no answer.
  if (state.ran && answers.count == 0) {
    NoAnswerDiagnosis d;
    const NoAnswerInput& in = state.diagnosis;
    for (int j = 0; j < 5; ++j) {
      d.bpMin[j] = static_cast<double>(in.bpMin[j]);
      d.bpMax[j] = static_cast<double>(in.bpMax[j]);
    }
    const ApparentGrades apparent = ComputeApparentGrades(in);
    d.apparentGrades = apparent.z;
    d.apparentTotal = apparent.total;
    d.speciesKnown = in.speciesKnown;
    d.speciesGrades = in.G;
    r.diagnosis = d;
  }

  r.notes.splitPointAnswers = state.splitPointAnswers;
  r.notes.splitPointAnswersIsLowerBound = state.splitPointAnswersStopped;
  r.notes.splitPointLevel = state.splitPointLevel;
  if (state.splitPointAnswers > 0)
    // What the note asks for, as it reads: 混加 (nothing ticked: every attribute) at the catch level.
    r.splitPointTake = {{"mode", ModeName(kModeMixed)},
                        {"obtained-level", std::to_string(state.splitPointLevel)},
                        {"mixed-kinds", ""}};
  r.notes.mixedStoppedAt150 = state.stoppedAt150;
  // The retry without grades may have found the pet at another 能力倍率.
  if (answers.count > 0 && typedRatio && state.answerRatio != *typedRatio)
    r.notes.otherRatio = state.answerRatio;
  // The species table the grades came from, and a name no table knows.
  r.notes.otherEditionTried = state.otherEditionTried;
  // When the other table was tried, its edition is the one reported.
  r.notes.gradesEdition = state.otherEditionTried ? state.otherEdition : state.gradesEdition;
  r.unknownName = state.unknownName;
  r.nameSuggestions = state.nameSuggestions;
  // A negative fallbackMode means no fallback, and it is reported only when answers exist.
  if (answers.count > 0 && state.fallbackMode >= 0) r.notes.fallbackMode = state.fallbackMode;
  return r;
}

std::string SureDropText(const CalcResult& result) {
  // Empty with no sure drops, fewer than two answers, or a count that is only a lower bound.
  if (!result.sureDrops || result.count < 2 || result.countIsLowerBound) return "";
  const std::array<int, 5>& s = *result.sureDrops;
  // When every attribute is sure at 4 or more, nothing is told.
  if (std::all_of(s.begin(), s.end(), [](int d) { return d >= 4; })) return "";
  std::string text;
  for (int j = 0; j < 5; ++j)
    if (s[j] > 0) text += (text.empty() ? "" : " ") + std::to_string(s[j]) + kAttributeLetters[j];
  return text.empty() ? "" : "穩掉：" + text;
}

std::string OtherRatioText(const CalcResult& result, std::optional<int> typedRatio) {
  // Both the typed ratio and the ratio the answers were found at are needed to form the sentence.
  if (!result.notes.otherRatio || !typedRatio) return "";
  return Format("能力倍率%d無解，以上為能力倍率%d的結果", *typedRatio, *result.notes.otherRatio);
}

std::string FallbackModeText(const CalcResult& result) {
  if (!result.notes.fallbackMode) return "";
  // The fallback mode number is turned into its display name by ModeName.
  return Format("智無解，以下為%s模式的結果", ModeName(*result.notes.fallbackMode));
}

}  // namespace zorvane
