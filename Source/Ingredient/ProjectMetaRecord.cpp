#include "Source/Ingredient/ProjectMetaRecord.h"

namespace Quilvane {

void WriteProjectMetaMap(const ProjectMeta& /*meta*/, KqVariantMap& /*map*/) {}
bool WriteProjectMetaFile(const ProjectMeta& /*meta*/, const QString& /*path*/)
{
    return false;
}
bool ReadProjectMeta(const QByteArray& /*bytes*/, ProjectMeta& /*meta*/, QString& /*failure*/)
{
    return false;
}

} // namespace Quilvane
