/*
 * Gathers the snapshots that a move or rotation of the selection works from, and measures the
 * angle between two axes. The snapshot pass walks the patterns, drops from the selection those the
 * current tool may not move, and then takes selected inner shapes and prints one by one. Whether
 * the button tool is current comes from a callback installed from outside.
 */
#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"

#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

namespace {

// Shared by all editors. While it is null, the button tool counts as not current.
PatternEditor::EditButtonToolQuery editButtonToolQuery = nullptr;

// A snapshot of what a move of the shape takes along: the whole shape when
// it is wholly selected, else its selected points and lines.
ShapePointLine SnapshotOf(Shape2D* shape, unsigned int kind, const vec2& offset, void* slot)
{
    PointList points(false);
    LineList lines(false);
    for (Point* point : ShapePointLine::CollectSelectedPoints(shape))
        points.push_back(point);
    for (Line* line : shape->GetLineList())
        if (line && line->IsSelected())
            lines.push_back(line);
    return ShapePointLine(shape, points, PointList(false), PointList(false), PointList(false), lines,
                          std::vector<uint64_t>{0}, offset, slot, static_cast<int32_t>(kind));
}

} // namespace

void PatternEditor::SetEditButtonToolQuery(EditButtonToolQuery query)
{
    editButtonToolQuery = query;
}

bool PatternEditor::IsEditButtonToolCurrent()
{
    return editButtonToolQuery && editButtonToolQuery();
}

// Appends to out without clearing it, and may change the selection as it goes.
void PatternEditor::TransformSelectedPatterns(unsigned int kind, std::vector<ShapePointLine>& out, const vec2& offset,
                                              int /*mode*/, void* slot)
{
    UpdateChildIndices(0);
    const bool buttonTool = IsEditButtonToolCurrent();
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        if (pattern->IsSelected()) {
            // The button tool moves buttons only, and nothing else moves
            // buttons or binding strips.
            const bool excluded =
                buttonTool ? !pattern->IsButtonHead() : pattern->IsButtonHead() || pattern->IsBindingPattern();
            if (excluded) {
                pattern->Deselect();
                pattern->ClearSelecting();
            } else {
                out.push_back(SnapshotOf(pattern, kind, offset, slot));
            }
        }
        // Tested after the possible deselection above. The inner shapes of a wholly selected
        // pattern get no snapshots of their own.
        if (pattern->IsWhollySelected(true))
            continue;
        auto takeInner = [&](Shape2D* inner) {
            // The button tool takes button holes only, and the other tools take everything except
            // button holes.
            if (!inner || !inner->IsSelected() || inner->IsButtonHole() != buttonTool)
                return;
            if (kind == 0 && inner->GetType() == PrintTexture::kElementType && !inner->IsWhollySelected(false) &&
                !inner->IsButtonHole())
                return;
            out.push_back(SnapshotOf(inner, kind, offset, slot));
        };
        for (Shape2D* inner : pattern->listInnerShape)
            takeInner(inner);
        for (PrintTexture* print : pattern->listPrintTexture)
            takeInner(print);
    }
}

// Treats the vectors as undirected axes, so the result stays within -90 to 90 degrees, negative
// when b lies counterclockwise of a by less than a right angle. With a = (1, 0), b at 30 degrees
// gives -30; b at 120 degrees folds to -60 and the sign flip makes it 60. Both arguments are
// normalized in place, which the caller sees.
float PatternEditor::SignedAxisAngle(vec2& a, vec2& b)
{
    Vec2Normalize(a);
    Vec2Normalize(b);
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const float dot = std::clamp(a.x * b.x + a.y * b.y, -1.0f, 1.0f);
    float theta = std::acos(dot) * 180.0f / 3.1415927f;
    if (theta > 90.0f)
        theta = -(180.0f - theta);
    // The z component of (a, 0) × (b, 0).
    if (a.x * b.y - a.y * b.x > 0.0f)
        theta = -theta;
    return theta;
}

std::vector<ShapePointLine>& PatternEditor::CopyRotationSnapshots(std::vector<ShapePointLine>& out) const
{
    out = rotationSnapshots;
    return out;
}

} // namespace Quilvane
