#include "SceneExchange/AlembicArchiveContext.h"

#include "SceneExchange/AbcArchiveReader.h"

namespace Quilvane {

AlembicArchiveContext::AlembicArchiveContext(const QString& path_, float scale_) : path(path_), scale(scale_) {}

AlembicArchiveContext::~AlembicArchiveContext() = default;

void AlembicArchiveContext::ResetExportNameCounters() {}

bool AppendAlembicLog(const QString& /*label*/, const QString& /*message*/, QString& /*log*/)
{
    return true;
}

} // namespace Quilvane
