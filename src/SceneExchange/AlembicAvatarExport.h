#pragma once

// The avatars in a scene archive: the avatar container, every avatar root
// below it and each avatar's transformer tree as transforms, and every
// shape that a skin deforms as a polygon mesh of the skin's triangles
// (reversed): one still sample, the samples of a vertex animation of the
// skin, or the skeleton-driven skin over the animation range.

#include <cstdint>
#include <vector>

#include "SceneExchange/AbcObjects.h"
#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class AbcArchiveWriter;
class AlembicArchiveContext;
class DeformableBodyAnimation;
class MatShape;
struct MeshExchangeOption;
class SkinController;
class Transformer3D;

// false for a null container or a refused sampling, else true.
bool ExportAlembicAvatar(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                         Transformer3D* container, const std::vector<DeformableBodyAnimation*>& vertexAnimations,
                         const MeshExchangeOption& options);
// false for a null transformer or an unknown parent, else true; an unnamed
// transformer is "Transformer_<n>" by context.transformerNameCounter.
bool ExportAlembicTransformer(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                              Transformer3D* transformer, const std::vector<DeformableBodyAnimation*>& vertexAnimations,
                              const MeshExchangeOption& options);
// false, nothing written, for an unknown parent, a null transformer, or a
// shape that no skin controller deforms; an unnamed shape is
// "shape_<n>" by context.shapeNameCounter.
bool ExportAlembicAvatarShape(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                              Transformer3D* transformer, const std::vector<DeformableBodyAnimation*>& vertexAnimations,
                              MatShape* shape, const MeshExchangeOption& options);
// The skeleton animations at time, the skins updated, the skin's first
// vertexCount positions over sample.positions, time appended to
// sampleTimes and the sample written; false when the write fails.
bool WriteSkinAnimationSample(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId mesh, double time,
                              float step, AbcPolyMeshSample& sample, SkinController* skin, uint32_t vertexCount,
                              std::vector<double>& sampleTimes);
// As WriteSkinAnimationSample with the vertex animation applied at time to
// its target.
bool WriteVertexCacheSample(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId mesh, double time,
                            float step, AbcPolyMeshSample& sample, DeformableBodyAnimation* animation,
                            uint32_t vertexCount, std::vector<double>& sampleTimes);
// Every element times the context's scale, in the same order.
AbcMatrix44d ConvertToAlembicMatrix(const AlembicArchiveContext& context, const mat4& matrix);

} // namespace Quilvane
