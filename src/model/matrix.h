#pragma once
// Small dense matrices over 80-bit extended reals. The attribute model turns BP
// into stats with a row-vector product and turns stats back into BP by solving
// with the square part of the stat matrix; the step order of every operation is
// fixed so that results are reproducible to the last bit.
//
// Conventions shared by every operation:
// - Every operation that produces a matrix or vector takes the destination as an
//   output argument and resizes it itself to exactly the result's dimensions;
//   the destination's previous contents are never read. On failure the
//   destination is left untouched.
// - Every public operation resets the last-error code (`MatLastError()`) to `MatOk`
//   at its start and leaves the code of the first failure.
// - `MatDims` measures row 0 only; the other operations refuse a ragged matrix
//   (rows of unequal length) with MatSizeMismatch rather than read past a row.
#include <cstdint>
#include <limits>
#include <vector>

#include "model/extended.h"

namespace zorvane {

/// Growable vector of extended reals, indexed from 0.
using RCOVec = std::vector<Extended>;
/// Growable matrix: a vector of rows; element (i, j) is row i, column j.
using RCOMat = std::vector<RCOVec>;
/// Growable vector of 32-bit integers (row and column permutations).
using RCoVecE = std::vector<std::int32_t>;

/// Codes of `MatLastError()`. No other codes exist.
enum MatErrorCode : std::int32_t {
  MatOk = 0,            ///< the operation succeeded
  MatSingular = 3,      ///< the decomposition met a zero pivot or a zero diagonal element
  MatSizeMismatch = 4,  ///< inner dimensions differ, vector lengths differ, or a matrix is not square
  MatEmpty = 5,         ///< a matrix has no rows, or a vector has no elements
};

/// The library's last-error code (one value per thread). A function rather than a shared
/// variable, so callers only ever read a copy of it.
std::int32_t MatLastError();
/// Sets the last-error code back to MatOk (for the internal steps, which do not reset it).
void MatClearError();

/// rows = number of rows of m; cols = length of row 0 (0 when there are no rows).
/// Error MatEmpty when m has no rows, else MatOk.
void MatDims(const RCOMat& m, int& rows, int& cols);

/// n = number of elements; error MatEmpty when n is 0, else MatOk.
void VecLength(const RCOVec& v, int& n);

/// c = a·b (rows(a) × cols(b)). Needs cols(a) = rows(b), else MatSizeMismatch.
/// c must not be a or b.
void MatMul(const RCOMat& a, const RCOMat& b, RCOMat& c);

/// b = transpose of a (cols(a) × rows(a)).
void MatTranspose(const RCOMat& a, RCOMat& b);

/// c[i] = x·b[i] + a[i]. Needs length(a) = length(b), else MatSizeMismatch.
/// c may be the same vector as a (or b): each element is read before it is written.
void VecAddScaled(const RCOVec& a, const RCOVec& b, RCOVec& c, Extended x);

/// c = a + b (`VecAddScaled` with x = 1); c may be a.
void VecAdd(const RCOVec& a, const RCOVec& b, RCOVec& c);

/// Solves a·x = b for the n × n matrix a (else MatSizeMismatch); x becomes length n.
/// DESTROYS a: it holds the LU factors afterwards, also when the solve fails with
/// MatSingular. b must hold at least n elements (else MatSizeMismatch, a untouched).
void MatSolve(RCOMat& a, RCOVec& x, const RCOVec& b);

/// r = inverse of the n × n matrix a (else MatSizeMismatch); r becomes n × n.
/// DESTROYS a like `MatSolve`. MatSingular leaves r untouched.
void MatInverse(RCOMat& a, RCOMat& r);

/// Internal step of MatSolve/MatInverse, exposed for tests: Gauss elimination with
/// full pivoting in place (columns exchanged before rows; ties keep the first
/// position of the row-major scan). Afterwards the upper triangle of a holds U and
/// the strictly lower triangle holds E with E·P·a·Q = U, p and q (resized to n)
/// the row and column permutations. May fail with MatSingular.
void LuDecompose(int n, RCOMat& a, RCoVecE& p, RCoVecE& q);

/// Internal step: substitution with the factors of `LuDecompose`; x becomes
/// length n. x may be the same vector as b (b is fully read first). Always succeeds (MatOk).
void LuSolve(const RCOMat& a, int n, const RCoVecE& p, const RCoVecE& q, const RCOVec& b, RCOVec& x);

}  // namespace zorvane
