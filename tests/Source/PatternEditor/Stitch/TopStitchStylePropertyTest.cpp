#include <gtest/gtest.h>

#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/TestEnvironment.h"

using Quilvane::TopStitchStyleProperty;

TEST(TopStitchStyleProperty, ConstructionSetsTheLibraryTexts)
{
    TopStitchStyleProperty unnamed;
    EXPECT_EQ(unnamed.GetName(), "Topstitch");
    EXPECT_EQ(unnamed.GetType(), 42);
    EXPECT_EQ(unnamed.GetDefaultItemName(), "Default Topstitch");
    EXPECT_EQ(unnamed.GetNameStem(), "Topstitch");
    EXPECT_TRUE(unnamed.IsStitchObject());

    EXPECT_EQ(TopStitchStyleProperty(QStringLiteral("Jeans")).GetName(), "Jeans");
}

TEST(TopStitchStyleProperty, AssignmentCopiesValuesAndNameButNotIdentity)
{
    TopStitchStyleProperty source(QStringLiteral("Jeans"));
    source.SetStitchObject(false);
    source.SetSameMaterial(true);
    TopStitchStyleProperty target;
    target.SetReferCount(1);

    target = source;

    EXPECT_TRUE(target == source);
    EXPECT_FALSE(target.IsStitchObject());
    EXPECT_TRUE(target.UsesSameMaterial());
    EXPECT_EQ(target.GetReferCount(), 1u);
    EXPECT_NE(target.GetID(), source.GetID());
    target.SetReferCount(0);
    EXPECT_TRUE(target != TopStitchStyleProperty(QStringLiteral("Other")));
}
