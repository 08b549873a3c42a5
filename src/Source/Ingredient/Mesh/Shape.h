#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ICopyVertexBufferHandler.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"
#include "Source/Ingredient/Source.h"

namespace Quilvane {

class ButtonHead;
class Controller;
class KqVariantMap;
class MatShape;
class Mesh;
class ObjLoader;
class ObjMesh;
class Pattern;
class PrintTexture;
class VertexBuffer;

// The render-side binding of a render vertex to a triangle of the
// simulated pattern mesh: the vertex sits at w0·P[i0] + w1·P[i1] + w2·P[i2].
struct ShapeBindingRecord {
    uint32_t reserved = 0;
    uint32_t vertex[3] = {0, 0, 0};
    float weight[3] = {0.0f, 0.0f, 0.0f};
    uint32_t padding = 0;
};
static_assert(sizeof(ShapeBindingRecord) == 32, "binding records are 32 bytes");

// A render shape of the scene (a mesh drawn in the 3D view): vertex
// attribute streams (Sources) and index lists (IndexedMeshes) addressing
// them. Its material shape places it in the scene and draws each index list
// with a material; the Library keeps and purges the document's shapes.
class Shape : public SceneObject, public ICopyVertexBufferHandler {
public:
    // Buffer slots: 0 positions, 1 normals, 2 colours, 3 onwards one per
    // texture-coordinate set.
    static constexpr int kBufferSlots = 8;
    static constexpr int kFirstTexCoordSlot = 3;

    Shape();
    ~Shape() override;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    // --- Builders (each starts from the new, empty Shape). ---
    // The OBJ loader's groups: with renderGroupsOnly the plain groups,
    // compacted to the positions they use and welded; else every group.
    Shape(const ObjLoader& loader, bool renderGroupsOnly);
    // Triangle lists sharing one index for all attributes; normals computed
    // when none are given (null), texture coordinates optional.
    void BuildFromArrays(uint32_t n, const float* positions, const float* normals, const float* texCoords,
                         const std::vector<uint32_t>& indexCounts, const std::vector<const uint32_t*>& indexArrays);
    // A copy of other's geometry through the array builder (the two maps
    // are not copied).
    void CopyFrom(const Shape& other);
    // Sides: 0 both faces, 1 front only, 2 back only.
    void MergeShapes(const std::vector<const Shape*>& shapes, int sides);

    // --- Element overrides. ---
    mat4 GetMatrix() const override;
    // "listSource", the source indices, "listIndexedMesh" and the
    // render-to-physical map; the element name is not saved.
    void Save(KqVariantMap& map) override;
    void Load(const KqVariantMap& map) override;
    // False when the record was refused (a stream or index list of the
    // wrong size, an index past its Source): the Shape is then left empty.
    bool LoadRecord(const KqVariantMap& map, int version);

    // --- Queries overridden by cloth shapes. ---
    // 0 no culling, 1 back faces, 2 front faces.
    virtual int GetCullMode() const { return 0; }
    virtual PrintTexture* GetPrintTexture() const { return nullptr; }
    virtual Pattern* GetPattern() const { return nullptr; }
    virtual Pattern* GetTexturePattern() const { return nullptr; }
    virtual Pattern* GetSimulatedPattern() const { return nullptr; }
    // Asserts a 3-component source below the source count.
    virtual void SetPositionSource(int index);

    // --- Vertex hand-off (the render layer draws through these). ---
    void CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyNormals(int n, int m, int k, int componentBytes, const float* data) override;

    // --- Non-virtual operations. ---
    void Reset();
    void SetOwner(MatShape* matShape) { owner = matShape; }
    MatShape* GetOwner() const { return owner; }
    Controller* GetController() const { return controller; }
    void SetController(Controller* value) { controller = value; }

    SuperVector<Source*>& GetSources() { return sources; }
    const SuperVector<Source*>& GetSources() const { return sources; }
    // Null for an index that is negative or past the source count.
    Source* GetSource(int index) const;
    SuperVector<IndexedMesh*>& GetIndexedMeshes() { return indexedMeshes; }
    const SuperVector<IndexedMesh*>& GetIndexedMeshes() const { return indexedMeshes; }
    // Takes ownership.
    void AddSource(Source* source);
    void AddIndexedMesh(IndexedMesh* mesh);

    void SetPositions(uint32_t n, const float* data);
    void SetPositions(const std::vector<vec3>& points);
    // Normal source 1: copied when data is given, zero otherwise.
    void SetNormals(uint32_t n, const float* data);
    void AddNormalSource(uint32_t n) { SetNormals(n, nullptr); }
    void AddTexCoords(uint32_t n, const float* data);
    void AddTexCoords(const std::vector<vec2>& coordinates);
    void SetNormalSource(int index);
    void SetColorSource(int index);
    int GetPositionSource() const { return positionSource; }
    int GetNormalSource() const { return normalSource; }
    int GetColorSource() const { return colorSource; }
    float* GetPositionData() const;
    float* GetNormalData() const;

    uint32_t GetVertexCount() const;
    uint32_t GetNormalCount() const;
    // Two-component sources that are neither the position, normal nor
    // colour source, in source order.
    int GetTexCoordSourceCount() const;
    // Index of the k-th texture-coordinate source in the sources, or -1.
    int GetTexCoordSourceIndex(int k) const;
    uint32_t GetTexCoordCount(int k) const;
    float* GetTexCoordData(int k) const;
    // The data of the k-th texture-coordinate source; null when there are
    // fewer (a colour stream of two components is none).
    float* FindTexCoordSource(int k) const { return GetTexCoordData(k); }
    void SetTexCoordPurpose(int k, uint32_t purpose);

    // Per render vertex: the source vertex it was made from (saved).
    std::vector<uint32_t>& GetRenderToPhysicalMap() { return renderToPhysical; }
    const std::vector<uint32_t>& GetRenderToPhysicalMap() const { return renderToPhysical; }
    // Per render vertex: the simulated pattern vertex that drives it.
    std::vector<uint32_t>& GetRenderToPatternMap() { return renderToPattern; }
    const std::vector<uint32_t>& GetRenderToPatternMap() const { return renderToPattern; }
    std::vector<ShapeBindingRecord>& GetBindingRecords() { return bindingRecords; }
    const std::vector<ShapeBindingRecord>& GetBindingRecords() const { return bindingRecords; }

    using SceneObject::Scale;
    using SceneObject::Translate;
    mat4 GetInverseMatrix() const;
    float GetMin(int axis) const;
    float GetMax(int axis) const;
    vec3 GetCenter() const override;
    float GetExtent(int axis) const;
    float GetTransformedExtent(int axis, const mat4& matrix) const;
    void Scale(float s);
    void ScaleAxis(float s, int axis);
    void ScaleToExtent(int axis, float extent);
    void Translate(const vec3& v);
    void MoveCenterTo(const vec3& p);
    void TransformPositions(const mat3& m);
    void Transform(const mat4& m) override;
    void NegateAxis(int axis);
    void FlipWinding();
    void ClearNormals();

    // --- Welding and geometry. ---
    // Welds every IndexedMesh that is not yet unified: every distinct
    // combination of attribute indices becomes one render vertex.
    void UpdateGeometry(bool showProgress);
    // True when every mesh is triangles afterwards.
    bool Triangulate();
    void UnifyIndices();
    // Area-weighted vertex normals.
    void ComputeNormals(bool clear, bool normalise);
    // A normal shorter than 1e-5 becomes (1, 0, 0).
    void NormalizeNormals();

    // --- Convex hull (ShapeConvexHull.cpp). ---
    // The convex hull of the shapes' positions, each taken through its
    // matrix (identity where matrices is shorter), as a triangle mesh put
    // into out; false (out untouched) when the points span no volume.
    static bool BuildConvexHullMesh(const std::vector<Shape*>& shapes, const std::vector<mat4>& matrices, Mesh& out);

    // --- Buffer objects (only with a buffer backend and VBOs on). ---
    void CreateVertexBuffers();
    void DeleteVertexBuffers();
    VertexBuffer* GetShapeBuffer(int slot) const;
    const std::array<VertexBuffer*, kBufferSlots>& GetShapeBuffers() const { return shapeBuffers; }

    // --- Per-frame vertex updates (ShapeVertexUpdates.cpp). ---
    // Positions are written in the Shape's own frame (through
    // GetInverseMatrix) and the matching buffers marked for re-upload. The
    // loops run on the thread count of the user's simulation setting.
    // Render vertex i takes simulated vertex render-to-pattern[i] of the
    // pattern; vertices whose map entry lies past the points keep their place.
    void UpdatePositionsFromPattern(const Pattern* pattern);
    // In place of UpdatePositionsFromPattern for a button: the button
    // recomputes and applies its placement on face 0 at a fresh point (its
    // render mesh is drawn through that placement, so the positions here
    // stay). False while no placement computation is installed.
    bool UpdateButtonPlacement(ButtonHead& button);
    void UpdatePositionsFromPoints(const vec3* points, uint32_t count);
    // Render vertex i takes source vertex render-to-physical[i] of the count
    // given; normals (optional) follow the same map.
    void FollowPhysicalVertices(const vec3* positions, const vec3* normals, uint32_t count);
    // Hands the mesh to a skin controller: triangulates every list (false,
    // and nothing handed, when one stays other than triangles), copies the
    // positions and the triangles' position indices, with rebuildNormals
    // makes a fresh normal stream shared by the position indices, and makes
    // the identity render-to-physical map when there is none.
    bool ExportTriangleMesh(Controller* controllerToUse, std::vector<float>& positions,
                            std::vector<uint32_t>& triangles, bool rebuildNormals);
    // Positions between shapeA at timeA and shapeB at timeB (the nearer
    // shape's positions and normals outside the interval); shapes of another
    // vertex count change nothing.
    void BlendPositions(const Shape& shapeA, float timeA, const Shape& shapeB, float timeB, float time);
    // Scales, turns and places a stitch model (along its y axis, thickness
    // along z) onto the quadrilateral c0..c3 of the pattern plane, 0.1 above
    // it. False, and nothing changed, for a degenerate quadrilateral or a
    // model without extent on an axis.
    bool FitToRectangle(const std::vector<vec2>& corners);
    // A print lying on a simulated pattern with a mesh of its own: each
    // render vertex from its binding record (a point and a normal weighted
    // over a simulated triangle), as one front layer, two layers (vertex
    // i + n copies vertex i: side 0 under cloth render mode 0) or one back
    // layer (side 2 under render mode 0); then pushed along its normal by
    // offsets (one per vertex, optional) and the normals recomputed.
    virtual void UpdateFromCloth(int side, const float* offsets, int renderMode);

protected:
    // The sources replaced wholesale (welding); the old ones are deleted.
    void ReplaceSources(std::vector<Source*> replacement);
    // The groups as index lists over the loader's positions, or, compacted,
    // over only the positions they use (ascending file order; the file
    // index -> compact index map into compaction when given). Faces with an
    // index outside the positions are left out whole.
    void BuildFromObjGroups(const ObjLoader& loader, const std::vector<const ObjMesh*>& groups, bool compact,
                            std::map<int, int>* compaction);
    // The welding of UpdateGeometry; withPatternMap also rebuilds the
    // render-to-pattern map the way the render-to-physical map is rebuilt.
    void Weld(bool showProgress, bool withPatternMap);

    MatShape* owner = nullptr;
    SuperVector<Source*> sources{true};
    std::array<VertexBuffer*, kBufferSlots> shapeBuffers{};
    std::vector<uint32_t> renderToPhysical;
    std::vector<uint32_t> renderToPattern;
    std::vector<ShapeBindingRecord> bindingRecords;
    Controller* controller = nullptr;
    int positionSource = -1;
    int normalSource = -1;
    int colorSource = -1;
    SuperVector<IndexedMesh*> indexedMeshes{true};
};

// Buffer invalidation: each does nothing when the buffer is missing.
void InvalidatePositionVertexBuffer(IndexedMesh* drawable);
void InvalidateNormalVertexBuffer(IndexedMesh* drawable);
void InvalidateColorVertexBuffer(IndexedMesh* drawable);
void InvalidateTexCoordVertexBuffers(IndexedMesh* drawable);
void InvalidateIndexBuffer(IndexedMesh* drawable);
void InvalidateShapePositionBuffer(Shape* shape);
void InvalidateShapeNormalBuffer(Shape* shape);
void InvalidateShapeColorBuffer(Shape* shape);
void InvalidateShapeTexCoordBuffers(Shape* shape);

} // namespace Quilvane
