#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MeshExportOptions.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

class FabricShape2D;
class Image;
class Mesh2D;
class ObjLoader;
class ObjMesh;
class Material;
class Pattern;
class Shape;
class Texture;
class ThickRegion;
struct ElementIdLess;
class Library;

// The document's lists that render shapes read from a record join: their
// shapes and their meshes' materials. The walk over a scene's render shapes
// takes them from the document once.
struct RenderShapeStores {
    ElementVector<Shape*>& shapes;
    ElementVector<Material*>& materials;
    static RenderShapeStores OfLibrary(Library& library);
};

// How a render shape sets up OpenGL for a pass (MatShape::GetDrawState).
struct MatShapeDrawState {
    // False: the shape draws nothing in the pass.
    bool draw = false;
    uint32_t renderMode = 6914;
    // 0 no culling, 1 cull back faces, 2 cull front faces.
    int cullMode = 0;
    // The polygon mode applies to the front faces only (else both).
    bool frontOnly = false;
    bool polygonOffsetFill = false;
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    // The shader's "positionOffset" uniform is set (and put back to 0 after).
    bool setPositionOffset = false;
    float positionOffset = 0.0f;
};

// A render shape drawn with materials: one MatMesh per indexed mesh of its
// shape, in the shape's order; it owns the meshes. It holds one reference of
// its shape; the Library keeps and purges the document's shapes, materials
// and material shapes.
class MatShape : public SceneObject {
public:
    // Named "MatShape_" and its element ID.
    MatShape();
    // --- Building (MatShapeBuild.cpp). ---
    // Attaches the shape (asserted) with one material per indexed mesh, or
    // none (new default materials), and a thick region or none.
    MatShape(Shape* shape, const std::vector<Material*>* materials, ThickRegion* region);
    // The whole OBJ file as one new registered shape: trim meshes with the
    // trim flag, plain meshes otherwise; every mesh a new default material.
    MatShape(const ObjLoader& loader, bool renderGroupsOnly, bool trim);
    // The same with a 2D shape: an unwelded cloth shape of every group and
    // pattern meshes; without one, as above.
    MatShape(const ObjLoader& loader, bool renderGroupsOnly, Mesh2D* mesh2D, FabricShape2D* piece, bool trim);
    // A curved pattern's one-mesh shape: with its 2D shape a cloth shape of
    // the group (the group's vertex map is filled), without it a plain shape
    // of the whole file. One mesh with a new default material; the caller
    // links the pattern and this shape to each other.
    MatShape(const ObjLoader& loader, ObjMesh& group, Mesh2D* mesh2D, FabricShape2D* piece);
    // A new registered plain shape of triangles (3 indices each).
    MatShape(const std::vector<vec3>& positions, const std::vector<uint32_t>& triangles);
    // A copy of a shape that is no cloth shape: a new registered shape and
    // one new listed material per mesh copying the source's; UV transforms
    // are not copied.
    explicit MatShape(const MatShape& source);
    // Appends one mesh per indexed mesh of the shape: class by mesh type,
    // material materials[indices[i]] (a new default one for −1; a print
    // overlay takes materials[i] by position).
    void CreateMatMeshes(const std::vector<int32_t>& indices, const std::vector<Material*>& materials, int type);
    // Links the shape, takes the cloth shape's 2D shape and the thick region
    // and builds the meshes (pattern, print overlay or plain by the shape).
    void AttachShape(Shape* newShape, const std::vector<Material*>* materials, ThickRegion* region);
    // A trim copy: new registered shape, one trim mesh with a copy of the
    // source's first material, and the source meshes' UV transforms.
    void CopyTrimFrom(const MatShape& source);
    // Links the shape (the one held before is not given back) and, with
    // registerShape, lists it in the Library.
    void SetShape(Shape* newShape, bool registerShape);
    // New geometry from world points with their unified texture coordinates
    // (one pair per point) and a triangle index list; keeps the first mesh's
    // material (copied).
    void RebuildFromTriangles(const vec3* points, const vec2* unifiedUVs, uint32_t count, const uint32_t* indices,
                              uint32_t indexCount);

    MatShape& operator=(const MatShape&) = delete;
    // Releases the links (ReleaseLinks), then deletes the meshes.
    ~MatShape() override;

    // This shape when the ID is its own, else the first mesh that answers.
    Element* FindByID(unsigned int id) override;
    // Appends itself when selected, then lets every mesh do the same.
    void CollectSelected(std::vector<Element*>& out) override;
    // Its own record when selected; the meshes are not asked.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;
    // The parent node's world matrix; identity without a 3D parent.
    mat4 GetMatrix() const override;
    // A shape that renders a pattern is shown while the pattern's display
    // flag is set; any other by its own flag.
    bool IsVisible() const override;
    // Its own flag, the rendered pattern's display flag (which the pattern
    // hands to its prints), then every mesh's flag.
    void SetVisible(bool visible) override;

    // --- Meshes. ---
    // The first mesh when it is the only one, or when it is a simulated or
    // trim print overlay; else the mesh at the index. Asserts that a mesh
    // exists; an index past the end answers null.
    MatMesh* GetMatMesh(const unsigned int& index) override;
    // Null when the index is not below the count.
    MatMesh* GetMatMeshAt(unsigned int index) const;
    // Null for every index but 0 when there is a single mesh; else the mesh
    // at the index (null past the end).
    MatMesh* GetMatMeshOrNull(unsigned int index) const;
    unsigned int GetMatMeshCount() const { return static_cast<unsigned int>(meshes.size()); }
    const SuperVector<MatMesh*>& GetMatMeshes() const { return meshes; }
    // Takes the mesh into the list (it then belongs to this shape) and makes
    // this shape its owner; null is ignored.
    void AddMatMesh(MatMesh* mesh);
    // Deletes every mesh.
    void ClearMatMeshes();

    // True when the first mesh is a trim mesh; false without meshes.
    bool IsTrim() const;
    bool IsFirstMeshClothOrTrim() const;
    // GetMatMesh(0) when it is a print overlay; null otherwise or without meshes.
    PrintOverlayMatMesh* GetPrintOverlayMatMesh();
    // The first mesh's values; 0 without meshes.
    uint32_t GetMeshDisplayState() const;
    float GetTransparentAlpha() const;
    // Set on every mesh.
    void SetMeshDisplayState(uint32_t state);
    void SetReinforced(bool on);
    void SetTransparentAlpha(float alpha);

    // Every texture image of every mesh's material.
    void CollectImages(std::set<Image*, ElementIdLess>& out) const;
    // Mesh by mesh, the images of each material's base-colour textures.
    std::vector<Image*> CollectBaseColourImages() const;

    // --- Links. ---
    // The piece this shape draws (not owned); FabricShape2D::SetRenderMesh
    // sets it, and each side clears the other's pointer when it dies.
    FabricShape2D* GetFabricShape() const { return fabricShape; }
    void SetFabricShape(FabricShape2D* shape) { fabricShape = shape; }
    // The geometry; one reference is held while it is linked.
    Shape* GetShape() const { return shape; }
    void SetShape(Shape* newShape);
    // The first steps of destruction: clears the piece's and the thick
    // region's links to this shape, gives back the shape's reference and
    // frees the smoothing data.
    void ReleaseLinks();
    // The thick region this shape draws (not owned); the region's link
    // points back while it is set.
    ThickRegion* GetThickRegion() const { return thickRegion; }
    void SetThickRegion(ThickRegion* region);

    // --- Shape queries. ---
    // The pattern the shape renders; null without a shape or pattern.
    Pattern* GetPattern() const;
    // The 2D shape given to the cloth shape when it was built; null for a
    // plain shape.
    FabricShape2D* GetShapeSource() const;
    // Count of the shape's position source; 0 without one.
    uint32_t GetVertexCount() const;
    // Sum of the index counts of the shape's indexed meshes.
    uint32_t GetIndexCount() const;
    // The index lists of all indexed meshes, one after another, into a
    // buffer of GetIndexCount entries.
    void CopyIndices(uint32_t* buffer) const;
    // Sum of the meshes' primitive counts.
    uint32_t GetPrimitiveCount() const;

    // --- Geometry (MatShapeGeometry.cpp). ---
    // Union of the meshes' world bounds; false (empty box) when none had
    // positions.
    bool GetWorldBounds(vec3& min, vec3& max) const;
    // The same as a box record (the empty box without positions).
    WorldBoundingBox GetWorldBoundingBox() const;
    // Midpoint of the world bounds; (0, 0, 0) when empty.
    vec3 GetCenter() const override;
    // The picked point of the first selected mesh with a pick, in world
    // space; else the mean of the meshes' centres ((0, 0, 0) without meshes).
    vec3 GetPickedPointOrCenter() const;
    // The nearest hit of the ray from a through b on the shape's triangles
    // (placed by the parent node): mesh and triangle (−1 when nothing is
    // hit), snapped weights of the three corners and the ray parameter.
    void IntersectSegment(const vec3& a, const vec3& b, int32_t& meshIndex, int32_t& triangle, vec3& weights,
                          float& t) const;
    // The placed positions into a caller array of GetVertexCount entries.
    void GetWorldPositions(vec3* out) const;
    // Placed positions (print overlays lifted 0.1 along their normal),
    // times scale; returns the list length.
    uint32_t CollectWorldPositions(std::vector<vec3>& out, float scale) const;
    // Every normal of the normal source; returns the list length.
    uint32_t CollectNormals(std::vector<vec3>& out) const;
    // Position indices of every triangle-list mesh / of mesh i.
    uint32_t CollectTriangleIndices(std::vector<uint32_t>& out) const;
    uint32_t CollectMeshTriangleIndices(std::vector<uint32_t>& out, uint32_t index) const;

    // --- Texture coordinates (MatShapeTexCoords.cpp). ---
    // The first mesh's texture-coordinate pairs (a print's own mesh
    // coordinates for a print); returns the list length.
    uint32_t CollectTexCoords(std::vector<vec2>& out) const;
    // The same as a new array; count is increased by their number.
    vec2* GetTexCoords(uint32_t& count) const;
    // A curved pattern made from an OBJ file: a copy of the first
    // texture-coordinate source of the pattern's OBJ render shape; null when
    // it has none. count is increased by their number. The shape must render
    // a curved pattern (asserted).
    vec2* GetCurvedPatternTexCoords(uint32_t& count) const;
    // A pattern's coordinates (the shape must render a pattern, asserted):
    // with renderShape, pair i of the shape's first texture-coordinate source
    // through the pattern's face texture matrix for the parameter (one per
    // shape vertex); else, for each vertex of the pattern's simulation mesh,
    // the pattern's own texture coordinates at vertex-map entry i. count is
    // increased by their number; null when there are none. Entries past the
    // map or the pattern's coordinates are (0, 0).
    vec2* GetPatternTexCoords(uint32_t& count, bool renderShape, unsigned int parameter) const;
    // The same pairs appended to out; returns the list length.
    uint32_t CollectPatternTexCoords(std::vector<vec2>& out, bool renderShape, unsigned int parameter) const;
    // A button head (asserted): GetTexCoords / GetUnifiedTexCoords of its head
    // style's render shape; null without a head style.
    vec2* GetButtonHeadTexCoords(uint32_t& count) const;
    vec2* GetButtonHeadUnifiedTexCoords(uint32_t& count) const;
    // The pairs a mesh export writes for a pattern shape; 0 (list untouched)
    // without meshes, shape, cloth controller or pattern. A button head: its
    // head style shape's first texture-coordinate source unchanged (nothing
    // without a style); mode 1: the render-shape form of
    // CollectPatternTexCoords with parameter 0; other modes the
    // simulation-mesh form. Returns the list length.
    uint32_t CollectExportTexCoords(std::vector<vec2>& out, int mode) const;
    // The unified layout's coordinates of every mesh; GetTexCoords while the
    // layout is off or the shape is not in it.
    vec2* GetUnifiedTexCoords(uint32_t& count) const;
    // Every mesh's stored unified coordinates; returns the mesh count.
    uint32_t CollectUnifiedUVs(std::vector<vec2>& out) const;

    // --- Export forms (MatShapeExport.cpp). ---
    // Positions, normals and texture coordinates as a mesh file writes them.
    // New arrays belong to the caller. The pattern forms answer null (counts
    // untouched) without a cloth controller; a pattern shape takes its
    // positions from its render mesh in the cloth render mode 0 and from its
    // simulation mesh otherwise.
    // The placed positions (print overlays lifted 0.33 along their normal,
    // 0.63 over a thick region), scaled and axis-mapped; count is set.
    vec3* GetTransformedPositions(const MeshExportOptions& options, uint32_t& count) const;
    // A pattern's positions that the filter accepts (every one in render
    // mode 0), scaled and, with axes, axis-mapped; count is set to the
    // pattern's vertex count and total increased by the accepted ones.
    // Without a pattern GetTransformedPositions, count and total set.
    vec3* GetExportPositions(uint32_t& count, const ExportVertexFilter& filter, const MeshExportOptions& options,
                             bool axes, uint32_t& total) const;
    // Mode 1 the pattern's render-mesh positions, else its simulation mesh
    // positions, times scale; returns the list length.
    uint32_t CollectPatternPositions(std::vector<vec3>& out, int mode, float scale) const;
    // The axis-mapped normals; null without normals; count is set.
    vec3* GetNormals(const MeshExportOptions& options, uint32_t& count) const;
    // As GetExportPositions with the normals: the render mesh's in render
    // mode 0, else normalArrays[the pattern's index] (null when missing).
    vec3* GetExportNormals(uint32_t& count, const std::vector<const vec3*>& normalArrays,
                           const ExportVertexFilter& filter, const MeshExportOptions& options, uint32_t& total) const;
    // Mode 1 the render mesh's normals, else this shape's, counted by the
    // pattern's simulation mesh; returns the list length.
    uint32_t CollectPatternNormals(std::vector<vec3>& out, int mode) const;
    // The pattern's quads as two triangles each when its 2D mesh is a quad
    // mesh, else its simulation mesh triangles; returns the number appended.
    uint32_t CollectPatternTriangleIndices(std::vector<uint32_t>& out) const;
    // A pattern shape's export coordinates by its kind: a button head's
    // (unified when chosen), a curved pattern's OBJ coordinates, else the
    // pattern's (unified when chosen; the render-shape form in cloth render
    // mode 0). Null without a pattern editor or a cloth controller.
    vec2* GetPatternExportTexCoords(const MeshExportOptions& options, uint32_t& count, unsigned int parameter) const;
    // The export's texture coordinates: the unified ones while the unified
    // layout is on and chosen, else GetTexCoords.
    vec2* GetExportTexCoords(const MeshExportOptions& options, uint32_t& count) const;
    // The pattern's unified coordinates for n vertices (the shape's in render
    // mode 0, else the simulation mesh's): through the pattern's UV transform
    // while the unified layout is on, else placed in the layout square.
    vec2* GetPatternUnifiedTexCoords(uint32_t& count, bool renderShape, const MeshExportOptions& options) const;
    // Pair i: the pattern's 2D point at vertex-map entry i through its
    // local-to-UV matrix (made from its 2D placement when unset), × 0.001.
    vec2* GetPatternTexCoordsByUVTransform(uint32_t n, uint32_t& count) const;
    // Pair i: the pattern's layout point at vertex-map entry i in the square
    // over the layout rectangle with 15 units of margin (null without a
    // pattern editor or a layout rectangle).
    vec2* GetPatternTexCoordsByLayout(uint32_t n, uint32_t& count, const MeshExportOptions& options) const;

    // --- Smoothing input and result. ---
    uint32_t GetSmoothVertexCount() const { return smoothVertexCount; }
    uint32_t GetSmoothTriangleCount() const { return smoothTriangleCount; }
    uint32_t GetSmoothTexCoordCount() const { return smoothTexCoordCount; }
    std::vector<float>& GetSmoothPositions() { return smoothPositions; }
    std::vector<float>& GetSmoothTexCoords() { return smoothTexCoords; }
    std::vector<uint32_t>& GetSmoothTriangleIndices() { return smoothTriangleIndices; }
    std::vector<uint32_t>& GetSmoothVertexMap() { return smoothVertexMap; }
    std::map<uint32_t, uint32_t>& GetSmoothMeshIndexCounts() { return smoothMeshIndexCounts; }
    std::map<uint32_t, std::vector<uint32_t>>& GetSmoothMeshPositionIndices() { return smoothMeshPositionIndices; }
    std::map<uint32_t, std::vector<uint32_t>>& GetSmoothMeshTexCoordIndices() { return smoothMeshTexCoordIndices; }
    std::vector<Material*>& GetSmoothMaterials() { return smoothMaterials; }
    std::map<uint32_t, std::vector<float>>& GetSmoothResultMap() { return smoothResults; }
    void SetSmoothCounts(uint32_t vertices, uint32_t triangles, uint32_t texCoords);
    // Frees the smoothing input and result.
    void ClearSmoothing();

    // --- Drawing values. ---
    uint32_t GetRenderMode() const { return enRenderMode; }
    void SetRenderMode(uint32_t mode) { enRenderMode = mode; }
    bool GetTextureSwitch() const { return textureSwitch; }
    void SetTextureSwitch(bool on) { textureSwitch = on; }
    float GetPolygonOffset() const { return polygonOffset; }
    void SetPolygonOffset(float offset) { polygonOffset = offset; }
    // Not counted: the exports use it in place of the material's texture.
    Texture* GetShapeTexture() const { return shapeTexture; }
    void SetShapeTexture(Texture* texture) { shapeTexture = texture; }
    bool IsUnifiedUV() const { return unifiedUV; }
    void SetUnifiedUV(bool on) { unifiedUV = on; }
    bool IsDrawnInPass4() const { return drawInPass4; }
    void SetDrawnInPass4(bool on) { drawInPass4 = on; }

    // --- Display (MatMeshDisplay.cpp). ---
    // Mesh i takes arrays[i] with counts[i]; nothing unless both lists hold
    // one entry per mesh.
    void SetUnifiedUVs(const std::vector<const vec2*>& arrays, const std::vector<uint32_t>& counts);

    // The set-up of a draw pass: nothing when hidden, with render mode 0,
    // without a shape, in pass 4 unless drawn there, and for a print overlay
    // in pass 4, in cloth render mode 2 or for a hidden button hole. A print
    // overlay is pushed towards the eye beyond the cloth; a shape drawn
    // with lines or points culls back faces.
    MatShapeDrawState GetDrawState(int pass, bool withShader) const;
    // Through the installed drawing (MatShapeDrawing); nothing without one.
    void Draw(int pass, QOpenGLShaderProgram* program) override;
    void DrawOverlay(bool flag, Camera* camera, bool shaderInUse) override;
    // The pickable geometry of every mesh under its pick name.
    void DrawForSelection(bool passFlag, bool flag) override { DrawForPicking(passFlag, flag); }
    void DrawForPicking(bool passFlag, bool flag) { DrawMeshGeometry(true, passFlag, flag); }
    void DrawMeshGeometry(bool loadNames, bool passFlag, bool flag);
    void DrawWithDefaultLight(const mat4& matrix);
    void DrawFlatColour(const vec4& colour);

    // --- Record (MatShapeRecord.cpp). ---
    // Nothing without a shape: the element part, the shape's own record with
    // its ID, the mesh types (1 trim, 0 other), the meshes and the render mode.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Fills a fresh render shape: a new listed shape (its saved ID entered
    // into shapeIds, an ID present keeps its first shape) and one mesh per
    // record, drawing the shape's indexed mesh of the same place; path is
    // the file read, for the materials' textures. The shape and the meshes'
    // materials join the stores' lists.
    virtual void Load(const KqVariantMap& map, unsigned int version, std::map<unsigned int, Shape*>& shapeIds,
                      const QString& path, const RenderShapeStores& stores);
    // The same into the document's lists.
    void Load(const KqVariantMap& map, unsigned int version, std::map<unsigned int, Shape*>& shapeIds,
              const QString& path);

private:
    // Links the shape and lists it in the Library.
    void LinkAndRegister(Shape* newShape);
    // The field defaults (also after a rebuild).
    void ResetFields();

    Shape* shape = nullptr;
    SuperVector<MatMesh*> meshes{true};
    FabricShape2D* fabricShape = nullptr;
    ThickRegion* thickRegion = nullptr;
    // 6914: filled polygons.
    uint32_t enRenderMode = 6914;
    bool textureSwitch = true;
    float polygonOffset = 0.0f;
    Texture* shapeTexture = nullptr;
    uint32_t smoothVertexCount = 0;
    uint32_t smoothTriangleCount = 0;
    uint32_t smoothTexCoordCount = 0;
    std::vector<float> smoothPositions;
    std::vector<float> smoothTexCoords;
    std::vector<uint32_t> smoothTriangleIndices;
    std::vector<uint32_t> smoothVertexMap;
    std::map<uint32_t, uint32_t> smoothMeshIndexCounts;
    std::map<uint32_t, std::vector<uint32_t>> smoothMeshPositionIndices;
    std::map<uint32_t, std::vector<uint32_t>> smoothMeshTexCoordIndices;
    std::vector<Material*> smoothMaterials;
    std::map<uint32_t, std::vector<float>> smoothResults;
    bool unifiedUV = false;
    bool drawInPass4 = true;
};

} // namespace Quilvane
