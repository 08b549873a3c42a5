/*
 * Stores polygon geometry with its layer elements and deformers, and answers questions about
 * single polygon corners. Polygons lie end to end in polygonVertices, with polygonStarts holding
 * the first corner of each, so a corner's position in that flat list is also its slot in data
 * mapped by polygon vertex. Building runs through BeginPolygon, AddPolygon and EndPolygon, which
 * keep the material and UV index arrays in step. Corner reads go through CornerDirectIndex, which
 * checks the corner before it asks the layer element. Deformers are held as plain pointers, which
 * ForgetObject drops.
 */
#include "Source/Fbx/Sdk/FbxMesh.h"

#include <algorithm>

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxMesh)
FBX_OBJECT_IMPLEMENT_CREATE(FbxShape)

namespace {

// Name of the UV set made when a UV index is set on a mesh without one.
constexpr const char* kDefaultUVSetName = "UVChannel_1";

// Only such an element has an index slot per corner, so AddPolygon and SetTextureUVIndex write UV
// indices to no other kind.
bool UsesIndexPerPolygonVertex(const FbxLayerElement& e)
{
    return e.GetMappingMode() == FbxLayerElement::eByPolygonVertex && e.GetReferenceMode() != FbxLayerElement::eDirect;
}

// The entry of e's direct array for a corner of a polygon, -1 when there is no
// element or no such corner.
int CornerDirectIndex(const FbxMesh& mesh, const FbxLayerElement* e, int polygon, int position)
{
    // GetPolygonVertex returns -1 for a bad polygon or position, so past this check the start
    // index used below is valid.
    const int controlPoint = mesh.GetPolygonVertex(polygon, position);
    if (!e || controlPoint < 0)
        return -1;
    return e->DirectIndexOf(controlPoint, mesh.GetPolygonVertexIndex(polygon) + position, polygon);
}

// The value e holds for a corner of a polygon; false when it holds none.
template <class T>
bool CornerValue(const FbxMesh& mesh, const FbxLayerElementTemplate<T>* e, int polygon, int position, T& value)
{
    const int direct = CornerDirectIndex(mesh, e, polygon, position);
    // DirectIndexOf does not look at the size of the direct array, so the upper bound is checked
    // here. GetAt alone would hide a bad index behind a default value.
    if (direct < 0 || direct >= e->GetDirectArray().GetCount())
        return false;
    value = e->GetDirectArray().GetAt(direct);
    return true;
}

} // namespace

// ---- FbxGeometryBase ----

void FbxGeometryBase::InitControlPoints(int count)
{
    controlPoints.assign(count < 0 ? 0 : size_t(count), FbxVector4(0, 0, 0));
}

void FbxGeometryBase::SetControlPointAt(const FbxVector4& point, int index)
{
    if (index < 0)
        return;
    // Writing past the end grows the array, and the points in between are set to the origin.
    if (index >= int(controlPoints.size()))
        controlPoints.resize(size_t(index) + 1, FbxVector4(0, 0, 0));
    controlPoints[size_t(index)] = point;
}

FbxVector4 FbxGeometryBase::GetControlPointAt(int index) const
{
    return index >= 0 && index < int(controlPoints.size()) ? controlPoints[size_t(index)] : FbxVector4(0, 0, 0);
}

FbxLayerElementNormal* FbxGeometryBase::CreateElementNormal()
{
    // The vector holds owning pointers, so the returned element keeps its address when more
    // elements are added.
    normals.push_back(std::make_unique<FbxLayerElementNormal>());
    return normals.back().get();
}

FbxLayerElementUV* FbxGeometryBase::CreateElementUV(const char* uvSetName)
{
    uvs.push_back(std::make_unique<FbxLayerElementUV>());
    uvs.back()->SetName(uvSetName);
    return uvs.back().get();
}

FbxLayerElementMaterial* FbxGeometryBase::CreateElementMaterial()
{
    materials.push_back(std::make_unique<FbxLayerElementMaterial>());
    return materials.back().get();
}

FbxLayerElementNormal* FbxGeometryBase::GetElementNormal(int index) const
{
    return index >= 0 && index < int(normals.size()) ? normals[size_t(index)].get() : nullptr;
}

FbxLayerElementUV* FbxGeometryBase::GetElementUV(int index) const
{
    return index >= 0 && index < int(uvs.size()) ? uvs[size_t(index)].get() : nullptr;
}

FbxLayerElementUV* FbxGeometryBase::GetElementUV(const char* uvSetName) const
{
    // A null or empty name means the first UV set, whereas a name that matches nothing gives null.
    if (!uvSetName || !*uvSetName)
        return GetElementUV(0);
    for (const auto& e : uvs)
        if (FbxString(e->GetName()) == uvSetName)
            return e.get();
    return nullptr;
}

FbxLayerElementMaterial* FbxGeometryBase::GetElementMaterial(int index) const
{
    return index >= 0 && index < int(materials.size()) ? materials[size_t(index)].get() : nullptr;
}

void FbxGeometryBase::RemoveElementMaterial(FbxLayerElementMaterial* element)
{
    // Erasing the owning pointer deletes the element, so the caller's pointer is dead afterwards.
    // An element of another geometry matches nothing and is untouched.
    materials.erase(
        std::remove_if(materials.begin(), materials.end(), [&](const auto& m) { return m.get() == element; }),
        materials.end());
}

void FbxGeometryBase::GetUVSetNames(std::vector<FbxString>& names) const
{
    names.clear();
    for (const auto& e : uvs)
        names.emplace_back(e->GetName());
}

// ---- FbxGeometry ----

int FbxGeometry::AddDeformer(FbxDeformer* deformer)
{
    if (!deformer)
        return -1;
    // Adding a deformer twice returns its existing index, which keeps the list free of duplicates.
    const auto it = std::find(deformers.begin(), deformers.end(), deformer);
    if (it != deformers.end())
        return int(it - deformers.begin());
    deformers.push_back(deformer);
    deformer->SetGeometry(this);
    deformer->JoinSceneOf(this);
    return int(deformers.size()) - 1;
}

bool FbxGeometry::RemoveDeformer(FbxDeformer* deformer)
{
    const auto it = std::find(deformers.begin(), deformers.end(), deformer);
    if (it == deformers.end())
        return false;
    deformers.erase(it);
    // The back pointer is cleared only while it still names this geometry, so a deformer that has
    // since been given to another one keeps its link.
    if (deformer->GetGeometry() == this)
        deformer->SetGeometry(nullptr);
    return true;
}

int FbxGeometry::GetDeformerCount(int type) const
{
    return int(std::count_if(deformers.begin(), deformers.end(),
                             [&](const FbxDeformer* d) { return d->GetDeformerType() == type; }));
}

FbxDeformer* FbxGeometry::GetDeformer(int index) const
{
    return index >= 0 && index < int(deformers.size()) ? deformers[size_t(index)] : nullptr;
}

FbxDeformer* FbxGeometry::GetDeformer(int index, int type) const
{
    // The index counts only deformers of the asked type, since the decrement runs only after the
    // type matches. With a skin followed by two blend shapes, index 1 of the blend shape type
    // skips the skin, falls to 0 at the first blend shape and returns the second.
    for (FbxDeformer* d : deformers)
        if (d->GetDeformerType() == type && index-- == 0)
            return d;
    return nullptr;
}

FbxBlendShapeChannel* FbxGeometry::GetBlendShapeChannel(int blendShapeIndex, int channelIndex) const
{
    // The lookup filters by type, which is what the static cast relies on.
    auto* blendShape = static_cast<FbxBlendShape*>(GetDeformer(blendShapeIndex, FbxDeformer::eBlendShape));
    return blendShape ? blendShape->GetBlendShapeChannel(channelIndex) : nullptr;
}

FbxAnimCurve* FbxGeometry::GetShapeChannel(int blendShapeIndex, int channelIndex, FbxAnimLayer* layer, bool create)
{
    FbxBlendShapeChannel* channel = GetBlendShapeChannel(blendShapeIndex, channelIndex);
    return channel ? channel->DeformPercent.GetCurve(layer, "", create) : nullptr;
}

void FbxGeometry::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxObject::ForEachReference(visit);
    for (FbxDeformer* d : deformers)
        visit(d);
}

void FbxGeometry::ForgetObject(FbxObject* other)
{
    FbxNodeAttribute::ForgetObject(other);
    // Only the pointer is compared and removed, so no entry is left pointing at an object that is
    // going away.
    deformers.erase(std::remove(deformers.begin(), deformers.end(), other), deformers.end());
}

// ---- FbxMesh ----

void FbxMesh::BeginPolygon(int material, int, int, bool)
{
    // A polygon still open is closed first, so EndPolygon may be left out between two polygons.
    if (inPolygon)
        EndPolygon();
    inPolygon = true;
    polygonStarts.push_back(int(polygonVertices.size()));
    // The new start is already in the list, so GetPolygonCount() - 1 is this polygon's slot. SetAt
    // fills skipped slots with 0: when only polygon 2 is given a material, polygons 0 and 1 read
    // as slot 0.
    if (material >= 0)
        if (FbxLayerElementMaterial* e = GetElementMaterial(); e &&
                                                               e->GetMappingMode() == FbxLayerElement::eByPolygon &&
                                                               e->GetReferenceMode() != FbxLayerElement::eDirect)
            e->GetIndexArray().SetAt(GetPolygonCount() - 1, material);
}

void FbxMesh::AddPolygon(int controlPointIndex, int textureUVIndex)
{
    if (!inPolygon)
        BeginPolygon();
    polygonVertices.push_back(controlPointIndex);
    // The same UV index goes to every UV element that is indexed by polygon vertex, in the slot of
    // the corner just added.
    if (textureUVIndex >= 0)
        for (int i = 0; i < GetElementUVCount(); ++i)
            if (FbxLayerElementUV* e = GetElementUV(i); UsesIndexPerPolygonVertex(*e))
                e->GetIndexArray().SetAt(int(polygonVertices.size()) - 1, textureUVIndex);
}

void FbxMesh::EndPolygon()
{
    if (!inPolygon)
        return;
    inPolygon = false;
    // A polygon that received no corners is taken back. The material entry that BeginPolygon may
    // have written goes with it, so that the next polygon does not inherit it.
    if (polygonStarts.back() == int(polygonVertices.size())) {
        polygonStarts.pop_back();
        if (FbxLayerElementMaterial* e = GetElementMaterial(); e &&
                                                               e->GetMappingMode() == FbxLayerElement::eByPolygon &&
                                                               e->GetIndexArray().GetCount() > GetPolygonCount())
            e->GetIndexArray().SetCount(GetPolygonCount());
    }
}

int FbxMesh::GetPolygonSize(int polygon) const
{
    if (polygon < 0 || polygon >= GetPolygonCount())
        return -1;
    // A polygon ends where the next one starts, and the last ends with the corner list. Starts {0,
    // 4} with 7 corners give sizes 4 and 3.
    const int end = polygon + 1 < GetPolygonCount() ? polygonStarts[size_t(polygon) + 1] : int(polygonVertices.size());
    return end - polygonStarts[size_t(polygon)];
}

int FbxMesh::GetPolygonVertexIndex(int polygon) const
{
    return polygon >= 0 && polygon < GetPolygonCount() ? polygonStarts[size_t(polygon)] : -1;
}

int FbxMesh::GetPolygonVertex(int polygon, int position) const
{
    const int size = GetPolygonSize(polygon);
    // An unknown polygon has size -1, so this one test rejects it too, before polygonStarts is
    // read.
    if (position < 0 || position >= size)
        return -1;
    return polygonVertices[size_t(polygonStarts[size_t(polygon)] + position)];
}

bool FbxMesh::GetPolygonVertexUV(int polygon, int position, const char* uvSetName, FbxVector2& uv, bool& unmapped) const
{
    // When nothing is found, uv keeps the value the caller passed in; unmapped is the reverse of
    // the result.
    unmapped = !CornerValue(*this, GetElementUV(uvSetName), polygon, position, uv);
    return !unmapped;
}

bool FbxMesh::GetPolygonVertexNormal(int polygon, int position, FbxVector4& normal) const
{
    return CornerValue(*this, GetElementNormal(), polygon, position, normal);
}

int FbxMesh::GetTextureUVIndex(int polygon, int position, FbxLayerElement::EType) const
{
    // The result is an entry of the first UV set's direct array, looked up through the index array
    // when the element uses one. It is not checked against the size of the direct array.
    return CornerDirectIndex(*this, GetElementUV(0), polygon, position);
}

void FbxMesh::SetTextureUVIndex(int polygon, int position, int uvIndex, FbxLayerElement::EType)
{
    if (GetPolygonVertex(polygon, position) < 0)
        return;
    FbxLayerElementUV* e = GetElementUV(0);
    // The set made here has the mapping that the check below asks for. An existing set with
    // another mapping is left unchanged and the index is dropped.
    if (!e) {
        e = CreateElementUV(kDefaultUVSetName);
        e->SetMappingMode(FbxLayerElement::eByPolygonVertex);
        e->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    }
    if (UsesIndexPerPolygonVertex(*e))
        e->GetIndexArray().SetAt(GetPolygonVertexIndex(polygon) + position, uvIndex);
}

bool FbxMesh::IsTriangleMesh() const
{
    // A mesh without polygons passes as a triangle mesh.
    for (int p = 0; p < GetPolygonCount(); ++p)
        if (GetPolygonSize(p) != 3)
            return false;
    return true;
}

void FbxMesh::ResetPolygons()
{
    // Control points and layer elements stay, so index arrays still describe the old corners until
    // they are rewritten. Clearing inPolygon keeps a later EndPolygon from reading the emptied
    // start list.
    polygonStarts.clear();
    polygonVertices.clear();
    inPolygon = false;
}

// ---- FbxShape ----

void FbxShape::ForgetObject(FbxObject* other)
{
    FbxGeometryBase::ForgetObject(other);
    // The channel is a plain back pointer, cleared here so that it does not outlive its target.
    if (channel == other)
        channel = nullptr;
}
