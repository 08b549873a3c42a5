// Points where selected lines cross, a line's length set to a typed value
// and a picked point turned into a segment point.

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

namespace {

// Closer than this, a new point would sit on a corner or on another new point.
constexpr float kLeastSpacing = 0.55f;
// Samples of a curve when its crossings are sought.
constexpr int kCurveSamples = 64;
// A curve's length is reached by moving its end along its chord; a few
// rounds bring it within this distance.
constexpr float kLengthTolerance = 0.01f;
constexpr int kLengthRounds = 12;

QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

bool IsTrimPattern(const Shape2D* shape)
{
    const auto* pattern = dynamic_cast<const Pattern*>(shape);
    return pattern != nullptr && pattern->IsTrimKind();
}

// The line as a polyline in world coordinates, with the line parameter of
// each vertex.
void WorldPolyline(const Line* line, const mat3& world, std::vector<vec2>& points, std::vector<float>& params)
{
    points.clear();
    params.clear();
    const int count = line->GetType() == 0 ? 1 : kCurveSamples;
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        points.push_back(LineDetail::Map2D(world, line->EvaluateAt(t)));
        params.push_back(t);
    }
}

struct Crossings {
    Line* line = nullptr;
    Shape2D* owner = nullptr;
    std::set<float> params;
};

Crossings& EntryOf(std::vector<Crossings>& all, Line* line, Shape2D* owner)
{
    for (Crossings& entry : all)
        if (entry.line == line)
            return entry;
    all.push_back({line, owner, {}});
    return all.back();
}

// Adds the parameters at which the straight line crosses the lines of the
// other shape, both placed by their world transforms.
void CollectCrossings(const Line* line, const mat3& lineWorld, const Shape2D* other, std::set<float>& out)
{
    if (line->GetType() != 0 || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    const vec2 p1 = LineDetail::Map2D(lineWorld, line->GetStartPoint()->GetPosition2D());
    const vec2 p2 = LineDetail::Map2D(lineWorld, line->GetEndPoint()->GetPosition2D());
    const mat3 otherWorld = other->GetWorldMatrix();
    std::vector<vec2> points;
    std::vector<float> params;
    for (const Line* candidate : other->GetLineList()) {
        if (candidate == nullptr || candidate == line || !candidate->GetStartPoint() || !candidate->GetEndPoint())
            continue;
        WorldPolyline(candidate, otherWorld, points, params);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            float s = 0.0f;
            float t = 0.0f;
            if (SegmentSegmentIntersectParams2D(p1, p2, points[i], points[i + 1], s, t) && s >= 0.0f && s <= 1.0f &&
                t >= 0.0f && t <= 1.0f)
                out.insert(s);
        }
    }
}

// Each parameter in ascending order removes the later ones whose point lies
// closer than the least spacing to its own.
void ThinOut(const Line* line, std::set<float>& params)
{
    for (auto it = params.begin(); it != params.end(); ++it) {
        const vec2 at = line->EvaluateAt(*it);
        for (auto next = std::next(it); next != params.end();) {
            if (Vec2Distance(line->EvaluateAt(*next), at) < kLeastSpacing)
                next = params.erase(next);
            else
                ++next;
        }
    }
}

bool HasSelectedLine(const Shape2D* shape)
{
    return std::any_of(shape->GetLineList().begin(), shape->GetLineList().end(),
                       [](const Line* line) { return line != nullptr && line->IsSelected(); });
}

// Where the selected lines of the patterns and of their inner shapes cross
// the other lines of their pattern.
std::vector<Crossings> GatherCrossings(PatternList& patterns)
{
    std::vector<Crossings> all;
    for (Shape2D* pattern : patterns) {
        if (pattern == nullptr)
            continue;
        const mat3 patternWorld = pattern->GetWorldMatrix();
        std::vector<Shape2D*> inner;
        for (Transformer* child : pattern->GetChildren())
            if (auto* shape = dynamic_cast<Shape2D*>(child))
                inner.push_back(shape);
        for (Shape2D* shape : inner) {
            if (!IsTrimPattern(pattern)) {
                for (Line* line : pattern->GetLineList()) {
                    if (line == nullptr || !line->IsSelected())
                        continue;
                    CollectCrossings(line, patternWorld, shape, EntryOf(all, line, pattern).params);
                }
            }
            if (IsTrimPattern(shape) || !HasSelectedLine(shape))
                continue;
            const mat3 shapeWorld = shape->GetWorldMatrix();
            std::vector<Shape2D*> others{pattern};
            for (Shape2D* other : inner)
                if (other != shape)
                    others.push_back(other);
            for (Shape2D* other : others) {
                for (Line* line : shape->GetLineList()) {
                    if (line == nullptr || !line->IsSelected())
                        continue;
                    CollectCrossings(line, shapeWorld, other, EntryOf(all, line, shape).params);
                }
            }
        }
    }
    return all;
}

// The crossings of the line, thinned out and away from its ends, as points
// of its shape.
std::vector<vec2> NewPointsOf(Crossings& entry)
{
    std::vector<vec2> out;
    ThinOut(entry.line, entry.params);
    if (entry.params.empty())
        return out;
    const mat3 world = entry.owner->GetWorldMatrix();
    const vec2 start = LineDetail::Map2D(world, entry.line->GetStartPoint()->GetPosition2D());
    const vec2 end = LineDetail::Map2D(world, entry.line->GetEndPoint()->GetPosition2D());
    for (const float t : entry.params) {
        const vec2 local = entry.line->EvaluateAt(t);
        const vec2 at = LineDetail::Map2D(world, local);
        if (Vec2Distance(at, start) >= kLeastSpacing && Vec2Distance(at, end) >= kLeastSpacing)
            out.push_back(local);
    }
    return out;
}

} // namespace

bool PatternEditor::HasIntersectionPoints()
{
    std::vector<Crossings> all = GatherCrossings(GetPatterns());
    return std::any_of(all.begin(), all.end(), [](Crossings& entry) { return !NewPointsOf(entry).empty(); });
}

void PatternEditor::AddPointsAtIntersections()
{
    std::vector<Crossings> all = GatherCrossings(GetPatterns());
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    for (Crossings& entry : all) {
        pointBuffer = NewPointsOf(entry);
        if (pointBuffer.empty())
            continue;
        entry.owner->SetPickedLine(entry.line);
        InsertBufferedPoints(entry.owner, group.get());
    }
    pointBuffer.clear();
    if (group->Count() > 0)
        AddUndo(std::move(group));
}

bool PatternEditor::InsertBufferedPoints(Shape2D* shape, UnReMultipleOperations* group)
{
    Line* line = shape != nullptr ? shape->GetPickedLine() : nullptr;
    if (line == nullptr || line->GetType() != 0 || !line->GetStartPoint() || !line->GetEndPoint() ||
        pointBuffer.empty())
        return false;
    // Each split leaves the far part as a new line: the points go in from
    // the far end.
    const vec2 s = line->GetStartPoint()->GetPosition2D();
    const vec2 e = line->GetEndPoint()->GetPosition2D();
    const vec2 d(e.x - s.x, e.y - s.y);
    const float squared = d.x * d.x + d.y * d.y;
    if (squared <= 0.0f)
        return false;
    std::vector<float> params;
    for (const vec2& p : pointBuffer) {
        const float t = ((p.x - s.x) * d.x + (p.y - s.y) * d.y) / squared;
        if (t > 0.0f && t < 1.0f)
            params.push_back(t);
    }
    std::sort(params.begin(), params.end(), std::greater<float>());
    if (params.empty())
        return false;

    std::unique_ptr<UnReMultipleOperations> own;
    if (group == nullptr) {
        own = std::make_unique<UnReMultipleOperations>(this, QString());
        group = own.get();
    }
    // The picked line keeps the near part of each split, so a parameter of
    // the whole line is rescaled to what is left of it.
    float span = 1.0f;
    for (const float t : params) {
        SplitLineAt(shape, line, t / span, *group);
        span = t;
    }
    if (own)
        AddUndo(std::move(own));
    return true;
}

void PatternEditor::ChangeLength(Shape2D* shape, Line* line, float length, int location, bool record)
{
    if (shape == nullptr || line == nullptr || !line->GetStartPoint() || !line->GetEndPoint() || !(length > 0.0f))
        return;
    const mat3 world = shape->GetWorldMatrix();
    Point* start = line->GetStartPoint();
    Point* end = line->GetEndPoint();
    std::vector<Point*> moving;
    if (location != 2)
        moving.push_back(start);
    if (location != 0)
        moving.push_back(end);

    std::optional<ShapePointLine> snapshot;
    if (record) {
        PointList points(false);
        for (Point* point : moving)
            points.push_back(point);
        snapshot.emplace(shape, points, PointList(false), 0);
        snapshot->entirelySelected = false;
    }

    // A straight line is exact after one round; a curve keeps its shaping
    // points, so its ends are moved along the chord until the length fits.
    const int rounds = line->GetType() == 0 ? 1 : kLengthRounds;
    for (int round = 0; round < rounds; ++round) {
        const float current = line->GetLength(world);
        const float change = length - current;
        if (std::fabs(change) <= kLengthTolerance)
            break;
        const vec2 a = LineDetail::Map2D(world, start->GetPosition2D());
        const vec2 b = LineDetail::Map2D(world, end->GetPosition2D());
        const float chord = Vec2Distance(a, b);
        if (chord <= 0.0f)
            break;
        const vec2 along((b.x - a.x) / chord, (b.y - a.y) / chord);
        const float share = location == 1 ? change / 2.0f : change;
        // A curve is measured again in the next round: its samples follow.
        const bool update = rounds > 1;
        if (location != 2)
            ShapePointLine::MovePoints(shape, {start}, vec2(-along.x * share, -along.y * share), update);
        if (location != 0)
            ShapePointLine::MovePoints(shape, {end}, vec2(along.x * share, along.y * share), update);
    }
    shape->RebuildGeometryWithTwins(true, true);

    if (snapshot) {
        auto group = std::make_unique<UnReMultipleOperations>(this, Tr("Change Length"));
        group->Add(std::make_unique<UnReTranslation>(this, std::vector<ShapePointLine>{*snapshot}));
        AddUndo(std::move(group));
    }
}

Shape2D* PatternEditor::FindSegmentPointConversionShape()
{
    auto* shape = dynamic_cast<Shape2D*>(Transformer::FindDeepestSelected(this));
    if (shape == nullptr || shape->GetPickedPoint() == nullptr)
        return nullptr;
    if (shape->GetPickedPoint()->GetKind() == 0)
        return shape;
    for (Line* line : shape->GetLineList())
        if (line != nullptr && line->HasSelectedControlPoint())
            return shape;
    return nullptr;
}

void PatternEditor::ConvertToSegmentPoint()
{
    Shape2D* shape = FindSegmentPointConversionShape();
    if (shape == nullptr)
        return;
    shape->UpdateIndices();
    if (shape->GetPickedPoint()->GetKind() == 0) {
        MergeLinesAtSelectedPoints(shape, 2, nullptr, true);
        return;
    }
    // A shaping point of a curve: the line it shapes is split there.
    for (Line* line : shape->GetLineList()) {
        if (line == nullptr || !line->HasSelectedControlPoint())
            continue;
        shape->SetPickedLine(line);
        pointBuffer.assign(1, shape->GetPickedPoint()->GetPosition2D());
        InsertBufferedPoints(shape, nullptr);
        pointBuffer.clear();
        return;
    }
}

void PatternEditor::BeginLengthPreview(Shape2D* shape, Line* line)
{
    EndLengthPreview();
    if (shape == nullptr || line == nullptr || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    PointList points(false);
    points.push_back(line->GetStartPoint());
    points.push_back(line->GetEndPoint());
    lengthPreview.emplace(shape, points, PointList(false), 0);
    lengthPreview->entirelySelected = false;
    lengthPreviewShape = shape;
    lengthPreviewLine = line;
}

void PatternEditor::RestoreLengthPreview()
{
    if (!lengthPreview)
        return;
    // A copy moves the points back and keeps the preview's positions, so the
    // stored start stays for the next preview.
    ShapePointLine restore = *lengthPreview;
    restore.SwapPositions();
}

void PatternEditor::PreviewLineLength(float length, int location)
{
    if (!lengthPreview)
        return;
    RestoreLengthPreview();
    ChangeLength(lengthPreviewShape, lengthPreviewLine, length, location, false);
}

void PatternEditor::EndLengthPreview()
{
    RestoreLengthPreview();
    lengthPreview.reset();
    lengthPreviewShape = nullptr;
    lengthPreviewLine = nullptr;
}

} // namespace Quilvane
