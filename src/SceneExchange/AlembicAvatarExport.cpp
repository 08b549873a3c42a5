#include "SceneExchange/AlembicAvatarExport.h"

#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"

namespace Quilvane {

bool ExportAlembicAvatar(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*parent*/,
                         Transformer3D* /*container*/,
                         const std::vector<DeformableBodyAnimation*>& /*vertexAnimations*/,
                         const MeshExchangeOption& /*options*/)
{
    return false;
}

bool ExportAlembicTransformer(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*parent*/,
                              Transformer3D* /*transformer*/,
                              const std::vector<DeformableBodyAnimation*>& /*vertexAnimations*/,
                              const MeshExchangeOption& /*options*/)
{
    return false;
}

bool ExportAlembicAvatarShape(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*parent*/,
                              Transformer3D* /*transformer*/,
                              const std::vector<DeformableBodyAnimation*>& /*vertexAnimations*/, MatShape* /*shape*/,
                              const MeshExchangeOption& /*options*/)
{
    return false;
}

bool WriteSkinAnimationSample(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*mesh*/,
                              double /*time*/, float /*step*/, AbcPolyMeshSample& /*sample*/, SkinController* /*skin*/,
                              uint32_t /*vertexCount*/, std::vector<double>& /*sampleTimes*/)
{
    return false;
}

bool WriteVertexCacheSample(AlembicArchiveContext& /*context*/, AbcArchiveWriter& /*archive*/, AbcObjectId /*mesh*/,
                            double /*time*/, float /*step*/, AbcPolyMeshSample& /*sample*/,
                            DeformableBodyAnimation* /*animation*/, uint32_t /*vertexCount*/,
                            std::vector<double>& /*sampleTimes*/)
{
    return false;
}

AbcMatrix44d ConvertToAlembicMatrix(const AlembicArchiveContext& /*context*/, const mat4& /*matrix*/)
{
    return AbcMatrix44d::Identity();
}

} // namespace Quilvane
