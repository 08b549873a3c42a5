#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/DeformableBodyFrames.h"

namespace Quilvane {

class Controller;
class Mesh;

// A per-vertex animation of one mesh: a position per vertex at each key
// time, played as the straight-line blend of the two keys around the time.
// The keys are held in memory; saving them with a project is not offered
// (SaveToMap and the records keep Animation's defaults).
class DeformableBodyAnimation : public Animation, public DeformableBodyFrames {
public:
    // Named name, posing target (not owned). Keeps a copy of vertexCount
    // positions of every frame, frames[i] at times[i] (seconds, ascending);
    // a frame without exactly vertexCount positions, or past the end of
    // times, is left out. The range is the first to the last kept time.
    DeformableBodyAnimation(const QString& name, Mesh* target, const std::vector<std::vector<vec3>>& frames,
                            const std::vector<float>& times, uint32_t vertexCount);
    ~DeformableBodyAnimation() override;

    Mesh* GetTarget() const { return target; }
    uint32_t GetVertexCount() const { return vertexCount; }
    uint32_t GetFrameCount() const { return static_cast<uint32_t>(frameTimes.size()); }
    // Frame i's positions; empty past the last frame.
    const std::vector<vec3>& GetFramePositions(uint32_t frame) const;
    // A key after the last one (a recording grows frame by frame); false,
    // nothing added, when time is not past the last key or the count is not
    // the vertex count.
    bool AppendFrame(float time, const std::vector<vec3>& positions);
    // The blended positions at time (the first or last frame outside the
    // range); false without frames.
    bool GetPositionsAt(float time, std::vector<vec3>& out) const;
    void SetFrameRate(uint32_t framesPerSecond) { frameRate = framesPerSecond; }

    // Writes the positions at the local time into the target mesh.
    void Apply(float localTime, float timeStep, bool* changed) override;
    bool IsActiveAt(float time) const override;
    // Whether the target is an avatar's skin (the cloth's own recording is
    // not).
    bool DrivesAvatar() const override;
    void ShiftTime(float offset) override;
    void ScaleTime(float factor) override;
    // The index of the controller whose mesh is the target; -1 for none.
    int IndexOfBody(const std::vector<Controller*>& bodies) const override;

    // Frames per second, 30 until set.
    uint32_t GetFrameRate() const override { return frameRate; }
    const std::vector<float>& GetFrameTimes() const override { return frameTimes; }
    void MarkTargetChanged() override { targetChanged = true; }
    bool HasTargetMesh() const override { return target != nullptr; }
    bool IsMorphAnimation() const override { return false; }
    int GetControllerType() const override { return 0; }

private:
    Mesh* target = nullptr;
    uint32_t vertexCount = 0;
    uint32_t frameRate = 30;
    // One time per frame, and vertexCount positions per frame.
    std::vector<float> frameTimes;
    std::vector<std::vector<vec3>> framePositions;
    // The target needs posing again at the next Apply.
    bool targetChanged = true;
};

} // namespace Quilvane
