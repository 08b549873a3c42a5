#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Simulation/Base/KqVariant.h"
#include "Source/Ingredient/KqColor.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

TEST(KqColor, StartsAsUnnamedOpaqueBlack)
{
    KqColor color(0.25f, 0.5f, 0.75f, 0.5f);
    EXPECT_EQ(color.GetName(), QStringLiteral("(None)"));
    color.SetRGB(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(color.GetAlpha(), 0.5f);
    color.SetName(QStringLiteral("Red"));
    color.Reset();
    EXPECT_EQ(color, KqColor(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(KqColor, EqualityNeedsTheNameAndEveryComponent)
{
    KqColor first(0.1f, 0.2f, 0.3f, 1.0f);
    KqColor second = first;
    EXPECT_EQ(first, second);
    second.SetName(QStringLiteral("Sky"));
    EXPECT_NE(first, second);
    second = first;
    second.SetBlue(0.30001f);
    EXPECT_NE(first, second);
    // Not a number is equal to nothing, itself included.
    first.SetGreen(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(first, first);
}

TEST(KqColor, ReadsBackWhatItSavesAndKeepsWhatTheMapLacks)
{
    KqColor saved(0.1f, 0.2f, 0.3f, 0.4f);
    saved.SetName(QStringLiteral("Dusk"));
    KqVariantMap map;
    saved.Save(map);
    KqColor loaded;
    loaded.Load(map);
    EXPECT_EQ(loaded, saved);

    KqVariantMap nameOnly;
    KqColor named;
    named.SetName(QStringLiteral("Only a name"));
    named.Save(nameOnly);
    KqVariantMapRemove(nameOnly, "v4Color");
    loaded.Load(nameOnly);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Only a name"));
    EXPECT_EQ(loaded.GetRed(), 0.1f);
    EXPECT_EQ(loaded.GetAlpha(), 0.4f);
}

TEST(KqColor, AComponentThatIsNoNumberIsRefused)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "v4Color", KqVariantFromVec4(vec4(0.5f, std::nanf(""), 0.5f, 1.0f)));
    KqColor color(0.1f, 0.2f, 0.3f, 0.4f);
    QuilvanixTest::WarningCapture warnings;
    color.Load(map);
    EXPECT_EQ(color, KqColor(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(warnings.Warnings().size(), 1);
}
