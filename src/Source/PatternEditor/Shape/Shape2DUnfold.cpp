// Unfolding a half pattern along its fold line into the full piece.
#include <algorithm>
#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

// Replaces the fold line of a closed outline by a mirrored run of the remaining outline, in this
// shape and its linked twins. All refusals come before the snapshot and change nothing. After
// that, points are mirrored and inserted first, because the new lines look up their ends in the
// enlarged point list; then the fold line gives way to the new lines and the geometry is rebuilt.
bool Shape2D::UnfoldAlongLine(UndoShapePointLine* snapshot, Line* foldLine, int kind)
{
    kqAssert(snapshot != nullptr, ShapeDetail::kSource, __LINE__);
    if (!snapshot || !foldLine || !listLine.IsClosed())
        return false;
    const auto foldAt = std::find(listLine.begin(), listLine.end(), foldLine);
    if (foldAt == listLine.end())
        return false;
    const auto startAt = std::find(listPoint.begin(), listPoint.end(), foldLine->GetStartPoint());
    const auto endAt = std::find(listPoint.begin(), listPoint.end(), foldLine->GetEndPoint());
    // A fold line of no length has no axis to mirror across.
    if (startAt == listPoint.end() || endAt == listPoint.end() || startAt == endAt)
        return false;
    snapshot->CaptureWithTwins(this);

    // The mirror axis is held in world coordinates, as a start point with a unit direction for the
    // points and as two end points for the lines.
    const mat3 world = GetWorldMatrix();
    const vec2 start = LineDetail::Map2D(world, foldLine->GetStartPoint()->GetPosition2D());
    const vec2 end = LineDetail::Map2D(world, foldLine->GetEndPoint()->GetPosition2D());
    vec2 direction = end - start;
    Vec2Normalize(direction);

    RenumberOutline();
    const size_t n = listPoint.size();
    const size_t lineCount = listLine.size();
    // Positions are kept as indexes because the lists are about to grow.
    const size_t f = static_cast<size_t>(foldAt - listLine.begin());
    const size_t a = static_cast<size_t>(endAt - listPoint.begin());
    const size_t s = static_cast<size_t>(startAt - listPoint.begin());

    PointList& newPoints = *snapshot->GetNewPoints();
    std::vector<Point*> mirrored;
    // Takes every point except the two fold ends, beginning after the fold end. In a square with
    // the fold from point 0 to 1, that gives points 2 and 3.
    for (size_t i = 0; n > 2 && i + 2 < n; ++i) {
        const Point* source = listPoint[(a + 1 + i) % n];
        mirrored.push_back(newPoints.AppendMirrored(this, source, direction, start, kind, false));
    }
    // Inserting each at the same index reverses their order: the square becomes 0, 3', 2', 1, 2,
    // 3, which runs on from the fold start.
    for (Point* point : mirrored)
        InsertPointAcrossTwins(this, static_cast<unsigned int>(s + 1), point);

    // The walked lines are those before the fold, backwards; the intervals
    // run from the fold start through the mirrored points to the fold end.
    LineList& newLines = *snapshot->GetNewLines();
    std::vector<Line*> created;
    for (size_t k = 0; k <= mirrored.size(); ++k) {
        const Line* walked = listLine[(f + lineCount - 1 - k) % lineCount];
        // A fold line closing the outline ends at the first point.
        Point* from = listPoint[(s + k) % listPoint.size()];
        Point* to = listPoint[(s + k + 1) % listPoint.size()];
        auto* line = new Line(this, *walked, from, to, start, end);
        newLines.push_back(line);
        created.push_back(line);
    }

    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(this, true, true, linked);
    // The fold line leaves each twin at the same index, so the insertions below find the same gap
    // everywhere.
    for (Shape2D* shape : linked) {
        if (shape && f < shape->listLine.size())
            shape->listLine.erase(shape->listLine.begin() + static_cast<std::ptrdiff_t>(f));
    }
    RenumberOutline();
    for (size_t k = 0; k < created.size(); ++k)
        InsertLineAcrossTwins(this, static_cast<unsigned int>(f + k), created[k]);
    RenumberOutline();
    // This shape was renumbered just above, so only its twins remain.
    for (Shape2D* shape : linked)
        if (shape && shape != this)
            shape->RenumberOutline();

    DropDetachedSeamAllowanceLines();
    DropDetachedInstructionLines();
    RebuildGeometryWithTwins(true, true);
    return true;
}

} // namespace Quilvane
