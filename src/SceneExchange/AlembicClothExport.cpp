#include "SceneExchange/AlembicClothExport.h"

#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/MeshIndexMaps.h"

namespace Quilvane {

bool ExportAlembicClothShapes(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*parent*/,
                              const std::vector<MatShape*>& /*cloth*/, const MeshExchangeOption& /*options*/,
                              MeshIndexMaps& /*maps*/)
{
    return false;
}

void CollectClothShapeVertices(const AlembicArchiveContext& /*context*/, std::vector<vec3>& /*positions*/,
                               std::vector<vec3>& /*normals*/, std::vector<vec2>& /*texcoords*/,
                               const MatShape* /*shape*/, const MeshExportOptions& /*shapeOptions*/,
                               const MeshIndexMaps& /*maps*/, uint32_t& /*positionOffset*/, uint32_t& /*normalOffset*/,
                               uint32_t& /*texcoordOffset*/)
{
}

void CollectClothShapeFaces(const AlembicArchiveContext& /*context*/, std::vector<int32_t>& /*faceIndices*/,
                            std::vector<uint32_t>& /*texcoordIndices*/, std::vector<int32_t>& /*faceSizes*/,
                            const MatShape* /*shape*/, int /*shapeKey*/, const MeshExportOptions& /*shapeOptions*/,
                            const MeshIndexMaps& /*maps*/)
{
}

bool WriteClothAnimationSample(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*mesh*/,
                               double /*time*/, float /*step*/, AbcPolyMeshSample& /*sample*/, Animation* /*recording*/,
                               const std::vector<MatShape*>& /*cloth*/, const MeshExportOptions& /*shapeOptions*/,
                               const MeshIndexMaps& /*maps*/, std::vector<double>& /*sampleTimes*/)
{
    return false;
}

} // namespace Quilvane
