#include "Source/Fbx/Sdk/FbxGeometryConverter.h"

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

void TriangulateMesh(FbxMesh& mesh)
{
    std::vector<int> starts, vertices, oldPolygonVertex, oldPolygon;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        const int size = mesh.GetPolygonSize(p);
        const int first = mesh.GetPolygonVertexIndex(p);
        // A fan from the first corner; polygons of fewer than three corners
        // have no triangle and are dropped.
        for (int c = 1; c + 1 < size; ++c) {
            starts.push_back(int(vertices.size()));
            oldPolygon.push_back(p);
            for (int corner : {0, c, c + 1}) {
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
