// The per-segment rows' mixed test: only segments selected themselves count,
// and only when the first shape has one.
#include <gtest/gtest.h>

#include <vector>

#include "PropertyGrid/SelectedLineValues.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "support/widgets/SegmentedPatterns.h"

using namespace Quilvane;
using QuilvanixTest::SegmentEditorsTest;
using QuilvanixTest::SegmentedPattern;

namespace {

// The collector bound to one reader of a line; the test hands it to the row and also calls it
// directly.
constexpr auto kElastic = &CollectSelectedLineValues<bool, &SelectedLineValues::RubberBand>;

Line& OutlineLine(Shape2D& shape, size_t index)
{
    return *shape.GetLineList()[index];
}

} // namespace

TEST_F(SegmentEditorsTest, TheCollectorCountsOnlySegmentsSelectedThemselves)
{
    // Elastic is switched on for one segment of the first shape only, so the two shapes can
    // deliver different values later.
    OutlineLine(first, 0).SetRubberBand(true, 0.8f, 10000000.0f);
    KqCheckboxVT<SegmentedPattern, bool> box(&SegmentedPattern::SetElastic, &SegmentedPattern::GetElastic,
                                             &SegmentedPattern::SetElasticValues, kElastic, QStringLiteral("Elastic"),
                                             true, nullptr);

    PropertyValueSet<bool> values;
    kElastic(box, values, {&first, &second});
    EXPECT_TRUE(values.empty()) << "no segment selected";

    OutlineLine(first, 0).Select();
    // Order matters: twin leads the list without a selected segment, so nothing is collected
    // although the shape after it has one.
    kElastic(box, values, {&twin, &first});
    EXPECT_TRUE(values.empty()) << "the first shape has no selected segment";
    OutlineLine(second, 0).Select();
    kElastic(box, values, {&first, &second});
    // Each shape now has one selected segment, with elastic set on just the first shape's, which
    // gives two values.
    EXPECT_EQ(values.size(), 2u);

    OutlineLine(first, 0).Deselect();
    OutlineLine(second, 0).Deselect();
}

TEST(SelectedLineValues, TheRowsReadTheirUnits)
{
    QuilvanixTest::AddTestFabric();
    Pattern pattern(QuilvanixTest::kSquare);
    Line& line = *pattern.GetLineList()[0];
    // Both units drop the fraction: 0.507 is 50.7 percent and reads 50, and 12900000 is 12.9
    // million and reads 12.
    line.SetRubberBand(true, 0.507f, 12900000.0f);
    EXPECT_EQ(SelectedLineValues::RubberBandRatio(line), 50);
    EXPECT_EQ(SelectedLineValues::RubberBandStrength(line), 12);
    // With the side geometry off, the stored 40 reads as 0; switched on below, the same 40 comes
    // through.
    line.SetSideGeometry(false, 40, 0);
    EXPECT_EQ(SelectedLineValues::SideRadiusPercent(line), 0);
    line.SetSideGeometry(true, 40, 1);
    EXPECT_EQ(SelectedLineValues::SideRadiusPercent(line), 40);
    EXPECT_TRUE(SelectedLineValues::DoubleSide(line));
}
