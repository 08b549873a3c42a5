#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/SuperVector.h"
#include "Source/PatternEditor/UVTransformer.h"

namespace Quilvane {

class IndexedMesh;
class MatShape;
class Material;
class PrintOverlayMatMesh;
class Texture;

// Which MatMesh class a MatShape uses for all of its meshes; any other value
// is taken as a plain mesh.
enum MatMeshType : int {
    MAT_MESH_PATTERN = 0,
    MAT_MESH_TRIM = 1,
    MAT_MESH_PRINT_OVERLAY = 2,
    MAT_MESH_PLAIN = 3
};

// A pick on a piece's cloth: the 3D mesh triangle hit (−1 for none), the
// weights of its second and third corners, the hit point, and the corner
// with the largest weight.
struct ClothPickRecord {
    int32_t triangle = -1;
    vec2 barycentric{0.0f, 0.0f};
    vec3 point{0.0f, 0.0f, 0.0f};
    int32_t vertex = -1;
};

// One write of a per-corner vertex reference: the corner (a place in the
// indexed mesh's index list) whose vertex takes the source of that number.
struct VertexReferenceWrite {
    uint32_t corner;
    uint32_t source;
};

// One drawn part of a MatShape: an indexed mesh of the shape's geometry and
// the material it is drawn with. The mesh always has a material and holds one
// reference of it (and of its extra texture); letting go never deletes, the
// Library's purge does.
class MatMesh : public Element, public UVTransformer {
public:
    // A null material takes a new default material from the Library.
    explicit MatMesh(MatShape* owner = nullptr, IndexedMesh* indexedMesh = nullptr, Material* material = nullptr);
    MatMesh(const MatMesh&) = delete;
    MatMesh& operator=(const MatMesh&) = delete;
    // Lets go of the material and the extra texture; deletes the overlays.
    ~MatMesh() override;

    // The material whatever the face asked.
    Material* GetMaterial(const unsigned int& face) override;
    Material* GetMaterial() const { return material; }
    // Lets go of the old material and holds the given one, or a new default
    // material of the Library when null.
    void SetMaterial(Material* newMaterial);
    // Sets owner and indexed mesh, then the material as SetMaterial does.
    void Reset(MatShape* newOwner, IndexedMesh* newIndexedMesh, Material* newMaterial);
    // The material takes the texture: it replaces a texture of the same kind;
    // a new kind is added only when the mesh has texture coordinates.
    void AddTexture(Texture* texture);
    // Kind 0 removes the base-colour textures; another kind those of the kind.
    void RemoveTextures(int type);
    void ClearTextures();

    // Drawn with a pattern mesh's material while the mesh is drawn; one
    // reference is held.
    Texture* GetExtraTexture() const { return extraTexture; }
    void SetExtraTexture(Texture* texture);

    // The mesh itself for any index.
    MatMesh* GetMatMesh(const unsigned int& index) override;

    MatShape* GetMatShape() const { return owner; }
    IndexedMesh* GetIndexedMesh() const { return indexedMesh; }

    // Whether the geometry carries texture coordinates (a new texture kind
    // needs them); the builders set it from the indexed mesh.
    bool HasTexCoords() const { return hasTexCoords; }
    void SetHasTexCoords(bool on) { hasTexCoords = on; }
    // Whether the shape's geometry is run by a cloth controller; the builders
    // set it from the shape.
    bool IsClothSimulated() const { return clothSimulated; }
    void SetClothSimulated(bool on) { clothSimulated = on; }
    // Simulated cloth, or a trim.
    virtual bool IsClothOrTrim() const { return clothSimulated; }

    uint32_t GetDisplayState() const { return displayState; }
    void SetDisplayState(uint32_t state) { displayState = state; }
    bool IsReinforced() const { return bReinforced; }
    void SetReinforced(bool on) { bReinforced = on; }
    float GetTransparentAlpha() const { return fTransparentAlpha; }
    void SetTransparentAlpha(float alpha) { fTransparentAlpha = alpha; }

    vec3 GetPickedWorldPoint() const { return pickedWorldPoint; }
    int32_t GetPickedTriangle() const { return pickedTriangle; }
    vec2 GetPickedBarycentric() const { return pickedBarycentric; }
    int32_t GetPickedVertex() const { return pickedVertex; }
    void SetPicked(const vec3& worldPoint, int32_t triangle, const vec2& barycentric, int32_t vertex);
    void ClearPicked();

    // --- Face geometry: what the face draws of its shape's vertices. ---
    // Fills the face's buffers: vertexCount vertices (texture coordinates
    // beyond it are dropped) and its triangle indices, three a triangle.
    virtual void SetGeometry(uint32_t vertexCount, const std::vector<vec2>& textureCoordinates,
                             const std::vector<uint32_t>& indices);
    uint32_t GetGeometryVertexCount() const { return geometryVertexCount; }
    const std::vector<vec2>& GetGeometryTexCoords() const { return geometryTexCoords; }
    const std::vector<uint32_t>& GetGeometryIndices() const { return geometryIndices; }
    // Set by SetGeometry; the renderer uploads the buffers and clears it.
    bool IsGeometryChanged() const { return geometryChanged; }
    void SetGeometryChanged(bool on) { geometryChanged = on; }

    // --- Picking on the piece's cloth (a PatternMatMesh). ---
    // The triangle of the piece's 3D mesh that the ray from start to end
    // hits first: its weights, the hit point and the corner of the largest
    // weight go into the record and into the mesh's picked state. −1 (and
    // the picked state cleared) when nothing is hit or the mesh draws no
    // piece.
    virtual int32_t PickTriangle(const vec3& start, const vec3& end, ClothPickRecord& record);
    // Hands the picked triangle (folded into the front range of a mesh
    // stored front and back) and vertex to the document's cloth controller.
    // The mesh must draw a piece (asserted).
    void ReportPick(const ClothPickRecord& record);

    SuperVector<PrintOverlayMatMesh*>& GetOverlaysA() { return overlaysA; }
    SuperVector<PrintOverlayMatMesh*>& GetOverlaysB() { return overlaysB; }

    std::vector<uint32_t>& GetEdges() { return edges; }
    std::vector<std::vector<uint32_t>>& GetEdgeTriangles() { return edgeTriangles; }
    const std::vector<vec2>& GetUnifiedUVs() const { return arrUnifiedUVs; }
    // The first count pairs of the array.
    void SetUnifiedUVs(const vec2* uvs, uint32_t count);

    // The mesh as a print overlay; null for the other classes.
    virtual PrintOverlayMatMesh* AsPrintOverlay() { return nullptr; }
    virtual int GetMeshType() const { return MAT_MESH_PLAIN; }

    // --- Display and picking (MatMeshDisplay.cpp). ---
    // Clears the selected flag and the picked triangle and vertex.
    void Deselect() override;
    // The corner of a picked triangle nearest the point of barycentric
    // (u, v), whose first-corner weight is w = 1 − u − v: 0 when u and v are
    // both below w; else 1 when u is above w and v; else 2.
    static int NearestPickedCorner(float u, float v);
    // Takes a ray hit of the triangle (−1: none) into the picked fields; the
    // picked vertex is the nearest corner's entry of the index list (−1 past
    // its end). Returns the first-corner weight, 0 without a hit.
    float TakePickedHit(int32_t triangle, const vec2& barycentric, const vec3& worldPoint, const uint32_t* indices,
                        uint32_t indexCount);
    // The corner drawn in the place of corner i when the winding is swapped:
    // the second and third corners of each triangle trade places.
    static uint32_t SwappedWindingCorner(uint32_t corner);
    // Which corner takes which source, for a pattern mesh: corner i takes
    // source index i, with swapped winding unless the mode is 0 or 2.
    static std::vector<VertexReferenceWrite> PatternReferenceWrites(uint32_t count, const uint32_t* sourceIndices,
                                                                    int mode);
    // The same for a print overlay: modes 0, 1, 3 and 4 write straight;
    // modes 3 and 5 write a second, swapped layer, from corner count (3) or
    // over the first (5); mode 2 writes nothing.
    static std::vector<VertexReferenceWrite> PrintOverlayReferenceWrites(uint32_t count, const uint32_t* sourceIndices,
                                                                         int mode);
    // Unified coordinates of a trim laid into an atlas cell: entry k is
    // ((frac(u) · width + origin.x) / size, (frac(v) · height + origin.y) /
    // size), frac dropping the part towards zero.
    static std::vector<vec2> UnifiedUVsInCell(const vec2* texCoords, uint32_t count, const vec2& origin, float height,
                                              float width, float size);
    // The silhouette style lines of a triangle mesh, as end-point pairs in
    // model-transformed space: every edge of exactly two triangles whose
    // view-space face normals' z components do not share a sign, each end
    // pulled one unit towards the eye. edgeVertices holds two vertex indices
    // per edge, trianglesOfEdges the triangles of each edge.
    static std::vector<vec3> StyleLineSilhouette(const vec3* positions, uint32_t positionCount, const uint32_t* indices,
                                                 uint32_t indexCount, const std::vector<uint32_t>& edgeVertices,
                                                 const std::vector<std::vector<uint32_t>>& trianglesOfEdges,
                                                 const mat4& model, const mat4& view);

    // --- Record (MatShapeRecord.cpp); the same for every mesh class. ---
    // The material, the reinforced flag and the alpha; the unified UVs and
    // the UV transform where their feature switches are on.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Takes a loaded material (or a new default one), owner and indexed
    // mesh; absent keys keep the current values; the UV transform is valid
    // exactly when the record holds it.
    virtual void Load(const KqVariantMap& map, unsigned int version, MatShape* owner, IndexedMesh* indexedMesh,
                      const QString& path);

private:
    void ReleaseMaterial();

    MatShape* owner = nullptr;
    Texture* extraTexture = nullptr;
    IndexedMesh* indexedMesh = nullptr;
    Material* material = nullptr;
    vec3 pickedWorldPoint{0.0f, 0.0f, 0.0f};
    int32_t pickedTriangle = -1;
    vec2 pickedBarycentric{0.0f, 0.0f};
    int32_t pickedVertex = -1;
    SuperVector<PrintOverlayMatMesh*> overlaysA{true};
    SuperVector<PrintOverlayMatMesh*> overlaysB{true};
    uint32_t displayState = 0;
    bool bReinforced = false;
    float fTransparentAlpha = 0.5f;
    std::vector<uint32_t> edges;
    std::vector<std::vector<uint32_t>> edgeTriangles;
    std::vector<vec2> arrUnifiedUVs;
    uint32_t geometryVertexCount = 0;
    std::vector<vec2> geometryTexCoords;
    std::vector<uint32_t> geometryIndices;
    bool geometryChanged = false;
    bool hasTexCoords = true;
    bool clothSimulated = false;
};

// The cloth surface of a pattern piece.
class PatternMatMesh : public MatMesh {
public:
    using MatMesh::MatMesh;
    int GetMeshType() const override { return MAT_MESH_PATTERN; }
};

// A mesh of a trim (button, zipper slider, bound trim).
class TrimMatMesh : public MatMesh {
public:
    using MatMesh::MatMesh;
    bool IsClothOrTrim() const override { return true; }
    int GetMeshType() const override { return MAT_MESH_TRIM; }
};

// A cloth surface whose source is not a pattern: a print or a buttonhole
// drawn over a pattern, or a thick region.
class PrintOverlayMatMesh : public MatMesh {
public:
    PrintOverlayMatMesh(MatShape* owner = nullptr, IndexedMesh* indexedMesh = nullptr, Material* material = nullptr,
                        bool isButtonHole = false, bool isThickRegion = false);

    bool IsButtonHole() const { return isButtonHole; }
    bool IsThickRegion() const { return isThickRegion; }
    PrintOverlayMatMesh* AsPrintOverlay() override { return this; }
    int GetMeshType() const override { return MAT_MESH_PRINT_OVERLAY; }

private:
    // Per-corner vertex references, filled when the overlay is drawn.
    std::vector<uint32_t> vertexSources;
    std::vector<uint32_t> vertexSourceIndices;
    uint32_t vertexReferenceCount = 0;
    bool isButtonHole = false;
    bool isThickRegion = false;
};

// A new mesh of the class the type code names (other codes: a plain mesh).
MatMesh* CreateMatMesh(int meshType, MatShape* owner, IndexedMesh* indexedMesh, Material* material);

} // namespace Quilvane
