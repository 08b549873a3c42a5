// Shape construction: defaults and reset, outlines from point tables and
// point kinds, outline records, line chains, whole-geometry copies and
// insertion across linked twins.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Index of a point in the shape's outline list; -1 when absent.
int IndexOf(const Shape2D& shape, const Point* point)
{
    // The list holds non-const pointers, so the const is cast away just for the lookup. "Not
    // found" comes back as an unsigned value with all bits set.
    const unsigned int index = shape.GetPointList().IndexOf(const_cast<Point*>(point));
    // Absent is turned into a signed -1, so it can stand in a pair of ints beside real indices.
    return index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index);
}

// (start, end) point indices of every outline line.
std::vector<std::pair<int, int>> LineEnds(const Shape2D& shape)
{
    // A line whose start or end is missing from the outline's own point list shows up as -1. The
    // tables below use indices from 0 upward, so such a line fails the comparison.
    std::vector<std::pair<int, int>> out;
    for (const Line* line : shape.GetLineList())
        out.emplace_back(IndexOf(shape, line->GetStartPoint()), IndexOf(shape, line->GetEndPoint()));
    return out;
}

using Ends = std::vector<std::pair<int, int>>;

} // namespace

// A new shape has type 17 and is named from its type's prefix and its ID. Resetting without
// keeping the name builds the name again for the type passed in: with ID 7, type 15 gives
// "Pattern2D_7", while types 31 and 64 give a bare "7".
TEST(Shape2DReset, DefaultShapeAndNaming)
{
    Shape2D shape;
    EXPECT_EQ(shape.GetName(), QString("Shape2D_%1").arg(shape.GetID()));
    EXPECT_EQ(shape.GetType(), 17);
    EXPECT_TRUE(shape.IsRenderFolded());
    EXPECT_TRUE(shape.IsStyleLineShown());
    EXPECT_TRUE(shape.IsPartialFabricAdded());
    EXPECT_EQ(shape.GetShaveOffPercent(), 100);
    EXPECT_FLOAT_EQ(shape.GetInnerBKScale(), 1.0f);
    // With no points there is nothing to measure, so the bounds are invalid rather than a
    // zero-sized box at the origin.
    EXPECT_FALSE(shape.GetBounds().IsValid());
    // The three components equal 50/255, 5/255 and 105/255. The tolerance only absorbs float
    // rounding.
    EXPECT_NEAR(shape.GetSketchColor().GetRed(), 0.19607843f, 1e-7f);
    EXPECT_NEAR(shape.GetSketchColor().GetGreen(), 0.019607843f, 1e-7f);
    EXPECT_NEAR(shape.GetSketchColor().GetBlue(), 0.4117647f, 1e-7f);
    EXPECT_EQ(shape.GetSketchColor().GetName(), QStringLiteral("(None)"));
    EXPECT_FLOAT_EQ(shape.GetLineColor().x, 0.55f);

    const struct {
        int type;
        QString prefix;
    } names[] = {{15, "Pattern2D_"}, {17, "Shape2D_"}, {31, ""}, {64, ""}};
    // One shape goes through all the rows, so each reset has to overwrite the name and type left
    // by the row before. The ID is read again for each row instead of being assumed constant.
    for (const auto& row : names) {
        shape.ResetState(false, row.type);
        EXPECT_EQ(shape.GetName(), row.prefix + QString::number(shape.GetID())) << row.type;
        EXPECT_EQ(shape.GetType(), row.type);
    }
}

// A reset that keeps the name also keeps the type, the inner BK scale and the inner rest sine
// angle. The other values set here go back to their defaults: the hole and lock flags, the
// shave-off percentage, the render fold, the link ID and the owner.
TEST(Shape2DReset, KeepNameKeepsNameTypeAndFold)
{
    FakePattern pattern;
    Shape2D shape;
    shape.SetOwnerPattern(&pattern);
    shape.SetName("Pocket");
    shape.SetInnerBKScale(2.5f);
    shape.SetInnerRestSineAngle(0.5f);
    shape.SetHole(true);
    shape.SetShaveOffPercent(40);
    shape.SetRenderFolded(false);
    shape.SetLinkID(9);
    shape.SetLocked(true);
    // Type 31 is passed on purpose although the shape has type 17. While the name is kept the
    // argument is ignored, otherwise name and type could disagree.
    shape.ResetState(true, 31);
    EXPECT_EQ(shape.GetName(), "Pocket");
    EXPECT_EQ(shape.GetType(), 17);
    EXPECT_FLOAT_EQ(shape.GetInnerBKScale(), 2.5f);
    EXPECT_FLOAT_EQ(shape.GetInnerRestSineAngle(), 0.5f);
    EXPECT_FALSE(shape.IsHole());
    EXPECT_EQ(shape.GetShaveOffPercent(), 100);
    EXPECT_TRUE(shape.IsRenderFolded());
    EXPECT_EQ(shape.GetLinkID(), 0u);
    EXPECT_FALSE(shape.IsLocked());
    EXPECT_EQ(shape.GetOwnerPattern(), nullptr);
}

// Two shapes share one fabric. A reset gives up just that shape's own reference, so the fabric
// lives until the last holder is reset.
TEST(Shape2DReset, ResetReleasesThePartialFabric)
{
    Shape2D a;
    Shape2D b;
    auto shared = std::make_shared<Fabric>();
    a.SetPartialFabric(shared);
    b.SetPartialFabric(shared);
    std::weak_ptr<Fabric> watch = shared;
    // The local reference has to go first. With it still held, the weak pointer could not expire
    // whatever the shapes did.
    shared.reset();
    a.ResetState(true, 17);
    EXPECT_FALSE(watch.expired()); // b still holds it
    b.ResetState(true, 17);
    EXPECT_TRUE(watch.expired());
}

// Four points give four lines when closed, the last running from point 3 back to point 0, and
// three lines when open.
TEST(Shape2DPoints, SquareClosedAndOpen)
{
    const auto closed = MakePolygon(Square(0, 0, 100), true);
    EXPECT_EQ(LineEnds(*closed), (Ends{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    EXPECT_TRUE(closed->GetLineList().IsClosed());
    EXPECT_EQ(closed->GetPointStore().size(), 4u);
    EXPECT_EQ(closed->GetLineStore().size(), 4u);
    // Ownership is split: the store owns the lines, while the outline list only refers to them. If
    // both owned them, each line would be deleted twice.
    EXPECT_TRUE(closed->GetLineStore().OwnsItems());
    EXPECT_FALSE(closed->GetLineList().OwnsItems());

    const auto open = MakePolygon(Square(0, 0, 100), false);
    EXPECT_EQ(LineEnds(*open), (Ends{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_FALSE(open->GetLineList().IsClosed());
}

TEST(Shape2DPoints, ControlPointRunsBecomeCurves)
{
    const std::vector<vec2> five{vec2(0, 0), vec2(10, 20), vec2(40, 20), vec2(50, 0), vec2(25, -30)};
    // The kinds run parallel to the positions: 0 is a corner and 3 is a handle. The handles at
    // positions 1 and 2 go to the line between corners 0 and 3 and stay out of the point list, so
    // positions 0, 3 and 4 become outline points 0, 1 and 2.
    Shape2D shape(five, {0, 3, 3, 0, 0}, nullptr, true, false, false);
    ASSERT_EQ(shape.GetPointList().size(), 3u);
    EXPECT_VEC2_NEAR(shape.GetPointList()[1]->GetPosition2D(), 50, 0, 0);
    EXPECT_VEC2_NEAR(shape.GetPointList()[2]->GetPosition2D(), 25, -30, 0);
    EXPECT_EQ(LineEnds(shape), (Ends{{0, 1}, {1, 2}, {2, 0}}));
    const Line* bezier = shape.GetLineList()[0];
    // The line takes its type from the kind of its handles, so a run of 3s gives type 3 and two
    // neighbouring corners give type 0.
    EXPECT_EQ(bezier->GetType(), 3);
    ASSERT_EQ(bezier->GetControlPoints().size(), 2u);
    EXPECT_VEC2_NEAR(bezier->GetControlPoints()[0]->GetPosition2D(), 10, 20, 0);
    EXPECT_VEC2_NEAR(bezier->GetControlPoints()[1]->GetPosition2D(), 40, 20, 0);
    EXPECT_EQ(shape.GetLineList()[1]->GetType(), 0);
    EXPECT_FALSE(bezier->GetCurvePoints().empty()); // rebuilt

    // A run that reaches the end of a closed list returns to point 0.
    Shape2D loop({vec2(0, 0), vec2(30, 40), vec2(-30, 40)}, {0, 3, 3}, nullptr, true, false, false);
    // There is one corner, so the single line starts and ends at the same point. The outline still
    // counts as closed.
    ASSERT_EQ(loop.GetPointList().size(), 1u);
    EXPECT_EQ(LineEnds(loop), (Ends{{0, 0}}));
    EXPECT_EQ(loop.GetLineList()[0]->GetControlPoints().size(), 2u);
    EXPECT_TRUE(loop.GetLineList().IsClosed());
}

TEST(Shape2DPoints, EmptyListsBuildNothing)
{
    // The last flag asks for centring, so an outline without points has to get through that step
    // too.
    Shape2D shape(std::vector<vec2>{}, std::vector<int>{}, nullptr, true, false, true);
    EXPECT_TRUE(shape.GetPointList().empty());
    EXPECT_TRUE(shape.GetLineList().empty());
}

TEST(Shape2DPoints, SmoothCornerOnlyBetweenHandlesInside)
{
    // Corner 0 sits between handles only cyclically: the ends are never
    // considered. Corner 3 lies inside the list.
    const std::vector<vec2> positions{vec2(0, 0),  vec2(10, 10),  vec2(20, 10),
                                      vec2(30, 0), vec2(20, -10), vec2(10, -10)};
    // The handles beside corner 3 lie at (-10, 10) and (-10, -10) from it, at right angles to each
    // other. The shared flag therefore follows from the kinds on either side, not from the handles
    // being in line.
    Shape2D shape(positions, {0, 3, 3, 0, 3, 3}, nullptr, true, false, false, std::vector<std::vector<vec2>>{});
    ASSERT_EQ(shape.GetPointList().size(), 2u);
    EXPECT_FALSE(shape.GetPointList()[0]->IsHandleShared());
    EXPECT_TRUE(shape.GetPointList()[1]->IsHandleShared());
}

TEST(Shape2DPoints, CollapsedHandleBelowOneTenth)
{
    const struct {
        float offset;
        bool collapsed;
    } rows[] = {{0.05f, true}, {0.1f, false}, {3.0f, false}};
    for (const auto& row : rows) {
        const std::vector<vec2> positions{vec2(0, 0), vec2(row.offset, 0), vec2(40, 20), vec2(50, 0), vec2(25, -30)};
        Shape2D shape(positions, {0, 3, 3, 0, 0}, nullptr, true, false, false, std::vector<std::vector<vec2>>{});
        const Line* bezier = shape.GetLineList()[0];
        ASSERT_EQ(bezier->GetControlPoints().size(), 2u);
        EXPECT_EQ(bezier->GetControlPoints()[0]->IsHandleBinded(), row.collapsed) << row.offset;
        EXPECT_FALSE(bezier->GetControlPoints()[1]->IsHandleBinded());
    }
}

TEST(Shape2DPoints, HandleListsSmoothFlagsAndOrigins)
{
    const std::vector<vec2> positions{vec2(0, 0),  vec2(10, 10),  vec2(20, 10),
                                      vec2(30, 0), vec2(20, -10), vec2(10, -10)};
    Shape2D listed;
    // Corner 3 loses its smooth flag; handle 2 is collapsed by the list;
    // index 99 is skipped.
    listed.BuildFromPointsWithHandleLists(positions, {0, 3, 3, 0, 3, 3}, {2, 99}, {3, 99}, nullptr, true, false, false);
    ASSERT_EQ(listed.GetPointList().size(), 2u);
    EXPECT_FALSE(listed.GetPointList()[1]->IsHandleShared());
    EXPECT_TRUE(listed.GetLineList()[0]->GetControlPoints()[1]->IsHandleBinded());

    Shape2D flagged;
    // Here the flags alone decide: corners 0 and 2 become smooth although this square has no
    // handles at all.
    flagged.BuildFromPointsWithSmoothFlags(Square(0, 0, 10), {0, 0, 0, 0}, {true, false, true, false}, nullptr, true,
                                           false, false, {});
    EXPECT_TRUE(flagged.GetPointList()[0]->IsHandleShared());
    EXPECT_FALSE(flagged.GetPointList()[1]->IsHandleShared());
    EXPECT_TRUE(flagged.GetPointList()[2]->IsHandleShared());

    const std::vector<ElementOrigin> origins{ElementOrigin("a", 1, 10, false, true),
                                             ElementOrigin("b", 1, 11, false, true)};
    Shape2D withOrigins(Square(0, 0, 10), {0, 0, 0, 0}, nullptr, true, false, false, origins);
    ASSERT_EQ(withOrigins.GetLineList().size(), 4u);
    EXPECT_EQ(withOrigins.GetLineList()[0]->GetOrigin().iLineIndex, 10);
    // Past the list's end the last origin stays.
    EXPECT_EQ(withOrigins.GetLineList()[3]->GetOrigin().iLineIndex, 11);
}

TEST(Shape2DPoints, CentringWithAndWithoutOwner)
{
    // The outline spans 10 to 30 in x and 20 to 60 in y, so its centre is (20, 40). That centre
    // goes into the matrix translation, elements 6 and 7, and is taken off the points: (10, 20)
    // becomes (-10, -20).
    Shape2D alone({vec2(10, 20), vec2(30, 20), vec2(30, 60), vec2(10, 60)}, nullptr, true, false, true);
    EXPECT_FLOAT_EQ(alone.GetLocalMatrix()[6], 20.0f);
    EXPECT_FLOAT_EQ(alone.GetLocalMatrix()[7], 40.0f);
    EXPECT_VEC2_NEAR(alone.GetPointList()[0]->GetPosition2D(), -10, -20, 1e-6f);
    EXPECT_VEC2_NEAR(alone.GetPointList()[2]->GetPosition2D(), 10, 20, 1e-6f);

    // With an owner the origin goes to the owner's place and the outline
    // keeps its place in the owner's frame.
    FakePattern pattern;
    pattern.SetLocalMatrix(TranslationMatrix(100, 50));
    // The centre of this outline plays no part. The owner stands at (100, 50), so (110, 60)
    // becomes (10, 10), and the shape's own translation stays at zero.
    Shape2D inner({vec2(110, 60), vec2(130, 60), vec2(130, 80)}, &pattern, true, false, true);
    EXPECT_EQ(inner.GetOwnerPattern(), &pattern);
    EXPECT_VEC2_NEAR(inner.GetPointList()[0]->GetPosition2D(), 10, 10, 1e-5f);
    EXPECT_NEAR(inner.GetLocalMatrix()[6], 0.0f, 1e-5f);

    // Without the centre flag nothing moves.
    Shape2D kept({vec2(10, 20), vec2(30, 20), vec2(30, 60)}, &pattern, true, false, false);
    EXPECT_FLOAT_EQ(kept.GetLocalMatrix()[6], 0.0f);
    EXPECT_VEC2_NEAR(kept.GetPointList()[0]->GetPosition2D(), 10, 20, 0);
}

// Points built under a pattern get one position for each of the pattern's sizes. This covers
// control points as well as corners, since a curve needs its handles in each size too.
TEST(Shape2DPoints, OwnerPatternSizesAndNonPatternOwner)
{
    FakePattern pattern;
    pattern.sizeCount = 3;
    const std::vector<vec2> positions{vec2(0, 0), vec2(10, 10), vec2(20, 0), vec2(20, -20)};
    Shape2D graded(positions, {0, 1, 0, 0}, &pattern, true, false, false);
    for (const Point* point : graded.GetPointList())
        EXPECT_EQ(point->GetSizePositions().size(), 3u);
    EXPECT_EQ(graded.GetLineList()[0]->GetControlPoints()[0]->GetSizePositions().size(), 3u);

    // A node that is not a pattern never becomes (or clears) the owner.
    Shape2D plainOwner;
    Shape2D child(positions, {0, 0, 0, 0}, &plainOwner, true, false, false);
    EXPECT_EQ(child.GetOwnerPattern(), nullptr);
}

// Entry i describes the line from point i to the next one. Type -1 leaves its line out, so {0, -1,
// 2, 0} has a gap between points 1 and 2. An open outline drops the closing line, entries beyond
// the point count are ignored, and a lone open point still gets a line to itself.
TEST(Shape2DOutlineRecord, LinesPerEntry)
{
    // Builds a zigzag whose points are 10 apart in x and alternate between 0 and 10 in y. Entries
    // with a positive type get one control point.
    auto record = [](bool closed, std::vector<int> types, size_t points) {
        ShapeOutline outline;
        outline.closed = closed;
        for (size_t i = 0; i < points; ++i)
            outline.points.push_back(vec2(static_cast<float>(i * 10), static_cast<float>((i % 2) * 10)));
        for (int type : types) {
            ShapeOutlineSegment segment;
            segment.type = type;
            if (type > 0)
                segment.controlPoints = {vec2(5, 20)};
            outline.segments.push_back(segment);
        }
        return outline;
    };
    const struct {
        bool closed;
        std::vector<int> types;
        size_t points;
        Ends ends;
    } rows[] = {
        {true, {0, 0, 0, 0}, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}}, {false, {0, 0, 0, 0}, 4, {{0, 1}, {1, 2}, {2, 3}}},
        {true, {0, -1, 2, 0}, 4, {{0, 1}, {2, 3}, {3, 0}}},        {false, {0}, 1, {{0, 0}}},
        {true, {0, 0, 0, 0, 0, 0}, 3, {{0, 1}, {1, 2}, {2, 0}}},
    };
    for (const auto& row : rows) {
        // Centring is asked for, but this constructor needs an owner to do it. The one taking a
        // point table centres without an owner as well.
        Shape2D shape(record(row.closed, row.types, row.points), nullptr, true);
        EXPECT_EQ(LineEnds(shape), row.ends);
        EXPECT_FLOAT_EQ(shape.GetLocalMatrix()[6], 0.0f); // no owner: not centred
    }
    Shape2D curved(record(true, {2, 0, 0, 0}, 4), nullptr, false);
    EXPECT_EQ(curved.GetLineList()[0]->GetType(), 2);
    EXPECT_EQ(curved.GetLineList()[0]->GetControlPoints().size(), 1u);
}

TEST(Shape2DOutlineRecord, CentredUnderAnOwner)
{
    FakePattern pattern;
    pattern.SetLocalMatrix(TranslationMatrix(5, 0));
    ShapeOutline outline;
    outline.closed = true;
    outline.points = {vec2(10, 10), vec2(30, 10), vec2(30, 50), vec2(10, 50)};
    outline.segments.resize(4);
    Shape2D shape(outline, &pattern, true);
    EXPECT_EQ(shape.GetOwnerPattern(), &pattern);
    // Origin at the outline's centre (20, 30), expressed in the owner's frame.
    EXPECT_NEAR(shape.GetLocalMatrix()[6], 15.0f, 1e-5f);
    // The owner's translation (5, 0) is taken off the centre (20, 30), giving (15, 30). The points
    // are measured from the centre itself, so (10, 10) becomes (-10, -20).
    EXPECT_NEAR(shape.GetLocalMatrix()[7], 30.0f, 1e-5f);
    EXPECT_VEC2_NEAR(shape.GetPointList()[0]->GetPosition2D(), -10, -20, 1e-5f);
}

TEST(Shape2DGeometry, ClearAndCopy)
{
    const std::vector<vec2> positions{vec2(0, 0), vec2(10, 20), vec2(40, 20), vec2(50, 0), vec2(25, -30)};
    Shape2D source(positions, {0, 3, 3, 0, 0}, nullptr, true, false, false);
    // Selection belongs to the source point. The copied points must come out neither selected nor
    // linked to the originals.
    source.GetPointList()[1]->Select();

    Shape2D copy;
    copy.CopyGeometryFrom(source);
    ASSERT_EQ(copy.GetPointList().size(), 3u);
    ASSERT_EQ(copy.GetLineList().size(), 3u);
    EXPECT_EQ(copy.GetPointStore().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy.GetPointList()[i], source.GetPointList()[i]);
        EXPECT_FALSE(copy.GetPointList()[i]->IsSelected());
        EXPECT_FALSE(copy.GetPointList()[i]->IsLinked());
    }
    EXPECT_EQ(LineEnds(copy), (Ends{{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_EQ(copy.GetLineList()[0]->GetControlPoints().size(), 2u);
    // The copied line list has to refer to the copy's own points. A reference to the source's list
    // would dangle once the source is gone.
    EXPECT_EQ(copy.GetLineList().GetPointList(), &copy.GetPointList());

    copy.ClearGeometry();
    EXPECT_TRUE(copy.GetPointList().empty());
    EXPECT_TRUE(copy.GetLineStore().empty());
    EXPECT_EQ(copy.GetPartialFabricRef(), nullptr);
}

// A preview copy put back to its linked shape over and over (every arrow
// key) replaces an outline it already has: the old items go (the run's
// element count catches any left), and what named them moves to the new ones.
TEST(Shape2DGeometry, CopyOverAnOutlineReleasesTheOldOne)
{
    const auto source = MakePolygon(Square(0, 0, 10));
    const auto copy = MakePolygon(Square(0, 0, 10));
    copy->SetPickedPoint(copy->GetPointList()[2]);
    copy->SetPickedLine(copy->GetLineList()[1]);
    auto* stitch = new ThickParametricLine();
    stitch->Initialize(copy.get(), copy->GetLineList()[0], copy->GetLineList()[3], 0.0f, 1.0f, true);
    copy->GetDecorStitches().push_back(stitch);

    // The first round replaces the outline built by MakePolygon, and the later rounds replace one
    // made by copying. The store sizes stay at four, so old items do not pile up.
    for (int round = 0; round < 3; ++round) {
        copy->CopyGeometryFrom(*source);
        ASSERT_EQ(copy->GetPointStore().size(), 4u);
        ASSERT_EQ(copy->GetLineStore().size(), 4u);
        EXPECT_EQ(copy->GetPickedPoint(), copy->GetPointList()[2]);
        EXPECT_EQ(copy->GetPickedLine(), copy->GetLineList()[1]);
        EXPECT_EQ(stitch->GetStartLine(), copy->GetLineList()[0]);
        EXPECT_EQ(stitch->GetEndLine(), copy->GetLineList()[3]);
    }

    // A shorter source has nothing where the picked point was.
    const auto triangle = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(0, 10)});
    // Index 3 exists in the square but not in the triangle, whose points are 0 to 2, so the pick
    // becomes null instead of moving to another point.
    copy->SetPickedPoint(copy->GetPointList()[3]);
    copy->CopyGeometryFrom(*triangle);
    EXPECT_EQ(copy->GetPickedPoint(), nullptr);
    EXPECT_EQ(copy->GetPointStore().size(), 3u);
}

TEST(Shape2DGeometry, ChalkPointsStayChalkPointsOfTheTargetPattern)
{
    FakePattern sourcePattern;
    FakePattern targetPattern;
    Shape2D source;
    // The type has to be set before building, because type 31 is what makes the builder create
    // chalk points here.
    source.ResetState(false, 31);
    source.BuildPolygon(Square(0, 0, 10), &sourcePattern, true, false, false);
    ASSERT_NE(dynamic_cast<ParametricChalkPoint*>(source.GetPointList()[0]), nullptr);

    Shape2D target;
    // The owner is set before the copy because the new chalk points take their mesh owner from the
    // target's pattern, not from the source's.
    target.SetOwnerPattern(&targetPattern);
    target.CopyGeometryFrom(source);
    auto* chalk = dynamic_cast<ParametricChalkPoint*>(target.GetPointList()[0]);
    ASSERT_NE(chalk, nullptr);
    EXPECT_EQ(chalk->GetMeshOwner(), &targetPattern);
}

TEST(Shape2DGeometry, CopyToEveryInstance)
{
    const auto source = MakePolygon(Square(0, 0, 10));
    Shape2D a;
    Shape2D b;
    static_cast<Instance&>(a).LinkWith(&b);
    // Just one shape is passed in; its linked instance is filled as well. Each gets points of its
    // own.
    Shape2D::CopyGeometryToInstances(&a, *source);
    EXPECT_EQ(a.GetLineList().size(), 4u);
    EXPECT_EQ(b.GetLineList().size(), 4u);
    EXPECT_NE(a.GetPointList()[0], b.GetPointList()[0]);
}

// A chain closes when its last end lies close enough to its first start: a gap of 0.5e-5 closes
// and 2e-5 does not. Closing merges the two end points, so three points remain instead of four.
TEST(Shape2DGeometry, LineChainClosesWithinTolerance)
{
    const auto source = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 1e-5f)}, false);
    FakePattern owner;
    for (const auto& row : {std::pair<float, bool>{0.5e-5f, true}, {2e-5f, false}}) {
        // The last end sits row.first above the first start.
        source->GetPointList()[3]->MoveTo(vec2(0, row.first));
        LineList chain;
        for (Line* line : source->GetLineList())
            chain.push_back(line);
        Shape2D shape(&owner, chain, TranslationMatrix(100, 0));
        EXPECT_EQ(shape.GetLineList().IsClosed(), row.second) << row.first;
        EXPECT_EQ(shape.GetPointList().size(), row.second ? 3u : 4u);
        EXPECT_EQ(shape.GetOwnerPattern(), &owner);
    }
}

TEST(Shape2DGeometry, LineFromPositionsAndSizePositions)
{
    const auto shape = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(10, 10)}, false);
    std::vector<vec2> directions;
    // From the last point the line joins point 0.
    shape->AddLineFromPositions(2, {}, 0, directions, IdentityMatrix());
    const Line* added = shape->GetLineList().back();
    EXPECT_EQ(added->GetStartPoint(), shape->GetPointList()[2]);
    EXPECT_EQ(added->GetEndPoint(), shape->GetPointList()[0]);

    // Emptied first so that the count below covers the next call alone.
    directions.clear();
    shape->AddLineFromPositions(0, {}, 0, directions, IdentityMatrix());
    ASSERT_EQ(directions.size(), 2u);
    // The call returns one unit direction for each end, both pointing into the line. From (0, 0)
    // to (10, 0) that is (1, 0) at the start and (-1, 0) at the end.
    EXPECT_VEC2_NEAR(directions[0], 1, 0, 1e-6f);
    EXPECT_VEC2_NEAR(directions[1], -1, 0, 1e-6f);
    shape->SyncOwningCopies();

    const std::vector<vec2> positions{vec2(0, 0), vec2(10, 20), vec2(40, 20), vec2(50, 0), vec2(50, -30), vec2(0, -30)};
    Shape2D curved(positions, {0, 3, 3, 0, 0, 0}, nullptr, true, false, false);
    // One call leaves two size positions on the corners and on the handles of the curved line
    // alike, so the curve has its full shape in both sizes.
    curved.AddSizePositions();
    for (const Point* point : curved.GetPointList())
        EXPECT_EQ(point->GetSizePositions().size(), 2u);
    for (const Point* point : curved.GetLineList()[0]->GetControlPoints())
        EXPECT_EQ(point->GetSizePositions().size(), 2u);
}

TEST(Shape2DTwins, InsertionReachesInstancesAndTheMirroredTwin)
{
    Shape2D shape;
    Shape2D instance;
    Shape2D twin;
    // The two links are separate: instances are joined through the Instance base and the mirrored
    // twin through Symmetry. Insertion has to follow both.
    static_cast<Instance&>(shape).LinkWith(&instance);
    static_cast<Symmetry&>(shape).SetPartner(&twin);

    auto* a = new Point(vec2(0, 0), false, 0);
    auto* b = new Point(vec2(10, 0), false, 0);
    // Both points go in before the line. The line's copies must end at the matching points of
    // their own shape, so those points have to exist there first.
    Shape2D::InsertPointAcrossTwins(&shape, 0, a);
    Shape2D::InsertPointAcrossTwins(&shape, 1, b);
    auto* line = new Line(a, b, true, ElementOrigin());
    Shape2D::InsertLineAcrossTwins(&shape, 0, line);
    shape.SyncOwningCopies();

    for (Shape2D* member : {&instance, &twin}) {
        ASSERT_EQ(member->GetPointList().size(), 2u);
        ASSERT_EQ(member->GetLineList().size(), 1u);
        const Line* copy = member->GetLineList()[0];
        // Each linked shape gets a new line of its own, not a second reference to the one inserted
        // here.
        EXPECT_NE(copy, line);
        EXPECT_FALSE(copy->IsSelected());
        EXPECT_EQ(copy->GetStartPoint(), member->GetPointList()[0]);
        EXPECT_EQ(copy->GetEndPoint(), member->GetPointList()[1]);
        std::vector<Line*> ring;
        // Collects the lines linked with the inserted one. The copy in the instance and the copy
        // in the mirrored twin are both expected among them, so a later change can find its
        // counterparts.
        GetInstanceTwins<Line>(line, ring);
        EXPECT_NE(std::find(ring.begin(), ring.end(), copy), ring.end());
    }
    // The link is undone while all three shapes still exist. Locals are destroyed in reverse
    // order, so twin and instance would otherwise go before the shape linked to them.
    static_cast<Instance&>(shape).Unlink(true);
}
