// The 3D mesh side of a fabric shape: building both meshes from an OBJ
// model, vertex normals and the ray picking of the 3D window.

#include <algorithm>
#include <cmath>
#include <limits>

#include <QtGlobal>

#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// Fills a fabric shape's 2D rest mesh and 3D mesh from OBJ data and answers ray queries against
// the result. The builders keep triangle i of the 2D mesh matched to triangle i of the 3D mesh, so
// a triangle number from a pick is valid in both. Normals and ray tests read the shared positions,
// vertexCount and the indices of GetTriangleIndices, and skip triangles that name a vertex outside
// the positions. A pick tries exact or preferred targets first and falls back to corners or edges
// only when those give nothing. Ray parameters are compared with millimetre limits, so directions
// must have unit length.
constexpr float kLargest = std::numeric_limits<float>::max();
// A pin's vertex snaps within this distance of the ray line (mm).
constexpr float kPinSnapDistance = 7.0f;
// A triangle beats a snapped pin only when this much nearer along the ray.
constexpr float kPinPreference = 5.0f;
// Multiplied by the world size of a pixel at the closest edge point, so under perspective the
// accepted distance grows with depth.
constexpr float kEdgePickPixels = 8.0f;
constexpr int kPatternType = 15;

// The corner of a triangle as pick weights (u, v).
void CornerWeights(int corner, Mesh3DHit& hit)
{
    // Corner 0 has no weight of its own here: it is 1 − u − v, so corner 0 gives (0, 0), corner 1
    // (1, 0) and corner 2 (0, 1).
    hit.u = corner == 1 ? 1.0f : 0.0f;
    hit.v = corner == 2 ? 1.0f : 0.0f;
}

// World length of one pixel at the point; the largest float when the camera
// gives no viewport.
float CameraPixelSizeAt(const Camera& camera, const vec3& point)
{
    const int height = camera.GetViewportHeight();
    if (height <= 0)
        return kLargest;
    // With a half height of 10 and a viewport of 500 pixels, one pixel covers 2 · 10 / 500 = 0.04
    // units on the near plane, or at every depth in the orthographic modes.
    const float extent = 2.0f * camera.GetHalfHeight() / static_cast<float>(height);
    const int mode = camera.GetProjectionMode();
    if (mode == Camera::OrthographicWidth || mode == Camera::OrthographicHeight)
        return extent;
    // The near distance is the divisor below. Giving the largest float instead makes the caller's
    // pixel limit so large that it rejects no edge of finite distance.
    if (camera.GetNear() <= 0.0f)
        return kLargest;
    const float depth = Vec3Dot(point - camera.GetPosition(), camera.GetViewDirection());
    // The near-plane size scales with depth over near distance: 0.04 per pixel with near 100
    // becomes 0.2 at depth 500.
    return extent * std::fabs(depth) / camera.GetNear();
}

// Distance of the point from the ray line and its parameter along the ray.
float DistanceFromRay(const vec3& origin, const vec3& direction, const vec3& point, float& s)
{
    const vec3 offset = point - origin;
    // The projection is the foot of the perpendicular only for a unit direction. From the origin
    // along (0, 0, 1), the point (3, 4, 10) gives s = 10 and distance 5.
    s = Vec3Dot(direction, offset);
    return Vec3Length(offset - direction * s);
}

} // namespace

// ---------------------------------------------------------------------------
// Building from OBJ data

void FabricShape2D::BuildMeshesFromObjGroup(const ObjLoader& loader, const ObjMesh& mesh)
{
    // Polygons are split first because the loop below reads the position indices three at a time,
    // and the same triangulated mesh goes to the 3D builder so that both number their triangles
    // alike.
    const ObjMesh triangles = mesh.Triangulated();
    std::vector<vec2> rest;
    std::vector<uint32_t> flat;
    const std::vector<vec3>& all = loader.GetPositions();
    // An index outside the loader's positions yields the origin instead of dropping the triangle,
    // which keeps the triangle numbering of the 2D mesh intact.
    const auto at = [&all](int index) {
        return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)]
                                                                     : vec3(0.0f, 0.0f, 0.0f);
    };
    for (size_t i = 0; i + 2 < triangles.positionIndices.size(); i += 3) {
        vec2 q[3];
        FlattenTriangle(at(triangles.positionIndices[i]), at(triangles.positionIndices[i + 1]),
                        at(triangles.positionIndices[i + 2]), q[0], q[1], q[2]);
        for (const vec2& corner : q) {
            // Corners are not shared between triangles: each one gets its own rest vertex,
            // numbered before it is appended. Two triangles therefore give six vertices and the
            // indices 0 to 5, even when they have an edge in common in 3D.
            flat.push_back(static_cast<uint32_t>(rest.size()));
            rest.push_back(corner);
        }
    }
    FreeBuffers();
    arrTrianglePoint.clear();
    // The counts are taken before the vectors are moved from; afterwards rest and flat no longer
    // hold reliable sizes.
    uiVertexCount2D = static_cast<uint32_t>(rest.size());
    uiTriangleCount = static_cast<uint32_t>(flat.size() / 3);
    baRest = std::move(rest);
    baTri = std::move(flat);
    KQ_ASSERT(baRest.size() == static_cast<size_t>(uiTriangleCount) * 3);
    // Runs after the new rest positions and triangles are in place, since the earlier 2D mesh is
    // gone by then.
    RebuildVoxels();
    BuildFromObjMesh(loader, triangles);
}

bool FabricShape2D::BuildMeshesFromObjAndMesh2D(const ObjLoader& loader, const Mesh2D& mesh2D)
{
    // The 3D mesh is built in a temporary, so a triangle count that does not match can be refused
    // before the piece's own buffers are touched.
    Mesh3D built;
    built.BuildFromObjLoader(loader, false);
    if (built.GetOwnTriangleCount() != mesh2D.uiTriangleCount) {
        qCWarning(lcModel, "OBJ model with %u triangles does not fit a 2D mesh of %u triangles; not built",
                  built.GetOwnTriangleCount(), mesh2D.uiTriangleCount);
        return false;
    }
    FreeBuffers();
    arrTrianglePoint.clear();
    uiVertexCount2D = mesh2D.uiVertexCount2D;
    uiTriangleCount = mesh2D.uiTriangleCount;
    baRest = mesh2D.baRest;
    baTri = mesh2D.baTri;
    RebuildVoxels();
    // The qualified call assigns only the Mesh3D part. The 2D mesh just set, the fabric and the
    // other members of the piece stay, and the piece as a whole cannot be assigned.
    Mesh3D::operator=(built);
    return true;
}

void FabricShape2D::BuildMeshesFromObjMeshes(const ObjLoader& loader, bool simulationOnly)
{
    // The 2D triangles follow the meshes in the order the 3D builder takes
    // them, so both meshes number their triangles alike.
    ObjMesh together;
    for (const ObjMesh& mesh : loader.GetMeshes()) {
        if (simulationOnly && mesh.role != ObjMesh::SimulationMesh)
            continue;
        const ObjMesh triangles = mesh.Triangulated();
        together.faceSizes.insert(together.faceSizes.end(), triangles.faceSizes.begin(), triangles.faceSizes.end());
        together.positionIndices.insert(together.positionIndices.end(), triangles.positionIndices.begin(),
                                        triangles.positionIndices.end());
    }
    // Without this, a model that has no simulation mesh would replace the piece's 2D mesh with an
    // empty one. When all meshes are wanted, an empty model does go through.
    if (simulationOnly && together.positionIndices.empty())
        return;
    BuildMeshesFromObjGroup(loader, together);
    // The group builder has already made a 3D mesh from the joined indices; this second build
    // takes the 3D mesh from the loader's own meshes, with the same selection as the loop above.
    // It must come last, or the group's version would remain.
    BuildFromObjLoader(loader, simulationOnly);
}

// ---------------------------------------------------------------------------
// Normals

void FabricShape2D::ComputeVertexNormals(std::vector<vec3>& normals) const
{
    normals.assign(GetVertexCount(), vec3(0.0f, 0.0f, 0.0f));
    const uint32_t* indices = GetTriangleIndices();
    // GetVertexCount can answer with the 2D mesh's count, which need not match the number of 3D
    // positions. Taking the smaller count keeps an index inside both the positions and the
    // normals.
    const uint32_t limit = std::min<uint32_t>(vertexCount, static_cast<uint32_t>(normals.size()));
    const uint32_t triangles = indices && positions ? GetTriangleCount3D() : 0;
    for (uint32_t t = 0; t < triangles; ++t) {
        const uint32_t* c = indices + static_cast<size_t>(t) * 3;
        if (c[0] >= limit || c[1] >= limit || c[2] >= limit)
            continue;
        // The cross product is left unnormalised, so its length is twice the triangle's area and
        // larger triangles pull harder on the shared normal. Corners (0, 0, 0), (2, 0, 0) and (0,
        // 2, 0) add (0, 0, 4) to each of the three vertices.
        const vec3 n = Vec3Cross(positions[c[1]] - positions[c[0]], positions[c[2]] - positions[c[0]]);
        for (int k = 0; k < 3; ++k)
            normals[c[k]] += n;
    }
    for (vec3& n : normals) {
        const float length = Vec3Length(n);
        // Vertices of no usable triangle, or whose contributions cancel, still have a near-zero
        // sum here; the fixed direction avoids a division by zero.
        n = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : n * (1.0f / length);
    }
}

// ---------------------------------------------------------------------------
// Picking

int FabricShape2D::IntersectRay(const vec3& origin, const vec3& direction, vec3& barycentric, float& t) const
{
    // Tests every usable triangle and keeps the smallest ray parameter; at an equal parameter the
    // earlier triangle stays. On a miss, barycentric and t are left as the caller passed them.
    const uint32_t* indices = GetTriangleIndices();
    const uint32_t triangles = indices && positions ? GetTriangleCount3D() : 0;
    int result = -1;
    float best = kLargest;
    float bestU = 0.0f;
    float bestV = 0.0f;
    for (uint32_t i = 0; i < triangles; ++i) {
        const uint32_t* c = indices + static_cast<size_t>(i) * 3;
        if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount)
            continue;
        float u = 0.0f;
        float v = 0.0f;
        float hitT = 0.0f;
        if (RayTriangleIntersectPoints(positions[c[0]], positions[c[1]], positions[c[2]], origin, direction, u, v,
                                       hitT) &&
            hitT < best) {
            best = hitT;
            bestU = u;
            bestV = v;
            result = static_cast<int>(i);
        }
    }
    if (result >= 0) {
        // u and v weigh corners 1 and 2, and corner 0 takes the rest: u = 0.25, v = 0.5 gives
        // (0.25, 0.25, 0.5).
        barycentric = vec3(1.0f - bestU - bestV, bestU, bestV);
        BarycentricSnap(1e-6f, barycentric);
        t = best;
    }
    return result;
}

int FabricShape2D::IntersectRayOrEdge(const vec3& origin, const vec3& direction, vec3& barycentric, float& t,
                                      const Camera* camera) const
{
    // A true hit wins over any edge, however close the edge lies to the ray, so the edge search is
    // only a fallback.
    const int hit = IntersectRay(origin, direction, barycentric, t);
    if (hit >= 0)
        return hit;
    const uint32_t* indices = GetTriangleIndices();
    const uint32_t triangles = indices && positions ? GetTriangleCount3D() : 0;
    static constexpr int kEdges[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    int result = -1;
    float best = kLargest;
    for (uint32_t i = 0; i < triangles; ++i) {
        const uint32_t* c = indices + static_cast<size_t>(i) * 3;
        if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount)
            continue;
        for (int edge = 0; edge < 3; ++edge) {
            const vec3& a = positions[c[kEdges[edge][0]]];
            const vec3& b = positions[c[kEdges[edge][1]]];
            float s = 0.0f;
            float e = 0.0f;
            const float d = LineSegmentDistance3D(origin, direction, a, b, s, e);
            // Written as negated comparisons so that a NaN from a degenerate edge is rejected too.
            if (!(s > 0.0f) || !(d < best))
                continue;
            // Checked before best is updated, so an edge beyond the pixel limit cannot shut out a
            // later one that is within its own limit. Without a camera the nearest edge in front
            // is taken at any distance.
            if (camera && !(d < kEdgePickPixels * CameraPixelSizeAt(*camera, a + (b - a) * e)))
                continue;
            best = d;
            result = static_cast<int>(i);
            // e runs from the first to the second corner in kEdges, and the corner opposite the
            // edge gets 0. On the third edge, from corner 0 to 2, e = 0.25 gives (0.75, 0, 0.25).
            barycentric = edge == 0   ? vec3(1.0f - e, e, 0.0f)
                          : edge == 1 ? vec3(0.0f, 1.0f - e, e)
                                      : vec3(1.0f - e, 0.0f, e);
            BarycentricSnap(1e-6f, barycentric);
            t = s;
        }
    }
    return result;
}

int FabricShape2D::Pick(const vec3& origin, const vec3& direction, Mesh3DHit& hit)
{
    return PickMesh(origin, direction, hit);
}

int FabricShape2D::PickMesh(const vec3& origin, const vec3& direction, Mesh3DHit& hit)
{
    Shape2D* owner = GetOwnerPattern();
    KQ_ASSERT(owner != nullptr);
    if (!owner)
        return -1;

    // This branch tests triangles only: no pins, and no corner or edge fallback. The result
    // numbers a triangle of this piece's 2D mesh, not of the pattern's.
    if (GetType() != kPatternType) {
        // A piece lying on a pattern: its corners sit on the pattern's
        // draped mesh through the triangle points.
        const auto* pattern = dynamic_cast<const FabricShape2D*>(owner);
        if (!pattern || !pattern->GetPositions())
            return -1;
        const vec3* placed = pattern->GetPositions();
        // The own vertex count bounds the pattern's positions; GetVertexCount could answer with
        // its 2D count instead.
        const uint32_t placedCount = pattern->GetOwnVertexCount();
        const auto cornerAt = [&](uint32_t vertex, vec3& out) {
            if (vertex >= arrTrianglePoint.size())
                return false;
            const TrianglePoint& point = arrTrianglePoint[vertex];
            out = vec3(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 3; ++k) {
                if (point.uiCorner[k] >= placedCount)
                    return false;
                // The draped corner is the weighted sum of three pattern vertices: weights 0.5,
                // 0.5 and 0 put it midway between the first two.
                out += placed[point.uiCorner[k]] * point.fWeight[k];
            }
            return true;
        };
        int result = -1;
        float best = kLargest;
        for (uint32_t i = 0; i < uiTriangleCount && static_cast<size_t>(i) * 3 + 2 < baTri.size(); ++i) {
            vec3 p[3];
            // One corner that cannot be placed drops the whole triangle, and the search goes on
            // with the next.
            if (!cornerAt(baTri[i * 3], p[0]) || !cornerAt(baTri[i * 3 + 1], p[1]) || !cornerAt(baTri[i * 3 + 2], p[2]))
                continue;
            float u = 0.0f;
            float v = 0.0f;
            float t = 0.0f;
            if (RayTriangleIntersectPoints(p[0], p[1], p[2], origin, direction, u, v, t) && t < best) {
                best = t;
                result = static_cast<int>(i);
                hit.u = u;
                hit.v = v;
                hit.t = t;
            }
        }
        return result;
    }

    const uint32_t* indices = GetTriangleIndices();
    const uint32_t triangles = indices && positions ? GetTriangleCount3D() : 0;
    // Calls f(i, corners) for each triangle whose corners all lie below the
    // vertex count, in order.
    const auto forEachUsableTriangle = [&](auto f) {
        for (uint32_t i = 0; i < triangles; ++i) {
            const uint32_t* c = indices + static_cast<size_t>(i) * 3;
            if (c[0] < vertexCount && c[1] < vertexCount && c[2] < vertexCount)
                f(i, c);
        }
    };

    // Pins first: the pattern's own, then those of its outline lines.
    float best = kLargest;
    bool snapped = false;
    uint32_t snappedVertex = 0;
    const auto tryPin = [&](const Pin* pin) {
        if (!pin || !positions)
            return;
        const uint32_t vertex = pin->GetLocalPointIndex();
        // A pin read from a file may name a vertex the mesh no longer has.
        if (vertex >= vertexCount)
            return;
        float s = 0.0f;
        const float distance = DistanceFromRay(origin, direction, positions[vertex], s);
        // Among the pins within the snap distance, the one first along the ray wins, not the one
        // closest to the ray line: a pin 6 mm off at s = 50 beats one 1 mm off at s = 80.
        if (s < best && distance < kPinSnapDistance) {
            snapped = true;
            snappedVertex = vertex;
            best = s;
        }
    };
    if (const auto* pattern = dynamic_cast<const Pattern*>(this); pattern && pattern->listPin) {
        for (const Pin* pin : *pattern->listPin)
            tryPin(pin);
    }
    for (Line* line : GetLineList()) {
        if (!line)
            continue;
        for (const Pin* pin : line->GetPins())
            tryPin(pin);
    }

    int result = -1;
    if (snapped) {
        // A pin names only a vertex, while the caller expects a triangle, so the first triangle
        // using that vertex is reported with full weight on its corner. If none uses it, result
        // stays −1 although snapped is set.
        for (uint32_t i = 0; i < triangles && result < 0; ++i) {
            const uint32_t* c = indices + static_cast<size_t>(i) * 3;
            for (int k = 0; k < 3; ++k) {
                if (c[k] == snappedVertex) {
                    result = static_cast<int>(i);
                    CornerWeights(k, hit);
                    hit.t = best;
                    break;
                }
            }
        }
    }

    // A triangle beats the snapped pin only when clearly nearer; once it has,
    // the nearest triangle wins.
    bool pinHolds = snapped;
    forEachUsableTriangle([&](uint32_t i, const uint32_t* c) {
        float u = 0.0f;
        float v = 0.0f;
        float t = 0.0f;
        if (!RayTriangleIntersectPoints(positions[c[0]], positions[c[1]], positions[c[2]], origin, direction, u, v, t))
            return;
        // With a pin at 100, a triangle at 97 loses because 102 is not below 100, while one at 94
        // wins with 99. From then on the plain comparison applies, so a later one at 92 replaces
        // it. Without a pin, best starts at the largest float and this is an ordinary nearest-hit
        // search.
        if (pinHolds ? t + kPinPreference < best : t < best) {
            pinHolds = false;
            best = t;
            result = static_cast<int>(i);
            hit.u = u;
            hit.v = v;
            hit.t = t;
        }
    });
    // A snapped pin ends the pick even when its vertex belongs to no triangle; the fallbacks below
    // are for rays that met neither a pin nor a triangle.
    if (result >= 0 || snapped)
        return result;

    // Nothing hit: a corner near the ray, else the nearest edge.
    float bestCorner = kLargest;
    forEachUsableTriangle([&](uint32_t i, const uint32_t* c) {
        for (int k = 0; k < 3; ++k) {
            float s = 0.0f;
            const float distance = DistanceFromRay(origin, direction, positions[c[k]], s);
            // A vertex shared by several triangles is reported with the first of them, because a
            // later equal s does not replace it.
            if (distance < kPinSnapDistance && s < bestCorner) {
                bestCorner = s;
                result = static_cast<int>(i);
                CornerWeights(k, hit);
                hit.t = s;
            }
        }
    });
    if (result >= 0)
        return result;

    float bestEdge = kLargest;
    forEachUsableTriangle([&](uint32_t i, const uint32_t* c) {
        for (int k = 0; k < 3; ++k) {
            float s = 0.0f;
            float e = 0.0f;
            const float d = LineSegmentDistance3D(origin, direction, positions[c[k]], positions[c[(k + 1) % 3]], s, e);
            // No distance limit applies here, unlike the corner search, so a ray passing far from
            // the pattern still yields its nearest edge.
            if (!(d < bestEdge))
                continue;
            bestEdge = d;
            result = static_cast<int>(i);
            // The third edge runs from corner 2 back to corner 0, so e is the weight of corner 0
            // there: k = 2 with e = 0.25 gives u = 0, v = 0.75 and leaves 0.25 for corner 0.
            // IntersectRayOrEdge walks that edge the other way, so the two formulas are not
            // interchangeable.
            hit.u = k == 0 ? e : k == 1 ? 1.0f - e : 0.0f;
            hit.v = k == 0 ? 0.0f : k == 1 ? e : 1.0f - e;
            hit.t = s;
        }
    });
    return result;
}

} // namespace Quilvane
