/*
 * Checks that ModelParameter's fields survive a trip through a KqVariantMap, and that Load
 * replaces a field only when its key holds a usable value of the expected type. Save fills the map
 * by key and Load reads it into another object, so the values compared came through the record.
 */
#include <limits>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Avatar/ModelParameter.h"

using namespace Quilvane;

namespace {

// Leaves out ToY and ToZ, because the caller's map sets both.
void ExpectDefaults(const ModelParameter& p)
{
    EXPECT_EQ(p.GetScale(), 1.0f);
    EXPECT_FALSE(p.GetAutoScale());
    EXPECT_EQ(p.GetToX(), 0);
    EXPECT_FALSE(p.GetInvertX());
    EXPECT_FALSE(p.GetInvertY());
    EXPECT_FALSE(p.GetInvertZ());
}

} // namespace

TEST(ModelParameter, RoundTripsThroughItsRecord)
{
    ModelParameter saved;
    saved.SetScale(25.4f);
    saved.SetAutoScale(true);
    saved.SetToX(2);
    saved.SetToY(0);
    saved.SetToZ(1);
    saved.SetInvertY(true);
    saved.SetInvertZ(true);
    KqVariantMap map;
    saved.Save(map);
    // Scale, auto scale, three axes and three inversions make eight entries, InvertX among them
    // though it was never set.
    EXPECT_EQ(map.Size(), 8u);

    ModelParameter loaded;
    loaded.Load(map, 0);
    EXPECT_EQ(loaded.GetScale(), 25.4f);
    EXPECT_TRUE(loaded.GetAutoScale());
    EXPECT_EQ(loaded.GetToX(), 2);
    EXPECT_EQ(loaded.GetToY(), 0);
    EXPECT_EQ(loaded.GetToZ(), 1);
    EXPECT_FALSE(loaded.GetInvertX());
    EXPECT_TRUE(loaded.GetInvertY());
    EXPECT_TRUE(loaded.GetInvertZ());
}

TEST(ModelParameter, MissingOrMistypedKeysKeepTheirFields)
{
    KqVariantMap swapped;
    KqVariantMapInsert(swapped, "iToY", KqVariantFromInt(2));
    KqVariantMapInsert(swapped, "iToZ", KqVariantFromInt(1));
    ModelParameter p;
    p.Load(swapped, 3);
    ExpectDefaults(p);
    EXPECT_EQ(p.GetToY(), 2);
    EXPECT_EQ(p.GetToZ(), 1);

    // A scale stored as an int, or one that is not finite, keeps the scale;
    // a bool stored as a float keeps the switch.
    for (const KqVariant& scale : {KqVariantFromInt(10), KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN())}) {
        KqVariantMap map;
        KqVariantMapInsert(map, "fScale", scale);
        KqVariantMapInsert(map, "bAutoScale", KqVariantFromFloat(1.0f));
        ModelParameter q;
        // Starts away from the default 1, so a Load that reset the scale instead of leaving it
        // would be caught.
        q.SetScale(3.0f);
        q.Load(map, 0);
        EXPECT_EQ(q.GetScale(), 3.0f);
        EXPECT_FALSE(q.GetAutoScale());
    }
}
