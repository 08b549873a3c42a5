/*
 * Checks the 3D node's state rules without a cloth: the changed flag, the choice among animation
 * offers, scaling, and ungluing. Offers gather in numbered slots until TakeAnimationMatrix picks
 * up the result and clears the way for the next round.
 */
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

using namespace Quilvane;

namespace {

mat4 Translation(float x)
{
    return Mat4Translation(vec3(x, 0.0f, 0.0f));
}

TEST(Transformer3DMotion, SameLocalMatrixTwiceClearsTheChangedFlag)
{
    Transformer3D node;
    node.SetLocalMatrix(Translation(5.0f));
    EXPECT_TRUE(node.IsMatrixChangedFlagSet());
    // The flag tells whether the latest call changed the matrix, so setting an equal one clears
    // it.
    node.SetLocalMatrix(Translation(5.0f));
    EXPECT_FALSE(node.IsMatrixChangedFlagSet());
    // Without a 3D parent the world matrix is the local one.
    EXPECT_FLOAT_EQ(node.GetWorldPosition().x, 5.0f);
}

TEST(Transformer3DMotion, AnimationOffersKeepTheBest)
{
    Transformer3D node;
    // An offer to slot 3 makes the stack grow to slots 0 to 3; slot 0 does not receive the shift.
    node.OfferAnimationMatrix(3, Translation(1.0f), false, 1, 0.0f);
    ASSERT_EQ(node.GetAnimationMatrixStack().size(), 4u);
    EXPECT_FLOAT_EQ(node.GetAnimationMatrixStack()[0][12], 0.0f);
    node.TakeAnimationMatrix();

    // The fourth argument ranks the offers: 3 beats 2 even with the largest float as its last
    // argument.
    node.OfferAnimationMatrix(0, Translation(3.0f), true, 3, 3.4028235e38f);
    node.OfferAnimationMatrix(0, Translation(2.0f), true, 2, 0.0f);
    EXPECT_FLOAT_EQ(node.TakeAnimationMatrix()[12], 3.0f);
    // At equal rank the smaller last argument wins, 0.2 over 0.5. The earlier rank 3 no longer
    // counts after the take.
    node.OfferAnimationMatrix(0, Translation(5.0f), true, 1, 0.5f);
    node.OfferAnimationMatrix(0, Translation(6.0f), true, 1, 0.2f);
    EXPECT_FLOAT_EQ(node.TakeAnimationMatrix()[12], 6.0f);
    // No offer since the last take: the local matrix.
    node.SetLocalMatrix(Translation(9.0f));
    EXPECT_FLOAT_EQ(node.TakeAnimationMatrix()[12], 9.0f);
}

TEST(Transformer3DMotion, ScaleByOtherCodeKeepsZWhileScaleInWorldScalesAll)
{
    Transformer3D a;
    // With code 3, ScaleBy doubles x and y and leaves z at 1.
    a.ScaleBy(2.0f, Mat3Identity(), 3);
    EXPECT_FLOAT_EQ(a.GetWorldMatrix()[0], 2.0f);
    EXPECT_FLOAT_EQ(a.GetWorldMatrix()[5], 2.0f);
    EXPECT_FLOAT_EQ(a.GetWorldMatrix()[10], 1.0f);
    Transformer3D b;
    b.ScaleInWorld(2.0f, 3);
    EXPECT_FLOAT_EQ(b.GetWorldMatrix()[10], 2.0f);
}

TEST(Transformer3DMotion, GlueToNullReportsTheOldGlueAndUnglues)
{
    Transformer3D node;
    node.iGluedPatternTriangleIndex = 4;
    node.patternID = 77;
    GlueData previous;
    EXPECT_EQ(node.GlueTo(nullptr, 1, vec3(0.0f, 1.0f, 0.0f), previous), &node);
    EXPECT_EQ(previous.patternID, 77u);
    EXPECT_EQ(node.patternID, 0u);
    // Only the pattern ID is cleared. The triangle index keeps its 4, so it cannot serve alone as
    // a sign of being glued.
    EXPECT_EQ(node.iGluedPatternTriangleIndex, 4);
    EXPECT_FALSE(node.IsGlued());
    node.MoveBy(vec3(1.0f, 2.0f, 3.0f), false);
    EXPECT_FLOAT_EQ(node.GetWorldPosition().y, 2.0f);
}

} // namespace
