#pragma once

#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"

namespace Quilvane {

class ClothShape;
class Material;
class Pattern;
class Shape;

// 3D objects laid flat on a pattern (stitch models, one per stitch) that
// ride on its cloth: every vertex is bound to the pattern triangle under it
// and keeps its height above the cloth.
class BindedTrimObject : public TrimObject {
public:
    // The shapes (not taken; copied into one mesh) lie in the pattern's 2D
    // frame, their z the height above it; quads[i] is the quadrilateral shape
    // i was fitted into. renderType: the faces the objects show on (0 both,
    // 1 front, 2 back). lift is added to every height so that the objects
    // never sink into the cloth.
    BindedTrimObject(int renderType, Material* material, const std::vector<const Shape*>& shapes,
                     const std::vector<std::vector<vec2>>& quads, float lift, Pattern* pattern);
    // An empty object bound to no pattern, to be filled by CopyFrom.
    BindedTrimObject();
    BindedTrimObject(const BindedTrimObject&) = delete;
    BindedTrimObject& operator=(const BindedTrimObject&) = delete;
    // Takes the render object out of the scene.
    ~BindedTrimObject() override;

    // The other's element data, render type, material, pattern, lift,
    // quads, binding and heights. The render shape is not shared: the cloth
    // controller builds the copy's own from the copied binding.
    void CopyFrom(const BindedTrimObject& other);

    int GetRenderType() const { return renderType; }
    Material* GetMaterial() const { return material; }
    Pattern* GetPattern() const { return pattern; }
    float GetLift() const { return lift; }
    const std::vector<std::vector<vec2>>& GetQuads() const { return quads; }
    // The objects as one 2D mesh bound to the pattern: positions, triangles,
    // texture coordinates and one binding record per vertex.
    Mesh2D& GetBinding() { return binding; }
    const Mesh2D& GetBinding() const { return binding; }
    // Height of each binding vertex above the cloth, the lift included.
    const std::vector<float>& GetHeights() const { return heights; }

    // Takes the render shape made from the binding (the controller builds
    // it) and wraps it with the material; the shape's own heights become its
    // surface offsets.
    void SetRenderShape(ClothShape* shape);
    // Where the cloth's drawn face lies off its middle (half the drawn
    // thickness in the thick display, else 0): the objects stand on it.
    void SetBaseOffset(float offset);
    ClothShape* GetRenderShape() const { return renderShape.get(); }
    MatShape* GetTrimShape() const override { return matShape.get(); }
    // Lays the shape on the pattern's current cloth positions.
    void UpdateFromCloth(int renderMode);

private:
    int renderType = 1;
    Material* material = nullptr;
    Pattern* pattern = nullptr;
    float lift = 0.0f;
    std::vector<std::vector<vec2>> quads;
    Mesh2D binding;
    std::vector<float> heights;
    float baseOffset = 0.0f;
    std::unique_ptr<ClothShape> renderShape;
    std::unique_ptr<MatShape> matShape;
};

} // namespace Quilvane
