/*
 * Tests for the matrix routines on RCOMat and RCOVec: dimension queries, product, transpose,
 * vector addition, inverse, LU decomposition and solving. Each routine reports through
 * MatLastError, and on MatEmpty or MatSizeMismatch the tests check that the output argument keeps
 * the value it had before. Decomposition, inverse and solve may overwrite the matrix passed in, so
 * the tests keep a const copy to check results against.
 */
#include "model/matrix.h"

#include <gtest/gtest.h>

#include "model/extended.h"

namespace zorvane {
namespace {

TEST(MatrixTest, DimensionQueries) {
  int r = -1, c = -1;
  // An empty matrix reports MatEmpty and still sets both dimensions to 0.
  MatDims(RCOMat{}, r, c);
  EXPECT_EQ(MatLastError(), MatEmpty);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
  MatDims(RCOMat{RCOVec{}}, r, c);  // one row of length 0 is not empty
  EXPECT_EQ(MatLastError(), MatOk);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(c, 0);
  MatDims(RCOMat(2, RCOVec(3)), r, c);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(c, 3);
  int n = -1;
  VecLength(RCOVec{}, n);
  EXPECT_EQ(MatLastError(), MatEmpty);
  VecLength(RCOVec{1, 2}, n);
  EXPECT_EQ(MatLastError(), MatOk);
  EXPECT_EQ(n, 2);
}

TEST(MatrixTest, ProductAndTransposeShapesAndFailures) {
  RCOMat row{{1, 2, 3, 4, 5}};
  RCOMat m57(5, RCOVec(7));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 7; ++j) m57[i][j] = i + 10 * j;
  RCOMat c;
  MatMul(row, m57, c);
  ASSERT_EQ(MatLastError(), MatOk);
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c[0].size(), 7u);
  // Entry j is the sum over i of (i+1)(i+10j). The i(i+1) terms give 40 and the 10j(i+1) terms
  // give 150j, so entry 2 is 340.
  for (int j = 0; j < 7; ++j) EXPECT_EQ(c[0][j], 40.0L + 150.0L * j) << j;

  RCOMat m75(7, RCOVec(5, 1));
  RCOMat before{{9}};
  c = before;
  MatMul(row, m75, c);  // inner dimensions 5 and 7
  EXPECT_EQ(MatLastError(), MatSizeMismatch);
  // A refused product leaves the output exactly as it was.
  EXPECT_EQ(c, before);
  MatMul(RCOMat{}, m57, c);
  EXPECT_EQ(MatLastError(), MatEmpty);
  EXPECT_EQ(c, before);

  RCOMat t;
  MatTranspose(m57, t);
  ASSERT_EQ(MatLastError(), MatOk);
  ASSERT_EQ(t.size(), 7u);
  ASSERT_EQ(t[0].size(), 5u);
  EXPECT_EQ(t[6][4], m57[4][6]);
  MatTranspose(RCOMat{}, before);
  EXPECT_EQ(MatLastError(), MatEmpty);
  EXPECT_EQ(before, (RCOMat{{9}}));

  // Ragged input is refused instead of being read past a row's end.
  RCOMat ragged{{1, 2}, {3}};
  // Row 0 has two elements and row 1 has one, so the shape check fails before any element is read.
  MatTranspose(ragged, t);
  EXPECT_EQ(MatLastError(), MatSizeMismatch);
  MatMul(RCOMat{{1, 1}}, ragged, c);
  EXPECT_EQ(MatLastError(), MatSizeMismatch);
}

TEST(MatrixTest, VectorAdditionMayWriteIntoFirstOperand) {
  RCOVec y{1, 2}, k{20, 20};
  // The output aliases the first operand, and the sum must still come out right.
  VecAdd(y, k, y);
  EXPECT_EQ(MatLastError(), MatOk);
  EXPECT_EQ(y, (RCOVec{21, 22}));
  RCOVec c;
  // The result is the first vector plus 0.5 times the second: {1+1, 1+1.5}.
  VecAddScaled(RCOVec{1, 1}, RCOVec{2, 3}, c, 0.5L);
  EXPECT_EQ(c, (RCOVec{2, 2.5L}));
  RCOVec keep{7};
  VecAdd(RCOVec{1, 2}, RCOVec{1, 2, 3}, keep);
  EXPECT_EQ(MatLastError(), MatSizeMismatch);
  EXPECT_EQ(keep, RCOVec{7});
  VecAdd(RCOVec{}, RCOVec{}, keep);
  EXPECT_EQ(MatLastError(), MatEmpty);
  EXPECT_EQ(keep, RCOVec{7});
}

struct InverseCase {
  const char* name;
  RCOMat a;
  std::int32_t error;
  RCOMat inverse;  // expected when error is MatOk
};

TEST(MatrixTest, InverseCases) {
  // A sentinel output, so a failing case can be seen to leave it untouched.
  const RCOMat untouched{{42}};
  const InverseCase cases[] = {
      {"zero 1x1", {{0}}, MatSingular, {}},
      {"four", {{4}}, MatOk, {{0.25L}}},
      {"swap needs pivoting", {{0, 1}, {1, 0}}, MatOk, {{0, 1}, {1, 0}}},
      {"all ones: tie keeps (0,0), last diagonal is 0", {{1, 1}, {1, 1}}, MatSingular, {}},
      {"zero trailing block", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, MatSingular, {}},
      {"zero last diagonal after pivoting", {{1, 2}, {2, 4}}, MatSingular, {}},
      {"diagonal", {{2, 0}, {0, 8}}, MatOk, {{0.5L, 0}, {0, 0.125L}}},
      {"not square", {{1, 2, 3}, {4, 5, 6}}, MatSizeMismatch, {}},
      {"empty", {}, MatEmpty, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    RCOMat a = tc.a, r = untouched;
    MatInverse(a, r);
    EXPECT_EQ(MatLastError(), tc.error);
    if (tc.error == MatOk) {
      EXPECT_EQ(r, tc.inverse);
    } else {
      EXPECT_EQ(r, untouched);
    }
    if (tc.error == MatSizeMismatch || tc.error == MatEmpty) {
      EXPECT_EQ(a, tc.a);  // checked before factoring
    }
  }
}

TEST(MatrixTest, DecompositionExchangesColumnsBeforeRows) {
  // Largest element at (1, 1): columns 0 and 1 are exchanged first, then rows.
  RCOMat a{{1, 2}, {3, 4}};
  RCoVecE p, q;
  MatClearError();
  // Trace: 4 is largest, so columns swap to {{2,1},{4,3}}, then rows swap to {{4,3},{2,1}}. The
  // multiplier 2/4 is stored negated as -0.5, and 1 - 0.5·3 gives -0.5.
  LuDecompose(2, a, p, q);
  ASSERT_EQ(MatLastError(), MatOk);
  EXPECT_EQ(p, (RCoVecE{1, 0}));
  EXPECT_EQ(q, (RCoVecE{1, 0}));
  EXPECT_EQ(a, (RCOMat{{4, 3}, {-0.5L, -0.5L}}));

  // Tie between (0, 1) and (1, 0): the first in row-major order wins, so only
  // the columns are exchanged.
  RCOMat b{{1, 2}, {2, 1}};
  MatClearError();
  // Columns swap to {{2,1},{1,2}} with no row swap. The multiplier 1/2 is stored as -0.5, and 2 -
  // 0.5·1 gives 1.5.
  LuDecompose(2, b, p, q);
  ASSERT_EQ(MatLastError(), MatOk);
  EXPECT_EQ(p, (RCoVecE{0, 1}));
  EXPECT_EQ(q, (RCoVecE{1, 0}));
  EXPECT_EQ(b, (RCOMat{{2, 1}, {-0.5L, 1.5L}}));
}

TEST(MatrixTest, SolveOverwritesItsMatrix) {
  const RCOMat a0{{2, 1, 1}, {1, 3, 2}, {1, 0, 0}};
  const RCOVec b{4, 5, 6};
  RCOMat a = a0;
  RCOVec x;
  MatSolve(a, x, b);
  ASSERT_EQ(MatLastError(), MatOk);
  ASSERT_EQ(x.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Extended s = 0;
    for (int j = 0; j < 3; ++j) s += a0[i][j] * x[j];
    // The check multiplies by the saved copy a0, because a now holds factors.
    EXPECT_NEAR(static_cast<double>(s), static_cast<double>(b[i]), 1e-15) << i;
  }
  EXPECT_NE(a, a0);  // holds the factors now
  RCOVec again;
  RCOMat fresh = a0;
  MatSolve(fresh, again, b);
  // Solving the same system from a fresh copy gives a bitwise-equal x.
  EXPECT_EQ(again, x);

  // A right-hand side shorter than n is refused before anything is touched.
  RCOMat c = a0;
  RCOVec keep{1};
  // The right-hand side has length 2 against n = 3.
  MatSolve(c, keep, RCOVec{1, 2});
  EXPECT_EQ(MatLastError(), MatSizeMismatch);
  EXPECT_EQ(c, a0);
  EXPECT_EQ(keep, RCOVec{1});
}

TEST(MatrixTest, InverseTimesMatrixIsIdentity) {
  const RCOMat a0{{8, 2, 3, 3, 1},
                  {1, 2, 2, 2, 10},
                  {0.2L, 2.7L, 0.3L, 0.3L, 0.2L},
                  {0.2L, 0.3L, 3, 0.3L, 0.2L},
                  {0.1L, 0.2L, 0.2L, 2, 0.1L}};
  RCOMat a = a0, r;
  MatInverse(a, r);
  ASSERT_EQ(MatLastError(), MatOk);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      Extended s = 0;
      for (int k = 0; k < 5; ++k) s += r[i][k] * a0[k][j];
      // Each entry of r·a0 must lie within 1e-15 of the identity.
      EXPECT_NEAR(static_cast<double>(s), i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
    }
}

}  // namespace
}  // namespace zorvane
