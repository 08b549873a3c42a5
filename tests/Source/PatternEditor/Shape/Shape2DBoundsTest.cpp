// Boxes of shapes: the bounding rectangle itself and its handles, a shape's
// two boxes and their refresh through the tree, rows and columns, the
// selection box, the world origin, the view matrix, depth and links.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Only the two corners are set here, so a test that picks handles has to place point A, the pivot,
// itself.
BoundingRectangle Box(float x0, float y0, float x1, float y1)
{
    BoundingRectangle box;
    box.SetCorners(vec2(x0, y0), vec2(x1, y1));
    return box;
}

} // namespace

TEST(BoundingRectangle, EmptyAndValid)
{
    BoundingRectangle box;
    EXPECT_FALSE(box.IsValid());
    // An empty box is stored inside out, with the largest float as its minimum and the lowest as
    // its maximum, so the first point added replaces both corners.
    EXPECT_FLOAT_EQ(box.GetMin().x, 3.4028235e38f);
    EXPECT_FLOAT_EQ(box.GetMax().x, -3.4028235e38f);
    box.Extend(vec2(5, 5));
    EXPECT_FALSE(box.IsValid()); // one point: no diagonal
    box.Extend(vec2(7, 4));
    EXPECT_TRUE(box.IsValid());
    // The points (5, 5) and (7, 4) give the corners (5, 4) and (7, 5), hence width 2, height 1 and
    // area 2.
    EXPECT_FLOAT_EQ(box.GetWidth(), 2.0f);
    EXPECT_FLOAT_EQ(box.GetHeight(), 1.0f);
    EXPECT_FLOAT_EQ(box.GetArea(), 2.0f);
    box.SetPointA(vec2(1, 1));
    box.Reset();
    EXPECT_FALSE(box.IsValid());
    // Reset clears the pivot along with the corners; otherwise (1, 1) would survive here.
    EXPECT_VEC2_NEAR(box.GetPointA(), 0, 0, 0);
}

TEST(BoundingRectangle, HandlesByShape)
{
    // One world unit per pixel: handles 20 outside, tolerance 6.
    BoundingRectangle box = Box(0, 0, 100, 50);
    // The pivot is tested ahead of the handles, so it is parked far away to keep it from answering
    // for one of the rows.
    box.SetPointA(vec2(500, 500));
    // Handles 0 to 7 run round the box from its minimum corner, even numbers at corners and odd
    // ones at the middle of sides. Handle 8 stands 50 beyond the middle of the maximum y side, at
    // (50, 100). The point (120, -18) is 2 off handle 2 and still hits, while (-27, -20) is 7 off
    // handle 0 and misses the tolerance of 6.
    const struct {
        vec2 point;
        int handle;
    } rows[] = {{vec2(-20, -20), 0}, {vec2(50, -20), 1}, {vec2(120, -18), 2}, {vec2(120, 25), 3},
                {vec2(120, 70), 4},  {vec2(50, 70), 5},  {vec2(-20, 70), 6},  {vec2(-20, 25), 7},
                {vec2(50, 100), 8},  {vec2(50, 25), -1}, {vec2(-27, -20), -1}};
    for (const auto& row : rows)
        EXPECT_EQ(box.PickHandle(row.point, 1.0f), row.handle) << row.point.x << ", " << row.point.y;

    // The pivot wins even on a handle.
    box.SetPointA(vec2(-20, -20));
    EXPECT_EQ(box.PickHandle(vec2(-20, -20), 1.0f), 9);
    // A pick is also remembered in the box, so the handle can be read later without the point.
    EXPECT_EQ(box.GetActiveHandle(), 9);

    // A horizontal line: only the side handles.
    BoundingRectangle flat = Box(0, 0, 100, 0);
    // With no height the box is still valid, as its diagonal is 100 long. Handles 3 and 7 then lie
    // on the line itself, at y = 0, and the corner position (-20, -20) no longer answers.
    flat.SetPointA(vec2(500, 500));
    EXPECT_EQ(flat.PickHandle(vec2(120, 0), 1.0f), 3);
    EXPECT_EQ(flat.PickHandle(vec2(-20, 0), 1.0f), 7);
    EXPECT_EQ(flat.PickHandle(vec2(-20, -20), 1.0f), -1);

    // A single point is no box: no handle, nothing stored.
    BoundingRectangle dot = Box(3, 3, 3, 3);
    EXPECT_EQ(dot.PickHandle(vec2(3, 3), 1.0f), -1);
}

TEST(BoundingRectangle, MarginsAndOverlap)
{
    const BoundingRectangle box = Box(0, 0, 100, 50);
    EXPECT_TRUE(box.ContainsWithLabelMargin(vec2(50, 100), 1.0f)); // 50 above: inside the 56 band
    // At 27 to the left the point is past the side handle's reach, which is 20 outside plus the
    // tolerance of 6.
    EXPECT_FALSE(box.ContainsWithLabelMargin(vec2(-27, 25), 1.0f));
    EXPECT_TRUE(box.IsNearCentre(0.1f, vec2(51.5f, 25))); // at least 2 mm at high zoom
    EXPECT_FALSE(box.IsNearCentre(0.1f, vec2(52.5f, 25)));
    // The margin is an overlap the boxes must exceed, not extra reach: in x the first box overlaps
    // by 100 - 90 = 10, more than 5, and the second by 100 - 97 = 3, which is too little.
    EXPECT_TRUE(box.OverlapsWithMargin(Box(90, 40, 200, 200), 5.0f));
    EXPECT_FALSE(box.OverlapsWithMargin(Box(97, 40, 200, 200), 5.0f));
}

TEST(BoundingRectangle, SquareNeedsAnEditor)
{
    BoundingRectangle box = Box(0, 0, 100, 0);
    box.MakeSquare();
    EXPECT_FLOAT_EQ(box.GetMax().y, 0.0f); // no pattern editor

    // Constructing the services installs them, so from this line on MakeSquare finds an editor.
    RecordingShapeServices services;
    services.pixelSize = 0.25f; // 20 px are 5 mm
    box.MakeSquare();
    // The minimum corner stays at (0, 0) and both sides become 5, so the width of 100 is not kept.
    EXPECT_VEC2_NEAR(box.GetMax(), 5, 5, 1e-6f);
    services.pixelSize = 0.0f; // no view: the larger side
    BoundingRectangle wide = Box(0, 0, 100, 40);
    wide.MakeSquare();
    EXPECT_VEC2_NEAR(wide.GetMax(), 100, 100, 0);
}

TEST(Shape2DBounds, ControlPointsWidenOnlyTheFullBox)
{
    Shape2D empty;
    empty.RefreshBounds(true, false);
    EXPECT_FALSE(empty.GetBounds().IsValid());
    EXPECT_FALSE(empty.GetOutlineBounds().IsValid());

    // A Bezier arch whose handles stand at y = 100 reaches y = 75 only.
    Shape2D arch({vec2(0, 0), vec2(0, 100), vec2(100, 100), vec2(100, 0)}, {0, 3, 3, 0}, nullptr, false, false, false);
    // The constructor has already filled both boxes, so no refresh is needed before reading them.
    // At the middle of the curve the two handles weigh 3/8 each, which gives y = 0.375 * 100 +
    // 0.375 * 100 = 75.
    EXPECT_FLOAT_EQ(arch.GetBounds().GetMax().y, 100.0f);
    EXPECT_NEAR(arch.GetOutlineBounds().GetMax().y, 75.0f, 0.5f);

    // Selected parts only: nothing selected leaves the box empty.
    arch.RefreshBounds(true, true);
    EXPECT_FALSE(arch.GetBounds().IsValid());
    arch.GetPointList()[0]->Select();
    // The point list leaves the Bezier handles out: index 1 is the end point (100, 0), not the
    // handle (0, 100), which is why the box below has no height.
    arch.GetPointList()[1]->Select();
    arch.RefreshBounds(true, true);
    EXPECT_VEC2_NEAR(arch.GetBounds().GetMax(), 100, 0, 0);
}

TEST(Shape2DBounds, ChildrenAndTheParentPattern)
{
    FakePattern pattern;
    pattern.BuildPolygon(Square(0, 0, 100), nullptr, true, false, false);
    pattern.SetLocalMatrix(TranslationMatrix(1000, 0));
    auto inner = MakePolygon(Square(10, 10, 10));
    // The tree gets a plain pointer while the unique_ptr keeps ownership; inner is declared after
    // pattern and so is destroyed before it.
    pattern.AddChild(inner.get());
    pattern.RefreshBounds(true, false);
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMin().x, 1000.0f);
    EXPECT_FLOAT_EQ(inner->GetBounds().GetMin().x, 1010.0f); // world coordinates

    // Moving the inner shape out refreshes the pattern's box as well.
    inner->SetLocalMatrix(TranslationMatrix(200, 0));
    inner->RefreshBounds(false, false);
    // The inner square's far edge is now at 1000 + 200 + 20 = 1220. The full box follows the
    // children, while the outline box stays with the pattern's own edge at 1000 + 100.
    EXPECT_FLOAT_EQ(pattern.GetBounds().GetMax().x, 1220.0f);
    EXPECT_FLOAT_EQ(pattern.GetOutlineBounds().GetMax().x, 1100.0f);
}

TEST(Shape2DBounds, RowsColumnsAndGaps)
{
    auto narrow = MakePolygon({vec2(50, 0), vec2(60, 0), vec2(60, 10)});
    auto wide = MakePolygon({vec2(-30, 0), vec2(-10, 0), vec2(-10, 30)});
    BoundingRectangle target = Box(0, 0, 500, 500);
    float running = 0.0f;
    // Each call puts the shape at the running position and then advances it by the shape's size
    // plus the gap. The first goes from 50 to 0 and leaves 0 + 10 + 5 = 15; the second goes from
    // -30 to 15, an offset of 45, and leaves 15 + 20 + 5 = 40.
    const vec2 first = narrow->GetAlignmentOffset(target, 5.0f, running, 0);
    const vec2 second = wide->GetAlignmentOffset(target, 5.0f, running, 0);
    EXPECT_VEC2_NEAR(first, -50, 0, 0); // left edge to 0
    EXPECT_VEC2_NEAR(second, 45, 0, 0); // left edge to 15
    EXPECT_FLOAT_EQ(running, 40.0f);

    running = 0.0f;
    // Mode 1 stacks from the target's top: the top edge at 30 moves to 500, an offset of 470, and
    // the running value becomes 30 + 2 = 32.
    EXPECT_VEC2_NEAR(wide->GetAlignmentOffset(target, 2.0f, running, 1), 0, 470, 0);
    EXPECT_FLOAT_EQ(running, 32.0f);
    // A mode that is neither row nor column moves nothing and leaves the running value alone.
    EXPECT_VEC2_NEAR(wide->GetAlignmentOffset(target, 2.0f, running, 7), 0, 0, 0);
    EXPECT_FLOAT_EQ(running, 32.0f);

    EXPECT_VEC2_NEAR(wide->GetTopLeftCorner(), -30, 30, 0);
    float gap = 1.0f;
    // From the right edge at -10 to the point's x of 0 is 10, added to the gap of 1.
    EXPECT_FLOAT_EQ(wide->AccumulateGap(false, gap, vec2(0, 0)), 11.0f);
    EXPECT_FLOAT_EQ(wide->AccumulateGap(true, gap, vec2(0, 5)), 6.0f);
    // With true the height is compared first and x only breaks ties; with false it is x first,
    // then height. The corner compared with is (-30, 30).
    EXPECT_TRUE(wide->IsBeforeTopLeft(true, vec2(0, 31)));
    EXPECT_TRUE(wide->IsBeforeTopLeft(true, vec2(-31, 30)));
    EXPECT_FALSE(wide->IsBeforeTopLeft(true, vec2(-29, 30)));
    EXPECT_TRUE(wide->IsBeforeTopLeft(false, vec2(-31, 0)));
    EXPECT_TRUE(wide->IsBeforeTopLeft(false, vec2(-30, 31)));

    EXPECT_TRUE(wide->IsBoundsInsideBox(vec2(-30, 0), vec2(-10, 30), 0.0f));
    EXPECT_FALSE(wide->IsBoundsInsideBox(vec2(-29, 0), vec2(-10, 30), 0.0f));
    // The left edge lies 1 outside the box, and a tolerance of exactly 1 still accepts it.
    EXPECT_TRUE(wide->IsBoundsInsideBox(vec2(-29, 0), vec2(-10, 30), 1.0f));

    vec2 low(0, 0);
    vec2 high(0, 0);
    wide->ExtendWorldBounds(low, high);
    EXPECT_VEC2_NEAR(low, -30, 0, 0);
    // Bounds only grow: the shape ends at x = -10, so the upper x stays at the 0 it started with.
    EXPECT_VEC2_NEAR(high, 0, 30, 0);
    EXPECT_VEC2_NEAR(wide->GetBoundingBoxCenter(), -20, 15, 0);
}

TEST(Shape2DBounds, SelectionBoxFromThePatterns)
{
    FakePattern a;
    a.BuildPolygon(Square(0, 0, 10), nullptr, true, false, false);
    FakePattern b;
    b.BuildPolygon(Square(100, 0, 30), nullptr, true, false, false);
    const std::vector<Shape2D*> patterns{&a, &b};

    Shape2D::UpdateSelectionBox(false, patterns); // no editor: nothing to do
    RecordingShapeServices services;
    Shape2D::UpdateSelectionBox(false, patterns);
    EXPECT_VEC2_NEAR(services.selectionBox.GetMin(), 0, 0, 0);
    // The two patterns together span 130 by 30, and with the pixel size at 0 the larger side is
    // used for both.
    EXPECT_VEC2_NEAR(services.selectionBox.GetMax(), 130, 130, 0); // made square

    b.GetPointList()[0]->Select();
    Shape2D::UpdateSelectionBox(true, patterns);
    // With true a pattern without a selection is left out, so a no longer pulls the minimum to 0.
    EXPECT_VEC2_NEAR(services.selectionBox.GetMin(), 100, 0, 0);
    b.SetVisible(false);
    Shape2D::UpdateSelectionBox(true, patterns);
    // A hidden pattern does not count even when selected, and the box is emptied rather than left
    // at its last value.
    EXPECT_FALSE(services.selectionBox.IsValid());
}

TEST(Shape2DBounds, ViewMatrixDepthAndLinks)
{
    FakePattern pattern;
    pattern.SetLocalMatrix(TranslationMatrix(7, 8));
    // The play mode lives in the Library singleton, so it holds for every shape until the next
    // SetPlayMode call.
    Library::GetInstance()->SetPlayMode(PlayModeUVEditor);
    // Element 6 is the x translation; this mode ignores the pattern's own shift of 7.
    EXPECT_FLOAT_EQ(pattern.GetModeLocalMatrix()[6], 0.0f);
    Library::GetInstance()->SetPlayMode(PlayModePlacementOnFabric);
    EXPECT_FLOAT_EQ(pattern.GetModeLocalMatrix()[6], 7.0f); // identity placement
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    EXPECT_VEC2_NEAR(pattern.GetWorldOrigin(), 7, 8, 0);

    Transformer root;
    root.SetType(1);
    Shape2D inner;
    root.AddChild(&pattern);
    pattern.AddChild(&inner);
    // The type 1 root adds no level: a pattern below it has the same depth as the parentless shape
    // further down.
    EXPECT_EQ(pattern.GetDepth(), 1u);
    EXPECT_EQ(inner.GetDepth(), 2u);
    Shape2D loose;
    EXPECT_EQ(loose.GetDepth(), 1u);
    EXPECT_VEC2_NEAR(inner.GetWorldOrigin(), 7, 8, 0);

    EXPECT_EQ(loose.GetLinkedShape(), nullptr);
    auto source = std::make_unique<Shape2D>();
    loose.SetLinkID(source->GetID());
    EXPECT_EQ(loose.GetLinkedShape(), source.get());
    loose.SetLinkID(root.GetID());
    EXPECT_EQ(loose.GetLinkedShape(), nullptr); // not a shape
    loose.SetLinkID(source->GetID());
    source.reset();
    // The link is kept as an ID and looked up on each call, so destroying the source yields null
    // instead of a dangling pointer.
    EXPECT_EQ(loose.GetLinkedShape(), nullptr);

    CornerCandidate corner{vec2(10, 0), vec2(0, 0), vec2(0, 5), 0};
    EXPECT_FLOAT_EQ(corner.GetCosine(), 0.0f);
    corner.next = vec2(0, 0);
    EXPECT_FLOAT_EQ(corner.GetCosine(), 1.0f); // a null vector counts as (1, 0)
}
