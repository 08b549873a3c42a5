// Picking a shape in the 2D window: the shape answers for itself and its
// children and keeps what was hit in its pick state for the tool.

#include <cfloat>

#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

namespace {

using ShapeDetail::Map2D;

// Modes in which a pattern outline shape answers an inside click even when
// it is marked or greyed.
constexpr int kPatternInsideModes[] = {2, 3, 4, 18, 19, 45, 46, 59, 60, 61};
// Pick splits its flags at these bits: with flags 13 the children are first asked with 13 & 7 = 5,
// and only if none answers with the remaining 8. A hit through one of the low three bits thus wins
// over any hit through a higher one.
constexpr unsigned int kChildFirstPassBits = 7;
// Equal distances to a child and to the own outline favour the shape.
constexpr float kNearestTieMargin = 1e-5f;

int CurrentEditMode()
{
    const Shape2DServices* services = GetShape2DServices();
    // Without services the mode is 0, which is not in kPatternInsideModes.
    return services ? services->GetEditMode() : 0;
}

// World length of one pixel: the camera's orthographic extent over its
// viewport width, or the active 2D view's without a camera.
float PixelSize(const Camera* camera)
{
    if (camera) {
        const int width = camera->GetViewportWidth();
        // A half width of 50 over 800 pixels gives 100 / 800 = 0.125 units per pixel. A viewport
        // without width yields 0 instead of a division by zero.
        return width > 0 ? 2.0f * camera->GetHalfWidth() / static_cast<float>(width) : 0.0f;
    }
    const Shape2DServices* services = GetShape2DServices();
    return services ? services->GetPixelSize() : 0.0f;
}

bool IsPatternInsideMode(int mode)
{
    for (int m : kPatternInsideModes) {
        if (m == mode)
            return true;
    }
    return false;
}

} // namespace

// Asks in a fixed order: children, own points and lines, then the inside. A marked or greyed shape
// does not return itself, except a pattern outline in one of the inside modes. Which point or line
// was hit is left in pickedPoint and pickedLine.
Transformer* Shape2D::Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                           bool printFlag)
{
    // Cleared before the bounds test, so that a miss does not leave the previous pick behind.
    pickedPoint = nullptr;
    pickedLine = nullptr;
    bounds.PickHandle(vec2(FLT_MAX, FLT_MAX), 0.0f);
    const vec2 local = Map2D(GetInverseWorldMatrix(), point);
    // The box takes the point as given, not the local one. Failing here also ends the search for
    // children.
    if (!bounds.ContainsWithLabelMargin(point, PixelSize(camera)))
        return nullptr;

    const int mode = CurrentEditMode();
    const bool isPatternOutline = GetType() == ShapeDetail::kPatternType;
    const bool answersItself = markFlag == 0 && !IsGreyedInMode();

    Transformer* child = Transformer::Pick(point, tolerance, clearFlag, flags & kChildFirstPassBits, camera, printFlag);
    if (!child)
        child = Transformer::Pick(point, tolerance, clearFlag, flags & ~kChildFirstPassBits, camera, printFlag);
    // A marked or greyed shape drops its child's hit, unless it is a pattern outline, whose
    // children stay reachable.
    if (child && (answersItself || isPatternOutline)) {
        const auto* childShape = dynamic_cast<const Shape2D*>(child);
        // In point adding a child holding a picked point is passed over: the
        // pick goes on to the shape itself.
        if (!(mode == EditModePointAdd && childShape && childShape->pickedPoint))
            return child;
    }

    // Piping, zipper teeth and binding are picked only in this one mode.
    const bool trimHidden = IsTrimKind() && mode != EditModeEditUVGuide;
    // Without printFlag a print texture skips its points and lines but can still be hit through
    // the inside test below.
    if (!(GetType() == ShapeDetail::kPrintTextureType && !printFlag)) {
        if (trimHidden)
            return nullptr;
        if (PickPointOrLine(point, tolerance, flags, camera)) {
            // With clearFlag the shape is still returned, but without telling which point or line
            // was hit. A shape that cannot answer also wipes them, since the search then continues
            // with the inside test.
            if (clearFlag || !answersItself) {
                pickedLine = nullptr;
                pickedPoint = nullptr;
            }
            if (answersItself)
                return this;
        }
    }

    if ((flags & kPickInside) && IsPointInside(local)) {
        if (trimHidden)
            return nullptr;
        if (answersItself)
            return this;
        if (isPatternOutline && IsPatternInsideMode(mode))
            return this;
    }
    return nullptr;
}

// Points are tried before lines: an outline point lies on its lines, so a line test made first
// would take the hits meant for the point.
bool Shape2D::PickPointOrLine(const vec2& point, float tolerance, unsigned int flags, Camera* camera)
{
    pickedPoint = nullptr;
    pickedLine = nullptr;
    if (!bounds.ContainsWithLabelMargin(point, PixelSize(camera)))
        return false;
    // Either flag leads to the outline points; the control point flag adds the control points as a
    // second choice.
    if (flags & (kPickPoints | kPickControlPoints)) {
        const vec2 local = Map2D(GetInverseWorldMatrix(), point);
        if (PickPoint(GetWorldMatrix(), point, local, camera, tolerance, (flags & kPickControlPoints) != 0))
            return true;
    }
    if (!(flags & kPickLines))
        return false;
    return PickLine(point, tolerance, false, camera);
}

bool Shape2D::PickPoint(const mat3& world, const vec2& point, const vec2& local, Camera* /*camera*/, float tolerance,
                        bool controlPoints)
{
    // The nearest point is sought in shape coordinates, but the tolerance applies after mapping
    // back to the world. With a scale of 2, a local distance of 3 counts as 6 and misses a
    // tolerance of 5.
    pickedPoint = listPoint.FindNearest(local);
    if (pickedPoint && Vec2Distance(Map2D(world, pickedPoint->GetPosition2D()), point) < tolerance) {
        pickedPointStart = pickedPoint->GetPosition2D();
        return true;
    }
    pickedPoint = nullptr;
    if (controlPoints) {
        // The curved line owning the control point nearest to the cursor.
        float best = FLT_MAX;
        for (Line* line : listLine) {
            if (!line || line->GetType() == 0)
                continue;
            for (const Point* control : line->GetControlPoints()) {
                // A null control point counts as FLT_MAX, which is never below best, so it cannot
                // choose the line.
                const float d = control ? Vec2Distance(control->GetPosition2D(), local) : FLT_MAX;
                if (d < best) {
                    best = d;
                    pickedLine = line;
                }
            }
        }
        // On a hit pickedLine stays set beside pickedPoint, so the caller knows which line the
        // control point belongs to.
        if (pickedLine) {
            for (Point* control : pickedLine->GetControlPoints()) {
                if (control && Vec2Distance(Map2D(world, control->GetPosition2D()), point) < tolerance) {
                    pickedPoint = control;
                    pickedPointStart = control->GetPosition2D();
                    return true;
                }
            }
        }
        pickedPoint = nullptr;
        pickedLine = nullptr;
    }
    return false;
}

// Only a hit fills pickDistance, pickedPointStart and pickedLineParam together; a miss leaves
// pickDistance at FLT_MAX and pickedLine null. PickNearest reads pickDistance right after this
// call.
bool Shape2D::PickLine(const vec2& point, float tolerance, bool skipBounds, Camera* camera)
{
    pickedLine = nullptr;
    pickDistance = FLT_MAX;
    const vec2 local = Map2D(GetInverseWorldMatrix(), point);
    if (!skipBounds && !bounds.ContainsWithLabelMargin(point, PixelSize(camera)))
        return false;
    vec2 nearest(0.0f, 0.0f);
    float t = 0.0f;
    pickedLine = listLine.FindNearestLine(local, nearest, t);
    if (!pickedLine)
        return false;
    const float d = Vec2Distance(Map2D(GetWorldMatrix(), nearest), point);
    if (d < tolerance) {
        pickDistance = d;
        pickedPointStart = nearest;
        pickedLineParam = t;
        return true;
    }
    pickedLine = nullptr;
    return false;
}

// Returns the closer of the best child and the own outline, with its distance; a null result
// leaves distance at FLT_MAX.
Transformer* Shape2D::PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds, Camera* camera)
{
    distance = FLT_MAX;
    float childDistance = FLT_MAX;
    Transformer* child = Transformer::PickNearest(point, tolerance, childDistance, skipBounds, camera);
    if (markFlag != 0 || IsGreyedInMode()) {
        if (GetType() == ShapeDetail::kPatternType && child) {
            distance = childDistance;
            return child;
        }
        return nullptr;
    }
    const bool lineHit = PickLine(point, tolerance, skipBounds, camera);
    if (!lineHit && !child)
        return nullptr;
    // With a child at 2.0, an outline at 2.000005 is within the margin and the shape wins; at 2.1
    // the child does.
    if (child && (!lineHit || pickDistance > childDistance + kNearestTieMargin)) {
        distance = childDistance;
        return child;
    }
    distance = pickDistance;
    return this;
}

} // namespace Quilvane
