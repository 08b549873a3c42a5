#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Line/Point.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_no_edge_refinement_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

namespace Quilvane {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;

// Output number of a vertex; -1 until numbered (every added vertex starts so).
struct VertexInfo {
    int index = -1;
};
struct FaceInfo {
    int index = -1;
};

using VertexBase =
    CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel, CGAL::Delaunay_mesh_vertex_base_2<Kernel>>;
using FaceBase = CGAL::Delaunay_mesh_face_base_2<
    Kernel, CGAL::Constrained_Delaunay_triangulation_face_base_2<
                Kernel, CGAL::Constrained_triangulation_face_base_2<
                            Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>>>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact predicates let crossing segments be inserted: the crossing point is
// added as a vertex, which is how callers detect crossing outlines.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using VertexHandle = Cdt::Vertex_handle;
using FaceHandle = Cdt::Face_handle;

constexpr double kCoordinateLimit = 1e15;
// Counts beyond this are not a garment's (and would overflow the index math).
constexpr int kMaxCount = 1 << 26;
// Refinement that would need more triangles than this is refused: it cannot
// be a garment panel and would exhaust memory.
constexpr double kMaxTriangles = 2e7;
// Rounds of "mesh, then split what the mesher left too large".
constexpr int kMaxAreaRounds = 64;
// Squared sine of the default minimum angle (about 20.7 degrees).
constexpr double kDefaultSineBound = 0.125;
// Above 30 degrees the refinement need not terminate.
constexpr double kMaxAngle = 30.0;

struct Switches {
    bool bPslg = false;
    bool bZeroBased = false;
    bool bArea = false;
    double fMaxArea = 0.0;
    bool bAreaValid = true;
    bool bQuality = false;
    double fMinAngle = -1.0; // < 0: default
    bool bEdges = false;
    bool bNeighbours = false;
};

// A decimal comma is read as a point: a number written in another locale
// still means what it says.
bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// Reads the number that follows a switch letter at text[i + 1]; advances i
// past it. Returns false when no number follows or it does not parse.
bool ReadNumber(const char* text, std::size_t& i, double& value)
{
    std::size_t end = i + 1;
    while (text[end] != '\0' && IsNumberChar(text[end]))
        ++end;
    if (end == i + 1)
        return false;
    std::string number(text + i + 1, text + end);
    std::replace(number.begin(), number.end(), ',', '.');
    i = end - 1;
    const char* last = number.data() + number.size();
    const std::from_chars_result result = std::from_chars(number.data(), last, value);
    return result.ec == std::errc() && result.ptr == last;
}

Switches ParseSwitches(const char* text)
{
    Switches s;
    if (text == nullptr)
        return s;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        switch (text[i]) {
        case 'p': s.bPslg = true; break;
        case 'z': s.bZeroBased = true; break;
        case 'e': s.bEdges = true; break;
        case 'n': s.bNeighbours = true; break;
        case 'Y': break; // points are never added on segments (see Run)
        case 'a':
            // "a" without a number would mean per-triangle bounds, which are
            // not offered; it is ignored.
            if (IsNumberChar(text[i + 1])) {
                s.bArea = true;
                s.bAreaValid = ReadNumber(text, i, s.fMaxArea) && std::isfinite(s.fMaxArea) && s.fMaxArea > 0.0;
            }
            break;
        case 'q':
            s.bQuality = true;
            if (IsNumberChar(text[i + 1])) {
                double angle = 0.0;
                if (ReadNumber(text, i, angle) && std::isfinite(angle))
                    s.fMinAngle = angle;
            }
            break;
        default: break; // other switches, 'Q' included, change nothing here
        }
    }
    return s;
}

// Mesh criteria: a face is bad when its area exceeds the bound (first) or
// its smallest angle is below the bound.
class AreaAngleCriteria {
public:
    using Face_handle = FaceHandle;

    struct Quality {
        double fSine = 1.0; // squared sine of the smallest angle
        double fSize = 0.0; // area / bound, 0 without a bound

        // Larger faces first, then the worst angles.
        bool operator<(const Quality& q) const
        {
            if (fSize > 1.0)
                return q.fSize > 1.0 ? fSize > q.fSize : true;
            if (q.fSize > 1.0)
                return false;
            return fSine < q.fSine;
        }
    };

    class Is_bad {
    public:
        Is_bad(double minimumSine, double maximumArea) : sineBound(minimumSine), maxArea(maximumArea) {}

        CGAL::Mesh_2::Face_badness operator()(const Quality& q) const
        {
            if (q.fSize > 1.0)
                return CGAL::Mesh_2::IMPERATIVELY_BAD;
            if (q.fSine < sineBound)
                return CGAL::Mesh_2::BAD;
            return CGAL::Mesh_2::NOT_BAD;
        }

        CGAL::Mesh_2::Face_badness operator()(const Face_handle& fh, Quality& q) const
        {
            const Point& a = fh->vertex(0)->point();
            const Point& b = fh->vertex(1)->point();
            const Point& c = fh->vertex(2)->point();
            const double area = std::abs(CGAL::area(a, b, c));
            q.fSize = maxArea > 0.0 ? area / maxArea : 0.0;
            double lengths[3] = {CGAL::squared_distance(b, c), CGAL::squared_distance(c, a),
                                 CGAL::squared_distance(a, b)};
            std::sort(lengths, lengths + 3);
            const double denominator = lengths[2] * lengths[1];
            q.fSine = denominator > 0.0 ? (4.0 * area * area) / denominator : 0.0;
            return (*this)(q);
        }

    private:
        double sineBound;
        double maxArea;
    };

    AreaAngleCriteria(double minimumSine, double maximumArea) : sineBound(minimumSine), maxArea(maximumArea) {}

    Is_bad is_bad_object() const { return Is_bad(sineBound, maxArea); }

private:
    double sineBound;
    double maxArea;
};

// Floods "outside the domain" from a face, never across a constrained edge.
void FloodOutside(const Cdt& cdt, FaceHandle start)
{
    if (!start->is_in_domain())
        return;
    std::vector<FaceHandle> stack{start};
    start->set_in_domain(false);
    while (!stack.empty()) {
        const FaceHandle f = stack.back();
        stack.pop_back();
        for (int i = 0; i < 3; ++i) {
            const FaceHandle n = f->neighbor(i);
            if (!f->is_constrained(i) && n->is_in_domain()) {
                n->set_in_domain(false);
                stack.push_back(n);
            }
        }
    }
    (void)cdt;
}

// Marks the faces to keep: with segments, everything enclosed by them
// except what the hole points reach; without, every finite face.
void MarkDomain(Cdt& cdt, bool bPslg, const std::vector<Point>& holes)
{
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f)
        f->set_in_domain(!cdt.is_infinite(f));
    if (!bPslg)
        return;
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) {
        if (!cdt.is_infinite(f))
            continue;
        for (int i = 0; i < 3; ++i) {
            const FaceHandle n = f->neighbor(i);
            if (!f->is_constrained(i) && !cdt.is_infinite(n))
                FloodOutside(cdt, n);
        }
    }
    for (const Point& hole : holes) {
        Cdt::Locate_type type;
        int li = 0;
        const FaceHandle f = cdt.locate(hole, type, li);
        if (f == FaceHandle() || cdt.is_infinite(f))
            continue;
        if (type == Cdt::FACE) {
            FloodOutside(cdt, f);
        } else if (type == Cdt::EDGE && !f->is_constrained(li)) {
            FloodOutside(cdt, f);
            if (!cdt.is_infinite(f->neighbor(li)))
                FloodOutside(cdt, f->neighbor(li));
        }
        // A hole point on a vertex or a segment names no region: ignored.
    }
}

double FaceArea(FaceHandle f)
{
    return std::abs(CGAL::area(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()));
}

double DomainArea(const Cdt& cdt)
{
    double area = 0.0;
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
        if (f->is_in_domain())
            area += FaceArea(f);
    return area;
}

bool StrictlyInside(const Point& p, FaceHandle f)
{
    const Point& a = f->vertex(0)->point();
    const Point& b = f->vertex(1)->point();
    const Point& c = f->vertex(2)->point();
    return CGAL::orientation(a, b, p) == CGAL::LEFT_TURN && CGAL::orientation(b, c, p) == CGAL::LEFT_TURN &&
           CGAL::orientation(c, a, p) == CGAL::LEFT_TURN;
}

// Where to split a face that the mesher left too large. The mesher refuses
// circumcentres that come near a segment; inserted anyway they keep the
// Delaunay quality. A circumcentre further off is replaced by the apex of the equilateral triangle over the face's
// longest segment side, or the centroid.
bool SplitPoint(const Cdt& cdt, FaceHandle f, Point& result)
{
    const Point circumcentre = cdt.circumcenter(f);
    Cdt::Locate_type type;
    int li = 0;
    const FaceHandle at = cdt.locate(circumcentre, type, li, f);
    // Only in the face or next to it, with no segment between: a point
    // beyond a segment would not split the face.
    bool bNear = at == f;
    for (int i = 0; i < 3 && !bNear; ++i)
        bNear = at == f->neighbor(i) && !f->is_constrained(i);
    if (type == Cdt::FACE && bNear && at->is_in_domain() && !cdt.is_infinite(at)) {
        result = circumcentre;
        return true;
    }
    int side = -1;
    double longest = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (!f->is_constrained(i))
            continue;
        const double length = CGAL::squared_distance(f->vertex(Cdt::ccw(i))->point(), f->vertex(Cdt::cw(i))->point());
        if (length > longest) {
            longest = length;
            side = i;
        }
    }
    if (side >= 0) {
        const Point m = CGAL::midpoint(f->vertex(Cdt::ccw(side))->point(), f->vertex(Cdt::cw(side))->point());
        const Point& apex = f->vertex(side)->point();
        const double height = std::sqrt(CGAL::squared_distance(m, apex));
        const double wanted = 0.8660254037844386 * std::sqrt(longest);
        if (height > wanted) {
            const double t = wanted / height;
            const Point p(m.x() + t * (apex.x() - m.x()), m.y() + t * (apex.y() - m.y()));
            if (StrictlyInside(p, f)) {
                result = p;
                return true;
            }
        }
    }
    const Point centroid = CGAL::centroid(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    if (!StrictlyInside(centroid, f))
        return false;
    result = centroid;
    return true;
}

// Runs the mesher, then splits the faces it left larger than the bound (it
// refuses points that would crowd a segment), until none is left. False
// when the vertex budget runs out.
template <class Mesher>
bool Refine(Cdt& cdt, const AreaAngleCriteria& criteria, double maxArea, std::size_t vertexCap)
{
    for (int round = 0; round < kMaxAreaRounds; ++round) {
        {
            Mesher mesher(cdt, criteria);
            mesher.init(true); // keep our own domain marks
            while (mesher.step_by_step_refine_mesh())
                if (cdt.number_of_vertices() > vertexCap)
                    return false;
        }
        if (maxArea <= 0.0)
            return true;
        // A face is named by its centroid, and split only while it is still
        // too large: neighbours often share one circumcircle, and splitting
        // both would put two points side by side.
        std::vector<Point> bigFaces;
        for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
            if (f->is_in_domain() && FaceArea(f) > maxArea)
                bigFaces.push_back(CGAL::centroid(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()));
        }
        if (bigFaces.empty())
            return true;
        FaceHandle hint;
        for (const Point& centroid : bigFaces) {
            Cdt::Locate_type type;
            int li = 0;
            FaceHandle f = cdt.locate(centroid, type, li, hint);
            if (type != Cdt::FACE || !f->is_in_domain() || !(FaceArea(f) > maxArea))
                continue;
            Point p;
            if (!SplitPoint(cdt, f, p))
                continue;
            f = cdt.locate(p, type, li, f);
            if (type != Cdt::FACE || !f->is_in_domain())
                continue;
            const VertexHandle v = cdt.insert(p, type, f, li);
            // Every face made by the insertion surrounds the new vertex and
            // lies in the region of the split face.
            auto fc = cdt.incident_faces(v);
            const auto first = fc;
            do {
                fc->set_in_domain(true);
            } while (++fc != first);
            hint = v->face();
        }
        if (cdt.number_of_vertices() > vertexCap)
            return false;
    }
    return true;
}

std::uint64_t EdgeKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

bool EdgeInDomain(const Cdt& cdt, FaceHandle f, int i)
{
    const FaceHandle n = f->neighbor(i);
    return (!cdt.is_infinite(f) && f->is_in_domain()) || (!cdt.is_infinite(n) && n->is_in_domain());
}

bool EdgeOnBoundary(const Cdt& cdt, FaceHandle f, int i)
{
    const FaceHandle n = f->neighbor(i);
    const bool inside = !cdt.is_infinite(f) && f->is_in_domain();
    const bool insideNeighbour = !cdt.is_infinite(n) && n->is_in_domain();
    return inside != insideNeighbour;
}

// The vertices along an input segment from a to b after crossings and
// refinement split it: each step follows the constrained edge whose far end
// lies nearest the segment's line and further along it.
std::vector<VertexHandle> WalkSegment(const Cdt& cdt, VertexHandle a, VertexHandle b)
{
    std::vector<VertexHandle> path{a};
    const Point& pa = a->point();
    const double dx = b->point().x() - pa.x();
    const double dy = b->point().y() - pa.y();
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0.0))
        return {};
    const double tolerance2 = 1e-18 * length2;
    VertexHandle current = a;
    double tCurrent = 0.0;
    for (std::size_t step = 0; current != b; ++step) {
        if (step > cdt.number_of_vertices())
            return {};
        VertexHandle best;
        double bestDistance = 0.0;
        double bestT = 0.0;
        auto fc = cdt.incident_faces(current);
        const auto first = fc;
        do {
            const int i = fc->index(current);
            if (!fc->is_constrained(Cdt::ccw(i)))
                continue;
            const VertexHandle w = fc->vertex(Cdt::cw(i));
            if (cdt.is_infinite(w))
                continue;
            if (w == b) {
                best = w;
                break;
            }
            const double wx = w->point().x() - pa.x();
            const double wy = w->point().y() - pa.y();
            const double t = (wx * dx + wy * dy) / length2;
            if (t <= tCurrent || t >= 1.0)
                continue;
            const double ox = wx - t * dx;
            const double oy = wy - t * dy;
            const double distance = ox * ox + oy * oy;
            if (distance > tolerance2)
                continue;
            if (best == VertexHandle() || distance < bestDistance || (distance == bestDistance && t < bestT)) {
                best = w;
                bestDistance = distance;
                bestT = t;
            }
        } while (++fc != first);
        if (best == VertexHandle())
            return {};
        path.push_back(best);
        tCurrent = bestT;
        current = best;
    }
    return path;
}

template <class T>
T* Allocate(std::size_t count)
{
    if (count == 0)
        return nullptr;
    T* data = static_cast<T*>(std::malloc(count * sizeof(T)));
    if (data == nullptr)
        throw std::bad_alloc();
    std::memset(data, 0, count * sizeof(T));
    return data;
}

bool ValidateInput(const TriangulateIO& in, const Switches& s)
{
    if (in.numberofpoints < 3 || in.numberofpoints > kMaxCount || in.pointlist == nullptr)
        return false;
    for (int i = 0; i < 2 * in.numberofpoints; ++i)
        if (!std::isfinite(in.pointlist[i]) || std::abs(in.pointlist[i]) > kCoordinateLimit)
            return false;
    if (!s.bAreaValid)
        return false;
    if (!s.bPslg)
        return true;
    if (in.numberofsegments < 0 || in.numberofsegments > kMaxCount ||
        (in.numberofsegments > 0 && in.segmentlist == nullptr))
        return false;
    const int first = s.bZeroBased ? 0 : 1;
    for (int i = 0; i < 2 * in.numberofsegments; ++i) {
        const int index = in.segmentlist[i] - first;
        if (in.segmentlist[i] < first || index >= in.numberofpoints)
            return false;
    }
    if (in.numberofholes < 0 || in.numberofholes > kMaxCount || (in.numberofholes > 0 && in.holelist == nullptr))
        return false;
    for (int i = 0; i < 2 * in.numberofholes; ++i)
        if (!std::isfinite(in.holelist[i]))
            return false;
    return true;
}

bool Run(const Switches& s, const TriangulateIO& in, TriangulateIO& out)
{
    if (!ValidateInput(in, s))
        return false;
    const int first = s.bZeroBased ? 0 : 1;
    const int pointCount = in.numberofpoints;

    Cdt cdt;
    std::vector<VertexHandle> inputVertex(static_cast<std::size_t>(pointCount));
    VertexHandle hint;
    for (int i = 0; i < pointCount; ++i) {
        const Point p(in.pointlist[2 * i], in.pointlist[2 * i + 1]);
        const VertexHandle v = hint == VertexHandle() ? cdt.insert(p) : cdt.insert(p, hint->face());
        if (v->info().index < 0)
            v->info().index = i; // a duplicate keeps the first point's number
        inputVertex[static_cast<std::size_t>(i)] = v;
        hint = v;
    }
    if (cdt.dimension() < 2)
        return false; // fewer than three distinct points, or all on one line

    if (s.bPslg) {
        for (int i = 0; i < in.numberofsegments; ++i) {
            const VertexHandle a = inputVertex[static_cast<std::size_t>(in.segmentlist[2 * i] - first)];
            const VertexHandle b = inputVertex[static_cast<std::size_t>(in.segmentlist[2 * i + 1] - first)];
            if (a != b)
                cdt.insert_constraint(a, b);
        }
    }

    const bool bRefine = s.bArea || s.bQuality;
    if (bRefine && !s.bPslg) {
        // The mesher refines only what constraints enclose: close the hull.
        std::vector<std::pair<VertexHandle, VertexHandle>> hull;
        auto vc = cdt.incident_vertices(cdt.infinite_vertex());
        const auto firstHull = vc;
        do {
            auto next = vc;
            ++next;
            hull.emplace_back(vc, next);
        } while (++vc != firstHull);
        for (const auto& [a, b] : hull)
            cdt.insert_constraint(a, b);
    }

    std::vector<Point> holes;
    if (s.bPslg)
        for (int i = 0; i < in.numberofholes; ++i)
            holes.emplace_back(in.holelist[2 * i], in.holelist[2 * i + 1]);
    MarkDomain(cdt, s.bPslg, holes);

    if (bRefine) {
        const double area = DomainArea(cdt);
        const double maxArea = s.bArea ? s.fMaxArea : 0.0;
        double estimate = 0.0;
        if (maxArea > 0.0) {
            estimate = area / maxArea;
            if (!(estimate <= kMaxTriangles))
                return false;
        }
        const std::size_t vertexCap = cdt.number_of_vertices() + static_cast<std::size_t>(4.0 * estimate) +
                                      64 * cdt.number_of_vertices() + 100000;
        double sineBound = 0.0;
        if (s.bQuality) {
            sineBound = kDefaultSineBound;
            if (s.fMinAngle >= 0.0) {
                const double radians = std::min(s.fMinAngle, kMaxAngle) * 3.14159265358979323846 / 180.0;
                sineBound = std::sin(radians) * std::sin(radians);
            }
        }
        const AreaAngleCriteria criteria(sineBound, maxArea);
        // Segments are never split, with or without "Y": the splitting
        // refinement is not robust on crossing segments, and no caller wants
        // points on its outlines.
        const bool bDone = Refine<CGAL::Delaunay_mesher_no_edge_refinement_2<Cdt, AreaAngleCriteria>>(
            cdt, criteria, maxArea, vertexCap);
        if (!bDone)
            return false;
    }

    // Number the points: the input's first, then every added vertex.
    std::vector<VertexHandle> added;
    int nextIndex = pointCount;
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
        if (v->info().index < 0) {
            v->info().index = nextIndex++;
            added.push_back(v);
        }
    }
    std::vector<FaceHandle> faces;
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (f->is_in_domain()) {
            f->info().index = static_cast<int>(faces.size());
            faces.push_back(f);
        } else {
            f->info().index = -1;
        }
    }
    if (faces.empty())
        return false;

    // Segments: the pieces of each input segment, in input order.
    std::vector<int> segments;
    std::vector<int> segmentMarkers;
    std::unordered_map<std::uint64_t, int> segmentOfEdge;
    std::vector<int> pointMarker(static_cast<std::size_t>(nextIndex), 0);
    if (in.pointmarkerlist != nullptr)
        for (int i = 0; i < pointCount; ++i)
            pointMarker[static_cast<std::size_t>(i)] = in.pointmarkerlist[i];
    auto addSegment = [&](VertexHandle a, VertexHandle b, int marker, bool hasMarker) {
        FaceHandle f;
        int i = 0;
        if (!cdt.is_edge(a, b, f, i) || !EdgeInDomain(cdt, f, i))
            return;
        const int ia = a->info().index;
        const int ib = b->info().index;
        if (!segmentOfEdge.emplace(EdgeKey(ia, ib), static_cast<int>(segmentMarkers.size())).second)
            return;
        if (!hasMarker)
            marker = EdgeOnBoundary(cdt, f, i) ? 1 : 0;
        segments.push_back(ia);
        segments.push_back(ib);
        segmentMarkers.push_back(marker);
    };
    if (s.bPslg) {
        for (int i = 0; i < in.numberofsegments; ++i) {
            const VertexHandle a = inputVertex[static_cast<std::size_t>(in.segmentlist[2 * i] - first)];
            const VertexHandle b = inputVertex[static_cast<std::size_t>(in.segmentlist[2 * i + 1] - first)];
            if (a == b)
                continue;
            const bool hasMarker = in.segmentmarkerlist != nullptr;
            const int marker = hasMarker ? in.segmentmarkerlist[i] : 0;
            const std::vector<VertexHandle> path = WalkSegment(cdt, a, b);
            for (std::size_t k = 1; k < path.size(); ++k)
                addSegment(path[k - 1], path[k], marker, hasMarker);
        }
        // Safety net: a constrained piece that no walk reached.
        for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
            if (!e->first->is_constrained(e->second))
                continue;
            addSegment(e->first->vertex(Cdt::ccw(e->second)), e->first->vertex(Cdt::cw(e->second)), 0,
                       in.segmentmarkerlist != nullptr);
        }
        for (std::size_t k = 0; k < segmentMarkers.size(); ++k) {
            for (int end = 0; end < 2; ++end) {
                int& marker = pointMarker[static_cast<std::size_t>(segments[2 * k + end])];
                if (marker == 0)
                    marker = segmentMarkers[k];
            }
        }
    }

    // Fill the output record.
    const std::size_t outPoints = static_cast<std::size_t>(nextIndex);
    out.numberofpoints = nextIndex;
    out.pointlist = Allocate<double>(2 * outPoints);
    std::memcpy(out.pointlist, in.pointlist, 2 * static_cast<std::size_t>(pointCount) * sizeof(double));
    for (const VertexHandle& v : added) {
        const std::size_t index = static_cast<std::size_t>(v->info().index);
        out.pointlist[2 * index] = v->point().x();
        out.pointlist[2 * index + 1] = v->point().y();
    }
    out.pointmarkerlist = Allocate<int>(outPoints);
    std::copy(pointMarker.begin(), pointMarker.end(), out.pointmarkerlist);

    out.numberoftriangles = static_cast<int>(faces.size());
    out.numberofcorners = 3;
    out.trianglelist = Allocate<int>(3 * faces.size());
    for (std::size_t k = 0; k < faces.size(); ++k)
        for (int c = 0; c < 3; ++c)
            out.trianglelist[3 * k + static_cast<std::size_t>(c)] = faces[k]->vertex(c)->info().index + first;
    if (s.bNeighbours) {
        out.neighborlist = Allocate<int>(3 * faces.size());
        for (std::size_t k = 0; k < faces.size(); ++k) {
            for (int c = 0; c < 3; ++c) {
                const FaceHandle n = faces[k]->neighbor(c);
                const int index = cdt.is_infinite(n) ? -1 : n->info().index;
                out.neighborlist[3 * k + static_cast<std::size_t>(c)] = index < 0 ? -1 : index + first;
            }
        }
    }

    if (s.bPslg) {
        out.numberofsegments = static_cast<int>(segmentMarkers.size());
        out.segmentlist = Allocate<int>(segments.size());
        out.segmentmarkerlist = Allocate<int>(segmentMarkers.size());
        for (std::size_t k = 0; k < segments.size(); ++k)
            out.segmentlist[k] = segments[k] + first;
        std::copy(segmentMarkers.begin(), segmentMarkers.end(), out.segmentmarkerlist);
    }

    if (s.bEdges) {
        std::vector<int> edges;
        std::vector<int> edgeMarkers;
        for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
            const FaceHandle f = e->first;
            const int i = e->second;
            if (!EdgeInDomain(cdt, f, i))
                continue;
            const int a = f->vertex(Cdt::ccw(i))->info().index;
            const int b = f->vertex(Cdt::cw(i))->info().index;
            int marker = EdgeOnBoundary(cdt, f, i) ? 1 : 0;
            const auto found = segmentOfEdge.find(EdgeKey(a, b));
            if (found != segmentOfEdge.end())
                marker = segmentMarkers[static_cast<std::size_t>(found->second)];
            edges.push_back(a + first);
            edges.push_back(b + first);
            edgeMarkers.push_back(marker);
        }
        out.numberofedges = static_cast<int>(edgeMarkers.size());
        out.edgelist = Allocate<int>(edges.size());
        out.edgemarkerlist = Allocate<int>(edgeMarkers.size());
        std::copy(edges.begin(), edges.end(), out.edgelist);
        std::copy(edgeMarkers.begin(), edgeMarkers.end(), out.edgemarkerlist);
    }
    return true;
}

} // namespace

void InitTriangulateIO(TriangulateIO& io)
{
    io = TriangulateIO{};
}

void FreeTriangulateIO(TriangulateIO& io)
{
    std::free(io.pointlist);
    std::free(io.pointattributelist);
    std::free(io.pointmarkerlist);
    std::free(io.trianglelist);
    std::free(io.triangleattributelist);
    std::free(io.trianglearealist);
    std::free(io.neighborlist);
    std::free(io.segmentlist);
    std::free(io.segmentmarkerlist);
    std::free(io.holelist);
    std::free(io.regionlist);
    std::free(io.edgelist);
    std::free(io.edgemarkerlist);
    std::free(io.normlist);
    InitTriangulateIO(io);
}

bool Triangulator::Triangulate(const char* switches, const TriangulateIO& in, TriangulateIO& out)
{
    InitTriangulateIO(out);
    bool bDone = false;
    try {
        bDone = Run(ParseSwitches(switches), in, out);
    } catch (const std::exception&) {
        // A failed precondition inside the geometry code or exhausted
        // memory: the input cannot be meshed.
        bDone = false;
    }
    if (!bDone)
        FreeTriangulateIO(out);
    return bDone;
}

} // namespace Quilvane
