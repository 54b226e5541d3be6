// zorvane-cli stats / bp: the attribute model from a shell.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/toolargs.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane::cli {
namespace {

// Options for stats: five BP values in, seven displayed stats out.
const CommandDeclaration kStatsCommand{
    "stats",
    "--bp \"體力 力量 強度 速度 魔法\" [--condition 1..4] [--guard 3|4]",
    "由五項 BP 計算遊戲顯示的七項能力（生命 魔力 攻擊 防禦 敏捷 精神 回復），以空格分隔。",
    {{"bp", "\"五個 BP\"", "五個 BP 數值（可含小數），依 體力 力量 強度 速度 魔法 順序"},
     {"condition", "1..4", "攻防狀態（預設 1），影響攻擊與防禦的顯示"},
     {"guard", "3|4", "截斷前先四捨五入到 3 或 4 位小數（預設 4）"}}};

// Options for bp: five displayed stats in, a min and max BP per attribute out.
const CommandDeclaration kBpCommand{
    "bp",
    "--stats \"生命 魔力 攻擊 防禦 敏捷\" [--condition 1..4]",
    "由五項顯示能力推算每項 BP 的最小值與最大值，每行一項：名稱 最小 最大。",
    {{"stats", "\"五個能力\"", "五個顯示能力，依 生命 魔力 攻擊 防禦 敏捷 順序"},
     {"condition", "1..4", "攻防狀態（預設 1）"}}};

// The ranges typed values must lie in: far beyond any pet, far from overflowing a stat.
constexpr Extended kLargestBp = 10000;
constexpr Extended kLargestStat = 1000000;

// Reads exactly n real numbers in [0, hi] separated by blanks or commas.
bool ParseReals(const std::string& text, int n, std::vector<Extended>& out, Extended hi) {
  // Cleared first, so a repeated option replaces the earlier values instead of adding to them.
  out.clear();
  const char* p = text.c_str();
  while (*p) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    if (!*p) break;
    char* end = nullptr;
    errno = 0;
    const Extended v = std::strtold(p, &end);
    // Rejects text with no number, out-of-range or non-finite results (NaN, inf), negatives, and
    // values above hi. strtold also accepts forms such as "1e3".
    if (end == p || errno != 0 || !std::isfinite(v) || v < 0 || v > hi) return false;
    // The number must end at a separator or at the end of the text, so "12x" fails instead of
    // being read as 12.
    if (*end && *end != ' ' && *end != ',' && *end != '\t') return false;
    out.push_back(v);
    p = end;
  }
  // Fewer or more values than n both fail; empty text yields zero values.
  return static_cast<int>(out.size()) == n;
}

// The whole text must be one base-10 number in [lo, hi]. strtol skips leading whitespace, but any
// trailing character fails the *end test.
bool ParseSmallInt(const std::string& text, int lo, int hi, int& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || errno != 0 || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

int Fail(const char* cmd, const std::string& message) {
  std::fprintf(stderr, "zorvane-cli %s: %s\n", cmd, message.c_str());
  return 2;
}

int RunStats(const std::vector<std::string>& args) {
  const ToolArgs o = ReadToolArgs(args, kStatsCommand);
  if (!o.error.empty()) return Fail("stats", o.error);
  if (const int shown = PrintHelpIfAsked(o, kStatsCommand); shown >= 0) return shown;
  std::vector<Extended> bp;
  bool haveBp = false;
  int condition = 1, guard = 4;
  // Options are read in the order typed, so a later duplicate overrides an earlier one.
  for (const auto& [name, value] : o.ordered) {
    if (name == "bp") {
      if (!ParseReals(value, 5, bp, kLargestBp)) return Fail("stats", "--bp 需要五個 0 到 10000 的數值");
      haveBp = true;
    } else if (name == "condition") {
      if (!ParseSmallInt(value, 1, 4, condition)) return Fail("stats", "--condition 必須是 1 到 4");
    } else if (name == "guard") {
      if (!ParseSmallInt(value, 3, 4, guard)) return Fail("stats", "--guard 必須是 3 或 4");
    }
  }
  if (!haveBp) return Fail("stats", "缺少 --bp（見 --help）");
  // StatsFromBp gives seven values, in the order named in the help: 生命 魔力 攻擊 防禦 敏捷 精神 回復.
  const StatSet s = StatsFromBp({bp[0], bp[1], bp[2], bp[3], bp[4]});
  // Any guard other than 3 means 4; ParseSmallInt already limited it to 3..4.
  const StatGuard g = guard == 3 ? StatGuard::Decimals3 : StatGuard::Decimals4;
  // Each stat is converted by its index; the condition and the rounding guard both go into
  // DisplayedStat.
  for (int i = 0; i < 7; ++i) std::printf(i ? " %d" : "%d", DisplayedStat(s[i], i, condition, g));
  std::printf("\n");
  return 0;
}

int RunBp(const std::vector<std::string>& args) {
  const ToolArgs o = ReadToolArgs(args, kBpCommand);
  if (!o.error.empty()) return Fail("bp", o.error);
  if (const int shown = PrintHelpIfAsked(o, kBpCommand); shown >= 0) return shown;
  std::vector<Extended> stats;
  bool haveStats = false;
  int condition = 1;
  for (const auto& [name, value] : o.ordered) {
    if (name == "stats") {
      if (!ParseReals(value, 5, stats, kLargestStat))
        return Fail("bp", "--stats 需要五個 0 到 1000000 的數值");
      haveStats = true;
    } else if (name == "condition") {
      if (!ParseSmallInt(value, 1, 4, condition)) return Fail("bp", "--condition 必須是 1 到 4");
    }
  }
  if (!haveStats) return Fail("bp", "缺少 --stats（見 --help）");
  // One interval per input attribute; each row prints the name with min and max at four decimals.
  const BpInterval iv = BpIntervalFromStats({stats[0], stats[1], stats[2], stats[3], stats[4]}, condition);
  for (int a = 0; a < 5; ++a) std::printf("%s %.4f %.4f\n", kBpNames[a], iv.min[a], iv.max[a]);
  return 0;
}

// Registers the commands under their names when the program starts.
const Registrar kStats({"stats", "由 BP 計算顯示能力", RunStats, true});
const Registrar kBp({"bp", "由顯示能力推算 BP 範圍", RunBp, true});

}  // namespace
}  // namespace zorvane::cli
