// Shape state: selection queries, deletion marks, folds, update levels
// across twins, linking and unlinking, moves and scales with twins, seam
// allowance corners and the outline colour.
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A shape that reports itself as a button hole.
class FakeButtonHole : public Shape2D {
public:
    bool IsButtonHole() const override { return true; }
};

} // namespace

// A closed shape needs three remaining points and an open one two. The query also writes its marks
// into the list indices of the points, so calling it changes the shape.
TEST(Shape2DState, DeletionMarksAndSurvivors)
{
    // An index of -1 selects nothing of that kind.
    const struct {
        bool closed;
        int selectPoint;
        int selectLine;
        bool tooFew;
    } rows[] = {
        {true, 1, -1, true}, // closed triangle keeps two
        {false, 1, -1, false}, // open keeps two: enough
        {true, -1, 0, true}, // a selected line marks both its ends
        {true, -1, -1, false}, // nothing selected
    };
    for (const auto& row : rows) {
        auto shape = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(0, 10)}, row.closed);
        if (row.selectPoint >= 0)
            shape->GetPointList()[row.selectPoint]->Select();
        if (row.selectLine >= 0)
            shape->GetLineList()[row.selectLine]->Select();
        EXPECT_EQ(shape->DeletionLeavesTooFewPoints(), row.tooFew);
        if (row.selectLine == 0) {
            // A point to be deleted gets the number of points, here 3, as its list index, a value
            // no valid position can have. The survivor keeps its own position 2 and is not
            // renumbered.
            EXPECT_EQ(shape->GetPointList()[0]->GetListIndex(), 3u);
            EXPECT_EQ(shape->GetPointList()[1]->GetListIndex(), 3u);
            EXPECT_EQ(shape->GetPointList()[2]->GetListIndex(), 2u);
        }
    }

    // Two lines closing on each other with the hole flag count as open.
    auto pair = MakePolygon({vec2(0, 0), vec2(10, 0)}, true);
    // Two points closed into a ring give a line there and a line back. Nothing is selected, yet
    // two points are too few for a closed shape.
    ASSERT_EQ(pair->GetLineList().size(), 2u);
    EXPECT_TRUE(pair->DeletionLeavesTooFewPoints());
    pair->SetHoleFlag2(1);
    EXPECT_FALSE(pair->DeletionLeavesTooFewPoints());

    // Selecting the symmetric twin of a point marks the point.
    auto shape = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(0, 10)}, true);
    Point twinPoint(vec2(0, 0), false);
    // The shape's own point is not selected directly; the mark has to reach it through the
    // partner.
    static_cast<Symmetry*>(shape->GetPointList()[0])->SetPartner(&twinPoint);
    twinPoint.Select();
    EXPECT_TRUE(shape->DeletionLeavesTooFewPoints());
    EXPECT_EQ(shape->GetPointList()[0]->GetListIndex(), 3u);
}

TEST(Shape2DState, ControlPointOnlySelection)
{
    Shape2D bezier({vec2(0, 0), vec2(10, 20), vec2(40, 20), vec2(50, 0), vec2(25, -30)}, {0, 3, 3, 0, 0}, nullptr, true,
                   false, false);
    Line* curve = bezier.GetLineList()[0];
    // With two handles on the curve, the line may be selected together with a handle and the
    // selection still counts as control points only.
    curve->Select();
    curve->GetControlPoints()[0]->Select();
    EXPECT_TRUE(bezier.IsControlPointOnlySelection());
    bezier.GetLineList()[1]->Select();
    EXPECT_FALSE(bezier.IsControlPointOnlySelection()); // two lines count

    // Here the curve has a single control point, and the rule is stricter: selecting the line as
    // well makes the answer false.
    Shape2D quadratic({vec2(0, 0), vec2(20, 20), vec2(40, 0), vec2(20, -20)}, {0, 1, 0, 0}, nullptr, true, false,
                      false);
    Line* q = quadratic.GetLineList()[0];
    q->GetControlPoints()[0]->Select();
    EXPECT_TRUE(quadratic.IsControlPointOnlySelection()); // the line itself not selected
    q->Select();
    EXPECT_FALSE(quadratic.IsControlPointOnlySelection());
}

TEST(Shape2DState, WholeSelectionAndChildren)
{
    auto parent = MakePolygon(Square(0, 0, 100));
    auto child = MakePolygon(Square(10, 10, 10));
    // Built on a class that answers true to IsButtonHole, and placed between the two other
    // children so that the walk over the children meets it second.
    FakeButtonHole hole;
    hole.BuildPolygon(Square(50, 50, 5), nullptr, true, false, false);
    auto late = MakePolygon(Square(70, 70, 10));
    parent->AddChild(child.get());
    parent->AddChild(&hole);
    parent->AddChild(late.get());

    EXPECT_FALSE(parent->IsSelected());
    // One selected point is enough for the shape to count as selected; being wholly selected takes
    // all points and all lines.
    parent->GetPointList()[0]->Select();
    EXPECT_TRUE(parent->IsSelected());
    parent->Deselect();
    EXPECT_FALSE(parent->IsSelected());

    for (Point* p : parent->GetPointList())
        p->Select();
    for (Line* l : parent->GetLineList())
        l->Select();
    EXPECT_TRUE(parent->IsWhollySelected(false));
    EXPECT_FALSE(parent->IsWhollySelected(true)); // the first child is not selected
    child->Select();
    // The button hole ends the walk: the later child does not matter.
    EXPECT_TRUE(parent->IsWhollySelected(true));
    // Confirms that the last child really was unselected while the parent answered true.
    EXPECT_FALSE(late->IsWhollySelected(false));

    // An empty shape is never wholly selected.
    Shape2D empty;
    EXPECT_FALSE(empty.IsWhollySelected(false));
    empty.Select(); // nothing to select: no change
    EXPECT_FALSE(empty.IsSelected());
}

// The fold direction follows the sign of the rest sine, and zero is neither direction.
TEST(Shape2DState, FoldDirectionNeedsAnEditor)
{
    FakePattern pattern;
    Shape2D inner;
    inner.SetOwnerPattern(&pattern);
    inner.SetInnerRestSineAngle(0.5f);
    EXPECT_FALSE(inner.IsFoldedPositive()); // no pattern editor

    // Constructing this object is what makes a pattern editor available, so the check without an
    // editor has to come before it.
    RecordingShapeServices services;
    EXPECT_TRUE(inner.IsFoldedPositive());
    EXPECT_FALSE(inner.IsFoldedNegative());
    inner.SetInnerRestSineAngle(-0.5f);
    EXPECT_TRUE(inner.IsFoldedNegative());
    inner.SetInnerRestSineAngle(0.0f);
    EXPECT_FALSE(inner.IsFoldedPositive());
    EXPECT_FALSE(inner.IsFoldedNegative());
    // A sine outside [-1, 1] from a document gives no fold, not a failure.
    inner.SetInnerRestSineAngle(2.0f);
    EXPECT_FALSE(inner.IsFoldedPositive());
    // While the editor reports a temporary shape there is no fold, even with the sine of 0.5 that
    // gave a positive one above.
    services.temporaryShape = true;
    inner.SetInnerRestSineAngle(0.5f);
    EXPECT_FALSE(inner.IsFoldedPositive());
}

TEST(Shape2DState, FoldSettersReachTheSimulation)
{
    RecordingShapeServices services;
    FakePattern pattern;
    Shape2D inner;
    inner.SetOwnerPattern(&pattern);
    // These indices are what the angle setter is expected to hand on to the simulation, in this
    // order.
    inner.GetBendingWingIndices() = {4, 9};

    inner.SetAngle(180);
    EXPECT_FLOAT_EQ(inner.GetInnerRestSineAngle(), 0.0f);
    // The stored value is the sine of half the angle beyond 180: (270 - 180) / 2 = 45 degrees
    // gives about 0.707, and 180 itself gives 0.
    inner.SetAngle(270);
    EXPECT_NEAR(inner.GetInnerRestSineAngle(), std::sin(3.1415927f / 4.0f), 1e-6f);
    EXPECT_EQ(services.restAngleIndices, (std::vector<uint32_t>{4, 9}));

    // Slider position 10 stands for a scale of 2, and the simulation receives the scale, not the
    // slider position.
    inner.SetInnerBKScaleSlider(10);
    EXPECT_FLOAT_EQ(inner.GetInnerBKScale(), 2.0f);
    EXPECT_EQ(services.stiffness, std::vector<float>{2.0f});

    // Only inner shapes take the slider and the angle.
    pattern.SetInnerBKScaleSlider(10);
    pattern.SetAngle(270);
    // Both values are still the defaults, scale 1 and sine 0, as the setters left the pattern
    // alone.
    EXPECT_FLOAT_EQ(pattern.GetInnerBKScale(), 1.0f);
    EXPECT_FLOAT_EQ(pattern.GetInnerRestSineAngle(), 0.0f);
}

// An open end needs a parent, a fitting edit mode, an unselected point and an unlocked shape. Each
// condition is broken alone and then put back, so every false answer has one cause.
TEST(Shape2DState, OpenEndsAndPickedPoints)
{
    RecordingShapeServices services;
    auto parent = MakePolygon(Square(0, 0, 100));
    auto open = MakePolygon({vec2(0, 0), vec2(10, 0), vec2(20, 5)}, false);
    Point* first = open->GetPointList()[0];
    Point* middle = open->GetPointList()[1];
    EXPECT_FALSE(open->IsOpenEndPoint(first)); // no parent yet
    parent->AddChild(open.get());
    EXPECT_TRUE(open->IsOpenEndPoint(first));
    EXPECT_TRUE(open->IsOpenEndPoint(open->GetPointList()[2]));
    EXPECT_FALSE(open->IsOpenEndPoint(middle));
    services.editMode = 21;
    EXPECT_FALSE(open->IsOpenEndPoint(first));
    services.editMode = 0;
    first->Select();
    EXPECT_FALSE(open->IsOpenEndPoint(first));
    first->Deselect();
    open->SetLocked(true);
    EXPECT_FALSE(open->IsOpenEndPoint(first));
    open->SetLocked(false);

    // For this open shape the answer is true for the middle point and false for both the first and
    // the last.
    open->SetPickedPoint(first);
    EXPECT_FALSE(open->IsPickedPointInnerEnd()); // start of an open inner shape
    open->SetPickedPoint(middle);
    EXPECT_TRUE(open->IsPickedPointInnerEnd());
    open->SetPickedPoint(open->GetPointList()[2]);
    EXPECT_FALSE(open->IsPickedPointInnerEnd());
    EXPECT_FALSE(open->IsPickedPointControlPoint());
}

TEST(Shape2DState, SharedSelectionBetweenCopies)
{
    auto a = MakePolygon(Square(0, 0, 10));
    auto b = MakePolygon(Square(0, 0, 10));
    EXPECT_FALSE(a->SharesSelectionWith(*b));
    // A selected line counts through its end points, so a covers points 1 and 2. Point 2 of b is
    // therefore shared, and point 0 is not.
    a->GetLineList()[1]->Select(); // line 1 runs from point 1 to 2
    b->GetPointList()[2]->Select();
    EXPECT_TRUE(a->SharesSelectionWith(*b));
    b->GetPointList()[2]->Deselect();
    b->GetPointList()[0]->Select();
    EXPECT_FALSE(a->SharesSelectionWith(*b));
}

// Linking two shapes also links their lines and points position by position, but each kind only if
// both shapes have the same number of them.
TEST(Shape2DTwins, LinkingPairsItemsOfEqualCounts)
{
    auto a = MakePolygon(Square(0, 0, 10));
    auto b = MakePolygon(Square(0, 0, 10));
    static_cast<Instance*>(a.get())->LinkWith(b.get());
    EXPECT_EQ(a->GetLineList()[2]->GetNext(), static_cast<Instance*>(b->GetLineList()[2]));
    EXPECT_TRUE(a->GetPointList()[3]->IsLinked());

    // Four lines against five: the lines stay apart, the points too unless
    // their counts agree.
    auto four = MakePolygon(Square(0, 0, 10), false); // 4 points, 3 lines
    auto other = MakePolygon(Square(0, 0, 10), true); // 4 points, 4 lines
    // Both shapes have 4 points, so these are paired, while 3 lines against 4 leave the lines
    // without partners.
    static_cast<Symmetry*>(four.get())->SetPartner(other.get());
    EXPECT_EQ(four->GetLineList()[0]->GetPartner(), nullptr);
    EXPECT_EQ(four->GetPointList()[0]->GetPartner(), static_cast<Symmetry*>(other->GetPointList()[0]));

    // Unpairing takes the items apart with the shapes.
    SymmetryPairVector record;
    // Unlinking a symmetry returns the former partner, so the caller can tell whether there was a
    // shape to part from.
    EXPECT_EQ(static_cast<Symmetry*>(four.get())->Unlink(record), static_cast<Symmetry*>(other.get()));
    EXPECT_EQ(four->GetPointList()[0]->GetPartner(), nullptr);
    static_cast<Instance*>(a.get())->Unlink(true);
    EXPECT_FALSE(a->GetLineList()[2]->IsLinked());
}

TEST(Shape2DTwins, UnlinkingFromAPartnerThatIsNoShape)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    auto partnerLine = MakePolygon(Square(0, 0, 10));
    // A bare Symmetry, not a shape, so there are no lines or points on the other side to take
    // apart.
    Symmetry stranger;
    static_cast<Symmetry*>(shape.get())->SetPartner(&stranger);
    shape->GetLineList()[0]->SetSymmetryPartner(partnerLine->GetLineList()[0]);
    SymmetryPairVector record;
    // The result is null, the line pair made by hand above survives, and nothing is written to the
    // record.
    EXPECT_EQ(static_cast<Symmetry*>(shape.get())->Unlink(record), nullptr);
    EXPECT_NE(shape->GetLineList()[0]->GetPartner(), nullptr);
    EXPECT_TRUE(record.empty());
    // The stranger is a local object, so the pointers are cleared on both sides before either one
    // is destroyed.
    static_cast<Symmetry*>(shape.get())->SetPartnerPointer(nullptr);
    stranger.SetPartnerPointer(nullptr);
}

TEST(Shape2DUpdate, LevelsSpreadOverTwinsAndOwner)
{
    RecordingShapeServices services;
    FakePattern pattern;
    Shape2D a;
    Shape2D b;
    Shape2D mirror;
    Shape2D mirrorCopy;
    for (Shape2D* s : {&a, &b, &mirror, &mirrorCopy})
        s->SetOwnerPattern(&pattern);
    // a and b are copies, mirror and mirrorCopy are copies, and b and mirror are symmetric
    // partners, so every shape can be reached from any other.
    static_cast<Instance&>(a).LinkWith(&b);
    static_cast<Instance&>(mirror).LinkWith(&mirrorCopy);
    static_cast<Symmetry&>(b).SetPartner(&mirror);

    // Starting at b, level 4 reaches a as its copy, mirror as its partner, mirrorCopy as the copy
    // of mirror, and the pattern as the owner. Level 4 does not yet notify the editor.
    Shape2D::MarkForUpdate(&b, 4, true);
    for (Shape2D* s : {&a, &b, &mirror, &mirrorCopy})
        EXPECT_EQ(s->GetUpdateLevel(), 4);
    EXPECT_EQ(pattern.GetUpdateLevel(), 4);
    EXPECT_TRUE(services.trimsMarked.empty());

    // A mark can raise a level but not lower it, so asking for 3 leaves the 4 in place.
    Shape2D::MarkForUpdate(&a, 3, true);
    EXPECT_EQ(a.GetUpdateLevel(), 4); // never lowered

    // With the last argument false the mark stays among the copies a and b and their owner, and
    // the mirrored pair keeps level 4.
    Shape2D::MarkForUpdate(&a, 5, false);
    EXPECT_EQ(a.GetUpdateLevel(), 5);
    EXPECT_EQ(mirror.GetUpdateLevel(), 4); // without symmetry
    EXPECT_EQ(pattern.GetUpdateLevel(), 5);
    // a, b and the pattern (raised through SetUpdateLevel) tell the editor.
    EXPECT_EQ(services.trimsMarked.size(), 3u);

    Shape2D::MarkForUpdateDefault(&pattern, 5);
    EXPECT_EQ(pattern.releasedCaches, 1);

    // The copies are local objects, so their rings are opened before they are destroyed.
    static_cast<Instance&>(a).Unlink(true);
    static_cast<Instance&>(mirror).Unlink(true);
}

TEST(Shape2DUpdate, OwnerAndTransforms)
{
    FakePattern pattern;
    Shape2D shape;
    shape.SetOwnerPattern(&pattern);
    // A null owner is ignored, and the pattern set before stays.
    shape.SetOwnerPattern(nullptr);
    EXPECT_EQ(shape.GetOwnerPattern(), &pattern);
    Shape2D plain;
    // A plain shape is not accepted as an owner: the call answers null and changes nothing.
    EXPECT_EQ(shape.SetOwnerPatternIfPattern(&plain), nullptr);
    EXPECT_EQ(shape.GetOwnerPattern(), &pattern);

    auto a = MakePolygon(Square(0, 0, 10));
    auto b = MakePolygon(Square(0, 0, 10));
    auto mirror = MakePolygon(Square(0, 0, 10));
    static_cast<Instance*>(a.get())->LinkWith(b.get());
    static_cast<Symmetry*>(a.get())->SetPartner(mirror.get());
    // The copy moves by the same offset, while the mirror partner moves with x negated, so (10, 5)
    // becomes (-10, 5) there.
    a->TranslateWithTwins(vec2(10, 5));
    EXPECT_VEC2_NEAR(a->GetWorldOrigin(), 10, 5, 0);
    EXPECT_VEC2_NEAR(b->GetWorldOrigin(), 10, 5, 0);
    EXPECT_VEC2_NEAR(mirror->GetWorldOrigin(), -10, 5, 0);
    // The bounds are already up to date without a separate refresh: the left edge went from 0 to
    // 10.
    EXPECT_FLOAT_EQ(a->GetBounds().GetMin().x, 10.0f);

    pattern.TranslateWithTwins(vec2(3, 4));
    EXPECT_VEC2_NEAR(pattern.GetWorldOrigin(), 3, 4, 0);

    // Each shape takes its own matrix from the map, so copies that moved together can return to
    // different places.
    std::map<const Shape2D*, mat3> saved{
        {a.get(), IdentityMatrix()}, {b.get(), TranslationMatrix(1, 2)}, {mirror.get(), IdentityMatrix()}};
    a->RestoreTransforms(saved, true);
    EXPECT_VEC2_NEAR(b->GetWorldOrigin(), 1, 2, 0);
    EXPECT_VEC2_NEAR(a->GetWorldOrigin(), 0, 0, 0);
    {
        // Restoring with no entry for the mirror shape raises one assertion. The guard counts it,
        // and its scope ends with this block so that later assertions are not covered.
        ExpectAssertions expect;
        saved.erase(mirror.get());
        a->RestoreTransforms(saved, true);
        EXPECT_EQ(expect.Count(), 1);
    }
    static_cast<Instance*>(a.get())->Unlink(true);
}

TEST(Shape2DUpdate, ScalingAboutAWorldPivot)
{
    auto shape = MakePolygon(Square(0, 0, 10));
    // The pivot (10, 10) is a corner of the square and stays put. The opposite corner (0, 0) goes
    // to 10 - 10 * 2 = -10 in x and 10 - 10 * 3 = -20 in y.
    shape->ScaleAboutPoint(vec2(2, 3), vec2(10, 10), true, false, false);
    shape->RefreshBounds(true, false);
    EXPECT_VEC2_NEAR(shape->GetBounds().GetMin(), -10, -20, 1e-4f);
    EXPECT_VEC2_NEAR(shape->GetBounds().GetMax(), 10, 10, 1e-4f);

    auto points = MakePolygon(Square(0, 0, 10));
    points->GetPointList()[2]->Select();
    // Only the selected corner (10, 10) is scaled about the origin, to (20, 20); its neighbour
    // keeps its position.
    points->ScaleSelectedPoints(vec2(2, 2), vec2(0, 0), true);
    EXPECT_VEC2_NEAR(points->GetPointList()[2]->GetPosition2D(), 20, 20, 1e-5f);
    EXPECT_VEC2_NEAR(points->GetPointList()[1]->GetPosition2D(), 10, 0, 0);
}

TEST(Shape2DState, SeamAllowanceCornersAgree)
{
    auto shape = MakePolygon(Square(0, 0, 10), false); // lines 0, 1, 2
    LineList& lines = shape->GetLineList();
    auto* first = new ThickParametricLine(shape.get(), lines[0], lines[0], 0, 1, 13);
    auto* second = new ThickParametricLine(shape.get(), lines[1], lines[1], 0, 1, 13);
    auto* spanning = new ThickParametricLine(shape.get(), lines[1], lines[2], 0, 1, 13);
    first->SetStartOuterSeamAllowanceTypeRaw(4);
    first->SetEndOuterSeamAllowanceTypeRaw(1);
    second->SetStartOuterSeamAllowanceTypeRaw(2);
    for (ThickParametricLine* line : {first, second, spanning})
        shape->GetOuterSeamAllowanceLines().push_back(line);
    shape->SyncOwningCopies();

    EXPECT_EQ(shape->FindOuterSeamAllowanceOfLine(lines[1]), second);
    EXPECT_EQ(shape->FindOuterSeamAllowanceOfLine(lines[2]), nullptr); // spans two lines
    EXPECT_EQ(shape->FindOuterSeamAllowanceOfLine(nullptr), nullptr);

    shape->ReconcileSeamAllowanceCorners();
    EXPECT_EQ(first->GetStartOuterSeamAllowanceType(), 0); // no predecessor
    // Both sides of the shared corner end up with the same type 3, which replaces the differing 1
    // and 2.
    EXPECT_EQ(first->GetEndOuterSeamAllowanceType(), 3);
    EXPECT_EQ(second->GetStartOuterSeamAllowanceType(), 3);
}

TEST(Shape2DState, LineColourByKind)
{
    Shape2D shape;
    const struct {
        int type;
        bool hole;
        ShapeLineColorKind kind;
    } rows[] = {{15, true, ShapeLineColorKind::PatternOutline},
                {17, true, ShapeLineColorKind::Hole},
                {31, false, ShapeLineColorKind::ChalkShape},
                {64, false, ShapeLineColorKind::PatternOutline},
                {17, false, ShapeLineColorKind::InnerShape}};
    for (const auto& row : rows) {
        // The same shape serves all rows, so type and flag are both set each time and nothing
        // carries over from the row before.
        shape.SetType(row.type);
        shape.SetHole(row.hole);
        shape.UpdateLineColor();
        const vec3 expected = GetShapeLineColor(row.kind);
        EXPECT_FLOAT_EQ(shape.GetLineColor().x, expected.x) << row.type;
        EXPECT_FLOAT_EQ(shape.GetLineColor().z, expected.z) << row.type;
    }
    SetShapeLineColorSource([](ShapeLineColorKind) { return vec3(1, 0, 1); });
    // The shape stores its colour, so a new source shows only once the colour is updated.
    shape.UpdateLineColor();
    EXPECT_FLOAT_EQ(shape.GetLineColor().x, 1.0f);
}

// The program's source is the colour settings: their defaults are the
// colours without a source, and a changed setting shows at the next refresh.
TEST(Shape2DState, TheInstalledLineColoursAreTheColourSettings)
{
    std::vector<vec3> fallback;
    const ShapeLineColorKind kinds[] = {ShapeLineColorKind::PatternOutline, ShapeLineColorKind::Hole,
                                        ShapeLineColorKind::ChalkShape, ShapeLineColorKind::InnerShape};
    // The colours are read before the settings are installed, because afterwards the same function
    // answers from the settings.
    for (ShapeLineColorKind kind : kinds)
        fallback.push_back(GetShapeLineColor(kind));
    InstallShapeLineColorSettings();
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const vec3 installed = GetShapeLineColor(kinds[i]);
        EXPECT_NEAR(installed.x, fallback[i].x, 1e-6f) << i;
        EXPECT_NEAR(installed.y, fallback[i].y, 1e-6f) << i;
        EXPECT_NEAR(installed.z, fallback[i].z, 1e-6f) << i;
    }
    ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // The style object is shared by the whole program, so the setting is saved here and put back
    // at the end; a failed EXPECT does not leave the test, so the last line still runs.
    const vec4 dart = style.DartColor;
    style.DartColor = vec4(0.0f, 1.0f, 0.0f, 1.0f);
    Shape2D shape;
    // Type 17 with the hole flag is the kind drawn in DartColor, so the green set above must show
    // in the y component.
    shape.SetType(17);
    shape.SetHole(true);
    shape.UpdateLineColor();
    EXPECT_FLOAT_EQ(shape.GetLineColor().y, 1.0f);
    style.DartColor = dart;
}

TEST(Shape2DState, HandlesBoundAtASelectedCorner)
{
    const std::vector<vec2> positions{vec2(0, 0),  vec2(10, 10),  vec2(20, 10),
                                      vec2(30, 0), vec2(20, -10), vec2(10, -10)};
    // Six positions with four control points leave two outline points, (0, 0) and (30, 0), joined
    // by one curve above and one below.
    Shape2D shape(positions, {0, 3, 3, 0, 3, 3}, nullptr, true, false, false);
    Point* corner = shape.GetPointList()[1];
    Line* into = shape.GetLineList()[0];
    Line* out = shape.GetLineList()[1];
    // Of the handles next to the corner (30, 0), one is the last of the incoming curve and the
    // other the first of the outgoing curve; both are bound.
    into->GetControlPoints()[1]->SetHandleBinded(true);
    out->GetControlPoints()[0]->SetHandleBinded(true);
    corner->Select();
    shape.SelectBoundHandlesAtPoint(corner);
    EXPECT_TRUE(into->GetControlPoints()[1]->IsSelected());
    EXPECT_TRUE(out->GetControlPoints()[0]->IsSelected());
    // The handle at the far end of the incoming curve belongs to the other corner and was not
    // bound, so it stays unselected.
    EXPECT_FALSE(into->GetControlPoints()[0]->IsSelected());
}
