/*
 * Exercises hit testing on 2D outlines: picks on one shape by flag, nearest-line picks over a
 * shape and its children, picks across a pattern list, the gathering of graded points, and the
 * collapse of button bounds onto an anchor. A pick returns the shape that answered, while the
 * point, line, parameter and distance it hit are read back from the shape afterwards, so those
 * expectations belong to the call just before them. Edit mode and pixel size come from the
 * services object of the fixture, which tests change between picks. Cursor places are mostly
 * derived from the bounds, which must be refreshed once the outline is built or changed.
 */
#include <cfloat>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::RecordingShapeServices;
using QuilvanixTest::Rect;

namespace {

// Answers true to the one query that sets a piping pattern apart. The inherited constructors let
// MakePattern build it from corners just like a plain Pattern.
class PipingPattern : public Pattern {
public:
    using Pattern::Pattern;
    bool IsPipingPattern() const override { return true; }
};

// The framework builds a new fixture for each test, so an edit mode set in one test does not carry
// over into the next.
class Shape2DPickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs ahead of the test body, so the library already holds a fabric when the first
        // pattern is built.
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        // One pixel is one world unit, so pixel distances can be added straight to world
        // coordinates: top + 40 is 40 px above the edge.
        services.pixelSize = 1.0f;
    }

    // The pattern with its bounds refreshed, as the 2D view keeps them.
    template <typename P = Pattern>
    std::unique_ptr<P> MakePattern(float x0, float y0, float x1, float y1)
    {
        // The bounds are refreshed once, for the rectangle as built. A test that changes the
        // outline later has to refresh them again before it picks.
        auto pattern = std::make_unique<P>(Rect(x0, y0, x1, y1));
        pattern->RefreshBounds(true, false);
        return pattern;
    }

    RecordingShapeServices services;
};

} // namespace

TEST_F(Shape2DPickTest, LabelBandAboveTheTopEdgeStillReachesTheLineTest)
{
    auto pattern = MakePattern(0, 0, 100, 100);
    const float top = pattern->GetBounds().GetMax().y;
    const float midX = pattern->GetBounds().GetCenter().x;

    // 40 px above the top edge lies in the label band: the line pick runs.
    EXPECT_EQ(pattern->Pick(vec2(midX, top + 40), 50, false, Shape2D::kPickLines, nullptr, false), pattern.get());
    EXPECT_NE(pattern->GetPickedLine(), nullptr);
    // The cursor is 40 above the edge, inside the tolerance of 50, and the distance is measured to
    // the edge itself, not to the band.
    EXPECT_NEAR(pattern->GetPickDistance(), 40.0f, 1e-3f);
    // 60 px above is outside the band: nothing is tested, whatever the
    // tolerance.
    EXPECT_EQ(pattern->Pick(vec2(midX, top + 60), 1000, false, Shape2D::kPickLines, nullptr, false), nullptr);
    // A miss also drops the line remembered from the successful pick above.
    EXPECT_EQ(pattern->GetPickedLine(), nullptr);
    // 27 px to the left is outside too.
    EXPECT_FALSE(pattern->PickLine(vec2(pattern->GetBounds().GetMin().x - 27, 50), 1000, false, nullptr));
    // The same cursor and tolerance as the miss above. Only the third argument differs, and with
    // it set the cursor no longer has to lie near the bounds.
    EXPECT_TRUE(pattern->PickLine(vec2(pattern->GetBounds().GetMin().x - 27, 50), 1000, true, nullptr));
}

TEST_F(Shape2DPickTest, PointsBeforeLinesAndTheClearFlag)
{
    auto pattern = MakePattern(0, 0, 100, 100);
    // Points are stored in the pattern's own frame, while cursors are given in world coordinates,
    // hence the mapping of each place before it is used.
    const mat3 world = pattern->GetWorldMatrix();
    Point* corner = pattern->GetPointList()[2];
    const vec2 cornerWorld = LineDetail::Map2D(world, corner->GetPosition2D());
    const unsigned int pointsAndLines = Shape2D::kPickPoints | Shape2D::kPickLines;

    // The cursor is about 1.41 from the corner, within 3. The edges that meet there are in reach
    // as well, yet the point is answered and no line is recorded.
    EXPECT_EQ(pattern->Pick(cornerWorld + vec2(1, 1), 3, false, pointsAndLines, nullptr, false), pattern.get());
    EXPECT_EQ(pattern->GetPickedPoint(), corner);
    EXPECT_EQ(pattern->GetPickedLine(), nullptr);

    // Beyond the point tolerance but within the line's: the nearest line.
    const vec2 onEdge = LineDetail::Map2D(world, pattern->GetLineList()[0]->EvaluateAt(0.25f));
    // A quarter along a side of 100 is 25 from the nearest corner, far beyond the tolerance of 3,
    // while the edge is only 2 away.
    EXPECT_EQ(pattern->Pick(onEdge + vec2(0, -2), 3, false, pointsAndLines, nullptr, false), pattern.get());
    EXPECT_EQ(pattern->GetPickedPoint(), nullptr);
    EXPECT_EQ(pattern->GetPickedLine(), pattern->GetLineList()[0]);
    EXPECT_NEAR(pattern->GetPickedLineParam(), 0.25f, 1e-3f);

    // The clear flag keeps the answer but forgets what was hit.
    EXPECT_EQ(pattern->Pick(cornerWorld, 3, true, pointsAndLines, nullptr, false), pattern.get());
    EXPECT_EQ(pattern->GetPickedPoint(), nullptr);
    EXPECT_EQ(pattern->GetPickedLine(), nullptr);

    // Points only: a cursor on an edge away from the corners is no hit.
    EXPECT_EQ(pattern->Pick(onEdge, 3, false, Shape2D::kPickPoints, nullptr, false), nullptr);
}

TEST_F(Shape2DPickTest, ControlPointOfACurvedLine)
{
    auto pattern = MakePattern(0, 0, 100, 100);
    Line* line = pattern->GetLineList()[0];
    Point* control = new Point(line->EvaluateAt(0.5f) + vec2(0, -10), false);
    line->AppendControlPoint(control);
    line->SetTypeOnLinkedLines(2, false);
    line->AdoptControlPoints();
    // MakePattern refreshed the bounds for the straight rectangle. The side has gained a control
    // point since, so they are brought up to date before picking.
    pattern->RefreshBounds(true, false);
    const vec2 controlWorld = LineDetail::Map2D(pattern->GetWorldMatrix(), control->GetPosition2D());

    // The cursor lies exactly on the control point, but the flag for points does not cover control
    // points; the nearest corner is about 51 away.
    EXPECT_EQ(pattern->Pick(controlWorld, 2, false, Shape2D::kPickPoints, nullptr, false), nullptr);
    EXPECT_EQ(pattern->Pick(controlWorld, 2, false, Shape2D::kPickControlPoints, nullptr, false), pattern.get());
    EXPECT_EQ(pattern->GetPickedPoint(), control);
    // Unlike the corner pick, which leaves the line null, a control point hit also records the
    // line that the point belongs to.
    EXPECT_EQ(pattern->GetPickedLine(), line);
}

TEST_F(Shape2DPickTest, InsidePickMarkedShapesAndEditModes)
{
    auto pattern = MakePattern(0, 0, 100, 100);
    const vec2 centre = pattern->GetBounds().GetCenter();
    EXPECT_EQ(pattern->Pick(centre, 1, true, Shape2D::kPickInside, nullptr, false), pattern.get());
    // The centre is 50 from each side, so with a tolerance of 1 the line flag finds nothing; only
    // the inside flag answers here.
    EXPECT_EQ(pattern->Pick(centre, 1, true, Shape2D::kPickLines, nullptr, false), nullptr);

    // A marked pattern outline answers an inside click only in the listed
    // edit modes.
    pattern->SetMarkFlag(1);
    struct Case {
        int mode;
        bool hit;
    };
    // Mode 50 is expected to miss here although it is the mode in which a piping pattern answers,
    // so the two rules are kept apart.
    for (const Case& c : {Case{0, false}, Case{2, true}, Case{18, true}, Case{61, true}, Case{50, false}}) {
        services.editMode = c.mode;
        EXPECT_EQ(pattern->Pick(centre, 1, true, Shape2D::kPickInside, nullptr, false) != nullptr, c.hit)
            << "mode " << c.mode;
    }
    // A marked shape that is not a pattern outline never answers itself.
    services.editMode = 2;
    // Mode 2 has just let a marked pattern outline answer, so the miss below comes from the kind
    // of shape and not from the mode.
    Shape2D shape(Rect(0, 0, 10, 10), nullptr, true, false, false);
    shape.RefreshBounds(true, false);
    shape.SetMarkFlag(1);
    EXPECT_EQ(shape.Pick(shape.GetBounds().GetCenter(), 1, true, Shape2D::kPickInside, nullptr, false), nullptr);
}

TEST_F(Shape2DPickTest, TrimPatternsOnlyInTheirEditMode)
{
    auto piping = MakePattern<PipingPattern>(0, 0, 100, 20);
    const vec2 centre = piping->GetBounds().GetCenter();
    const vec2 top(centre.x, piping->GetBounds().GetMax().y);
    EXPECT_EQ(piping->Pick(centre, 1, true, Shape2D::kPickInside, nullptr, false), nullptr);
    EXPECT_EQ(piping->Pick(top, 1, true, Shape2D::kPickLines, nullptr, false), nullptr);
    services.editMode = 50;
    // Same cursors, tolerances and flags as the two misses above; the edit mode is the only
    // change.
    EXPECT_EQ(piping->Pick(centre, 1, true, Shape2D::kPickInside, nullptr, false), piping.get());
    EXPECT_EQ(piping->Pick(top, 1, true, Shape2D::kPickLines, nullptr, false), piping.get());
}

TEST_F(Shape2DPickTest, ChildrenAnswerFirstAndTiesFavourTheShape)
{
    auto pattern = MakePattern(0, 0, 100, 100);
    const mat3 inverse = pattern->GetInverseWorldMatrix();
    const mat3 world = pattern->GetWorldMatrix();
    // The inner square's corners in the pattern's frame, from world places.
    std::vector<vec2> corners;
    // Each corner is placed relative to the lower bounds corner in world space and then mapped
    // back, so (40, 40) ends up 40 in from the left and bottom sides.
    for (const vec2& p : Rect(40, 40, 60, 60))
        corners.push_back(LineDetail::Map2D(inverse, p + pattern->GetBounds().GetMin()));
    Shape2D* inner = AddInner(*pattern, corners);
    pattern->RefreshBounds(true, false);
    const vec2 innerCentre = LineDetail::Map2D(world, (corners[0] + corners[2]) * 0.5f);
    // The point lies inside the outer pattern too, so a result of inner shows that children are
    // asked first.
    EXPECT_EQ(pattern->Pick(innerCentre, 1, true, Shape2D::kPickInside, nullptr, false), inner);
    EXPECT_EQ(
        pattern->Pick(pattern->GetBounds().GetMin() + vec2(10, 10), 1, true, Shape2D::kPickInside, nullptr, false),
        pattern.get());

    // Nearest: the child's line is nearer; at equal distance the shape wins.
    float distance = 0.0f;
    // Three below the inner square's lower edge and 37 above the pattern's bottom edge, so only
    // the child is within 5.
    const vec2 nearInner = LineDetail::Map2D(world, corners[0]) + vec2(10, -3);
    EXPECT_EQ(pattern->PickNearest(nearInner, 5, distance, false, nullptr), inner);
    EXPECT_NEAR(distance, 3.0f, 1e-3f);
    // At height 20 the pattern's bottom edge and the inner edge at 40 are both 20 away, which
    // makes the tie.
    const vec2 midway = pattern->GetBounds().GetMin() + vec2(50, 20);
    EXPECT_EQ(pattern->PickNearest(midway, 30, distance, false, nullptr), pattern.get());
    EXPECT_NEAR(distance, 20.0f, 1e-3f);
    EXPECT_EQ(pattern->PickNearest(midway, 5, distance, false, nullptr), nullptr);
    // A miss overwrites the output with FLT_MAX; the 20 from the previous call does not survive.
    EXPECT_EQ(distance, FLT_MAX);
}

TEST_F(Shape2DPickTest, PickPatternTakesTheFirstInListOrder)
{
    auto a = MakePattern(0, 0, 100, 100);
    auto b = MakePattern(0, 0, 100, 100);
    PatternList list;
    list.push_back(a.get());
    list.push_back(b.get());
    const vec2 centre = a->GetBounds().GetCenter();
    EXPECT_EQ(list.PickPattern(centre, 1, nullptr), a.get());
    EXPECT_EQ(a->GetPickedPoint(), nullptr);
    a->SetMarkFlag(1);
    // With the mark set, the first pattern no longer answers in this edit mode, and the search
    // goes on to the second one under the same cursor.
    EXPECT_EQ(list.PickPattern(centre, 1, nullptr), b.get());
    // On an outline line but outside: the inside pick does not hit.
    EXPECT_EQ(list.PickPattern(a->GetBounds().GetMax() + vec2(1, 1), 5, nullptr), nullptr);
    EXPECT_EQ(PatternList().PickPattern(centre, 1, nullptr), nullptr);
}

TEST_F(Shape2DPickTest, GradingPointsOfPatternsAndTheirChildShapes)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    Shape2D* inner = AddInner(pattern, Rect(10, 10, 20, 20));
    auto* other = new Shape2D(Rect(30, 30, 40, 40), &pattern, true, false, false);
    other->SetType(40);
    AddInner(pattern, other);
    Line* line = pattern.GetLineList()[1];
    Point* control = new Point(vec2(100, 50), false);
    line->AppendControlPoint(control);
    line->AdoptControlPoints();
    // Every point gets two size positions, and the control point is included because it was
    // adopted beforehand.
    for (Shape2D* shape : std::vector<Shape2D*>{&pattern, inner, other})
        shape->ResetSizePositions(2);
    // A point with a single size position is not graded.
    pattern.GetPointList()[3]->SetSizePositions({vec2(0, 100)});
    Point::SetSizePositionLinked(pattern.GetPointList()[1], 1, vec2(110, 0));

    PatternList list;
    list.push_back(&pattern);
    std::vector<Point*> points;
    std::vector<std::vector<vec2>> positions;
    list.CollectGradingPoints(points, positions);
    // Three outline points and the control point of the pattern, four of
    // the inner shape; the child of type 40 is not reached.
    ASSERT_EQ(points.size(), 8u);
    // The two lists run in parallel: positions[i] holds the size positions of points[i].
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(points[1], pattern.GetPointList()[1]);
    EXPECT_EQ(positions[1][1].x, 110.0f);
    // Outline point 3 was left out for its single size, so the control point follows points 0 to 2
    // directly and the inner shape starts at index 4: 3 + 1 + 4 = 8.
    EXPECT_EQ(points[3], control);
    EXPECT_EQ(points[4], inner->GetPointList()[0]);
}

TEST_F(Shape2DPickTest, ButtonHolesCollapseOntoTheirPlaceAndAreNeverPicked)
{
    auto pattern = QuilvanixTest::MakeMeshPattern({{0, 0}, {30, 0}, {0, 30}}, {0, 1, 2});
    ButtonHole hole;
    hole.BuildPolygon(Rect(0, 0, 12, 6), pattern.get(), true, false, false);
    hole.RefreshBounds(true, false);
    const BoundingRectangle before = hole.GetBounds();

    // Not placed: the bounds stay; a plain shape has no anchor either.
    hole.CollapseBoundsToAnchor();
    EXPECT_EQ(hole.GetBounds().GetMin().x, before.GetMin().x);
    EXPECT_EQ(hole.GetBounds().GetMax().y, before.GetMax().y);
    // The cursor is at the middle of the hole's own bounds with inside and line flags set, and
    // still nothing is hit.
    EXPECT_EQ(hole.Pick(before.GetCenter(), 5, false, Shape2D::kPickInside | Shape2D::kPickLines, nullptr, true),
              nullptr);

    // The weights add up to 1 on triangle 0, which puts the place inside it: 0.25 × 30 = 7.5 along
    // both axes of the mesh.
    hole.SetParametricPoint(std::make_unique<ParametricPoint>(pattern.get(), 0, vec3(0.5f, 0.25f, 0.25f)));
    const vec2 place = hole.GetParametricPoint()->GetPosition2D();
    hole.CollapseBoundsToAnchor();
    EXPECT_EQ(hole.GetBounds().GetMin().x, place.x);
    EXPECT_EQ(hole.GetBounds().GetMin().y, place.y);
    EXPECT_EQ(hole.GetBounds().GetMax().x, place.x);
    EXPECT_EQ(hole.GetBounds().GetMax().y, place.y);
}

TEST_F(Shape2DPickTest, ButtonHeadsCollapseOntoTheirFirstAnchor)
{
    auto pattern = QuilvanixTest::MakeMeshPattern({{0, 0}, {30, 0}, {0, 30}}, {0, 1, 2});
    // A button stands on its anchor only with a style.
    ButtonHeadStyle style;
    ButtonHead head;
    head.SetHeadStyle(&style);
    EXPECT_TRUE(head.IsButtonHead());
    head.GetBoundsRef().SetCorners(vec2(-5.0f, -5.0f), vec2(5.0f, 5.0f));

    // No sewing area, or an area without a pattern: the bounds stay.
    head.CollapseBoundsToAnchor();
    EXPECT_EQ(head.GetBounds().GetMin().x, -5.0f);
    // The new area has no pattern yet, so there is no anchor line and the collapse has to leave
    // the bounds alone.
    head.GetSewingAreas().emplace_back();
    EXPECT_EQ(head.GetFirstAnchorLine(), nullptr);
    EXPECT_FALSE(head.IsAnchoredOnLine());
    head.CollapseBoundsToAnchor();
    EXPECT_EQ(head.GetBounds().GetMax().y, 5.0f);

    // Ties the existing area to the mesh. From here on the head counts as anchored and its bounds
    // shrink to a single point.
    head.GetSewingAreas()[0].center.SetFromMesh(pattern.get(), 0, vec3(0.5f, 0.25f, 0.25f));
    const vec2 place = head.GetAnchorPosition2D();
    EXPECT_TRUE(head.IsAnchoredOnLine());
    head.CollapseBoundsToAnchor();
    EXPECT_EQ(head.GetBounds().GetMin().x, place.x);
    EXPECT_EQ(head.GetBounds().GetMin().y, place.y);
    EXPECT_EQ(head.GetBounds().GetMax().x, place.x);
    EXPECT_EQ(head.GetBounds().GetMax().y, place.y);
}
