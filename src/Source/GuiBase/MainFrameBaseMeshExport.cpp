// The mesh file exports of the main frame: OBJ with its materials, and
// COLLADA, both from the same gathered record.
#include <QFileInfo>

#include "Source/Common/MeshExchange/ColladaWriter.h"
#include "Source/Common/MeshExchange/ExportedMesh.h"
#include "Source/Common/MeshExchange/ObjWriter.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

bool MainFrameBase::ExportObj(const QString& path, Animation* stream, int firstFrame, int lastFrame,
                              const MeshExchangeOption& options)
{
    if (stream != nullptr) {
        qCWarning(lcModel) << "OBJ export: frames" << firstFrame << "to" << lastFrame
                           << "as an OBJ sequence are not supported";
        return false;
    }
    const ExportedMesh mesh = GatherExportedMesh(options);
    if (mesh.parts.empty()) {
        qCWarning(lcModel) << "OBJ export: nothing to write to" << path;
        return false;
    }
    const QFileInfo info(path);
    const QString mtlName = info.completeBaseName() + QStringLiteral(".mtl");
    QString error;
    // The material file first: an OBJ is never left naming a file that
    // could not be written.
    if (!WriteMtlFiles(info.absolutePath() + QLatin1Char('/') + mtlName, mesh, &error) ||
        !WriteObjFile(path, mesh, mtlName, &error)) {
        qCWarning(lcModel) << "OBJ export:" << error;
        return false;
    }
    return true;
}

bool MainFrameBase::ExportCollada(const QString& path, const MeshExchangeOption& options)
{
    const ExportedMesh mesh = GatherExportedMesh(options);
    if (mesh.parts.empty()) {
        qCWarning(lcModel) << "COLLADA export: nothing to write to" << path;
        return false;
    }
    QString error;
    if (!ColladaWriter::Write(path, mesh, &error)) {
        qCWarning(lcModel) << "COLLADA export:" << error;
        return false;
    }
    return true;
}

} // namespace Quilvane
