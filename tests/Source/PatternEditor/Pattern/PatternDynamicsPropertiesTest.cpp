/*
 * Tests how the dynamics record of a pattern is saved to and loaded from a KqVariantMap, and how
 * it is read from older text and binary streams. Loading can pick one of two thicknesses by
 * resolution and also passes both on to the Library's resolution sets. Reading a legacy stream can
 * fill the fabric's physical properties as well, because the old layouts kept them together.
 * Stream tests write to a file, rewind it and then read it with a given version number.
 */
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "PatternFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/layouts/DynamicsStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::StoringDynamics;

namespace {

// Owns a temporary file that is closed with the object. The destructor checks for null because
// tmpfile may fail to open one.
struct TempStream {
    FILE* file = std::tmpfile();
    ~TempStream()
    {
        if (file)
            std::fclose(file);
    }
    FILE* Text(const char* text)
    {
        std::fputs(text, file);
        // A stream opened for both writing and reading must be repositioned between the two; this
        // also puts the reader at the first character.
        std::rewind(file);
        return file;
    }
};

// Holds only the two-value array, without the single thickness key, so whatever thickness is
// loaded must come from the array.
KqVariantMap ThicknessArray(float first, float second)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "arrAdditionalCollisionThicknessArray",
                       KqVariantFromArray({KqVariantFromFloat(first), KqVariantFromFloat(second)}));
    return map;
}

// A minimal main frame for the Library that always hands out number 1. The Library is given a bare
// pointer to it, so a test has to take it back before the frame is destroyed.
class NumberingFrame : public MainFrameBase {
public:
    int GetNextCustomResolutionNumber() override { return 1; }
};

} // namespace

TEST(DynamicsRecord, SavesNineKeysAndAnEmptyMapChangesNothing)
{
    PatternDynamicsProperties dynamics;
    KqVariantMap map;
    dynamics.Save(map);
    EXPECT_EQ(map.Size(), 9u);
    float value = 0;
    bool flag = false;
    // Starts at a value the record does not hold, so the 0 below must really have come from the
    // map.
    int layer = -1;
    EXPECT_TRUE(KqVariantMapGetFloat(map, "fLu", value) && value == 1.0f);
    EXPECT_TRUE(KqVariantMapGetInt(map, "iLayer", layer) && layer == 0);
    EXPECT_TRUE(KqVariantMapGetBool(map, "bActive", flag) && flag);
    EXPECT_TRUE(KqVariantMapGetFloat(map, "fAdditionalCollisionThickness", value) && value == 2.5f);
    EXPECT_TRUE(KqVariantMapGetFloat(map, "fSolidifyIntensity", value) && value == 170000.0f);

    PatternDynamicsProperties changed;
    changed.fLu = 0.9f;
    changed.iLayer = 2;
    changed.bFreeze = true;
    changed.fPressure = 3.0f;
    KqVariantMap saved;
    changed.Save(saved);
    PatternDynamicsProperties read;
    read.Load(0, saved, 0, true);
    EXPECT_EQ(read.fLu, 0.9f);
    EXPECT_EQ(read.iLayer, 2);
    EXPECT_TRUE(read.bFreeze);
    EXPECT_TRUE(read.IsFrozen());
    EXPECT_FALSE(read.IsDeactivated());

    // Keys missing from the map leave their fields as they are: the pressure of 3 from the load
    // before is kept, not set back to a default.
    read.Load(0, KqVariantMap(), 0, true);
    EXPECT_EQ(read.fPressure, 3.0f);
    // With both flags cleared the record counts as deactivated; above, active and frozen, it did
    // not.
    read.bActive = false;
    read.bFreeze = false;
    EXPECT_TRUE(read.IsDeactivated());
}

TEST(DynamicsRecord, PerResolutionThicknesses)
{
    struct Case {
        float first, second;
        int resolution;
        bool garment;
        float expected;
    };
    // A second value of -1 is not used, and the first serves instead: {3, -1} gives 3 at
    // resolution 1. With {2, 4} at resolution 1 the second value is taken only when the garment
    // flag is set, giving 4, and otherwise 2.
    const Case cases[] = {
        {3.0f, -1.0f, 1, true, 3.0f}, {3.0f, -1.0f, 0, true, 3.0f}, {3.0f, -1.0f, 1, false, 3.0f},
        {2.0f, 4.0f, 1, true, 4.0f},  {2.0f, 4.0f, 1, false, 2.0f},
    };
    for (const Case& c : cases) {
        PatternDynamicsProperties dynamics;
        dynamics.Load(0, ThicknessArray(c.first, c.second), c.resolution, c.garment);
        EXPECT_EQ(dynamics.fAdditionalCollisionThickness, c.expected) << c.first << " " << c.second;
    }

    // Another length than two: the single value is read instead.
    KqVariantMap three;
    KqVariantMapInsert(three, "arrAdditionalCollisionThicknessArray",
                       KqVariantFromArray({KqVariantFromFloat(1), KqVariantFromFloat(2), KqVariantFromFloat(3)}));
    KqVariantMapInsert(three, "fAdditionalCollisionThickness", KqVariantFromFloat(1.5f));
    PatternDynamicsProperties dynamics;
    dynamics.Load(0, three, 0, true);
    EXPECT_EQ(dynamics.fAdditionalCollisionThickness, 1.5f);
}

TEST(DynamicsRecord, ResolutionSetsReceiveBothValues)
{
    Library* library = Library::GetInstance();
    NumberingFrame frame;
    library->SetMainFrame(&frame);
    library->InitPlugIns(0);
    library->SetPlugInEnabled(75, true);
    QuilvanixTest::TestPattern pattern;
    ResGarmentData* first = library->GetDefaultResolutionItem(false);
    ResGarmentData* second = library->GetDefaultResolutionItem(true);
    ASSERT_TRUE(first && second);
    // The sets find a pattern by its ID, so it needs an entry in both before the load can store
    // anything there.
    ASSERT_TRUE(first->AddEntry(pattern.GetID()));
    ASSERT_TRUE(second->AddEntry(pattern.GetID()));

    PatternDynamicsProperties dynamics;
    // Both sets are filled whichever resolution is being loaded: the first gets 2 and the second
    // 4, although resolution 1 is asked for.
    dynamics.Load(pattern.GetID(), ThicknessArray(2.0f, 4.0f), 1, true);
    EXPECT_EQ(first->GetPatternEntries()[0].collisionThickness, 2.0f);
    EXPECT_EQ(second->GetPatternEntries()[0].collisionThickness, 4.0f);

    // A pattern without an entry is left out of the sets, not an error.
    QuilvanixTest::TestPattern unlisted;
    // The record still takes its own thickness, 5 at resolution 0, and no entry is added for the
    // unlisted pattern.
    dynamics.Load(unlisted.GetID(), ThicknessArray(5.0f, 6.0f), 0, true);
    EXPECT_EQ(dynamics.fAdditionalCollisionThickness, 5.0f);
    EXPECT_EQ(first->GetPatternEntries().size(), 1u);
    // The frame is a local variable, so the Library singleton must drop its pointer before the
    // test returns.
    library->SetMainFrame(nullptr);
}

TEST(DynamicsLegacy, OldTextLinesFillTheFabric)
{
    struct Case {
        int version;
        const char* line;
        const char* name;
        float buk;
    };
    // The fifth number of the older lines is the bending value, and its scale depends on the
    // version: 500 becomes 50000 at 35 and 2000 becomes 100000 at 30, while from 40 on 2000 stays
    // 2000. Version 40 adds a leading 3 and reads the name Wool; version 45 puts a quoted name in
    // front, with no space after it, and that name is used. The last row also ends in a carriage
    // return.
    const Case cases[] = {
        {35, "DynamicsProperties: 0.0003 100 200 300 500 0.1 0.9 0.95 0.7 1 1 3.0\n", "Default", 50000.0f},
        {30, "DynamicsProperties: 0.0003 100 200 300 2000 0.1 0.9 0.95 0.7 1 1 3.0\n", "Default", 100000.0f},
        {40, "DynamicsProperties: 3 0.0003 100 200 300 2000 0.1 0.9 0.95 0.7 1 0 3.0\n", "Wool", 2000.0f},
        {45, "DynamicsProperties: \"My Fabric\"3 0.0003 100 200 300 2000 0.1 0.9 0.95 0.7 0 1 3.0\r\n", "My Fabric",
         2000.0f},
    };
    for (const Case& c : cases) {
        TempStream stream;
        PatternPhysicalProperty fabric;
        // Set to values that no row expects, so the name checked below must have been written by
        // the read.
        fabric.qsPhysicalPropertyName = QStringLiteral("Before");
        fabric.enFabricType = 9;
        StoringDynamics dynamics;
        EXPECT_TRUE(dynamics.ReadLegacyStream(stream.Text(c.line), c.version, &fabric)) << c.version;
        EXPECT_EQ(fabric.qsPhysicalPropertyName, c.name) << c.version;
        // A single number in the line fills the bending stiffness of both directions.
        EXPECT_EQ(fabric.fBuK, c.buk) << c.version;
        EXPECT_EQ(fabric.fBvK, c.buk) << c.version;
        EXPECT_EQ(fabric.fSvK, 200.0f);
        EXPECT_FLOAT_EQ(fabric.fBuLR, 0.7f);
        EXPECT_FLOAT_EQ(dynamics.fLv, 0.95f);
        EXPECT_EQ(dynamics.iLayer, 0);
        EXPECT_FLOAT_EQ(dynamics.fAdditionalCollisionThickness, 2.5f);
    }
}

TEST(DynamicsLegacy, BinaryVersion60HasNoLaterFields)
{
    QuilvanixTest::DynamicsFields fields;
    // A new record is active, so finding it inactive afterwards shows that the flag was read from
    // the stream.
    fields.active = false;
    QuilvanixTest::StreamFile stream(QuilvanixTest::DynamicsStream(60, fields));

    auto fabric = std::make_shared<Fabric>();
    // A copy from before the read. Friction and buckling stiffness are not in version 60 and must
    // still match it, while the name, type and bending change.
    PatternPhysicalProperty before = fabric->GetPhysicalProperty();
    StoringDynamics dynamics;
    EXPECT_TRUE(dynamics.ReadLegacyStream(stream.get(), 60, fabric));
    const PatternPhysicalProperty after = fabric->GetPhysicalProperty();
    EXPECT_EQ(after.qsPhysicalPropertyName, "Cotton Twill");
    EXPECT_EQ(after.enFabricType, 2);
    EXPECT_EQ(after.fBvK, 400.0f);
    EXPECT_EQ(after.fFriction, before.fFriction);
    EXPECT_EQ(after.fBucklingStiffnessU, before.fBucklingStiffnessU);
    EXPECT_FALSE(dynamics.bActive);
    EXPECT_FALSE(dynamics.bFreeze);
    EXPECT_EQ(dynamics.fPressure, 0.0f);
    EXPECT_EQ(dynamics.iLayer, 0);
    EXPECT_FLOAT_EQ(dynamics.fAdditionalCollisionThickness, 2.5f);
}

TEST(DynamicsLegacy, CurrentBinaryLayoutAndTheThicknessBoundary)
{
    QuilvanixTest::DynamicsFields fields;
    fields.lu = 0.9f;
    fields.lv = 0.8f;
    fields.layer = 2;
    fields.active = true;
    struct Case {
        int version;
        float thickness;
        int layer;
    };
    // The same fields are written for all three versions. The thickness reads 0.5 lower at 245 and
    // 250 than at 266, and the layer 2 is read at 250 and 266 but stays 0 at 245.
    for (const Case& c : {Case{250, 2.5f, 2}, Case{266, 3.0f, 2}, Case{245, 2.5f, 0}}) {
        QuilvanixTest::StreamFile stream(QuilvanixTest::DynamicsStream(c.version, fields));
        PatternPhysicalProperty fabric;
        // A marker value: these versions must leave the fabric's stretch stiffness alone, so it is
        // still 42 after the read.
        fabric.fSuK = 42.0f;
        StoringDynamics dynamics;
        EXPECT_TRUE(dynamics.ReadLegacyStream(stream.get(), c.version, &fabric));
        EXPECT_FLOAT_EQ(dynamics.fAdditionalCollisionThickness, c.thickness) << c.version;
        EXPECT_EQ(dynamics.iLayer, c.layer) << c.version;
        EXPECT_EQ(dynamics.fPressure, 7.0f);
        EXPECT_TRUE(dynamics.bFreeze);
        EXPECT_EQ(fabric.fSuK, 42.0f);
    }
}

TEST(DynamicsLegacy, ATruncatedStreamKeepsTheRest)
{
    TempStream stream;
    // Only the first float is written, so the read runs out at the second field. The 0.5 already
    // read stays in fLu, the later fields keep their defaults, and the call reports failure.
    WriteStreamFloat(stream.file, 0.5f);
    std::rewind(stream.file);
    StoringDynamics dynamics;
    // No fabric is given here. The cast names the overload that takes a bare property record, as
    // another one takes a shared Fabric.
    EXPECT_FALSE(dynamics.ReadLegacyStream(stream.file, 270, static_cast<PatternPhysicalProperty*>(nullptr)));
    EXPECT_EQ(dynamics.fLu, 0.5f);
    EXPECT_EQ(dynamics.fLv, 1.0f);
    EXPECT_TRUE(dynamics.bActive);
}
