// The closed areas that a pattern's outline, internal shapes and reference
// lines enclose together, and tracing each of them into an internal shape.
//
// The lines of one pattern are flattened into world segments, split where
// they cross or touch, and joined at shared places into a planar graph; each
// bounded face of that graph is one area.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QLineF>
#include <QPointF>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "PatternEditorTraceAreas";

// Places closer than this (mm) are one node of the graph.
constexpr double kJoin = 1e-3;
// Areas smaller than this (mm^2) are slivers of nearly coinciding lines.
constexpr double kMinArea = 1e-2;

struct Segment {
    QPointF a;
    QPointF b;
    int source; // index of the shape the segment comes from
};

double Cross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double Length(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

double SignedArea(const std::vector<QPointF>& polygon)
{
    double area = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
        area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area / 2.0;
}

// The parameter of p along the segment when p lies on it (within kJoin),
// else -1.
double OnSegment(const Segment& s, const QPointF& p)
{
    const QPointF d = s.b - s.a;
    const double length2 = QPointF::dotProduct(d, d);
    if (length2 <= 0.0)
        return -1.0;
    const double t = QPointF::dotProduct(p - s.a, d) / length2;
    if (t < 0.0 || t > 1.0)
        return -1.0;
    return Length(s.a + d * t - p) <= kJoin ? t : -1.0;
}

// Whether the boxes of the two segments lie apart by more than kJoin.
bool Apart(const Segment& s, const Segment& t)
{
    return std::max(s.a.x(), s.b.x()) + kJoin < std::min(t.a.x(), t.b.x()) ||
           std::max(t.a.x(), t.b.x()) + kJoin < std::min(s.a.x(), s.b.x()) ||
           std::max(s.a.y(), s.b.y()) + kJoin < std::min(t.a.y(), t.b.y()) ||
           std::max(t.a.y(), t.b.y()) + kJoin < std::min(s.a.y(), s.b.y());
}

// One pattern's lines as a planar graph and its bounded faces.
class AreaGraph {
public:
    void AddShape(const Shape2D& shape, int source)
    {
        const mat3 world = shape.GetWorldMatrix();
        std::vector<vec2> polyline;
        for (const Line* line : shape.GetLineList()) {
            if (line == nullptr || line->GetStartPoint() == nullptr || line->GetEndPoint() == nullptr)
                continue;
            // As the line draws itself.
            line->BuildPolyline(world, polyline);
            for (size_t i = 1; i < polyline.size(); ++i)
                segments.push_back(
                    {QPointF(polyline[i - 1].x, polyline[i - 1].y), QPointF(polyline[i].x, polyline[i].y), source});
        }
    }

    // Each face: its points counter-clockwise and the sources that every
    // one of its edges comes from.
    void FindFaces(std::vector<std::vector<QPointF>>& faces, std::vector<std::vector<int>>& faceSources)
    {
        Split();
        Prune();
        Walk(faces, faceSources);
    }

    // The area a source encloses on its own (0 for an open run).
    double SourceArea(int source) const
    {
        std::vector<QPointF> loop;
        for (const Segment& s : segments)
            if (s.source == source)
                loop.push_back(s.a);
        return std::abs(SignedArea(loop));
    }

private:
    struct Edge {
        size_t from;
        size_t to;
        std::vector<int> sources;
        bool alive = true;
    };

    size_t NodeAt(const QPointF& p)
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (Length(nodes[i] - p) <= kJoin)
                return i;
        nodes.push_back(p);
        return nodes.size() - 1;
    }

    // Cuts every segment where another crosses it or ends on it, and joins
    // the pieces into edges; a piece over the same two nodes as an earlier
    // one (lines lying on each other) adds its source to that edge.
    void Split()
    {
        const std::vector<Segment> original = segments;
        for (const Segment& s : original) {
            std::vector<double> cuts{0.0, 1.0};
            const QLineF line(s.a, s.b);
            for (const Segment& other : original) {
                if (&other == &s || Apart(s, other))
                    continue;
                QPointF crossing;
                if (line.intersects(QLineF(other.a, other.b), &crossing) == QLineF::BoundedIntersection) {
                    const double t = OnSegment(s, crossing);
                    if (t >= 0.0)
                        cuts.push_back(t);
                }
                for (const QPointF& end : {other.a, other.b}) {
                    const double t = OnSegment(s, end);
                    if (t >= 0.0)
                        cuts.push_back(t);
                }
            }
            std::sort(cuts.begin(), cuts.end());
            for (size_t i = 1; i < cuts.size(); ++i) {
                const size_t from = NodeAt(s.a + (s.b - s.a) * cuts[i - 1]);
                const size_t to = NodeAt(s.a + (s.b - s.a) * cuts[i]);
                if (from != to)
                    AddEdge(from, to, s.source);
            }
        }
    }

    void AddEdge(size_t from, size_t to, int source)
    {
        for (Edge& edge : edges) {
            if ((edge.from == from && edge.to == to) || (edge.from == to && edge.to == from)) {
                if (std::find(edge.sources.begin(), edge.sources.end(), source) == edge.sources.end())
                    edge.sources.push_back(source);
                return;
            }
        }
        edges.push_back({from, to, {source}});
    }

    // Lines with a free end bound no area: they are taken away, and so are
    // the lines left free by that.
    void Prune()
    {
        std::vector<int> degree(nodes.size(), 0);
        for (const Edge& edge : edges) {
            ++degree[edge.from];
            ++degree[edge.to];
        }
        bool changed = true;
        while (changed) {
            changed = false;
            for (Edge& edge : edges) {
                if (edge.alive && (degree[edge.from] < 2 || degree[edge.to] < 2)) {
                    edge.alive = false;
                    --degree[edge.from];
                    --degree[edge.to];
                    changed = true;
                }
            }
        }
    }

    // Walks every directed edge once, turning at each node to the edge next
    // clockwise from the one it came in by: each walk goes round one face
    // with the face on its left. Bounded faces come out counter-clockwise;
    // the outer boundary of each connected part comes out clockwise.
    void Walk(std::vector<std::vector<QPointF>>& faces, std::vector<std::vector<int>>& faceSources)
    {
        // Directed edge 2e runs from -> to, 2e+1 the other way.
        std::vector<std::vector<size_t>> outgoing(nodes.size());
        for (size_t e = 0; e < edges.size(); ++e) {
            if (!edges[e].alive)
                continue;
            outgoing[edges[e].from].push_back(2 * e);
            outgoing[edges[e].to].push_back(2 * e + 1);
        }
        const auto tail = [&](size_t h) { return h % 2 == 0 ? edges[h / 2].from : edges[h / 2].to; };
        const auto head = [&](size_t h) { return h % 2 == 0 ? edges[h / 2].to : edges[h / 2].from; };
        const auto angle = [&](size_t h) {
            const QPointF d = nodes[head(h)] - nodes[tail(h)];
            return std::atan2(d.y(), d.x());
        };
        // Position of each directed edge in its tail's counter-clockwise order.
        std::vector<size_t> rank(2 * edges.size(), 0);
        for (std::vector<size_t>& around : outgoing) {
            std::sort(around.begin(), around.end(), [&](size_t l, size_t r) { return angle(l) < angle(r); });
            for (size_t i = 0; i < around.size(); ++i)
                rank[around[i]] = i;
        }

        std::vector<bool> walked(2 * edges.size(), false);
        for (size_t e = 0; e < edges.size(); ++e) {
            if (!edges[e].alive)
                continue;
            for (size_t start : {2 * e, 2 * e + 1}) {
                if (walked[start])
                    continue;
                std::vector<QPointF> face;
                std::vector<int> sources;
                size_t h = start;
                while (!walked[h]) {
                    walked[h] = true;
                    face.push_back(nodes[tail(h)]);
                    const std::vector<int>& own = edges[h / 2].sources;
                    if (h == start)
                        sources = own;
                    else
                        std::erase_if(sources, [&](int source) {
                            return std::find(own.begin(), own.end(), source) == own.end();
                        });
                    const size_t twin = h ^ 1;
                    const std::vector<size_t>& around = outgoing[head(h)];
                    h = around[(rank[twin] + around.size() - 1) % around.size()];
                }
                if (face.size() >= 3 && SignedArea(face) > kMinArea) {
                    faces.push_back(std::move(face));
                    faceSources.push_back(std::move(sources));
                }
            }
        }
    }

    std::vector<Segment> segments;
    std::vector<QPointF> nodes;
    std::vector<Edge> edges;
};

// A point just inside the face, beside the middle of its longest edge.
QPointF InsidePoint(const std::vector<QPointF>& face)
{
    size_t longest = 0;
    double best = -1.0;
    for (size_t i = 0; i < face.size(); ++i) {
        const double length = Length(face[(i + 1) % face.size()] - face[i]);
        if (length > best) {
            best = length;
            longest = i;
        }
    }
    const QPointF a = face[longest];
    const QPointF d = face[(longest + 1) % face.size()] - a;
    const QPointF left(-d.y() / best, d.x() / best);
    return a + d / 2.0 + left * std::min(0.01, best / 10.0);
}

} // namespace

void PatternEditor::CollectTraceAreas(std::vector<std::vector<vec2>>& candidates, std::vector<Pattern*>& records) const
{
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        // Per source whether it is a closed shape of the pattern already.
        std::vector<const Shape2D*> sources{pattern};
        std::vector<bool> shapes{true};
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (inner != nullptr) {
                sources.push_back(inner);
                shapes.push_back(inner->GetLineList().IsClosed());
            }
        }
        for (const DummyShape2D* reference : pattern->listReferenceLine)
            if (reference != nullptr) {
                sources.push_back(reference);
                shapes.push_back(false);
            }

        AreaGraph graph;
        for (size_t i = 0; i < sources.size(); ++i)
            graph.AddShape(*sources[i], static_cast<int>(i));
        std::vector<std::vector<QPointF>> faces;
        std::vector<std::vector<int>> faceSources;
        graph.FindFaces(faces, faceSources);

        const mat3 inverse = pattern->GetInverseWorldMatrix();
        for (size_t f = 0; f < faces.size(); ++f) {
            // An area that the outline or a closed internal shape encloses on
            // its own is that shape already; a loop of open lines or of
            // reference lines is traced.
            const double area = SignedArea(faces[f]);
            const bool existing = std::any_of(faceSources[f].begin(), faceSources[f].end(), [&](int source) {
                return shapes[source] && std::abs(graph.SourceArea(source) - area) <= kMinArea + 1e-6 * area;
            });
            if (existing)
                continue;
            // Reference lines may run beyond the outline: areas outside the
            // pattern are none of its areas.
            const QPointF inside = InsidePoint(faces[f]);
            if (!pattern->IsPointInside(
                    LineDetail::Map2D(inverse, vec2(static_cast<float>(inside.x()), static_cast<float>(inside.y())))))
                continue;
            std::vector<vec2> points;
            points.reserve(faces[f].size());
            for (const QPointF& p : faces[f])
                points.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()));
            candidates.push_back(std::move(points));
            records.push_back(pattern);
        }
    }
    kqAssert(candidates.size() == records.size(), kSource, __LINE__);
}

bool PatternEditor::TraceAreasAsInternalShapes(bool select, UnReMultipleOperations* outer, std::vector<Shape2D*>& out)
{
    std::vector<std::vector<vec2>> candidates;
    std::vector<Pattern*> records;
    CollectTraceAreas(candidates, records);
    kqAssert(candidates.size() == records.size(), kSource, __LINE__);

    auto group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Trace"));
    for (size_t i = 0; i < candidates.size() && i < records.size(); ++i) {
        Pattern* pattern = records[i];
        const std::vector<int> kinds(candidates[i].size(), 0);
        // The trial sits in the pattern only while the pattern checks it; an
        // area the pattern refuses is left out and the others still go in.
        auto trial = std::make_unique<Shape2D>(candidates[i], kinds, pattern, true, false, true);
        pattern->listInnerShape.push_back(trial.get());
        pattern->AddChild(trial.get());
        const bool valid = pattern->IsOutlineValid(true, true);
        std::erase(static_cast<Shape2DList::Base&>(pattern->listInnerShape), trial.get());
        trial->DetachFromParent();
        if (!valid)
            continue;

        auto* shape = new Shape2D(candidates[i], kinds, pattern, true, false, true);
        PatternList patterns(false);
        patterns.push_back(pattern);
        std::vector<Shape2DList> lists(1);
        lists[0].push_back(shape);
        AddShapes(patterns, lists, SeamLinePairGroupList(false), select, group.get());
        out.push_back(shape);
    }

    if (group->Count() == 0) {
        Reset();
        return false;
    }
    if (outer)
        outer->Add(std::move(group));
    else
        AddUndo(group.release());
    return true;
}

} // namespace Quilvane
