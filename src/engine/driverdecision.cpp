// The driver's decisions: which species are taken as freshly caught at which levels, their
// usual catch levels, the special list, the no-points test and the wild-consistency test.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "catalogue/namerecognition.h"
#include "common/embedded.h"
#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

namespace {
struct LevelSpan {
  const char* name;
  int lo, hi;
};

// Current levels at which the smart mode takes a pet of these species as freshly caught.
const LevelSpan kFreshlyCaught[] = {
    {"水果蝙蝠", 3, 3},       {"寶貝炸彈", 3, 3},   {"風蜘蛛", 5, 5},     {"殺人螳螂", 5, 5},
    {"殺人螳螂", 30, 30},     {"石像怪", 2, 5},     {"血魔", 2, 5},       {"惡魔", 2, 5},
    {"墮天使", 2, 5},         {"大地鼠", 3, 6},     {"漂浮炸彈", 7, 9},   {"幽靈", 9, 9},
    {"貓妖", 11, 11},         {"虎人", 11, 11},     {"水藍菇", 11, 13},   {"泰坦巨人", 11, 13},
    {"潛盾", 12, 14},         {"虎頭蜂", 14, 16},   {"水龍蜥", 18, 20},   {"鬼靈", 18, 19},
    {"血腥之刃", 19, 19},     {"骷髏戰士", 21, 21}, {"骷髏戰士", 23, 23}, {"惡夢鼠", 23, 23},
    {"地獄骷髏", 24, 24},     {"龍骨", 30, 34},     {"大炸彈", 34, 34},   {"人魔草", 33, 35},
    {"赤目黑熊", 33, 35},     {"星菇", 36, 36},     {"粉紅菇", 45, 45},   {"強盾", 45, 45},
    {"神盾", 47, 48},         {"火龍蜥", 51, 62},   {"蜥蜴武士", 55, 62}, {"巨人", 57, 57},
    {"亞特拉斯巨神", 57, 57}, {"殺龍之刃", 62, 64}, {"烈風之刃", 62, 64}, {"骷髏海盜", 68, 70},
    {"顎牙", 68, 70},         {"冥界死神", 95, 95}, {"連", 95, 95},
};

// Usual catch levels tried when a levelled pet obtained at level 1 gives nothing.
const std::pair<const char*, int> kCatchLevels[] = {
    {"水果蝙蝠", 3},  {"寶貝炸彈", 3},  {"風蜘蛛", 5},    {"幽靈", 9},      {"漂浮炸彈", 9},  {"貓妖", 11},
    {"虎人", 11},     {"泰坦巨人", 11}, {"潛盾", 12},     {"水藍菇", 13},   {"虎頭蜂", 14},   {"鬼靈", 19},
    {"血腥之刃", 19}, {"水龍蜥", 20},   {"骷髏戰士", 23}, {"地獄骷髏", 24}, {"殺人螳螂", 30}, {"龍骨", 30},
    {"人魔草", 33},   {"赤目黑熊", 33}, {"大炸彈", 34},   {"星菇", 36},     {"粉紅菇", 45},   {"神盾", 47},
    {"火龍蜥", 50},   {"殺龍之刃", 62}, {"烈風之刃", 62}, {"骷髏海盜", 68}, {"冥界死神", 95}, {"連", 95},
};

const char* const kSpecialList =
    ",泰坦巨人,水果蝙蝠,蜥蜴武士,顎牙,強盾,寶貝炸彈,風蜘蛛,幽靈,漂浮炸彈,貓妖,虎人,潛盾,虎頭蜂,鬼靈,血腥之刃,"
    "殺人螳螂,骷髏戰士,地獄骷髏,龍骨,人魔草,赤目黑熊,大炸彈,星菇,粉紅菇,神盾,殺龍之刃,烈風之刃,骷髏海盜,連,";
// The smart rules of the settings ("智慧規則"): a species name, its wild recognition
// level range and its trained recognition level range. A bound of 0 is masked (open);
// a range with both bounds 0 is not used.
bool InWildRange(const SmartRule& r, int level) {
  const int lo = r.values[0], hi = r.values[1];
  if (lo == 0 && hi == 0) return false;
  return (lo == 0 || level >= lo) && (hi == 0 || level <= hi);
}

/// The first rule of the species with a trained range (its catch levels), or null.
const SmartRule* TrainedRule(const std::string& name, const std::vector<SmartRule>& rules) {
  for (const SmartRule& r : rules)
    if (r.name == name && (r.values[2] > 0 || r.values[3] > 0)) return &r;
  return nullptr;
}
int TrainedStart(const SmartRule& r) { return r.values[2] > 0 ? r.values[2] : 2; }
}  // namespace

bool FreshlyCaughtLevel(const std::string& name, int level, bool recordingWithObtainedStats,
                        const std::vector<SmartRule>& rules) {
  if (Contains(name, "嚇人箱")) return true;
  if (Contains(name, "霸王") || name == "雛鳥" || name == "小鴨子" || name == "小兔子" || name == "鴨嘴獸")
    return level == 2 && !recordingWithObtainedStats;
  for (const auto& s : kFreshlyCaught)
    if (name == s.name && level >= s.lo && level <= s.hi) return true;
  for (const SmartRule& r : rules)
    if (r.name == name && InWildRange(r, level)) return true;
  return false;
}

int UsualCatchLevel(const std::string& name, int level, const std::vector<SmartRule>& rules) {
  // A smart rule's trained range replaces the built-in catch level of its species.
  if (const SmartRule* r = TrainedRule(name, rules)) return TrainedStart(*r);
  for (const auto& [n, lv] : kCatchLevels)
    if (name == n) {
      if (lv == 95 && level < 96) return 0;
      return lv;
    }
  return 0;
}

int CatchLevelStep(const std::string& name, int n, const std::vector<SmartRule>& rules) {
  if (n < 1) return 0;
  if (const SmartRule* r = TrainedRule(name, rules)) {
    // Upwards through the trained range; an open upper end runs until the current level.
    const int next = TrainedStart(*r) + n;
    return r->values[3] > 0 ? std::min(next, r->values[3]) : next;
  }
  auto up = [n](int base, int top) { return std::min(base + n, top); };
  auto down = [n](int base, int bottom) { return std::max(base - n, bottom); };
  if (name == "漂浮炸彈") return down(9, 7);
  if (name == "潛盾") return up(12, 14);
  if (name == "水藍菇") return down(13, 11);
  if (name == "泰坦巨人") return up(11, 13);
  if (name == "虎頭蜂") return up(14, 16);
  if (name == "鬼靈") return down(19, 18);
  if (name == "水龍蜥") return down(20, 18);
  if (name == "殺人螳螂") return 5;
  if (name == "殺龍之刃" || name == "烈風之刃") return up(62, 64);
  if (name == "神盾") return up(47, 48);
  if (name == "星菇") return down(37, 36);
  return 0;
}

bool InSpecialList(const std::string& name) {
  if (name.empty()) return false;
  return Contains(kSpecialList, "," + name + ",");
}

PointsDecision NoPointsTest(const std::array<int, 5>& G, const std::array<double, 5>& bpMin,
                            const std::array<double, 5>& bpMax, Extended m, int level, int obtainedLevel,
                            int strictness, bool special) {
  const bool strict = strictness == 2 || strictness == 4;
  const int A = strict ? 2 : 5;
  const Extended T = strict ? 2 : 9;
  const int delta = std::max(level - obtainedLevel, 0);
  PointsDecision d;
  std::array<bool, 5> over{};
  std::array<int, 5> count{};
  // BP per grade-plus-bonus point at the obtained level (the largest, series 0): a pet
  // obtained above level 1 brings what it grew before, in the gaps' bounds as in Pmax.
  const Extended perGrade = 0.2L * m + Extended(0.045L) * (obtainedLevel - 1);
  for (int j = 0; j < 5; ++j) {
    const int g = G[j];
    Extended pmax = delta * static_cast<Extended>(Growth(g)) + perGrade * (g + A);
    if (pmax + T / 10 < bpMax[j]) {
      over[j] = true;
      count[j] = 1;
      continue;
    }
    for (int k = 0; k <= 3; ++k) {
      Extended low = delta * static_cast<Extended>(Growth(g - k)) + (g - k) * perGrade;
      Extended high = delta * static_cast<Extended>(Growth(g - k - 1)) + (g + A - k - 1) * perGrade + T / 10;
      if (low > bpMax[j] && high < bpMin[j]) ++count[j];
    }
  }
  for (int j = 0; j < 5; ++j) d.n += count[j];
  auto counted = [&](int j) { return count[j] > 0; };
  const bool strMag = counted(kStr) && counted(kMag);
  const bool tghSpd = counted(kTgh) && counted(kSpd);
  if (d.n == 1) {
    d.kind = PointsDecision::Fixed;
    for (int j = 0; j < 5; ++j) d.counted[j] = over[j];
    bool any = false;
    for (bool b : d.counted) any = any || b;
    if (!any) d.kind = PointsDecision::None;
  } else if (d.n >= 2 && d.n <= 4) {
    if ((d.n == 4 && strMag) ||
        (special && strictness == 1 && ((d.n == 4 && tghSpd) || (d.n == 3 && strMag)))) {
      d.kind = PointsDecision::None;
    } else {
      d.kind = PointsDecision::Mixed;
      for (int j = 0; j < 5; ++j) d.counted[j] = counted(j);
    }
  }
  return d;
}

bool WildConsistent(const std::array<double, 5>& bpMin, const std::array<double, 5>& bpMax, Extended m,
                    int level) {
  for (int s = 0; s < kGrowthSeriesCount; ++s) {
    Extended f = ObtainCoef(m, s, level);
    bool ok = true;
    for (int j = 0; j < 5 && ok; ++j) {
      Extended lo = std::ceil((Extended(bpMin[j]) - 0.000001L) / (f + 0.0000001L));
      Extended hi = std::trunc(bpMax[j] / (f + 0.0000001L));
      if (!(lo <= hi)) ok = false;
    }
    if (ok) return true;
  }
  return false;
}

const std::vector<std::string>& Tips() {
  static const std::vector<std::string> tips = [] {
    std::vector<std::string> out;
    auto text = EmbeddedResource("tips.txt");
    if (!text) return out;
    std::istringstream in{std::string(*text)};
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) out.push_back(line);
    }
    return out;
  }();
  return tips;
}

}  // namespace zorvane
