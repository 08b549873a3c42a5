// A shape's state: selection queries and cascades, the linking of its
// twins, update levels, the outline colour, the fold of an inner shape and
// the small transforms and selections the tools call.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// Null entries are passed over, and an empty list gives false.
template <typename List>
bool AnySelected(const List& list)
{
    for (const auto* item : list) {
        if (item && item->IsSelected())
            return true;
    }
    return false;
}

// An empty list gives false here, not the usual "true for nothing", so a shape without points or
// lines does not count as wholly selected. A null entry also gives false.
template <typename List>
bool AllSelected(const List& list)
{
    if (list.empty())
        return false;
    for (const auto* item : list) {
        if (!item || !item->IsSelected())
            return false;
    }
    return true;
}

// The element must not be null. Selection on the symmetric partner counts because
// DeletionLeavesTooFewPoints treats both sides of a pair alike.
bool SelectedOrPartnerSelected(const Element* element)
{
    return element->IsSelected() || element->IsSymmetricPartnerSelected();
}

// The fold angle in whole degrees from its sine.
int FoldAngleDegrees(float sine)
{
    const float pi = 3.1415927f;
    // The stored sine is that of half the fold angle, so the factor is 360 and not 180. A sine of
    // 0.5 gives pi/6, which becomes 60 degrees; adding 0.5 before the floor rounds to the nearest
    // degree. SetAngle is the inverse, with its input shifted by 180.
    return SaturatingCast<int>(std::floor(std::asin(sine) / pi * 360.0f + 0.5f));
}

} // namespace

// --- Pattern queries: a plain shape's answers. ---

bool Shape2D::IsPattern() const
{
    // Asks for the pattern-piece interface, whereas several methods below compare GetType() with
    // kPatternType.
    return AsPatternPiece(this) != nullptr;
}
bool Shape2D::IsBindingShape() const
{
    return false;
}
bool Shape2D::IsAnnotation() const
{
    return false;
}
bool Shape2D::IsButtonHole() const
{
    return false;
}
bool Shape2D::IsCurvedPattern() const
{
    return false;
}
bool Shape2D::IsTrimKind() const
{
    return false;
}
Shape2D* Shape2D::GetOwnerPattern() const
{
    // A pattern is its own owner, so callers that pass work on to the owner must compare it with
    // this first. The const_cast lets a const query return the mutable pointer the signature
    // promises.
    return IsPattern() ? const_cast<Shape2D*>(this) : ownerPattern;
}
unsigned int Shape2D::GetSizeCount() const
{
    return 1;
}
// Leaves the vector as it was, so a caller that starts with an empty one finds no inner shapes.
void Shape2D::CollectInnerShapes(std::vector<Shape2D*>&) const {}
mat3 Shape2D::GetPlacementOnFabricMatrix() const
{
    return Mat3Identity();
}
void Shape2D::RenumberDummyShapes() {}
void Shape2D::ReleaseCaches() {}

bool Shape2D::GetOwnerPatternFlag(int a, int b, int c) const
{
    const Shape2D* owner = GetOwnerPattern();
    // The test against this ends the recursion: a pattern owns itself and would otherwise call
    // this method without end. Without a separate owner the flag is false.
    return owner && owner != this ? owner->GetOwnerPatternFlag(a, b, c) : false;
}

// --- Selection queries. ---

bool Shape2D::HasSelectedPoint() const
{
    return AnySelected(listPoint);
}
bool Shape2D::HasSelectedLine() const
{
    return AnySelected(listLine);
}
int Shape2D::CountSelectedLines() const
{
    int count = 0;
    for (const Line* line : listLine)
        if (line != nullptr && line->IsSelected())
            ++count;
    return count;
}
bool Shape2D::HasSelectedDecorStitch() const
{
    return AnySelected(listDecorStitch);
}
bool Shape2D::HasSelectedInstructionLine() const
{
    return AnySelected(listInstructionLine);
}
bool Shape2D::HasSelectedOuterPuckering() const
{
    return AnySelected(listOuterPuckering);
}

// Control points are reached through their lines, since listPoint is searched separately from
// them.
bool Shape2D::HasSelectedOutlineItem() const
{
    if (HasSelectedPoint() || HasSelectedLine())
        return true;
    for (const Line* line : listLine) {
        if (line && AnySelected(line->GetControlPoints()))
            return true;
    }
    return false;
}

bool Shape2D::HasPartnerSelectedOutlineItem() const
{
    // Takes the list as a generic parameter so that points, lines and control points share one
    // null-tolerant search for a selected symmetric partner.
    auto partnerSelected = [](const auto& list) {
        for (const auto* item : list) {
            if (item && item->IsSymmetricPartnerSelected())
                return true;
        }
        return false;
    };
    if (partnerSelected(listPoint) || partnerSelected(listLine))
        return true;
    for (const Line* line : listLine) {
        if (line && partnerSelected(line->GetControlPoints()))
            return true;
    }
    return false;
}

bool Shape2D::HasSelectedSeamAllowanceLine() const
{
    // A selected line among those linked to an allowance line is enough, so the answer can be true
    // while this shape's own allowance lines are unselected.
    for (ThickParametricLine* line : listOuterSeamAllowanceLine) {
        std::vector<ThickParametricLine*> linked;
        GetLinkedPrimitives<ThickParametricLine>(line, true, true, linked);
        for (const ThickParametricLine* member : linked) {
            if (member && member->IsSelected())
                return true;
        }
    }
    return false;
}

// One selected point, line or control point makes the shape selected; IsWhollySelected is the
// strict test. Stitches, puckering and seam allowance lines have queries of their own and do not
// count here.
bool Shape2D::IsSelected() const
{
    return HasSelectedOutlineItem();
}

// Control points are not examined: the outline's points and lines decide. With withChildren the
// direct child shapes are judged too, one level deep, because they are asked with false.
bool Shape2D::IsWhollySelected(bool withChildren) const
{
    if (!AllSelected(listPoint) || !AllSelected(listLine))
        return false;
    if (!withChildren)
        return true;
    for (const Transformer* child : GetChildren()) {
        const auto* shape = dynamic_cast<const Shape2D*>(child);
        // Children that are not shapes, as well as annotations, marked or locked shapes and
        // bindings, have no say in the result.
        if (!shape || shape->IsAnnotation() || shape->markFlag || shape->locked || shape->IsBindingShape())
            continue;
        if (shape->IsButtonHole())
            return true;
        if (!shape->IsWhollySelected(false))
            return false;
    }
    return true;
}

bool Shape2D::HasWhollySelectedClosedInnerShape() const
{
    // The search starts at the owner, so an inner shape asking this also gets an answer about its
    // siblings. A shape without an owner gives false.
    const Shape2D* owner = GetOwnerPattern();
    if (!owner)
        return false;
    std::vector<Shape2D*> inner;
    owner->CollectInnerShapes(inner);
    for (const Shape2D* shape : inner) {
        if (shape && shape->IsWhollySelected(false) && shape->listLine.IsClosed())
            return true;
    }
    return false;
}

// True when a single outline line carries the selection and one of its control points is selected.
// Selected outline points are not looked at.
bool Shape2D::IsControlPointOnlySelection() const
{
    const Line* counted = nullptr;
    for (const Line* line : listLine) {
        if (!line->IsSelected() && !line->HasSelectedControlPoint())
            continue;
        // A second line with a selection of its own or on its control points rules the case out.
        if (counted)
            return false;
        counted = line;
    }
    if (!counted)
        return false;
    // A line of type 3 may be selected together with its control point; a line of another type
    // must itself be unselected.
    return counted->HasSelectedControlPoint() && (counted->GetType() == 3 || !counted->IsSelected());
}

// Uses the points' list indices as scratch marks and leaves them that way, so code that needs real
// indices afterwards has to renumber first. For a closed outline of five points, one selected line
// marks its two ends, three survive and the result is false; with four points two survive and it
// is true.
bool Shape2D::DeletionLeavesTooFewPoints()
{
    bool closed = listLine.IsClosed();
    // A two-line outline with this flag is held to the open minimum of two points instead of
    // three.
    if (holeFlag2 && listLine.size() == 2)
        closed = false;
    listPoint.UpdatePointIndices();
    // The count lies one past the last valid index, so it can mark a point as going away without
    // clashing with a surviving point's index.
    const uint32_t n = static_cast<uint32_t>(listPoint.size());
    for (const Line* line : listLine) {
        // Deleting a line takes both its end points with it, even when neither is selected.
        if (!SelectedOrPartnerSelected(line))
            continue;
        if (line->GetStartPoint())
            line->GetStartPoint()->SetListIndex(n);
        if (line->GetEndPoint())
            line->GetEndPoint()->SetListIndex(n);
    }
    for (Point* point : listPoint) {
        if (SelectedOrPartnerSelected(point))
            point->SetListIndex(n);
    }
    // Counting marks rather than subtracting deletions keeps a point shared by two selected lines,
    // or selected itself as well, from being counted twice.
    size_t survivors = 0;
    for (const Point* point : listPoint) {
        if (point->GetListIndex() != n)
            ++survivors;
    }
    return survivors < (closed ? 3u : 2u);
}

bool Shape2D::IsEditableShape() const
{
    const int type = GetType();
    if (type == kPatternType)
        return !IsTrimKind();
    return type == kInnerShapeType || type == kTrimShapeType;
}

bool Shape2D::IsOpenEndPoint(const Point* point) const
{
    if (!point || markFlag || !GetParent() || locked)
        return false;
    // The mode test applies just when services are installed; without them the remaining
    // conditions decide.
    if (Shape2DServices* services = GetShape2DServices()) {
        if (services->GetEditMode() == EditModeTransformPattern)
            return false;
    }
    // A point that is already selected, or in the course of being selected, is not reported as an
    // open end.
    if (point->GetKind() != 0 || point->IsSelected() || point->IsSelecting())
        return false;
    if (listPoint.size() < 2 || listLine.empty() || listLine.IsClosed())
        return false;
    // Identity decides, not position. The size test above ensures two list places, and closed
    // outlines have already been turned away because they have no free ends.
    return point == listPoint.front() || point == listPoint.back();
}

bool Shape2D::IsClosedNonHole() const
{
    return listLine.IsClosed() && !bHole;
}

bool Shape2D::IsFoldedPositive() const
{
    Shape2DServices* services = GetShape2DServices();
    if (!services || services->HasTemporaryShape() || GetType() != kInnerShapeType)
        return false;
    // Rounding comes first, so a tiny fold counts as flat: a sine of 0.004 is about 0.46 degrees
    // and rounds to 0, while 0.005 is about 0.57 degrees and rounds to 1. The shift by 180 matches
    // the scale SetAngle takes, where 180 is flat.
    return FoldAngleDegrees(fInnerRestSineAngle) + 180 > 180;
}

bool Shape2D::IsFoldedNegative() const
{
    Shape2DServices* services = GetShape2DServices();
    if (!services || services->HasTemporaryShape() || GetType() != kInnerShapeType)
        return false;
    // Mirrors IsFoldedPositive. A fold that rounds to 0 degrees makes both queries false, as do
    // absent services and a held temporary shape.
    return FoldAngleDegrees(fInnerRestSineAngle) + 180 < 180;
}

bool Shape2D::HasLineMeshIndex(uint32_t meshIndex) const
{
    for (Line* line : listLine) {
        const std::vector<uint32_t>& indices = line->GetMeshPointIndices();
        if (std::find(indices.begin(), indices.end(), meshIndex) != indices.end())
            return true;
    }
    return false;
}

bool Shape2D::LastLineHasMeshIndices() const
{
    // The size test comes after the empty test because back() on an empty list is undefined.
    return !listLine.empty() && listLine.back()->GetMeshPointIndices().size() >= 2;
}

bool Shape2D::IsPickedPointControlPoint() const
{
    return pickedPoint && pickedPoint->GetKind() != 0 && pickedPoint->GetKind() != 3;
}

// Going by the result, this is true for a picked point that is not a free end of an open inner
// shape. On a closed outline, or on a shape of another type, a picked point of kind below 1 passes
// at once.
bool Shape2D::IsPickedPointInnerEnd() const
{
    if (!pickedPoint || pickedPoint->GetKind() >= 1)
        return false;
    if (GetType() != kInnerShapeType || listLine.IsClosed())
        return true;
    if (listLine.empty())
        return true;
    if (pickedPoint == listLine.front()->GetStartPoint())
        return false;
    return pickedPoint != listLine.back()->GetEndPoint();
}

bool Shape2D::IsBeforeTopLeft(bool flag, const vec2& p) const
{
    // The flag picks the leading coordinate: with it the larger y comes first and the smaller x
    // breaks a tie, without it the smaller x leads and the larger y breaks a tie. With the corner
    // at (10, 50), the point (12, 60) gives true with the flag and false without it.
    const vec2 c = GetTopLeftCorner();
    if (flag)
        return p.y > c.y || (p.y == c.y && c.x > p.x);
    return c.x > p.x || (c.x == p.x && p.y > c.y);
}

bool Shape2D::IsGreyedInMode() const
{
    Shape2DServices* services = GetShape2DServices();
    if (!services)
        return false;
    // Binding shapes are greyed in each edit mode, but the check above comes first, so without
    // services they are not.
    if (IsBindingShape())
        return true;
    const int mode = services->GetEditMode();
    return (mode == EditModeTransformPattern && GetType() == kPrintTextureType) ||
           (mode == EditModeTransformGraphic && GetType() == kInnerShapeType);
}

bool Shape2D::SharesSelectionWith(Shape2D& other)
{
    // Both outlines are renumbered so that a point's list index equals its place in its own shape;
    // the end test below carries such an index over to the other shape.
    RenumberOutline();
    other.RenumberOutline();
    const bool same = listPoint.size() == other.listPoint.size() && listLine.size() == other.listLine.size();
    kqAssert(same, kSource, __LINE__);
    // Items are compared place by place, so outlines of different size have no meaningful match
    // and must not reach the indexing below.
    if (!same)
        return false;
    for (size_t i = 0; i < listPoint.size(); ++i) {
        if (listPoint[i]->IsSelected() && other.listPoint[i]->IsSelected())
            return true;
    }
    // Tells whether the given shape has a selected point at the place of one of the line's ends.
    // The line may belong to the other shape: if its ends are points 2 and 3 there, points 2 and 3
    // here are examined.
    auto endSelected = [](const Shape2D& shape, const Line* line) {
        for (const Point* end : {line->GetStartPoint(), line->GetEndPoint()}) {
            if (!end)
                continue;
            const uint32_t index = end->GetListIndex();
            if (index < shape.listPoint.size() && shape.listPoint[index]->IsSelected())
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < listLine.size(); ++i) {
        const Line* mine = listLine[i];
        const Line* theirs = other.listLine[i];
        if (mine->IsSelected() && theirs->IsSelected())
            return true;
        // A line selected on one side and its end point on the other also count as shared, in both
        // directions.
        if (mine->IsSelected() && endSelected(other, mine))
            return true;
        if (theirs->IsSelected() && endSelected(*this, theirs))
            return true;
    }
    return false;
}

bool Shape2D::HasClosedOutline() const
{
    // Closed means that the last line ends in the very same Point object the first one starts
    // from; two points at equal coordinates do not close the outline. A single line that starts
    // and ends in one point does.
    return !listLine.empty() && listLine.front() && listLine.back() &&
           listLine.back()->GetEndPoint() == listLine.front()->GetStartPoint();
}

// --- Selection cascades. ---

void Shape2D::Select()
{
    for (Point* point : listPoint)
        point->Select();
    for (Line* line : listLine)
        line->Select();
    // The cascade reaches children of any transformer kind, whereas SelectUnlessLinkedSelected and
    // DeselectParts pass on to child shapes alone.
    for (Transformer* child : GetChildren()) {
        if (child)
            child->Select();
    }
}

bool Shape2D::SelectUnlessLinkedSelected()
{
    for (Point* point : listPoint)
        point->SelectUnlessLinkedSelected();
    for (Line* line : listLine)
        line->SelectUnlessLinkedSelected();
    for (Transformer* child : GetChildren()) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            shape->SelectUnlessLinkedSelected();
    }
    // The result is a constant and does not tell whether something was selected.
    return false;
}

void Shape2D::Deselect()
{
    DeselectParts(false);
}

void Shape2D::DeselectPartial()
{
    DeselectParts(true);
}

void Shape2D::DeselectParts(bool partial)
{
    // A partial deselection keeps what the points and lines keep of a
    // partial pick; thick lines and the hover handle are cleared either way.
    const auto deselect = [partial](Element* element) {
        if (partial)
            element->DeselectPartial();
        else
            element->Deselect();
    };
    for (Point* point : listPoint)
        deselect(point);
    for (Line* line : listLine)
        deselect(line);
    bounds.SetHoverHandle(-1);
    for (ThickParametricLineList* list : {&listDecorStitch, &listOuterPuckering, &listOuterSeamAllowanceLine}) {
        for (ThickParametricLine* line : *list)
            line->Deselect();
    }
    // Child shapes go through the same helper, so the partial or full mode chosen at the top is
    // kept on the way down.
    for (Transformer* child : GetChildren()) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            deselect(shape);
    }
}

// Clears this shape's points and lines before selecting the given ones. Stitches and child shapes
// are not addressed. Null entries are skipped, and the entries are not checked for belonging to
// this shape.
void Shape2D::ReplaceSelection(const std::vector<Point*>& points, const std::vector<Line*>& lines)
{
    for (Point* point : listPoint)
        point->Deselect();
    for (Line* line : listLine)
        line->Deselect();
    for (Point* point : points) {
        if (point)
            point->SelectUnlessLinkedSelected();
    }
    for (Line* line : lines) {
        if (line)
            line->SelectUnlessLinkedSelected();
    }
}

void Shape2D::SelectStitchesOfType3()
{
    listDecorStitch.SelectByType(kDecorStitchKind);
    if (GetType() != kPatternType)
        return;
    // Child lists are addressed directly instead of through this method, so the cascade from a
    // pattern stops at its direct children.
    for (Transformer* child : GetChildren()) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            shape->listDecorStitch.SelectByType(kDecorStitchKind);
    }
}

void Shape2D::SelectOuterPuckeringOfType7()
{
    listOuterPuckering.SelectByType(kPuckeringKind);
    if (GetType() != kPatternType)
        return;
    // Puckering follows the stitch selection above: own list first, then, for a pattern, the
    // direct child shapes.
    for (Transformer* child : GetChildren()) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            shape->listOuterPuckering.SelectByType(kPuckeringKind);
    }
}

void Shape2D::SelectBoundHandlesAtPoint(Point* point)
{
    // Does nothing unless the point is of kind 0 and already selected, so the caller must select
    // it first.
    if (!point || point->GetKind() != 0 || !point->IsSelected())
        return;
    auto selectHandle = [](Line* line, unsigned int slot) {
        // The exact size test also protects the access to slot 0 or 1 below. Handles that are not
        // bound stay as they are.
        if (!line || line->GetType() != 3 || line->GetControlPoints().size() != 2)
            return;
        Point* handle = line->GetControlPoints()[slot];
        if (handle->IsHandleBinded())
            handle->Select();
    };
    for (Line* line : listLine) {
        // The line arriving at the point contributes its second control point and the line leaving
        // it, searched in the next loop, its first: the two handles meeting at this point. Each
        // search stops at its first match.
        if (line->GetEndPoint() == point) {
            selectHandle(line, 1);
            break;
        }
    }
    for (Line* line : listLine) {
        if (line->GetStartPoint() == point) {
            selectHandle(line, 0);
            break;
        }
    }
}

// --- Linking with twins. ---

namespace {

// Links item i of a with item i of b through op when both hold the same,
// non-zero number of items.
template <typename ListA, typename ListB, typename Op>
void PairByIndex(const ListA& a, const ListB& b, Op op)
{
    // Lists of unequal length are left unpaired altogether, since an index then says nothing about
    // which items correspond.
    if (a.empty() || a.size() != b.size())
        return;
    for (size_t i = 0; i < a.size(); ++i)
        op(a[i], b[i]);
}

} // namespace

void Shape2D::SetPartner(Symmetry* other)
{
    // The shape's own link is set in every case; a null or non-shape partner ends the work there.
    // The item lists pair up by place, so twins need the same item order for the right items to
    // meet.
    Symmetry::SetPartner(other);
    auto* shape = dynamic_cast<Shape2D*>(other);
    if (!shape)
        return;
    PairByIndex(listLine, shape->listLine, [](Line* a, Line* b) { a->SetSymmetryPartner(b); });
    // The cast names the Symmetry side of the point, since points also have an Instance side with
    // linking functions of its own.
    PairByIndex(listPoint, shape->listPoint, [](Point* a, Point* b) { static_cast<Symmetry*>(a)->SetPartner(b); });
    auto pairThick = [](ThickParametricLine* a, ThickParametricLine* b) { static_cast<Symmetry*>(a)->SetPartner(b); };
    PairByIndex(listDecorStitch, shape->listDecorStitch, pairThick);
    PairByIndex(listOuterPuckering, shape->listOuterPuckering, pairThick);
    PairByIndex(listOuterSeamAllowanceLine, shape->listOuterSeamAllowanceLine, pairThick);
    PairByIndex(listInstructionLine, shape->listInstructionLine, pairThick);
}

Symmetry* Shape2D::Unlink(SymmetryPairVector& record)
{
    // Fetched before the base class unlinks, because the partner is also the return value and
    // could no longer be asked for afterwards. Without a shape as partner nothing is unlinked or
    // recorded.
    auto* partner = dynamic_cast<Shape2D*>(GetPartner());
    if (!partner)
        return nullptr;
    Symmetry::Unlink(record);
    for (Line* line : listLine)
        static_cast<Symmetry*>(line)->Unlink(record);
    for (Point* point : listPoint)
        static_cast<Symmetry*>(point)->Unlink(record);
    for (ThickParametricLineList* list : {&listDecorStitch, &listOuterPuckering, &listInstructionLine}) {
        for (ThickParametricLine* line : *list)
            static_cast<Symmetry*>(line)->Unlink(record);
    }
    return partner;
}

void Shape2D::LinkWith(Instance* other)
{
    // Instance links cover outline lines, points and instruction lines, the same three lists that
    // Unlink(bool) releases. A list added to one has to be added to the other.
    Instance::LinkWith(other);
    auto* shape = dynamic_cast<Shape2D*>(other);
    if (!shape)
        return;
    PairByIndex(listLine, shape->listLine, [](Line* a, Line* b) { a->LinkInstanceWith(b); });
    PairByIndex(listPoint, shape->listPoint, [](Point* a, Point* b) { static_cast<Instance*>(a)->LinkWith(b); });
    PairByIndex(listInstructionLine, shape->listInstructionLine,
                [](ThickParametricLine* a, ThickParametricLine* b) { static_cast<Instance*>(a)->LinkWith(b); });
}

void Shape2D::Unlink(bool all)
{
    Instance::Unlink(all);
    for (Line* line : listLine)
        static_cast<Instance*>(line)->Unlink(all);
    for (Point* point : listPoint)
        static_cast<Instance*>(point)->Unlink(all);
    for (ThickParametricLine* line : listInstructionLine)
        static_cast<Instance*>(line)->Unlink(all);
}

void Shape2D::UpdateChildIndices(int index)
{
    Transformer::UpdateChildIndices(index);
    // The outline is renumbered together with the child indices; a pattern also renumbers its
    // dummy shapes.
    RenumberOutline();
    if (GetType() == kPatternType)
        RenumberDummyShapes();
}

// --- Update levels and owner. ---

void Shape2D::MarkForUpdate(Element* element, int level, bool withSymmetry)
{
    auto* shape = dynamic_cast<Shape2D*>(element);
    kqAssert(shape != nullptr, kSource, __LINE__);
    if (!shape)
        return;
    // Works on the element passed in and the shapes linked to it, not on the object the call is
    // made on.
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(shape, withSymmetry, true, linked);
    for (Shape2D* member : linked) {
        member->RaiseUpdateLevel(level);
        // Caches are released at exactly level 5, even if the member's stored level was already
        // that high.
        if (level == 5)
            member->ReleaseCaches();
    }
}

void Shape2D::MarkForUpdateDefault(Element* element, int level)
{
    MarkForUpdate(element, level, true);
}

void Shape2D::RaiseUpdateLevel(int level)
{
    // A level can rise here but not fall: with 3 stored, a request for 5 stores 5 and marks the
    // trims, and a following request for 4 changes nothing. Trims are marked just when the level
    // really rises to 5 or more.
    if (updateLevel < level) {
        updateLevel = level;
        Shape2DServices* services = GetShape2DServices();
        if (services && level > 4)
            services->MarkAttachedTrimsForRecreate(this);
    }
    // Stands outside the test above because the owner may be at a lower level than this shape and
    // still need raising.
    Shape2D* owner = GetOwnerPattern();
    if (owner && owner != this && owner->updateLevel < level)
        owner->SetUpdateLevel(level);
}

void Shape2D::SetUpdateLevel(int level)
{
    // Overwrites without comparing, so it can lower the level, and marks the trims on each call
    // with 5 or more. The owner pattern is not informed, unlike in RaiseUpdateLevel.
    updateLevel = level;
    Shape2DServices* services = GetShape2DServices();
    if (services && level > 4)
        services->MarkAttachedTrimsForRecreate(this);
}

void Shape2D::SetOwnerPattern(Shape2D* pattern)
{
    // Null is ignored, so an owner once set cannot be removed this way.
    if (pattern)
        ownerPattern = pattern;
}

Shape2D* Shape2D::SetOwnerPatternIfPattern(Transformer* transformer)
{
    auto* pattern = dynamic_cast<Shape2D*>(transformer);
    // On a null or non-pattern argument the old owner stays and null reports the refusal.
    if (!pattern || !pattern->IsPattern())
        return nullptr;
    ownerPattern = pattern;
    return pattern;
}

void Shape2D::RestoreTransforms(const std::map<const Shape2D*, mat3>& saved, bool withLinked)
{
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(this, withLinked, withLinked, linked);
    for (Shape2D* shape : linked) {
        const auto found = saved.find(shape);
        kqAssert(found != saved.end(), kSource, __LINE__);
        // A linked shape absent from the saved map keeps its present transform; the others are
        // still restored.
        if (found == saved.end())
            continue;
        shape->m3Matrix = found->second;
        shape->RefreshBounds(true, false);
    }
}

void Shape2D::TranslateWithTwins(const vec2& offset)
{
    // A pattern moves alone, without its twins; the linked moves below are for the other shape
    // types.
    if (GetType() == kPatternType) {
        TranslateByWorldOffset(offset);
        RefreshBounds(true, false);
        return;
    }
    std::vector<Shape2D*> ring;
    GetInstanceTwins<Shape2D>(this, ring);
    for (Shape2D* shape : ring) {
        shape->TranslateByWorldOffset(offset);
        shape->RefreshBounds(true, false);
    }
    if (Shape2D* twin = GetSymmetryTwin<Shape2D>(this, true)) {
        std::vector<Shape2D*> twinRing;
        GetInstanceTwins<Shape2D>(twin, twinRing);
        for (Shape2D* shape : twinRing) {
            // The symmetric side moves mirrored in x: an offset of (5, 2) shifts this shape's
            // instances by (5, 2) and the twin's by (-5, 2).
            shape->TranslateByWorldOffset(vec2(-offset.x, offset.y));
            shape->RefreshBounds(true, false);
        }
    }
}

void Shape2D::ApplyToLines()
{
    // A notch keeps neither its material side nor its corner neighbour in a
    // file, and both follow the outline: bring them in step with this shape.
    for (Line* line : listLine) {
        if (!line)
            continue;
        for (Notch* notch : line->GetNotches()) {
            if (notch)
                notch->Update(this);
        }
    }
}

ThickParametricLine* Shape2D::FindOuterSeamAllowanceOfLine(const Line* line) const
{
    if (!line)
        return nullptr;
    for (ThickParametricLine* allowance : listOuterSeamAllowanceLine) {
        // An allowance running over several outline lines is passed over, even if it starts on the
        // given line.
        if (allowance->LiesOnSingleLineOf(listLine) && allowance->GetStartLine() == line)
            return allowance;
    }
    return nullptr;
}

// Brings the two allowance types that meet at each corner into agreement. If one ends with type 2
// and the next starts with type 1, both become 3; when the loop reaches the other allowance the
// types already match, so the corner is left alone.
void Shape2D::ReconcileSeamAllowanceCorners()
{
    const size_t n = listLine.size();
    const bool closed = listLine.IsClosed();
    // The allowance on the outline line before (or after) the one it lies on.
    auto neighbour = [&](const ThickParametricLine* allowance, bool before) -> ThickParametricLine* {
        const unsigned int at = listLine.IndexOf(allowance->GetStartLine());
        if (at >= n)
            return nullptr;
        size_t other = 0;
        if (before) {
            if (at == 0 && !closed)
                return nullptr;
            other = at == 0 ? n - 1 : at - 1;
        } else {
            if (at + 1 == n && !closed)
                return nullptr;
            other = at + 1 == n ? 0 : at + 1;
        }
        ThickParametricLine* found = FindOuterSeamAllowanceOfLine(listLine[other]);
        // On a closed outline of one line the neighbour is the allowance itself, which is treated
        // as having none.
        return found != allowance ? found : nullptr;
    };
    for (ThickParametricLine* allowance : listOuterSeamAllowanceLine) {
        kqAssert(allowance != nullptr, kSource, __LINE__);
        if (!allowance)
            continue;
        const int s = allowance->GetStartOuterSeamAllowanceType();
        if (ThickParametricLine* previous = neighbour(allowance, true)) {
            if (s != previous->GetEndOuterSeamAllowanceType()) {
                allowance->SetStartOuterSeamAllowanceTypeRaw(3);
                previous->SetEndOuterSeamAllowanceTypeRaw(3);
            }
        } else if (s > 2) {
            // Type 3 describes a corner between two allowances, so without a neighbour it falls
            // back to 0; types 0 to 2 are kept.
            allowance->SetStartOuterSeamAllowanceTypeRaw(0);
        }
        const int e = allowance->GetEndOuterSeamAllowanceType();
        if (ThickParametricLine* next = neighbour(allowance, false)) {
            if (e != next->GetStartOuterSeamAllowanceType()) {
                allowance->SetEndOuterSeamAllowanceTypeRaw(3);
                next->SetStartOuterSeamAllowanceTypeRaw(3);
            }
        } else if (e > 2) {
            allowance->SetEndOuterSeamAllowanceTypeRaw(0);
        }
    }
}

// --- Colour and fold. ---

void Shape2D::UpdateLineColor()
{
    const int type = GetType();
    ShapeLineColorKind kind = ShapeLineColorKind::InnerShape;
    // Order matters: a pattern keeps the outline colour even with bHole set, and a chalk or trim
    // shape that is a hole gets the hole colour.
    if (type == kPatternType)
        kind = ShapeLineColorKind::PatternOutline;
    else if (bHole)
        kind = ShapeLineColorKind::Hole;
    else if (type == kChalkShapeType)
        kind = ShapeLineColorKind::ChalkShape;
    else if (type == kTrimShapeType)
        kind = ShapeLineColorKind::PatternOutline;
    // The colour is stored, so a change of the colour settings shows after the next call of this
    // method.
    lineColor = GetShapeLineColor(kind);
}

void Shape2D::SetInnerBKScale(float scale)
{
    // Stored before the owner check, so the value is kept on a shape without an owner and just the
    // hand-over to the simulation is left out.
    fInnerBKScale = scale;
    kqAssert(GetOwnerPattern() != nullptr, kSource, __LINE__);
    if (!GetOwnerPattern())
        return;
    if (Shape2DServices* services = GetShape2DServices())
        services->ApplyFoldStiffness(this, scale);
}

void Shape2D::SetInnerBKScaleSlider(int value)
{
    if (GetType() != kInnerShapeType)
        return;
    // Slider steps are fifths: 5 gives a scale of 1 and 12 gives 2.4.
    SetInnerBKScale(static_cast<float>(value) / 5.0f);
}

void Shape2D::SetInnerRestSineAngle(float sine)
{
    // As with the stiffness scale, the value is kept even when it cannot be passed on. The
    // simulation receives it for the elements listed in arrBWIndex.
    fInnerRestSineAngle = sine;
    kqAssert(GetOwnerPattern() != nullptr, kSource, __LINE__);
    if (!GetOwnerPattern())
        return;
    if (Shape2DServices* services = GetShape2DServices())
        services->ApplyFoldRestSineAngle(arrBWIndex, sine);
}

void Shape2D::SetAngle(int degrees)
{
    if (GetType() != kInnerShapeType)
        return;
    const float pi = 3.1415927f;
    // 180 is flat, and half the deviation from it goes into the sine: 240 gives sin(30 degrees) =
    // 0.5, 0 gives -1 and 360 gives 1. Beyond that range the sine turns back, so the angle could
    // not be recovered from it.
    SetInnerRestSineAngle(std::sin(static_cast<float>(degrees - 180) / 360.0f * pi));
}

// --- Scaling. ---

void Shape2D::ScaleAboutPoint(const vec2& scale, const vec2& pivot, bool update, bool secondFlag, bool linked)
{
    if (linked) {
        std::vector<Shape2D*> members;
        GetLinkedPrimitives<Shape2D>(this, true, true, members);
        const mat3 inverse = GetInverseWorldMatrix();
        // The pivot is taken into this shape's frame and out through each member's own matrix, so
        // linked shapes scale about the corresponding place of their own. Passing false for linked
        // keeps the members from starting the round again.
        const vec2 local = Map2D(inverse, pivot);
        for (Shape2D* member : members)
            member->ScaleAboutPoint(scale, Map2D(member->GetWorldMatrix(), local), update, secondFlag, false);
        return;
    }
    const auto* parent = dynamic_cast<const Transformer2D*>(GetParent());
    // The pivot and the scaling are in world space while m3Matrix is relative to the parent, hence
    // the leading parent inverse. With pivot x 10 and scale 2, a world x of 14 goes to 4, then 8,
    // then 18. The scale ends up in the matrix; the points are not moved in the shape's frame.
    const mat3 parentInverse = parent ? parent->GetInverseWorldMatrix() : Mat3Identity();
    mat3 m = Mat3Multiply(parentInverse, Translation(pivot.x, pivot.y));
    m = Mat3Multiply(m, Scaling(scale.x, scale.y));
    m = Mat3Multiply(m, Translation(-pivot.x, -pivot.y));
    m3Matrix = Mat3Multiply(m, GetWorldMatrix());
    RebuildGeometryWithTwins(update, false);
}

void Shape2D::ScaleSelectedPoints(const vec2& scale, const vec2& pivot, bool update)
{
    std::vector<Point*> collected;
    for (Line* line : listLine) {
        const bool lineSelected = line->IsSelected();
        std::vector<Point*> points;
        // Start, control points and end are gathered in outline order, which the duplicate test
        // below relies on.
        points.push_back(line->GetStartPoint());
        for (Point* control : line->GetControlPoints())
            points.push_back(control);
        points.push_back(line->GetEndPoint());
        for (Point* point : points) {
            if (!point || (!lineSelected && !point->IsSelected()))
                continue;
            // A corner belongs to two lines and must be moved once. It reappears right after it
            // was added, or as the first point when a closed outline comes round: a selected
            // triangle A-B, B-C, C-A yields A, B, C.
            if (!collected.empty() && (point == collected.back() || point == collected.front()))
                continue;
            collected.push_back(point);
        }
    }
    if (collected.empty())
        return;
    // Both matrices are read once before points move, so all points are scaled from the same
    // state.
    const mat3 world = GetWorldMatrix();
    const mat3 inverse = GetInverseWorldMatrix();
    mat3 m = Mat3Multiply(Translation(pivot.x, pivot.y), Scaling(scale.x, scale.y));
    m = Mat3Multiply(m, Translation(-pivot.x, -pivot.y));
    m = Mat3Multiply(m, world);
    for (Point* point : collected) {
        const vec2 q = point->GetPosition2D();
        // The shift is the scaled world position minus the present one. With an identity world
        // matrix, pivot (0, 0) and scale (2, 1), the point (3, 4) shifts by (3, 0).
        const vec2 moved = Map2D(m, q) - Map2D(world, q);
        // Being a difference, the shift is mapped as a direction, without the matrix's
        // translation, into the frame the point's coordinates use.
        point->Translate(MapDirection(inverse, moved));
    }
    // One rebuild after the loop covers all moved points; with nothing collected the method has
    // already returned without rebuilding.
    RebuildGeometryWithTwins(update, true);
}

} // namespace Quilvane
