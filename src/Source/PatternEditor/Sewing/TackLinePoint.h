#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/HeldElement.h"

namespace Quilvane {

// One point of a tack line, fixed on a triangle of a pattern's mesh or of
// an avatar skin by barycentric coordinates (kept on the triangle). Without
// a mesh the point is unplaced.
class TackLinePoint : public Element {
public:
    // Point kinds, bit sets: free straight drawing, free curved drawing and
    // following pattern outlines; a junction carries both parts' bits.
    static constexpr int kStraight = 1;
    static constexpr int kCurve = 256;
    static constexpr int kOutline = 16;
    static constexpr int kStraightOutline = 17;
    static constexpr int kCurveOutline = 272;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    TackLinePoint();
    // On the mesh element (a pattern or an avatar skin controller).
    TackLinePoint(Element* mesh, int triangle, const vec3& barycentric, int type);
    // A new element with the other's placement, kind, indices and
    // collision-mesh fields; its reference count starts at 0.
    TackLinePoint(const TackLinePoint& other);
    TackLinePoint& operator=(const TackLinePoint&) = delete;
    ~TackLinePoint() override = default;

    // The mesh element while it exists; null when unplaced.
    Element* GetMesh() const { return mesh.Get(); }
    int GetTriangleIndex() const { return iTriIndex; }
    const vec3& GetBarycentric() const { return v3ABC; }
    // Placed on a mesh and triangle; the weights are moved onto the
    // triangle.
    void Place(Element* on, int triangle, const vec3& barycentric);
    // A mesh is set and the triangle is one of its triangles.
    bool IsPlaced() const;
    // The point on the mesh's current 3D surface; the origin when unplaced.
    vec3 GetPosition3D() const;
    // The position in its pattern's local 2D frame, (0, 0) off a pattern;
    // what survives a re-meshing of the pattern.
    const vec2& GetLocalPosition() const { return v2LocalPosition; }
    void UpdateLocalPosition();

    int GetPointType() const { return enPointType; }
    void SetPointType(int type) { enPointType = type; }
    // A pick point of kind straight, outline or their junction.
    bool IsAnchor() const;
    int GetPickPointIndex() const { return iPickPointIndex; }
    int GetDrawPointIndex() const { return iDrawPointIndex; }
    void SetPickPointIndex(int index) { iPickPointIndex = index; }
    void SetDrawPointIndex(int index) { iDrawPointIndex = index; }

    // For a point on the avatar: the collision mesh's index in the cloth
    // controller's collider list and its counts when the point was placed.
    uint32_t GetColMeshIndex() const { return uiColMeshIndex; }
    uint32_t GetColMeshTriangleCount() const { return uiColMeshTriangleCount; }
    uint32_t GetColMeshVertexCount() const { return uiColMeshVertexCount; }
    void SetColMesh(uint32_t index, uint32_t triangleCount, uint32_t vertexCount);

    // Holders: the draw lists and undo records. Releasing a point nobody
    // holds is a programming error.
    int GetRefCount() const { return iRefCount; }
    void AddRef() { ++iRefCount; }
    // The count left.
    int Release();

private:
    HeldElement mesh;
    int32_t iTriIndex = -1;
    vec3 v3ABC{0.0f, 0.0f, 0.0f};
    vec2 v2LocalPosition{0.0f, 0.0f};
    int32_t enPointType = kStraight;
    int32_t iPickPointIndex = -1;
    int32_t iDrawPointIndex = -1;
    uint32_t uiColMeshIndex = kNone;
    uint32_t uiColMeshTriangleCount = kNone;
    uint32_t uiColMeshVertexCount = kNone;
    int32_t iRefCount = 0;
};

} // namespace Quilvane
