// Copies of selected segments as internal lines at a distance, and internal
// lines running across a pair of selected segments.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

using LineDetail::Map2D;

namespace {

// Below this a copy would lie on its source.
constexpr float kLeastOffset = 0.5f;
// Samples of a curved segment; a straight one needs its two ends only.
constexpr int kCurveSamples = 16;
// Two sampled points closer than this are one.
constexpr float kSamePoint = 1e-4f;

// One selected line with the shape that carries it and the pattern whose coordinates its copies
// are written in. The pointers are borrowed from the garment, so an entry is good for the current
// call and not for keeping.
struct SegmentOnShape {
    Shape2D* shape = nullptr;
    Pattern* pattern = nullptr;
    Line* line = nullptr;
};

// Null for a null shape, and also when the owner is of another type than Pattern, so callers test
// the result before mapping into pattern coordinates.
Pattern* OwnerPatternOf(Shape2D* shape)
{
    return shape ? dynamic_cast<Pattern*>(shape->GetOwnerPattern()) : nullptr;
}

// A shape selected whole has every line selected; a shape answers
// IsSelected for any selected part, so it is not asked.
bool IsSegmentSelected(const Shape2D&, const Line& line)
{
    return line.IsSelected();
}

// Visits the pattern itself as a shape before its inner shapes, one level deep. That order decides
// which of two selected segments comes first in CollectSelectedSegments, and with it which one
// FindCurveOffsetSegments reports as picked. Null items and items that are not patterns are passed
// over.
template <typename Visit>
void ForEachShape(const PatternList& patterns, Visit visit)
{
    for (Shape2D* item : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(item);
        if (!pattern)
            continue;
        visit(pattern, static_cast<Shape2D*>(pattern));
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner)
                visit(pattern, inner);
    }
}

// Walks the lines in garment order, not in the order in which the user selected them.
std::vector<SegmentOnShape> CollectSelectedSegments(const PatternList& patterns)
{
    std::vector<SegmentOnShape> out;
    ForEachShape(patterns, [&out](Pattern* pattern, Shape2D* shape) {
        for (Line* line : shape->GetLineList())
            if (line && IsSegmentSelected(*shape, *line))
                out.push_back({shape, pattern, line});
    });
    return out;
}

// The segment's points in world millimetres, start to end.
std::vector<vec2> WorldSamples(const Shape2D& shape, const Line& line)
{
    const mat3 world = shape.GetWorldMatrix();
    // Type 0 is the straight case and gets one step, hence two points. Other types get 16 steps,
    // hence up to 17 points, spaced evenly in the line's parameter and not in its length.
    const int steps = line.GetType() == 0 ? 1 : kCurveSamples;
    std::vector<vec2> out;
    out.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const vec2 p = Map2D(world, line.EvaluateAt(static_cast<float>(i) / static_cast<float>(steps)));
        // Dropping coincident neighbours keeps zero-length pieces out of the normals computed
        // later. A segment shrunk to a point therefore comes back with a single sample, which is
        // why callers check for at least two before going on.
        if (out.empty() || Vec2Distance(out.back(), p) > kSamePoint)
            out.push_back(p);
    }
    return out;
}

// Turns the direction a quarter turn counterclockwise with y pointing up: (5, 0) becomes (1, 0)
// and then (0, 1). The argument is a copy, so the caller's vector keeps its length.
vec2 LeftNormal(vec2 direction)
{
    Vec2Normalize(direction);
    return vec2(-direction.y, direction.x);
}

// The polyline moved sideways by offset (left of its direction for a
// positive value), each inner point along the mean of its two normals.
std::vector<vec2> OffsetPolyline(const std::vector<vec2>& points, float offset, bool extend)
{
    // Needs at least two points, since both end normals read a neighbour. The segment (0,0) to
    // (10,0) with offset 2 becomes (0,2) to (10,2), and with offset -2 it lands on the other side.
    const size_t n = points.size();
    std::vector<vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        vec2 normal;
        if (i == 0)
            normal = LeftNormal(points[1] - points[0]);
        else if (i + 1 == n)
            normal = LeftNormal(points[n - 1] - points[n - 2]);
        else {
            // Normalizing the sum gives the direction halfway between the two normals, and the
            // point then moves by the full offset along it. For (0,0), (10,0), (10,10) and offset
            // 2 the normals (0,1) and (-1,0) take the corner to about (8.59, 1.41).
            normal = LeftNormal(points[i] - points[i - 1]) + LeftNormal(points[i + 1] - points[i]);
            Vec2Normalize(normal);
        }
        out[i] = points[i] + normal * offset;
    }
    if (extend) {
        // Directions come from the source points, which are still unchanged here, while the
        // lengthening is applied to the moved ends. With offset 2 the line (0,2) to (10,2) grows
        // to (-2,2) to (12,2).
        vec2 back = points[0] - points[1];
        Vec2Normalize(back);
        vec2 ahead = points[n - 1] - points[n - 2];
        Vec2Normalize(ahead);
        // The absolute value makes a reversed, negative offset lengthen the line as well; the
        // signed value would shorten it.
        const float reach = std::fabs(offset);
        out.front() = out.front() + back * reach;
        out.back() = out.back() + ahead * reach;
    }
    return out;
}

// Converts with the inverse matrix of the pattern, not of the inner shape a segment may lie on,
// because the new lines are created as children of the pattern.
std::vector<vec2> ToPattern(const Pattern& pattern, const std::vector<vec2>& world)
{
    const mat3 inverse = pattern.GetInverseWorldMatrix();
    std::vector<vec2> out;
    out.reserve(world.size());
    for (const vec2& p : world)
        out.push_back(Map2D(inverse, p));
    return out;
}

// The point at fraction f of the segment's world length.
vec2 PointAtFraction(const std::vector<vec2>& samples, float f, vec2* tangent)
{
    // Two passes: the first sums the length, the second walks to the target. For (0,0), (3,0),
    // (3,4) and f = 0.5 the total is 7 and the target 3.5; the first piece covers 3, so the point
    // lies 0.5 into the second, at (3, 0.5). Needs at least one sample.
    float total = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        total += Vec2Distance(samples[i - 1], samples[i]);
    const float target = std::clamp(f, 0.0f, 1.0f) * total;
    float walked = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        const float piece = Vec2Distance(samples[i - 1], samples[i]);
        // The test for the last piece catches rounding: should the walked sum end slightly below
        // the target, the end of the polyline is still returned through the clamp on u.
        if (walked + piece >= target || i + 1 == samples.size()) {
            const float u = piece > 0.0f ? std::clamp((target - walked) / piece, 0.0f, 1.0f) : 0.0f;
            // The tangent is the raw difference of the two samples, not a unit vector; LeftNormal
            // normalizes it where it is used.
            if (tangent)
                *tangent = samples[i] - samples[i - 1];
            return samples[i - 1] + (samples[i] - samples[i - 1]) * u;
        }
        walked += piece;
    }
    // Reached with a single sample, where no piece gives a direction, so the x axis stands in.
    if (tangent)
        *tangent = vec2(1.0f, 0.0f);
    return samples.front();
}

// Projects p onto each piece and keeps the closest foot. The start point is the first candidate,
// paired with the first piece's direction, so the tangent is set even if no piece improves on it.
// Needs at least one sample.
vec2 NearestOnPolyline(const std::vector<vec2>& samples, const vec2& p, vec2* tangent)
{
    vec2 best = samples.front();
    float bestDistance = Vec2Distance(best, p);
    if (tangent)
        *tangent = samples.size() > 1 ? samples[1] - samples[0] : vec2(1.0f, 0.0f);
    for (size_t i = 1; i < samples.size(); ++i) {
        const vec2 a = samples[i - 1];
        const vec2 d = samples[i] - a;
        const float dd = d.x * d.x + d.y * d.y;
        // The clamp keeps the foot on the piece. For a = (0,0), d = (10,0) and p = (4,3), u is 0.4
        // and the foot (4,0), at distance 3. A piece of zero length uses its start instead of
        // dividing by zero.
        const float u = dd > 0.0f ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / dd, 0.0f, 1.0f) : 0.0f;
        const vec2 q = a + d * u;
        const float distance = Vec2Distance(q, p);
        // The strict comparison lets the earlier piece win a tie, for instance when the nearest
        // point is a corner shared by two pieces.
        if (distance < bestDistance) {
            best = q;
            bestDistance = distance;
            if (tangent)
                *tangent = d;
        }
    }
    return best;
}

float PolylineLength(const std::vector<vec2>& samples)
{
    float total = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        total += Vec2Distance(samples[i - 1], samples[i]);
    return total;
}

// A line from a to b leaving each end square to its segment, towards the
// other end: a cubic through both, sampled.
std::vector<vec2> SquareEndedLine(const vec2& a, const vec2& tangentA, const vec2& b, const vec2& tangentB)
{
    // A third of the distance puts the inner control points where a straight connection is sampled
    // evenly: for a = (0,0), b = (9,0) and upright segments they fall on (3,0) and (6,0).
    const float reach = Vec2Distance(a, b) / 3.0f;
    auto towards = [](const vec2& from, const vec2& tangent, const vec2& to) {
        vec2 normal = LeftNormal(tangent);
        const vec2 d = to - from;
        // The left normal may point away from the other end, depending on the direction in which
        // the segment was sampled. A negative dot product reveals that, and the flip makes the
        // curve set out towards its target.
        if (normal.x * d.x + normal.y * d.y < 0.0f)
            normal = normal * -1.0f;
        return normal;
    };
    const vec2 c1 = a + towards(a, tangentA, b) * reach;
    const vec2 c2 = b + towards(b, tangentB, a) * reach;
    std::vector<vec2> out;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float s = 1.0f - t;
        // Cubic Bezier weights. At t = 0 and t = 1 they leave exactly a and b, so the nine points
        // start and end on the two segments.
        out.push_back(a * (s * s * s) + c1 * (3.0f * s * s * t) + c2 * (3.0f * s * t * t) + b * (t * t * t));
    }
    return out;
}

} // namespace

bool PatternEditor::HasSelectedSegments() const
{
    return !CollectSelectedSegments(GetPatterns()).empty();
}

// True when something is selected and each shape with a selected line has its other lines selected
// too. Shapes without a selected line don't count: a fully selected outline passes although its
// inner shapes are unselected, while one further line picked on an inner shape of several lines
// makes the answer false.
bool PatternEditor::IsWholeShapeSelection() const
{
    bool any = false;
    bool whole = true;
    ForEachShape(GetPatterns(), [&](Pattern*, Shape2D* shape) {
        bool some = false;
        bool all = true;
        for (Line* line : shape->GetLineList()) {
            if (!line)
                continue;
            if (IsSegmentSelected(*shape, *line))
                some = true;
            else
                all = false;
        }
        if (some) {
            any = true;
            whole = whole && all;
        }
    });
    return any && whole;
}

// Rebuilds the preview from nothing, so it can be called again on each change of the settings, and
// rejected settings leave it empty. The list is also what CommitOffsetLines turns into shapes, so
// it must match the settings at that moment.
void PatternEditor::PreviewOffsetLines(const OffsetLineSettings& settings)
{
    offsetLinePreview.clear();
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (!(settings.distance >= kLeastOffset) || settings.count < 1)
        return;
    for (const SegmentOnShape& segment : CollectSelectedSegments(GetPatterns())) {
        if (!segment.pattern)
            continue;
        const std::vector<vec2> samples = WorldSamples(*segment.shape, *segment.line);
        if (samples.size() < 2)
            continue;
        for (int k = 1; k <= settings.count; ++k) {
            // Each copy is measured from the source segment, not from the previous copy: distance
            // 5 and count 3 give 5, 10 and 15, or their negatives when reversed. The offset is
            // applied to world samples before they are mapped back, so it holds in world
            // millimetres whatever the pattern's transform.
            const float offset = settings.distance * static_cast<float>(k) * (settings.reverse ? -1.0f : 1.0f);
            offsetLinePreview.push_back(
                {segment.pattern, ToPattern(*segment.pattern, OffsetPolyline(samples, offset, settings.extend))});
        }
    }
}

// Shared end of both offset commands: turns the previewed point lists into shapes and records them
// as one undo step named by text. The list passed in is emptied even when nothing is added, so a
// repeated commit cannot add the same lines twice.
bool PatternEditor::AddPreviewedLines(std::vector<OffsetLinePreview>& lines, const QString& text)
{
    PatternList patterns;
    std::vector<Shape2DList> shapeLists;
    for (const OffsetLinePreview& line : lines) {
        if (!line.pattern || line.points.size() < 2)
            continue;
        // The two lists run in parallel: shapeLists[i] holds the new lines for patterns[i].
        // Several lines on one pattern share its entry, so the pattern is handed to AddShapes
        // once.
        auto at = std::find(patterns.begin(), patterns.end(), static_cast<Shape2D*>(line.pattern));
        size_t index = static_cast<size_t>(at - patterns.begin());
        if (at == patterns.end()) {
            patterns.push_back(line.pattern);
            shapeLists.emplace_back();
            index = shapeLists.size() - 1;
        }
        shapeLists[index].push_back(new Shape2D(line.points, line.pattern, false, false, false));
    }
    lines.clear();
    if (patterns.empty())
        return false;
    auto composite = std::make_unique<UnReMultipleOperations>(this, text);
    const SeamLinePairGroupList noGroups(false);
    AddShapes(patterns, shapeLists, noGroups, false, composite.get());
    // An empty composite would put a step on the undo stack that does nothing; returning here lets
    // the unique_ptr delete it.
    if (composite->Count() == 0)
        return false;
    AddUndo(composite.release());
    return true;
}

bool PatternEditor::CommitOffsetLines()
{
    return AddPreviewedLines(offsetLinePreview,
                             QCoreApplication::translate("PatternEditor", "Offset as Internal Line"));
}

void PatternEditor::ClearOffsetLinePreview(bool deletion)
{
    // The previewed lines are plain point lists, never garment items: both
    // forms drop them.
    (void)deletion;
    offsetLinePreview.clear();
}

void PatternEditor::RedrawView2D()
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->Repaint2DWidget();
}

// Succeeds for exactly two selected segments on the same pattern, which may lie on different
// shapes of it. The outputs are nulled first, so after a failure none of them keeps an old
// pointer.
bool PatternEditor::FindCurveOffsetSegments(Line*& picked, Shape2D*& pickedOn, Line*& opposite,
                                            Shape2D*& oppositeOn) const
{
    picked = opposite = nullptr;
    pickedOn = oppositeOn = nullptr;
    const std::vector<SegmentOnShape> segments = CollectSelectedSegments(GetPatterns());
    if (segments.size() != 2 || !segments[0].pattern || segments[0].pattern != segments[1].pattern)
        return false;
    picked = segments[0].line;
    pickedOn = segments[0].shape;
    opposite = segments[1].line;
    oppositeOn = segments[1].shape;
    return true;
}

// The search writes straight into the four members that the length query and the line builder
// read, so this has to run before them, and again once the selection changes.
bool PatternEditor::PrepareCurveOffsetSegments()
{
    ClearPickedSegments();
    return FindCurveOffsetSegments(pickedSegment, pickedSegmentShape, oppositeSegment, oppositeSegmentShape);
}

// Measures the segment that useOppositeSegment names, in world millimetres along its samples, so
// for a curve it is the length of the chords. Zero means no segment has been prepared.
float PatternEditor::GetPickedSegmentLength() const
{
    Line* line = useOppositeSegment ? oppositeSegment : pickedSegment;
    Shape2D* shape = useOppositeSegment ? oppositeSegmentShape : pickedSegmentShape;
    if (!line || !shape)
        return 0.0f;
    return PolylineLength(WorldSamples(*shape, *line));
}

// Builds one line per position, a fraction of the measured segment's length from 0 to 1, over to
// the other segment. With preview set the lines stay in curveLinePreview; otherwise they are added
// to the garment at once and the list is emptied.
bool PatternEditor::OffsetInternalLinesAlongCurve(const std::vector<float>& positions, bool straight,
                                                  bool perpendicular, bool preview)
{
    curveLinePreview.clear();
    Line* measured = useOppositeSegment ? oppositeSegment : pickedSegment;
    Line* other = useOppositeSegment ? pickedSegment : oppositeSegment;
    Shape2D* measuredShape = useOppositeSegment ? oppositeSegmentShape : pickedSegmentShape;
    Shape2D* otherShape = useOppositeSegment ? pickedSegmentShape : oppositeSegmentShape;
    if (!measured || !other || !measuredShape || !otherShape)
        return false;
    Pattern* pattern = OwnerPatternOf(measuredShape);
    if (!pattern)
        return false;
    const std::vector<vec2> from = WorldSamples(*measuredShape, *measured);
    std::vector<vec2> to = WorldSamples(*otherShape, *other);
    if (from.size() < 2 || to.size() < 2)
        return false;
    // The other segment read in the direction that keeps the lines from
    // crossing each other.
    if (Vec2Distance(from.front(), to.front()) + Vec2Distance(from.back(), to.back()) >
        Vec2Distance(from.front(), to.back()) + Vec2Distance(from.back(), to.front()))
        std::reverse(to.begin(), to.end());

    for (float f : positions) {
        vec2 tangentA;
        vec2 tangentB;
        const vec2 a = PointAtFraction(from, f, &tangentA);
        // Perpendicular looks for the point of the other segment nearest to a; otherwise both ends
        // sit at the same fraction of their own lengths, so 0.5 joins the two midpoints.
        const vec2 b = perpendicular ? NearestOnPolyline(to, a, &tangentB) : PointAtFraction(to, f, &tangentB);
        // Where the segments touch, the line would have no length, so that position is left out
        // and fewer lines than positions may result.
        if (Vec2Distance(a, b) <= kSamePoint)
            continue;
        const std::vector<vec2> world = straight ? std::vector<vec2>{a, b} : SquareEndedLine(a, tangentA, b, tangentB);
        curveLinePreview.push_back({pattern, ToPattern(*pattern, world)});
    }
    if (preview)
        return !curveLinePreview.empty();
    return AddPreviewedLines(curveLinePreview,
                             QCoreApplication::translate("PatternEditor", "Offset as Internal Line along Curve"));
}

// Drops the prepared pointers together with the preview built from them. The choice in
// useOppositeSegment is left as it was.
void PatternEditor::ClearPickedSegments()
{
    GetPickedLines().clear();
    pickedSegment = nullptr;
    pickedSegmentShape = nullptr;
    oppositeSegment = nullptr;
    oppositeSegmentShape = nullptr;
    curveLinePreview.clear();
}

namespace {

// The pattern and every pattern linked to it: its instances, its twin and
// the twin's instances.
std::vector<Shape2D*> LinkedShapes(Shape2D* shape)
{
    std::vector<Shape2D*> out;
    GetInstanceTwins<Shape2D>(shape, out);
    if (Shape2D* twin = GetSymmetryTwin<Shape2D>(shape, true))
        GetInstanceTwins<Shape2D>(twin, out);
    return out;
}

// The run starts at parameter 0 of the first line and ends at endParameter of the last one: 1
// takes in the whole last line, 0 stops at its start.
std::unique_ptr<ThickParametricLine> RunLine(Shape2D* shape, Line* first, Line* last, float endParameter)
{
    auto line = std::make_unique<ThickParametricLine>();
    line->Set(shape, first, last, 0.0f, endParameter, true, false);
    return line;
}

} // namespace

// Groups neighbouring selected lines into spans of outline indices, both ends included. On a
// closed outline a span may run across index 0, so its first index can be larger than its last;
// walk it modulo the line count.
std::vector<PatternEditor::OutlineRunSpan> PatternEditor::FindSelectedOutlineRuns(const LineList& outline, bool closed,
                                                                                  int cornerType)
{
    const size_t n = outline.size();
    std::vector<OutlineRunSpan> runs;
    auto selected = [&outline](size_t i) { return outline[i] != nullptr && outline[i]->IsSelected(); };
    // With this corner type neighbouring lines are not joined: each selected line becomes a run of
    // its own.
    if (cornerType == 2) {
        for (size_t i = 0; i < n; ++i)
            if (selected(i))
                runs.push_back({i, i, false});
        return runs;
    }
    size_t first = 0;
    while (first < n && !selected(first))
        ++first;
    // Also covers an empty outline, which keeps the n - 1 below from wrapping around.
    if (first == n)
        return runs;
    bool all = true;
    for (size_t i = 0; i < n; ++i)
        all = all && selected(i);
    // Handled apart because a fully selected loop has no unselected line at which a run could
    // begin. An open outline gives the same span, but not marked as a loop.
    if (all) {
        runs.push_back({0, n - 1, closed});
        return runs;
    }
    // Back to the start of the run that holds the first selected line, so
    // that a run across the start of a closed outline stays one run.
    size_t start = first;
    // With five lines and 0, 1 and 4 selected, a closed outline steps back from 0 to 4 and yields
    // the single run 4 to 1. The open one stays at 0 and yields 0 to 1 and 4 to 4.
    if (closed) {
        size_t steps = 0;
        while (steps + 1 < n && selected((start + n - 1) % n)) {
            start = (start + n - 1) % n;
            ++steps;
        }
    }
    // Counts the lines passed, not the index, since i wraps around; this ends the walk after one
    // round wherever it started.
    size_t visited = 0;
    size_t i = start;
    while (visited < n) {
        if (!selected(i)) {
            i = (i + 1) % n;
            ++visited;
            if (!closed && i == 0)
                break;
            continue;
        }
        const size_t runStart = i;
        size_t runEnd = i;
        while (visited < n) {
            runEnd = i;
            i = (i + 1) % n;
            ++visited;
            // On an open outline, i returning to 0 means the last line was just taken, and the run
            // must not continue into the first.
            if ((!closed && i == 0) || !selected(i))
                break;
        }
        runs.push_back({runStart, runEnd, false});
        if (!closed && i == 0)
            break;
    }
    return runs;
}

// Appends to lines and leaves the entries already there untouched. It returns false when the
// parameters are out of range or the selection adds no run.
bool PatternEditor::BuildOffsetLines(const OffsetOutlineParameters& parameters,
                                     std::vector<std::unique_ptr<ThickParametricLine>>& lines, bool onGhosts)
{
    if (parameters.distance < 0.55f || parameters.count <= 0)
        return false;

    std::vector<Shape2D*> candidates;
    if (onGhosts) {
        PrepareGhostCopiesOfSelection();
        for (const std::unique_ptr<Pattern>& ghost : GetWorkingPatterns()) {
            if (!ghost)
                continue;
            // The ghosts keep only their outlines.
            ghost->listInnerShape.clear();
            ghost->listPrintTexture.clear();
            candidates.push_back(ghost.get());
        }
    } else {
        ClearSelectionLists();
        for (Shape2D* pattern : GetPatterns())
            if (pattern)
                candidates.push_back(pattern);
    }

    // One shape per linked group: its twins would repeat the same lines.
    std::vector<Shape2D*> taken;
    for (Shape2D* shape : candidates) {
        if (!shape->IsSelected())
            continue;
        // The first selected shape of a linked group in candidate order is kept; later ones find
        // it among their linked shapes and are skipped.
        bool linkedTaken = false;
        for (Shape2D* linked : LinkedShapes(shape))
            if (std::find(taken.begin(), taken.end(), linked) != taken.end())
                linkedTaken = true;
        if (!linkedTaken)
            taken.push_back(shape);
    }

    const size_t before = lines.size();
    for (Shape2D* shape : taken) {
        LineList& outline = shape->GetLineList();
        for (const OutlineRunSpan& run :
             FindSelectedOutlineRuns(outline, shape->HasClosedOutline(), parameters.cornerType)) {
            // A whole loop starts and ends on the first line, where it meets
            // itself.
            auto line = run.wholeLoop ? RunLine(shape, outline[run.first], outline[run.first], 0.0f)
                                      : RunLine(shape, outline[run.first], outline[run.last], 1.0f);
            if (parameters.cornerType == 1)
                line->SetRightAngled(true);
            lines.push_back(std::move(line));
        }
    }
    if (lines.size() == before)
        return false;

    // Starts at the first line added by this call, so lines the caller passed in don't receive
    // their regions a second time.
    for (size_t i = before; i < lines.size(); ++i) {
        ThickParametricLine& line = *lines[i];
        line.SetExtendStart(parameters.extendSideSegments);
        line.SetExtendEnd(parameters.extendSideSegments);
        for (int k = 1; k <= parameters.count; ++k) {
            // The offsets are negative multiples of the distance: distance 2 and count 3 give -2,
            // -4 and -6. The regions are rebuilt once, after the last of them exists.
            const float offset = -parameters.distance * static_cast<float>(k);
            line.CreateRegion(new float(offset), offset, false);
        }
        line.RebuildRegions(true);
    }
    return true;
}

} // namespace Quilvane
