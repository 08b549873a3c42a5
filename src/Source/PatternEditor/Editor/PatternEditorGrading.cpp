/*
 * Takes patterns out of grading and records their former state for undo. For each pattern it
 * gathers the shapes that grade with it, saves the size positions of points that are still graded,
 * then clears the table name and resets the shapes. Saving must come before resetting, since the
 * reset overwrites what undo needs. The selection command feeds the same routine as callers that
 * pass their own list.
 */
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReAssignGradingRule.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The shapes that grade with a pattern: the pattern itself and its inner
// shapes, chalk shapes and sketches.
std::vector<Shape2D*> GradedShapesOf(Pattern* pattern)
{
    constexpr int kGradedChildTypes[] = {17, 24, 31};
    std::vector<Shape2D*> shapes{pattern};
    for (Transformer* child : pattern->GetChildren()) {
        auto* shape = dynamic_cast<Shape2D*>(child);
        if (shape && std::find(std::begin(kGradedChildTypes), std::end(kGradedChildTypes), shape->GetType()) !=
                         std::end(kGradedChildTypes))
            shapes.push_back(shape);
    }
    return shapes;
}

// Visits the outline points, then the control points of each line. Nothing filters repeats, so the
// visitor must cope with meeting a point twice; the emplace below keeps the first entry.
template <typename Visit>
void ForEachGradedPoint(const std::vector<Shape2D*>& shapes, Visit visit)
{
    auto take = [&](const PointList& points) {
        for (Point* point : points) {
            if (point)
                visit(point);
        }
    };
    for (Shape2D* shape : shapes) {
        take(shape->GetPointList());
        for (const Line* line : shape->GetLineList()) {
            if (line)
                take(line->GetControlPoints());
        }
    }
}

// A point out of grading keeps exactly its current position.
bool IsUngraded(const Point& point)
{
    // With the point at (10, 5), the list {(10, 5)} is ungraded, while {(9, 5)}, {(10, 5), (12,
    // 5)} and an empty list all count as graded. The comparison is exact, without tolerance.
    const std::vector<vec2>& sizes = point.GetSizePositions();
    return sizes.size() == 1 && sizes[0].x == point.GetPosition2D().x && sizes[0].y == point.GetPosition2D().y;
}

} // namespace

void PatternEditor::UnassignGradingRule(const PatternList& patterns, UnReMultipleOperations* outer)
{
    std::map<uint32_t, QString> names;
    std::map<uint32_t, std::vector<vec2>> positions;
    for (Shape2D* item : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(item);
        // A pattern listed twice is recorded once; a second pass would otherwise see the already
        // reset state.
        if (!pattern || names.count(pattern->GetID()))
            continue;
        const std::vector<Shape2D*> shapes = GradedShapesOf(pattern);
        std::map<uint32_t, std::vector<vec2>> changed;
        ForEachGradedPoint(shapes, [&](Point* point) {
            if (!IsUngraded(*point))
                changed.emplace(point->GetID(), point->GetSizePositions());
        });
        // A pattern already out of grading is left out of the record.
        if (pattern->GetGradingTableName().isEmpty() && changed.empty())
            continue;
        names.emplace(pattern->GetID(), pattern->GetGradingTableName());
        positions.merge(changed);
        pattern->SetGradeRuleName(QString());
        for (Shape2D* shape : shapes)
            shape->ResetSizePositions(1);
    }
    if (names.empty())
        return;
    // With an outer operation the record becomes part of that larger undo step; otherwise it is a
    // step of its own.
    auto record = std::make_unique<UnReAssignGradingRule>(this, std::move(names), std::move(positions));
    if (outer)
        outer->Add(std::move(record));
    else
        AddUndo(std::move(record));
}

void PatternEditor::RemoveGradingFromSelection()
{
    std::vector<Pattern*> selected;
    GetSelectedPatterns(selected);
    PatternList patterns;
    for (Pattern* pattern : selected)
        patterns.push_back(pattern);
    UnassignGradingRule(patterns, nullptr);
}

} // namespace Quilvane
