#include "model/matrix.h"

#include <cmath>
#include <utility>

#include "model/extended.h"

namespace zorvane {

namespace {
// Read from outside through MatLastError().
thread_local std::int32_t MatError = MatOk;
}  // namespace

std::int32_t MatLastError() { return MatError; }
void MatClearError() { MatError = MatOk; }

void MatDims(const RCOMat& m, int& rows, int& cols) {
  rows = static_cast<int>(m.size());
  if (rows == 0) {
    cols = 0;
    MatError = MatEmpty;
    return;
  }
  cols = static_cast<int>(m[0].size());
  MatError = MatOk;
}

void VecLength(const RCOVec& v, int& n) {
  n = static_cast<int>(v.size());
  MatError = n == 0 ? MatEmpty : MatOk;
}

namespace {
// Ragged matrices would be read past a row's end; the operations refuse them as
// a size mismatch instead (MatDims itself measures row 0 only).
bool Rectangular(const RCOMat& m, int cols) {
  for (const auto& row : m)
    if (static_cast<int>(row.size()) != cols) return false;
  return true;
}

// Resizes m to rows × cols; rows that keep their length keep their storage.
void Shape(RCOMat& m, int rows, int cols) {
  m.resize(rows);
  for (auto& row : m) row.resize(cols);
}
}  // namespace

void MatMul(const RCOMat& a, const RCOMat& b, RCOMat& c) {
  int ar, ac, br, bc;
  MatDims(a, ar, ac);
  if (MatError != MatOk) return;
  MatDims(b, br, bc);
  if (MatError != MatOk) return;
  if (ac != br || !Rectangular(a, ac) || !Rectangular(b, bc)) {
    MatError = MatSizeMismatch;
    return;
  }
  Shape(c, ar, bc);
  for (int i = 0; i < ar; ++i) {
    for (int j = 0; j < bc; ++j) {
      Extended s = 0.0L;
      for (int k = 0; k < ac; ++k) s = a[i][k] * b[k][j] + s;
      c[i][j] = s;
    }
  }
}

void MatTranspose(const RCOMat& a, RCOMat& b) {
  int r, c;
  MatDims(a, r, c);
  if (MatError != MatOk) return;
  if (!Rectangular(a, c)) {
    MatError = MatSizeMismatch;
    return;
  }
  if (&a == &b) {  // in place: transpose through a copy so no element is read after it was overwritten
    RCOMat copy = a;
    MatTranspose(copy, b);
    return;
  }
  Shape(b, c, r);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) b[j][i] = a[i][j];
}

void VecAddScaled(const RCOVec& a, const RCOVec& b, RCOVec& c, Extended x) {
  int na, nb;
  VecLength(a, na);
  if (MatError != MatOk) return;
  VecLength(b, nb);
  if (MatError != MatOk) return;
  if (na != nb) {
    MatError = MatSizeMismatch;
    return;
  }
  c.resize(na);  // when c is a or b the length does not change, so nothing moves
  for (int i = 0; i < na; ++i) c[i] = x * b[i] + a[i];
}

void VecAdd(const RCOVec& a, const RCOVec& b, RCOVec& c) { VecAddScaled(a, b, c, 1.0L); }

void LuDecompose(int n, RCOMat& a, RCoVecE& p, RCoVecE& q) {
  p.resize(n);
  q.resize(n);
  for (int i = 0; i < n; ++i) {
    p[i] = i;
    q[i] = i;
  }
  for (int k = 0; k <= n - 2 && MatError == MatOk; ++k) {
    // Full pivot search; a strictly greater value is needed to move, so ties keep
    // the first position of the row-major scan starting at (k, k).
    Extended best = std::fabs(a[k][k]);
    int pr = k, pc = k;
    for (int r = k; r < n; ++r) {
      for (int c = k; c < n; ++c) {
        if (std::fabs(a[r][c]) > best) {
          best = std::fabs(a[r][c]);
          pr = r;
          pc = c;
        }
      }
    }
    if (best == 0.0L) {
      MatError = MatSingular;
      break;
    }
    if (pc != k) {  // columns first, then rows
      for (int i = 0; i < n; ++i) std::swap(a[i][k], a[i][pc]);
      std::swap(q[k], q[pc]);
    }
    if (pr != k) {
      std::swap(a[k], a[pr]);
      std::swap(p[k], p[pr]);
    }
    const Extended v = a[k][k];
    for (int r = k + 1; r < n; ++r) {
      const Extended f = a[r][k] / v;
      for (int c = k + 1; c < n; ++c) a[r][c] = a[r][c] - f * a[k][c];
      // The strictly lower part accumulates the inverse of the unit lower factor.
      for (int c = 0; c < k; ++c) a[r][c] = a[r][c] - f * a[k][c];
      a[r][k] = -f;
    }
  }
  if (MatError == MatOk) {
    for (int i = 0; i < n; ++i) {
      if (a[i][i] == 0.0L) {
        MatError = MatSingular;
        break;
      }
    }
  }
}

void LuSolve(const RCOMat& a, int n, const RCoVecE& p, const RCoVecE& q, const RCOVec& b, RCOVec& x) {
  // Searches solve many small systems: the scratch row is the thread's, allocated once.
  thread_local RCOVec t;
  t.assign(n, 0.0L);
  for (int i = n - 1; i >= 0; --i) {
    Extended s = b[p[i]];
    for (int j = 0; j < i; ++j) s = a[i][j] * b[p[j]] + s;
    for (int j = i + 1; j < n; ++j) s = s - a[i][j] * t[j];
    t[i] = s / a[i][i];
  }
  // b has been read completely; x may be the same vector.
  x.resize(n);
  for (int j = 0; j < n; ++j) x[q[j]] = t[j];
  MatError = MatOk;
}

namespace {
// Common start of MatSolve and MatInverse: n of a square a, or 0 with MatError set.
int SquareSize(const RCOMat& a) {
  int rows, cols;
  MatDims(a, rows, cols);
  if (MatError != MatOk) return 0;
  if (rows != cols || !Rectangular(a, cols)) {
    MatError = MatSizeMismatch;
    return 0;
  }
  return rows;
}
}  // namespace

void MatSolve(RCOMat& a, RCOVec& x, const RCOVec& b) {
  const int n = SquareSize(a);
  if (MatError != MatOk) return;
  if (static_cast<int>(b.size()) < n) {  // too short a right-hand side would be read past its end
    MatError = MatSizeMismatch;
    return;
  }
  RCoVecE p, q;
  LuDecompose(n, a, p, q);
  if (MatError == MatOk) LuSolve(a, n, p, q, b, x);
}

void MatInverse(RCOMat& a, RCOMat& r) {
  const int n = SquareSize(a);
  if (MatError != MatOk) return;
  RCoVecE p, q;
  RCOVec e(n);
  LuDecompose(n, a, p, q);
  if (MatError != MatOk) return;
  Shape(r, n, n);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < n; ++i) e[i] = 0.0L;
    e[k] = 1.0L;
    LuSolve(a, n, p, q, e, e);
    for (int i = 0; i < n; ++i) r[i][k] = e[i];
  }
}

}  // namespace zorvane
