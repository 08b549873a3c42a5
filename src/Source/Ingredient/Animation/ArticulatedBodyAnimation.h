#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Animation/Animation.h"

namespace Quilvane {

class TransformerAnimation;
struct BvhMotion;

// The skeletal animation of an avatar: one transformer animation per
// animated node, owned, in the order of loading or creation. Its range is
// the smallest first key time to the largest last key time.
class ArticulatedBodyAnimation : public Animation {
public:
    explicit ArticulatedBodyAnimation(const QString& name);
    // A blend from the targets' present local matrices (time 0) to matrices
    // (time duration), one Transform animation per target; the two lists
    // have the same length.
    ArticulatedBodyAnimation(const QString& name, const std::vector<Transformer3D*>& targets,
                             const std::vector<mat4>& matrices, float duration);
    // One transformer animation per joint of the motion, in its joint order.
    ArticulatedBodyAnimation(const QString& name, const BvhMotion& motion, float scale, int axisX, int axisY, int axisZ,
                             bool flipX, bool flipY, bool flipZ, JointNameTable& joints);
    ~ArticulatedBodyAnimation() override;

    void ExtendToTime(float time) override;
    void Apply(float localTime, float timeStep, bool* changed) override;
    void Commit() override;
    void ApplyFirstPose(int count) override;
    void CollectTargets(TransformerSet& targets) override;
    bool IsActiveAt(float time) const override;
    bool DrivesAvatar() const override;
    void ShiftTime(float offset) override;
    void ScaleTime(float factor) override;
    void SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd, AnimationSaveContext* context) override;
    void WriteRecord(FILE* file, float rangeStart, float rangeEnd) override;
    void WriteMotionRecord(FILE* file, float rangeStart, float rangeEnd, bool keepTimes) override;
    bool LoadFromMap(const KqVariantMap& map, uint32_t version, const AnimationLoadContext& context) override;
    bool ReadRecord(FILE* file, uint32_t version, JointNameTable& joints) override;

    // The motion record of the motion file; false when it is damaged or cut
    // short (the caller deletes the animation).
    bool ReadMotionRecord(FILE* file, uint32_t version, JointNameTable& joints);

    // Takes ownership; the range follows.
    void AddTransformerAnimation(TransformerAnimation* animation);
    void AddTransformerAnimations(const std::vector<TransformerAnimation*>& animations);
    // Start and end from the keys; [3.4028235e38, -1] without keys.
    void UpdateTimeRange();
    // Holds the pose from a to b in every transformer animation.
    void InsertPause(float a, float b);

    const std::vector<TransformerAnimation*>& GetTransformerAnimations() const { return transformerAnimations; }
    size_t GetTransformerAnimationCount() const { return transformerAnimations.size(); }

private:
    void DeleteTransformerAnimations();

    std::vector<TransformerAnimation*> transformerAnimations; // owned
};

} // namespace Quilvane
