// The print's record: its fabric shape, outline, placement and render kind
// written, read into a fresh print and written again unchanged.
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Shape/Shape2DFixtures.h"
#include "support/TapingPlaceholder.h"

using namespace Quilvane;
using QuilvanixTest::Matrix;
using QuilvanixTest::Square;

TEST(PrintTextureRecord, WrittenPrintReadsBackAndWritesTheSameRecord)
{
    PrintTexture written(true);
    written.BuildPolygon(Square(5.0f, 5.0f, 20.0f), nullptr, true, false, false);
    written.SetLocalMatrix(Matrix(1, 0, 0, 1, 30.0f, -12.0f));
    written.SetRenderType(2);
    KqVariantMap map;
    written.Save(map);
    KqVariantMap stored;
    ASSERT_TRUE(KqVariantFromMap(map).toMap(stored));

    PrintTexture read(true);
    ASSERT_TRUE(read.LoadPrint(stored, 1000, QString()));
    EXPECT_EQ(read.GetRenderType(), 2);
    EXPECT_EQ(read.GetPointList().size(), 4u);
    EXPECT_EQ(read.GetLocalMatrix()[6], 30.0f);
    EXPECT_EQ(read.GetLocalMatrix()[7], -12.0f);
    // Written again, the record is the same (but for the names its lines
    // give their placeholder fabrics).
    KqVariantMap again;
    read.Save(again);
    EXPECT_EQ(KqVariantMapFind(again, "mapFabricShape2D"), KqVariantMapFind(map, "mapFabricShape2D"));
    EXPECT_EQ(KqVariantMapFind(again, "enRenderType"), KqVariantMapFind(map, "enRenderType"));
    KqVariantMap shapeWritten;
    KqVariantMap shapeAgain;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapShape2D", shapeWritten));
    ASSERT_TRUE(KqVariantMapGetMap(again, "mapShape2D", shapeAgain));
    EXPECT_EQ(QuilvanixTest::WithFixedTapingPlaceholders(shapeAgain),
              QuilvanixTest::WithFixedTapingPlaceholders(shapeWritten));
}
