// Match Up: one selected pattern laid against another so that two edges, or
// two points, meet.
#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/PatternEditorMatchUp";
constexpr unsigned int kTranslation = 0;
constexpr unsigned int kRotation = 1;
// Modes 0 to 2 match edges and need selected lines; this one matches two points.
constexpr int kPointMode = 3;
constexpr float kTiny = 0.00001f;
constexpr float kLargest = 3.4028235e38f;

// The selected outline lines of the shape as one run in outline order
// (across the closing point of a closed outline); false for none or a
// selection in several pieces.
bool SelectedOutlineRun(const Shape2D* shape, std::vector<Line*>& run)
{
    run.clear();
    const LineList& lines = shape->GetLineList();
    const size_t n = lines.size();
    std::vector<bool> selected(n, false);
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        selected[i] = lines[i] != nullptr && lines[i]->IsSelected();
        count += selected[i] ? 1 : 0;
    }
    if (count == 0)
        return false;
    const bool closed = lines.IsClosed();
    // The run starts at a selected line whose predecessor is not selected.
    size_t first = n;
    for (size_t i = 0; i < n && first == n; ++i) {
        // The first line has a predecessor only on a closed outline. With five lines, closed, and
        // 0, 1 and 4 selected, the run starts at 4 and reads 4, 0, 1.
        const bool previous = i > 0 ? selected[i - 1] : (closed && selected[n - 1]);
        if (selected[i] && !previous)
            first = i;
    }
    if (first == n) {
        // Every line of a closed outline: one run from its first line.
        if (count != n)
            return false;
        first = 0;
    }
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (first + k) % n;
        // On an open outline the run must not wrap from the last line to the first.
        if (!selected[i] || (!closed && i < first))
            break;
        run.push_back(lines[i]);
    }
    // Selected lines in a second piece are not reached by the run, so its size falls short of the
    // count.
    return run.size() == count;
}

// The shape's one selected outline point in world coordinates.
bool SelectedPointWorld(const Shape2D* shape, vec2& out)
{
    const Point* found = nullptr;
    for (const Point* point : shape->GetPointList()) {
        if (!point || !point->IsSelected())
            continue;
        // A second selected point makes the choice ambiguous, and the output is left as it was.
        if (found)
            return false;
        found = point;
    }
    if (!found)
        return false;
    out = LineDetail::Map2D(shape->GetWorldMatrix(), found->GetPosition2D());
    return true;
}

// Compares with the last point only, which drops the corner shared by neighbouring lines. Kept
// twice, it would form a segment of no length and so of no direction.
void AppendDistinct(std::vector<vec2>& points, const vec2& point)
{
    if (points.empty() || Vec2Length(point - points.back()) > kTiny)
        points.push_back(point);
}

// The run sampled in world coordinates: line ends and curve samples, in
// order, without repeats.
std::vector<vec2> RunPointsWorld(const Shape2D* shape, const std::vector<Line*>& run)
{
    const mat3 world = shape->GetWorldMatrix();
    std::vector<vec2> points;
    for (const Line* line : run) {
        if (!line || !line->GetStartPoint() || !line->GetEndPoint())
            continue;
        AppendDistinct(points, LineDetail::Map2D(world, line->GetStartPoint()->GetPosition2D()));
        for (const Point* sample : line->GetCurvePoints())
            if (sample)
                AppendDistinct(points, LineDetail::Map2D(world, sample->GetPosition2D()));
        AppendDistinct(points, LineDetail::Map2D(world, line->GetEndPoint()->GetPosition2D()));
    }
    return points;
}

vec2 UnitFrom(const vec2& from, const vec2& to)
{
    vec2 d = to - from;
    Vec2Normalize(d);
    return d;
}

// The chord of the samples pushed out to their deepest bulge.
void BulgeSegment(const std::vector<vec2>& points, vec2& start, vec2& end)
{
    start = points.front();
    end = points.back();
    const vec2 middle = (start + end) * 0.5f;
    const vec2 along = UnitFrom(start, end);
    const vec2 normal(-along.y, along.x);
    float depth = 0.0f;
    vec2 direction(0.0f, 0.0f);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // The foot on the perpendicular through the chord's middle gives the sample's height over
        // the chord. For a chord from (0, 0) to (10, 0) and a sample at (5, 3) the depth is 3, and
        // the result runs from (0, 3) to (10, 3). A straight run keeps its chord.
        const vec2 foot = ProjectPointOnLine2D(middle, normal, points[i]);
        const float distance = Vec2Length(foot - middle);
        if (distance > depth) {
            depth = distance;
            direction = UnitFrom(middle, foot);
        }
    }
    if (depth > kTiny) {
        start = start + direction * depth;
        end = end + direction * depth;
    }
}

} // namespace

// Finds the two points that are to meet and the edge directions to align. Segments 0 and 1 and the
// first reference belong to shape0, the others to shape1, all in world coordinates.
void PatternEditor::GetMatchUpReferences(int mode, const Shape2D* shape0, const Shape2D* shape1,
                                         const std::vector<Line*>& run0, const std::vector<Line*>& run1,
                                         vec2 (&segments)[4], vec2 (&references)[2])
{
    const std::vector<vec2> p0 = RunPointsWorld(shape0, run0);
    const std::vector<vec2> p1 = RunPointsWorld(shape1, run1);
    kqAssert(p0.size() >= 2 && p1.size() >= 2, kSource, __LINE__);
    if (p0.size() < 2 || p1.size() < 2)
        return;
    // Ties modes 0 and 2 to the position of the run instead of its drawing direction. After the
    // swap mode 0 takes the end of the first run with the greater y, or with the smaller x on a
    // level run, and mode 2 the opposite end. Mode 1 is left alone.
    if (mode == 0 || mode == 2) {
        const float dy = p0.back().y - p0.front().y;
        const bool upwards = dy > kTiny;
        const bool leftwards = std::fabs(dy) < kTiny && p0.front().x > p0.back().x - kTiny;
        if (upwards || leftwards)
            mode = 2 - mode;
    }
    const bool same = shape0->IsOutlineOrientedWorld() == shape1->IsOutlineOrientedWorld();
    if (mode == 0 || mode == 2) {
        const bool first = mode == 0;
        segments[0] = first ? p0[0] : p0[p0.size() - 2];
        segments[1] = first ? p0[1] : p0.back();
        references[0] = (segments[0] + segments[1]) * 0.5f;
        // The second reference lies as far from its end as the first does from its own, so the
        // ends meet even when the segments differ in length. With a first segment of 10 the
        // distance is 5, and on a second segment of 4 the reference lies 1 beyond it.
        const float u = Vec2Length(references[0] - (first ? segments[0] : segments[1]));
        // With both outlines running the same way, the matching end of the
        // other run is its far one.
        const bool otherFirst = first != same;
        segments[2] = otherFirst ? p1[0] : p1[p1.size() - 2];
        segments[3] = otherFirst ? p1[1] : p1.back();
        if (otherFirst)
            references[1] = segments[2] + UnitFrom(segments[2], segments[3]) * u;
        else
            references[1] = segments[3] + UnitFrom(segments[3], segments[2]) * u;
        return;
    }
    // Mode 1 is left: the middles of the two pushed-out chords are to meet.
    BulgeSegment(p0, segments[0], segments[1]);
    BulgeSegment(p1, segments[2], segments[3]);
    references[0] = (segments[0] + segments[1]) * 0.5f;
    references[1] = (segments[2] + segments[3]) * 0.5f;
}

bool PatternEditor::CanMatchUpLines() const
{
    Shape2D* pair[2] = {nullptr, nullptr};
    if (!FindMatchUpPair(pair))
        return false;
    std::vector<Line*> run;
    // SelectedOutlineRun clears the vector on entry, so one serves both shapes.
    return SelectedOutlineRun(pair[0], run) && SelectedOutlineRun(pair[1], run);
}

bool PatternEditor::CanMatchUpPoints() const
{
    Shape2D* pair[2] = {nullptr, nullptr};
    if (!FindMatchUpPair(pair))
        return false;
    vec2 point;
    return SelectedPointWorld(pair[0], point) && SelectedPointWorld(pair[1], point);
}

// Lays the second shape of the pair against the first as a single undo step: select only the
// moving shape, shift it, turn it, in mode 1 close the remaining gap, then clear the selection.
// The shift must precede the turn, because the turn pivots on references[0], where the shift
// brings the moving reference.
void PatternEditor::MatchUp(int mode)
{
    if (mode < 0 || mode > kPointMode)
        return;
    // These checks make the same point and run searches below succeed, which is why their results
    // are not tested there.
    if (mode == kPointMode ? !CanMatchUpPoints() : !CanMatchUpLines())
        return;
    Shape2D* pair[2] = {nullptr, nullptr};
    const bool found = FindMatchUpPair(pair);
    kqAssert(found, kSource, __LINE__);
    if (!found)
        return;
    Shape2D* fixed = pair[0];
    Shape2D* moving = pair[1];

    vec2 segments[4];
    vec2 references[2];
    std::vector<Line*> runs[2];
    if (mode == kPointMode) {
        SelectedPointWorld(fixed, references[0]);
        SelectedPointWorld(moving, references[1]);
    } else {
        SelectedOutlineRun(fixed, runs[0]);
        SelectedOutlineRun(moving, runs[1]);
        GetMatchUpReferences(mode, fixed, moving, runs[0], runs[1], segments, references);
    }

    auto group =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Match Up"));
    const vec2 offset = references[0] - references[1];

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // From here only the moving shape may be selected, or the fixed one would be transformed with
    // it. The runs and points had to be read earlier, since they are found through the selection
    // cleared here.
    library->ClearSelection();
    moving->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    group->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));

    // Recorded even when nothing moves, so that the step always has its
    // shape.
    std::vector<ShapePointLine> snapshots;
    TransformSelectedPatterns(kTranslation, snapshots, offset, GetEditMode(), nullptr);
    TransformShapesWithUndo(kTranslation, snapshots, false, group.get());

    // Two points give no direction to align, so point mode ends with the shift.
    if (mode != kPointMode) {
        const vec2 d0 = UnitFrom(segments[0], segments[1]);
        const vec2 d1 = UnitFrom(segments[2], segments[3]);
        const bool same = moving->IsOutlineOrientedWorld() == fixed->IsOutlineOrientedWorld();
        // Directions of 90 and 200 degrees give -110, which becomes 250.
        float angle = Vec2AngleDegrees(d0.x, d0.y) - Vec2AngleDegrees(d1.x, d1.y);
        if (angle < 0.0f)
            angle += 360.0f;
        // Outlines of the same orientation have their inside on the same side of their edges. Only
        // with the edges running opposite ways do the shapes lie on either side of the common
        // edge, hence the half turn.
        if (same)
            angle += 180.0f;
        snapshots.clear();
        // The zero value only serves to fill the snapshots; the angle and pivot are written into
        // each one before they are handed on.
        TransformSelectedPatterns(kRotation, snapshots, vec2(0.0f, 0.0f), GetEditMode(), nullptr);
        for (ShapePointLine& snapshot : snapshots) {
            snapshot.transformValue = vec3(angle, 0.0f, 0.0f);
            snapshot.pivot = references[0];
        }
        TransformShapesWithUndo(kRotation, snapshots, false, group.get());
    }

    if (mode == 1) {
        // The runs where they lie now; both must bulge for the gap between
        // them to be closed along the line through their chord middles.
        const std::vector<vec2> p0 = RunPointsWorld(fixed, runs[0]);
        const std::vector<vec2> p1 = RunPointsWorld(moving, runs[1]);
        if (p0.size() >= 2 && p1.size() >= 2) {
            const vec2 m0 = (p0.front() + p0.back()) * 0.5f;
            const vec2 m1 = (p1.front() + p1.back()) * 0.5f;
            // Both reference points now lie at references[0], so its distance from a chord's
            // middle is the bulge depth of that run.
            if (Vec2Length(references[0] - m0) > 0.1f && Vec2Length(references[0] - m1) > 0.1f) {
                const vec2 dM = UnitFrom(m0, m1);
                float best = kLargest;
                vec2 gap(0.0f, 0.0f);
                for (const vec2& w : p0) {
                    for (size_t j = 1; j < p1.size(); ++j) {
                        float s = 0.0f;
                        float t = 0.0f;
                        if (!LineLineIntersectParams2D(w, w + dM, p1[j - 1], p1[j], s, t))
                            continue;
                        // As dM has unit length, s is the distance from the fixed sample. Hits
                        // behind the sample or outside the moving segment do not count.
                        if (s < -kTiny || t < 0.0f || t > 1.0f)
                            continue;
                        const vec2 hit = w + dM * s;
                        const float d = Vec2Length(hit - w);
                        // The shortest distance is where the runs touch first; a longer shift
                        // would push them through each other there. A sample at (0, 0) and a hit
                        // at (0, 3) give the shift (0, -3).
                        if (d < best) {
                            best = d;
                            gap = w - hit;
                        }
                    }
                }
                // Nothing is left to close when no hit was found or the runs already touch.
                if (best > kTiny && best < kLargest) {
                    snapshots.clear();
                    TransformSelectedPatterns(kTranslation, snapshots, gap, GetEditMode(), nullptr);
                    TransformShapesWithUndo(kTranslation, snapshots, false, group.get());
                }
            }
        }
    }

    // This second selection record closes the group, so the transforms stand between the two
    // changes of selection.
    std::vector<SelectedElement> moved;
    library->CollectSelectedElements(moved);
    library->ClearSelection();
    std::vector<SelectedElement> none;
    library->CollectSelectedElements(none);
    group->Add(std::make_unique<UnReSelection>(this, std::move(moved), std::move(none)));
    AddUndo(std::move(group));
}

} // namespace Quilvane
