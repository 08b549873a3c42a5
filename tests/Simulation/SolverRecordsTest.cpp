/*
 * Checks the small records the cloth solver is built on: weighted points on triangles, springs,
 * wind settings, a stopwatch and index pairs. Points take weights and indices and are turned into
 * positions, while springs are read from byte streams that the layout helpers write for a given
 * file version. Expected values are mostly literals, so a changed default, unit or record length
 * shows up as a failed expectation. The tests share no state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include <QByteArray>

#include "Simulation/IndexPair.h"
#include "Simulation/Mesh.h"
#include "Simulation/SolverRecords.h"
#include "Simulation/Stopwatch.h"
#include "Simulation/WindProperty.h"
#include "support/layouts/SolverStateLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;

TEST(SolverRecords, PointOnTriangleQueries)
{
    struct Case {
        float w[3];
        bool vertex, inside, edge;
        uint32_t edgeSlot, vertexSlot;
    };
    // Both slots have an answer even where the point is on no edge or corner. In these rows a zero
    // first weight gives edge slot 1, else a zero second weight gives 2, else 0, which is why 1,
    // 0, 0 expects 2. The vertex slot is 2 unless corner 0 or 1 holds all the weight, so 0.4, 0.6,
    // 0 expects 2 although that weight is zero. Ask IsOnEdge or IsOnVertex before using a slot.
    const Case cases[] = {
        {{0.2f, 0.3f, 0.5f}, false, true, false, 0, 2},
        {{1.0f, 0.0f, 0.0f}, true, false, false, 2, 0}, // two zeros: a corner, not an edge
        {{0.0f, 1.0f, 0.0f}, true, false, false, 1, 1},
        {{0.0f, 0.0f, 1.0f}, true, false, false, 1, 2},
        {{0.0f, 0.4f, 0.6f}, false, false, true, 1, 2},
        {{0.4f, 0.0f, 0.6f}, false, false, true, 2, 2},
        {{0.4f, 0.6f, 0.0f}, false, false, true, 0, 2},
    };
    for (const Case& c : cases) {
        PointOnTriangle p;
        for (int k = 0; k < 3; ++k)
            p.fWeight[k] = c.w[k];
        EXPECT_EQ(p.IsOnVertex(), c.vertex) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.IsInside(), c.inside) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.IsOnEdge(), c.edge) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.GetEdgeSlot(), c.edgeSlot) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.GetVertexSlot(), c.vertexSlot) << c.w[0] << " " << c.w[1] << " " << c.w[2];
    }
}

TEST(SolverRecords, PointsOnSolids)
{
    Mesh solid;
    solid.SetGeometry({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0)}, {0, 1, 2});
    const std::vector<Mesh*> colliders = {nullptr, &solid};

    SolidPointOnTriangle p;
    // Set beforehand so that the check below proves Setup clears it.
    p.bOnPolyline = true;
    p.Setup(1, 0, -1.0f, 1.0f, 3.0f); // outside the triangle: clamped onto it
    EXPECT_FALSE(p.bOnPolyline);
    EXPECT_EQ(p.uiMesh, 1u);
    // Negative weights go to 0 before the sum is taken: -1, 1, 3 becomes 0, 1, 3 and is divided by
    // 4. Dividing by the raw sum of 3 would give 1/3 and 1.
    EXPECT_FLOAT_EQ(p.fWeight[0], 0.0f);
    EXPECT_FLOAT_EQ(p.fWeight[1], 0.25f);
    EXPECT_FLOAT_EQ(p.fWeight[2], 0.75f);

    vec3 out(-1, -1, -1);
    ASSERT_TRUE(p.GetPosition(out, colliders, 2.0f)); // lifted along the normal (+z)
    EXPECT_FLOAT_EQ(out.x, 2.5f);
    EXPECT_FLOAT_EQ(out.y, 7.5f);
    EXPECT_FLOAT_EQ(out.z, 2.0f);

    // No such collider, an empty slot, no such triangle: refused, out untouched.
    out = vec3(-1, -1, -1);
    MeshPointOnTriangle q;
    q.Setup(2, 0, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(q.GetPosition(out, colliders, 0.0f));
    q.Setup(0, 0, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(q.GetPosition(out, colliders, 0.0f));
    q.Setup(1, 1, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(q.GetPosition(out, colliders, 0.0f));
    EXPECT_EQ(out.x, -1.0f);
}

TEST(SolverRecords, PointOnTriangleEvaluation)
{
    const vec3 positions[] = {vec3(9, 9, 9), vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 2)};
    const vec2 points[] = {vec2(9, 9), vec2(0, 0), vec2(10, 0), vec2(0, 10)};
    // Triangle 1 uses entries 3 to 5, that is vertices 1, 2 and 3. Vertex 0 sits at 9, 9, 9 so
    // that a wrong offset into the indices would shift the result.
    const uint32_t indices[] = {0, 0, 0, 1, 2, 3};
    PointOnTriangle p;
    p.uiTriangle = 1;
    p.fWeight[0] = 0.5f;
    p.fWeight[1] = 0.25f;
    p.fWeight[2] = 0.25f;
    const vec3 q = p.Evaluate(positions, indices);
    EXPECT_FLOAT_EQ(q.x, 2.5f);
    EXPECT_FLOAT_EQ(q.y, 2.5f);
    EXPECT_FLOAT_EQ(q.z, 0.5f);
    const vec2 r = p.Evaluate2D(points, indices);
    EXPECT_FLOAT_EQ(r.x, 2.5f);
    EXPECT_FLOAT_EQ(r.y, 2.5f);

    Mesh mesh;
    mesh.SetGeometry({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 2)}, {0, 1, 2});
    const vec3 m = mesh.GetPointOnTriangle(0, 0.5f, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(m.x, q.x);
    EXPECT_FLOAT_EQ(m.z, q.z);
}

TEST(SolverRecords, SpringSetKeepsBlocksAndOverrides)
{
    DeforQuilvaneSpring s;
    EXPECT_EQ(s.fOverrideStiffness, 10000000.0f);
    EXPECT_EQ(s.fOverrideRestRatio, 0.8f);
    // Set returns the two block indices to 0 but must not touch the matrix blocks or the
    // overrides, so each gets a recognisable value first.
    s.uiBlockAB = s.uiBlockBA = 9;
    s.m3BlockS[4] = 2.0f;
    s.bOverride0 = true;
    s.Set(3, 4, 5, 500000.0f, 0.0001f, 12.5f);
    EXPECT_EQ(s.iType, 3);
    EXPECT_EQ(s.uiVertexA, 4u);
    EXPECT_EQ(s.uiVertexB, 5u);
    EXPECT_EQ(s.fStiffness, 500000.0f);
    EXPECT_EQ(s.fDamping, 0.0001f);
    EXPECT_EQ(s.fRestLength, 12.5f);
    EXPECT_EQ(s.uiBlockAB, 0u);
    EXPECT_EQ(s.uiBlockBA, 0u);
    EXPECT_EQ(s.m3BlockS[4], 2.0f);
    EXPECT_TRUE(s.bOverride0);
}

TEST(SolverRecords, SpringRecordsOfEachVersion)
{
    QuilvanixTest::SolverSpringFields f;
    f.kind = 2;
    f.vertex0 = 3;
    f.vertex1 = 8;
    f.stiffness = 1500.0f;
    f.damping = 0.25f;
    f.restLength = 0.5f;
    f.overrideA = true;
    f.overrideStiffness = 2000.0f;
    f.overrideRestScale = 0.5f;
    f.overrideB = true;
    struct Case {
        unsigned version;
        int64_t bytes; // binary record length, 0 for text
        float restLength; // wing-tip lengths were stored in metres up to 14
        bool overrideA, overrideB;
    };
    // The unit changes between 14 and 15: a stored 0.5 comes back as 500 up to 14, because this
    // spring is of kind 2. The binary record is 33 bytes long at 50, 34 at 100 and 35 at 241,
    // where the second override first arrives.
    const Case cases[] = {
        {10, 0, 500.0f, false, false}, {14, 0, 500.0f, false, false}, {15, 0, 0.5f, false, false},
        {30, 0, 0.5f, false, false},   {34, 0, 0.5f, false, false},   {40, 0, 0.5f, true, false},
        {50, 33, 0.5f, true, false},   {74, 33, 0.5f, true, false},   {100, 34, 0.5f, true, false},
        {240, 34, 0.5f, true, false},  {241, 35, 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The extra bytes stand for whatever follows the record in a file. The position check at
        // the end shows that a binary read stops before them.
        const QByteArray record = QuilvanixTest::SolverSpringRecord(c.version, f) + "end";
        if (c.bytes > 0)
            EXPECT_EQ(DeforQuilvaneSpring::StoredSize(c.version), static_cast<uint32_t>(c.bytes));
        QuilvanixTest::StreamFile file(record);
        DeforQuilvaneSpring s;
        ASSERT_TRUE(s.Read(file.get(), c.version));
        EXPECT_EQ(s.iType, 2);
        EXPECT_EQ(s.uiVertexA, 3u);
        EXPECT_EQ(s.uiVertexB, 8u);
        EXPECT_EQ(s.fStiffness, 1500.0f);
        EXPECT_EQ(s.fDamping, 0.25f);
        EXPECT_EQ(s.fRestLength, c.restLength);
        EXPECT_EQ(s.bOverride0, c.overrideA);
        EXPECT_EQ(s.bOverride1, c.overrideB);
        // Where the version yields no override, the constructor's values must survive, although
        // the fields given to the writer say 2000 and 0.5.
        EXPECT_EQ(s.fOverrideStiffness, c.overrideA ? 2000.0f : 10000000.0f);
        EXPECT_EQ(s.fOverrideRestRatio, c.overrideA ? 0.5f : 0.8f);
        if (c.bytes > 0)
            EXPECT_EQ(file.Position(), c.bytes);
    }
    // Only wing-tip springs had their length in metres.
    f.kind = 0;
    QuilvanixTest::StreamFile edge(QuilvanixTest::SolverSpringRecord(10, f));
    DeforQuilvaneSpring s;
    ASSERT_TRUE(s.Read(edge.get(), 10));
    EXPECT_EQ(s.fRestLength, 0.5f);
}

TEST(SolverRecords, ShortOrDamagedSpringRecordsLeaveTheSpring)
{
    QuilvanixTest::SolverSpringFields f;
    std::vector<std::pair<unsigned, QByteArray>> bad;
    for (unsigned version : {10u, 40u, 100u, 241u}) {
        const QByteArray whole = QuilvanixTest::SolverSpringRecord(version, f);
        // Text cut inside its last number still scans.
        const qsizetype end = version < 50 ? whole.trimmed().lastIndexOf(' ') : whole.size();
        // Each length from nothing upwards makes its own bad record. For text the limit is the
        // last space, so the final number is missing altogether.
        for (qsizetype size = 0; size < end; ++size)
            bad.push_back({version, whole.left(size)});
    }
    QuilvanixTest::SolverSpringFields nan = f;
    // A complete record can still be refused for its values: NaN in binary, then a vertex of -1
    // and a damping of nan in text. The last one is finite as stored, but 1e38 times 1000 passes
    // the float limit of about 3.4e38.
    nan.restLength = std::numeric_limits<float>::quiet_NaN();
    bad.push_back({100, QuilvanixTest::SolverSpringRecord(100, nan)});
    bad.push_back({40, QByteArray("0 -1 2 1 1 1 0 1 1 ")});
    bad.push_back({40, QByteArray("0 1 2 1 nan 1 0 1 1 ")});
    // A wing-tip length in metres that overflows when it becomes millimetres.
    bad.push_back({10, QByteArray("2 3 8 1500 0.25 1e38 0 0 0\n")});
    for (const auto& [version, bytes] : bad) {
        SCOPED_TRACE(version);
        SCOPED_TRACE(bytes.toHex().toStdString());
        QuilvanixTest::StreamFile file(bytes);
        DeforQuilvaneSpring s;
        // Known values, so that a read which stored some fields before it failed would be noticed.
        // Fields may be taken over only once the whole record is good.
        s.Set(5, 1, 2, 3.0f, 4.0f, 5.0f);
        EXPECT_FALSE(s.Read(file.get(), version));
        EXPECT_EQ(s.iType, 5);
        EXPECT_EQ(s.uiVertexB, 2u);
        EXPECT_EQ(s.fRestLength, 5.0f);
    }
}

TEST(SolverRecords, WindPropertyDefaultsAndCopies)
{
    WindProperty w;
    EXPECT_FALSE(w.bActive);
    EXPECT_TRUE(w.bPlanar);
    EXPECT_EQ(w.vPosition.x, -700.0f);
    EXPECT_EQ(w.vPosition.y, 1000.0f);
    EXPECT_FLOAT_EQ(w.vWindDirection.x, 0.7071068f);
    EXPECT_FLOAT_EQ(w.vWindDirection.z, -0.7071068f);
    EXPECT_EQ(w.vCurrentWindDirection.x, w.vWindDirection.x);
    EXPECT_EQ(w.vCurrentWindDirection.z, w.vWindDirection.z);
    EXPECT_EQ(w.fCurrentWindStrength, w.fWindStrength);
    EXPECT_EQ(w.fWindStrength, 1000.0f);
    EXPECT_EQ(w.fDecay, 0.0f);
    EXPECT_EQ(w.fFrequency, 0.0f);
    EXPECT_EQ(w.fTurbulence, 30.0f);

    w.bActive = true;
    w.vPosition = vec3(1, 2, 3);
    // Moved away from fWindStrength, so the copy has to carry the current strength separately and
    // SetDefaults has to bring it back to 1000.
    w.fCurrentWindStrength = 7.0f;
    const WindProperty copy(w);
    EXPECT_TRUE(copy.bActive);
    EXPECT_EQ(copy.vPosition.z, 3.0f);
    EXPECT_EQ(copy.fCurrentWindStrength, 7.0f);
    w.SetDefaults();
    EXPECT_FALSE(w.bActive);
    EXPECT_EQ(w.fCurrentWindStrength, 1000.0f);
}

TEST(SolverRecords, StopwatchRatesAndLaps)
{
    Stopwatch watch(10);
    EXPECT_EQ(watch.iFramesPerRate, 10);
    EXPECT_EQ(watch.fRate, 0.0f);
    EXPECT_GT(watch.llFrequency, 0);
    for (int tick = 1; tick <= 30; ++tick) {
        watch.Tick();
        // True at ticks 10, 20 and 30. The flag has to drop on the next tick, or one rate would be
        // taken for several.
        EXPECT_EQ(watch.bRateUpdated, tick % 10 == 0) << tick;
    }
    EXPECT_GT(watch.GetRate(), 0.0f);
    EXPECT_EQ(watch.iFrameCount, 0);

    Stopwatch laps(2);
    // The result is dropped: this call gives the two measured laps a defined start.
    laps.Lap();
    const double first = laps.Lap();
    const double second = laps.Lap();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, 0.0);
    EXPECT_LT(first + second, 1.0);
    // The mark is in counter ticks, and dividing by the frequency gives seconds, the unit of Now.
    // The clock may not be behind the last mark.
    EXPECT_GE(laps.Now(), static_cast<double>(laps.llMark) / static_cast<double>(laps.llFrequency));
}

TEST(SolverRecords, IndexPairsOrderByPatternThenIndex)
{
    const IndexPair none;
    EXPECT_EQ(none, IndexPair(-1, -1));
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(IndexPair(0, -1).IsValid());
    EXPECT_TRUE(IndexPair(0, 0).IsValid());
    // The first index decides and the second only breaks ties: 0, 5 comes before 1, 0 although 5
    // is greater than 0.
    EXPECT_LT(IndexPair(0, 5), IndexPair(1, 0));
    EXPECT_LT(IndexPair(1, 0), IndexPair(1, 2));
    EXPECT_GT(IndexPair(1, 2), IndexPair(1, 0));
    EXPECT_NE(IndexPair(1, 2), IndexPair(2, 1));
    EXPECT_FALSE(IndexPair(1, 2) < IndexPair(1, 2));
    IndexPair p;
    EXPECT_EQ(p.Set(3, 4), IndexPair(3, 4));
    p.SetInvalid();
    EXPECT_EQ(p, none);
}
