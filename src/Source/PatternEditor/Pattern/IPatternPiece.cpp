/*
 * Finds the pattern behind an element or shape and derives points, normals and degeneracy from a
 * pattern's primitive mesh queries. The mesh functions first fetch the three vertex numbers
 * through Corners; those that read positions then check the numbers against the vertex count of
 * the mesh they read, so a bad triangle yields a fixed value and no position is fetched.
 */
#include "Source/PatternEditor/Pattern/IPatternPiece.h"

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

bool Corners(const IPatternPiece& pattern, int triangle, int (&v)[3])
{
    // A negative number, which LocateWithHint uses for "not found", stops here; v is filled only
    // on true.
    return triangle >= 0 && pattern.GetTriangleVertices(triangle, v);
}

bool Has3DCorners(const IPatternPiece& pattern, const int (&v)[3])
{
    const int count = pattern.GetMesh3DVertexCount();
    return v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[0] < count && v[1] < count && v[2] < count;
}

} // namespace

IPatternPiece* AsPatternPiece(Element* element)
{
    return element ? dynamic_cast<IPatternPiece*>(element) : nullptr;
}

const IPatternPiece* AsPatternPiece(const Element* element)
{
    return element ? dynamic_cast<const IPatternPiece*>(element) : nullptr;
}

IPatternPiece* FindOwnerPattern(Shape2D* shape)
{
    if (!shape)
        return nullptr;
    // The recorded owner is asked before the parents; the walk below starts at the shape itself.
    if (IPatternPiece* pattern = AsPatternPiece(shape->GetOwnerPattern()))
        return pattern;
    Transformer* node = shape;
    // Bounded walk: a broken parent chain must not hang the caller.
    for (int depth = 0; node != nullptr && depth < 1024; ++depth) {
        if (IPatternPiece* pattern = AsPatternPiece(node))
            return pattern;
        node = node->GetParent();
    }
    return nullptr;
}

vec3 EvaluateMesh3DPoint(const IPatternPiece& pattern, int triangle, const vec3& barycentric)
{
    int v[3];
    if (!Corners(pattern, triangle, v) || !Has3DCorners(pattern, v))
        return vec3(0.0f, 0.0f, 0.0f);
    // The weights are used as given, without normalising: (0.5, 0.5, 0) is the middle of the first
    // edge, and a negative weight gives a point outside the triangle.
    return pattern.GetMesh3DPosition(v[0]) * barycentric.x + pattern.GetMesh3DPosition(v[1]) * barycentric.y +
           pattern.GetMesh3DPosition(v[2]) * barycentric.z;
}

vec2 EvaluateMesh2DPoint(const IPatternPiece& pattern, int triangle, const vec3& barycentric)
{
    int v[3];
    const int count = pattern.GetMesh2DVertexCount();
    if (!Corners(pattern, triangle, v) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= count || v[1] >= count ||
        v[2] >= count)
        return vec2(0.0f, 0.0f);
    return pattern.GetMesh2DPosition(v[0]) * barycentric.x + pattern.GetMesh2DPosition(v[1]) * barycentric.y +
           pattern.GetMesh2DPosition(v[2]) * barycentric.z;
}

vec3 GetTriangleNormal3D(const IPatternPiece& pattern, int triangle)
{
    int v[3];
    if (!Corners(pattern, triangle, v) || !Has3DCorners(pattern, v))
        return vec3(1.0f, 0.0f, 0.0f);
    const vec3 p0 = pattern.GetMesh3DPosition(v[0]);
    // The corner order picks the side: corners (0, 0, 0), (1, 0, 0), (0, 1, 0) give (0, 0, 1).
    vec3 n = Vec3Cross(pattern.GetMesh3DPosition(v[1]) - p0, pattern.GetMesh3DPosition(v[2]) - p0);
    Vec3Normalize(n);
    return n;
}

bool IsDegenerateTriangle(const IPatternPiece& pattern, int triangle)
{
    int v[3];
    if (!Corners(pattern, triangle, v))
        return false;
    // Compares vertex numbers only, so three different vertices in one line do not count as
    // degenerate.
    return v[0] == v[1] || v[1] == v[2] || v[0] == v[2];
}

} // namespace Quilvane
