#include "SceneExchange/AlembicShapeImport.h"

#include "SceneExchange/AlembicArchiveContext.h"
#include "Simulation/Base/MatrixMath.h"

namespace Quilvane {

bool ImportAlembic(AlembicArchiveContext& /*context*/, QString& /*log*/)
{
    return false;
}

bool ImportAlembicHierarchy(AlembicArchiveContext& /*context*/, AbcObjectId /*object*/, QString& /*log*/)
{
    return false;
}

void ImportAlembicPolyMesh(AlembicArchiveContext& /*context*/, AbcObjectId /*mesh*/, AbcObjectId /*parent*/,
                           QString& /*log*/)
{
}

void AddImportedShapesToAvatar(AlembicArchiveContext& /*context*/, AvatarRoot* /*root*/) {}

mat4 GetAlembicXformMatrix(const AlembicArchiveContext& /*context*/, AbcObjectId /*xform*/,
                           const AbcSampleSelector& /*selector*/)
{
    return Mat4Identity();
}

mat4 ConvertAlembicMatrix(const AlembicArchiveContext& /*context*/, const AbcMatrix44d& /*matrix*/)
{
    return Mat4Identity();
}

mat4 InterpolateAlembicMatrices(const AlembicArchiveContext& /*context*/, float /*t*/, const AbcMatrix44d& /*a*/,
                                const AbcMatrix44d& /*b*/)
{
    return Mat4Identity();
}

} // namespace Quilvane
