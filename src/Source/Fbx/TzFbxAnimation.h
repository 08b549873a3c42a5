#pragma once

#include <cstdint>

class FbxNode;

namespace Quilvane {

class Shape;
class SkinController;

enum class FbxAnimationKind : int32_t { BlendShape = 0, VertexCache = 1, Skeleton = 2, NodeTransform = 3, None = 4 };

// The animation of one mesh of an FBX scene, of one kind: which deformer of
// the mesh drives it, recorded while the meshes are read so that each
// animation stack can be read into it.
class TzFbxAnimation {
public:
    TzFbxAnimation() = default;
    virtual ~TzFbxAnimation() = default;
    TzFbxAnimation(const TzFbxAnimation&) = delete;
    TzFbxAnimation& operator=(const TzFbxAnimation&) = delete;

    void SetKind(FbxAnimationKind value) { kind = value; }
    FbxAnimationKind GetKind() const { return kind; }
    void SetNodeAndShape(FbxNode* fbxNode, Shape* renderShape)
    {
        node = fbxNode;
        shape = renderShape;
    }
    FbxNode* GetNode() const { return node; }
    Shape* GetShape() const { return shape; }
    void SetSkinController(SkinController* controller) { skin = controller; }
    SkinController* GetSkinController() const { return skin; }
    void SetScale(float value) { scale = value; }
    float GetScale() const { return scale; }

private:
    FbxAnimationKind kind = FbxAnimationKind::None;
    FbxNode* node = nullptr;
    Shape* shape = nullptr;
    SkinController* skin = nullptr;
    float scale = 1.0f;
};

} // namespace Quilvane
