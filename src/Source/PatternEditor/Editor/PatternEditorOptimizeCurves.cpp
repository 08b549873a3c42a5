/*
 * Replaces the control points of type 2 lines with a smaller fitted set and makes the whole pass
 * undoable as one record. OptimizeAllCurvePoints walks the patterns with their inner and dummy
 * shapes, RefitShape hands over their lines, and RefitLine changes a line at once. What undo and
 * the later rebuild need collects in one CurveRefit passed down through the calls. Geometry is
 * rebuilt after the last line has changed, and then the snapshots move into the record.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeLineType.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"

namespace Quilvane {

namespace {

// The fit may stray this far (mm) from the curve it replaces.
constexpr float kFitTolerance = 1.0f;

// Filled across all shapes of one pass: a snapshot for each changed line, and each changed shape
// once however many of its lines were refitted.
struct CurveRefit {
    UnReChangeLine::Snapshots snapshots;
    std::vector<Shape2D*> changedShapes;
};

void RefitLine(Line& line, Shape2D& shape, bool selectedOnly, CurveRefit& refit)
{
    if (line.GetType() != 2 || line.GetControlPoints().size() < 2 || !line.GetStartPoint() || !line.GetEndPoint())
        return;
    if (selectedOnly && !line.IsSelected())
        return;
    // Fitting is done on world positions, so the tolerance is measured there and not in the
    // shape's own frame.
    const mat3 world = shape.GetWorldMatrix();
    std::vector<vec2> positions;
    positions.push_back(LineDetail::Map2D(world, line.GetStartPoint()->GetPosition2D()));
    for (const Point* point : line.GetControlPoints())
        positions.push_back(LineDetail::Map2D(world, point->GetPosition2D()));
    positions.push_back(LineDetail::Map2D(world, line.GetEndPoint()->GetPosition2D()));

    std::vector<vec2> fitted;
    Line::FitCurvePoints(positions, fitted, kFitTolerance);
    // Both lists include the two end points. With 6 control points there are 8 positions: a fit of
    // 5 is taken and leaves 3 control points, while a fit of 8 saves nothing and one of 2 would
    // leave no control point.
    if (fitted.size() < 3 || fitted.size() >= positions.size())
        return;

    // Must come before the line is touched, since undo needs its earlier state.
    refit.snapshots.push_back(std::make_unique<UndoLine>(&line, &shape));
    const mat3 inverse = shape.GetInverseWorldMatrix();
    PointList points(false);
    // The ends are skipped because the line keeps its own start and end points.
    for (size_t i = 1; i + 1 < fitted.size(); ++i)
        points.push_back(new Point(LineDetail::Map2D(inverse, fitted[i]), false, 2));
    // The line's store keeps the old points beside the new ones, so that it
    // alone owns every point it showed and undo can show the old ones again.
    line.AdoptControlPoints();
    line.SetTypeLinked(2, points, true);
    line.AdoptControlPoints();
    if (std::find(refit.changedShapes.begin(), refit.changedShapes.end(), &shape) == refit.changedShapes.end())
        refit.changedShapes.push_back(&shape);
}

void RefitShape(Shape2D* shape, bool selectedOnly, CurveRefit& refit)
{
    if (!shape)
        return;
    for (Line* line : shape->GetLineList())
        if (line)
            RefitLine(*line, *shape, selectedOnly, refit);
}

} // namespace

void PatternEditor::OptimizeAllCurvePoints(bool selectedOnly, UnReMultipleOperations* group)
{
    // The other members of an instance ring follow their lines' links, so
    // one member of each ring is walked.
    std::vector<Pattern*> met;
    CurveRefit refit;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        std::vector<Pattern*> ring;
        GetInstanceTwins<Pattern>(pattern, ring);
        const bool seen = std::any_of(ring.begin(), ring.end(), [&met](Pattern* member) {
            return std::find(met.begin(), met.end(), member) != met.end();
        });
        // The whole ring is remembered, so a twin met later in the loop is skipped.
        met.insert(met.end(), ring.begin(), ring.end());
        if (seen)
            continue;
        RefitShape(pattern, selectedOnly, refit);
        for (Shape2D* inner : pattern->listInnerShape)
            RefitShape(inner, selectedOnly, refit);
        for (DummyShape2D* dummy : pattern->listDummyShape)
            RefitShape(dummy, selectedOnly, refit);
    }
    // With nothing refitted, no empty undo step is added.
    if (refit.snapshots.empty())
        return;
    for (Shape2D* shape : refit.changedShapes)
        shape->RebuildGeometryWithTwins(true, true);
    auto record =
        std::make_unique<UnReChangeLineType>(this, std::move(refit.snapshots), std::vector<PointList>{},
                                             QCoreApplication::translate("PatternEditor", "Optimize All Curve Points"));
    // A caller's group takes the record as part of its larger operation; without one it becomes an
    // undo step itself.
    if (group)
        group->Add(std::move(record));
    else
        AddUndo(std::move(record));
}

} // namespace Quilvane
