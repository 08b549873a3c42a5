/*
 * Checks how a dummy shape gets its kind, and what follows from the kind: line colour, saved
 * record and placement. Shapes are built directly, loaded from variant maps, or derived from
 * another shape as a reference line. Saving nests the general shape record inside the dummy's own
 * map, and loading reads the two levels back. Lists go through an array with one map per dummy,
 * and the caller owns the shapes that a list load creates.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;

namespace {

const std::vector<vec2> kSquare{vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)};

// Compares per component with a tolerance of a few float steps, so a failure names the channel
// that is off.
void ExpectColor(const vec3& actual, const vec3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

} // namespace

TEST(DummyShape2D, ConstructionGivesADummyOfTheKind)
{
    DummyShape2D plain;
    EXPECT_EQ(plain.GetType(), 31);
    EXPECT_EQ(plain.GetDummyType(), DummyPlain);
    EXPECT_EQ(plain.GetLayerForDXF(), 0);
    EXPECT_FALSE(plain.IsHole());
    EXPECT_FALSE(plain.IsRenderFolded());
    EXPECT_EQ(plain.GetSecondStateFlag(), 1);
    ExpectColor(plain.GetLineColor(), GetShapeLineColor(ShapeLineColorKind::ChalkShape));

    // The pattern is declared before the dummy that points to it, so it is destroyed after it.
    QuilvanixTest::FakePattern pattern;
    DummyShape2D chalk(kSquare, &pattern, DummyChalk, true, false);
    EXPECT_EQ(chalk.GetOwnerPattern(), &pattern);
    EXPECT_EQ(chalk.GetPointList().size(), 4u);
    EXPECT_EQ(chalk.GetLineList().size(), 4u);
    ExpectColor(chalk.GetLineColor(), DummyShape2D::GetChalkColor());
}

TEST(DummyShape2D, RecordRoundTrips)
{
    DummyShape2D source(kSquare, nullptr, DummyPointMarker, true, false);
    // A new dummy has layer 0, so the 7 read back below can only have come from the record.
    source.SetLayerForDXF(7);
    KqVariantMap record;
    source.Save(record);
    EXPECT_TRUE(KqVariantMapContains(record, "mapShape2D"));

    DummyShape2D loaded;
    EXPECT_TRUE(loaded.LoadDummy(record, 1000, nullptr, QString()));
    EXPECT_EQ(loaded.GetType(), 31);
    EXPECT_EQ(loaded.GetDummyType(), DummyPointMarker);
    EXPECT_EQ(loaded.GetLayerForDXF(), 7);
    ASSERT_EQ(loaded.GetPointList().size(), 4u);
    EXPECT_EQ(loaded.GetLineList().size(), 4u);
    EXPECT_FLOAT_EQ(loaded.GetPointList()[2]->GetPosition2D().x, source.GetPointList()[2]->GetPosition2D().x);
    EXPECT_EQ(loaded.GetSecondStateFlag(), 1);
}

TEST(DummyShape2D, KindIsReadOnlyFromIntValues)
{
    KqVariantMap shape;
    // Holds just the general shape part, without a kind, so each record below has the kind its
    // case inserts or none.
    DummyShape2D().SaveShape2DRecord(shape);

    struct Case {
        const char* name;
        KqVariant kind; // empty: key absent
        int expected;
        vec3 colour;
    };
    // The last row stores the same number as the chalk row but as an unsigned value. The loader
    // does not convert it and falls back to the plain kind and its colour, just as for an absent
    // key.
    const Case cases[] = {
        {"absent", KqVariant(), DummyPlain, GetShapeLineColor(ShapeLineColorKind::ChalkShape)},
        {"chalk", KqVariantFromInt(DummyChalk), DummyChalk, DummyShape2D::GetChalkColor()},
        {"reference", KqVariantFromInt(DummyReferenceOfShape), DummyReferenceOfShape,
         DummyShape2D::GetReferenceLineColor()},
        {"unsigned", KqVariantFromUInt(DummyChalk), DummyPlain, GetShapeLineColor(ShapeLineColorKind::ChalkShape)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KqVariantMap record;
        KqVariantMapInsert(record, "mapShape2D", KqVariantFromMap(shape));
        // A default-built variant counts as not set, so the first case leaves the key out
        // altogether.
        if (KqVariantIsSet(c.kind))
            KqVariantMapInsert(record, "enDummyType", c.kind);
        DummyShape2D dummy;
        dummy.LoadDummy(record, 1000, nullptr, QString());
        EXPECT_EQ(dummy.GetDummyType(), c.expected);
        ExpectColor(dummy.GetLineColor(), c.colour);
    }
}

TEST(DummyShape2D, ListLoadSkipsItemsThatAreNotMaps)
{
    DummyShape2DList saved;
    DummyShape2D first(kSquare, nullptr, DummyPlain, true, false);
    // The list takes the address of a local, so it must not delete its items when it goes out of
    // scope.
    saved.push_back(&first);
    KqVariantArray list;
    saved.Save(list);
    ASSERT_EQ(list.size(), 1u);
    // A bare integer is no dummy record: of the two items now in the array, one is loaded and this
    // one is passed over without leaving a null entry.
    list.push_back(KqVariantFromInt(3));

    DummyShape2DList loaded;
    loaded.Load(list, 1000, nullptr, QString());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->GetPointList().size(), 4u);
    // The load allocated these shapes and the list does not free them, so the test has to.
    for (DummyShape2D* dummy : loaded)
        delete dummy;
}

TEST(DummyShape2D, ReferenceLinesTakeTheirKindFromTheSource)
{
    QuilvanixTest::FakePattern pattern;
    pattern.BuildPolygon(kSquare, nullptr, true, false, false);
    Shape2D plain;
    plain.BuildPolygon(kSquare, nullptr, true, false, false);
    mat3 moved = plain.GetLocalMatrix();
    moved[6] = 25.0f;
    plain.SetLocalMatrix(moved);

    // The kind depends on what the source is: a pattern and a plain shape give the two reference
    // kinds, and a reference line passes its own kind on. Another dummy, such as a point marker,
    // gives a plain one.
    DummyShape2D fromPattern(pattern, &pattern);
    DummyShape2D fromPlain(plain, &pattern);
    DummyShape2D fromKind5(fromPattern, &pattern);
    DummyShape2D fromKind6(fromPlain, &pattern);
    // The source is a temporary that dies at the end of this statement; the checks below read the
    // new line alone.
    DummyShape2D fromMarker(DummyShape2D(kSquare, nullptr, DummyPointMarker, true, false), &pattern);

    EXPECT_EQ(fromPattern.GetDummyType(), DummyReferenceOfPattern);
    EXPECT_EQ(fromPlain.GetDummyType(), DummyReferenceOfShape);
    EXPECT_EQ(fromKind5.GetDummyType(), DummyReferenceOfPattern);
    EXPECT_EQ(fromKind6.GetDummyType(), DummyReferenceOfShape);
    EXPECT_EQ(fromMarker.GetDummyType(), DummyPlain);
    EXPECT_EQ(fromPattern.GetName(), QStringLiteral("Reference Line"));
    EXPECT_EQ(fromPattern.GetPointList().size(), 4u);
    // Only a plain shape (or a kind-6 copy) hands over its placement.
    EXPECT_FLOAT_EQ(fromPlain.GetLocalMatrix()[6], 25.0f);
    EXPECT_FLOAT_EQ(fromKind6.GetLocalMatrix()[6], 25.0f);
    EXPECT_FLOAT_EQ(fromPattern.GetLocalMatrix()[6], 0.0f);
}
