// Offset Pattern Outline: selected outline lines pushed outwards, the
// pattern growing by the band between the old and the new lines.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QObject>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// Curves are followed by this many straight pieces.
constexpr int kCurveSamples = 8;
// A mitre longer than this many offsets is cut back to it, so that a very
// sharp corner does not throw a spike.
constexpr float kLongestMitre = 4.0f;

vec2 VAdd(const vec2& a, const vec2& b)
{
    return vec2(a.x + b.x, a.y + b.y);
}

vec2 VSub(const vec2& a, const vec2& b)
{
    return vec2(a.x - b.x, a.y - b.y);
}

vec2 VScale(const vec2& a, float s)
{
    return vec2(a.x * s, a.y * s);
}

float VDot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

float VCross(const vec2& a, const vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

vec2 VUnit(const vec2& a)
{
    const float length = std::hypot(a.x, a.y);
    return length > 1e-6f ? vec2(a.x / length, a.y / length) : vec2(0.0f, 0.0f);
}

bool Same(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y) < 1e-4f;
}

// The line as a polyline from its start to its end, in the shape's frame.
std::vector<vec2> Sample(const Line* line)
{
    std::vector<vec2> out;
    out.push_back(line->GetStartPoint()->GetPosition2D());
    if (line->GetCurvePointCount() > 0) {
        for (int i = 1; i < kCurveSamples; ++i)
            out.push_back(line->EvaluateAt(static_cast<float>(i) / kCurveSamples));
    }
    out.push_back(line->GetEndPoint()->GetPosition2D());
    return out;
}

void AppendWithoutRepeat(std::vector<vec2>& to, const vec2& p)
{
    if (to.empty() || !Same(to.back(), p))
        to.push_back(p);
}

// One run of consecutive selected outline lines of a pattern.
struct Run {
    Pattern* pattern = nullptr;
    std::vector<Line*> lines;
    bool wholeLoop = false;
    // The outline from the run's start point to its end point as it will
    // be; the ends are the run's own, which stay.
    std::vector<vec2> replacement;
    // The run's polyline pushed out by k steps, k = 0 .. count - 1, for the
    // internal lines.
    std::vector<std::vector<vec2>> steps;
};

// +1 when the outline runs anticlockwise (y up), -1 when clockwise.
float Orientation(const LineList& lines)
{
    double area = 0.0;
    for (const Line* line : lines) {
        const std::vector<vec2> points = Sample(line);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            area += static_cast<double>(VCross(points[i], points[i + 1]));
    }
    return area >= 0.0 ? 1.0f : -1.0f;
}

vec2 OutwardNormal(const vec2& direction, float orientation)
{
    return VScale(vec2(direction.y, -direction.x), orientation);
}

// The polyline of the run pushed out by offset; closed runs wrap round.
// cornerKind 1 squares convex corners off instead of mitring them.
std::vector<vec2> OffsetPolyline(const std::vector<vec2>& points, bool closed, float offset, float orientation,
                                 int cornerKind)
{
    std::vector<vec2> out;
    const size_t n = points.size();
    if (n < 2)
        return out;
    const size_t segments = closed ? n : n - 1;
    auto direction = [&](size_t s) { return VUnit(VSub(points[(s + 1) % n], points[s])); };
    for (size_t i = 0; i < n; ++i) {
        const bool hasBefore = closed || i > 0;
        const bool hasAfter = closed || i + 1 < n;
        const vec2 dIn = hasBefore ? direction((i + segments - 1) % segments) : direction(0);
        const vec2 dOut = hasAfter ? direction(i % segments) : dIn;
        const vec2 nIn = OutwardNormal(dIn, orientation);
        const vec2 nOut = OutwardNormal(dOut, orientation);
        if (!hasBefore || !hasAfter) {
            out.push_back(VAdd(points[i], VScale(hasBefore ? nIn : nOut, offset)));
            continue;
        }
        const bool convex = VCross(dIn, dOut) * orientation > 1e-4f;
        if (cornerKind == 1 && convex) {
            out.push_back(VAdd(VAdd(points[i], VScale(nIn, offset)), VScale(dIn, offset)));
            out.push_back(VSub(VAdd(points[i], VScale(nOut, offset)), VScale(dOut, offset)));
            continue;
        }
        const vec2 mitre = VUnit(VAdd(nIn, nOut));
        const float cosine = VDot(mitre, nIn);
        const float length = cosine > 1.0f / kLongestMitre ? offset / cosine : offset * kLongestMitre;
        out.push_back(VAdd(points[i], VScale(mitre, length)));
    }
    return out;
}

// The run's polyline from its start point to its end point.
std::vector<vec2> RunPolyline(const std::vector<Line*>& lines)
{
    std::vector<vec2> out;
    for (const Line* line : lines) {
        for (const vec2& p : Sample(line))
            AppendWithoutRepeat(out, p);
    }
    return out;
}

// Where the side segment at a run end meets the offset line: straight out
// along the normal, or with extend along the neighbouring line carried on.
vec2 SideEnd(const vec2& end, const vec2& offsetEnd, const vec2& normal, const vec2& neighbour, float offset,
             bool extend)
{
    if (extend) {
        const float along = VDot(neighbour, normal);
        if (std::fabs(along) > 0.1f)
            return VAdd(end, VScale(neighbour, offset / along));
    }
    return offsetEnd;
}

// The runs of selected lines of the pattern's closed outline, in the order
// of their first lines; with the unfilled corner every line is a run of
// its own.
void CollectRuns(Pattern* pattern, int cornerKind, std::vector<Run>& runs)
{
    const LineList& lines = pattern->GetLineList();
    const size_t n = lines.size();
    if (n == 0 || !lines.IsClosed())
        return;
    std::vector<PatternEditor::OutlineRunSpan> found = PatternEditor::FindSelectedOutlineRuns(lines, true, cornerKind);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const PatternEditor::OutlineRunSpan& span : found) {
        Run run;
        run.pattern = pattern;
        run.wholeLoop = span.wholeLoop;
        for (size_t k = span.first;; k = (k + 1) % n) {
            run.lines.push_back(lines[k]);
            if (k == span.last || run.lines.size() == n)
                break;
        }
        runs.push_back(std::move(run));
    }
}

// Works the run's new lines out from the outline as it stands.
bool PlanRun(Run& run, const PatternEditor::OutlineOffsetSettings& settings)
{
    const LineList& lines = run.pattern->GetLineList();
    const float orientation = Orientation(lines);
    const float total = settings.distance * static_cast<float>(settings.count);
    if (run.wholeLoop) {
        std::vector<vec2> loop = RunPolyline(run.lines);
        if (loop.size() > 1 && Same(loop.front(), loop.back()))
            loop.pop_back();
        if (loop.size() < 3)
            return false;
        // The points move, none are added: every corner is mitred.
        run.replacement = OffsetPolyline(loop, true, total, orientation, 0);
        for (int k = 0; k < settings.count; ++k)
            run.steps.push_back(
                k == 0 ? loop : OffsetPolyline(loop, true, settings.distance * static_cast<float>(k), orientation, 0));
        return true;
    }
    const std::vector<vec2> polyline = RunPolyline(run.lines);
    if (polyline.size() < 2)
        return false;
    const std::vector<vec2> offset = OffsetPolyline(polyline, false, total, orientation, settings.cornerKind);
    const vec2 startDirection = VUnit(VSub(polyline[1], polyline[0]));
    const vec2 endDirection = VUnit(VSub(polyline.back(), polyline[polyline.size() - 2]));
    // The neighbours' directions at the run's ends.
    const Line* previous = lines.GetPreviousLine(run.lines.front());
    const Line* next = lines.GetNextLine(run.lines.back());
    if (!previous || !next)
        return false;
    const std::vector<vec2> before = Sample(previous);
    const std::vector<vec2> after = Sample(next);
    const vec2 intoStart = VUnit(VSub(before.back(), before[before.size() - 2]));
    const vec2 outOfEnd = VUnit(VSub(after[1], after[0]));

    run.replacement.clear();
    run.replacement.push_back(polyline.front());
    AppendWithoutRepeat(run.replacement,
                        SideEnd(polyline.front(), offset.front(), OutwardNormal(startDirection, orientation), intoStart,
                                total, settings.extendSideSegments));
    for (size_t i = 1; i + 1 < offset.size(); ++i)
        AppendWithoutRepeat(run.replacement, offset[i]);
    AppendWithoutRepeat(run.replacement,
                        SideEnd(polyline.back(), offset.back(), OutwardNormal(endDirection, orientation), outOfEnd,
                                total, settings.extendSideSegments));
    AppendWithoutRepeat(run.replacement, polyline.back());
    for (int k = 0; k < settings.count; ++k)
        run.steps.push_back(k == 0 ? polyline
                                   : OffsetPolyline(polyline, false, settings.distance * static_cast<float>(k),
                                                    orientation, settings.cornerKind));
    return run.replacement.size() >= 3;
}

bool SegmentsCross(const vec2& a, const vec2& b, const vec2& c, const vec2& d)
{
    const float d1 = VCross(VSub(b, a), VSub(c, a));
    const float d2 = VCross(VSub(b, a), VSub(d, a));
    const float d3 = VCross(VSub(d, c), VSub(a, c));
    const float d4 = VCross(VSub(d, c), VSub(b, c));
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// Whether the closed polygon crosses itself (touching neighbours aside).
bool CrossesItself(const std::vector<vec2>& polygon)
{
    const size_t n = polygon.size();
    if (n < 3)
        return true;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

// The pattern's outline as it would be with its runs replaced.
std::vector<vec2> PlannedOutline(Pattern* pattern, const std::vector<Run>& runs)
{
    std::vector<vec2> out;
    for (const Run& run : runs) {
        if (run.pattern == pattern && run.wholeLoop)
            return run.replacement;
    }
    for (const Line* line : pattern->GetLineList()) {
        const Run* starting = nullptr;
        bool inside = false;
        for (const Run& run : runs) {
            if (run.pattern != pattern)
                continue;
            if (run.lines.front() == line)
                starting = &run;
            else if (std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end())
                inside = true;
        }
        const std::vector<vec2> points = starting ? starting->replacement : Sample(line);
        if (!starting && inside)
            continue;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            AppendWithoutRepeat(out, points[i]);
    }
    if (out.size() > 1 && Same(out.front(), out.back()))
        out.pop_back();
    return out;
}

bool PlanOffset(PatternEditor& editor, const PatternEditor::OutlineOffsetSettings& settings, std::vector<Run>& runs)
{
    runs.clear();
    if (!(settings.distance >= PatternEditor::kSmallestOutlineOffset) || settings.count < 1)
        return false;
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : editor.GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape)) {
            const size_t before = runs.size();
            CollectRuns(pattern, settings.cornerKind, runs);
            if (runs.size() != before)
                patterns.push_back(pattern);
        }
    }
    if (runs.empty())
        return false;
    for (Run& run : runs) {
        if (!PlanRun(run, settings))
            return false;
    }
    for (Pattern* pattern : patterns) {
        if (CrossesItself(PlannedOutline(pattern, runs)))
            return false;
    }
    return true;
}

// A seam on a line that leaves the outline would be left naming it; a
// whole loop only moves its points and keeps its lines.
bool SewsReplacedLine(const SeamLinePairGroupList& seams, const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (!run.wholeLoop && seams.SewsAnyOf(run.lines))
            return true;
    }
    return false;
}

} // namespace

bool PatternEditor::PreviewOutlineOffset(const OutlineOffsetSettings& settings)
{
    std::vector<Run> runs;
    return PlanOffset(*this, settings, runs) && !SewsReplacedLine(GetSeamLinePairGroups(), runs);
}

bool PatternEditor::BuildOutlineOffset(const OutlineOffsetSettings& settings,
                                       std::vector<SelectedElement>& selectionBefore,
                                       std::vector<SelectedElement>& selectionAfter, UnReMultipleOperations* group)
{
    std::vector<Run> runs;
    if (!group || !PlanOffset(*this, settings, runs) || SewsReplacedLine(GetSeamLinePairGroups(), runs))
        return false;
    Library* library = Library::GetInstance();
    library->CollectSelectedElements(selectionBefore);
    library->ClearSelection();
    library->CollectSelectedElements(selectionAfter);
    group->Add(std::make_unique<UnReSelection>(this, selectionBefore, selectionAfter));

    for (Run& run : runs) {
        if (run.wholeLoop) {
            // Every outline point moves; the curves' control points go with
            // the normal of their line so that the curves keep their shape.
            std::vector<Point*> points;
            std::vector<vec2> targets;
            const LineList& lines = run.pattern->GetLineList();
            const float orientation = Orientation(lines);
            const float total = settings.distance * static_cast<float>(settings.count);
            const std::vector<vec2> corners = OffsetPolyline(
                [&] {
                    std::vector<vec2> starts;
                    for (const Line* line : lines)
                        starts.push_back(line->GetStartPoint()->GetPosition2D());
                    return starts;
                }(),
                true, total, orientation, 0);
            // A loop of one line has no corner to mitre its start point at.
            if (corners.size() != lines.size())
                return false;
            for (size_t i = 0; i < lines.size(); ++i) {
                points.push_back(lines[i]->GetStartPoint());
                targets.push_back(corners[i]);
                const PointList& controls = lines[i]->GetControlPoints();
                for (unsigned int c = 0; c < controls.size(); ++c) {
                    if (!controls[c])
                        continue;
                    const float t = lines[i]->GetControlPointParameter(c);
                    const vec2 normal =
                        OutwardNormal(VUnit(lines[i]->GetTangentAt(std::clamp(t, 0.0f, 1.0f))), orientation);
                    points.push_back(controls[c]);
                    targets.push_back(VAdd(controls[c]->GetPosition2D(), VScale(normal, total)));
                }
            }
            if (!MovePointsWithUndo(run.pattern, points, targets, group, false))
                return false;
        } else {
            // The new lines come from a scratch shape in the pattern's frame.
            Shape2D scratch(run.replacement, run.pattern, false, false, false);
            scratch.SetLocalMatrix(run.pattern->GetWorldMatrix());
            std::vector<Line*> replacement(scratch.GetLineList().begin(), scratch.GetLineList().end());
            if (!MergeShapesAlongLines(run.pattern, &scratch, run.lines, replacement, group, true))
                return false;
        }
        if (settings.createInternalLine) {
            // The old line and the steps between stay as internal lines.
            for (const std::vector<vec2>& step : run.steps)
                AddInternalShape(run.pattern, new Shape2D(step, run.pattern, run.wholeLoop, false, false), false,
                                 group);
        }
    }

    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    group->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));

    // Only the grown patterns are judged: one that was already invalid
    // elsewhere must not block the offset.
    for (const Run& run : runs) {
        if (!run.pattern->IsOutlineValid(false, true))
            return false;
    }
    return true;
}

void PatternEditor::OffsetPatternOutline(const OutlineOffsetSettings& settings, bool lastPreviewSucceeded)
{
    const QString refusal = QObject::tr("The Pattern outline cannot be Offset. Outlines are intersecting.");
    if (!lastPreviewSucceeded) {
        ClearSelectionLists();
        ShowMessageBox(refusal);
        return;
    }
    auto group = std::make_unique<UnReMultipleOperations>(this, QObject::tr("Offset Pattern Outline"));
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
    if (!BuildOutlineOffset(settings, before, after, group.get())) {
        ShowMessageBox(refusal);
        // Every merge and selection change made so far goes back.
        UndoAndDiscard(group.release());
        return;
    }
    if (group->Count() > 0)
        AddUndo(std::move(group));
    outlineOffsetSettings = settings;
}

} // namespace Quilvane
