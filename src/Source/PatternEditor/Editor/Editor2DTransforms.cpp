/*
 * Moves, turns and scales the selected 2D shapes through the handles of a selection box, both as a
 * preview and as a final step with an undo record. A handle index becomes a transform kind, and
 * that number picks the branch in the functions below. The preview path first puts shapes back to
 * the state of their linked shapes and then applies the full value. The undo path changes the
 * shapes from a list of entries and afterwards builds its records from that same list. Both
 * consult transformPointAndLine, which lets a partly selected shape be turned or scaled by its
 * points alone.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReRotation.h"
#include "Source/PatternEditor/UnRe/UnReScaling.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

namespace {

using ShapeDetail::Map2D;

const char* const kSource = "Source/PatternEditor/Editor2DTransforms";

// The numbers matter as well as the names: range tests below treat 2 to 10 as scalings and 1 to 10
// as turn or scaling, so a new kind must not land inside those ranges by accident.
constexpr int kTranslation = 0;
constexpr int kRotation = 1;
constexpr int kNothing = 11;
constexpr int kPointAndLineRotation = 12;
// These two are compared with a shape's GetType(), not with a transform kind.
constexpr int kPrintTextureType = 24;
constexpr int kInnerShapeType = 17;

// The transform kind of a handle of the selection box: the eight resize
// handles scale (the kind names the handle), 8 turns, 9 (the pivot) does
// nothing, no handle moves.
int TransformKindOfHandle(int handle, bool pointAndLine)
{
    // Indexed by handle: handle 0 gives kind 2, handle 1 gives kind 8. The entries must stay
    // within the range IsScalingKind accepts.
    static constexpr int kScaleKinds[8] = {2, 8, 3, 7, 5, 9, 4, 6};
    if (handle >= 0 && handle < 8)
        return kScaleKinds[handle];
    if (handle == BoundingRectangle::kRotationHandle)
        return pointAndLine ? kPointAndLineRotation : kRotation;
    if (handle == BoundingRectangle::kPivotHandle)
        return kNothing;
    // Reached by every other index, negative ones included.
    return kTranslation;
}

bool IsScalingKind(int kind)
{
    return kind >= 2 && kind <= 10;
}

bool IsWhole(const Shape2D* shape)
{
    return shape->IsWhollySelected(true);
}

// Turns the offset from the pivot by the standard rotation matrix, from +x towards +y for positive
// degrees. With point (3, 1), pivot (1, 1) and 90 degrees the offset is (2, 0) and the result, up
// to rounding, (1, 3).
vec2 RotatedAbout(const vec2& point, const vec2& pivot, float degrees)
{
    const float a = degrees * 3.1415927f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const vec2 d = point - pivot;
    return vec2(pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y);
}

// The turn of the whole shape; patterns carry their flat meshes along.
void RotateWholeShape(Shape2D* shape, float degrees, const vec2& pivot)
{
    ShapePointLine::CarryingMeshes(shape, [&] { ShapePointLine::TurnWholeShape(shape, degrees, pivot); });
}

// The pivot is in world coordinates while points are stored in the shape's own, so each point is
// mapped out, turned and mapped back. Without selected points the shape is left alone and no
// rebuild runs.
void RotateSelectedPoints(Shape2D* shape, float degrees, const vec2& pivot, bool update)
{
    const std::vector<Point*> points = ShapePointLine::CollectSelectedPoints(shape);
    if (points.empty())
        return;
    // Both matrices are fetched once, before a point moves, so the whole selection goes through
    // the same mapping.
    const mat3 world = shape->GetWorldMatrix();
    const mat3 inverse = shape->GetInverseWorldMatrix();
    for (Point* point : points) {
        const vec2 turned = RotatedAbout(Map2D(world, point->GetPosition2D()), pivot, degrees);
        Point::MoveLinked(point, Map2D(inverse, turned), false);
    }
    // One rebuild after the loop serves all the moved points, instead of one per point.
    shape->RebuildGeometryWithTwins(update, true);
}

// A wholly selected shape scales as a whole with its linked copies; in the
// point-and-line variant a partly selected one scales only its selected
// points (the records keep those as moved points).
void ScaleShape(Shape2D* shape, bool whole, const vec3& value, const vec2& pivot, bool flag)
{
    // Only x and y are scale factors; the third component of the value is not used.
    const vec2 factors(value.x, value.y);
    if (whole)
        shape->ScaleAboutPoint(factors, pivot, flag, false, true);
    else
        shape->ScaleSelectedPoints(factors, pivot, flag);
}

// The twins of a shape without the shape itself: its instanced copies and
// its symmetric twin with that twin's copies.
std::vector<Shape2D*> CollectOtherTwins(Shape2D* shape)
{
    kqAssert(shape != nullptr, kSource, __LINE__);
    std::vector<Shape2D*> twins;
    if (!shape)
        return twins;
    GetLinkedPrimitives<Shape2D>(shape, true, true, twins);
    kqAssert(!twins.empty() && twins.front() == shape, kSource, __LINE__);
    // Erase-remove drops each occurrence of the shape, so callers can treat the list as purely the
    // others. The list can be empty.
    twins.erase(std::remove(twins.begin(), twins.end(), shape), twins.end());
    return twins;
}

// Puts one preview shape back to the state of the shape it stands for.
void RestoreFromLinked(Shape2D* shape, Shape2D* linked, int kind, bool pointAndLine)
{
    // The linked shape's selection decides here, not that of the preview shape.
    bool whole = IsWhole(linked);
    const bool inRange = kind >= 1 && kind <= 10;
    // A plain turn or scaling of a whole shape can be taken back through matrices alone, further
    // down. Translation (0) and the point-and-line turn (12) fall outside 1 to 10 and enter here,
    // as does a partly selected shape in the point-and-line variant, whose points may have moved
    // individually.
    if (!inRange || (pointAndLine && !whole)) {
        const std::vector<Shape2D*> twins = CollectOtherTwins(shape);
        std::set<const Shape2D*> visited;
        // For kind 12 one wholly selected twin is enough to take the matrix route, even if the
        // linked shape itself is only partly selected.
        if (!whole && kind == kPointAndLineRotation)
            whole = std::any_of(twins.begin(), twins.end(), [](const Shape2D* twin) { return IsWhole(twin); });
        if (!whole) {
            shape->CopyGeometryFrom(*linked);
            shape->CopySelectionFrom(linked, true);
            for (Shape2D* twin : twins) {
                // A twin that turns up twice in the list is restored once.
                if (!visited.insert(twin).second)
                    continue;
                Shape2D* twinLinked = twin->GetLinkedShape();
                kqAssert(twinLinked != nullptr, kSource, __LINE__);
                if (twinLinked) {
                    twin->CopyGeometryFrom(*twinLinked);
                    twin->CopySelectionFrom(twinLinked, true);
                }
            }
            return;
        }
        // For a whole selection the points are not copied, only the matrix. A twin follows only
        // when its own linked shape is of the inner shape type.
        shape->SetLocalMatrix(linked->GetLocalMatrix());
        for (Shape2D* twin : twins) {
            if (!visited.insert(twin).second)
                continue;
            Shape2D* twinLinked = twin->GetLinkedShape();
            if (twinLinked && twinLinked->GetType() == kInnerShapeType)
                twin->SetLocalMatrix(twinLinked->GetLocalMatrix());
        }
        return;
    }
    // A turn or a scaling of whole shapes: every twin takes its linked
    // shape's matrix; a scaling also changed the patterns' inner shapes.
    std::vector<Shape2D*> twins;
    // Unlike the list from CollectOtherTwins, this one keeps the shape itself, so the loop
    // restores it together with its twins.
    GetLinkedPrimitives<Shape2D>(shape, true, true, twins);
    for (Shape2D* twin : twins) {
        Shape2D* twinLinked = twin->GetLinkedShape();
        kqAssert(twinLinked != nullptr, kSource, __LINE__);
        if (!twinLinked)
            continue;
        twin->SetLocalMatrix(twinLinked->GetLocalMatrix());
        if (kind == kRotation || !twin->IsPattern() || !twinLinked->IsPattern())
            continue;
        std::vector<Shape2D*> inner;
        std::vector<Shape2D*> linkedInner;
        twin->CollectInnerShapes(inner);
        twinLinked->CollectInnerShapes(linkedInner);
        // Inner shapes are paired by position, which relies on both patterns listing them in the
        // same order. The shorter list sets the limit, so a surplus inner shape keeps its matrix.
        for (size_t i = 0; i < std::min(inner.size(), linkedInner.size()); ++i)
            inner[i]->SetLocalMatrix(linkedInner[i]->GetLocalMatrix());
    }
}

// The spatial index of the 2D mesh of each turned pattern, of its instances
// and of its symmetric partner's.
void RebuildMeshIndices(const std::vector<Pattern*>& turned)
{
    // Turned patterns can be linked to one another; the set, shared across the outer loop, keeps a
    // pattern from being rebuilt twice. Patterns without triangles are skipped.
    std::set<const Pattern*> done;
    for (Pattern* pattern : turned) {
        std::vector<Shape2D*> linked;
        GetLinkedPrimitives<Shape2D>(pattern, true, true, linked);
        kqAssert(!linked.empty() && linked.front() == pattern, kSource, __LINE__);
        for (Shape2D* member : linked) {
            auto* memberPattern = dynamic_cast<Pattern*>(member);
            if (memberPattern && done.insert(memberPattern).second && !memberPattern->baTri.empty())
                memberPattern->RebuildVoxels();
        }
    }
}

} // namespace

// Uses the handle being held, whereas GetHoveredTransformKind asks about the one under the
// pointer. The rotation handle yields 12 when transformPointAndLine is set and 1 otherwise.
int Editor2D::GetHandleTransformKind() const
{
    return TransformKindOfHandle(selectionBox.GetActiveHandle(), transformPointAndLine);
}

int Editor2D::GetHoveredTransformKind() const
{
    return TransformKindOfHandle(selectionBox.GetHoverHandle(), transformPointAndLine);
}

// One suitable shape is enough: a mixed selection passes even if its other members are of the
// excluded kinds.
bool Editor2D::HasBoxTransformableSelection()
{
    std::vector<Shape2D*> patterns;
    CollectSelectedPatterns(patterns, 0);
    // Button heads, buttonholes, trims and prints keep their own handles.
    return std::any_of(patterns.begin(), patterns.end(), [](const Shape2D* shape) {
        return shape && !shape->IsCurvedPattern() && !shape->IsButtonHole() && !shape->IsTrimKind() &&
               shape->GetType() != kPrintTextureType;
    });
}

bool Editor2D::IsTransformBoxActive()
{
    if (!HasBoxTransformableSelection())
        return false;
    const int16_t mode = GetEditMode();
    return mode == EditModeTransformPattern || mode == EditModeEditUVGuide || transformPointAndLine;
}

// The kind decides how the value is read: x and y are a shift for a translation and factors for a
// scaling, while a turn takes its degrees from x and ignores the rest. The pivot plays no part in
// a translation.
void Editor2D::ApplyTransformToShapes(int kind, int pointMode, const std::vector<Shape2D*>& shapes, const vec3& value,
                                      const vec2& pivot, bool flag)
{
    // Every shape of this editor moves the same selected points whatever the
    // drag's point mode.
    (void)pointMode;
    if (kind == kNothing)
        return;
    for (Shape2D* shape : shapes) {
        if (!shape)
            continue;
        if (kind == kTranslation) {
            // A wholly selected shape moves by its matrix route without a separate IsSelected
            // test; a partly selected one moves just its selected points.
            if (IsWhole(shape))
                ShapePointLine::MoveWholeShape(shape, vec2(value.x, value.y));
            else if (shape->IsSelected())
                ShapePointLine::MovePoints(shape, ShapePointLine::CollectSelectedPoints(shape), vec2(value.x, value.y),
                                           flag);
            continue;
        }
        if (!shape->IsSelected())
            continue;
        if (kind == kRotation)
            RotateWholeShape(shape, value.x, pivot);
        else if (kind == kPointAndLineRotation && IsWhole(shape))
            RotateWholeShape(shape, value.x, pivot);
        else if (kind == kPointAndLineRotation)
            RotateSelectedPoints(shape, value.x, pivot, flag);
        else
            ScaleShape(shape, !transformPointAndLine || IsWhole(shape), value, pivot, flag);
    }
}

void Editor2D::ApplyTransformToSelection(int kind, int pointMode, const vec3& value)
{
    // Restoring first makes the value a total, not a step: for a shape with a linked one, a shift
    // of 5 followed by a shift of 8 ends at 8, not 13.
    RestoreLinkedTransforms(kind);
    ApplyTransformToShapes(kind, pointMode, transformSelection, value, GetSelectionBoxPivot(), true);
}

void Editor2D::RestoreLinkedTransforms(int kind)
{
    for (Shape2D* shape : transformSelection) {
        if (!shape)
            continue;
        if (Shape2D* linked = shape->GetLinkedShape())
            RestoreFromLinked(shape, linked, kind, transformPointAndLine);
    }
}

// The offsets form one flat list and k runs on across shapes: a shape moved as a whole uses one
// entry, any other uses one per selected point. A whole shape followed by one with three selected
// points takes entry 0, then entries 1 to 3. The work stops when the offsets run out.
void Editor2D::MoveShapesByOffsets(int pointMode, const std::vector<Shape2D*>& shapes, const std::vector<vec2>& offsets)
{
    (void)pointMode;
    size_t k = 0;
    for (Shape2D* shape : shapes) {
        if (!shape || k >= offsets.size())
            break;
        const PointList& outline = shape->GetPointList();
        // all_of is true for an empty outline, so a shape without outline points takes the
        // whole-shape branch and uses one offset.
        const bool allPoints = std::all_of(outline.begin(), outline.end(),
                                           [](const Point* point) { return point && point->IsSelected(); });
        if (IsWhole(shape) || allPoints) {
            ShapePointLine::MoveWholeShape(shape, offsets[k++]);
            continue;
        }
        // One offset per selected point, in the order the shape lists them.
        const std::vector<Point*> points = ShapePointLine::CollectSelectedPoints(shape);
        const mat3 inverse = shape->GetInverseWorldMatrix();
        bool moved = false;
        for (Point* point : points) {
            if (k >= offsets.size())
                break;
            // An offset is a direction, not a position, hence MapDirection rather than the Map2D
            // used for turned points.
            Point::TranslateLinked(point, ShapeDetail::MapDirection(inverse, offsets[k++]), false);
            moved = true;
        }
        if (moved)
            shape->RebuildGeometryWithTwins(true, true);
    }
}

// Changes the shapes first and records afterwards. With an existing composite the records are
// appended to it and the caller remains in charge of it; without one a new composite is made and
// handed to AddUndo if it gained anything.
void Editor2D::TransformShapesWithUndo(int kind, std::vector<ShapePointLine>& entries, bool flag,
                                       UnReMultipleOperations* existing)
{
    std::vector<Pattern*> turned;
    const auto rememberTurned = [&turned](Shape2D* shape) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape);
            pattern && std::find(turned.begin(), turned.end(), pattern) == turned.end())
            turned.push_back(pattern);
    };
    for (ShapePointLine& entry : entries) {
        Shape2D* shape = entry.shape;
        if (!shape)
            continue;
        if (kind == kTranslation) {
            entry.Apply(false);
            continue;
        }
        if (kind == kNothing || !shape->IsSelected())
            continue;
        if (kind == kRotation || (kind == kPointAndLineRotation && IsWhole(shape))) {
            // Value and pivot come from the entry, so shapes in one call may turn by different
            // angles about different points.
            RotateWholeShape(shape, entry.transformValue.x, entry.pivot);
            rememberTurned(shape);
        } else if (kind == kPointAndLineRotation) {
            RotateSelectedPoints(shape, entry.transformValue.x, entry.pivot, flag);
        } else {
            ScaleShape(shape, !transformPointAndLine || IsWhole(shape), entry.transformValue, entry.pivot, flag);
        }
    }
    // Runs after all turns, so linked patterns are indexed in their final state.
    RebuildMeshIndices(turned);

    std::unique_ptr<UnReMultipleOperations> created;
    UnReMultipleOperations* composite = existing;
    if (!composite) {
        created = std::make_unique<UnReMultipleOperations>(this, QString());
        composite = created.get();
    }
    // An existing composite may already hold records, so gain is measured against this count, not
    // against zero.
    const int before = composite->Count();

    // The selected entries of the variants that act on points and shapes
    // alike, split into wholly selected shapes and the rest.
    std::vector<ShapePointLine> whole;
    std::vector<ShapePointLine> partial;
    std::vector<Shape2D*> wholeShapes;
    // Without the split every selected entry goes into the first list, even one that is only
    // partly selected.
    const bool split = kind == kPointAndLineRotation || (IsScalingKind(kind) && transformPointAndLine);
    for (const ShapePointLine& entry : entries) {
        if (!entry.shape || !entry.shape->IsSelected())
            continue;
        if (!split || IsWhole(entry.shape)) {
            whole.push_back(entry);
            wholeShapes.push_back(entry.shape);
        } else {
            partial.push_back(entry);
        }
    }
    if (kind == kTranslation) {
        composite->Add(std::make_unique<UnReTranslation>(this, entries));
    } else if (kind == kRotation) {
        composite->Add(std::make_unique<UnReRotation>(this, entries));
    } else if (kind != kNothing) {
        if (!whole.empty()) {
            if (kind == kPointAndLineRotation)
                composite->Add(std::make_unique<UnReRotation>(this, whole));
            else
                composite->Add(std::make_unique<UnReScaling>(this, wholeShapes, split ? whole : entries, 0));
        }
        // Turned or scaled points are recorded as moved points. For kind 12 with two whole shapes
        // and one partial, the composite gains a UnReRotation with two entries and a
        // UnReTranslation with one.
        if (split && !partial.empty())
            composite->Add(std::make_unique<UnReTranslation>(this, partial));
    }

    // The garment's design follows the moved patterns: blocks take or give up
    // the patterns now lying in them, inside the same record.
    if (kind != kNothing) {
        // Each shape is listed once although several entries may name it. The block update comes
        // after the transform records, so its own changes follow them in the composite.
        std::vector<Shape2D*> moved;
        for (const ShapePointLine& entry : entries)
            if (entry.shape && std::find(moved.begin(), moved.end(), entry.shape) == moved.end())
                moved.push_back(entry.shape);
        if (!moved.empty())
            GetPatternBlocks().UpdateBlocksAfterTransform(moved, true, composite);
    }
    // If nothing was recorded, the composite made here is destroyed with its unique_ptr and no
    // empty undo step appears.
    if (existing || composite->Count() == before)
        return;
    AddUndo(created.release());
}

void Editor2D::RefitSelectionBox(std::vector<ShapePointLine>& entries, bool flag)
{
    std::vector<Shape2D*> shapes;
    for (ShapePointLine& entry : entries) {
        if (!entry.shape)
            continue;
        // Bounds are refreshed before the fit, which would otherwise work from those held before
        // the transform.
        entry.shape->RefreshBounds(true, false);
        shapes.push_back(entry.shape);
    }
    // Both points are read before the fit so that they can be put back after it.
    const vec2 pivot = GetSelectionBoxPivot();
    const vec2 reference = GetSelectionBoxReference();
    BoundingRectangle::FitToShapes(selectionBox, shapes);
    // Without the flag the box keeps its pivot and reference point.
    if (!flag) {
        SetSelectionBoxPivot(pivot);
        SetSelectionBoxReference(reference);
    }
}

} // namespace Quilvane
