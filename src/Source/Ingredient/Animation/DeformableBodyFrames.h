#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// What the animation controller asks of a deformable-body animation (a
// per-vertex animation of a mesh: a point cache, a morph, or the garment's
// recording cache) beyond the Animation operations. A deformable-body
// animation derives from Animation and from this; the controller tells the
// kinds apart through it.
class DeformableBodyFrames {
public:
    virtual ~DeformableBodyFrames() = default;
    // Frames per second of the stored frames.
    virtual uint32_t GetFrameRate() const = 0;
    // The stored frame times, ascending, in the animation's local time.
    virtual const std::vector<float>& GetFrameTimes() const = 0;
    // The target mesh will be posed again in the coming step.
    virtual void MarkTargetChanged() = 0;
    virtual bool HasTargetMesh() const = 0;
    // A morph animation poses the mesh at load.
    virtual bool IsMorphAnimation() const = 0;
    // 0 for a played animation; recordings have another type.
    virtual int GetControllerType() const = 0;
};

} // namespace Quilvane
