// Takes an OBJ model out of arbitrary archive bytes, as an OBJ import of a
// zip does. Nothing may crash or hang; every file written lies in one
// folder of its own, the model first, and a refused archive leaves nothing.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Common/MeshExchange/ObjArchive.h"
#include "Source/Common/MeshExchange/ObjLoader.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QTemporaryDir folder;
    Check(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("input.zip"));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    ObjArchive archive;
    if (!archive.Extract(path)) {
        Check(archive.GetExtractedPaths().isEmpty() && archive.GetObjPath().isEmpty());
        return 0;
    }
    Check(archive.GetExtractedPaths().first() == archive.GetObjPath());
    const QString extractedFolder = QFileInfo(archive.GetObjPath()).absolutePath();
    for (const QString& file : archive.GetExtractedPaths()) {
        const QFileInfo info(file);
        Check(info.isFile() && !info.isSymLink() && info.absolutePath() == extractedFolder);
    }
    const ObjLoader loader(path);
    for (const ObjMesh& mesh : loader.GetMeshes())
        Check(mesh.materialIndex < static_cast<int>(loader.GetMaterialLibrary().GetMaterials().size()));
    return 0;
}
