#pragma once

// The garment in a scene archive: every shape of the cloth list merged into
// one polygon mesh "cloth_shape_<n>" below a transform "cloth_parent",
// welded as the index maps say, quads kept, faces reversed, positions times
// the scale, normals per vertex and texture coordinates per face corner;
// one still sample, or one per sample interval over a recording of the
// cloth's vertex animation.

#include <cstdint>
#include <vector>

#include "SceneExchange/AbcObjects.h"
#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class AbcArchiveWriter;
class AlembicArchiveContext;
class Animation;
class MatShape;
class MeshIndexMaps;
struct MeshExchangeOption;
struct MeshExportOptions;

// false, nothing written, for an empty cloth list or a refused sampling;
// else true. Advances context.shapeNameCounter and fills maps'
// texture-coordinate bases.
bool ExportAlembicClothShapes(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                              const std::vector<MatShape*>& cloth, const MeshExchangeOption& options,
                              MeshIndexMaps& maps);
// Stores one shape's written positions and normals from the two offsets on
// (never past the lists' ends: extra ones are dropped with a log line) and
// appends its texture coordinates; the offsets grow by the counts
// delivered.
void CollectClothShapeVertices(const AlembicArchiveContext& context, std::vector<vec3>& positions,
                               std::vector<vec3>& normals, std::vector<vec2>& texcoords, const MatShape* shape,
                               const MeshExportOptions& shapeOptions, const MeshIndexMaps& maps,
                               uint32_t& positionOffset, uint32_t& normalOffset, uint32_t& texcoordOffset);
// Appends the faces of the shape whose key is shapeKey, corners reversed:
// welded indices, texture-coordinate indices and corner counts (3 or 4).
// Faces with fewer than three distinct corners, or a corner without a
// welded index, are dropped.
void CollectClothShapeFaces(const AlembicArchiveContext& context, std::vector<int32_t>& faceIndices,
                            std::vector<uint32_t>& texcoordIndices, std::vector<int32_t>& faceSizes,
                            const MatShape* shape, int shapeKey, const MeshExportOptions& shapeOptions,
                            const MeshIndexMaps& maps);
// The recording applied at time, the cloth list's positions collected again
// over sample.positions, time appended to sampleTimes and the sample
// written to mesh; false when the write fails.
bool WriteClothAnimationSample(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId mesh, double time,
                               float step, AbcPolyMeshSample& sample, Animation* recording,
                               const std::vector<MatShape*>& cloth, const MeshExportOptions& shapeOptions,
                               const MeshIndexMaps& maps, std::vector<double>& sampleTimes);

} // namespace Quilvane
