#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Fbx/Sdk/FbxTime.h"

class FbxAMatrix;
class FbxAnimLayer;
class FbxNode;

namespace Quilvane {

class Shape;
class Transformer3D;
class TransformerAnimation;
class SkinController;

// Blend-shape samples per second of an imported animation.
constexpr uint32_t kFbxBlendShapeFramesPerSecond = 30;
// Vertex-cache samples per second.
constexpr uint32_t kFbxVertexCacheFramesPerSecond = 30;

// How a blend-shape channel at weight w (percent) mixes its target shapes,
// whose full weights rise: pairs (target, coefficient) with which the
// offsets of the targets from the base are added. Up to the first full
// weight the first target is scaled; between two full weights the two
// neighbouring targets are interpolated (the in-between shapes); past the
// last the last two go on in the same line. Empty without targets or with
// full weights that do not rise.
std::vector<std::pair<int, double>> BlendShapeTargetCoefficients(double w, const std::vector<double>& fullWeights);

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

    // Samples the mesh's blend-shape channels over the keys of the layer and
    // adds the frames to the playback as one vertex animation named after
    // the stack; false when nothing was made.
    bool ImportBlendShapeAnimation(const QString& name, FbxAnimLayer* layer, const FbxAMatrix& nodeMatrix);
    // The mesh of a rigidly keyed node, placed by the node's transform at
    // each key of its first transform curve, as one vertex animation named
    // after the stack; false when nothing was made.
    bool ImportNodeAnimation(const QString& name, FbxAnimLayer* layer);
    // One joint animation per node of the tree whose transform is keyed on
    // the layer, gathered into one body animation named after the stack;
    // false when no node is keyed.
    bool ImportSkeletonAnimation(const QString& name, FbxAnimLayer* layer, FbxNode* root,
                                 const std::map<FbxNode*, Transformer3D*>& nodeMap) const;
    // The points of the mesh's first vertex-cache deformer, read from its
    // cache file at 1/30 s steps over the cache's span, placed by the node
    // matrix, as one vertex animation named after the stack; false when
    // nothing was made. A cache that does not open is reported.
    bool ImportVertexCacheAnimation(const QString& name, FbxTime::EMode timeMode, const FbxAMatrix& nodeMatrix);
    // The keyed local transforms of one node; null without a transformer or
    // a transform curve.
    TransformerAnimation* CreateJointAnimation(FbxAnimLayer* layer, FbxNode* joint,
                                               const std::map<FbxNode*, Transformer3D*>& nodeMap) const;

private:
    FbxAnimationKind kind = FbxAnimationKind::None;
    FbxNode* node = nullptr;
    Shape* shape = nullptr;
    SkinController* skin = nullptr;
    float scale = 1.0f;
};

} // namespace Quilvane
