// The corpus of solver state records of older cloth files: each file of
// tests/data/SolverState/ read by DeforQuilvane::ReadState with the outcome
// its row expects; records that load are checked field by field and then
// stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Simulation/DeforQuilvane.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// What the default fields of the layout read as at the version.
void ExpectDefaultFields(const DeforQuilvane& s, unsigned version)
{
    // A default property gives the expected value of fabric fields that a record's version does
    // not yet hold.
    const PhysicalProperty fabric;
    // These counts guard the indexing below. A failure returns from this helper only, and the
    // caller goes on.
    ASSERT_EQ(s.uiVertexCount, 4u);
    ASSERT_EQ(s.uiTriangleCount, 2u);
    ASSERT_EQ(s.uiEdgeCount, 5u);
    EXPECT_EQ(s.arrVertexState, (std::vector<int32_t>{12, 0, 0, 0}));
    EXPECT_EQ(s.arrSolverVertex.size(), 4u);
    EXPECT_EQ(s.arrSolverEdge.size(), 5u);
    EXPECT_EQ(s.arrConstraintDirection.size(), 4u);
    EXPECT_EQ(s.arrPosition[2].x, 100.0f);

    ASSERT_EQ(s.arrSolverTriangle.size(), 2u);
    const DeforQuilvaneTriangle& t = s.arrSolverTriangle[1];
    // Half of a 100 by 100 square: 100 * 100 / 2 = 5000.
    EXPECT_EQ(t.fRestArea, 5000.0f);
    EXPECT_FLOAT_EQ(t.fDensity, 0.0002f);
    EXPECT_EQ(t.fSvK, 120000.0f);
    EXPECT_FLOAT_EQ(t.m2RestInverse[2], -0.01f);
    // The limit lies just after 21: the version 21 record gets the fabric default, the version 49
    // one the stored 0.002.
    EXPECT_FLOAT_EQ(t.fIDS, version > 21 ? 0.002f : fabric.fIDS);
    EXPECT_FLOAT_EQ(t.fLv, version > 21 ? 0.9f : 1.0f);
    EXPECT_FLOAT_EQ(t.fBvLR, version > 21 ? 0.7f : fabric.fBvLR);
    EXPECT_EQ(t.iAuxiliary, version > 21 ? 7 : 0);
    // Each field has its own first version. The version 66 record has the stored friction of 0.25,
    // but still the default buckling stiffness (from 67) and a pressure of 0 (from 73).
    EXPECT_FLOAT_EQ(t.fFriction, version >= 66 ? 0.25f : fabric.fFriction);
    EXPECT_FLOAT_EQ(t.fBucklingStiffnessV, version >= 67 ? 0.4f : fabric.fBucklingStiffnessV);
    EXPECT_FLOAT_EQ(t.fPressure, version >= 73 ? 2.5f : 0.0f);
    // The triangle's springs must carry the same numbers as its mesh edges, corner by corner.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(t.uiEdgeSpring[k], s.arrInteractiveTriangle[1].uiEdge[k]) << k;

    ASSERT_EQ(s.uiBendingWingCount, 1u);
    const BendingWing& w = s.arrBendingWing[0];
    EXPECT_EQ(w.fRestSineHalfAngle, 0.125f);
    EXPECT_EQ(w.fStiffnessScale, version >= 67 ? 1.5f : 1.0f);
    EXPECT_EQ(w.fUWeight, version >= 68 ? 0.25f : 1.0f);
    EXPECT_EQ(w.uiTipVertex1, 3u);
    EXPECT_EQ(w.uiHingeVertex1, 2u);
    EXPECT_EQ(w.uiTriangle1, 1u);
    EXPECT_EQ(w.uiPairSpring[3], 4u);
    // Up to 36 the coefficients were stored in hundreds.
    const float scale = version <= 36 ? 0.01f : 1.0f;
    EXPECT_EQ(w.fForceCoef[0], 1.0f * scale);
    // At version 21 this is 13 * 0.01 = 0.13; at 49, 66 and 100 it is 13.
    EXPECT_EQ(w.fJacobianCoef[6], 13.0f * scale);
    EXPECT_TRUE(w.bFlip);
    EXPECT_TRUE(s.arrInteractiveVertex[0].bNoNeighbourhood);
    EXPECT_TRUE(s.arrInteractiveVertex[2].bNoNeighbourhood);
    EXPECT_FALSE(s.arrInteractiveVertex[1].bNoNeighbourhood);

    ASSERT_EQ(s.uiSpringCount, 6u);
    const DeforQuilvaneSpring& tip = s.arrSpring[5];
    EXPECT_EQ(tip.iType, 2);
    EXPECT_EQ(tip.uiVertexA, 1u);
    EXPECT_EQ(tip.uiVertexB, 3u);
    // The diagonal of a square with side 100: 100 * sqrt(2) = 141.421356.
    EXPECT_FLOAT_EQ(tip.fRestLength, 141.421356f);
    EXPECT_EQ(tip.bOverride0, version > 34);
    EXPECT_FALSE(tip.bOverride1);
    // The flag and the stiffness change together after version 34: the version 21 record has no
    // override and 10000000, the later ones have the flag set and 2000.
    EXPECT_EQ(tip.fOverrideStiffness, version > 34 ? 2000.0f : 10000000.0f);
}

} // namespace

TEST(SolverStateCorpus, EachRecordLoadsOrIsRefusedAsItsRowSays)
{
    // The version is handed to ReadState with the stream, so it has to fit the layout the file was
    // written in.
    struct Row {
        QString name;
        unsigned version;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"v021.txt", 21, Expect::LoadsAsOld},
        {"v049.txt", 49, Expect::LoadsAsOld},
        {"v066.bin", 66, Expect::LoadsAsOld},
        {"v100.bin", 100, Expect::LoadsAsOld},
        {"v021-cut.txt", 21, Expect::Refused},
        {"v049-corner.txt", 49, Expect::Refused},
        {"v049-wing-count.txt", 49, Expect::Refused},
        {"v066-spring-count.bin", 66, Expect::Refused},
        {"v100-cut.bin", 100, Expect::Refused},
        {"v100-spring-vertex.bin", 100, Expect::Refused},
        {"v100-triangle-edge.bin", 100, Expect::Refused},
    };
    ExpectTableCoversCorpus("SolverState", NamesOf(rows));

    // The solver keeps plain pointers to its colliders, so this mesh is declared outside the loop
    // and outlives every solver.
    Mesh solid;
    const std::vector<Mesh*> colliders = {&solid};
    DeforQuilvaneProperty parameters;
    parameters.fSeamSpringK = 250000.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QByteArray bytes = ReadCorpusFile("SolverState", row.name);
        StreamFile stream(bytes);
        ASSERT_NE(stream.get(), nullptr);
        DeforQuilvane s;
        const bool read = s.ReadState(stream.get(), row.version, colliders, parameters, 1);
        // Checked before the outcome is looked at: the colliders and parameters passed in must be
        // in place even when the record is refused.
        EXPECT_EQ(s.listCollider, colliders);
        EXPECT_EQ(s.fSeamSpringK, 250000.0f);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(read);
            // A refused record must leave no half-read state, so the vertex count is 0 and the
            // arrays are empty, including those read before the fault was met.
            EXPECT_EQ(s.uiVertexCount, 0u);
            EXPECT_TRUE(s.arrPosition.empty());
            EXPECT_TRUE(s.arrSolverTriangle.empty());
            EXPECT_TRUE(s.arrBendingWing.empty());
            EXPECT_TRUE(s.arrSpring.empty());
            EXPECT_TRUE(s.arrVertexState.empty());
            continue;
        }
        ASSERT_TRUE(read);
        // The reader must stop exactly at the end of the record; a field skipped or read twice
        // would leave the position elsewhere.
        EXPECT_EQ(stream.Position(), bytes.size());
        ExpectDefaultFields(s, row.version);

        // The read solver steps once its work arrays exist; the fixed vertex stays.
        s.AllocateWorkArrays(1);
        s.Step(2, false, nullptr, nullptr);
        // Vertex 0 is the one with a non-zero state, 12, in the checks above, and it must not
        // move.
        EXPECT_EQ(s.arrPosition[0].y, 0.0f);
        for (const vec3& p : s.arrPosition)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // Vertex 2 has state 0, so it must have moved down, which shows that the step really acted
        // on the loaded state.
        EXPECT_LT(s.arrPosition[2].y, 100.0f);
    }
}
