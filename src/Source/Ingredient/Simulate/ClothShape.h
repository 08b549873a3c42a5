#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

class ButtonHole;
class FabricShape2D;
class Mesh2D;
class ThickRegion;

// The render geometry of a simulated cloth piece (a pattern, a print, a
// buttonhole or a thick region): its vertices follow the simulated pattern
// mesh. With a surface offset the cloth is drawn in two layers and every
// vertex is stored twice (the front layer, then the back layer from the
// layer size on).
class ClothShape : public Shape {
public:
    ClothShape() = default;
    // Triangle lists sharing one index; binding records copied; surface
    // offset when more than one index list is given.
    ClothShape(uint32_t n, const float* positions, const float* normals, const float* texCoords,
               const std::vector<uint32_t>& indexCounts, const std::vector<const uint32_t*>& indexArrays,
               const ShapeBindingRecord* bindingRecords, Mesh2D* sourceMesh, Pattern* pattern);
    // As above with a second texture-coordinate set (purpose 1), the two
    // maps (null for none) and optional quads.
    ClothShape(uint32_t n, const float* positions, const float* normals, const float* texCoords,
               const uint32_t* renderToPhysical, const uint32_t* renderToPattern,
               const std::vector<uint32_t>& indexCounts, const std::vector<const uint32_t*>& indexArrays,
               Mesh2D* sourceMesh, Pattern* pattern, const std::vector<uint32_t>& quadCounts,
               const std::vector<const uint32_t*>& quadArrays, bool showQuads);
    // One OBJ group, compacted to the positions it uses and welded (also
    // its render-to-pattern map); the group's vertex map becomes the file
    // index -> render position map. No surface offset.
    ClothShape(const ObjLoader& loader, ObjMesh& group, Mesh2D* sourceMesh, Pattern* pattern);
    // Every group of the loader, unwelded. No surface offset.
    ClothShape(const ObjLoader& loader, Mesh2D* sourceMesh, Pattern* pattern);
    ~ClothShape() override = default;

    int GetCullMode() const override;
    PrintTexture* GetPrintTexture() const override;
    Pattern* GetPattern() const override;
    Pattern* GetTexturePattern() const override;
    Pattern* GetSimulatedPattern() const override { return simulatedPattern; }
    // Also replaces the render-to-pattern map by the identity over the
    // source's count.
    void SetPositionSource(int index) override;
    virtual FabricShape2D* GetFabricShape2D() const;
    virtual ButtonHole* GetButtonHole() const;
    virtual ThickRegion* GetThickRegion() const;

    Mesh2D* GetSourceMesh() const { return sourceMesh; }
    void SetSourceMesh(Mesh2D* mesh) { sourceMesh = mesh; }
    void SetSimulatedPattern(Pattern* pattern) { simulatedPattern = pattern; }

    // False for a curved piece (a trim's given mesh), else the offset flag.
    bool UsesSurfaceOffset() const { return surfaceOffset && !sourceCurved; }
    void SetUsesSurfaceOffset(bool on) { surfaceOffset = on; }
    void SetSurfaceOffset(bool on) { surfaceOffset = on; }
    void SetSourceCurved(bool on) { sourceCurved = on; }

    // Per render vertex, the push along the normal; empty for none.
    std::vector<float>& GetSurfaceOffsets() { return surfaceOffsets; }
    const std::vector<float>& GetSurfaceOffsets() const { return surfaceOffsets; }

    // The texture-coordinate buffer (kind 1); writers size it themselves.
    std::vector<vec2>& GetTexCoordBuffer() { return texCoords; }
    const std::vector<vec2>& GetTexCoordBuffer() const { return texCoords; }

    // Every vertex buffer is uploaded again before the next draw.
    void InvalidateAllBuffers();
    uint32_t GetUploadGeneration() const { return uploadGeneration; }

    // --- Surface offset of two-layer pieces (ShapeVertexUpdates.cpp). ---
    // Stores one offset per render vertex (the first GetVertexCount values).
    void SetSurfaceOffsets(const float* offsets);
    // Pushes each render vertex along its world normal by its offset; the
    // caller recomputes the normals afterwards.
    void ApplySurfaceOffset(const vec3* normals);
    // Texture coordinates of the render vertices in the pattern's outline
    // rectangle (0 to 1), in a texture-coordinate set of purpose 2 that the
    // first run adds to the first index list and later runs rewrite.
    // Nothing for prints, curved pieces and shapes without texture
    // coordinates.
    void UpdateTextureCoordinates();

private:
    // Whether the shape's cloth is drawn in the document's render mode 0,
    // where every print and region culls its back faces.
    bool IsClothInFrontOnlyMode() const;

    std::vector<vec2> texCoords;
    std::vector<float> surfaceOffsets;
    Mesh2D* sourceMesh = nullptr;
    Pattern* simulatedPattern = nullptr;
    uint32_t uploadGeneration = 0;
    bool surfaceOffset = false;
    bool sourceCurved = false;
};

} // namespace Quilvane
