#include "Source/Fbx/Sdk/FbxGeometryConverter.h"

#include <array>
#include <cmath>
#include <vector>

#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxScene.h"

namespace {

// Rebuilds an element for the new polygon vertices and polygons: item k of
// the new numbering takes item oldPolygonVertex[k] (or oldPolygon[k]) of
// the old one. Elements by control point or all-same stay as they are.
template <class Element, class Copy>
void Remap(Element& e, const std::vector<int>& oldPolygonVertex, const std::vector<int>& oldPolygon, Copy copyDirect)
{
    const std::vector<int>* map = nullptr;
    if (e.GetMappingMode() == FbxLayerElement::eByPolygonVertex)
        map = &oldPolygonVertex;
    else if (e.GetMappingMode() == FbxLayerElement::eByPolygon)
        map = &oldPolygon;
    if (!map)
        return;
    if (e.GetReferenceMode() == FbxLayerElement::eDirect) {
        copyDirect(*map);
    } else {
        const std::vector<int> old = e.GetIndexArray().Values();
        std::vector<int>& now = e.GetIndexArray().Values();
        now.clear();
        for (int k : *map)
            now.push_back(k >= 0 && k < int(old.size()) ? old[size_t(k)] : -1);
    }
}

template <class T>
void RemapDirect(FbxLayerElementArrayTemplate<T>& array, const std::vector<int>& map)
{
    const std::vector<T> old = array.Values();
    std::vector<T>& now = array.Values();
    now.clear();
    for (int k : map)
        now.push_back(k >= 0 && k < int(old.size()) ? old[size_t(k)] : T{});
}

struct Point2 {
    double x, y;
};

double Cross(const Point2& a, const Point2& b, const Point2& c)
{
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// The corners of a polygon projected onto its plane (Newell's normal; the
// axis the normal leans on most is dropped). Empty when the polygon has no
// area to speak of.
std::vector<Point2> Project(const FbxMesh& mesh, int polygon)
{
    const int size = mesh.GetPolygonSize(polygon);
    std::vector<FbxVector4> corners;
    for (int c = 0; c < size; ++c)
        corners.push_back(mesh.GetControlPointAt(mesh.GetPolygonVertex(polygon, c)));
    double n[3] = {0, 0, 0};
    for (int c = 0; c < size; ++c) {
        const FbxVector4& a = corners[size_t(c)];
        const FbxVector4& b = corners[size_t((c + 1) % size)];
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    int drop = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(n[i]) > std::abs(n[drop]))
            drop = i;
    if (n[drop] == 0.0)
        return {};
    // Keep the winding counter-clockwise in the projection.
    const int u = (drop + 1) % 3, v = (drop + 2) % 3;
    const double flip = n[drop] > 0.0 ? 1.0 : -1.0;
    std::vector<Point2> points;
    for (const FbxVector4& p : corners)
        points.push_back({p[u], p[v] * flip});
    return points;
}

bool Inside(const Point2& p, const Point2& a, const Point2& b, const Point2& c)
{
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Corner triples (positions in the polygon) of the polygon's triangles: a fan
// from the first corner for a convex polygon, ear clipping for a concave one
// (where a fan would lay triangles outside it).
std::vector<std::array<int, 3>> SplitPolygon(const FbxMesh& mesh, int polygon)
{
    const int size = mesh.GetPolygonSize(polygon);
    std::vector<std::array<int, 3>> triangles;
    const std::vector<Point2> points = size > 3 ? Project(mesh, polygon) : std::vector<Point2>();
    bool convex = true;
    for (size_t c = 0; c < points.size() && convex; ++c)
        convex =
            Cross(points[(c + points.size() - 1) % points.size()], points[c], points[(c + 1) % points.size()]) >= 0.0;
    if (points.empty() || convex) {
        for (int c = 1; c + 1 < size; ++c)
            triangles.push_back({0, c, c + 1});
        return triangles;
    }
    std::vector<int> left(static_cast<size_t>(size));
    for (int c = 0; c < size; ++c)
        left[size_t(c)] = c;
    while (left.size() > 3) {
        const size_t n = left.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            if (Cross(points[size_t(a)], points[size_t(b)], points[size_t(c)]) <= 0.0)
                continue;
            bool ear = true;
            for (int other : left)
                if (other != a && other != b && other != c &&
                    Inside(points[size_t(other)], points[size_t(a)], points[size_t(b)], points[size_t(c)]))
                    ear = false;
            if (ear) {
                triangles.push_back({a, b, c});
                left.erase(left.begin() + std::ptrdiff_t(i));
                clipped = true;
            }
        }
        if (!clipped)
            break; // self-crossing outline: the rest becomes a fan
    }
    for (size_t c = 1; c + 1 < left.size(); ++c)
        triangles.push_back({left[0], left[c], left[c + 1]});
    return triangles;
}

void TriangulateMesh(FbxMesh& mesh)
{
    std::vector<int> starts, vertices, oldPolygonVertex, oldPolygon;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        const int size = mesh.GetPolygonSize(p);
        const int first = mesh.GetPolygonVertexIndex(p);
        // Polygons of fewer than three corners have no triangle and are dropped.
        if (size < 3)
            continue;
        for (const auto& triangle : SplitPolygon(mesh, p)) {
            starts.push_back(int(vertices.size()));
            oldPolygon.push_back(p);
            for (int corner : triangle) {
                vertices.push_back(mesh.GetPolygonVertex(p, corner));
                oldPolygonVertex.push_back(first + corner);
            }
        }
    }
    for (int i = 0; i < mesh.GetElementNormalCount(); ++i) {
        FbxLayerElementNormal& e = *mesh.GetElementNormal(i);
        Remap(e, oldPolygonVertex, oldPolygon,
              [&](const std::vector<int>& map) { RemapDirect(e.GetDirectArray(), map); });
    }
    for (int i = 0; i < mesh.GetElementUVCount(); ++i) {
        FbxLayerElementUV& e = *mesh.GetElementUV(i);
        Remap(e, oldPolygonVertex, oldPolygon,
              [&](const std::vector<int>& map) { RemapDirect(e.GetDirectArray(), map); });
    }
    for (int i = 0; i < mesh.GetElementMaterialCount(); ++i) {
        FbxLayerElementMaterial& e = *mesh.GetElementMaterial(i);
        // Material elements keep only indices; a direct one has nothing to move.
        Remap(e, oldPolygonVertex, oldPolygon, [](const std::vector<int>&) {});
    }
    mesh.PolygonStarts() = std::move(starts);
    mesh.PolygonVertices() = std::move(vertices);
}

} // namespace

bool FbxGeometryConverter::Triangulate(FbxScene* scene, bool replace, bool legacy)
{
    if (!scene)
        return false;
    bool ok = true;
    for (FbxMesh* mesh : scene->GetSrcObjects<FbxMesh>())
        ok = Triangulate(mesh, replace, legacy) != nullptr && ok;
    return ok;
}

FbxNodeAttribute* FbxGeometryConverter::Triangulate(FbxNodeAttribute* attribute, bool, bool)
{
    auto* mesh = dynamic_cast<FbxMesh*>(attribute);
    if (!mesh)
        return nullptr;
    if (!mesh->IsTriangleMesh())
        TriangulateMesh(*mesh);
    return mesh;
}
