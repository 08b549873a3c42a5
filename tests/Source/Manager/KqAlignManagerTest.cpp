// The alignment manager's offsets: whole shapes by their boxes, selected
// lines as one rigid move, single points each onto the target line.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Manager/KqAlignManager.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Patterns take the Library's fabric when they are made.
class KqAlignManagerTest : public QuilvanixTest::WithFabric {};

std::unique_ptr<Pattern> Square(float x, float y, float side)
{
    return std::make_unique<Pattern>(std::vector<vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

BoundingRectangle Box(const vec2& low, const vec2& high)
{
    BoundingRectangle box;
    box.SetCorners(low, high);
    return box;
}

std::vector<vec2> Offsets(std::vector<ShapePointLine>& entries, const BoundingRectangle& box, uint16_t mode)
{
    const std::vector<mat3> matrices(entries.size(), Mat3Identity());
    KqAlignManager manager(entries, matrices, box, mode);
    manager.Align();
    std::vector<vec2> out;
    manager.CollectOffsets(out);
    return out;
}

void ExpectOffsets(const std::vector<vec2>& got, const std::vector<vec2>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(got[i].y, expected[i].y) << i;
    }
}

TEST_F(KqAlignManagerTest, WholeShapesMoveByTheirBoxesOntoTheTarget)
{
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<ShapePointLine> entries;
    for (float x : {10.0f, 40.0f, 70.0f}) {
        patterns.push_back(Square(x, x, 20.0f));
        patterns.back()->Select();
        entries.emplace_back(patterns.back().get(), 0);
    }
    const BoundingRectangle reference = Box(vec2(10, 10), vec2(90, 90));
    ExpectOffsets(Offsets(entries, reference, 0), {{0, 0}, {-30, 0}, {-60, 0}});
    ExpectOffsets(Offsets(entries, reference, 2), {{60, 0}, {30, 0}, {0, 0}});
    // Top is the larger y, bottom the smaller.
    ExpectOffsets(Offsets(entries, reference, 3), {{0, 60}, {0, 30}, {0, 0}});
    ExpectOffsets(Offsets(entries, reference, 5), {{0, 0}, {0, -30}, {0, -60}});
    ExpectOffsets(Offsets(entries, reference, 4), {{0, 30}, {0, 0}, {0, -30}});

    // A single shape centred on its own box stays.
    std::vector<ShapePointLine> one{entries.front()};
    ExpectOffsets(Offsets(one, Box(vec2(10, 10), vec2(30, 30)), 1), {{0, 0}});
}

TEST_F(KqAlignManagerTest, SelectedLinesMoveRigidlyAndLonePointsEachOntoTheLine)
{
    // Points at x = 12, 15 and 30 of a shape whose fourth point stays out.
    auto shape = std::make_unique<Pattern>(std::vector<vec2>{{12, 0}, {15, 50}, {30, 20}, {50, -40}});
    const BoundingRectangle reference = Box(vec2(10, -40), vec2(50, 50));
    PointList& points = shape->GetPointList();
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        points[i]->Select();
    std::vector<ShapePointLine> entries{ShapePointLine(shape.get(), 0)};
    ExpectOffsets(Offsets(entries, reference, 0), {{-2, 0}, {-5, 0}, {-20, 0}});

    // As the ends of selected lines they keep their places to each other.
    LineList& lines = shape->GetLineList();
    ASSERT_EQ(lines.size(), 4u);
    lines[0]->Select();
    lines[1]->Select();
    ExpectOffsets(Offsets(entries, reference, 0), {{-2, 0}, {-2, 0}, {-2, 0}});
}

TEST_F(KqAlignManagerTest, AShapeWithNothingSelectedContributesNothing)
{
    auto shape = Square(0, 0, 10);
    std::vector<ShapePointLine> entries{ShapePointLine(shape.get(), 0)};
    EXPECT_TRUE(Offsets(entries, Box(vec2(-5, -5), vec2(5, 5)), 0).empty());
}

} // namespace
