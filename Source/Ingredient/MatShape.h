#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <QString>

#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/SceneObject.h"
#include "Source/Ingredient/SuperVector.h"

namespace Quilvane {

class FabricShape2D;
class Image;
class Shape;
class Texture;
struct ElementIdLess;

// A render shape drawn with materials: one MatMesh per indexed mesh of its
// shape, in the shape's order; it owns the meshes. It holds one reference of
// its shape; the Library keeps and purges the document's shapes, materials
// and material shapes.
class MatShape : public SceneObject {
public:
    // Named "MatShape_" and its element ID.
    MatShape();
    MatShape(const MatShape&) = delete;
    MatShape& operator=(const MatShape&) = delete;
    // Releases the links (ReleaseLinks), then deletes the meshes.
    ~MatShape() override;

    // This shape when the ID is its own, else the first mesh that answers.
    Element* FindByID(unsigned int id) override;
    // Appends itself when selected, then lets every mesh do the same.
    void CollectSelected(std::vector<Element*>& out) override;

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
    // The first steps of destruction: clears the piece's link to this shape
    // and gives back the shape's reference.
    void ReleaseLinks();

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

    // --- Record (MatShapeRecord.cpp). ---
    // Nothing without a shape: the element part, the shape's own record with
    // its ID, the mesh types (1 trim, 0 other), the meshes and the render mode.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Fills a fresh render shape: a new listed shape (its saved ID entered
    // into shapeIds, an ID present keeps its first shape) and one mesh per
    // record, drawing the shape's indexed mesh of the same place; path is
    // the file read, for the materials' textures.
    virtual void Load(const KqVariantMap& map, unsigned int version, std::map<unsigned int, Shape*>& shapeIds,
                      const QString& path);

private:
    Shape* shape = nullptr;
    SuperVector<MatMesh*> meshes{true};
    FabricShape2D* fabricShape = nullptr;
    // 6914: filled polygons.
    uint32_t enRenderMode = 6914;
    bool textureSwitch = true;
    float polygonOffset = 0.0f;
    Texture* shapeTexture = nullptr;
    bool unifiedUV = false;
    bool drawInPass4 = true;
};

} // namespace Quilvane
