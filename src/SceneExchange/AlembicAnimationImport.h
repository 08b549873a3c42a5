#pragma once

// The vertex animation of an imported scene archive: for every skin
// controller whose shape came from the archive, the samples of its mesh and
// of the mesh's parent transform resampled on a uniform grid of the frame
// rate into one deformable-body animation of the controller's mesh.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class AlembicArchiveContext;
class SkinController;

// The samples that the resampling reads: those of one mesh's positions and
// those of the mesh's own parent transform (none without one). Times are
// seconds; "near" gives the index below the count nearest to a time.
class AlembicSampleStreams {
public:
    virtual ~AlembicSampleStreams() = default;
    virtual size_t GetMeshSampleCount() const = 0;
    virtual double GetMeshSampleTime(size_t index) const = 0;
    virtual size_t GetMeshSampleNear(double time) const = 0;
    // false when the sample cannot be read.
    virtual bool ReadMeshPositions(size_t index, std::vector<vec3>& out) const = 0;
    virtual size_t GetXformSampleCount() const = 0;
    virtual double GetXformSampleTime(size_t index) const = 0;
    virtual size_t GetXformSampleNear(double time) const = 0;
    // The sample's matrix in the program's units (ConvertAlembicMatrix).
    virtual mat4 GetXformMatrix(size_t index) const = 0;
};

// The frames of one mesh on the uniform grid of framesPerSecond, from the
// earliest first time of its animated streams: positions blended linearly
// between the mesh samples around each grid time and placed by the
// transform blended the same way (or scaled by scale without a
// transform). first is the mesh's first sample. A grid time whose
// positions are not vertexCount points makes no frame. False, with no
// frame, for a frame rate of 0, a time that is not finite, or a grid
// longer than the program takes.
bool ResampleAlembicAnimation(const AlembicSampleStreams& streams, const std::vector<vec3>& first, float scale,
                              uint32_t framesPerSecond, uint32_t vertexCount, std::vector<std::vector<vec3>>& frames,
                              std::vector<float>& times);

// Reads the animations after ImportAlembic on the same context. A frame
// rate of 0 is refused with a log line; static meshes (fewer than two
// samples in the mesh and its transform) are passed over. With moveGarment
// the simulated pieces follow the first vertex of each animated mesh. A
// skin whose shape has a render-to-physical map (the loader welds the
// shape) takes each frame through it.
void ImportAlembicAnimation(AlembicArchiveContext& context, const std::vector<SkinController*>& controllers,
                            uint32_t framesPerSecond, bool moveGarment);
// out = a + (b - a) * weight per point, over the shorter of the two lists.
void InterpolateSamplePositions(const AlembicArchiveContext& context, float weight, const std::vector<vec3>& a,
                                const std::vector<vec3>& b, std::vector<vec3>& out);
// 0 when a and b in single precision lie within 1e-5, else 2 when a > b and
// 1 when a < b.
int CompareSampleTime(double a, double b);

} // namespace Quilvane
