/*
 * Keeps the settings and name counters of one archive run and builds the log lines it reports.
 */
#include "SceneExchange/AlembicArchiveContext.h"

#include "SceneExchange/AbcArchiveReader.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

AlembicArchiveContext::AlembicArchiveContext(const QString& path_, float scale_) : path(path_), scale(scale_) {}

// Defined here because deleting the unique_ptr's reader needs AbcArchiveReader complete, and the
// header just declares it.
AlembicArchiveContext::~AlembicArchiveContext() = default;

void AlembicArchiveContext::ResetExportNameCounters()
{
    transformerNameCounter = 0;
    shapeNameCounter = 0;
}

bool AppendAlembicLog(const QString& label, const QString& message, QString& log)
{
    const QString line = QStringLiteral("Obj Name: ") + label + QStringLiteral("::") + message;
    qCDebug(lcModel).noquote() << line;
    log += line + QLatin1Char('\n');
    return true;
}

} // namespace Quilvane
