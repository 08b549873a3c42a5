/*
 * Pins down the conventions of the matrix and time arithmetic with values worked out by hand.
 * Matrices are built from translation, rotation in degrees and scaling; points sent through them
 * show the order in which the parts apply, and taking matrices apart or inverting them has to lead
 * back to the start. Times are checked as ticks and as frame counts. No scene or manager is
 * needed.
 */
#include <limits>

#include <gtest/gtest.h>

#include "FbxSdkScene.h"
#include "Source/Fbx/Sdk/FbxMath.h"

namespace {

TEST(FbxAMatrixTest, RotationOrderIsXThenYThenZ)
{
    // X by 90° first, then Z by 90°: +Z goes to -Y and then to +X. (Z first
    // would send it to -Y.)
    const FbxAMatrix m(FbxVector4(0, 0, 0), FbxVector4(90, 0, 90), FbxVector4(1, 1, 1));
    ExpectNear(m.MultT(FbxVector4(0, 0, 1)), FbxVector4(1, 0, 0));
    ExpectNear(m.MultT(FbxVector4(1, 0, 0)), FbxVector4(0, 1, 0));
}

TEST(FbxAMatrixTest, TranslationIsRowThreeAndScalingComesFirst)
{
    const FbxAMatrix m(FbxVector4(1, 2, 3), FbxVector4(0, 0, 90), FbxVector4(2, 1, 1));
    EXPECT_EQ(m.Get(3, 0), 1.0);
    EXPECT_EQ(m.Get(3, 1), 2.0);
    EXPECT_EQ(m.Get(3, 2), 3.0);
    // (1,0,0) scaled to (2,0,0), turned to (0,2,0), moved.
    ExpectNear(m.MultT(FbxVector4(1, 0, 0)), FbxVector4(1, 4, 3));
}

TEST(FbxAMatrixTest, ProductAppliesTheRightOperandFirst)
{
    const FbxAMatrix parent(FbxVector4(10, 0, 0), FbxVector4(0, 0, 90), FbxVector4(1, 1, 1));
    const FbxAMatrix local(FbxVector4(1, 0, 0), FbxVector4(0, 0, 0), FbxVector4(1, 1, 1));
    // The local move takes the origin to (1, 0, 0), the parent turns that to (0, 1, 0) and moves
    // it to (10, 1, 0). The other order would give (11, 0, 0).
    ExpectNear((parent * local).MultT(FbxVector4(0, 0, 0)), FbxVector4(10, 1, 0));
    ExpectNear((parent * local).MultT(FbxVector4(1, 0, 0)), parent.MultT(local.MultT(FbxVector4(1, 0, 0))));
}

TEST(FbxAMatrixTest, DecompositionGivesBackTranslationRotationAndScaling)
{
    const FbxVector4 cases[][3] = {
        {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
        {{-5, 0, 7}, {-170, 45, 100}, {2, 3, 0.5}},
        {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}}, // a mirror
        {{0, 1, 0}, {30, 90, 0}, {1, 1, 1}}, // Y at 90°: X takes the whole turn about the vertical
    };
    for (const auto& c : cases) {
        const FbxAMatrix m(c[0], c[1], c[2]);
        const FbxAMatrix rebuilt(m.GetT(), m.GetR(), m.GetS());
        // Compares the rebuilt matrix, not the angles, because different angle triples can
        // describe the same rotation.
        EXPECT_LT(FbxMatrixDistance(m, rebuilt), 1e-9) << c[1][0] << " " << c[1][1] << " " << c[1][2];
        ExpectNear(m.GetT(), c[0]);
        // The scaling has to match with its sign and axis, so the mirror must come back as -1 on
        // X.
        ExpectNear(m.GetS(), c[2]);
    }
}

TEST(FbxAMatrixTest, InverseUndoesTheTransform)
{
    const FbxAMatrix m(FbxVector4(4, -2, 9), FbxVector4(33, -12, 71), FbxVector4(2, 0.5, 3));
    EXPECT_TRUE((m * m.Inverse()).IsIdentity(1e-12));
    EXPECT_TRUE((m.Inverse() * m).IsIdentity(1e-12));
    FbxAMatrix singular;
    // Scaling X by zero flattens space and can't be undone; Inverse then gives the identity.
    singular.SetS(FbxVector4(0, 1, 1));
    EXPECT_TRUE(singular.Inverse().IsIdentity());
}

TEST(FbxTimeTest, SecondsFramesAndTicks)
{
    FbxTime t;
    t.SetSecondDouble(1.0);
    EXPECT_EQ(t.Get(), FbxTime::kTicksPerSecond);
    // The import's 1/30 s step lands on whole frames.
    FbxTime step;
    // Thirty steps add up to just under a second, yet must count as 30 frames, not 29.
    step.SetSecondDouble(0.033333333333333);
    FbxTime sum;
    for (int i = 0; i < 30; ++i)
        sum += step;
    EXPECT_EQ(sum.GetFrameCount(FbxTime::eFrames30), 30);
    EXPECT_EQ(sum.GetFrameCount(FbxTime::eDefaultMode), 30);
    EXPECT_EQ(t.GetFrameCount(FbxTime::ePAL), 25);
    EXPECT_EQ(FbxTime::ConvertFrameRateToTimeMode(24.0), FbxTime::eFrames24);
    // NaN becomes zero ticks.
    t.SetSecondDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(t.Get(), 0);
}

} // namespace
