#pragma once

namespace Quilvane {

// The record that pattern meshing fills and reads: the classic layout of a
// planar triangulation input and output, two doubles per point, three ints
// per triangle, two ints per segment or edge.
//
// Ownership: every array is allocated with malloc and released with free.
// The caller owns the arrays of an input record (it may release them with
// FreeTriangulateIO when it allocated them with malloc). The arrays of an
// output record are allocated by Triangulator::Triangulate and belong to
// that record; FreeTriangulateIO releases them. An output record never
// points into its input (holes and regions are not copied to it).
struct TriangulateIO {
    double* pointlist; // x, y per point
    double* pointattributelist; // numberofpointattributes per point
    int* pointmarkerlist; // one per point
    int numberofpoints;
    int numberofpointattributes;

    int* trianglelist; // numberofcorners per triangle, counter-clockwise
    double* triangleattributelist;
    double* trianglearealist; // per-triangle area bound (input only)
    int* neighborlist; // three per triangle; neighbour i is opposite corner i, -1 for none
    int numberoftriangles;
    int numberofcorners;
    int numberoftriangleattributes;

    int* segmentlist; // two point indices per segment
    int* segmentmarkerlist; // one per segment
    int numberofsegments;

    double* holelist; // x, y of one point inside each hole
    int numberofholes;

    double* regionlist; // x, y, attribute, area bound per region
    int numberofregions;

    int* edgelist; // two point indices per edge
    int* edgemarkerlist; // one per edge
    double* normlist; // Voronoi output only; never filled here
    int numberofedges;
};

// Clears every pointer and count of a record (without releasing anything).
void InitTriangulateIO(TriangulateIO& io);

// Releases every array of a record (all malloc'd, see above) and clears it.
// Safe on a record that was only initialised.
void FreeTriangulateIO(TriangulateIO& io);

// Constrained Delaunay triangulation and area/quality refinement of a
// planar straight-line graph, driven by a switch string:
//   p       triangulate the segments of the input; remove the triangles
//           outside the outer boundary and inside holes (each hole point
//           floods its region without crossing a segment)
//   z       indices start at 0 (else at 1)
//   a<A>    refine until no triangle is larger than A (A > 0)
//   q[deg]  refine for a minimum angle (default about 20.7 degrees, at most 30)
//   Y, YY   accepted; no point is ever added on a segment, with or
//           without them (quality may then fall short next to segments)
//   e       output every edge with a marker (the segment's marker, else 1 on
//           the mesh boundary, else 0)
//   n       output the three neighbours of each triangle
//   Q       quiet (nothing is ever printed)
// Without "a" or "q" no point is added, except where segments cross: there
// the crossing point is added (and marked with the segment's marker), so a
// caller sees crossings as a larger point count.
//
// Output: the input points keep their indices and come first; added points
// follow. Points of the input are kept even when no triangle uses them
// (duplicates, points in holes). Point markers are the input's, else the
// marker of a segment through the point. Segments are output with "p": the
// pieces of the input segments that border at least one kept triangle, in
// input order, with the input segment's marker (1 on the mesh boundary and
// 0 inside when the input has no markers).
// Point and triangle attributes and regions are not supported: the output
// has none, and a "pointattributelist" of the input is not carried over.
class Triangulator {
public:
    // Returns false, with out cleared, on bad input: fewer than three
    // distinct points or all points on one line, a coordinate that is not finite or beyond 1e15, a
    // segment index out of range, a hole point that is not finite, an area
    // bound that is not a positive number or would need too many triangles,
    // or a triangulation without any triangle. The output arrays are
    // allocated here and released with FreeTriangulateIO (out is expected
    // to hold no arrays when called: they are not freed here).
    static bool Triangulate(const char* switches, const TriangulateIO& in, TriangulateIO& out);
};

} // namespace Quilvane
