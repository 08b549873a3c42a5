#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "support/WarningCapture.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// A crumpled sheet with one seam spring doubling a mesh edge, its system
// built as a step would build it.
struct SheetSystem {
    ClothSheet sheet;
    DeforQuilvane solver;

    // soft: a fabric soft enough that the float solve reaches the direct
    // solution closely (the default one is stiff against its small masses).
    SheetSystem(uint32_t side, int threads, bool soft = false, unsigned seed = 7)
    {
        sheet = MakeSheet(side, side, 10.0f);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
        for (float& c : sheet.positions)
            c += jitter(random);
        const uint32_t v = sheet.VertexCount(), t = sheet.TriangleCount();
        const uint32_t seam[] = {0, 1};
        const float rest[] = {9.0f};
        EXPECT_TRUE(solver.SetupCloth(v, v, sheet.positions.data(), v, sheet.pattern.data(), t, t,
                                      sheet.triangles.data(), nullptr, nullptr, sheet.wings, 1, seam, rest, 0, nullptr,
                                      nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), threads));
        if (soft) {
            for (DeforQuilvaneTriangle& tri : solver.arrSolverTriangle) {
                tri.fSuK = tri.fSvK = tri.fHK = 300.0f;
                tri.fBuK = tri.fBvK = 10.0f;
            }
        }
        for (uint32_t i = 0; i < v; ++i)
            solver.arrVelocity[i] = vec3(jitter(random), 10.0f * jitter(random), jitter(random));
        solver.PrepareSystem(true);
        solver.BuildSystem(false, true, true);
    }

    Eigen::MatrixXd Dense() const
    {
        const int n = static_cast<int>(solver.uiVertexCount);
        Eigen::MatrixXd A = Eigen::MatrixXd::Zero(3 * n, 3 * n);
        const BlockSparseMatrix& m = solver.matSystem;
        for (int i = 0; i < n; ++i)
            for (int e = m.arrRowStart[i]; e < m.arrRowStart[i + 1]; ++e)
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        A(3 * i + r, 3 * static_cast<int>(m.arrColumn[e]) + c) += m.EntryBlock(e)[3 * c + r];
        const BlockSparseMatrix& k = solver.matContact;
        for (int i = 0; i < k.iRowCount; ++i)
            for (int e = k.arrRowStart[i]; e < k.arrRowStart[i + 1]; ++e)
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        A(3 * i + r, 3 * static_cast<int>(k.arrColumn[e]) + c) += k.EntryBlock(e)[3 * c + r];
        return A;
    }
};

Eigen::Vector3d ToEigen(const vec3& v)
{
    return Eigen::Vector3d(v.x, v.y, v.z);
}

// x = x0 + Z·c with Z spanning each vertex's free directions; the filtered
// system is (Zᵀ A Z) c = Zᵀ (b − A x0).
Eigen::VectorXd DirectSolve(const DeforQuilvane& s, const Eigen::MatrixXd& A, const Eigen::VectorXd& x0)
{
    const int n = static_cast<int>(s.uiVertexCount);
    std::vector<Eigen::Vector3d> columns;
    std::vector<int> owner;
    for (int i = 0; i < n; ++i) {
        const int32_t state = s.arrVertexState[i];
        const Eigen::Vector3d d = ToEigen(s.arrConstraintDirection[i]);
        if (state & kVertexStuck)
            continue;
        if (state == kVertexOnPolyline) {
            columns.push_back(d);
            owner.push_back(i);
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            Eigen::Vector3d e = Eigen::Vector3d::Unit(k);
            if (state == kVertexSliding)
                e -= d * d.dot(e);
            columns.push_back(e);
            owner.push_back(i);
        }
    }
    Eigen::MatrixXd Z = Eigen::MatrixXd::Zero(3 * n, static_cast<int>(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c)
        Z.block<3, 1>(3 * owner[c], static_cast<int>(c)) = columns[c];
    Eigen::VectorXd b(3 * n);
    for (int i = 0; i < n; ++i)
        b.segment<3>(3 * i) = ToEigen(s.arrRhs[i]);
    // Z has dependent columns at sliding vertices (three for a plane): the
    // least-squares solve of the normal equations handles them.
    const Eigen::MatrixXd reduced = Z.transpose() * A * Z;
    const Eigen::VectorXd c = reduced.completeOrthogonalDecomposition().solve(Z.transpose() * (b - A * x0));
    return x0 + Z * c;
}

} // namespace

TEST(BlockSparseMatrix, PatternHasOneBlockPairPerSpring)
{
    SheetSystem sys(4, 2);
    const DeforQuilvane& s = sys.solver;
    EXPECT_EQ(s.matSystem.iEntryCount, static_cast<int32_t>(s.uiBlockCount));
    EXPECT_EQ(s.uiBlockCount, s.uiVertexCount + 2 * s.uiSpringCount);
    // The seam spring doubles edge 0–1: row 0 holds two blocks of column 1.
    int count = 0;
    for (int e = s.matSystem.arrRowStart[0]; e < s.matSystem.arrRowStart[1]; ++e)
        count += s.matSystem.arrColumn[e] == 1u;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(s.matSystem.arrColumn[s.matSystem.arrRowStart[5]], 5u); // diagonal first
    const Eigen::MatrixXd A = sys.Dense();
    EXPECT_LT((A - A.transpose()).cwiseAbs().maxCoeff(), 1e-6 * A.cwiseAbs().maxCoeff());
    // Positive definite, as the solve requires.
    EXPECT_GT(Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(A).eigenvalues().minCoeff(), 0.0);
}

TEST(BlockSparseMatrix, SpringsShareOneBlockStoredInFirstUseOrder)
{
    SheetSystem sys(5, 3);
    const DeforQuilvane& s = sys.solver;
    const BlockSparseMatrix& m = s.matSystem;
    // Both entries of a spring name one slot holding −S; slot 0 stays zero.
    for (uint32_t k = 0; k < s.uiSpringCount; ++k) {
        const DeforQuilvaneSpring& sp = s.arrSpring[k];
        ASSERT_NE(sp.uiBlockAB, DeforQuilvane::kNoBlock);
        ASSERT_NE(sp.uiBlockBA, DeforQuilvane::kNoBlock);
        EXPECT_EQ(m.arrSlot[sp.uiBlockAB], m.arrSlot[sp.uiBlockBA]) << k;
        EXPECT_TRUE(Mat3Equal(m.EntryBlock(static_cast<int32_t>(sp.uiBlockAB)), Mat3Negated(sp.m3BlockS))) << k;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m.arrBlock[BlockSparseMatrix::kZeroSlot][i], 0.0f);
    // Walking the rows, every slot not seen before is the next one: the
    // blocks lie in the order the product first reads them, one per
    // diagonal and spring.
    uint32_t next = BlockSparseMatrix::kZeroSlot + 1;
    for (int32_t e = 0; e < m.iEntryCount; ++e) {
        ASSERT_LE(m.arrSlot[e], next) << e;
        next += m.arrSlot[e] == next;
    }
    EXPECT_EQ(next, m.arrBlock.size());
    EXPECT_EQ(m.arrBlock.size(), 1 + s.uiVertexCount + s.uiSpringCount);
}

TEST(BlockSparseMatrix, ProductKeepsTheScalarOrderBitForBit)
{
    // Solves must not change with the product's vector code: each row sums
    // ((a·wx + b·wy) + c·wz) per entry in entry order, as scalar code does.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-20, 20);
    auto value = [&] { return std::ldexp(u(random), exponent(random)); };
    BlockSparseMatrix m;
    m.Resize(4, 9);
    m.arrRowStart = {0, 3, 5, 5, 9};
    m.arrColumn = {0, 1, 3, 1, 0, 3, 0, 1, 3};
    m.arrSlot = {1, 2, 3, 4, 2, 5, 3, 4, 0}; // shared slots and the zero block
    m.arrBlock.resize(6);
    for (size_t b = 1; b < m.arrBlock.size(); ++b)
        for (float& f : m.arrBlock[b].m)
            f = value();
    m.arrBlock[4][4] = -0.0f;
    std::vector<vec3> v = {vec3(value(), value(), value()), vec3(-0.0f, value(), value()), vec3(0, 0, 0),
                           vec3(value(), value(), value())};
    auto bits = [](const vec3& a) {
        uint32_t w[3];
        std::memcpy(w, &a, sizeof(w));
        return std::vector<uint32_t>(w, w + 3);
    };
    for (int32_t i = 0; i < m.iRowCount; ++i) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        for (int32_t e = m.arrRowStart[i]; e < m.arrRowStart[i + 1]; ++e) {
            const mat3& b = m.EntryBlock(e);
            const vec3& w = v[m.arrColumn[e]];
            x += b[0] * w.x + b[3] * w.y + b[6] * w.z;
            y += b[1] * w.x + b[4] * w.y + b[7] * w.z;
            z += b[2] * w.x + b[5] * w.y + b[8] * w.z;
            const vec3 single(b[0] * w.x + b[3] * w.y + b[6] * w.z, b[1] * w.x + b[4] * w.y + b[7] * w.z,
                              b[2] * w.x + b[5] * w.y + b[8] * w.z);
            EXPECT_EQ(bits(Mat3Apply(b, w)), bits(single)) << e;
        }
        EXPECT_EQ(bits(m.MultiplyRow(i, v.data())), bits(vec3(x, y, z))) << i;
    }
}

TEST(BlockSparseMatrix, ConjugateGradientAgreesWithADirectSolve)
{
    SheetSystem sys(6, 2, true);
    DeforQuilvane& s = sys.solver;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    // The solve also stops on an absolute residual measure of 1e-7; a larger
    // right-hand side puts that bound far below the relative one.
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        s.arrSolution[i] = vec3(u(random), u(random), u(random));
        s.arrRhs[i] *= 1000.0f;
    }
    // One vertex of every filter: sliding, on a line, stuck, fixed.
    s.arrVertexState[3] = kVertexSliding;
    s.arrConstraintDirection[3] = Vec3Normalized(vec3(1, 2, 2));
    s.arrVertexState[10] = kVertexOnPolyline;
    s.arrConstraintDirection[10] = vec3(0, 1, 0);
    s.arrVertexState[20] = kVertexStuck;
    s.arrVertexState[0] = kVertexFixed;
    const vec3 stuck = s.arrSolution[20];
    s.arrProduct[20] = vec3(7, 7, 7);

    const Eigen::MatrixXd A = sys.Dense();
    Eigen::VectorXd x0(3 * s.uiVertexCount);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        x0.segment<3>(3 * i) = ToEigen(s.arrSolution[i]);
    const Eigen::VectorXd expected = DirectSolve(s, A, x0);

    s.SolveConjugateGradient(true, 0, 1e-12f, 1);
    EXPECT_GT(s.GetLastIterationCount(), 10);
    const double scale = (expected - x0).cwiseAbs().maxCoeff();
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(ToEigen(s.arrSolution[i])(k), expected(3 * i + k), 1e-3 * scale) << i << " " << k;
    // Filters: the stuck vertex keeps its warm start and its product row.
    EXPECT_EQ(s.arrSolution[20].x, stuck.x);
    EXPECT_EQ(s.arrProduct[20].y, 7.0f);
    const vec3 moved3 = s.arrSolution[3] - vec3(x0(9), x0(10), x0(11));
    EXPECT_NEAR(Vec3Dot(moved3, s.arrConstraintDirection[3]), 0.0f, 1e-6 * scale);
    EXPECT_NEAR(s.arrSolution[10].x, x0(30), 1e-6 * scale);
}

TEST(BlockSparseMatrix, StoppingRules)
{
    SheetSystem sys(4, 1);
    DeforQuilvane& s = sys.solver;
    const std::vector<vec3> rhs = s.arrRhs;
    struct Case {
        bool warm;
        int iterations;
        float tolerance;
        int rule;
        bool zeroRhs;
        int expected; // −1: at least 10
    };
    const Case cases[] = {
        {false, 50, 0.0f, 0, true, 0}, // δ0 = 0: no iteration
        {false, 0, 0.0f, 0, false, 0}, // a budget of 0
        {false, 7, 0.0f, 0, false, 7}, // the budget exactly
        {false, 0, 1.0f, 1, false, -1}, // met at once, still ten
        {false, 50, 0.0f, 2, false, 0}, // unknown rule: initial pass only
    };
    for (const Case& c : cases) {
        s.arrRhs = c.zeroRhs ? std::vector<vec3>(rhs.size(), vec3(0, 0, 0)) : rhs;
        s.SolveConjugateGradient(c.warm, c.iterations, c.tolerance, c.rule);
        if (c.expected < 0)
            EXPECT_GE(s.GetLastIterationCount(), 10);
        else
            EXPECT_EQ(s.GetLastIterationCount(), c.expected) << c.rule << " " << c.iterations;
        EXPECT_GE(s.dCgSeconds, 0.0);
    }
}

TEST(BlockSparseMatrix, SolveIsTheSameForEveryThreadCount)
{
    // Large enough for the vector loops and the product to run in parallel.
    SheetSystem sys(46, 15);
    DeforQuilvane& s = sys.solver;
    const std::vector<vec3> warm = s.arrSolution;
    s.SetThreadCount(1);
    s.SolveConjugateGradient(true, 30, 0.0f, 0);
    const std::vector<vec3> one = s.arrSolution;
    s.arrSolution = warm;
    s.SetThreadCount(15);
    s.SolveConjugateGradient(true, 30, 0.0f, 0);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        ASSERT_EQ(one[i].x, s.arrSolution[i].x) << i;
        ASSERT_EQ(one[i].y, s.arrSolution[i].y) << i;
        ASSERT_EQ(one[i].z, s.arrSolution[i].z) << i;
    }
}

TEST(BlockSparseMatrix, KeyWithoutItsSpringLeavesTheSpringOut)
{
    SheetSystem sys(4, 1);
    DeforQuilvane& s = sys.solver;
    const uint32_t k = 0;
    DeforQuilvaneSpring& sp = s.arrSpring[k];
    const uint32_t a = sp.uiVertexA, b = sp.uiVertexB;
    // Row a's key of the spring names another column; the spring's position
    // from the last layout lies far past the blocks.
    uint32_t other = 0;
    while (other == a || other == b)
        ++other;
    for (uint64_t& key : s.arrBaseRowKey[a])
        if (key == ((static_cast<uint64_t>(b) << 32) | k))
            key = (static_cast<uint64_t>(other) << 32) | k;
    sp.uiBlockAB = 1u << 30;
    s.InvalidateMatrixLayout();
    QuilvanixTest::WarningCapture capture;
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    const std::string printed = capture.Printed();
    EXPECT_NE(printed.find("unexpected: " + std::to_string(a) + " " + std::to_string(other) + " " + std::to_string(a) +
                           " " + std::to_string(b) + " 16"),
              std::string::npos)
        << printed;
    EXPECT_EQ(sp.uiBlockAB, DeforQuilvane::kNoBlock);
    ASSERT_LT(sp.uiBlockBA, static_cast<uint32_t>(s.matSystem.iEntryCount));
    // Neither of its blocks is written, so the matrix stays symmetric.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s.matSystem.EntryBlock(static_cast<int32_t>(sp.uiBlockBA))[i], 0.0f);
    const Eigen::MatrixXd A = sys.Dense();
    EXPECT_LT((A - A.transpose()).cwiseAbs().maxCoeff(), 1e-6 * A.cwiseAbs().maxCoeff());
}

TEST(BlockSparseMatrix, LayoutIsMadeAgainOnlyForNewTopology)
{
    SheetSystem sys(4, 1);
    DeforQuilvane& s = sys.solver;
    const std::vector<uint32_t> columns = s.matSystem.arrColumn;
    // A changed key list alone is not a new topology: the next build keeps
    // the layout ...
    std::vector<uint64_t>& row = s.arrBaseRowKey[5];
    std::swap(row[1], row[2]);
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    EXPECT_EQ(s.matSystem.arrColumn, columns);
    // ... until the set-up says the springs changed.
    s.InvalidateMatrixLayout();
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    const int32_t start = s.matSystem.arrRowStart[5];
    EXPECT_EQ(s.matSystem.arrColumn[start + 1], columns[start + 2]);
    EXPECT_EQ(s.matSystem.arrColumn[start + 2], columns[start + 1]);
    const Eigen::MatrixXd A = sys.Dense();
    EXPECT_LT((A - A.transpose()).cwiseAbs().maxCoeff(), 1e-6 * A.cwiseAbs().maxCoeff());
}

TEST(BlockSparseMatrix, ContactSpringsJoinTheSystemForOneStep)
{
    SheetSystem sys(4, 1);
    DeforQuilvane& s = sys.solver;
    const Eigen::MatrixXd before = sys.Dense();
    const uint32_t baseBlocks = s.uiBlockCount;
    // What the proximity passes do inside the build: add springs, then lay
    // them out with the rest.
    const uint32_t first = s.AddExtraSpring(15, 0, 1000.0f, vec3(0, 1, 0), 2.0f, 0.5f);
    s.AddExtraSpring(5, 6, 500.0f, vec3(1, 0, 0), 2.0f, 0.0f);
    EXPECT_EQ(s.AddExtraSpring(0, 15, 1000.0f, vec3(0, 1, 0), 2.0f, 0.5f), first); // reinforced
    const std::vector<vec3> rhs = s.arrRhs;
    s.UpdateSystemMatrix();
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        ASSERT_EQ(s.arrRhs[i].y, rhs[i].y) << "the right-hand side is the build's";
    EXPECT_EQ(s.matContact.iEntryCount, 4);
    EXPECT_EQ(s.uiBlockCount, baseBlocks + 4);
    const DeforQuilvaneSpring& contact = s.arrExtraSpring[first];
    EXPECT_EQ(s.matContact.arrColumn[contact.uiBlockAB], 15u);
    EXPECT_EQ(s.matContact.arrColumn[contact.uiBlockBA], 0u);
    EXPECT_EQ(s.matContact.arrSlot[contact.uiBlockAB], s.matContact.arrSlot[contact.uiBlockBA]);
    const Eigen::MatrixXd A = sys.Dense();
    EXPECT_LT((A - A.transpose()).cwiseAbs().maxCoeff(), 1e-6 * A.cwiseAbs().maxCoeff());
    // The spring's block enters with −S off the diagonal and +S on it.
    const double e = static_cast<double>(contact.m3BlockS[4]);
    EXPECT_NEAR(A(3 * 0 + 1, 3 * 15 + 1) - before(3 * 0 + 1, 3 * 15 + 1), -e, 1e-6 * e);
    EXPECT_NEAR(A(3 * 15 + 1, 3 * 15 + 1) - before(3 * 15 + 1, 3 * 15 + 1), e, 1e-5 * e);
    // The solver's product is the dense product.
    std::vector<vec3> x(s.uiVertexCount);
    Eigen::VectorXd xe(3 * s.uiVertexCount);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        x[i] = vec3(0.1f * i, 1.0f, -0.05f * i);
        xe.segment<3>(3 * i) = ToEigen(x[i]);
    }
    s.MultiplySystem(x.data());
    const Eigen::VectorXd y = A * xe;
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(ToEigen(s.arrProduct[i])(c), y(3 * i + c), 1e-4 * (1.0 + std::fabs(y(3 * i + c)))) << i;

    // The next build starts without them; the pair makes a new spring.
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    EXPECT_EQ(s.uiExtraSpringCount, s.uiBaseExtraSpringCount);
    EXPECT_EQ(s.matContact.iEntryCount, 0);
    EXPECT_EQ(s.uiBlockCount, baseBlocks);
    EXPECT_TRUE(s.arrVertexExtraSpring[0].empty());
    const uint32_t again = s.AddExtraSpring(0, 15, 1000.0f, vec3(0, 1, 0), 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(s.arrExtraSpring[again].m3BlockS[4], static_cast<float>(e) / 2.0f);
}
