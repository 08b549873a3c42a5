#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// The strip of 2 × 2 squares of 10 mm (four triangles).
class TackLineTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        strip = QuilvanixTest::MakeStripPattern();
    }
    TackLinePoint* Point(int triangle) { return new TackLinePoint(strip.get(), triangle, vec3(1, 0, 0), 1); }
    std::unique_ptr<Pattern> strip;
};

} // namespace

// A point keeps its weights on its triangle and sits where they say on the
// pattern's cloth and, as a local position, in the pattern's frame.
TEST_F(TackLineTest, PointsLieOnTheirTriangle)
{
    TackLinePoint point(strip.get(), 1, vec3(-0.5f, 0.5f, 1.0f), TackLinePoint::kCurve);
    const vec3 w = point.GetBarycentric();
    EXPECT_GE(std::min({w.x, w.y, w.z}), 0.0f);
    EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-6f);
    EXPECT_TRUE(point.IsPlaced());
    // Triangle 1 is (0, 4, 3): (0, 0), (10, 10), (0, 10).
    TackLinePoint corner(strip.get(), 1, vec3(0, 1, 0), TackLinePoint::kStraight);
    EXPECT_FLOAT_EQ(corner.GetPosition3D().x, 10.0f);
    EXPECT_FLOAT_EQ(corner.GetPosition3D().y, 10.0f);
    EXPECT_FLOAT_EQ(corner.GetLocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(corner.GetLocalPosition().y, 10.0f);
    // A copy is a new element with the same placement and no holders.
    corner.AddRef();
    const TackLinePoint copy(corner);
    EXPECT_NE(copy.GetID(), corner.GetID());
    EXPECT_EQ(copy.GetTriangleIndex(), 1);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(corner.Release(), 0);
    // No mesh, or a triangle the mesh lacks: not placed.
    for (const TackLinePoint& p : {TackLinePoint(), TackLinePoint(strip.get(), 4, vec3(1, 0, 0), 1),
                                   TackLinePoint(strip.get(), -1, vec3(1, 0, 0), 1)})
        EXPECT_FALSE(p.IsPlaced());
}

// A pair is placed while both lines have pick points and all their draw
// points are placed; the lines renumber, reverse and free what they own.
TEST_F(TackLineTest, PairsArePlacedWhileBothLinesAre)
{
    TackLinePair pair;
    EXPECT_FALSE(pair.IsPlacementValid());
    std::vector<TackLinePoint*> points;
    for (int l = 0; l < 2; ++l) {
        for (int t = 0; t < 3; ++t) {
            points.push_back(Point(t));
            pair.GetLine(l).AddDrawPoint(points.back(), true);
            // The middle point is drawn only.
            if (t != 1)
                pair.GetLine(l).AddPickPoint(points.back(), false);
        }
        pair.GetLine(l).Renumber();
    }
    EXPECT_TRUE(pair.IsPlacementValid());
    TackLine& line = pair.GetLine(0);
    EXPECT_EQ(line.GetPickPoint(1), points[2]);
    EXPECT_EQ(line.GetPickPoint(2), nullptr);
    EXPECT_EQ(points[2]->GetPickPointIndex(), 1);
    EXPECT_EQ(points[2]->GetDrawPointIndex(), 2);
    EXPECT_TRUE(points[0]->IsAnchor());
    EXPECT_FALSE(points[1]->IsAnchor());
    line.Reverse();
    EXPECT_EQ(points[2]->GetPickPointIndex(), 0);
    EXPECT_EQ(points[2]->GetDrawPointIndex(), 0);
    EXPECT_EQ(line.CollectDrawPositions().size(), 3u);

    // A draw point off the mesh unplaces its line and the pair.
    pair.GetLine(1).GetDrawPoint(1)->Place(strip.get(), 7, vec3(1, 0, 0));
    EXPECT_TRUE(pair.GetLine(0).IsPlacementValid());
    EXPECT_FALSE(pair.IsPlacementValid());

    // Removing a range releases without deleting: the caller hands the
    // points on.
    TackLinePoint* first = line.GetDrawPoint(0);
    TackLinePoint* second = line.GetDrawPoint(1);
    TackLine::RemoveRange(first, second, line.DrawPointList(), true);
    EXPECT_EQ(line.GetDrawPoints().size(), 1u);
    EXPECT_EQ(first->GetRefCount(), 0);
    line.PickPointList().erase(line.PickPointList().begin());
    delete first;
    delete second;
}
