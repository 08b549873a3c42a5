#include "Source/PatternEditor/Pattern/CurvedPattern.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/RayGeometry.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MeshExchange/ObjMesh.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/Line.h"

namespace Quilvane {

namespace {

// Bytes of the shortest triangle and rest angle of the old stream: counts
// read from it are bounded by them.
constexpr uint64_t kStreamTriangleBytes = 3 * sizeof(uint32_t);
constexpr uint64_t kStreamRestAngleBytes = sizeof(float);
// The most 3D vertices a stored curved pattern may announce: more is a
// damaged count, not a garment piece. A count is not backed by bytes of its
// own, and every vertex costs its position plus its triangle list, twice
// over while a record is written and read back.
constexpr uint32_t kMaxStoredVertexCount = 1u << 21;

bool HasVertices(const Mesh2D* mesh2D)
{
    return mesh2D != nullptr && mesh2D->uiVertexCount2D > 0;
}

} // namespace

CurvedPattern::CurvedPattern() = default;

CurvedPattern::CurvedPattern(const FabricKind& kind) : Pattern(kind) {}

CurvedPattern::CurvedPattern(const ObjLoader& loader)
{
    BuildFromObj(loader, nullptr);
}

CurvedPattern::CurvedPattern(const ObjLoader& loader, const ObjMesh& group)
{
    BuildFromObjGroup(loader, group, nullptr);
}

CurvedPattern::CurvedPattern(const ObjFileDescription& description, const Mesh2D& mesh2D)
{
    const ObjLoader loader(description.path, description.scale);
    if (!loader.IsLoaded()) {
        qCWarning(lcModel, "Curved pattern: %s could not be read: %s", qUtf8Printable(description.path),
                  qUtf8Printable(loader.GetError()));
        return;
    }
    BuildFromObj(loader, &mesh2D);
}

CurvedPattern::~CurvedPattern()
{
    ReleaseMatShape();
    mapSharedVertexIndex.clear();
}

void CurvedPattern::ReleaseMatShape()
{
    MatShape* shape = GetMatShape();
    matShape = nullptr;
    if (shape == nullptr)
        return;
    if (GetRenderMesh() == shape)
        SetRenderMesh(nullptr);
    shape->DecreaseReferCount();
    // The document's list deletes the shape itself when it owns its shapes.
    if (shape->GetReferCount() == 0)
        Library::GetInstance()->GetMaterialShapes().Erase(shape);
}

void CurvedPattern::ClearOutline()
{
    // The curved pattern has no outline: its current lists go empty, the
    // stores keep what they own.
    GetPointList().Clear(false);
    GetLineList().Clear(false);
}

void CurvedPattern::FinishBuild()
{
    bNeedsInitialPlacement = false;
    RefreshAfterMeshChange(GetWorldMatrix());
}

void CurvedPattern::BuildFromObj(const ObjLoader& loader, const Mesh2D* mesh2D)
{
    ObjLoader triangulated(loader);
    if (!triangulated.TriangulateMeshes()) {
        qCWarning(lcModel, "Curved pattern: the faces of %s cannot be triangulated",
                  qUtf8Printable(loader.GetFilePath()));
        return;
    }
    ClearOutline();
    if (HasVertices(mesh2D)) {
        if (!BuildMeshesFromObjAndMesh2D(triangulated, *mesh2D))
            qCWarning(lcModel, "Curved pattern: the 2D mesh has another triangle count than %s",
                      qUtf8Printable(loader.GetFilePath()));
    } else {
        BuildMeshesFromObjMeshes(triangulated, false);
    }
    FinishBuild();
}

void CurvedPattern::BuildFromObjGroup(const ObjLoader& loader, const ObjMesh& group, const Mesh2D* mesh2D)
{
    ClearOutline();
    if (HasVertices(mesh2D)) {
        if (!BuildMeshesFromObjAndMesh2D(loader, *mesh2D))
            qCWarning(lcModel, "Curved pattern: the 2D mesh has another triangle count than the group");
    } else {
        BuildMeshesFromObjGroup(loader, group);
    }
    FinishBuild();

    ReleaseMatShape();
    // The render shape fills the group's vertex map: it works on a copy, in
    // the triangles the 3D mesh was built from.
    ObjMesh renderGroup = group.Triangulated();
    auto* shape = new MatShape(loader, renderGroup, this, this);
    matShape = shape;
    SetRenderMesh(shape);
    Library::GetInstance()->GetMaterialShapes().push_back(shape);
    shape->IncreaseReferCount();
}

std::vector<uint32_t>& CurvedPattern::GetSharedVertexIndices(const CurvedPattern* other)
{
    return mapSharedVertexIndex[other];
}

void CurvedPattern::SetSharedVertexIndices(const CurvedPattern* other, std::vector<uint32_t>& indices)
{
    mapSharedVertexIndex[other] = indices;
    std::vector<uint32_t>().swap(indices);
}

std::vector<uint32_t> CurvedPattern::GetSharedVertices(const Pattern& other) const
{
    const auto* curved = dynamic_cast<const CurvedPattern*>(&other);
    const auto found = curved != nullptr ? mapSharedVertexIndex.find(curved) : mapSharedVertexIndex.end();
    return found != mapSharedVertexIndex.end() ? found->second : std::vector<uint32_t>();
}

MatShape* CurvedPattern::GetMatShape() const
{
    // The shape lives while the document lists it: it may die before the
    // pattern, and the cloth may have taken the render link from it while
    // it lives.
    if (matShape == nullptr)
        return nullptr;
    const SceneObjectVector<MatShape*>& shapes = Library::GetInstance()->GetMaterialShapes();
    return std::find(shapes.begin(), shapes.end(), matShape) != shapes.end() ? matShape : nullptr;
}

const vec3* CurvedPattern::GetRenderPositions() const
{
    const Shape* shape = GetMatShape() != nullptr ? matShape->GetShape() : nullptr;
    if (shape == nullptr || shape->GetPositionSource() < 0)
        return nullptr;
    return reinterpret_cast<const vec3*>(shape->GetPositionData());
}

uint32_t CurvedPattern::GetRenderVertexCount() const
{
    const Shape* shape = GetMatShape() != nullptr ? matShape->GetShape() : nullptr;
    if (shape == nullptr || shape->GetPositionSource() < 0 || shape->GetPositionData() == nullptr)
        return 0;
    return shape->GetVertexCount();
}

const vec3* CurvedPattern::GetMeshPositions3D() const
{
    return GetMatShape() != nullptr ? GetPositions() : nullptr;
}

uint32_t CurvedPattern::GetMeshVertexCount3D() const
{
    return GetMatShape() != nullptr && GetPositions() != nullptr ? GetOwnVertexCount() : 0;
}

MatMesh* CurvedPattern::GetRenderMesh(unsigned int index) const
{
    return GetMatShape() != nullptr ? matShape->GetMatMeshAt(index) : nullptr;
}

uint32_t CurvedPattern::GetRenderMeshCount(unsigned int index) const
{
    const MatMesh* mesh = GetRenderMesh(index);
    return mesh != nullptr ? mesh->GetIndexCount() : 0;
}

bool CurvedPattern::IsSelected() const
{
    return Element::IsSelected() || !setSelectedVertex.empty();
}

void CurvedPattern::Select()
{
    Element::SelectUnlessLinkedSelected();
}

void CurvedPattern::Deselect()
{
    Element::Deselect();
    setSelectedVertex.clear();
}

void CurvedPattern::DeselectPartial()
{
    Element::DeselectPartial();
    setSelectedVertex.clear();
}

void CurvedPattern::OnShapeChangedHook()
{
    // Only a mesh whose triangles each own their three 2D vertices can lay a
    // triangle flat without moving its neighbours.
    const uint32_t triangles = GetOwnTriangleCount();
    const uint32_t* corners = GetOwnTriangleIndices();
    if (triangles == 0 || corners == nullptr || uiVertexCount2D != 3 * triangles || baRest.size() < 3 * triangles)
        return;
    const vec3* points = GetPositions();
    const uint32_t pointCount = GetOwnVertexCount();
    if (points == nullptr)
        return;
    const auto linked = [this](uint32_t v) { return v < arrVertexLink.size() && !arrVertexLink[v].empty(); };
    for (uint32_t t = 0; t < triangles; ++t) {
        const uint32_t a = corners[3 * t];
        const uint32_t b = corners[3 * t + 1];
        const uint32_t c = corners[3 * t + 2];
        if (a >= pointCount || b >= pointCount || c >= pointCount)
            continue;
        if (!linked(a) && !linked(b) && !linked(c))
            continue;
        FlattenTriangle(points[a], points[b], points[c], baRest[3 * t], baRest[3 * t + 1], baRest[3 * t + 2]);
    }
}

void CurvedPattern::SetQuadMesh(bool /*quad*/)
{
    Mesh2D::SetQuadMesh(false);
}

void CurvedPattern::UpdateTextureCoordinates(int* /*option*/) {}

void CurvedPattern::UpdateTextureCoordinates(int /*face*/) {}

bool CurvedPattern::Locate(const vec2& /*point*/, int32_t& /*triangle*/, vec3& /*barycentric*/)
{
    return false;
}

Line* CurvedPattern::RemovePinAtVertex(uint32_t /*vertex*/, std::vector<Pin*>& /*previous*/)
{
    return nullptr;
}

bool CurvedPattern::ReadCurvedKeys(const KqVariantMap& map)
{
    bool complete = true;
    unsigned int vertexCount = 0;
    if (KqVariantMapGetUInt(map, "uiVertexCount3D", vertexCount)) {
        if (vertexCount <= kMaxStoredVertexCount) {
            SetVertexCount(vertexCount);
        } else {
            qCWarning(lcModel, "Curved pattern %s: %u 3D vertices are more than a pattern holds",
                      qUtf8Printable(GetName()), vertexCount);
            complete = false;
        }
    }
    std::vector<unsigned int> corners;
    if (KqVariantMapContains(map, "arrTri2Ver") && KqVariantMapGetArrayOf(map, "arrTri2Ver", corners)) {
        const uint32_t triangles = static_cast<uint32_t>(corners.size() / 3);
        corners.resize(static_cast<size_t>(triangles) * 3);
        if (NamesOwnVertices(corners)) {
            SetTriangles(corners);
        } else {
            qCWarning(lcModel, "Curved pattern %s: a stored triangle names a vertex it does not have",
                      qUtf8Printable(GetName()));
            complete = false;
        }
    }
    bool keep = GetKeepRestAngle();
    if (KqVariantMapGetBool(map, "bKeepRestAngle", keep))
        SetKeepRestAngle(keep);
    std::vector<float> angles;
    if (KqVariantMapContains(map, "arrBWRestAngle") && KqVariantMapGetArrayOf(map, "arrBWRestAngle", angles)) {
        if (std::all_of(angles.begin(), angles.end(), [](float a) { return std::isfinite(a); })) {
            GetRestAngles() = std::move(angles);
        } else {
            qCWarning(lcModel, "Curved pattern %s: a stored rest angle is not a number", qUtf8Printable(GetName()));
            complete = false;
        }
    }
    return complete;
}

bool CurvedPattern::KeepTrianglesInsideVertices()
{
    const uint32_t* corners = GetOwnTriangleIndices();
    if (corners == nullptr ||
        NamesOwnVertices(std::vector<uint32_t>(corners, corners + 3 * static_cast<size_t>(GetOwnTriangleCount()))))
        return true;
    // The pattern's record may have given the mesh fewer vertices than the
    // own keys announced.
    qCWarning(lcModel, "Curved pattern %s: its triangles name vertices the mesh does not have; they are dropped",
              qUtf8Printable(GetName()));
    SetTriangleCount(0);
    return false;
}

bool CurvedPattern::NamesOwnVertices(const std::vector<uint32_t>& corners) const
{
    const uint32_t count = GetOwnVertexCount();
    return std::all_of(corners.begin(), corners.end(), [count](uint32_t v) { return v < count; });
}

void CurvedPattern::WriteCurvedKeys(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(GetOwnVertexCount()));
    const uint32_t* corners = GetOwnTriangleIndices();
    const std::vector<unsigned int> list =
        corners != nullptr
            ? std::vector<unsigned int>(corners, corners + 3 * static_cast<size_t>(GetOwnTriangleCount()))
            : std::vector<unsigned int>();
    KqVariantMapInsert(map, "arrTri2Ver", KqVariantFromArrayOf(list));
    KqVariantMapInsert(map, "bKeepRestAngle", KqVariantFromBool(GetKeepRestAngle()));
    KqVariantMapInsert(map, "arrBWRestAngle", KqVariantFromArrayOf(GetRestAngles()));
}

bool CurvedPattern::LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options)
{
    const bool own = ReadCurvedKeys(map);
    const bool pattern = Pattern::LoadRecord(map, version, options);
    return KeepTrianglesInsideVertices() && pattern && own;
}

void CurvedPattern::SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores)
{
    WriteCurvedKeys(map);
    Pattern::SaveRecord(map, compactSteam, stores);
}

bool CurvedPattern::ReadLegacyCurvedFields(FILE* file)
{
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    if (!ReadStreamUInt32(file, vertexCount) || !ReadStreamUInt32(file, triangleCount))
        return false;
    if (!StreamCanHold(file, triangleCount, kStreamTriangleBytes)) {
        qCWarning(lcModel, "Curved pattern stream: %u triangles do not fit the stream", triangleCount);
        return false;
    }
    std::vector<uint32_t> corners(static_cast<size_t>(triangleCount) * 3);
    for (uint32_t& corner : corners) {
        if (!ReadStreamUInt32(file, corner))
            return false;
    }
    bool keep = true;
    uint32_t angleCount = 0;
    if (!ReadStreamBool(file, keep) || !ReadStreamUInt32(file, angleCount))
        return false;
    if (!StreamCanHold(file, angleCount, kStreamRestAngleBytes)) {
        qCWarning(lcModel, "Curved pattern stream: %u rest angles do not fit the stream", angleCount);
        return false;
    }
    std::vector<float> angles(angleCount);
    for (float& angle : angles) {
        if (!ReadStreamFloat(file, angle))
            return false;
    }
    if (vertexCount > kMaxStoredVertexCount ||
        !std::all_of(corners.begin(), corners.end(), [vertexCount](uint32_t v) { return v < vertexCount; })) {
        qCWarning(lcModel, "Curved pattern stream: a triangle names a vertex beyond the %u vertices", vertexCount);
        return false;
    }
    if (!std::all_of(angles.begin(), angles.end(), [](float a) { return std::isfinite(a); })) {
        qCWarning(lcModel, "Curved pattern stream: a rest angle is not a number");
        return false;
    }
    // Applied only once every field was read and checked: a cut or broken
    // stream changes nothing.
    SetVertexCount(vertexCount);
    SetTriangles(corners);
    SetKeepRestAngle(keep);
    GetRestAngles() = std::move(angles);
    return true;
}

bool CurvedPattern::WriteLegacyCurvedFields(FILE* file) const
{
    const uint32_t triangles = GetOwnTriangleCount();
    const uint32_t* corners = GetOwnTriangleIndices();
    bool ok = WriteStreamUInt32(file, GetOwnVertexCount()) && WriteStreamUInt32(file, corners ? triangles : 0);
    for (uint32_t i = 0; ok && corners != nullptr && i < 3 * triangles; ++i)
        ok = WriteStreamUInt32(file, corners[i]);
    const std::vector<float>& angles = GetRestAngles();
    ok = ok && WriteStreamBool(file, GetKeepRestAngle()) &&
         WriteStreamUInt32(file, static_cast<uint32_t>(angles.size()));
    for (size_t i = 0; ok && i < angles.size(); ++i)
        ok = WriteStreamFloat(file, angles[i]);
    return ok;
}

bool CurvedPattern::ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options)
{
    if (file == nullptr || !ReadLegacyCurvedFields(file))
        return false;
    return Pattern::ReadLegacyStream(file, version, options) && KeepTrianglesInsideVertices();
}

} // namespace Quilvane
