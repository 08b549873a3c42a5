#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;
class ObjLoader;
class ObjMesh;

// Result of a ray pick: u and v the weights of triangle corners 1 and 2, t
// the distance along the ray.
struct Mesh3DHit {
    float u = 0.0f;
    float v = 0.0f;
    float t = 0.0f;
};

// The 3D positions of a piece's cloth mesh and, when the piece has a 3D
// topology of its own, its triangle list. A piece without own triangles uses
// those of its 2D mesh: code that walks the 3D mesh goes through the virtual
// accessors, which a fabric shape overrides.
//
// The arrays are owned. `vertexCount` is always the number of allocated
// positions (0 when `positions` is null), `triangleCount` the number of
// allocated triangles (0 when `triangleIndices` is null).
class Mesh3D {
public:
    Mesh3D();
    virtual ~Mesh3D();
    // Deep copies of the own arrays (not through the virtual accessors).
    Mesh3D(const Mesh3D& other);
    Mesh3D& operator=(const Mesh3D& other);

    // Returns 0 here; a fabric shape picks its draped mesh.
    virtual int Pick(const vec3& origin, const vec3& direction, Mesh3DHit& hit);
    virtual uint32_t GetVertexCount() const { return vertexCount; }
    // Three indices per triangle, or null.
    virtual const uint32_t* GetTriangleIndices() const { return triangleIndices; }
    virtual uint32_t GetTriangleCount() const { return triangleCount; }
    // Resize the arrays to the count: kept entries stay, new ones are zero;
    // 0 frees the array. Shrinking the positions below the triangles'
    // indices is the caller's to avoid.
    virtual void SetVertexCount(uint32_t count);
    virtual void SetTriangleCount(uint32_t count);
    virtual bool HasTriangles() const { return triangleIndices != nullptr; }

    bool HasPositions() const { return positions != nullptr; }
    vec3* GetPositions() { return positions; }
    const vec3* GetPositions() const { return positions; }
    // Own triangles, not the 2D mesh's.
    uint32_t* GetOwnTriangleIndices() { return triangleIndices; }
    const uint32_t* GetOwnTriangleIndices() const { return triangleIndices; }
    uint32_t GetOwnVertexCount() const { return vertexCount; }
    uint32_t GetOwnTriangleCount() const { return triangleCount; }

    // Takes over the arrays (positions of count entries, 3 × triangles
    // indices); the previous arrays are freed.
    void SetPositions(std::vector<vec3> points);
    void SetTriangles(const std::vector<uint32_t>& indices);

    bool GetKeepRestAngle() const { return bKeepRestAngle != 0; }
    void SetKeepRestAngle(bool keep) { bKeepRestAngle = keep ? 1 : 0; }
    std::vector<float>& GetRestAngles() { return restAngles; }
    const std::vector<float>& GetRestAngles() const { return restAngles; }
    std::vector<uint32_t>& GetSpareIndices() { return spareIndices; }

    // Frees both arrays and empties the rest angles; with the arrays gone
    // the counts are 0.
    void FreeStorage();

    // Counts through the source's accessors (a piece without own triangles
    // copies as many positions as its 2D mesh has vertices; positions the
    // source does not hold are zero), triangles from its own list.
    void CopyFrom(const Mesh3D& source);
    // Nothing for a null source or one without positions; else count
    // positions (those beyond the source's zero) and the source's triangles
    // (none when one would name a vertex at or beyond count).
    void CopyWithVertexCount(const Mesh3D* source, uint32_t count);
    // Positions 0 to count − 1 mirrored in x about cx, then offset. The
    // source may be this mesh. Nothing when count is 0 or this mesh has no
    // positions; count is bounded by both meshes' positions.
    void MirrorFrom(const Mesh3D& source, uint32_t count, float cx, float cy, const vec3& offset);

    // Record keys "uiVertexCount3D", "baPos3D", "uiTriangleCount3D",
    // "baTriIndex3D".
    void Save(KqVariantMap& map) const;
    void SaveWithVertexCount(KqVariantMap& map, uint32_t count) const;
    // A count without its array, or an array shorter than its count, loads
    // that array empty (with a warning line); triangle indices at or beyond
    // the vertex count empty the triangle list the same way. Returns false
    // when something was refused.
    bool Load(const KqVariantMap& map);
    // As Load, the positions sized by the caller's count (version ≥ 1000,
    // asserted).
    bool LoadWithVertexCount(const KqVariantMap& map, int version, uint32_t count);

    // The old binary form: u32 count, 12 bytes per position, u32 triangle
    // count, u32 per index.
    bool SaveLegacy(FILE* file) const;

    // Builders from an imported OBJ model (the loader triangulated). The
    // mesh's used vertices renumbered in ascending file order.
    void BuildFromObjMesh(const ObjLoader& loader, const ObjMesh& mesh);
    // With simulationOnly: every simulation mesh (role 0) together, their
    // vertices renumbered; nothing without one. Else all positions and every
    // mesh's triangles in order.
    void BuildFromObjLoader(const ObjLoader& loader, bool simulationOnly);

protected:
    // Own copy of the positions.
    vec3* positions = nullptr;
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    uint32_t* triangleIndices = nullptr;
    uint8_t bKeepRestAngle = 1;
    std::vector<float> restAngles;
    std::vector<uint32_t> spareIndices;

private:
    bool LoadArrays(const KqVariantMap& map, uint32_t positionCount);
};

} // namespace Quilvane
