/*
 * Runs whole solver steps on small cloths and checks what a step may write: positions, the
 * greatest speed, timings and impact records. Outputs get marker values such as -1 or 7 first, so
 * one left alone can be told from one written.
 */
#include <gtest/gtest.h>

#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"
#include "tests/Simulation/ContactFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

TEST(SolverStep, EmptySolverIsLeftAlone)
{
    DeforQuilvane s;
    s.fMaxSpeed = 7.0f;
    float time1 = -1.0f, time2 = -2.0f;
    // Timing is asked for here, yet an empty solver must not write even the timings.
    s.Step(2, true, &time1, &time2);
    EXPECT_EQ(s.fMaxSpeed, 7.0f);
    EXPECT_EQ(time1, -1.0f);
    EXPECT_EQ(time2, -2.0f);
}

TEST(SolverStep, TimingOutputsOnlyWhenAsked)
{
    TwoTriangles f;
    float time1 = -1.0f, time2 = -2.0f;
    f.solver.Step(2, false, &time1, &time2);
    EXPECT_EQ(time1, -1.0f);
    EXPECT_EQ(time2, -2.0f);
    f.solver.Step(2, true, &time1, &time2);
    EXPECT_GE(time1, 0.0f);
    EXPECT_GE(time2, 0.0f);
}

TEST(SolverStep, GravityOnlyInMode2)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    const float y = s.arrPosition[0].y;
    // Mode 0 goes first, while the cloth is at rest; after a step in mode 2 it would already have
    // speed.
    s.Step(0, false, nullptr, nullptr);
    EXPECT_FLOAT_EQ(s.arrPosition[0].y, y);
    EXPECT_FLOAT_EQ(s.fMaxSpeed, 0.0f);
    s.Step(2, false, nullptr, nullptr);
    EXPECT_LT(s.arrPosition[0].y, y);
    EXPECT_GT(s.fMaxSpeed, 0.0f);
    // After a step the previous position has caught up with the current one.
    EXPECT_FLOAT_EQ(s.arrPreviousPosition[0].y, s.arrPosition[0].y);
}

// The self-collision passes run uiSelfColIterationCount times: with none,
// an impact record left from before stays as it is; one pass rewrites it.
TEST(SolverStep, SelfCollisionPassesFollowTheCount)
{
    for (const uint32_t passes : {0u, 1u}) {
        SCOPED_TRACE(passes);
        TwoTriangles f(20.0f);
        DeforQuilvane& s = f.solver;
        s.bVertexTriangleSelfCollision = true;
        s.bEdgeEdgeSelfCollision = true;
        s.uiSelfColIterationCount = passes;
        s.arrInteractiveVertex[3].collision.fTime = 0.5f;
        s.arrInteractiveVertex[3].collision.bCovered = true; // nothing to resolve
        s.Step(0, false, nullptr, nullptr);
        EXPECT_EQ(s.arrInteractiveVertex[3].collision.fTime, passes == 0 ? 0.5f : kNoImpactTime);
    }
}
