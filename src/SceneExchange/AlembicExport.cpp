#include "SceneExchange/AlembicExport.h"

#include "SceneExchange/AlembicArchiveContext.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

namespace Quilvane {

double AlembicSampleInterval(const MeshExchangeOption& /*options*/)
{
    return 0.0;
}

MeshExportOptions MakeAlembicShapeOptions(const MeshExchangeOption& /*options*/)
{
    return {};
}

bool ExportAlembic(AlembicArchiveContext& /*context*/, int /*useOgawa*/, const MeshExchangeOption& /*options*/,
                   QString& /*log*/)
{
    return false;
}

} // namespace Quilvane
