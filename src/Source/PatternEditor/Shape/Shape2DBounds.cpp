// A shape's boxes, its place in rows and columns, its world origin and the
// matrix of the 2D view, its depth in the 2D tree and the shape it is linked
// to.

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// The feature switch that turns the pattern editor's selection box off.
constexpr int kNoSelectionBoxPlugIn = 120;

} // namespace

// Each local position goes through the world matrix first, so both boxes are in world coordinates.
// With selectedOnly, points and lines are judged by their own selection flags, so an unselected
// line adds neither its ends nor its samples. If nothing is taken, both boxes stay as Reset leaves
// them.
void Shape2D::ComputeBoundsInto(BoundingRectangle& withControls, BoundingRectangle& outline, bool selectedOnly) const
{
    withControls.Reset();
    outline.Reset();
    const mat3 world = GetWorldMatrix();
    auto taken = [selectedOnly](const Element* element) { return !selectedOnly || element->IsSelected(); };
    auto both = [&](const vec2& local) {
        const vec2 w = Map2D(world, local);
        withControls.Extend(w);
        outline.Extend(w);
    };
    for (const Point* point : listPoint) {
        if (point && taken(point))
            both(point->GetPosition2D());
    }
    for (const Line* line : listLine) {
        if (!line || !taken(line))
            continue;
        if (line->GetStartPoint())
            both(line->GetStartPoint()->GetPosition2D());
        if (line->GetEndPoint())
            both(line->GetEndPoint()->GetPosition2D());
        const int type = line->GetType();
        // Control points of these two types lie off the curve.
        if (type == 1 || type == 3) {
            // Handles go into withControls alone, which keeps outline to the line ends and the
            // curve samples.
            for (const Point* control : line->GetControlPoints())
                withControls.Extend(Map2D(world, control->GetPosition2D()));
        }
        if (type == 2 || type == 3 || type == 4) {
            for (const Point* sample : line->GetCurvePoints())
                both(sample->GetPosition2D());
        }
    }
}

void Shape2D::RecomputeBounds(bool selectedOnly)
{
    ComputeBoundsInto(bounds, outlineBounds, selectedOnly);
}

// The shape's own box is rebuilt first and then widened by the boxes of its child shapes. The
// children widen bounds only; outlineBounds keeps to this shape's own points and lines.
void Shape2D::RefreshBounds(bool withChildren, bool selectedOnly)
{
    RecomputeBounds(selectedOnly);
    for (Transformer* child : GetChildren()) {
        auto* shape = dynamic_cast<Shape2D*>(child);
        if (!shape)
            continue;
        // Without withChildren the boxes the children already store are used as they are, so they
        // must be up to date.
        if (withChildren)
            shape->RefreshBounds(true, false);
        bounds.Extend(shape->bounds);
    }
    // A pattern's box includes its inner shapes, so a changed inner shape has to renew it. Passing
    // false for withChildren makes the parent read the stored child boxes instead of calling back
    // down into this shape, which would never end.
    auto* parent = dynamic_cast<Shape2D*>(GetParent());
    if (parent && parent->GetType() == kPatternType)
        parent->RefreshBounds(false, false);
}

vec2 Shape2D::GetBoundingBoxCenter()
{
    RefreshBounds(true, false);
    return bounds.GetCenter();
}

vec2 Shape2D::GetTopLeftCorner() const
{
    return vec2(bounds.GetMin().x, bounds.GetMax().y);
}

// Adds the free distance between the box and the position to the running sum: below the box if
// vertical, else to its right. With a right edge at 30, a position at x 50 and a sum of 5, the
// result is 25. An overlap counts as negative.
float Shape2D::AccumulateGap(bool vertical, float& running, const vec2& position) const
{
    running += vertical ? bounds.GetMin().y - position.y : position.x - bounds.GetMax().x;
    return running;
}

// Mode 0 lines shapes up from the target's left edge, mode 1 downwards from its top edge; another
// mode moves nothing and leaves running alone. The caller carries running from shape to shape.
// With a target starting at x 100 and gap 5, a first box from 10 to 30 gets offset 90 and running
// becomes 25, so the next box starts at 125.
vec2 Shape2D::GetAlignmentOffset(BoundingRectangle target, float gap, float& running, int mode) const
{
    const vec2& low = bounds.GetMin();
    const vec2& high = bounds.GetMax();
    if (mode == 0) {
        const vec2 offset(running + target.GetMin().x - low.x, 0.0f);
        running = (high.x - low.x) + gap + running;
        return offset;
    }
    if (mode == 1) {
        const vec2 offset(0.0f, target.GetMax().y - running - high.y);
        running = (high.y - low.y) + gap + running;
        return offset;
    }
    return vec2(0.0f, 0.0f);
}

// Widens the caller's corners and never resets them, so they must be seeded before the first
// shape. Only the points count here, not curve samples or handles.
void Shape2D::ExtendWorldBounds(vec2& minimum, vec2& maximum) const
{
    const mat3 world = GetWorldMatrix();
    for (const Point* point : listPoint) {
        const vec2 w = Map2D(world, point->GetPosition2D());
        minimum.x = std::fmin(minimum.x, w.x);
        minimum.y = std::fmin(minimum.y, w.y);
        maximum.x = std::fmax(maximum.x, w.x);
        maximum.y = std::fmax(maximum.y, w.y);
    }
}

// The corners p and q may come in either order. A positive shrink lets the stored box stick out by
// that much on each side: with a box from 0 to 10 and shrink 0.5, bounds from -0.5 to 10.5 still
// pass.
bool Shape2D::IsBoundsInsideBox(const vec2& p, const vec2& q, float shrink) const
{
    if (!bounds.IsValid())
        return false;
    const float boxMinX = std::fmin(p.x, q.x);
    const float boxMaxX = std::fmax(p.x, q.x);
    const float boxMinY = std::fmin(p.y, q.y);
    const float boxMaxY = std::fmax(p.y, q.y);
    return boxMinX <= bounds.GetMin().x + shrink && bounds.GetMax().x - shrink <= boxMaxX &&
           boxMinY <= bounds.GetMin().y + shrink && bounds.GetMax().y - shrink <= boxMaxY;
}

void Shape2D::UpdateSelectionBox(bool selectedOnly, const std::vector<Shape2D*>& patterns)
{
    if (Library::GetInstance()->IsPlugInEnabled(kNoSelectionBoxPlugIn))
        return;
    Shape2DServices* services = GetShape2DServices();
    BoundingRectangle* box = services ? services->GetSelectionBox() : nullptr;
    if (!box)
        return;
    std::vector<Shape2D*> kept;
    for (Shape2D* pattern : patterns) {
        if (!pattern || pattern->IsCurvedPattern() || pattern->IsBindingShape() || !pattern->IsVisible())
            continue;
        if (selectedOnly && !pattern->IsSelected())
            continue;
        kept.push_back(pattern);
    }
    // Without this reset the box of the previous selection would stay.
    if (kept.empty()) {
        box->Reset();
        return;
    }
    box->SetToUnionOfOutlines(kept);
    if (box->IsValid())
        box->MakeSquare();
}

// This is where the local point (0, 0) lands, as elements 6 and 7 hold the matrix's translation.
vec2 Shape2D::GetWorldOrigin() const
{
    const mat3 world = GetWorldMatrix();
    return vec2(world[6], world[7]);
}

// The play mode changes the matrix of patterns only; inner shapes keep m3Matrix, being placed
// relative to their parent. On fabric the placement is multiplied on the left, so it acts after
// the pattern's own matrix.
mat3 Shape2D::GetModeLocalMatrix() const
{
    const PlayMode mode = Library::GetInstance()->GetPlayMode();
    if (mode == PlayModePlacementOnFabric && GetType() == kPatternType) {
        kqAssert(IsPattern(), kSource, __LINE__);
        return Mat3Multiply(GetPlacementOnFabricMatrix(), m3Matrix);
    }
    if (mode == PlayModeUVEditor && GetType() == kPatternType)
        return Mat3Identity();
    return m3Matrix;
}

// A shape directly under the editor root, or without a parent, has depth 1, and each ancestor
// below the root adds one.
unsigned int Shape2D::GetDepth() const
{
    unsigned int depth = 1;
    for (const Transformer* node = GetParent(); node && node->GetType() != kEditorRootType; node = node->GetParent())
        ++depth;
    return depth;
}

// The id 0 means no link. An id that belongs to some other kind of element also gives null,
// through the cast.
Shape2D* Shape2D::GetLinkedShape() const
{
    if (linkID == 0)
        return nullptr;
    return dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(linkID));
}

// Solves parent * local = translation * world for the local matrix, so the shape moves by offset
// in world axes even under a rotated or scaled parent. The stored boxes are not renewed here.
void Shape2D::TranslateByWorldOffset(const vec2& offset)
{
    const auto* parent = dynamic_cast<const Transformer2D*>(GetParent());
    const mat3 parentInverse = parent ? parent->GetInverseWorldMatrix() : Mat3Identity();
    m3Matrix = Mat3Multiply(Mat3Multiply(parentInverse, Translation(offset.x, offset.y)), GetWorldMatrix());
}

} // namespace Quilvane
