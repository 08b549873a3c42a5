/*
 * Computes how far selected pattern shapes or points must move to line up with an edge or centre
 * line of a reference box. Align fills each entry's offset and the per-point lists, and
 * CollectOffsets then flattens them in entry order. Both ask IsWholeEntry which kind of result
 * applies, so the selection must stay the same between the two calls. Target gives the line, and
 * PointOffset and BoxOffset measure the distance to it in the box's coordinates.
 */
#include "Source/Manager/KqAlignManager.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Manager/KqAlignManager";

// Applies a column-major affine matrix: m[6] and m[7] are the translation, and the bottom row is
// ignored.
vec2 Map(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The empty test matters because all_of is true for an empty range, which would make a shape
// without outline points count as whole.
bool AllOutlinePointsSelected(const Shape2D& shape)
{
    const PointList& outline = shape.GetPointList();
    return !outline.empty() &&
           std::all_of(outline.begin(), outline.end(), [](const Point* point) { return point && point->IsSelected(); });
}

bool HasSelectedOutlineLine(const Shape2D& shape)
{
    for (const Line* line : shape.GetLineList())
        if (line != nullptr && line->IsSelected())
            return true;
    return false;
}

} // namespace

KqAlignManager::KqAlignManager(std::vector<ShapePointLine>& entries, const std::vector<mat3>& matrices,
                               const BoundingRectangle& box, uint16_t mode)
    : entries(entries)
    , matrices(matrices)
    , box(box)
    , mode(mode)
{
}

KqAlignManager::~KqAlignManager() = default;

bool KqAlignManager::IsWholeEntry(const ShapePointLine& entry)
{
    const Shape2D* shape = entry.shape;
    return shape != nullptr &&
           (shape->IsWhollySelected(true) || AllOutlinePointsSelected(*shape) || shape->IsButtonHole());
}

// For a box from x 10 to 50, modes 0, 1 and 2 give 10, 30 and 50. A mode above 5 acts as 5.
float KqAlignManager::Target() const
{
    const vec2& low = box.GetMin();
    const vec2& high = box.GetMax();
    switch (mode) {
    case 0: return low.x;
    case 1: return (low.x + high.x) * 0.5f;
    case 2: return high.x;
    case 3: return high.y;
    case 4: return (low.y + high.y) * 0.5f;
    default: return low.y;
    }
}

vec2 KqAlignManager::PointOffset(const vec2& point, const mat3& toBox) const
{
    const vec2 p = Map(toBox, point);
    return ChangesX() ? vec2(Target() - p.x, 0.0f) : vec2(0.0f, Target() - p.y);
}

vec2 KqAlignManager::BoxOffset(const BoundingRectangle& shapeBox, const mat3& matrix) const
{
    vec2 low = shapeBox.GetMin();
    vec2 high = shapeBox.GetMax();
    // The mapped corners are sorted again because a mirroring matrix swaps them: x 10 and 30
    // become -10 and -30, so the new minimum is -30.
    if (low.x <= high.x && low.y <= high.y) {
        const vec2 a = Map(matrix, low);
        const vec2 b = Map(matrix, high);
        low = vec2(std::min(a.x, b.x), std::min(a.y, b.y));
        high = vec2(std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const float target = Target();
    switch (mode) {
    case 0: return vec2(target - low.x, 0.0f);
    case 1: return vec2(target - (low.x + high.x) * 0.5f, 0.0f);
    case 2: return vec2(target - high.x, 0.0f);
    case 3: return vec2(0.0f, target - high.y);
    case 4: return vec2(0.0f, target - (low.y + high.y) * 0.5f);
    default: return vec2(0.0f, target - low.y);
    }
}

void KqAlignManager::Align()
{
    kqAssert(entries.size() == matrices.size(), kSource, __LINE__);
    if (entries.size() != matrices.size())
        return;
    // Starts each entry with an empty list, so null shapes add nothing in CollectOffsets and an
    // earlier run leaves no offsets behind.
    pointOffsets.assign(entries.size(), {});
    for (size_t i = 0; i < entries.size(); ++i) {
        ShapePointLine& entry = entries[i];
        Shape2D* shape = entry.shape;
        if (shape == nullptr)
            continue;
        if (IsWholeEntry(entry)) {
            BoundingRectangle withControls;
            BoundingRectangle outline;
            shape->ComputeBoundsInto(withControls, outline, false);
            entry.offset = BoxOffset(outline, matrices[i]);
            continue;
        }
        // Points are in the shape's own coordinates, so the world matrix applies first and the
        // entry's matrix second.
        const mat3 toBox = Mat3Multiply(matrices[i], shape->GetWorldMatrix());
        const std::vector<Point*> points = ShapePointLine::CollectSelectedPoints(shape);
        std::vector<vec2>& offsets = pointOffsets[i];
        if (HasSelectedOutlineLine(*shape)) {
            // The selected lines keep their shape: every point moves by the
            // least of the points' offsets.
            bool found = false;
            vec2 least(0.0f, 0.0f);
            for (const Point* point : points) {
                const vec2 offset = PointOffset(point->GetPosition2D(), toBox);
                // Compares lengths, not signed values: of the offsets 5 and -3, -3 wins and moves
                // all the points. On a tie the first point's offset stays.
                if (!found || std::hypot(offset.x, offset.y) < std::hypot(least.x, least.y)) {
                    least = offset;
                    found = true;
                }
            }
            entry.offset = least;
            offsets.assign(points.size(), least);
        } else {
            // Each point lands on the target line on its own.
            for (const Point* point : points) {
                // entry.offset ends up with the last point's offset; the full result is in the
                // list.
                entry.offset = PointOffset(point->GetPosition2D(), toBox);
                offsets.push_back(entry.offset);
            }
        }
    }
}

// Appends to out without clearing it. Before Align has run, the size test skips the point lists.
void KqAlignManager::CollectOffsets(std::vector<vec2>& out) const
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (IsWholeEntry(entries[i]))
            out.push_back(entries[i].offset);
        else if (i < pointOffsets.size())
            out.insert(out.end(), pointOffsets[i].begin(), pointOffsets[i].end());
    }
}

} // namespace Quilvane
