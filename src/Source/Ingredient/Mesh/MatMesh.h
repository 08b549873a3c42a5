#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/IRenderableObject.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/Ingredient/Material/UVTransformer.h"

namespace Quilvane {

class Camera;
class IndexedMesh;
class MatShape;
class Material;
class Pattern;
class PrintOverlayMatMesh;
class PrintTexture;
class Shape;
class Texture;
class Transformer3D;

// Which MatMesh class a MatShape uses for all of its meshes; any other value
// is taken as a plain mesh.
enum MatMeshType : int { MAT_MESH_PATTERN = 0, MAT_MESH_TRIM = 1, MAT_MESH_PRINT_OVERLAY = 2, MAT_MESH_PLAIN = 3 };

// A pick on a piece's cloth: the 3D mesh triangle hit (−1 for none), the
// weights of its second and third corners, the hit point, and the corner
// with the largest weight.
// An axis-aligned box of world positions: the maximum corner, then the
// minimum corner. The empty box has −FLT_MAX in every maximum and FLT_MAX in
// every minimum component.
struct WorldBoundingBox {
    vec3 max;
    vec3 min;
};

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
class MatMesh : public Element, public IRenderableObject, public UVTransformer {
public:
    // A null material takes a new default material from the Library.
    explicit MatMesh(MatShape* owner = nullptr, IndexedMesh* indexedMesh = nullptr, Material* material = nullptr);
    MatMesh(const MatMesh&) = delete;
    MatMesh& operator=(const MatMesh&) = delete;
    // Lets go of the material and the extra texture; deletes the overlays.
    ~MatMesh() override;

    // The material whatever the face asked.
    Material* GetMaterial(const unsigned int& face) override;
    Material* GetMaterial() const override { return material; }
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
    IndexedMesh* GetIndexedMesh() const override { return indexedMesh; }
    unsigned int GetID() const override { return Element::GetID(); }

    // Whether the geometry carries texture coordinates (a new texture kind
    // needs them); the builders set it from the indexed mesh.
    bool HasTexCoords() const { return hasTexCoords; }
    void SetHasTexCoords(bool on) { hasTexCoords = on; }
    // Whether the shape's geometry is run by a cloth controller; the builders
    // set it from the shape.
    bool IsClothSimulated() const { return clothSimulated; }
    void SetClothSimulated(bool on) { clothSimulated = on; }
    // Whether the indexed mesh's shape is run by a controller (simulation
    // or skin).
    bool IsShapeSimulated() const;
    // Simulated cloth, or a trim.
    virtual bool IsClothOrTrim() const { return IsShapeSimulated(); }

    uint32_t GetDisplayState() const override { return displayState; }
    void SetDisplayState(uint32_t state) { displayState = state; }
    bool IsReinforced() const override { return bReinforced; }
    void SetReinforced(bool on) { bReinforced = on; }
    float GetTransparentAlpha() const override { return fTransparentAlpha; }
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

    // --- Place in the scene. ---
    // The owner's parent node; null without owner or under another kind of
    // node.
    Transformer3D* GetTransformer3D() const;
    // The owning node's world matrix; identity without one.
    mat4 GetMatrix() const override;
    // The direction turned into world space by the owning node; unchanged
    // without one.
    vec3 TransformDirection(const vec3& d) const override;
    bool IsGlueToOtherPatternPossible() const override;
    // Null for a simulated shape; else the pattern the owning node (a
    // zipper part: its slider node) is glued to.
    Element* GetGluedPattern() const override;
    // Whether a selected mesh is drawn with the selection overlay: never for
    // a button hole.
    bool IsSelectionOverlayShown() const;

    // --- Views of the shape. ---
    // The shape of the indexed mesh; null without one.
    Shape* GetShape() const;
    // The pattern / print the indexed mesh's shape renders; null otherwise.
    Pattern* GetPattern() const;
    PrintTexture* GetPrintTexture() const;
    // The owner shape's positions (its position source) and their count;
    // null / 0 without owner, shape or source.
    const vec3* GetPositions() const;
    uint32_t GetPositionCount() const;
    // The indexed mesh's position indices and their count.
    const uint32_t* GetPositionIndices() const;
    uint32_t GetIndexCount() const;
    // The indexed mesh's primitive type (4 triangles); 0 without one.
    uint32_t GetPrimitiveType() const;
    // The pairs of the indexed mesh's first texture-coordinate source and
    // their count; null unless that source exists and is of the
    // texture-coordinate kind.
    const vec2* GetTexCoordSource(uint32_t& count) const;
    // Primitive count as decimal text and the primitive type name; "" without
    // an indexed mesh.
    QString GetPrimitiveCountText() const;
    QString GetPrimitiveTypeText() const;

    // --- Geometry (positions of the whole shape, placed by GetMatrix). ---
    // Max and min corners of the placed positions; false (and the empty box)
    // without positions.
    bool GetWorldBounds(vec3& min, vec3& max) const;
    WorldBoundingBox GetWorldBoundingBox() const;
    // Midpoint of the world bounds; (0, 0, 0) without positions.
    vec3 GetCenter() const override;
    vec3& GetCenter(vec3& out) const override;
    // Largest distance from the centre to a stored position; 0 without.
    float GetRadius() const override;
    // (1 − u − v)·P0 + u·P1 + v·P2 of the triangle in the shape's frame;
    // (0, 0, 0) for a negative triangle. The triangle must exist.
    vec3 GetPointOnTriangle(int32_t triangle, const vec2& barycentric) const;
    vec3 GetPickedPoint() const { return GetPointOnTriangle(pickedTriangle, pickedBarycentric); }
    vec3 GetAnchorWorldPosition() const;
    vec3 GetWorldPointOnTriangle(int32_t triangle, const vec2& barycentric) const;
    // World unit normal of the triangle; (0, 1, 0) for a negative triangle,
    // (1, 0, 0) for a degenerate one.
    vec3 GetTriangleNormal(int32_t triangle) const;
    vec3 GetPickedNormal() const { return GetTriangleNormal(pickedTriangle); }
    // The placed first position; (0, 0, 0) without positions.
    vec3 GetFirstVertexWorldPosition() const;
    // The smallest fit value (Camera::FrustumMargin, horizontal and
    // vertical) of the placed positions, starting from 3000: how far the
    // camera may come closer along its view before a position leaves the
    // narrowed frustum.
    float GetCameraFitDistance(const Camera& camera) const;
    // Every position of the owner's shape taken into the owning node's local
    // frame (inverse world matrix); nothing without a node.
    void ShapePositionsToLocal();

    // --- Edge table of a triangle list. ---
    // Unique edges (first orientation met) and, per edge, the triangles that
    // hold it; nothing unless the indexed mesh is a triangle list.
    void BuildEdgeAdjacency();
    // The same over a given triangle index list (3 per triangle).
    void BuildEdgeAdjacency(const uint32_t* indices, uint32_t indexCount);
    void ClearEdgeAdjacency();

    // --- Texture coordinates. ---
    // The mesh's texture-coordinate pairs mapped to (100u − 50, 100v − 50),
    // through the local-to-UV matrix, less offset, divided by divisor;
    // nothing without a texture-coordinate source.
    void CollectTransformedTexCoords(std::vector<vec2>& out, float divisor, const vec2& offset) const;
    // The unified-layout form: divisor 1000, no offset (needs the unified
    // layout switched on).
    void CollectUnifiedUVs(std::vector<vec2>& out) const;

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
    // The mesh's unified coordinates become those of its texture pairs laid
    // into the cell; nothing without a material or a shape. The shape's
    // texture pairs must exist (asserted).
    void ComputeUnifiedUVsInCell(const vec2& origin, float height, float width, float size);
    // The silhouette style lines of a triangle mesh, as end-point pairs in
    // model-transformed space: every edge of exactly two triangles whose
    // view-space face normals' z components do not share a sign, each end
    // pulled one unit towards the eye. edgeVertices holds two vertex indices
    // per edge, trianglesOfEdges the triangles of each edge.
    static std::vector<vec3> StyleLineSilhouette(const vec3* positions, uint32_t positionCount, const uint32_t* indices,
                                                 uint32_t indexCount, const std::vector<uint32_t>& edgeVertices,
                                                 const std::vector<std::vector<uint32_t>>& trianglesOfEdges,
                                                 const mat4& model, const mat4& view);

    // True for display states 1 and 4 and while the avatar's joints are
    // shown; else whether the material is transparent.
    bool NeedsTransparentPass() const;
    // Whether the mesh draws in the pass: visible; in the transparent pass
    // (1) only a mesh with a material that needs it; in the opaque pass (3)
    // not such a mesh; never with a fully transparent material.
    bool DrawsInPass(int pass) const;
    // The state the material is bound with: 5 for a selected mesh that
    // renders no print, else the display state.
    uint32_t GetBoundDisplayState() const;

    // Whether the indexed mesh's shape is run by a controller.
    bool HasController() const;
    // A mesh no controller deforms.
    bool IsRigid() const { return !HasController(); }
    // A trim, or a mesh without indexed mesh, shape or controller: moves of
    // the mesh move its node. Cloth and skinned meshes follow their
    // controller instead.
    virtual bool CanTransformDirectly() const;
    // Moves, turns or transforms the owning node when the mesh can be
    // transformed directly; nothing otherwise or without a node.
    void Translate(const vec3& delta, bool flag) override;
    void Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag) override;
    void Transform(const mat4& m) override;
    // False / null for a mesh run by a controller; else the glue of the
    // owning node (a zipper part: of its slider node).
    bool IsGlued() const override;
    Element* GlueToPattern(Element* pattern, unsigned int triangle, const vec3& weights, GlueData* previous) override;
    // A click on the mesh: with toggle (Ctrl or Shift held) a selected mesh
    // is deselected and another selected; without, the mesh is selected.
    void SelectByClick(bool toggle);
    // Whether Ctrl or Shift is held (a click then toggles the selection).
    static bool IsToggleKeyHeld();
    // A click on the mesh: selects it (toggles with Ctrl or Shift), then
    // computes the picked point; returns its first-corner weight.
    virtual float Pick(const vec3& rayStart, const vec3& rayEnd, const Camera* camera);
    // The 3D window's pick: Pick with the ray's end one direction further.
    void SelectByPick(const vec3& rayOrigin, const vec3& rayDirection, bool flagA, bool flagB, Camera* camera) override;
    // The triangle under the ray (a pattern mesh asks its pattern's draped
    // mesh, any other its indexed mesh) into the picked fields; returns the
    // first-corner weight, 0 when nothing was hit.
    float ComputePickedPoint(const vec3& rayStart, const vec3& rayEnd, const Camera* camera);
    // Hands the picked point to the document's cloth controller; the second
    // layer of a cloth drawn as two layers maps onto the first, past both
    // layers nothing is passed. The shape must have a controller (asserted).
    void PassPickToCloth();

    // --- Record (MatShapeRecord.cpp); the same for every mesh class. ---
    // The material, the reinforced flag and the alpha; the unified UVs and
    // the UV transform where their feature switches are on.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Takes a loaded material (listed in materials) or a new default one,
    // owner and indexed mesh; absent keys keep the current values; the UV
    // transform is valid exactly when the record holds it.
    virtual void Load(const KqVariantMap& map, unsigned int version, MatShape* owner, IndexedMesh* indexedMesh,
                      const QString& path, ElementVector<Material*>& materials);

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
    // A selected cloth is reported by its pattern (asserted to exist), never
    // by the render mesh.
    void CollectSelected(std::vector<Element*>& out) override;
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // --- Display and picking (MatMeshDisplay.cpp). ---
    // The selection is the pattern's (false, nothing without one).
    bool IsSelected() const override;
    void Select() override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    // Only a button head's mesh moves its node; a garment piece moves by
    // simulation.
    bool CanTransformDirectly() const override;
    // Nothing without indexed mesh or pattern or under a selection or pin
    // tool; Ctrl or Shift on a selected piece deselects it; otherwise the
    // piece is selected and the picked point goes to the cloth.
    float Pick(const vec3& rayStart, const vec3& rayEnd, const Camera* camera) override;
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
    // A selected print is reported by its print texture (nothing without
    // one), never by the render mesh.
    void CollectSelected(std::vector<Element*>& out) override;
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // --- Display and picking (MatMeshDisplay.cpp). ---
    // The selection is the print texture's (false, nothing without one).
    bool IsSelected() const override;
    void Select() override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    // Ctrl or Shift on a selected print deselects it, else it is selected;
    // then the picked point.
    float Pick(const vec3& rayStart, const vec3& rayEnd, const Camera* camera) override;
    // Whether the print shows: not when its own render shape or that of the
    // pattern it lies on is hidden (a mesh of no print always shows).
    bool IsPrintShown() const;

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
