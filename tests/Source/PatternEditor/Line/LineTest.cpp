// A line's lifecycle, its control points and notches, building its points,
// its linked twins, undo snapshots and measures, its state queries and its
// edge grid.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ImportedLineRecord.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Three outline lines of one curve each, linked as the lines of an instance
// copy and of a mirrored twin: line, copy (instance ring) and twin (partner).
struct LinkedTriple {
    // The three pointers below refer to lines added to this set, so they are good only as long as
    // the triple exists.
    LineSet set;
    Line* line = nullptr;
    Line* copy = nullptr;
    Line* twin = nullptr;

    // The copy repeats the line's coordinates, while the twin has each x negated and so runs from
    // (0, 0) to (-40, 0). The defaults give a type 2 curve with three control points.
    explicit LinkedTriple(int type = 2, std::vector<vec2> controls = {vec2(10, 5), vec2(20, 8), vec2(30, 5)})
    {
        line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), type, controls);
        copy = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), type, controls);
        std::vector<vec2> mirrored;
        for (const vec2& c : controls)
            mirrored.push_back(vec2(-c.x, c.y));
        twin = set.AddLine(set.AddPoint(0, 0), set.AddPoint(-40, 0), type, mirrored);
        // Linking comes after the control points are in place, because points are paired at that
        // moment and only when both lines hold the same number.
        line->LinkWith(copy);
        line->SetPartner(twin);
    }
};

} // namespace

TEST(LineLifecycle, NewLineDefaults)
{
    Line line;
    EXPECT_EQ(line.GetType(), 0);
    EXPECT_EQ(line.GetStartPoint(), nullptr);
    EXPECT_EQ(line.GetRubberBandK(), 10000000.0f);
    EXPECT_EQ(line.GetRubberBandRatio(), 0.8f);
    EXPECT_TRUE(line.HasSideGeometry());
    EXPECT_EQ(line.GetSideRadiusPercent(), 100);
    EXPECT_EQ(line.GetSeamTapingWidth(), 10.0f);
    // An index of -1 stands for no avatar tape; ClearAvatarTape and Reset lead back to this state.
    EXPECT_EQ(line.GetAvatarTapeIndex(), -1);
    // There is no taping fabric until seam taping is switched on, so code that reads it has to
    // expect null.
    EXPECT_FALSE(line.GetTapingFabric());
    EXPECT_EQ(line.GetOrigin().bSecondFlag, true);
    // A line without ends answers its queries at the origin.
    EXPECT_EQ(line.GetLength(IdentityMatrix()), 0.0f);
}

TEST(LineLifecycle, CopyMakesItsOwnPointsPinsAndNotches)
{
    // The pins are the test's: a line's pin list is a view.
    Pin first(0.2f, 3, 1, 9);
    Pin second(0.7f, 4, 1, 9);
    LineSet set;
    Line* source = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 2, {vec2(10, 5), vec2(20, 8), vec2(30, 5)});
    // The list receives bare pointers to the two local pins; the line does not own them.
    source->GetPins().push_back(&first);
    source->GetPins().push_back(&second);
    source->AddNotch(0.4f, NotchInfo());
    source->GetSpringIndices() = {4, 7};
    source->SetAvatarTape(2, 30);
    source->SetSeamTaping(true);
    source->GetTapingFabric()->SetFabricName(QStringLiteral("Tape"));

    {
        // The copy lives in its own block so that its destructor has run before the source is
        // checked again. Had the two shared a control point or a notch, the checks after the block
        // would read freed memory.
        Line copy(*source);
        // The end points are shared with the source, since neighbouring lines meet in them; the
        // parts between the ends are duplicated.
        EXPECT_EQ(copy.GetStartPoint(), source->GetStartPoint());
        EXPECT_EQ(copy.GetEndPoint(), source->GetEndPoint());
        ASSERT_EQ(copy.GetControlPoints().size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NE(copy.GetControlPoints()[i], source->GetControlPoints()[i]);
        ASSERT_EQ(copy.GetPins().size(), 2u);
        EXPECT_NE(copy.GetPins()[0], source->GetPins()[0]);
        ASSERT_EQ(copy.GetNotches().size(), 1u);
        EXPECT_NE(copy.GetNotches()[0], source->GetNotches()[0]);
        // The duplicated notch has to point back to the copy, or it would take its position from
        // the source line.
        EXPECT_EQ(copy.GetNotches()[0]->GetLine(), &copy);
        EXPECT_EQ(copy.GetCurvePoints().size(), source->GetCurvePoints().size());
        // Spring indices and the avatar tape belong to the source alone and are not carried over.
        EXPECT_TRUE(copy.GetSpringIndices().empty());
        EXPECT_EQ(copy.GetAvatarTapeIndex(), -1);
        ASSERT_TRUE(copy.GetTapingFabric());
        // The copy gets a separate fabric with the same name, so changing the tape of one line
        // leaves the other as it was.
        EXPECT_NE(copy.GetTapingFabric(), source->GetTapingFabric());
        EXPECT_EQ(copy.GetTapingFabric()->GetFabricName(), QStringLiteral("Tape"));
    }
    // The source's parts survive the copy's destruction.
    EXPECT_EQ(source->GetControlPoints()[2]->GetPosition2D().x, 30.0f);
    EXPECT_EQ(source->GetPins()[1]->GetAlpha(), 0.7f);
    EXPECT_EQ(source->GetNotches()[0]->GetLine(), source);

    // Copying a line onto itself changes nothing.
    source->CopyFrom(*source);
    EXPECT_EQ(source->GetPins()[0], &first);
    EXPECT_EQ(source->GetControlPoints().size(), 3u);
    // The borrowed pins are taken out again so that the line holds no pointers to local objects
    // when it is destroyed.
    source->GetPins().clear();
}

TEST(LineLifecycle, BuildingFromPositions)
{
    LineSet set;
    Line* empty = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 2, {});
    // Type 2 was asked for, but without control points there is nothing to bend and the line is
    // built straight.
    EXPECT_EQ(empty->GetType(), 0);
    EXPECT_TRUE(empty->GetCurvePoints().empty());

    Line line;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(10, 0);
    ElementOrigin origin(QStringLiteral("Front"), 3, 7, false, true);
    ElementOrigin pattern(QStringLiteral("Pattern"), 12, 0, false, true);
    // The stored origin is merged from both arguments: the shape index 12 comes from the pattern,
    // the line index 7 from the line's own origin. The last argument holds one list of size
    // positions per control point.
    line.BuildFromPositions(a, b, {vec2(5, 5)}, 2, true, origin, pattern, {{vec2(5, 5), vec2(6, 6)}});
    EXPECT_TRUE(line.IsSelected());
    EXPECT_EQ(line.GetOrigin().iShapeIndex, 12);
    EXPECT_EQ(line.GetOrigin().iLineIndex, 7);
    ASSERT_EQ(line.GetControlPoints().size(), 1u);
    // The kind of a control point matches the line type it was built for, here 2.
    EXPECT_EQ(line.GetControlPoints()[0]->GetKind(), 2);
    EXPECT_EQ(line.GetControlPoints()[0]->GetSizePositions().size(), 2u);
    EXPECT_FALSE(line.GetCurvePoints().empty());
    // Samples and their length fractions are built together and have to stay equal in number,
    // since evaluation reads them in parallel.
    EXPECT_EQ(line.GetCumulativeLengths().size(), line.GetCurvePoints().size());
}

TEST(LineLifecycle, RunConstructorWrapsToTheFirstPoint)
{
    LineSet set;
    for (int i = 0; i < 6; ++i)
        set.AddPoint(static_cast<float>(i * 10), static_cast<float>(i % 2));
    // The run from index 3 to index 0 passes the end of the six points: 4 and 5 become control
    // points and the line closes on point 0.
    Line line(set.points, 3, 0, 2, false, ElementOrigin(), ElementOrigin());
    EXPECT_EQ(line.GetStartPoint(), set.points[3]);
    EXPECT_EQ(line.GetEndPoint(), set.points[0]);
    ASSERT_EQ(line.GetControlPoints().size(), 2u);
    EXPECT_EQ(line.GetControlPoints()[0]->GetPosition2D().x, 40.0f);
    EXPECT_EQ(line.GetControlPoints()[1]->GetPosition2D().x, 50.0f);

    Line straight(set.points, 1, 2, 0, false, ElementOrigin(), ElementOrigin());
    EXPECT_EQ(straight.GetEndPoint(), set.points[2]);
    // Indices outside the list give a line without ends, not a read beyond it.
    Line outside(set.points, 9, 2, 2, false, ElementOrigin(), ElementOrigin());
    // Index 9 lies beyond the six points, and the requested type 2 is dropped along with the ends.
    EXPECT_EQ(outside.GetStartPoint(), nullptr);
    EXPECT_EQ(outside.GetType(), 0);
}

TEST(LineLifecycle, RunConstructorCarriesBezierBindings)
{
    LineSet set;
    Point* start = set.AddPoint(0, 0);
    set.AddPoint(10, 10)->SetHandleBinded(true);
    set.AddPoint(20, 10);
    Point* end = set.AddPoint(30, 0);
    start->SetHandleShared(true);
    end->SetHandleShared(true);
    // Points 1 and 2 become the handles, and the bound flag of point 1 goes with its handle. The
    // start, next to the bound handle, loses its shared flag; the end, next to the unbound one,
    // keeps it.
    Line line(set.points, 0, 3, 3, false, ElementOrigin(), ElementOrigin());
    EXPECT_TRUE(line.GetControlPoints()[0]->IsHandleBinded());
    EXPECT_FALSE(line.GetControlPoints()[1]->IsHandleBinded());
    EXPECT_FALSE(start->IsHandleShared());
    EXPECT_TRUE(end->IsHandleShared());
}

TEST(LineLifecycle, MirroredTwinReversesHandlesAndBindings)
{
    Shape2D shape;
    Point* a = shape.AppendOutlinePoint(new Point(vec2(10, 0), false));
    Point* b = shape.AppendOutlinePoint(new Point(vec2(40, 0), false));
    Point* ma = shape.AppendOutlinePoint(new Point(vec2(-10, 0), false));
    Point* mb = shape.AppendOutlinePoint(new Point(vec2(-40, 0), false));
    // The shape takes over the new line and returns it, so the pointer stays usable while the
    // shape exists.
    Line* source = shape.AppendOutlineLine(
        new Line(a, b, {vec2(15, 10), vec2(35, 20)}, 3, false, ElementOrigin(), ElementOrigin()));
    source->GetControlPoints()[0]->SetHandleBinded(true);
    // The twin runs from the mirrored end to the mirrored start, which reverses the order of the
    // handles. Mirroring at the vertical axis through the origin turns (35, 20) into (-35, 20),
    // and this becomes handle 0.
    Line* twin = shape.AppendOutlineLine(new Line(&shape, *source, mb, ma, vec2(0, 0), vec2(0, -1)));
    EXPECT_EQ(twin->GetType(), 3);
    EXPECT_TRUE(twin->GetOrigin().bFirstFlag);
    ASSERT_EQ(twin->GetControlPoints().size(), 2u);
    EXPECT_VEC2_NEAR(twin->GetControlPoints()[0]->GetPosition2D(), -35.0f, 20.0f, 1e-5f);
    EXPECT_VEC2_NEAR(twin->GetControlPoints()[1]->GetPosition2D(), -15.0f, 10.0f, 1e-5f);
    EXPECT_FALSE(twin->GetControlPoints()[0]->IsHandleBinded());
    // The bound flag follows its handle: index 0 on the source is index 1 on the twin.
    EXPECT_TRUE(twin->GetControlPoints()[1]->IsHandleBinded());
    EXPECT_EQ(twin->GetControlPoints()[0]->GetKind(), 3);
    EXPECT_FALSE(twin->GetCurvePoints().empty());
}

TEST(LineLifecycle, SeamTapingAndSideGeometryCopies)
{
    LineSet set;
    Line* taped = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));
    taped->SetSeamTaping(true);
    PatternPhysicalProperty property;
    property.qsPhysicalPropertyName = QStringLiteral("Tape");
    property.fSuK = 1234.0f;
    // A value other than the default makes it visible that the properties are copied along with
    // the switch.
    taped->GetTapingFabric()->AssignPhysicalProperty(property);
    Line* plain = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));

    Line* target = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));
    target->CopySeamTapingFrom(*taped);
    ASSERT_TRUE(target->IsSeamTaping());
    // The target gets a fabric of its own, so later edits to one tape do not reach the other.
    EXPECT_NE(target->GetTapingFabric(), taped->GetTapingFabric());
    EXPECT_EQ(target->GetTapingFabric()->GetPhysicalProperty().fSuK, 1234.0f);
    // Copying from a line without taping also removes what the target had: the switch goes off and
    // the fabric is dropped.
    target->CopySeamTapingFrom(*plain);
    EXPECT_FALSE(target->IsSeamTaping());
    EXPECT_FALSE(target->GetTapingFabric());

    taped->SetSideGeometry(true, 40, 1);
    target->CopySideGeometryFrom(*taped);
    EXPECT_EQ(target->GetSideRadiusPercent(), 40);
    EXPECT_EQ(target->GetDoubleSide(), 1);
    plain->SetSideGeometry(false, 70, 0);
    target->CopySideGeometryFrom(*plain);
    EXPECT_FALSE(target->HasSideGeometry());
    // Without side geometry the percent is 0, even though 70 was passed to SetSideGeometry.
    EXPECT_EQ(target->GetSideRadiusPercent(), 0);
    EXPECT_EQ(target->GetDoubleSide(), 1); // kept when the other has none
}

TEST(LineControlPoints, CurvePointCountByType)
{
    LineSet set;
    const std::vector<vec2> three{vec2(10, 5), vec2(20, 8), vec2(30, 5)};
    // A type 3 line counts the two handles of one Bezier segment, even when three points are
    // stored; type 2 counts what it holds.
    EXPECT_EQ(set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 3, three)->GetCurvePointCount(), 2u);
    EXPECT_EQ(set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 2, three)->GetCurvePointCount(), 3u);
}

TEST(LineControlPoints, DeletingSelectedControlPointsReachesTheTwins)
{
    LinkedTriple triple;
    triple.line->GetControlPoints()[0]->Select();
    triple.line->GetControlPoints()[1]->Select();
    // The selection is made on the line alone. Its copy and its twin lose the control points at
    // the same indices, although nothing is selected on them.
    triple.line->DeleteSelectedControlPoints();
    for (Line* line : {triple.line, triple.copy, triple.twin}) {
        EXPECT_EQ(line->GetControlPoints().size(), 1u);
        EXPECT_EQ(line->GetType(), 2);
    }
    EXPECT_EQ(triple.line->GetControlPoints()[0]->GetPosition2D().x, 30.0f);

    triple.line->Select();
    triple.line->GetControlPoints()[0]->Select();
    // Removing the last control point also turns the three lines straight, and the line that was
    // selected is deselected.
    triple.line->DeleteSelectedControlPoints();
    for (Line* line : {triple.line, triple.copy, triple.twin}) {
        EXPECT_TRUE(line->GetControlPoints().empty());
        EXPECT_EQ(line->GetType(), 0);
    }
    EXPECT_FALSE(triple.line->IsSelected());
}

TEST(LineControlPoints, DeletingByIndexAndBezierHandles)
{
    LinkedTriple triple;
    // The indices refer to the list as it was before the call. Deleting 0 first and then whatever
    // had moved to 2 would go wrong; here the middle point at x = 20 remains.
    triple.line->DeleteControlPoints({0, 2});
    for (Line* line : {triple.line, triple.copy, triple.twin})
        ASSERT_EQ(line->GetControlPoints().size(), 1u);
    EXPECT_EQ(triple.copy->GetControlPoints()[0]->GetPosition2D().x, 20.0f);

    LinkedTriple bezier(3, {vec2(10, 10), vec2(30, 10)});
    Point* start = bezier.line->GetStartPoint();
    // The start is marked as sharing its handle so that the check below can show the mark
    // disappearing together with the handles.
    start->SetHandleShared(true);
    bezier.line->GetControlPoints()[0]->Select();
    bezier.line->GetControlPoints()[1]->Select();
    bezier.line->DeleteSelectedBezierHandles();
    for (Line* line : {bezier.line, bezier.copy, bezier.twin}) {
        EXPECT_TRUE(line->GetControlPoints().empty());
        EXPECT_EQ(line->GetType(), 0);
    }
    EXPECT_FALSE(start->IsHandleShared());

    // Deleting from a line without control points is a programming error.
    ExpectAssertions guard;
    bezier.line->DeleteSelectedControlPoints();
    EXPECT_EQ(guard.Count(), 1);
}

TEST(LineControlPoints, SelectingALineSelectsItsCurvePointsButNotHandles)
{
    LineSet set;
    Line* bezier = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 3, {vec2(10, 10), vec2(30, 10)});
    bezier->Select();
    EXPECT_TRUE(bezier->IsSelected());
    // The handles of a type 3 line stay unselected because they are picked one by one; the points
    // of a type 2 curve go along with the line.
    EXPECT_FALSE(bezier->GetControlPoints()[0]->IsSelected());
    Line* curve = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 2, {vec2(10, 10), vec2(30, 10)});
    curve->Select();
    EXPECT_TRUE(curve->GetControlPoints()[0]->IsSelected());
    EXPECT_TRUE(curve->GetControlPoints()[1]->IsSelected());
    curve->Deselect();
    EXPECT_FALSE(curve->GetControlPoints()[1]->IsSelected());
    // The call returns false here, on a line that has just been deselected, and the control points
    // stay as they were.
    EXPECT_TRUE(curve->SelectWithoutControlPoints() == false);
    EXPECT_FALSE(curve->GetControlPoints()[1]->IsSelected());
}

TEST(LineControlPoints, SizePositionsFollowTheEnds)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 2, {vec2(50, 0.001f)});
    // The start has three sizes, offset by 0, 2 and 6 in y, and the end only two, offset by 0 and
    // 4. The control point lies halfway, so size 1 moves by the mean of 2 and 4, which is 3.
    line->GetStartPoint()->SetSizePositions({vec2(0, 0), vec2(0, 2), vec2(0, 6)});
    line->GetEndPoint()->SetSizePositions({vec2(100, 0), vec2(100, 4)});
    line->UpdateControlPointSizePositions();
    const std::vector<vec2>& sizes = line->GetControlPoints()[0]->GetSizePositions();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[1].y, 0.001f + 3.0f, 1e-3f);
    EXPECT_NEAR(sizes[2].y, 0.001f + 6.0f, 1e-3f); // the end list borrowed the start's third offset

    // Size 5 does not exist in the list of three, so the last one is used and y becomes 6.001.
    line->ApplySizeToControlPoints(5, false);
    EXPECT_NEAR(line->GetControlPoints()[0]->GetPosition2D().y, 6.001f, 1e-3f);
}

TEST(LineControlPoints, SpanOfAPositionAmongCurvePoints)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 2, {vec2(30, 0), vec2(60, 0)});
    // The 99 is a value no span here can have, so a call that left it unset would show up.
    unsigned int span = 99;
    line->FindControlPointSpan(vec2(20, 1), span);
    EXPECT_EQ(span, 0u);
    // Control points at 30 and 60 cut the line into spans 0 to 30, 30 to 60 and 60 to 100. The
    // given position lies 1 off the line, so it is matched to the nearest place on it.
    line->FindControlPointSpan(vec2(45, 1), span);
    EXPECT_EQ(span, 1u);
    line->FindControlPointSpan(vec2(90, 1), span);
    EXPECT_EQ(span, 2u);
    // Control point 1 sits at 60 of 100, which gives the parameter 0.6.
    EXPECT_NEAR(line->GetControlPointParameter(1), 0.6f, 1e-4f);
}

TEST(LineControlPoints, GrabAndShapePoints)
{
    LineSet set;
    // These handles lie beyond both ends in x, so the points of the curve nearest to them are far
    // enough apart for a third grab point between them.
    Line* wide = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 3, {vec2(-40, 40), vec2(140, 40)});
    std::vector<vec2> grabs;
    wide->GetCurveHandlePositions(grabs);
    ASSERT_EQ(grabs.size(), 3u); // two nearest points more than 0.5 apart, and their middle
    EXPECT_NEAR(grabs[1].x, 50.0f, 0.5f);

    Line* medium = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 3, {vec2(20, 40), vec2(80, 40)});
    grabs.clear();
    medium->GetCurveHandlePositions(grabs);
    ASSERT_EQ(grabs.size(), 2u);
    EXPECT_LT(grabs[0].x, grabs[1].x);

    // With handles only 2 apart the two nearest points nearly coincide, so a single grab point at
    // the middle stands for both.
    Line* narrow = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 3, {vec2(49, 40), vec2(51, 40)});
    grabs.clear();
    narrow->GetCurveHandlePositions(grabs);
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_NEAR(grabs[0].x, 50.0f, 0.5f);

    Line* quadratic = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 1, {vec2(50, 50)});
    grabs.clear();
    quadratic->GetCurveHandlePositions(grabs);
    ASSERT_EQ(grabs.size(), 1u);

    std::vector<vec2> shape;
    quadratic->CollectShapePoints(shape);
    EXPECT_EQ(shape.size(), 3u);
    shape.clear();
    wide->CollectShapePoints(shape);
    // The strict comparison shows that the ends, which lie at y = 0, are not among the points
    // collected from this curve.
    for (const vec2& p : shape)
        EXPECT_GT(p.y, 0.0f);

    std::vector<vec2> offsets;
    Line::GetOffsetsFrom(wide->GetStartPoint(), {vec2(3, 4)}, offsets);
    ASSERT_EQ(offsets.size(), 1u);
    // Without a point to measure from nothing is added; the one offset from the call before
    // remains.
    Line::GetOffsetsFrom(nullptr, {vec2(3, 4)}, offsets);
    EXPECT_EQ(offsets.size(), 1u);
}

TEST(LineControlPoints, NotchesOnALineAndItsTwins)
{
    LinkedTriple triple;
    // The curve parameter fixes the place of a notch, so its position has to agree with
    // EvaluateAt(0.4) of the same line.
    Notch* added = triple.line->AddNotch(0.4f, NotchInfo());
    EXPECT_EQ(triple.line->GetNotches().size(), 1u);
    // The notches in use and the notch store are separate lists; adding one does not touch the
    // store.
    EXPECT_TRUE(triple.line->GetNotchStore().empty());
    EXPECT_NEAR(added->GetPosition2D().x, triple.line->EvaluateAt(0.4f).x, 1e-5f);
    triple.line->AddNotch(0.6f, NotchInfo());
    triple.twin->AddNotch(0.4f, NotchInfo());
    triple.twin->AddNotch(0.6f, NotchInfo());
    triple.copy->AddNotch(0.5f, NotchInfo()); // a different count: left alone

    std::vector<Notch*> linked;
    // Notches are matched by index between lines that hold the same number. The result starts with
    // the notch itself, followed by notch 0 of the twin; the copy has one notch against two and is
    // passed over.
    triple.line->GetLinkedNotches(added, linked);
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_EQ(linked[0], added);
    EXPECT_EQ(linked[1], triple.twin->GetNotches()[0]);

    // The selection is made on the line but asked for through its twin, so the query has to follow
    // the link.
    triple.line->GetNotches()[1]->Select();
    EXPECT_TRUE(triple.twin->AnyLinkedNotchSelected());
    // The selected notch goes from the line and, by index, from the twin. The copy keeps its
    // single notch, as its count did not match.
    EXPECT_TRUE(triple.line->DeleteSelectedNotches());
    EXPECT_EQ(triple.line->GetNotches().size(), 1u);
    EXPECT_EQ(triple.twin->GetNotches().size(), 1u);
    EXPECT_EQ(triple.copy->GetNotches().size(), 1u);
    LineSet other;
    EXPECT_FALSE(other.AddLine(other.AddPoint(0, 0), other.AddPoint(1, 0))->DeleteSelectedNotches());
}

TEST(LineBuild, DescriptionsOverAPointList)
{
    LineSet set;
    for (int i = 0; i < 6; ++i)
        set.AddPoint(static_cast<float>(i), static_cast<float>(i % 2));
    ImportedLineRecord straight;
    Line closing;
    // The end index 6 equals the number of points and wraps to point 0, which is how the last line
    // of a closed outline gets back to its beginning.
    closing.BuildFromDescription(straight, 5, 6, set.points, false, false, ElementOrigin());
    EXPECT_EQ(closing.GetStartPoint(), set.points[5]);
    EXPECT_EQ(closing.GetEndPoint(), set.points[0]);

    ImportedLineRecord curve;
    curve.iLineType = 2;
    curve.origin = ElementOrigin(QStringLiteral("Side"), 4, 2, false, true);
    for (int i = 0; i < 5; ++i)
        curve.points.push_back({vec2(static_cast<float>(i), 1.0f), {}});
    Line built;
    ElementOrigin owner(QStringLiteral(""), 9, 0, false, true);
    // The five described points cover both ends and three control points between them. The ends
    // are taken from the list, indices 0 and 4, and the record supplies the rest.
    built.BuildFromDescription(curve, 0, 4, set.points, false, true, owner);
    EXPECT_EQ(built.GetControlPoints().size(), 3u);
    // The shape index 9 comes from the owner and replaces the record's 4, while the line index 2
    // stays the record's own.
    EXPECT_EQ(built.GetOrigin().iShapeIndex, 9);
    EXPECT_EQ(built.GetOrigin().iLineIndex, 2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(set.points[i]->GetKind(), 2);
    EXPECT_EQ(set.points[0]->GetKind(), 0);
    EXPECT_EQ(set.points[4]->GetKind(), 0);

    // A curve described by its start alone is built straight.
    ImportedLineRecord lone;
    lone.iLineType = 1;
    lone.points.push_back({vec2(0, 0), {}});
    Line loneLine;
    // The record asks for type 1 but holds no point beyond the start, so there is no control point
    // to build the curve from.
    loneLine.BuildFromDescription(lone, 1, 2, set.points, true, false, ElementOrigin());
    EXPECT_EQ(loneLine.GetType(), 0);
    EXPECT_EQ(loneLine.GetEndPoint(), set.points[2]);
    EXPECT_TRUE(loneLine.GetControlPoints().empty());
}

TEST(LineBuild, SettingFromPositionsAndDistributing)
{
    LinkedTriple triple;
    // An empty list of positions makes the line straight, and the change of type reaches the twin
    // as well.
    triple.line->SetFromPositions(triple.line->GetStartPoint(), triple.line->GetEndPoint(), {}, IdentityMatrix(),
                                  nullptr);
    EXPECT_EQ(triple.line->GetType(), 0);
    EXPECT_EQ(triple.twin->GetType(), 0);

    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0));
    // The matrix is applied to the positions before they are stored: 5 becomes 10, 35 becomes 40
    // and 65 becomes 70. The line was straight before and becomes type 2.
    line->SetFromPositions(line->GetStartPoint(), line->GetEndPoint(), {vec2(5, 0), vec2(35, 0), vec2(65, 0)},
                           TranslationMatrix(5, 0), nullptr);
    EXPECT_EQ(line->GetType(), 2);
    EXPECT_EQ(line->GetControlPoints()[0]->GetPosition2D().x, 10.0f);
    EXPECT_EQ(line->GetControlPoints()[0]->GetKind(), 2);
    // Three control points divide the length of 100 into four equal parts, so they move to 25, 50
    // and 75.
    line->DistributeControlPoints();
    EXPECT_NEAR(line->GetControlPoints()[0]->GetPosition2D().x, 25.0f, 0.01f);
    EXPECT_NEAR(line->GetControlPoints()[1]->GetPosition2D().x, 50.0f, 0.01f);
    EXPECT_NEAR(line->GetControlPoints()[2]->GetPosition2D().x, 75.0f, 0.01f);

    // Reset takes away the control points and puts the tape and taping values back to those of a
    // new line.
    line->Reset();
    EXPECT_EQ(line->GetAvatarTapeIndex(), -1);
    EXPECT_EQ(line->GetSeamTapingWidth(), 10.0f);
    EXPECT_TRUE(line->GetControlPoints().empty());
}

TEST(LineLinks, LinkingPairsPointsOnlyWhenCountsMatch)
{
    LineSet set;
    Line* a = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 2, {vec2(10, 5), vec2(20, 5)});
    Line* b = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 2, {vec2(10, 5)});
    // The lines are linked although one has two control points and the other one. Their points
    // stay unpaired, since an index would not have the same meaning on both.
    a->LinkWith(b);
    EXPECT_TRUE(a->IsLinked());
    EXPECT_FALSE(a->GetControlPoints()[0]->IsLinked());
    Line* c = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 2, {vec2(10, 5), vec2(20, 5)});
    // The partner has two control points as well, so the points are paired index by index along
    // with the lines.
    a->SetPartner(c);
    EXPECT_EQ(a->GetControlPoints()[1]->GetPartner(), c->GetControlPoints()[1]);

    SymmetryPairVector record;
    EXPECT_EQ(a->Unlink(record), static_cast<Symmetry*>(c));
    EXPECT_EQ(a->GetControlPoints()[1]->GetPartner(), nullptr);
    // The record holds one entry for the lines and one for each of the two pairs of control
    // points, which is what a later relinking would need.
    EXPECT_EQ(record.size(), 3u);
    // The partner is already gone at this point; this call ends the remaining link with b.
    a->Unlink(false);
    EXPECT_FALSE(a->IsLinked());
}

TEST(LineLinks, InsertingAControlPointGivesEachTwinACopy)
{
    LinkedTriple triple;
    Line* second = triple.set.AddLine(triple.set.AddPoint(0, 0), triple.set.AddPoint(40, 0), 2,
                                      {vec2(10, 5), vec2(20, 8), vec2(30, 5)});
    // This makes a ring of three, so the insertion has to go round the whole ring and not stop at
    // the first copy.
    triple.line->LinkWith(second);
    // The point is created selected to show that the copies handed to the twins are not.
    auto* point = new Point(vec2(5, 3), true);
    Line::InsertControlPointLinked(triple.line, 0, point);
    EXPECT_EQ(triple.line->GetControlPoints()[0], point);
    for (Line* twin : {triple.copy, second, triple.twin}) {
        ASSERT_EQ(twin->GetControlPoints().size(), 4u);
        Point* copy = twin->GetControlPoints()[0];
        EXPECT_NE(copy, point);
        EXPECT_FALSE(copy->IsSelected());
        // The copy is made with the coordinates unchanged, even on the mirrored twin: x is 5
        // there, not -5.
        EXPECT_EQ(copy->GetPosition2D().x, 5.0f);
    }
    // The inserted point is linked with the three copies made from it, two in the ring and one on
    // the partner.
    EXPECT_EQ(point->Items().size(), 3u);
    Line::AppendControlPointLinked(triple.line, new Point(vec2(35, 3), false));
    EXPECT_EQ(triple.twin->GetControlPoints().size(), 5u);
    // The line adopts its new points; the twins' copies belong to them.
    triple.line->AdoptControlPoints();
}

TEST(LineLinks, FindingTheLinkedLineInAShape)
{
    Shape2D shape;
    Point* a = shape.AppendOutlinePoint(new Point(vec2(0, 0), false));
    Point* b = shape.AppendOutlinePoint(new Point(vec2(10, 0), false));
    Line* inShape = shape.AppendOutlineLine(new Line(a, b, false, ElementOrigin()));
    LineSet set;
    Line* outside = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    EXPECT_EQ(Line::FindLinkedLineInShape(inShape, &shape), inShape);
    // The line is neither in the shape nor linked to a line that is, so there is nothing to find.
    EXPECT_EQ(Line::FindLinkedLineInShape(outside, &shape), nullptr);
    outside->LinkWith(inShape);
    EXPECT_EQ(Line::FindLinkedLineInShape(outside, &shape), inShape);
    // The link is undone while both lines still exist, before the set and the shape destroy them.
    outside->Unlink(true);
}

TEST(LineLinks, TypeAndControlPointEditsOnTwins)
{
    LinkedTriple triple;
    PointList fresh(true);
    fresh.push_back(new Point(vec2(20, 20), false, 2));
    // The line takes over the very points of the list, while the copy and the twin receive points
    // of their own.
    triple.line->SetTypeLinked(1, fresh, true);
    for (Line* line : {triple.line, triple.copy, triple.twin}) {
        EXPECT_EQ(line->GetType(), 1);
        ASSERT_EQ(line->GetControlPoints().size(), 1u);
    }
    EXPECT_EQ(triple.line->GetControlPoints()[0], fresh[0]);
    EXPECT_NE(triple.copy->GetControlPoints()[0], fresh[0]);
    // The line shares the list's owning flag: the list keeps its points.
    triple.line->GetControlPoints().SetOwnsItems(false);

    // The unique_ptr stays the owner of the new point. The line's list no longer owns its items,
    // so the point is not deleted twice.
    auto replacement = std::make_unique<Point>(vec2(1, 2), false);
    triple.line->ReplaceControlPointLinked(0, replacement.get(), true);
    EXPECT_EQ(triple.twin->GetControlPoints()[0]->GetPosition2D().y, 2.0f);
    triple.line->GetControlPoints()[0]->Select();
    triple.line->DeselectControlPointsLinked(true);
    EXPECT_FALSE(triple.line->GetControlPoints()[0]->IsSelected());

    // This selects the first control point but not the line itself, so later edits can address the
    // point alone.
    triple.line->SelectHeadControlPoint();
    EXPECT_FALSE(triple.line->IsSelected());
    EXPECT_TRUE(triple.line->GetControlPoints()[0]->IsSelected());
    // With false the clearing covers the copy in the instance ring but stops before the partner,
    // which keeps its control point.
    triple.line->ClearControlPointsLinked(false);
    EXPECT_TRUE(triple.copy->GetControlPoints().empty());
    EXPECT_FALSE(triple.twin->GetControlPoints().empty());
}

TEST(LineLinks, BezierHandleRequiresTwoStoredHandles)
{
    LineSet set;
    Line* two = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 3, {vec2(10, 10), vec2(30, 10)});
    two->GetControlPoints()[1]->SetHandleBinded(true);
    // Handle 1 is bound, so it is returned and selected by the call. Handle 0 is not bound, and
    // with the same arguments the answer is null.
    EXPECT_EQ(two->GetBezierHandle(1, true, true), two->GetControlPoints()[1]);
    EXPECT_TRUE(two->GetControlPoints()[1]->IsSelected());
    EXPECT_EQ(two->GetBezierHandle(0, true, true), nullptr);
    Line* three = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 3, {vec2(10, 10), vec2(20, 10), vec2(30, 0)});
    // With three stored points there is no single pair of handles, so null is returned even
    // without further conditions.
    EXPECT_EQ(three->GetBezierHandle(0, false, false), nullptr);
}

TEST(LineLinks, UndoSnapshotSwapsBackAndForth)
{
    Shape2D shape;
    Shape2D instance;
    auto build = [](Shape2D& target) {
        Point* a = target.AppendOutlinePoint(new Point(vec2(0, 0), false));
        Point* b = target.AppendOutlinePoint(new Point(vec2(40, 0), false));
        return target.AppendOutlineLine(new Line(a, b, {vec2(20, 10)}, 2, false, ElementOrigin(), ElementOrigin()));
    };
    Line* line = build(shape);
    Line* copy = build(instance);
    // Linking the two shapes also links their lines, which is why an edit of one line reaches the
    // other below.
    static_cast<Instance&>(shape).LinkWith(&instance);

    Point* before = line->GetControlPoints()[0];
    Point* copyBefore = copy->GetControlPoints()[0];
    auto undo = std::make_unique<UndoLine>(line, &shape);
    // Besides the line itself the snapshot holds one further record, for the copy in the linked
    // instance.
    EXPECT_EQ(undo->Items().size(), 1u);

    // The edit: the line and its copy become straight.
    line->SetTypeOnLinkedLines(0, true);
    line->ClearControlPointsLinked(false);
    undo->SwapLinked(true);
    EXPECT_EQ(line->GetType(), 2);
    ASSERT_EQ(line->GetControlPoints().size(), 1u);
    // The same Point object comes back, not an equal one, so pointers that other code keeps to it
    // are valid again after the undo.
    EXPECT_EQ(line->GetControlPoints()[0], before);
    EXPECT_EQ(copy->GetControlPoints()[0], copyBefore);
    EXPECT_FALSE(line->GetCurvePoints().empty()); // the refresh resampled it

    // Each call exchanges the line's state with the snapshot's. The first swap was the undo, this
    // one is the redo and the next an undo again, so a single snapshot serves both directions.
    undo->SwapLinked(false);
    EXPECT_EQ(line->GetType(), 0);
    EXPECT_TRUE(line->GetControlPoints().empty());
    undo->SwapLinked(false);
    EXPECT_EQ(line->GetControlPoints()[0], before);
    // The shapes are unlinked while both exist, so neither is destroyed with the other still
    // attached.
    static_cast<Instance&>(shape).Unlink(true);
}

TEST(LineLinks, UndoSnapshotSkipsAShapeThatIsGone)
{
    // The snapshot covers a shape and its twin; the shape goes, the twin
    // stays. Restoring leaves the gone shape's record as it was and still
    // gives the twin its curve back.
    auto shape = std::make_unique<Shape2D>();
    Shape2D instance;
    auto build = [](Shape2D& target) {
        Point* a = target.AppendOutlinePoint(new Point(vec2(0, 0), false));
        Point* b = target.AppendOutlinePoint(new Point(vec2(40, 0), false));
        return target.AppendOutlineLine(new Line(a, b, {vec2(20, 10)}, 2, false, ElementOrigin(), ElementOrigin()));
    };
    Line* line = build(*shape);
    Line* copy = build(instance);
    static_cast<Instance&>(*shape).LinkWith(&instance);
    Point* recorded = line->GetControlPoints()[0];
    Point* copyBefore = copy->GetControlPoints()[0];
    // The snapshot is taken through the shape that is about to go, so its own record belongs to
    // the lost line and its single item to the surviving copy.
    UndoLine undo(line, shape.get());
    ASSERT_EQ(undo.Items().size(), 1u);

    copy->SetTypeOnLinkedLines(0, true);
    copy->ClearControlPointsLinked(false);
    // The shape takes its line with it, so from here on the local pointer line must not be used;
    // the checks go through the snapshot and the copy.
    shape.reset();
    undo.SwapLinked(true);

    // The record still shows type 2. A swap with the lost line would have read freed memory, and
    // here nothing was exchanged.
    EXPECT_EQ(undo.GetLineType(), 2);
    ASSERT_EQ(undo.GetControlPoints().size(), 1u);
    EXPECT_EQ(undo.GetControlPoints()[0], recorded);
    EXPECT_EQ(copy->GetType(), 2);
    ASSERT_EQ(copy->GetControlPoints().size(), 1u);
    EXPECT_EQ(copy->GetControlPoints()[0], copyBefore);
}

TEST(LineState, SelectionQueries)
{
    LinkedTriple triple;
    EXPECT_FALSE(triple.line->HasSelectedControlPoint());
    triple.copy->GetControlPoints()[1]->Select();
    // The selected control point is on the copy; the line finds it by going round its instance
    // ring.
    EXPECT_TRUE(triple.line->AnyOtherInstanceHasSelectedControlPoint());
    // A control point is selected on the copy, but it is not a bound handle, so this narrower
    // query stays false.
    EXPECT_FALSE(triple.copy->HasSelectedBoundHandle());
    triple.twin->GetControlPoints()[0]->Select();
    EXPECT_TRUE(triple.line->PartnerHasSelectedControlPoint());
    // Being marked is a state apart from being selected, and it has a query of its own.
    triple.copy->GetControlPoints()[2]->SetSelecting();
    EXPECT_TRUE(triple.line->AnyInstanceControlPointMarked());
    EXPECT_TRUE(triple.copy->IsLineOrPointSelected());
    // Selected control points do not count here; the answer turns true only once an end is
    // selected in the next step.
    EXPECT_FALSE(triple.line->IsLineOrEndSelected());
    triple.line->GetEndPoint()->Select();
    EXPECT_TRUE(triple.line->IsLineOrEndSelected());

    LineSet set;
    Line* three = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 3, {vec2(10, 10), vec2(20, 10), vec2(30, 0)});
    three->GetControlPoints()[1]->Select();
    // Control point 1 is selected, but with three stored points there is no pair in which one is
    // the other of the second, so the answer is false.
    EXPECT_FALSE(three->IsOtherHandleSelected(three->GetControlPoints()[0]));
    Line* two = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0), 3, {vec2(10, 10), vec2(30, 10)});
    two->GetControlPoints()[1]->Select();
    EXPECT_TRUE(two->IsOtherHandleSelected(two->GetControlPoints()[0]));
    two->GetControlPoints()[1]->SetHandleBinded(true);
    EXPECT_TRUE(two->HasSelectedBoundHandle());
}

TEST(LineState, SettingsAndAssociations)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));
    line->SetSideGeometry(false, 70, 0);
    EXPECT_EQ(line->GetSideRadiusPercent(), 0);
    // A line without a tape is not valid against any list of tapes.
    EXPECT_FALSE(line->IsAvatarTapeValidIn({10, 20}));
    // The arguments are the tape index and its vertex count. Tape 1 of {10, 20} has 20 vertices,
    // so it fits; a count of 21 or the index 5 does not.
    line->SetAvatarTape(1, 20);
    EXPECT_TRUE(line->HasAvatarTape());
    EXPECT_TRUE(line->IsAvatarTapeValidIn({10, 20}));
    EXPECT_FALSE(line->IsAvatarTapeValidIn({10, 21}));
    line->SetAvatarTape(5, 20);
    EXPECT_FALSE(line->IsAvatarTapeValidIn({10, 20}));
    line->ClearAvatarTape();
    EXPECT_FALSE(line->HasAvatarTape());

    int x = 0, y = 0;
    Line* other = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));
    line->GetAssociations() = {&x, &y};
    // The same two entries in reverse order still count as equal.
    other->GetAssociations() = {&y, &x};
    EXPECT_TRUE(line->HasSameAssociations(other));
    other->GetAssociations().push_back(&x);
    // An additional entry makes the lists differ even though it repeats one that both already
    // hold.
    EXPECT_FALSE(line->HasSameAssociations(other));
    EXPECT_TRUE(line->HasAssociation(&y));
}

TEST(LineState, SideProfile)
{
    const float b = 5.0f;
    // Without a corner radius the profile is a flat band.
    EXPECT_FLOAT_EQ(Line::GetSideProfileRadius(2.0f, b, 0, 0), 3.0f);
    EXPECT_FLOAT_EQ(Line::GetSideProfileAngle(2.0f, b, 1.0f, 0, 0), 0.0f);
    // The band is 10 wide with its centre at 5. A position before the centre has the angle 0, one
    // beyond it has minus pi, so the two halves face opposite ways.
    EXPECT_FLOAT_EQ(Line::GetSideProfileAngle(7.0f, b, 1.0f, 0, 0), -3.1415927f);
    // Half-width radius: at the centre the radius is r.
    EXPECT_FLOAT_EQ(Line::GetSideProfileRadius(b, b, 0, 50), 2.5f);
    EXPECT_FLOAT_EQ(Line::GetSideProfileRadius(0.0f, b, 0, 100), 5.0f);
    // With two rounded sides at 100 percent the profile reaches the axis at the centre, so the
    // radius there is 0.
    EXPECT_NEAR(Line::GetSideProfileRadius(b, b, 1, 100), 0.0f, 1e-6f);
    // On a full half circle the centre lies a quarter turn from the edge, hence pi/2; at the edge
    // itself the angle is 0.
    EXPECT_NEAR(Line::GetSideProfileAngle(b, b, 2.0f, 0, 100), 1.5707964f, 1e-6f);
    EXPECT_NEAR(Line::GetSideProfileAngle(0.0f, b, 5.0f, 0, 100), 0.0f, 1e-6f);
    // Outside the profile (settings from a document): flat, no stop.
    EXPECT_EQ(Line::GetSideProfileRadius(12.0f, b, 0, 100), 0.0f);
    // Positions run from 0 to twice b, here 10, so -1 lies outside and the result is 0.
    EXPECT_EQ(Line::GetSideProfileAngle(-1.0f, b, 1.0f, 0, 100), 0.0f);
}

TEST(LineState, SeamTapingSwitchKeepsItsFabric)
{
    Line line;
    line.SetSeamTaping(true);
    EXPECT_TRUE(line.IsSeamTaping());
    // Switching taping on creates the fabric, so callers can use it straight away.
    EXPECT_TRUE(line.GetTapingFabric());
    line.SetSeamTaping(false);
    EXPECT_FALSE(line.IsSeamTaping());
}

namespace {

// Tapes of a pretend avatar, installed for one test.
class FakeAvatarTapes : public AvatarTapeSource {
public:
    // Inside the initialiser the name counts means the parameter, which is moved into the member
    // of the same name.
    explicit FakeAvatarTapes(std::vector<unsigned int> counts) : counts(std::move(counts))
    {
        // The object registers itself as the current source, and the destructor sets the source
        // back to null. It must therefore not outlive its test, and two of them at once would
        // replace each other.
        SetAvatarTapeSource(this);
    }
    ~FakeAvatarTapes() override { SetAvatarTapeSource(nullptr); }
    void CollectTapeVertexCounts(std::vector<unsigned int>& out) const override
    {
        // The counts are appended in order, so the position of a count is the tape index that
        // lines refer to.
        out.insert(out.end(), counts.begin(), counts.end());
    }

private:
    std::vector<unsigned int> counts;
};

} // namespace

TEST(LineState, AvatarTapeAgainstTheCurrentAvatar)
{
    Line line;
    line.SetAvatarTape(1, 20);
    EXPECT_FALSE(line.IsAvatarTapeValid()); // no avatar
    {
        // The block limits how long the tapes are installed: inside it tape 1 has 20 vertices, and
        // after it there is no avatar again.
        FakeAvatarTapes tapes({10, 20});
        EXPECT_TRUE(line.IsAvatarTapeValid());
        line.SetAvatarTape(1, 21);
        // The tape exists but has 20 vertices, not 21, so a line made for another tape is not
        // taken to fit.
        EXPECT_FALSE(line.IsAvatarTapeValid());
        line.SetAvatarTape(2, 20);
        // Index 2 is one past the two tapes, so the range has to be checked before the count is
        // read.
        EXPECT_FALSE(line.IsAvatarTapeValid());
        line.ClearAvatarTape();
        EXPECT_FALSE(line.IsAvatarTapeValid());
    }
    EXPECT_EQ(GetAvatarTapeSource(), nullptr);
}

TEST(LineState, TapingValuesOnTheSliderScale)
{
    Line line;
    // Without a taping fabric there are no values to convert, and the three getters answer 0.
    EXPECT_EQ(line.GetTapingStretch(), 0.0f);
    EXPECT_EQ(line.GetTapingShear(), 0.0f);
    EXPECT_EQ(line.GetTapingBending(), 0.0f);

    line.SetSeamTaping(true);
    std::shared_ptr<Fabric> fabric = line.GetTapingFabric();
    ASSERT_TRUE(fabric);
    // This is a copy of the fabric's property. The changes below take effect only when
    // AssignPhysicalProperty hands it back.
    PatternPhysicalProperty property = fabric->GetPhysicalProperty();
    property.fSuK = 500000.0f; // stretch table
    property.fSvK = 10.0f; // not read
    property.fHK = 10000.0f;
    property.fBuK = 1700000.0f; // bending table
    fabric->AssignPhysicalProperty(property);
    // Stretch is read from fSuK, shear from fHK and bending from fBuK, and each is converted from
    // its physical value to a position on the slider.
    EXPECT_EQ(line.GetTapingStretch(), 58.0f);
    EXPECT_EQ(line.GetTapingShear(), 9.0f);
    EXPECT_EQ(line.GetTapingBending(), 98.0f);
}

TEST(LineLinks, MeasuresOfTheLineAndItsPoints)
{
    // A 100 × 100 pattern; the inner shape is moved 10 to the right.
    Shape2D pattern;
    std::vector<Point*> corners;
    for (const vec2& c : {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)})
        corners.push_back(pattern.AppendOutlinePoint(new Point(c, false)));
    // The modulo joins the last corner to the first, so the outline is closed and a measure finds
    // an edge in each direction.
    for (size_t i = 0; i < corners.size(); ++i)
        pattern.AppendOutlineLine(new Line(corners[i], corners[(i + 1) % 4], false, ElementOrigin()));
    // The pattern is its own owner, while the inner shape names it as owner; measures of the inner
    // shape run to the pattern's outline.
    pattern.SetOwnerPattern(&pattern);
    Shape2D inner;
    inner.SetOwnerPattern(&pattern);
    inner.SetLocalMatrix(TranslationMatrix(10, 0));
    Point* a = inner.AppendOutlinePoint(new Point(vec2(20, 40), false));
    Point* b = inner.AppendOutlinePoint(new Point(vec2(60, 40), false));
    Line* line = inner.AppendOutlineLine(new Line(a, b, {vec2(40, 50)}, 1, false, ElementOrigin(), ElementOrigin()));

    line->GetMeasure().SetDirectionShown(2, true); // down
    a->GetMeasure().SetDirectionShown(1, true); // left
    line->GetControlPoints()[0]->GetMeasure().SetDirectionShown(0, true);
    // One call builds the measure of the line and those of its start and its control point, for
    // the directions switched on above.
    line->UpdateMeasures(&inner);

    EXPECT_EQ(line->GetMeasure().GetCenterSegments().size(), 2u);
    ASSERT_EQ(a->GetMeasure().GetCenterSegments().size(), 2u);
    EXPECT_VEC2_NEAR(a->GetMeasure().GetCenterSegments()[0], 30, 40, 1e-4f); // world position
    // The start at (20, 40) is moved by the inner shape's matrix to (30, 40), and the measure to
    // the left ends on the pattern's edge at x = 0.
    EXPECT_VEC2_NEAR(a->GetMeasure().GetCenterSegments()[1], 0, 40, 1e-4f);
    ASSERT_EQ(line->GetControlPoints()[0]->GetMeasure().GetCenterSegments().size(), 2u);
    // The control point moves from (40, 50) to (50, 50), and direction 0 leads to the edge at y =
    // 100.
    EXPECT_VEC2_NEAR(line->GetControlPoints()[0]->GetMeasure().GetCenterSegments()[1], 50, 100, 1e-4f);
    // No direction was switched on for the end point, so nothing is built for it.
    EXPECT_TRUE(b->GetMeasure().GetCenterSegments().empty());

    // The reset drops the built measure but keeps what the user chose.
    line->Reset();
    EXPECT_TRUE(line->GetMeasure().GetCenterSegments().empty());
    EXPECT_TRUE(line->GetMeasure().IsDirectionShown(2));
    // The ends are set again after the reset so that the next update has points to work on.
    line->SetStartPoint(a);
    line->SetEndPoint(b);
    // Without a shape there is no outline to measure against, so the segments built earlier for
    // the start are removed, not left out of date.
    line->UpdateMeasures(nullptr);
    EXPECT_TRUE(a->GetMeasure().GetCenterSegments().empty());
}

TEST(LineMeshPoints, EdgeGridBucketsTheSampledSegments)
{
    LineSet set;
    Line* line = set.AddSampledLine({vec2(0, 0), vec2(10, 0), vec2(10, 10)});
    line->BuildEdgeGrid(0.5f, TranslationMatrix(100, 0));
    const EdgeVoxel& grid = line->GetEdgeGrid();
    EXPECT_EQ(grid.GetBucketCount(), 5u); // the prime for 3 samples (3 is never taken)
    EXPECT_EQ(grid.GetBucketStep(), 5u);
    EXPECT_FLOAT_EQ(grid.GetCellSize(), 0.5f);
    // Boxes widened by 1 around the transformed samples.
    EXPECT_FLOAT_EQ(grid.GetOrigin().x, 99.0f);
    EXPECT_FLOAT_EQ(grid.GetOrigin().y, -1.0f);
    int32_t x = 0, y = 0;
    // After the shift (110, 5) is the middle of the second segment, so the bucket of its cell has
    // to hold at least one entry.
    grid.GetCellCoordinates(vec2(110, 5), x, y);
    EXPECT_GT(grid.GetBucketSize(grid.GetBucketIndex(x, y)), 0u);

    line->BuildEdgeGrid(3.7f, IdentityMatrix());
    // Building again replaces the old grid: the larger cell size of 3.7 gives a bucket step of 15
    // instead of 5.
    EXPECT_EQ(line->GetEdgeGrid().GetBucketStep(), 15u);

    // A copy keeps its own (empty) grid; a straight line keeps what it had.
    Line copy(*line);
    EXPECT_EQ(copy.GetEdgeGrid().GetBucketCount(), 0u);
    Line* straight = set.AddLine(set.AddPoint(0, 0), set.AddPoint(5, 0));
    straight->BuildEdgeGrid(1.0f, IdentityMatrix());
    // A straight line has no samples, so there are no segments to sort into buckets and its grid
    // stays empty.
    EXPECT_EQ(straight->GetEdgeGrid().GetBucketCount(), 0u);
}
