#include "app/corrections.h"

#include <algorithm>
#include <set>

#include "app/calcsession.h"
#include "app/speciesfits.h"
#include "common/halfwidth.h"
#include "common/numberparse.h"
#include "common/text.h"
#include "engine/analysisformat.h"
#include "engine/session.h"

namespace zorvane {
namespace {

const char* const kTypedStatNames[7] = {"血", "魔", "攻", "防", "敏", "精", "回"};

std::string Join(const std::vector<long long>& v) {
  std::string out;
  for (long long x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
  return out;
}

/// The numbers of a stats line as the calculation left it (digits only, in order).
std::vector<long long> Numbers(const std::string& text) {
  std::vector<long long> out;
  long long value = -1;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      value = value < 0 ? ch - '0' : value * 10 + (ch - '0');
      if (value > 9999999) return {};  // no stat has that many digits
    } else if (value >= 0) {
      out.push_back(value);
      value = -1;
    }
  }
  if (value >= 0) out.push_back(value);
  return out;
}

/// While the variants run: no title counts, no species write-back, no progress of their own.
struct QuietSession {
  EngineSession& engine;
  std::function<bool(EngineSession&)> titles;
  CustomSpeciesLink custom;
  explicit QuietSession(EngineSession& e) : engine(e), titles(e.titlesAward), custom(e.customSpecies) {
    engine.titlesAward = nullptr;
    engine.customSpecies = CustomSpeciesLink{};
  }
  ~QuietSession() {
    engine.titlesAward = titles;
    engine.customSpecies = custom;
  }
  QuietSession(const QuietSession&) = delete;
  QuietSession& operator=(const QuietSession&) = delete;
};

}  // namespace

std::vector<StatCorrection> CorrectionCandidates(const std::vector<long long>& stats, int level) {
  std::vector<StatCorrection> out;
  std::set<std::pair<std::string, int>> seen{{Join(stats), level}};
  auto add = [&](std::vector<long long> v, int lv, std::string change) {
    if (lv < 1 || lv > kLargestLevel) return;
    if (!seen.insert({Join(v), lv}).second) return;
    StatCorrection c;
    c.stats = Join(v);
    c.level = lv;
    c.change = std::move(change);
    out.push_back(std::move(c));
  };
  const size_t n = std::min<size_t>(stats.size(), 5);
  // The order slips first (one variant each), then per stat the cheap slips (a digit too
  // many, two digits swapped), the level, and a digit too few (ten digits at every place).
  if (n == 5 && stats[1] != stats[2]) {
    auto v = stats;
    std::swap(v[1], v[2]);
    add(v, level,
        Format("魔 %lld 攻 %lld 順序打反？改成 魔 %lld 攻 %lld", stats[1], stats[2], stats[2], stats[1]));
  }
  if (n == 5) {
    // 生命攻防敏魔 typed for 生命魔攻防敏: 魔 came last.
    auto v = stats;
    std::rotate(v.begin() + 1, v.begin() + 4, v.begin() + 5);
    const std::vector<long long> five(v.begin(), v.begin() + 5);
    add(v, level,
        Format("魔 %lld 打在最後（生命攻防敏魔）？改成 生命魔攻防敏 %s", stats[4], Join(five).c_str()));
  }
  for (size_t j = 0; j < n; ++j) {
    const std::string d = std::to_string(stats[j]);
    if (d.size() < 2) continue;
    for (size_t k = 0; k < d.size(); ++k) {
      std::string e = d;
      e.erase(k, 1);
      if (e.size() > 1 && e[0] == '0') continue;
      auto v = stats;
      v[j] = std::stoll(e);
      add(v, level, Format("%s %s 多打一位？改成 %s", kTypedStatNames[j], d.c_str(), e.c_str()));
    }
  }
  for (size_t j = 0; j < n; ++j) {
    const std::string d = std::to_string(stats[j]);
    for (size_t k = 0; k + 1 < d.size(); ++k) {
      std::string e = d;
      std::swap(e[k], e[k + 1]);
      if (e == d || e[0] == '0') continue;
      auto v = stats;
      v[j] = std::stoll(e);
      add(v, level, Format("%s %s 兩位數字打反？改成 %s", kTypedStatNames[j], d.c_str(), e.c_str()));
    }
  }
  for (int dl : {-1, 1}) add(stats, level + dl, Format("等級 %d 差一級？改成 %d", level, level + dl));
  for (size_t j = 0; j < n; ++j) {
    const std::string d = std::to_string(stats[j]);
    if (d.size() >= 5) continue;  // no shown stat reaches six digits
    for (size_t k = 0; k <= d.size(); ++k)
      for (char digit = '0'; digit <= '9'; ++digit) {
        std::string e = d;
        e.insert(k, 1, digit);
        if (e[0] == '0') continue;
        auto v = stats;
        v[j] = std::stoll(e);
        add(v, level, Format("%s %s 少打一位？改成 %s", kTypedStatNames[j], d.c_str(), e.c_str()));
      }
  }
  return out;
}

CalcOutcome CalculateWithin(CalcSession& session, const CalcRequest& request, WorkBudget& budget,
                            const std::function<void()>& perCombination, const std::function<bool()>& stop,
                            bool& finished) {
  QuietSession quiet(session.Engine());
  bool ended = false;
  budget.used += WorkBudget::kCalculationWork;
  CalcOutcome out = session.Calculate(request, nullptr, [&] {
    ++budget.used;
    if (perCombination) perCombination();
    if (budget.Spent() || (stop && stop())) {
      ended = true;
      session.MayContinue().store(false);
    }
  });
  finished = !ended && out.result.completed;
  return out;
}

std::vector<StatCorrection> FindCorrections(CalcSession& session, const CalcRequest& request,
                                            const CalcResult& failed, const CorrectionBudget& budget,
                                            const std::function<bool()>& stop,
                                            const std::function<void()>& perCombination) {
  std::vector<StatCorrection> found;
  if (failed.count > 0 || budget.found <= 0) return found;
  EngineSession& engine = session.Engine();
  // The line as the failed calculation read it: a level written in the line is in the level
  // field by now, a species named in it is the result's species.
  std::string statsText = engine.main.StatsField;
  HalfWidthDigits(statsText);
  std::vector<long long> stats = Numbers(statsText);
  int level = failed.level;
  if (stats.size() == 6 || stats.size() == 8) {
    level = static_cast<int>(stats.front());
    stats.erase(stats.begin());
  }
  if (stats.size() != 5 && stats.size() != 7) return found;
  if (level < 1 || level > kLargestLevel) return found;

  WorkBudget work{budget.work};
  CalcRequest variant = request;
  if (variant.species.empty() && variant.grades.empty()) variant.species = failed.speciesName;
  for (StatCorrection& c : CorrectionCandidates(stats, level)) {
    if (work.Spent() || (stop && stop())) break;
    variant.stats = c.stats;
    variant.level = c.level;
    bool finished = false;
    const CalcOutcome out = CalculateWithin(session, variant, work, perCombination, stop, finished);
    if (!out.ok || out.result.count == 0) continue;
    c.count = out.result.count;
    c.countIsLowerBound = out.result.countIsLowerBound || !finished;
    c.species = variant.species;
    c.take = {{"stats", c.stats}, {"level", std::to_string(c.level)}};
    if (!c.species.empty()) c.take.emplace_back("species", c.species);
    found.push_back(std::move(c));
    if (static_cast<int>(found.size()) >= budget.found) break;
  }
  return found;
}

void AddCorrections(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<CalcStop()>& stopReason,
                    const std::function<void()>& perCombination) {
  // Without the species' grades nearly any line has answers in some mode, and a line that has
  // none is wrong beyond a slip: the search is left to the lines measured against grades.
  if (result.count > 0 || !result.completed || result.notes.stopped != CalcStop::None || !result.diagnosis ||
      !result.diagnosis->speciesKnown)
    return;
  result.corrections = FindCorrections(
      session, request, result, {}, [&] { return stopReason && stopReason() != CalcStop::None; },
      perCombination);
}

void AddVerdictHelp(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<void()>& perCombination,
                    const std::function<CalcStop()>& stopReason) {
  // A search the engine cut short for its own budget tells nothing of the line as typed.
  if (session.Engine().answers.workStopped) return;
  AddSpeciesFits(session, request, result, perCombination, stopReason);
  if (!result.speciesFits) AddCorrections(session, request, result, stopReason, perCombination);
}

std::string CorrectionText(const StatCorrection& c) {
  return Format("%s 有 %d%s 個解", c.change.c_str(), c.count, c.countIsLowerBound ? " 以上" : "");
}

}  // namespace zorvane
