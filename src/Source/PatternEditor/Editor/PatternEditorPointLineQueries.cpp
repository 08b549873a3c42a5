// What the 2D window's point and line menus ask before they show an entry:
// each answer comes from the finding its command starts from, so an entry
// is offered exactly when its command would act. None changes the garment,
// the selection or the undo stack.

#include <vector>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The outline point of the pattern that the user selected, when it is the
// only one.
Point* OnlySelectedPoint(const Pattern* pattern)
{
    Point* found = nullptr;
    for (Point* point : pattern->GetPointList()) {
        if (point && point->IsSelected()) {
            if (found)
                return nullptr;
            found = point;
        }
    }
    return found;
}

} // namespace

bool PatternEditor::FindOutlineDartCorner(bool editing, bool adopt, OutlineDartCorner& corner)
{
    corner = OutlineDartCorner();
    auto* pattern = dynamic_cast<Pattern*>(GetPickedShape());
    if (!pattern || !pattern->GetPickedPoint())
        pattern = dynamic_cast<Pattern*>(GetCurrentShape());
    if (!pattern) {
        for (Shape2D* shape : GetPatterns()) {
            auto* candidate = dynamic_cast<Pattern*>(shape);
            if (candidate && OnlySelectedPoint(candidate)) {
                pattern = candidate;
                break;
            }
        }
    }
    if (!pattern)
        return false;
    // The dart segments are found from the picked point: a query lends the
    // selected corner for the search and takes it back.
    Point* const picked = pattern->GetPickedPoint();
    if (!picked)
        pattern->SetPickedPoint(OnlySelectedPoint(pattern));
    corner.pattern = pattern;
    const bool found = pattern->FindDartSegments(corner.first, corner.second, corner.shorter, corner.farthest, editing);
    if (adopt)
        SetCurrentShape(pattern);
    else
        pattern->SetPickedPoint(picked);
    return found;
}

bool PatternEditor::CanSnapToInnerPoint()
{
    return HasInnerPointSnapCandidates();
}

bool PatternEditor::CanDeleteAllCurvePoints()
{
    return HasCurvesToStraighten();
}

bool PatternEditor::CanConvertToCurvePoint()
{
    std::vector<Shape2D*> shapes;
    CollectShapesWithSelectedPoints(shapes);
    return !shapes.empty();
}

bool PatternEditor::CanConvertToSegmentPoint()
{
    return FindSegmentPointConversionShape() != nullptr;
}

bool PatternEditor::CanAlignPoints()
{
    std::vector<ShapePointLine> snapshots;
    PatternList patterns(false);
    CollectPointsToAlign(snapshots, patterns);
    return !snapshots.empty();
}

bool PatternEditor::CanConvertToCubicSpline()
{
    std::vector<Line*> lines;
    std::vector<Shape2D*> shapes;
    CollectCubicSplineCurves(lines, shapes);
    return !lines.empty();
}

bool PatternEditor::CanCreateOutlineDart()
{
    OutlineDartCorner corner;
    return FindOutlineDartCorner(false, false, corner);
}

bool PatternEditor::CanEditOutlineDart()
{
    OutlineDartCorner corner;
    return FindOutlineDartCorner(true, false, corner);
}

bool PatternEditor::CanFoldDart()
{
    // The folding tool starts from the current shape's picked line.
    const Shape2D* shape = GetCurrentShape();
    return shape != nullptr && shape->GetPickedLine() != nullptr;
}

bool PatternEditor::GetOverlappingPointActions(bool& mergeToAverage, bool& mergeToPoint, bool& intersectAndMerge,
                                               bool& join)
{
    mergeToAverage = mergeToPoint = intersectAndMerge = join = false;
    if (!HasSelectedInternalLineEnd())
        return false;
    join = CanMergeInternalLines(0);
    mergeToPoint = CanMergeInternalLines(1);
    mergeToAverage = CanMergeInternalLines(2);
    intersectAndMerge = CanMergeInternalLines(3);
    return true;
}

bool PatternEditor::CanAttachPoint()
{
    return CanMatchUpPoints();
}

bool PatternEditor::CanCutInternalPoint()
{
    return CanDivideInternal(0);
}

bool PatternEditor::CanCutInternalLine()
{
    // The cut command divides at the picked point when there is one.
    const Shape2D* shape = GetCurrentShape();
    return shape != nullptr && shape->GetPickedPoint() == nullptr && CanDivideInternal(1);
}

bool PatternEditor::CanAddPerpendicularInternalLine(int fromPoint)
{
    return FindPerpendicularLineStart() == (fromPoint != 0 ? 1 : 0);
}

bool PatternEditor::CanAddPointAtIntersection()
{
    return HasIntersectionPoints();
}

} // namespace Quilvane
