// Size positions, highlight reset, state copies between shapes, the segment
// bookkeeping of the outline lines and the shape undo snapshots.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

void ExpectAt(const vec2& p, const vec2& expected)
{
    EXPECT_FLOAT_EQ(p.x, expected.x);
    EXPECT_FLOAT_EQ(p.y, expected.y);
}

} // namespace

// The size index is one number for the whole shape, while each point may have its own count of
// sizes, so a point with too few falls back to its last one.
TEST(Shape2DStateCopies, SizeIndexPastTheEndTakesTheLastSizeAndASingleSizeAlways)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    Point* graded = shape->GetPointList()[0];
    graded->SetSizePositions({vec2(1, 1), vec2(2, 2), vec2(3, 3)});
    Point* single = shape->GetPointList()[1];
    single->SetSizePositions({vec2(7, 7)});

    // Index 1 picks the second of three sizes for the graded point, but is already past the end
    // for the point with one size, which stays at (7, 7).
    shape->SetSizeIndex(1);
    ExpectAt(graded->GetPosition2D(), vec2(2, 2));
    ExpectAt(single->GetPosition2D(), vec2(7, 7));
    // The graded point's last index is 2, so 9 gives (3, 3).
    shape->SetSizeIndex(9);
    ExpectAt(graded->GetPosition2D(), vec2(3, 3));
    ExpectAt(single->GetPosition2D(), vec2(7, 7));
}

TEST(Shape2DStateCopies, HighlightIsClearedThroughChildShapes)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    auto child = MakePolygon(Square(2, 2, 2));
    shape->AddChild(child.get());
    // The highlight is set on the shape, on one of its lines and on a point of the child, so the
    // single clearing call has to reach all three.
    shape->SetSelecting();
    shape->GetLineList()[0]->SetSelecting();
    child->GetPointList()[2]->SetSelecting();

    shape->ClearHighlightAll();
    EXPECT_FALSE(shape->IsSelecting());
    EXPECT_FALSE(shape->GetLineList()[0]->IsSelecting());
    EXPECT_FALSE(child->GetPointList()[2]->IsSelecting());
}

TEST(Shape2DStateCopies, SelectionCopyKeepsWhatWasSelectedUnlessAskedToDeselect)
{
    auto source = MakePolygon(Square(0, 0, 10));
    auto target = MakePolygon(Square(0, 0, 10));
    source->GetPointList()[1]->Select();
    source->GetLineList()[2]->Select();
    // Point 3 is selected in the target alone, which is what separates the two modes: merging
    // keeps it, deselecting first drops it.
    target->GetPointList()[3]->Select();

    target->CopySelectionFrom(source.get(), false);
    EXPECT_TRUE(target->GetPointList()[1]->IsSelected());
    EXPECT_TRUE(target->GetLineList()[2]->IsSelected());
    EXPECT_TRUE(target->GetPointList()[3]->IsSelected());

    // Point 1 stays selected because the source selects it again after the target's own selection
    // has gone.
    target->CopySelectionFrom(source.get(), true);
    EXPECT_TRUE(target->GetPointList()[1]->IsSelected());
    EXPECT_FALSE(target->GetPointList()[3]->IsSelected());
}

TEST(Shape2DStateCopies, PositionCopyTakesPositionsAndSizes)
{
    auto source = MakePolygon(Square(5, 5, 20));
    auto target = MakePolygon(Square(0, 0, 10));
    // The first size equals the corner's position (25, 25), and the second shows that the list of
    // sizes is copied along with the position.
    source->GetPointList()[2]->SetSizePositions({vec2(25, 25), vec2(30, 30)});
    target->CopyPositionsFrom(*source, false, false);
    ExpectAt(target->GetPointList()[2]->GetPosition2D(), vec2(25, 25));
    EXPECT_EQ(target->GetPointList()[2]->GetSizePositions().size(), 2u);
    ExpectAt(target->GetPointList()[0]->GetPosition2D(), vec2(5, 5));
}

TEST(Shape2DStateCopies, MeasureCopyStopsAtALineOfAnotherStructureAfterEmptyingTheShapeMeasure)
{
    auto source = MakePolygon(Square(0, 0, 10));
    auto target = MakePolygon(Square(0, 0, 10));
    source->GetMeasure().SetDirectionShown(1, true);
    // Every source line shows direction 2, so the target lines that show it afterwards tell how
    // far the copy got.
    for (Line* line : source->GetLineList())
        line->GetMeasure().SetDirectionShown(2, true);
    // The third line of the source is curved: one more control point.
    auto* control = new Point();
    // The test keeps ownership of this control point and takes it out of the line's list before
    // deleting it, so the line is not left holding a dangling pointer.
    source->GetLineList()[2]->GetControlPoints().push_back(control);

    target->CopyMeasureDisplayFrom(source.get());
    // Direction 1 of the source does not arrive, since the shape's own measure is left empty when
    // the walk over the lines stops early.
    EXPECT_FALSE(target->GetMeasure().IsDirectionShown(1));
    EXPECT_TRUE(target->GetLineList()[0]->GetMeasure().IsDirectionShown(2));
    EXPECT_TRUE(target->GetLineList()[2]->GetMeasure().IsDirectionShown(2));
    EXPECT_FALSE(target->GetLineList()[3]->GetMeasure().IsDirectionShown(2));
    source->GetLineList()[2]->GetControlPoints().clear();
    delete control;

    // An auxiliary source copies nothing.
    source->SetHoleFlag2(1);
    target->GetMeasure().Clear();
    target->CopyMeasureDisplayFrom(source.get());
    EXPECT_FALSE(target->GetMeasure().IsDirectionShown(1));
}

TEST(Shape2DStateCopies, TransformsOfAShapeWithoutTwinsAreOneEntry)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    // The map starts with a foreign entry under the null key. A size of 1 afterwards shows that
    // collecting empties the map before it adds the shape.
    std::map<const Shape2D*, mat3> transforms{{nullptr, mat3{}}};
    Shape2D::CollectTransforms(shape.get(), transforms);
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms.begin()->first, shape.get());
}

TEST(Shape2DStateCopies, CornerSetPutsTheLargerIndexFirstOnEqualCosines)
{
    OutlineCornerSet set;
    // The first two corners are right angles with cosine 0 and differ in the index alone. The
    // index takes part in the ordering, so the set keeps both instead of dropping one as a
    // duplicate.
    set.insert({vec2(1, 0), vec2(0, 0), vec2(0, 1), 2});
    set.insert({vec2(1, 0), vec2(0, 0), vec2(0, 1), 5});
    set.insert({vec2(1, 0), vec2(0, 0), vec2(1, 1), 1});
    ASSERT_EQ(set.size(), 3u);
    auto it = set.begin();
    EXPECT_EQ(it->index, 1); // cosine 0.707 before 0
    EXPECT_EQ((++it)->index, 5);
    EXPECT_EQ((++it)->index, 2);
}

namespace {

// One outline segment as test data: its range along the outline, whether it is marked as excluded,
// and the mesh vertices it runs through.
struct SegmentRow {
    float start;
    float end;
    bool excluded;
    std::vector<uint32_t> vertices;
};

} // namespace

TEST(Shape2DSegmentBookkeeping, LineVertexListsShareJunctionsAndMarkGapsAfterExcludedSegments)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    const float ranges[4][2] = {{0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        shape->GetLineList()[i]->SetOutlineRange(ranges[i][0], ranges[i][1]);
    const std::vector<SegmentRow> rows = {
        {0.0f, 0.125f, false, {0, 1, 2}}, {0.125f, 0.25f, false, {2, 3, 4}}, // line 0: shared junction 2
        {0.25f, 0.375f, true, {4, 5}},    {0.375f, 0.5f, false, {6, 7}}, // line 1: gap after excluded
        {0.5f, 0.75f, true, {7, 8}}, // line 2: excluded only
        {0.75f, 1.0f, false, {9, 10}}, // line 3: after an excluded line
    };
    for (const SegmentRow& row : rows) {
        auto* segment = new Segment(row.start, row.end, nullptr, true, nullptr, shape.get());
        segment->SetMarked(row.excluded);
        segment->GetMeshVertexIndices() = row.vertices;
        shape->GetSegmentList().push_back(segment);
    }

    shape->RelinkSegmentsToLines(false);
    // The expected line index for each row above, in the same order. Excluded segments are linked
    // to their line like the others.
    const int lineOf[] = {0, 0, 1, 1, 2, 3};
    for (size_t s = 0; s < rows.size(); ++s)
        EXPECT_EQ(shape->GetSegmentList()[s]->GetLine(), shape->GetLineList()[lineOf[s]]) << s;

    shape->CollectLineMeshVertices(false);
    const LineList& lines = shape->GetLineList();
    // Segments {0, 1, 2} and {2, 3, 4} meet at vertex 2, which is listed once.
    EXPECT_EQ(lines[0]->GetMeshPointIndices(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(lines[0]->GetMeshEdgeFlags(), (std::vector<bool>{true, true, true, true, true}));
    // Vertices 4 and 5 of the excluded segment drop out. The false flag at 6 says that no edge
    // leads to it from the vertex before, as that part of the line is missing.
    EXPECT_EQ(lines[1]->GetMeshPointIndices(), (std::vector<uint32_t>{6, 7}));
    EXPECT_EQ(lines[1]->GetMeshEdgeFlags(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(lines[2]->GetMeshPointIndices().empty());
    // The preceding line is entirely excluded, but a gap is not carried from one line to the next,
    // so the first flag here is true.
    EXPECT_EQ(lines[3]->GetMeshPointIndices(), (std::vector<uint32_t>{9, 10}));
    EXPECT_EQ(lines[3]->GetMeshEdgeFlags(), (std::vector<bool>{true, true}));
}

TEST(UndoShapePointLine, TwoSwapsRestoreListsEndsAndControlPoints)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    const std::vector<Point*> points(shape->GetPointList().begin(), shape->GetPointList().end());
    const std::vector<Line*> lines(shape->GetLineList().begin(), shape->GetLineList().end());
    Line* edited = lines[1];
    Point* oldEnd = edited->GetEndPoint();

    UndoShapePointLine snapshot(shape.get());
    UndoLinePoint entry;
    entry.lineIndex = 1;
    entry.startPoint = edited->GetStartPoint();
    entry.endPoint = oldEnd;
    snapshot.AddLinePoint(entry);
    UndoLinePoint stranger;
    stranger.lineIndex = 17; // names no line: ignored
    snapshot.AddLinePoint(stranger);
    UndoLinePoint again = entry; // the same line twice: only the first counts
    again.endPoint = nullptr;
    snapshot.AddLinePoint(again);

    // The edit: a new point ends line 1 and joins the point list.
    auto* added = new Point();
    snapshot.GetNewPoints()->push_back(added);
    shape->GetPointList().push_back(added);
    edited->SetEndPoint(added);

    // Each swap exchanges the state held by the snapshot with that of the shape. The first one
    // undoes the edit, the second brings it back with five points, and the third undoes it again.
    snapshot.SwapAll();
    EXPECT_EQ(std::vector<Point*>(shape->GetPointList().begin(), shape->GetPointList().end()), points);
    EXPECT_EQ(edited->GetEndPoint(), oldEnd);
    snapshot.SwapAll();
    EXPECT_EQ(shape->GetPointList().size(), 5u);
    EXPECT_EQ(edited->GetEndPoint(), added);
    snapshot.SwapAll();
    EXPECT_EQ(edited->GetEndPoint(), oldEnd);
    EXPECT_EQ(std::vector<Line*>(shape->GetLineList().begin(), shape->GetLineList().end()), lines);
    // Swapping must not turn the shape's point list into an owning one, since the same points are
    // also referred to by the snapshot.
    EXPECT_FALSE(shape->GetPointList().OwnsItems());
}

namespace {

// Counts its destructions.
class CountedSnapshot : public UndoShapePointLine {
public:
    // The counter is kept by reference, so it must outlive the snapshot and can be read after the
    // snapshot is deleted.
    explicit CountedSnapshot(int& count) : count(count) {}
    ~CountedSnapshot() override { ++count; }
    int& count;
};

} // namespace

TEST(UndoShapePointLine, OneRecordPerLinkedCopyInOneRingOwnedByTheFirst)
{
    std::vector<std::unique_ptr<Shape2D>> shapes;
    for (int i = 0; i < 5; ++i)
        shapes.push_back(MakePolygon(Square(0, 0, 10)));
    // Shapes 0, 1 and 2 form one group of copies, 3 and 4 another, and the symmetry between 0 and
    // 3 joins them. From shape 0, shape 4 can be reached only through its mirror partner.
    static_cast<Instance*>(shapes[0].get())->LinkWith(shapes[1].get());
    static_cast<Instance*>(shapes[0].get())->LinkWith(shapes[2].get());
    static_cast<Instance*>(shapes[3].get())->LinkWith(shapes[4].get());
    static_cast<Symmetry*>(shapes[0].get())->SetPartner(shapes[3].get());

    int destroyed = 0;
    auto* first = new CountedSnapshot(destroyed);
    // One call on shape 0 has to create the records for the other four shapes and link them into a
    // ring with this one.
    first->CaptureWithTwins(shapes[0].get());
    std::vector<UndoShapePointLine*> ring;
    GetInstanceTwins<UndoShapePointLine>(first, ring);
    ASSERT_EQ(ring.size(), 5u);
    std::vector<Shape2D*> captured;
    for (UndoShapePointLine* member : ring)
        captured.push_back(member->GetShape());
    for (auto& shape : shapes)
        EXPECT_NE(std::find(captured.begin(), captured.end(), shape.get()), captured.end());
    // The first record holds the four others and not itself, which would have it deleted twice.
    EXPECT_EQ(first->Items().size(), 4u);
    delete first;
    EXPECT_EQ(destroyed, 1);

    // The pair is taken apart by hand on both sides, because the vector destroys the shapes one
    // after another and neither may keep a pointer to the other.
    static_cast<Symmetry*>(shapes[0].get())->SetPartnerPointer(nullptr);
    static_cast<Symmetry*>(shapes[3].get())->SetPartnerPointer(nullptr);
}
