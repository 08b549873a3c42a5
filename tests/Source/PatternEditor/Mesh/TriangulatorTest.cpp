// The triangulation adapter: properties of its meshes (area bound, nothing
// added on segments, holes empty, orientation, total area), crossings seen
// as added points, the record's lists, and refusal of bad input.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"

using namespace Quilvane;

namespace {

struct Vec {
    double x;
    double y;
};

// x0 must be below x1 and y0 below y1: AddRectangle gets its counter-clockwise order from that,
// and Inside would otherwise accept no point.
struct Rect {
    double x0, y0, x1, y1;
};

// An input graph built in plain vectors; Record() lends it as a record.
struct Graph {
    // Points and holes hold x, y pairs and segments hold pairs of point numbers, so a count is
    // half the size of its vector. markers has one entry per segment and must grow together with
    // segments.
    std::vector<double> points;
    std::vector<int> segments;
    std::vector<int> markers;
    std::vector<double> holes;

    int AddPoint(double x, double y)
    {
        points.push_back(x);
        points.push_back(y);
        return static_cast<int>(points.size() / 2 - 1);
    }

    // A closed axis-aligned rectangle, counter-clockwise, cut into pieces no
    // longer than spacing (as the pattern's segment graph cuts outlines).
    void AddRectangle(const Rect& r, double spacing, int marker)
    {
        const Vec corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
        const int start = static_cast<int>(points.size() / 2);
        for (int side = 0; side < 4; ++side) {
            const Vec a = corners[side];
            const Vec b = corners[(side + 1) % 4];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Rounding up keeps a piece within the spacing. Taking off 1e-9 first stops rounding
            // noise from adding a piece: a quotient of 10.0000000001 still gives 10. A spacing
            // longer than the side gives one piece.
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing - 1e-9)));
            // k stops before the far corner, which the next side adds as its own start, so no
            // corner is stored twice.
            for (int k = 0; k < pieces; ++k) {
                const double t = static_cast<double>(k) / pieces;
                AddPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
            }
        }
        const int end = static_cast<int>(points.size() / 2);
        for (int i = start; i < end; ++i) {
            segments.push_back(i);
            // The last point links back to the first one of this rectangle, not to point 0,
            // because the graph may already hold other outlines.
            segments.push_back(i + 1 < end ? i + 1 : start);
            markers.push_back(marker);
        }
    }

    void AddHole(double x, double y)
    {
        holes.push_back(x);
        holes.push_back(y);
    }

    // The record points into the graph's vectors. Take it after the last point or segment is
    // added, since growing a vector may move its storage, and do not pass it to FreeTriangulateIO,
    // as the vectors own the memory. Empty segment, marker and hole lists are given as null.
    TriangulateIO Record()
    {
        TriangulateIO io;
        InitTriangulateIO(io);
        io.pointlist = points.data();
        io.numberofpoints = static_cast<int>(points.size() / 2);
        io.segmentlist = segments.empty() ? nullptr : segments.data();
        io.segmentmarkerlist = markers.empty() ? nullptr : markers.data();
        io.numberofsegments = static_cast<int>(segments.size() / 2);
        io.holelist = holes.empty() ? nullptr : holes.data();
        io.numberofholes = static_cast<int>(holes.size() / 2);
        return io;
    }
};

// Owns an output record.
struct Output {
    TriangulateIO io;
    Output() { InitTriangulateIO(io); }
    ~Output() { FreeTriangulateIO(io); }
    // A copy would release the same lists a second time.
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Vec Point(int i) const { return {io.pointlist[2 * i], io.pointlist[2 * i + 1]}; }
    double SignedArea(int t) const
    {
        const Vec a = Point(io.trianglelist[3 * t]);
        const Vec b = Point(io.trianglelist[3 * t + 1]);
        const Vec c = Point(io.trianglelist[3 * t + 2]);
        // Half the cross product of two sides, positive for counter-clockwise corners: (0, 0),
        // (10, 0), (0, 10) gives 50, and the reverse order gives -50. The point numbers must start
        // at 0.
        return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
};

// The switches of pattern meshing, the bound written with six decimals.
std::string MeshSwitches(double maxArea)
{
    // to_chars ignores the locale, so the decimal separator is always a point, and it writes no
    // terminating zero, which is why the string ends at result.ptr. A bound of 25 gives
    // "pa25.000000zenYYQ".
    char number[64];
    const auto result = std::to_chars(number, number + sizeof(number), maxArea, std::chars_format::fixed, 6);
    return "pa" + std::string(number, result.ptr) + "zenYYQ";
}

double AreaBound(double particleDistance)
{
    // Area of an equilateral triangle with the particle distance as its side: about 43.3 for 10
    // and 173.2 for 20.
    return std::sin(60.0 * 3.1415927 / 180.0) * 0.5 * particleDistance * particleDistance;
}

bool Inside(const Rect& r, const Vec& p)
{
    return p.x > r.x0 && p.x < r.x1 && p.y > r.y0 && p.y < r.y1;
}

// True when p lies on segment ab other than at its end points.
bool OnSegmentInterior(const Vec& p, const Vec& a, const Vec& b)
{
    // t tells where p projects onto ab, 0 at a and 1 at b; places within 1e-9 of the ends do not
    // count as interior. The cross product over the length is the distance from the line. Its
    // limit is 1e-7 of the length, so the test works alike for small and large coordinates: a
    // segment of 20 allows 2e-6. a and b must differ, since their squared distance is a divisor.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    const double tolerance = 1e-9;
    if (t <= tolerance || t >= 1.0 - tolerance)
        return false;
    const double cross = (p.x - a.x) * dy - (p.y - a.y) * dx;
    return std::abs(cross) / std::sqrt(length2) < 1e-7 * std::sqrt(length2);
}

double SmallestAngleDegrees(const Output& out)
{
    double smallest = 180.0;
    for (int t = 0; t < out.io.numberoftriangles; ++t) {
        Vec p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = out.Point(out.io.trianglelist[3 * t + c]);
        for (int c = 0; c < 3; ++c) {
            const Vec& o = p[c];
            const Vec& u = p[(c + 1) % 3];
            const Vec& v = p[(c + 2) % 3];
            // atan2 of cross and dot product gives the angle at o with a sign, so a clockwise
            // triangle yields negative angles and fails a minimum check as well.
            const double angle = std::atan2((u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x),
                                            (u.x - o.x) * (v.x - o.x) + (u.y - o.y) * (v.y - o.y));
            smallest = std::min(smallest, angle * 180.0 / 3.14159265358979323846);
        }
    }
    return smallest;
}

void ExpectIndicesInRange(const Output& out)
{
    for (int i = 0; i < 3 * out.io.numberoftriangles; ++i) {
        ASSERT_GE(out.io.trianglelist[i], 0);
        ASSERT_LT(out.io.trianglelist[i], out.io.numberofpoints);
    }
}

void ExpectNothingOnSegments(const Graph& g, const Output& out)
{
    // Input points come first in the output, so numbers from inputPoints on belong to points the
    // mesher added. They are held against the input's segments, because the output's might have
    // been split.
    const int inputPoints = static_cast<int>(g.points.size() / 2);
    for (int i = inputPoints; i < out.io.numberofpoints; ++i) {
        for (std::size_t s = 0; s < g.segments.size() / 2; ++s) {
            const int a = g.segments[2 * s];
            const int b = g.segments[2 * s + 1];
            ASSERT_FALSE(OnSegmentInterior(out.Point(i), {g.points[2 * a], g.points[2 * a + 1]},
                                           {g.points[2 * b], g.points[2 * b + 1]}))
                << "point " << i << " on segment " << s;
        }
    }
}

// The meshing that pattern meshing runs: a rectangle with a square hole, the
// outline cut at the particle distance d, area bound from d.
struct PanelCase {
    // Multiplies the panel, its hole and the particle distance alike, so cases can differ in
    // coordinate size while the proportions stay the same.
    double fScale;
    double fParticleDistance;
};

void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << "scale " << c.fScale << ", particle distance " << c.fParticleDistance;
}

class PanelMesh : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelMesh, RespectsAreaBoundKeepsHoleEmptyAndAddsNothingOnSegments)
{
    const double scale = GetParam().fScale;
    const double d = GetParam().fParticleDistance * scale;
    const Rect outline{0.0, 0.0, 200.0 * scale, 120.0 * scale};
    const Rect hole{80.0 * scale, 40.0 * scale, 120.0 * scale, 80.0 * scale};
    Graph g;
    // Marker 1 stands for the outline and -2 for the hole's edge. The hole point, at the centre of
    // the hole, names the region to leave empty.
    g.AddRectangle(outline, d, 1);
    g.AddRectangle(hole, d, -2);
    g.AddHole(100.0 * scale, 60.0 * scale);
    TriangulateIO in = g.Record();
    const double maxArea = AreaBound(d);

    Output out;
    ASSERT_TRUE(Triangulator::Triangulate(MeshSwitches(maxArea).c_str(), in, out.io));
    ASSERT_EQ(out.io.numberofcorners, 3);
    ExpectIndicesInRange(out);

    // The input points keep their numbers and values.
    ASSERT_GE(out.io.numberofpoints, in.numberofpoints);
    for (int i = 0; i < 2 * in.numberofpoints; ++i)
        ASSERT_EQ(out.io.pointlist[i], g.points[i]);

    // The switches round the bound to six decimals.
    const double bound = maxArea + 1e-6;
    double total = 0.0;
    for (int t = 0; t < out.io.numberoftriangles; ++t) {
        const double area = out.SignedArea(t);
        ASSERT_GT(area, 0.0) << "triangle " << t << " is not counter-clockwise";
        ASSERT_LE(area, bound) << "triangle " << t;
        total += area;
        // The centroid lies strictly inside its triangle, so it shows on which side of an outline
        // the triangle is, even when all three corners are on that outline.
        const Vec a = out.Point(out.io.trianglelist[3 * t]);
        const Vec b = out.Point(out.io.trianglelist[3 * t + 1]);
        const Vec c = out.Point(out.io.trianglelist[3 * t + 2]);
        const Vec centroid{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0};
        ASSERT_FALSE(Inside(hole, centroid)) << "triangle " << t << " in the hole";
        ASSERT_TRUE(Inside(outline, centroid)) << "triangle " << t << " outside the outline";
    }
    // The panel less its hole, 24000 − 1600 = 22400 at scale 1. The sum would show an overlap or a
    // gap that the checks on single triangles do not notice.
    const double expected = (200.0 * 120.0 - 40.0 * 40.0) * scale * scale;
    EXPECT_NEAR(total, expected, 1e-9 * expected);
    ExpectNothingOnSegments(g, out);

    // Not refined far beyond the bound either, and without slivers (the
    // cloth solver needs well-shaped triangles even without a quality switch).
    EXPECT_LT(out.io.numberoftriangles, 3.0 * expected / maxArea);
    EXPECT_GT(SmallestAngleDegrees(out), 20.0);

    // The segments come back unsplit, in order, with their markers.
    ASSERT_EQ(out.io.numberofsegments, in.numberofsegments);
    for (int s = 0; s < in.numberofsegments; ++s) {
        EXPECT_EQ(out.io.segmentlist[2 * s], g.segments[2 * s]);
        EXPECT_EQ(out.io.segmentlist[2 * s + 1], g.segments[2 * s + 1]);
        EXPECT_EQ(out.io.segmentmarkerlist[s], g.markers[s]);
    }
}

// Three particle distances at full size, then the panel at a hundred times and a hundredth of it.
// At 0.01 and distance 10 the bound is about 0.00433, so the six decimals in the switches leave
// four significant digits.
INSTANTIATE_TEST_SUITE_P(ParticleDistances, PanelMesh,
                         ::testing::Values(PanelCase{1.0, 20.0}, PanelCase{1.0, 10.0}, PanelCase{1.0, 5.0},
                                           PanelCase{100.0, 20.0}, PanelCase{0.01, 10.0}));

// A crooked outline whose boundary points are far apart: the mesher's own
// points may not go near the long segments, and the bound still holds.
TEST(Triangulator, LongSegmentsAndSharpCornersStayWithinTheAreaBound)
{
    Graph g;
    // The corner at (20, 45) cuts deep into the shape, leaving a strip below and a wedge above.
    // Segments are up to about 329 long against a particle distance of 10.
    const Vec outline[] = {{0, 0}, {300, 0}, {300, 40}, {20, 45}, {310, 200}, {0, 210}};
    for (const Vec& p : outline)
        g.AddPoint(p.x, p.y);
    for (int i = 0; i < 6; ++i) {
        g.segments.push_back(i);
        g.segments.push_back((i + 1) % 6);
        g.markers.push_back(1);
    }
    TriangulateIO in = g.Record();
    const double maxArea = AreaBound(10.0);
    Output out;
    ASSERT_TRUE(Triangulator::Triangulate(MeshSwitches(maxArea).c_str(), in, out.io));
    ExpectIndicesInRange(out);
    for (int t = 0; t < out.io.numberoftriangles; ++t) {
        ASSERT_GT(out.SignedArea(t), 0.0);
        ASSERT_LE(out.SignedArea(t), maxArea * (1.0 + 1e-9));
    }
    ExpectNothingOnSegments(g, out);
    EXPECT_EQ(out.io.numberofsegments, 6);
}

TEST(Triangulator, WithoutRefinementNoPointIsAdded)
{
    Graph g;
    g.AddRectangle({0, 0, 100, 50}, 1000.0, 1);
    g.AddRectangle({40, 10, 60, 30}, 1000.0, -2);
    g.AddHole(50, 20);
    TriangulateIO in = g.Record();
    Output out;
    // No area or angle is asked for, so nothing is refined. With n corners, h holes and no added
    // points there are n + 2h − 2 triangles: 8 + 2 − 2 = 8.
    ASSERT_TRUE(Triangulator::Triangulate("pzYYQ", in, out.io));
    EXPECT_EQ(out.io.numberofpoints, 8);
    // An annulus of 8 corners: 8 triangles, none in the hole.
    EXPECT_EQ(out.io.numberoftriangles, 8);
    double total = 0.0;
    for (int t = 0; t < out.io.numberoftriangles; ++t)
        total += out.SignedArea(t);
    EXPECT_DOUBLE_EQ(total, 5000.0 - 400.0);
}

TEST(Triangulator, CrossingSegmentsAddAPointAndCleanOutlinesDoNot)
{
    struct Case {
        const char* name;
        Rect hole;
        bool bCrossing;
    };
    // The hole across the outline meets the side x = 100 at y = 20 and y = 40; the one across the
    // corner meets the outline at (90, 50) and (100, 40). None of these places is an input point.
    const Case cases[] = {
        {"hole inside", {20, 20, 40, 40}, false},
        {"hole across the outline", {80, 20, 120, 40}, true},
        {"hole across a corner", {90, 40, 110, 60}, true},
    };
    for (const Case& c : cases) {
        Graph g;
        g.AddRectangle({0, 0, 100, 50}, 1000.0, 1);
        g.AddRectangle(c.hole, 1000.0, -2);
        g.AddHole((c.hole.x0 + c.hole.x1) / 2, (c.hole.y0 + c.hole.y1) / 2);
        TriangulateIO in = g.Record();
        Output out;
        ASSERT_TRUE(Triangulator::Triangulate("pzYY", in, out.io)) << c.name;
        // With neither an area nor an angle switch, a changed point count can be read as a sign
        // that outlines cross.
        EXPECT_EQ(out.io.numberofpoints != in.numberofpoints, c.bCrossing) << c.name;
        ExpectIndicesInRange(out);
    }

    // A segment through an existing point is split there without a new point.
    Graph g;
    g.AddRectangle({0, 0, 100, 100}, 1000.0, 1);
    // m lies halfway from a to b, but no segment names it. The rectangle takes numbers 0 to 3, so
    // a, m and b are 4, 5 and 6, and segment 4-6 has to come back as 4-5 and 5-6. Marker 3 sets
    // these pieces apart from the outline's 1.
    const int a = g.AddPoint(10, 10);
    const int m = g.AddPoint(50, 50);
    const int b = g.AddPoint(90, 90);
    g.segments.insert(g.segments.end(), {a, b});
    g.markers.push_back(3);
    (void)m;
    TriangulateIO in = g.Record();
    Output out;
    ASSERT_TRUE(Triangulator::Triangulate("pzYY", in, out.io));
    EXPECT_EQ(out.io.numberofpoints, in.numberofpoints);
    // The inner segment comes back as its two pieces, both with its marker.
    std::set<std::pair<int, int>> pieces;
    for (int s = 0; s < out.io.numberofsegments; ++s)
        if (out.io.segmentmarkerlist[s] == 3)
            pieces.insert({out.io.segmentlist[2 * s], out.io.segmentlist[2 * s + 1]});
    EXPECT_EQ(pieces, (std::set<std::pair<int, int>>{{a, m}, {m, b}}));
}

TEST(Triangulator, NeighbourEdgeAndMarkerListsAgreeWithTheTriangles)
{
    Graph g;
    g.AddRectangle({0, 0, 60, 40}, 10.0, 1);
    g.AddRectangle({20, 10, 40, 30}, 10.0, -2);
    g.AddHole(30, 20);
    std::vector<int> pointMarkers(g.points.size() / 2, 0);
    // Point 0 gets a marker of its own; the zeros leave the other points to take theirs from the
    // segments.
    pointMarkers[0] = 7;
    TriangulateIO in = g.Record();
    in.pointmarkerlist = pointMarkers.data();
    Output out;
    ASSERT_TRUE(Triangulator::Triangulate(MeshSwitches(AreaBound(10.0)).c_str(), in, out.io));
    const int triangles = out.io.numberoftriangles;
    ASSERT_NE(out.io.neighborlist, nullptr);
    ASSERT_NE(out.io.edgelist, nullptr);

    // Neighbour c shares the side opposite corner c.
    int boundarySides = 0;
    for (int t = 0; t < triangles; ++t) {
        for (int c = 0; c < 3; ++c) {
            const int n = out.io.neighborlist[3 * t + c];
            if (n < 0) {
                // Three sides per triangle count an inner edge twice and a boundary edge once.
                // Adding boundarySides evens that out, hence 2 · edges = 3 · triangles +
                // boundarySides further down.
                ++boundarySides;
                continue;
            }
            ASSERT_LT(n, triangles);
            // The shared side has the two corners other than c, so both must occur in the
            // neighbour.
            const std::set<int> corners(out.io.trianglelist + 3 * n, out.io.trianglelist + 3 * n + 3);
            EXPECT_TRUE(corners.count(out.io.trianglelist[3 * t + (c + 1) % 3]) &&
                        corners.count(out.io.trianglelist[3 * t + (c + 2) % 3]));
        }
    }
    // Every side once; boundary edges carry their segment's marker, inner
    // edges 0.
    EXPECT_EQ(2 * out.io.numberofedges, 3 * triangles + boundarySides);
    int outlineEdges = 0, holeEdges = 0;
    for (int e = 0; e < out.io.numberofedges; ++e) {
        const int marker = out.io.edgemarkerlist[e];
        EXPECT_TRUE(marker == 0 || marker == 1 || marker == -2) << marker;
        outlineEdges += marker == 1;
        holeEdges += marker == -2;
    }
    // A 60 by 40 outline cut at 10 has 6 + 4 + 6 + 4 = 20 pieces and the 20 by 20 hole has 8, so
    // these numbers mean that no segment was split.
    EXPECT_EQ(outlineEdges, 20);
    EXPECT_EQ(holeEdges, 8);
    EXPECT_EQ(outlineEdges + holeEdges, boundarySides);

    // Point markers: the input's, else the marker of a segment through it,
    // 0 for points added inside.
    EXPECT_EQ(out.io.pointmarkerlist[0], 7);
    EXPECT_EQ(out.io.pointmarkerlist[1], 1);
    EXPECT_EQ(out.io.pointmarkerlist[20], -2);
    for (int i = in.numberofpoints; i < out.io.numberofpoints; ++i)
        EXPECT_EQ(out.io.pointmarkerlist[i], 0);
}

TEST(Triangulator, OneBasedNumberingWithoutZ)
{
    std::vector<double> points{0, 0, 10, 0, 10, 10, 0, 10};
    // Leaving out z starts the numbering at 1, for these segments as well as for the triangles and
    // neighbours that come back; -1 still means no neighbour.
    std::vector<int> segments{1, 2, 2, 3, 3, 4, 4, 1};
    TriangulateIO in;
    InitTriangulateIO(in);
    in.pointlist = points.data();
    in.numberofpoints = 4;
    in.segmentlist = segments.data();
    in.numberofsegments = 4;
    Output out;
    ASSERT_TRUE(Triangulator::Triangulate("pnQ", in, out.io));
    ASSERT_EQ(out.io.numberoftriangles, 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(out.io.trianglelist[i], 1);
        EXPECT_LE(out.io.trianglelist[i], 4);
    }
    const std::set<int> neighbours(out.io.neighborlist, out.io.neighborlist + 6);
    EXPECT_EQ(neighbours, (std::set<int>{-1, 1, 2}));
    // Without markers in the input, boundary segments are marked 1.
    ASSERT_EQ(out.io.numberofsegments, 4);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(out.io.segmentmarkerlist[s], 1);
}

// "q" refines for the minimum angle; points stay off the segments, with or
// without "Y".
TEST(Triangulator, QualityRefinementKeepsSegmentsWhole)
{
    struct Case {
        const char* switches;
        // 0 means that the switches set no area bound, and the area check is skipped.
        double fMaxArea;
        double fMinAngle;
    };
    // The default bound is a squared sine of 1/8, about 20.7 degrees.
    const double defaultAngle = std::asin(std::sqrt(0.125)) * 180.0 / 3.14159265358979323846;
    // The number after q is the minimum angle and the one after a the area bound; a bare q takes
    // the default angle.
    const Case cases[] = {{"pzqQ", 0.0, defaultAngle}, {"pzq25a30Q", 30.0, 25.0}, {"pzqa30YYQ", 30.0, defaultAngle}};
    for (const Case& c : cases) {
        Graph g;
        g.AddRectangle({0, 0, 100, 20}, 5.0, 4);
        // An inner line, cut like the outline.
        for (int k = 0; k < 16; ++k) {
            // The points are added one after another, so a − 1 is the previous one. They run from
            // x = 10 to x = 85, 16 points with 15 segments between them.
            const int a = g.AddPoint(10.0 + 5.0 * k, 10.0);
            if (k > 0) {
                g.segments.insert(g.segments.end(), {a - 1, a});
                g.markers.push_back(5);
            }
        }
        TriangulateIO in = g.Record();
        Output out;
        ASSERT_TRUE(Triangulator::Triangulate(c.switches, in, out.io)) << c.switches;
        ExpectNothingOnSegments(g, out);
        // A segment that was split would come back as several pieces, so an equal count means each
        // one stayed whole.
        ASSERT_EQ(out.io.numberofsegments, in.numberofsegments) << c.switches;
        for (int s = 0; s < in.numberofsegments; ++s)
            EXPECT_EQ(out.io.segmentmarkerlist[s], g.markers[s]) << c.switches;
        for (int t = 0; t < out.io.numberoftriangles; ++t) {
            ASSERT_GT(out.SignedArea(t), 0.0) << c.switches;
            if (c.fMaxArea > 0.0)
                ASSERT_LE(out.SignedArea(t), c.fMaxArea * (1.0 + 1e-9)) << c.switches;
        }
        // Shows that refinement took place; without added points the check against the segments
        // would have nothing to look at.
        EXPECT_GT(out.io.numberofpoints, in.numberofpoints) << c.switches;
        // The outline and the line are cut finely enough for the bound to
        // hold everywhere.
        EXPECT_GE(SmallestAngleDegrees(out), c.fMinAngle - 1e-6) << c.switches;
    }
}

TEST(Triangulator, DuplicatePointsKeepTheirNumbers)
{
    Graph g;
    g.AddRectangle({0, 0, 10, 10}, 1000.0, 1);
    g.AddPoint(10, 0); // the same place as point 1
    TriangulateIO in = g.Record();
    Output out;
    // Point 4 stays in the output although it duplicates point 1, so no number shifts, and the
    // triangles use point 1 for that corner.
    ASSERT_TRUE(Triangulator::Triangulate("pzQ", in, out.io));
    EXPECT_EQ(out.io.numberofpoints, 5);
    EXPECT_EQ(out.io.numberoftriangles, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(out.io.trianglelist[i], 4);
}

TEST(Triangulator, RefusesBadInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        const char* switches;
        std::vector<double> points;
        std::vector<int> segments;
        std::vector<double> holes;
    };
    const std::vector<double> square{0, 0, 10, 0, 10, 10, 0, 10};
    const std::vector<int> ring{0, 1, 1, 2, 2, 3, 3, 0};
    // An area of 1e6 · 1e6 = 1e12 with a bound of 1e-6 would need about 1e18 triangles, far more
    // than an int can count. The row with index 0 uses "pQ", where points are numbered from 1. In
    // the last row the hole point lies in the only region, so no triangle would be left.
    const Case cases[] = {
        {"NaN point", "pzQ", {0, 0, 10, 0, nan, 10, 0, 10}, ring, {}},
        {"infinite point", "pzQ", {0, 0, 10, 0, 10, inf, 0, 10}, ring, {}},
        {"huge point", "pzQ", {0, 0, 1e300, 0, 10, 10, 0, 10}, ring, {}},
        {"two points", "pzQ", {0, 0, 10, 0}, {0, 1}, {}},
        {"no points", "pzQ", {}, {}, {}},
        {"three equal points", "pzQ", {1, 1, 1, 1, 1, 1}, {}, {}},
        {"points on a line", "pzQ", {0, 0, 1, 1, 2, 2, 3, 3}, {}, {}},
        {"segment index too large", "pzQ", square, {0, 1, 1, 4}, {}},
        {"negative segment index", "pzQ", square, {0, 1, -1, 2}, {}},
        {"index 0 when numbering from 1", "pQ", square, {0, 1, 1, 2}, {}},
        {"NaN hole", "pzQ", square, ring, {nan, 5}},
        {"zero area bound", "pza0Q", square, ring, {}},
        {"unreadable area bound", "pza1.2.3Q", square, ring, {}},
        {"area bound needing too many triangles", "pza0.000001Q", {0, 0, 1e6, 0, 1e6, 1e6, 0, 1e6}, ring, {}},
        {"everything eaten by the hole", "pzQ", square, ring, {5, 5}},
    };
    for (const Case& c : cases) {
        std::vector<double> points = c.points;
        std::vector<int> segments = c.segments;
        std::vector<double> holes = c.holes;
        TriangulateIO in;
        InitTriangulateIO(in);
        in.pointlist = points.empty() ? nullptr : points.data();
        in.numberofpoints = static_cast<int>(points.size() / 2);
        in.segmentlist = segments.empty() ? nullptr : segments.data();
        in.numberofsegments = static_cast<int>(segments.size() / 2);
        in.holelist = holes.empty() ? nullptr : holes.data();
        in.numberofholes = static_cast<int>(holes.size() / 2);
        Output out;
        EXPECT_FALSE(Triangulator::Triangulate(c.switches, in, out.io)) << c.name;
        // A refusal has to leave the output empty, so a caller cannot pick up half a mesh.
        EXPECT_EQ(out.io.pointlist, nullptr) << c.name;
        EXPECT_EQ(out.io.trianglelist, nullptr) << c.name;
        EXPECT_EQ(out.io.numberofpoints, 0) << c.name;
        EXPECT_EQ(out.io.numberoftriangles, 0) << c.name;
    }

    // Counts that do not match their arrays.
    TriangulateIO in;
    InitTriangulateIO(in);
    // The record is reused with the earlier mismatch mended each time: four points without a point
    // list, then two segments without a segment list, then a negative segment count.
    in.numberofpoints = 4;
    Output out;
    EXPECT_FALSE(Triangulator::Triangulate("pzQ", in, out.io));
    std::vector<double> points = square;
    in.pointlist = points.data();
    in.numberofsegments = 2;
    EXPECT_FALSE(Triangulator::Triangulate("pzQ", in, out.io));
    in.numberofsegments = -1;
    EXPECT_FALSE(Triangulator::Triangulate("pzQ", in, out.io));
}

TEST(Triangulator, FreeReleasesAndClearsTheRecord)
{
    TriangulateIO io;
    InitTriangulateIO(io);
    // The lists come from malloc to match how FreeTriangulateIO releases them; memory owned by a
    // vector would not do. Two points take four doubles and two edges four ints.
    io.pointlist = static_cast<double*>(std::malloc(4 * sizeof(double)));
    io.edgelist = static_cast<int*>(std::malloc(4 * sizeof(int)));
    io.numberofpoints = 2;
    io.numberofedges = 2;
    FreeTriangulateIO(io);
    EXPECT_EQ(io.pointlist, nullptr);
    EXPECT_EQ(io.edgelist, nullptr);
    EXPECT_EQ(io.numberofpoints, 0);
    EXPECT_EQ(io.numberofedges, 0);
    FreeTriangulateIO(io); // a cleared record is released again safely
}

} // namespace
