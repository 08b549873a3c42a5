/*
 * Checks that GraphicOption's shared instance starts with the tested options off and zero samples,
 * and that destroying it discards earlier settings. The instance outlives a single test, so the
 * test destroys it first and last to stay independent of its neighbours.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/SceneGraph/GraphicOption.h"

using namespace Quilvane;

TEST(GraphicOption, StartsOffAndComesBackFreshAfterDestruction)
{
    GraphicOption::DestroyInstance();
    GraphicOption* options = GraphicOption::GetInstance();
    EXPECT_FALSE(options->GetViewShadow());
    EXPECT_FALSE(options->GetUseShader());
    EXPECT_FALSE(options->GetUseVBOs());
    EXPECT_FALSE(options->GetUseNormalBump());
    EXPECT_FALSE(options->GetUsePremultipliedAlpha());
    EXPECT_EQ(options->GetSamples(), 0);
    options->SetUseShader(true);
    options->SetSamples(8);
    EXPECT_TRUE(GraphicOption::GetInstance()->GetUseShader());
    GraphicOption::DestroyInstance();
    EXPECT_FALSE(GraphicOption::GetInstance()->GetUseShader());
    EXPECT_EQ(GraphicOption::GetInstance()->GetSamples(), 0);
    GraphicOption::DestroyInstance();
}
