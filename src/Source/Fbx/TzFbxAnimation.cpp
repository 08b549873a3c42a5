/*
 * Turns the animation of an FBX node into animations for the playback controller. Blend shapes, a
 * moving mesh node and a vertex cache all become a list of frames, each holding one position per
 * skin vertex, with a parallel list of times; AddVertexAnimation hands both over. Skeletons take
 * another path: each keyed joint gets a pose animation, and these are gathered into one body
 * animation. The importers return false when there is nothing to import, and those using a vertex
 * skin need the shape, whose render-to-physical map links skin vertices to control points.
 */
#include "Source/Fbx/TzFbxAnimation.h"

#include <algorithm>
#include <memory>

#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/TzFbxSkeletonMesh.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

namespace {

// The last sample may fall a rounding step past the last key.
constexpr float kLastSampleTolerance = 0.00001f;

// The first transform curve a node has on the layer, in the order the
// exporting programs key them.
FbxAnimCurve* FirstTransformCurve(FbxNode& node, FbxAnimLayer* layer)
{
    // The search runs through translation X, Y, Z, then rotation, then scaling. The false passed
    // below asks for an existing curve and keeps the search from creating one.
    const char* channels[] = {FBXSDK_CURVENODE_COMPONENT_X, FBXSDK_CURVENODE_COMPONENT_Y, FBXSDK_CURVENODE_COMPONENT_Z};
    FbxProperty* properties[] = {&node.LclTranslation, &node.LclRotation, &node.LclScaling};
    for (FbxProperty* property : properties)
        for (const char* channel : channels)
            if (FbxAnimCurve* curve = property->GetCurve(layer, channel, false))
                return curve;
    // Callers take null to mean that the node does not move on this layer.
    return nullptr;
}

InterpolationType InterpolationOf(FbxAnimCurveDef::EInterpolationType interpolation)
{
    // Constant keys, and any kind without a case of its own, become Step.
    switch (interpolation) {
    case FbxAnimCurveDef::eInterpolationLinear: return InterpolationType::Linear;
    case FbxAnimCurveDef::eInterpolationCubic: return InterpolationType::Bezier;
    default: return InterpolationType::Step;
    }
}

// Walks the tree depth first, so a parent comes before its children in the list. A null node adds
// nothing, which lets the caller pass a missing root.
void CollectJoints(FbxNode* node, std::vector<FbxNode*>& out)
{
    if (node == nullptr)
        return;
    out.push_back(node);
    for (int i = 0; i < node->GetChildCount(); ++i)
        CollectJoints(node->GetChild(i), out);
}

// Hands the frames to the playback as one vertex animation of the skin,
// stopped at its start (a frame rate of 0 keeps the animation's own); false
// when there is no frame or no playback.
bool AddVertexAnimation(const QString& name, SkinController* skin, const std::vector<std::vector<vec3>>& frames,
                        const std::vector<float>& times, uint32_t vertexCount, uint32_t framesPerSecond)
{
    AnimationController* playback = AnimationController::GetPlaybackController();
    if (frames.empty() || playback == nullptr)
        return false;
    auto animation = std::make_unique<DeformableBodyAnimation>(name, skin, frames, times, vertexCount);
    if (framesPerSecond != 0)
        animation->SetFrameRate(framesPerSecond);
    skin->SetDriveMode(1);
    // The release hands the raw pointer to the playback; from here on nothing in this function
    // deletes the animation.
    playback->AddAnimation(animation.release(), true, true);
    playback->SetCurrentTime(AnimationController::kAllKinds, playback->GetStartTime(), 0.0f);
    playback->SetActive(false);
    return true;
}

} // namespace

// Splits a channel weight into pairs of target index and coefficient, where a coefficient
// multiplies that target's offset from the base mesh. With full weights {50, 100}, a weight of 75
// gives 0.5 of target 0 and 0.5 of target 1, while 25 gives 0.5 of target 0 alone. An empty result
// means that the channel moves nothing.
std::vector<std::pair<int, double>> BlendShapeTargetCoefficients(double w, const std::vector<double>& fullWeights)
{
    std::vector<std::pair<int, double>> result;
    // The first full weight is a divisor below, so zero is refused.
    if (fullWeights.empty() || !(fullWeights.front() != 0.0))
        return result;
    // Full weights must rise strictly, since the gap between neighbours is a divisor too. Writing
    // the test as a negated "greater" also refuses NaN here.
    for (size_t i = 1; i < fullWeights.size(); ++i)
        if (!(fullWeights[i] > fullWeights[i - 1]))
            return result;
    // Up to the first target the shape grows in proportion from the base mesh. A single target
    // takes this path for larger weights as well, so 150 of 100 gives a coefficient of 1.5.
    if (fullWeights.size() == 1 || w <= fullWeights.front()) {
        result.emplace_back(0, w / fullWeights.front());
        return result;
    }
    // Finds the segment that holds w; the bound keeps m + 1 a valid index. With {30, 60, 100} and
    // w = 80, m stops at 1 and alpha is (80 - 60) / 40 = 0.5. A weight beyond the last target
    // stays in the last segment and extrapolates: {50, 100} with 120 gives -0.4 and 1.4.
    size_t m = 0;
    while (m + 2 < fullWeights.size() && w > fullWeights[m + 1])
        ++m;
    const double alpha = (w - fullWeights[m]) / (fullWeights[m + 1] - fullWeights[m]);
    result.emplace_back(static_cast<int>(m), 1.0 - alpha);
    result.emplace_back(static_cast<int>(m + 1), alpha);
    return result;
}

// Samples the blend shape channels at a fixed rate between the earliest and the latest key found
// on them. Each sample deforms the control points, then passes them through nodeMatrix and the
// import scale to the skin vertices. Unlike the two importers below, it does not fetch a missing
// skin from the shape.
bool TzFbxAnimation::ImportBlendShapeAnimation(const QString& name, FbxAnimLayer* layer, const FbxAMatrix& nodeMatrix)
{
    FbxMesh* mesh = node != nullptr ? node->GetMesh() : nullptr;
    if (mesh == nullptr || layer == nullptr || skin == nullptr || shape == nullptr)
        return false;
    const int pointCount = mesh->GetControlPointsCount();
    struct ChannelCurve {
        FbxBlendShapeChannel* channel;
        FbxAnimCurve* curve;
    };
    std::vector<ChannelCurve> curves;
    bool anyKey = false;
    float t0 = 0.0f;
    float t1 = 0.0f;
    for (int i = 0; i < mesh->GetDeformerCount(FbxDeformer::eBlendShape); ++i) {
        const auto* blend = static_cast<const FbxBlendShape*>(mesh->GetDeformer(i, FbxDeformer::eBlendShape));
        for (int j = 0; j < blend->GetBlendShapeChannelCount(); ++j) {
            FbxBlendShapeChannel* channel = blend->GetBlendShapeChannel(j);
            FbxAnimCurve* curve = mesh->GetShapeChannel(i, j, layer, false);
            if (channel == nullptr || curve == nullptr)
                continue;
            curves.push_back({channel, curve});
            // The time range covers the keys of all collected curves, so a channel whose keys end
            // early is still evaluated up to the end of the longest one.
            for (int k = 0; k < curve->KeyGetCount(); ++k) {
                const auto time = static_cast<float>(curve->KeyGetTime(k).GetSecondDouble());
                t0 = anyKey ? std::min(t0, time) : time;
                t1 = anyKey ? std::max(t1, time) : time;
                anyKey = true;
            }
        }
    }
    // Without a key t0 and t1 mean nothing, and the loop below would still make one frame at time
    // 0.
    if (!anyKey)
        return false;

    // The skin's vertices are the welded corners: each takes its control
    // point's position.
    const std::vector<uint32_t>& physical = shape->GetRenderToPhysicalMap();
    const uint32_t vertexCount = skin->GetVertexCount();
    std::vector<std::vector<vec3>> frames;
    std::vector<float> times;
    std::vector<FbxVector4> positions;
    const double step = 1.0 / kFbxBlendShapeFramesPerSecond;
    // Both ends are included, so a range of zero length still gives one frame. The tolerance keeps
    // the final sample when the summed steps land slightly past t1.
    for (double t = t0; static_cast<float>(t) <= t1 + kLastSampleTolerance; t += step) {
        // Each sample starts again from the undeformed points; otherwise the offsets of earlier
        // frames would pile up.
        positions.assign(mesh->GetControlPoints(), mesh->GetControlPoints() + pointCount);
        FbxTime time;
        time.SetSecondDouble(t);
        for (const ChannelCurve& entry : curves) {
            const int targets = entry.channel->GetTargetShapeCount();
            if (targets == 0)
                continue;
            const std::vector<double> full(entry.channel->GetTargetShapeFullWeights(),
                                           entry.channel->GetTargetShapeFullWeights() + targets);
            // Offsets are measured from the base mesh, not from the positions reached so far, so
            // channels simply add up and their order does not matter apart from rounding.
            for (const auto& [target, coefficient] : BlendShapeTargetCoefficients(entry.curve->Evaluate(time), full)) {
                const FbxShape* targetShape = entry.channel->GetTargetShape(target);
                // The loop below indexes both meshes by the same point number, so a target with
                // another point count is left out.
                if (targetShape == nullptr || targetShape->GetControlPointsCount() != pointCount)
                    continue;
                for (int x = 0; x < pointCount; ++x)
                    positions[static_cast<size_t>(x)] =
                        positions[static_cast<size_t>(x)] +
                        (targetShape->GetControlPointAt(x) - mesh->GetControlPointAt(x)) * coefficient;
            }
        }
        std::vector<vec3> frame(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v) {
            // A vertex beyond the end of the map is taken to have the same number as its control
            // point. If that point does not exist, the vertex keeps the value the frame was
            // created with.
            const uint32_t point = v < physical.size() ? physical[v] : v;
            if (point >= static_cast<uint32_t>(pointCount))
                continue;
            const FbxVector4 p = nodeMatrix.MultT(positions[point]);
            frame[v] = vec3(static_cast<float>(p[0]) * scale, static_cast<float>(p[1]) * scale,
                            static_cast<float>(p[2]) * scale);
        }
        frames.push_back(std::move(frame));
        times.push_back(static_cast<float>(t));
    }
    return AddVertexAnimation(name, skin, frames, times, vertexCount, kFbxBlendShapeFramesPerSecond);
}

// Bakes the movement of the node itself into vertex positions, with one frame per key of the first
// transform curve found. The other channels do not add frame times, but their values count,
// because the whole local transform is evaluated at each key.
bool TzFbxAnimation::ImportNodeAnimation(const QString& name, FbxAnimLayer* layer)
{
    FbxMesh* mesh = node != nullptr ? node->GetMesh() : nullptr;
    if (mesh == nullptr || layer == nullptr || shape == nullptr)
        return false;
    const FbxAnimCurve* curve = FirstTransformCurve(*node, layer);
    if (curve == nullptr || curve->KeyGetCount() == 0)
        return false;
    // The skin found here is kept in the member and so serves later imports too. The cast gives
    // null when the shape's controller is of another kind.
    if (skin == nullptr)
        skin = dynamic_cast<SkinController*>(shape->GetController());
    if (skin == nullptr)
        return false;
    // The shape was baked with the node's rest transform, so each frame is
    // made from the control points again, not from the baked positions:
    // applying the keyed transform on top of them would count the rest
    // transform twice.
    const FbxAMatrix geometric = node->GetGeometricMatrix(FbxNode::eSourcePivot);
    const std::vector<uint32_t>& physical = shape->GetRenderToPhysicalMap();
    const uint32_t vertexCount = skin->GetVertexCount();
    const int pointCount = mesh->GetControlPointsCount();
    std::vector<std::vector<vec3>> frames;
    std::vector<float> times;
    for (int k = 0; k < curve->KeyGetCount(); ++k) {
        const FbxTime time = curve->KeyGetTime(k);
        // The geometric matrix acts on the control point first and the node's local transform
        // second. Movement of parent nodes is not included.
        const FbxAMatrix placed = node->EvaluateLocalTransform(time) * geometric;
        std::vector<vec3> frame(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const uint32_t point = v < physical.size() ? physical[v] : v;
            if (point >= static_cast<uint32_t>(pointCount))
                continue;
            const FbxVector4 p = placed.MultT(mesh->GetControlPointAt(static_cast<int>(point)));
            frame[v] = vec3(static_cast<float>(p[0]) * scale, static_cast<float>(p[1]) * scale,
                            static_cast<float>(p[2]) * scale);
        }
        frames.push_back(std::move(frame));
        times.push_back(static_cast<float>(time.GetSecondDouble()));
    }
    // The frames lie at the keys, not on a grid of samples.
    return AddVertexAnimation(name, skin, frames, times, vertexCount, 0);
}

// Samples the first vertex cache of the geometry over the time range of its channels. Both cache
// formats end up in the same array of doubles, so the mapping to skin vertices is shared.
bool TzFbxAnimation::ImportVertexCacheAnimation(const QString& name, FbxTime::EMode timeMode,
                                                const FbxAMatrix& nodeMatrix)
{
    // The time mode only set the rate of the converted file; the cache is
    // read as it is.
    (void)timeMode;
    const FbxGeometry* geometry = node != nullptr ? node->GetGeometry() : nullptr;
    if (geometry == nullptr || geometry->GetDeformerCount(FbxDeformer::eVertexCache) == 0 || shape == nullptr)
        return false;
    if (skin == nullptr)
        skin = dynamic_cast<SkinController*>(shape->GetController());
    if (skin == nullptr)
        return false;
    // An inactive deformer is read all the same.
    const auto* deformer =
        static_cast<const FbxVertexCacheDeformer*>(geometry->GetDeformer(0, FbxDeformer::eVertexCache));
    FbxCache* cache = deformer->GetCache();
    if (cache == nullptr)
        return false;
    // Once the file is open, no path returns before CloseFile below; an early exit added in
    // between has to close the cache itself.
    if (!cache->OpenFileForRead()) {
        ShowMessageBox(QString::fromUtf8(cache->GetStatus().GetErrorString()));
        return false;
    }
    // Stays false when no channel reports a range. The sampling loop is then skipped and the
    // import ends with false for want of frames.
    bool ranged = false;
    FbxTime s0;
    FbxTime s1;
    for (int c = 0; c < cache->GetChannelCount(); ++c) {
        FbxTime start;
        FbxTime stop;
        if (!cache->GetAnimationRange(c, start, stop))
            continue;
        s0 = ranged ? std::min(s0, start) : start;
        s1 = ranged ? std::max(s1, stop) : stop;
        ranged = true;
    }
    const int pointCount = geometry->GetControlPointsCount();
    const bool maya = cache->GetCacheFileFormat() == FbxCache::eMayaCache;
    // A Maya cache is addressed by channel name, and a negative index for an unknown name keeps
    // the loop below from running. The other format is read without a channel, so 0 merely passes
    // that test.
    const int channel = maya ? cache->GetChannelIndex(deformer->Channel.Get().Buffer()) : 0;
    const std::vector<uint32_t>& physical = shape->GetRenderToPhysicalMap();
    const uint32_t vertexCount = skin->GetVertexCount();
    std::vector<std::vector<vec3>> frames;
    std::vector<float> times;
    std::vector<double> points(static_cast<size_t>(pointCount) * 3);
    std::vector<float> floats(points.size());
    // The step is a whole number of ticks, so adding it repeatedly brings no rounding drift.
    const FbxTime step(FbxTime::kTicksPerSecond / kFbxVertexCacheFramesPerSecond);
    for (FbxTime t = s0; ranged && channel >= 0 && t <= s1; t += step) {
        bool read = false;
        if (maya) {
            read = cache->Read(channel, t, points.data(), static_cast<unsigned int>(pointCount));
        } else if (t.Get() >= 0) {
            float* buffer = floats.data();
            auto count = static_cast<unsigned int>(pointCount);
            // This format is read by frame number at the default 30 frames per second: half a
            // second is frame 15. The check for a time of at least zero matters because a negative
            // number would wrap round in the unsigned cast.
            read = cache->Read(&buffer, count, static_cast<unsigned int>(t.GetFrameCount()));
            std::copy(floats.begin(), floats.end(), points.begin());
        }
        // A time the cache lacks is left out.
        if (!read)
            continue;
        std::vector<vec3> frame(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const uint32_t point = v < physical.size() ? physical[v] : v;
            if (point >= static_cast<uint32_t>(pointCount))
                continue;
            const double* at = points.data() + static_cast<size_t>(point) * 3;
            const FbxVector4 p = nodeMatrix.MultT(
                FbxVector4(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2])));
            frame[v] = vec3(static_cast<float>(p[0]) * scale, static_cast<float>(p[1]) * scale,
                            static_cast<float>(p[2]) * scale);
        }
        frames.push_back(std::move(frame));
        times.push_back(static_cast<float>(t.GetSecondDouble()));
    }
    cache->CloseFile();
    return AddVertexAnimation(name, skin, frames, times, vertexCount, kFbxVertexCacheFramesPerSecond);
}

// Makes the pose animation of one joint, or returns null when the joint has no target in the map
// or no keys. The caller owns the result.
TransformerAnimation* TzFbxAnimation::CreateJointAnimation(FbxAnimLayer* layer, FbxNode* joint,
                                                           const std::map<FbxNode*, Transformer3D*>& nodeMap) const
{
    const auto target = nodeMap.find(joint);
    if (target == nodeMap.end() || target->second == nullptr)
        return nullptr;
    const FbxAnimCurve* curve = FirstTransformCurve(*joint, layer);
    if (curve == nullptr || curve->KeyGetCount() == 0)
        return nullptr;
    auto* animation = new TransformerAnimation();
    animation->SetTarget(target->second);
    animation->enTransformAnimationType = TransformAnimationType::Transform;
    animation->enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
    // Makes one pose for each key up front, since the loop then fills them by index.
    animation->AddDefaultKeyPoses(static_cast<uint32_t>(curve->KeyGetCount()));
    for (int k = 0; k < curve->KeyGetCount(); ++k) {
        const FbxTime time = curve->KeyGetTime(k);
        // A pose holds the whole local matrix, so the interpolation of the first curve's key
        // stands for all channels at that time.
        animation->SetKeyPose(static_cast<float>(time.GetSecondDouble()),
                              FbxToMat4(joint->EvaluateLocalTransform(time), 1.0f), scale, static_cast<uint32_t>(k),
                              static_cast<int>(InterpolationOf(curve->KeyGetInterpolation(k))));
    }
    return animation;
}

// Collects the joint animations of the tree under root into one body animation. Joints without a
// target or keys are passed over, and their children are still visited.
bool TzFbxAnimation::ImportSkeletonAnimation(const QString& name, FbxAnimLayer* layer, FbxNode* root,
                                             const std::map<FbxNode*, Transformer3D*>& nodeMap) const
{
    if (layer == nullptr || nodeMap.empty())
        return false;
    std::vector<FbxNode*> nodes;
    CollectJoints(root, nodes);
    std::vector<TransformerAnimation*> joints;
    for (FbxNode* node : nodes)
        if (TransformerAnimation* animation = CreateJointAnimation(layer, node, nodeMap))
            joints.push_back(animation);
    if (joints.empty())
        return false;
    AnimationController* playback = AnimationController::GetPlaybackController();
    // No body owns the joint animations yet, so they have to be deleted here before leaving.
    if (playback == nullptr) {
        for (TransformerAnimation* animation : joints)
            delete animation;
        return false;
    }
    auto* body = new ArticulatedBodyAnimation(name);
    body->AddTransformerAnimations(joints);
    // The playback receives the body as a raw pointer, and nothing is deleted here after this
    // call. Unlike AddVertexAnimation, this path does not switch the playback to inactive.
    playback->AddAnimationAt(body, 0.0f, true, true);
    playback->SetCurrentTime(AnimationController::kAllKinds, playback->GetStartTime(), 0.0f);
    return true;
}

} // namespace Quilvane
