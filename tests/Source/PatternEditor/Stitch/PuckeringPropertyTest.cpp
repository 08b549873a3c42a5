#include <gtest/gtest.h>

#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "support/TestEnvironment.h"

using Quilvane::PuckeringProperty;

TEST(PuckeringProperty, ConstructionSetsTheLibraryTexts)
{
    PuckeringProperty named(QStringLiteral("Puckering 3"));
    EXPECT_EQ(named.GetName(), "Puckering 3");
    EXPECT_EQ(named.GetType(), 62);
    EXPECT_EQ(named.GetDefaultItemName(), "Default Puckering");
    EXPECT_EQ(named.GetNameStem(), "Puckering");
    EXPECT_TRUE(named.GetThirdText().isEmpty());
    EXPECT_EQ(named.GetPresetName(), "cotton_seam_puckering.jpg");
    EXPECT_EQ(named.GetIntensity(), 10);

    PuckeringProperty unnamed;
    EXPECT_TRUE(unnamed.GetName().isEmpty());
    EXPECT_EQ(unnamed.GetType(), 62);
}

TEST(PuckeringProperty, AssignmentCopiesTheLookButNotNameOrIdentity)
{
    PuckeringProperty source(QStringLiteral("Satin"));
    source.SetDensity(70);
    source.SetHeight(3.5f);
    source.SetLockAspectRatio(true);
    source.MarkDefault();

    PuckeringProperty target(QStringLiteral("Denim"));
    target.SetReferCount(2);
    target.SetListed(false);
    const unsigned int id = target.GetID();

    target = source;

    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.GetName(), "Denim");
    EXPECT_EQ(target.GetDensity(), 70);
    // Lines that share the style keep holding it.
    EXPECT_EQ(target.GetReferCount(), 2u);
    EXPECT_EQ(target.GetID(), id);
    EXPECT_FALSE(target.IsListed());
    EXPECT_FALSE(target.IsDefault());
    target.SetReferCount(0);

    const PuckeringProperty copy(source);
    EXPECT_NE(copy.GetID(), source.GetID());
    EXPECT_TRUE(copy == source);
}

TEST(PuckeringProperty, EqualityIgnoresNameAndLegacyWidth)
{
    PuckeringProperty a(QStringLiteral("Same"));
    PuckeringProperty b(QStringLiteral("Same"));
    b.SetName(QStringLiteral("Other"));
    b.SetLegacyWidth(9);
    EXPECT_TRUE(a == b);

    b.SetStitchDistance(1.5f);
    EXPECT_TRUE(a != b);
}

TEST(PuckeringProperty, IntensityStepsOverZero)
{
    PuckeringProperty style;
    style.SetIntensity(0);
    EXPECT_EQ(style.GetIntensity(), -1);
    style.SetIntensity(0);
    EXPECT_EQ(style.GetIntensity(), 1);
    style.SetIntensity(-4);
    EXPECT_EQ(style.GetIntensity(), -4);
}
