// The solver state record of older cloth files at the version boundaries the
// corpus does not hold, and damaged records: every one is refused whole and
// leaves an empty solver.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <QByteArray>

#include "Simulation/DeforQuilvane.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/SolverStateLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::SolverStateFields;
using QuilvanixTest::SolverStateRecord;
using QuilvanixTest::StreamFile;

namespace {

// The stream lives for this call only, and the other arguments are fixed, so the outcome depends
// on the bytes, the version and what the solver held before.
bool Read(DeforQuilvane& s, const QByteArray& bytes, unsigned version)
{
    StreamFile file(bytes);
    return s.ReadState(file.get(), version, {}, DeforQuilvaneProperty(), 1);
}

// Counts and arrays are checked separately: a count left standing over a cleared array would send
// loops past its end.
void ExpectEmpty(const DeforQuilvane& s)
{
    EXPECT_EQ(s.uiVertexCount, 0u);
    EXPECT_EQ(s.uiTriangleCount, 0u);
    EXPECT_TRUE(s.arrInteractiveVertex.empty());
    EXPECT_TRUE(s.arrVertexState.empty());
    EXPECT_TRUE(s.arrSolverTriangle.empty());
    EXPECT_EQ(s.uiBendingWingCount, 0u);
    EXPECT_EQ(s.uiSpringCount, 0u);
}

} // namespace

TEST(SolverState, TextBoundaries)
{
    // The thickness block of the interactive mesh stands in 23 to 25 only.
    for (unsigned version : {22u, 23u, 25u, 26u}) {
        SCOPED_TRACE(version);
        DeforQuilvane s;
        ASSERT_TRUE(Read(s, SolverStateRecord(version), version));
        const bool block = version >= 23 && version <= 25;
        // Without the block each thickness stays at 1.5. The block's values differ by kind, 2, 2.5
        // and 3, so mixing up vertices, edges and triangles would show.
        EXPECT_EQ(s.arrInteractiveVertex[3].fThickness, block ? 2.0f : 1.5f);
        EXPECT_EQ(s.arrInteractiveEdge[4].fThickness, block ? 2.5f : 1.5f);
        EXPECT_EQ(s.arrInteractiveTriangle[1].fThickness, block ? 3.0f : 1.5f);
    }

    // Triangle edges come from the interactive mesh up to 23 and from the
    // record from 24.
    SolverStateFields turned;
    // Edges 2 and 0 go into slots 0 and 2 so that the record disagrees with the interactive mesh.
    // If both sources agreed, the test could not tell which one was read.
    turned.triangles[0].edge[0] = 2;
    turned.triangles[0].edge[2] = 0;
    for (unsigned version : {23u, 24u}) {
        SCOPED_TRACE(version);
        DeforQuilvane s;
        ASSERT_TRUE(Read(s, SolverStateRecord(version, turned), version));
        const uint32_t* interactive = s.arrInteractiveTriangle[0].uiEdge;
        EXPECT_EQ(s.arrSolverTriangle[0].uiEdgeSpring[0], version == 23 ? interactive[0] : 2u);
        EXPECT_EQ(s.arrSolverTriangle[0].uiEdgeSpring[2], version == 23 ? interactive[2] : 0u);
    }

    // Wing coefficients in hundreds up to 36; no rest angle before 20, and
    // triangles then hold only their rest data.
    struct Case {
        unsigned version;
        float coefficient, restAngle, density;
    };
    const PhysicalProperty fabric;
    // The record holds a coefficient of 2: up to 36 it is divided by 100, giving 0.02, and from 37
    // it is taken as it stands. At 19 the density is the default fabric's, since the triangles
    // bring none.
    for (const Case& c : {Case{19, 0.02f, 0.0f, fabric.fDensity}, Case{20, 0.02f, 0.125f, 0.0004f},
                          Case{36, 0.02f, 0.125f, 0.0004f}, Case{37, 2.0f, 0.125f, 0.0004f}}) {
        SCOPED_TRACE(c.version);
        DeforQuilvane s;
        ASSERT_TRUE(Read(s, SolverStateRecord(c.version), c.version));
        EXPECT_FLOAT_EQ(s.arrBendingWing[0].fForceCoef[1], c.coefficient);
        EXPECT_EQ(s.arrBendingWing[0].fRestSineHalfAngle, c.restAngle);
        EXPECT_FLOAT_EQ(s.arrSolverTriangle[0].fDensity, c.density);
        EXPECT_EQ(s.arrSolverTriangle[0].fRestArea, 5000.0f);
    }
}

TEST(SolverState, BinaryBoundaries)
{
    struct Case {
        unsigned version;
        float bvlr, bucklingU, bucklingV, scaleA, scaleB;
    };
    const PhysicalProperty fabric;
    // Up to 224 one stored value serves both directions, so the V side repeats the U side with 0.7
    // and 0.4; at 225 it has its own 0.6 and 0.3. At 50 there is no buckling stiffness and the
    // default fabric's is expected. A wing scale that the version lacks reads as 1: both at 50,
    // the second at 67.
    const Case cases[] = {
        {50, 0.7f, fabric.fBucklingStiffnessU, fabric.fBucklingStiffnessV, 1.0f, 1.0f},
        {67, 0.7f, 0.4f, 0.4f, 1.5f, 1.0f}, // one buckling stiffness for both, one wing scale
        {68, 0.7f, 0.4f, 0.4f, 1.5f, 0.25f},
        {224, 0.7f, 0.4f, 0.4f, 1.5f, 0.25f},
        {225, 0.6f, 0.4f, 0.3f, 1.5f, 0.25f}, // both directions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        DeforQuilvane s;
        ASSERT_TRUE(Read(s, SolverStateRecord(c.version), c.version));
        const DeforQuilvaneTriangle& t = s.arrSolverTriangle[0];
        EXPECT_FLOAT_EQ(t.fBuLR, 0.7f);
        EXPECT_FLOAT_EQ(t.fBvLR, c.bvlr);
        EXPECT_FLOAT_EQ(t.fBucklingStiffnessU, c.bucklingU);
        EXPECT_FLOAT_EQ(t.fBucklingStiffnessV, c.bucklingV);
        EXPECT_EQ(s.arrBendingWing[0].fStiffnessScale, c.scaleA);
        // The second wing scale of the record is kept in fUWeight.
        EXPECT_EQ(s.arrBendingWing[0].fUWeight, c.scaleB);
        EXPECT_EQ(s.arrSpring[5].bOverride1, false);
    }
}

TEST(SolverState, CutRecordsAreRefusedAtEveryLength)
{
    for (unsigned version : {21u, 24u, 49u, 100u, 241u}) {
        const QByteArray whole = SolverStateRecord(version);
        // Text that ends inside its last number or its closing line break
        // still reads; every shorter cut must not.
        const qsizetype end = version < 50 ? whole.trimmed().lastIndexOf(' ') : whole.size();
        // Every shorter prefix is tried, beginning with the empty file, so cuts fall inside fields
        // as well as between them. The solver is new each time, so anything found in it was stored
        // by the failed read.
        for (qsizetype size = 0; size < end; ++size) {
            DeforQuilvane s;
            ASSERT_FALSE(Read(s, whole.left(size), version)) << version << " cut at " << size;
            ExpectEmpty(s);
        }
    }
}

TEST(SolverState, DamagedRecordsAreRefused)
{
    // Puts a new 16-byte head, the count and three floats, before the unchanged body of a version
    // 100 record. The count then disagrees with the data: 4294967295 vertices announced, four
    // present.
    auto binaryWithCount = [](uint32_t count) {
        QuilvanixTest::ByteLayout w;
        w.U32(count).F32(0).F32(0).F32(0);
        return w.ToByteArray() + SolverStateRecord(100).mid(16);
    };
    // Changes the fields before they are laid out, so the record keeps its proper structure and
    // the refusal comes from the changed value.
    auto with = [](unsigned version, auto change) {
        SolverStateFields f;
        change(f);
        return SolverStateRecord(version, f);
    };
    // Edits the finished text. The search string has to match the writer's wording exactly:
    // without a match the record stays valid, is read, and the case fails for the wrong reason.
    auto replaced = [](unsigned version, const char* from, const char* to) {
        QByteArray text = SolverStateRecord(version);
        text.replace(from, to);
        return text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        unsigned version;
        QByteArray bytes;
    };
    // Corner, wing and spring indices are chosen one past the last valid one. The default record
    // has 4 vertices, 2 triangles and 6 springs, so 4, 2 and 6 are the first values that must be
    // refused.
    const Case cases[] = {
        {"vertex count beyond the file", 100, binaryWithCount(0xFFFFFFFFu)},
        {"vertex count beyond the text", 49, replaced(49, "VertexCount: 4", "VertexCount: 400000000")},
        {"negative vertex count", 49, replaced(49, "VertexCount: 4", "VertexCount: -4")},
        {"position not finite", 100, with(100, [&](SolverStateFields& f) { f.positions[4] = nan; })},
        {"triangle corner beyond the vertices", 100, with(100, [](SolverStateFields& f) { f.indices[1] = 4; })},
        {"text edge beyond an int", 49, with(49, [](SolverStateFields& f) { f.triangles[0].edge[1] = 0xFFFFFFFFu; })},
        {"wing triangle beyond the mesh", 66, with(66, [](SolverStateFields& f) { f.wings[0].triangle[1] = 2; })},
        {"wing vertex beyond the mesh", 49, with(49, [](SolverStateFields& f) { f.wings[0].vertex[2] = 4; })},
        {"wing spring beyond the springs", 100, with(100, [](SolverStateFields& f) { f.wings[0].index[5] = 6; })},
        {"triangle edge beyond the springs", 100,
         with(100,
              [](SolverStateFields& f) {
                  // With four springs, a triangle edge numbered 4 or more has none. The wings are
                  // removed as well, because their own spring indices could get the record refused
                  // and hide the check on triangles.
                  f.springs.resize(4);
                  f.wings.clear();
              })},
        {"spring vertex beyond the mesh", 21, with(21, [](SolverStateFields& f) { f.springs[0].vertex0 = 4; })},
        {"spring count beyond the text", 49, replaced(49, "SpringCount: 6", "SpringCount: 60000000")},
        {"missing section title", 49, replaced(49, "DeforQuilvaneEdge: ", "Edges: ")},
        {"word for a state", 21, replaced(21, "Constraint: 12", "Constraint: xx")},
        {"thickness beyond its bound", 24, with(24, [](SolverStateFields& f) { f.edgeThickness = 5000.0f; })},
        {"thickness block without its end", 25, replaced(25, "/InteractiveMesh", "/Interactive")},
        {"wing coefficient not finite", 100, with(100, [&](SolverStateFields& f) { f.wings[0].coefficient[3] = nan; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeforQuilvane s;
        // A solver that held a cloth is left empty, not half replaced.
        ASSERT_TRUE(Read(s, SolverStateRecord(100), 100));
        EXPECT_FALSE(Read(s, c.bytes, c.version));
        ExpectEmpty(s);
    }
}

TEST(SolverState, AReadStateReplacesTheCloth)
{
    DeforQuilvane s;
    ASSERT_TRUE(Read(s, SolverStateRecord(100), 100));
    s.AllocateWorkArrays(1);
    // A step in mode 2 moves the vertices under gravity, so a position left over from this cloth
    // would differ from the new record's.
    s.Step(2, false, nullptr, nullptr);
    SolverStateFields bigger;
    bigger.positions.insert(bigger.positions.end(), {200, 0, 0});
    bigger.states.push_back(12);
    bigger.indices.insert(bigger.indices.end(), {1, 4, 2});
    bigger.edgeCount = 7;
    bigger.triangles.push_back(bigger.triangles[0]);
    // The copied triangle gets the new edges 5 and 6 and shares edge 1. A triangle edge must have
    // a spring or the record is refused, so two springs are added and the count goes from 6 to 8.
    bigger.triangles[2].edge[0] = 5;
    bigger.triangles[2].edge[1] = 6;
    bigger.triangles[2].edge[2] = 1;
    bigger.springs.push_back(bigger.springs[0]);
    bigger.springs.push_back(bigger.springs[0]);
    ASSERT_TRUE(Read(s, SolverStateRecord(100, bigger), 100));
    EXPECT_EQ(s.uiVertexCount, 5u);
    EXPECT_EQ(s.uiEdgeCount, 7u);
    EXPECT_EQ(s.uiSpringCount, 8u);
    EXPECT_EQ(s.arrVertexState[4], kVertexFixed);
    EXPECT_EQ(s.arrPosition[1].y, 0.0f); // the new record's, not the stepped cloth's
    // Step history and work arrays are the caller's to allocate again.
    EXPECT_TRUE(s.arrPrevVelocity.empty());
}
