#pragma once

#include <functional>

#include "Source/Ingredient/Animation/Animation.h"

namespace Quilvane {

class TransformerAnimation;

// The animation of one camera: a single owned transformer animation whose
// target is the camera and whose keys are its view matrices. Saved by the
// controller under file type 2.
class CameraAnimation : public Animation {
public:
    // Empty, for the loaders; the range stays [3.4028235e38, -1] until a
    // transformer animation is loaded.
    explicit CameraAnimation(const QString& name);
    // Takes ownership of animation (may be null).
    CameraAnimation(const QString& name, TransformerAnimation* animation);
    ~CameraAnimation() override;

    void ExtendToTime(float time) override;
    void Apply(float localTime, float timeStep, bool* changed) override;
    void Commit() override;
    void ApplyFirstPose(int count) override;
    void CollectTargets(TransformerSet& targets) override;
    bool IsActiveAt(float time) const override;
    bool DrivesCamera() const override;
    // Rescaling the controller's time leaves camera keys alone (the base's
    // ScaleTime does nothing).
    void ShiftTime(float offset) override;
    void SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd, AnimationSaveContext* context) override;
    void WriteRecord(FILE* file, float rangeStart, float rangeEnd) override;
    bool LoadFromMap(const KqVariantMap& map, uint32_t version, const AnimationLoadContext& context) override;
    bool ReadRecord(FILE* file, uint32_t version, JointNameTable& joints) override;

    // Start and end from the keys; [3.4028235e38, -1] without keys.
    void UpdateTimeRange();

    TransformerAnimation* GetTransformerAnimation() const { return transformerAnimation; }

private:
    void DeleteTransformerAnimation();
    // Replaces the transformer animation with one that load fills; none
    // when load refuses.
    void LoadTransformerAnimation(const std::function<bool(TransformerAnimation&)>& load);

    TransformerAnimation* transformerAnimation = nullptr; // owned
};

} // namespace Quilvane
