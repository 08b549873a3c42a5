#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Mesh/Mesh2DVoxel.h"

namespace Quilvane {

class KqVariantMap;
struct TriangulateIO;

// Where a vertex lies on the mesh of another shape: three corners of a
// triangle of that mesh and the barycentric weights (summing to 1) that
// place the vertex as w0·P(c0) + w1·P(c1) + w2·P(c2). Prints and bound trims
// store each record as 32 little-endian bytes, in this field order.
struct TrianglePoint {
    // A vertex of the other mesh the writer associates with this one;
    // carried, not read here.
    uint32_t uiVertex = 0;
    uint32_t uiCorner[3] = {0, 0, 0};
    float fWeight[3] = {0.0f, 0.0f, 0.0f};
    uint32_t uiReserved = 0;

    static constexpr size_t kRecordSize = 32;
    // Field by field, little-endian; the reserved word is written 0 and not read.
    void ToBytes(uint8_t bytes[kRecordSize]) const;
    static TrianglePoint FromBytes(const uint8_t bytes[kRecordSize]);
};

// The flat mesh of a shape: rest positions in the shape's outline
// coordinates (millimetres), triangles, optional texture coordinates, an
// optional quad-dominant face list with its derived lists, per-vertex
// triangle points and a grid of the triangles for point location.
//
// Invariants kept by every operation here: baRest.size() == uiVertexCount2D,
// baTri.size() == 3 × uiTriangleCount, baTex is empty or has
// uiVertexCount2D entries, baQuad/baQuadEdge/baQuadTriangle hold 4, 8 and 3
// indices per face (empty when uiQuadCount is 0), every index is below
// uiVertexCount2D. Owners that write the public arrays keep them too.
// After a change of baRest or baTri the owner calls RebuildVoxels before
// locating points again.
class Mesh2D {
public:
    Mesh2D();
    // Reset, then SetFromTriangulation.
    Mesh2D(const TriangulateIO& triangulation, const bool* flip);
    // Reset, then takes the arrays (rest.size() vertices, triangles.size() / 3
    // triangles). An index at or beyond the vertex count, or a triangle array
    // whose length is not a multiple of 3, is a programming error.
    Mesh2D(std::vector<vec2> rest, std::vector<uint32_t> triangles);
    Mesh2D(const Mesh2D& other) = default;
    Mesh2D(Mesh2D&& other) noexcept = default;
    Mesh2D& operator=(const Mesh2D& other) = default;
    Mesh2D& operator=(Mesh2D&& other) noexcept = default;
    virtual ~Mesh2D();

    // --- Virtual operations ---
    // Recomputes baTex; nothing here (patterns, prints and button holes do it).
    virtual void UpdateTextureCoordinates(int* option);
    // Stores the wish for quads; shapes that never take quads store false.
    virtual void SetQuadMesh(bool quad);
    // The mesh types by index: 0 triangles, 1 quads.
    QStringList GetMeshTypeNames() const;
    // The requested type, not the faces of the current mesh: an undo record
    // reads it right after the change, before the remeshing that follows.
    int GetMeshType() const { return bQuadMesh ? 1 : 0; }
    // This mesh's request only; the remeshing follows from the caller.
    void SetMeshType(int type) { SetQuadMesh(type == 1); }
    // Point location with tolerance 1e-6: the hint triangle first, then the
    // grid. False (triangle −1) when not found.
    virtual bool Locate(const vec2& point, int32_t& triangle, vec3& barycentric);

    // --- Construction and reset ---
    // Both counts 0, every array empty, the quad wish from the application's
    // default mesh type, no box records, the grid cleared.
    void Reset();
    // Releases the arrays (triangles, positions, texture coordinates and quad
    // lists); the counts follow them to 0.
    void FreeBuffers();
    // No quads any more; the triangles stay.
    void ClearQuads();

    // --- Filling and copying ---
    // Points (converted to float) and triangles of a triangulation output;
    // with *flip the winding is reversed. Texture coordinates, quads,
    // triangle points and the grid stay as they are, except that texture
    // coordinates and triangle points of another vertex count are dropped.
    void SetFromTriangulation(const TriangulateIO& triangulation, const bool* flip);
    // Deep copy of counts, positions, triangles, texture coordinates, quads
    // (edge lists rebuilt) and triangle points; the quad wish, boxes and grid
    // stay. Nothing for null.
    void CopyFrom(const Mesh2D* source);
    // target (empty) receives the source's triangles and vertex count; the
    // positions are source + offset, or, with mirror, the mirrored copy
    // (CopyMirrored with the pivot).
    static void CopyPlaced(Mesh2D& target, const Mesh2D& source, const vec2& offset, const vec2& pivot, bool mirror);
    // Needs the source's counts here (asserted). Triangles with their winding
    // reversed; x' = 2·pivot.x − x + offset.x, y' = y + offset.y.
    void CopyMirrored(const Mesh2D& source, const vec2& pivot, const vec2& offset);
    // positions.size() must equal uiVertexCount2D (asserted).
    void SetRestPositions(const std::vector<vec2>& positions);
    // Takes the texture coordinates (empty or one per vertex, asserted);
    // nothing when they are the array held already.
    void ReplaceBuffer(std::vector<vec2>&& textureCoordinates);
    // u := −u for every texture coordinate.
    void MirrorTextureU();

    // --- Quad face lists ---
    // Edge slots and triangle faces from baQuad.
    void BuildQuadEdges();
    bool IsQuadMesh() const { return uiQuadCount > 0; }
    bool GetQuadMeshWish() const { return bQuadMesh; }
    // 4, 8 and 3 indices per entry, or null without quads.
    const uint32_t* GetQuadMesh() const;
    const uint32_t* GetQuadEdges() const;
    const uint32_t* GetQuadTriangles() const;
    // Quads, and the triangles left over beside them.
    uint32_t GetQuadCount() const { return uiQuadCount; }
    uint32_t GetQuadTriangleCount() const { return uiQuadTriangleCount; }

    // --- Other operations ---
    // Merges vertices closer than 1e-5 mm (and, with texture coordinates,
    // closer than 1e-5 in u, v). perVertex, when given and one per vertex, is
    // renumbered with them.
    void WeldCoincidentVertices(std::vector<int>* perVertex = nullptr);

    // Moves the fixed vertices (bit i of fixedBits[i / 32]) to their wanted
    // positions (one entry per vertex, read for fixed ones) in stepCount + 1
    // stages, relaxing the free vertices passCount times per stage.
    // vertexTriangles lists the triangles around each vertex. threadCount
    // workers run each parallel loop (below 1: half the processors, at least
    // one); the result does not depend on it. False, with nothing moved, when
    // the inputs do not fit the mesh.
    bool MorphCircumcentric(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                            const std::vector<std::vector<uint32_t>>& vertexTriangles, int stepCount, int passCount,
                            int threadCount = 0);
    bool MorphLaplacian(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                        const std::vector<std::vector<uint32_t>>& vertexTriangles, int stepCount, int passCount,
                        int threadCount = 0);
    // Half the processors, at least one.
    static int DefaultThreadCount();

    // --- Record ---
    // Keys "uiVertexCount2D", "uiTriangleCount", "baTri", "uiQuadCount",
    // "baQuad", "baTex" (with the flag), "baRest".
    void Save(KqVariantMap& map, bool withTexture) const;
    // A record without the positions or triangles its counts announce loads
    // as an empty mesh (with a warning line, true); an index at or beyond
    // the vertex count or a position that is not finite refuses the record
    // (warning, false, mesh unchanged). Quads without their array are
    // dropped with a warning.
    bool Load(const KqVariantMap& map);
    // The stream form of older files (little-endian, by format version).
    // False when the stream ends early, a count exceeds the bytes left or an
    // index is out of range; the mesh is then unchanged.
    bool LoadLegacy(FILE* file, int version);
    // The two halves; the topology sizes the vertex arrays (zero) so the
    // counts hold until the geometry fills them.
    bool LoadLegacyTopology(FILE* file, int version);
    bool LoadLegacyGeometry(FILE* file, int version);
    // The stream form read whole before the mesh takes it, so that the
    // reader of a larger record can refuse all of it with the mesh unchanged.
    struct LegacyBlock {
        uint32_t vertexCount = 0;
        uint32_t triangleCount = 0;
        std::vector<uint32_t> triangles;
        bool hasQuadBlock = false;
        uint32_t quadCount = 0;
        std::vector<uint32_t> quads;
        std::vector<vec2> tex;
        std::vector<vec2> rest;
    };
    // The halves into a block, false as LoadLegacy. Without keepTexture the
    // texture block is passed over and the coordinates stay zero.
    static bool ReadLegacyTopology(FILE* file, int version, LegacyBlock& block);
    static bool ReadLegacyGeometry(FILE* file, int version, LegacyBlock& block, bool keepTexture = true);
    // The mesh takes a block read whole (the block is emptied).
    void TakeLegacy(LegacyBlock& block);

    // --- Grid (Mesh2DGrid.cpp) ---
    // Box records and grid from baRest and baTri.
    void RebuildVoxels();
    // The boxes of the existing records from positions (one per vertex);
    // returns their mean size (mean of width and height).
    float ComputeTriangleBoxes(const std::vector<vec2>& positions);
    // Boxes from positions and the grid origin at their lowest corner,
    // without re-bucketing (valid after a translation).
    void ShiftGridOrigin(const std::vector<vec2>& positions);
    // The hint triangle (when in range) with the tolerance, then the grid.
    bool Locate(const vec2& point, int32_t& triangle, vec3& barycentric, float tolerance);
    bool FindInGrid(const vec2& point, int32_t& triangle, vec3& barycentric, float tolerance) const;
    // With fallBack, the nearest triangle of the point's bucket when no
    // triangle holds the point, accepted with fallBackTolerance.
    bool FindInGridOrNearest(const vec2& point, int32_t& triangle, vec3& barycentric, float tolerance, bool fallBack,
                             float fallBackTolerance) const;
    // Distance from the point to the mesh (0 inside) and the triangle (−1
    // for a mesh without triangles, distance then the largest float) with
    // the barycentric coordinates of the nearest point.
    float FindNearest(const vec2& point, int32_t& triangle, vec3& barycentric);
    // Tests triangle t (in range) with the tolerance: weights computable,
    // all ≥ 0, sum ≤ 1 (within the tolerance).
    bool TestTriangle(uint32_t t, const vec2& point, float tolerance, vec3& barycentric) const;
    const std::vector<Mesh2DTriangleBox>& GetTriangleBoxes() const { return arrTriangleBox; }
    const Mesh2DVoxel& GetVoxel() const { return voxel; }

    // The mesh data; owners read and fill these directly.
    uint32_t uiTriangleCount = 0;
    std::vector<vec2> baRest;
    std::vector<Mesh2DTriangleBox> arrTriangleBox;
    Mesh2DVoxel voxel;
    uint32_t uiVertexCount2D = 0;
    std::vector<uint32_t> baTri;
    std::vector<vec2> baTex;
    bool bQuadMesh = false;
    uint32_t uiQuadCount = 0;
    std::vector<uint32_t> baQuad;
    std::vector<uint32_t> baQuadEdge;
    uint32_t uiQuadTriangleCount = 0;
    std::vector<uint32_t> baQuadTriangle;
    std::vector<TrianglePoint> arrTrianglePoint;

private:
    template <typename Relax>
    bool Morph(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
               const std::vector<std::vector<uint32_t>>& vertexTriangles, int stepCount, int passCount, int threadCount,
               Relax relax);
    bool MorphInputsFit(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                        const std::vector<std::vector<uint32_t>>& vertexTriangles) const;
};

// The quad conversion of a triangulation into target. The quad remesher is
// not part of this build: the hook keeps the triangulation as plain
// triangles (no quads) and returns false; the quad wish stays as it is.
bool Quadrangulate(Mesh2D& target, int pointCount, const double* points, int triangleCount, const int* triangles,
                   int segmentCount, const int* segments, const int* segmentFlags);

} // namespace Quilvane
