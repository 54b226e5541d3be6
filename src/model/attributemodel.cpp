#include "model/attributemodel.h"

#include <cmath>

#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {

namespace {

StatModel MakeStatModel() {
  StatModel m;
  m.statMatrix.assign(5, RCOVec(7));
  m.coreMatrix.assign(5, RCOVec(5));
  for (int a = 0; a < 5; ++a) {
    for (int i = 0; i < 7; ++i) m.statMatrix[a][i] = kStatCoef[a][i];
    for (int i = 0; i < 5; ++i) m.coreMatrix[a][i] = kStatCoef[a][i];
  }
  m.statConst.assign(kStatConst, kStatConst + 7);
  m.coreConst.assign(5, 20.0L);
  // The inverse is taken of the transpose, through a scratch copy, because
  // MatInverse destroys its argument.
  RCOMat scratch;
  MatTranspose(m.coreMatrix, scratch);
  MatInverse(scratch, m.coreInverse);
  return m;
}

}  // namespace

const StatModel& BuildStatModel() {
  static const StatModel model = MakeStatModel();
  return model;
}

StatSet StatsFromBp(const BpSet& bp) {
  StatSet s;
  for (int j = 0; j < 7; ++j) {
    // Same step order as MatMul (row of BP times StatMatrix) then VecAdd with the
    // constant row, so the result matches the matrix routines bit for bit.
    Extended acc = 0.0L;
    for (int k = 0; k < 5; ++k) acc = bp[k] * kStatCoef[k][j] + acc;
    Extended v = 1.0L * kStatConst[j] + acc;
    // A long text means binary noise: the game rounds it to four decimals.
    const Extended r = Round4(v);
    if (r != v && TextLength(v) >= 9) v = r;
    s[j] = v;
  }
  if (s[kSpi] < -100.0L) s[kSpi] = -100.0L;
  if (s[kRec] < 0.0L) s[kRec] = 0.0L;
  return s;
}

int DisplayedStat(Extended stat, int statIndex, int condition, StatGuard guard) {
  if ((statIndex == kAtk || statIndex == kDef) && condition > 1 && condition <= 4) {
    const Extended factor = statIndex == kAtk ? AttackFactor(condition) : DefenceFactor(condition);
    const Extended shown = Trunc(RoundHalfEven(stat * 1000.0L) / 1000.0L);
    return IntegralToInt(Trunc(shown * factor + 0.000001L));
  }
  const Extended q = static_cast<Extended>(static_cast<int>(guard));
  return IntegralToInt(Trunc(RoundHalfEven(stat * q) / q));
}

double AttackFactor(int condition) {
  switch (condition) {
    case 2:
      return 0.85;
    case 3:
      return 0.7;
    case 4:
      return 0.4;
    default:
      return 1.0;
  }
}

double DefenceFactor(int condition) {
  switch (condition) {
    case 3:
      return 0.85;
    case 4:
      return 0.7;
    default:
      return 1.0;
  }
}

namespace {
constexpr std::uint32_t kConditionColours[4] = {11390942u, 0xFFF7u, 11381503u, 255u};
}

std::uint32_t ConditionColour(int condition) {
  if (condition < 1 || condition > 4) condition = 1;
  return kConditionColours[condition - 1];
}

int ConditionFromColour(std::uint32_t colour) {
  for (int c = 1; c <= 4; ++c)
    if (kConditionColours[c - 1] == colour) return c;
  return 1;
}

int ConditionAfterPress(int condition, PressButton button) {
  if (button == PressButton::Left && condition < 4) return condition + 1;
  if (button == PressButton::Right && condition > 1) return condition - 1;
  return condition;
}

int PairedAttributeOfStat(int stat1) { return stat1 <= 1 ? stat1 : ((stat1 + 1) % 4) + 2; }

int PairedStatOfAttribute(int attribute1) {
  return attribute1 <= 1 ? attribute1 - 1 : ((attribute1 - 1) % 4) + 1;
}

namespace {
// The factors of the transposed core matrix, worked out once: every BP interval solves with
// that same matrix, only the right-hand side changes. Kept in fixed arrays, with the row of
// the back substitution that yields each attribute.
struct CoreFactors {
  std::array<std::array<Extended, 5>, 5> lu{};
  std::array<int, 5> p{}, rowOf{};
  bool ok = false;
};

const CoreFactors& TransposedCoreFactors() {
  static const CoreFactors factors = [] {
    CoreFactors f;
    RCOMat lu;
    RCoVecE p, q;
    MatTranspose(CoreMatrix(), lu);
    if (MatLastError() == MatOk) LuDecompose(5, lu, p, q);
    f.ok = MatLastError() == MatOk;
    if (!f.ok) return f;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) f.lu[i][j] = lu[i][j];
      f.p[i] = p[i];
      f.rowOf[q[i]] = i;
    }
    return f;
  }();
  return factors;
}

// Component `attribute` of the solution of the core system for right-hand side b: the same
// operations, in the same order, as LuSolve, but only the rows of the back substitution that
// component depends on (the last ones, down to its own).
Extended SolveCoreComponent(const CoreFactors& f, const std::array<Extended, 5>& b, int attribute) {
  std::array<Extended, 5> t{};
  const int last = f.rowOf[attribute];
  for (int i = 4; i >= last; --i) {
    Extended s = b[f.p[i]];
    for (int j = 0; j < i; ++j) s = f.lu[i][j] * b[f.p[j]] + s;
    for (int j = i + 1; j < 5; ++j) s = s - f.lu[i][j] * t[j];
    t[i] = s / f.lu[i][i];
  }
  return t[last];
}

BpInterval SolveBpInterval(const std::array<Extended, 5>& base, const std::array<Extended, 5>& width) {
  BpInterval out;
  const CoreFactors& core = TransposedCoreFactors();
  std::array<Extended, 5> rhs{};
  for (int a = 0; a < 5; ++a) {
    const int paired = PairedStatOfAttribute(a + 1);
    for (int side = 0; side < 2; ++side) {  // 0: minimum, 1: maximum
      for (int i = 0; i < 5; ++i) {
        const bool widen = (i == paired) == (side == 1);
        rhs[i] = widen ? base[i] + width[i] : base[i];
      }
      const double v = core.ok ? static_cast<double>(SolveCoreComponent(core, rhs, a)) : 0.0;
      (side == 0 ? out.min : out.max)[a] = v;
    }
  }
  return out;
}

// The same stats are solved for again and again while one request tries its set-ups: the
// last few solutions are kept (per thread). Keys match exactly, the sign of a zero included.
struct SolvedInterval {
  std::array<Extended, 5> base{}, width{};
  BpInterval interval;
  bool used = false;
};

bool SameValues(const std::array<Extended, 5>& a, const std::array<Extended, 5>& b) {
  for (int i = 0; i < 5; ++i)
    if (!(a[i] == b[i]) || std::signbit(a[i]) != std::signbit(b[i])) return false;
  return true;
}
}  // namespace

BpInterval BpIntervalFromBase(const std::array<Extended, 5>& base, const std::array<Extended, 5>& width) {
  thread_local std::array<SolvedInterval, 8> solved;
  thread_local size_t next = 0;
  for (const SolvedInterval& s : solved)
    if (s.used && SameValues(s.base, base) && SameValues(s.width, width)) return s.interval;
  SolvedInterval& slot = solved[next];
  next = (next + 1) % solved.size();
  slot = {base, width, SolveBpInterval(base, width), true};
  return slot.interval;
}

BpInterval BpIntervalFromStats(const std::array<Extended, 5>& displayed, int condition) {
  std::array<Extended, 5> base, width;
  for (int i = 0; i < 5; ++i) {
    base[i] = displayed[i] - 20.0L;
    width[i] = 1.0L;
  }
  if (condition > 1 && condition <= 4) {
    for (int i : {static_cast<int>(kAtk), static_cast<int>(kDef)}) {
      const Extended factor = i == kAtk ? AttackFactor(condition) : DefenceFactor(condition);
      // Un-scale the reduced display back to the stat the pet really has.
      const Extended unscaled = Ceil(Round4(displayed[i] / factor));
      base[i] = unscaled - 20.0L;
      // The reduced display hides up to three unreduced values: when the next
      // one still shows the same number, widen to 2.9 instead of 1.
      if (Trunc((base[i] + 1.0L + 20.0L) * factor + 0.000001L) == displayed[i]) width[i] = 2.9L;
    }
  }
  return BpIntervalFromBase(base, width);
}

ReducedSystemResult ReducedSystem(const std::array<bool, 5>& unknown, const std::array<bool, 7>& known,
                                  const StatSet& values) {
  ReducedSystemResult r;
  for (int a = 0; a < 5; ++a)
    if (unknown[a]) r.unknowns[r.unknownCount++] = a;
  auto addRow = [&](int stat) { r.rowStats[r.rowCount++] = stat; };
  for (int stat :
       {static_cast<int>(kHp), static_cast<int>(kAtk), static_cast<int>(kDef), static_cast<int>(kAgi)})
    if (known[stat]) addRow(stat);
  if (known[kSpi]) addRow(kSpi);
  if (known[kMp] && r.rowCount < 5 && !known[kSpi]) addRow(kMp);
  if (known[kRec] && r.rowCount < 5 && !known[kHp]) addRow(kRec);
  r.checkOnly[kRec] = known[kHp] && known[kRec];
  r.checkOnly[kMp] = known[kMp] && known[kSpi];

  r.matrix.assign(r.rowCount, RCOVec(r.unknownCount));
  r.rhs.assign(r.rowCount, 0.0L);
  for (int row = 0; row < r.rowCount; ++row) {
    for (int j = 0; j < r.unknownCount; ++j) r.matrix[row][j] = kStatCoef[r.unknowns[j]][r.rowStats[row]];
    r.rhs[row] = values[r.rowStats[row]];
  }
  if (r.unknownCount == 0 || r.rowCount != r.unknownCount) return r;
  RCOMat scratch;
  MatTranspose(r.matrix, scratch);
  MatInverse(scratch, r.inverse);
  r.ok = MatLastError() == MatOk;
  if (!r.ok) r.inverse.clear();
  return r;
}

}  // namespace zorvane
