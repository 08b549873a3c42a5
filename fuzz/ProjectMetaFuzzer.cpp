// Reads arbitrary bytes as a project meta member. Nothing may crash, hang or
// trip an assertion; a refusal always carries a message; what reads has
// path fields within the limit, and a meta that reads writes a value map
// that reads back with the same paths.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

bool WithinLimit(const QString& path)
{
    return path.size() <= kProjectMetaMaxPathBytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ProjectMeta meta;
    QString failure;
    if (!ReadProjectMeta(bytes, meta, failure, QStringLiteral("fuzz.osw"))) {
        Check(!failure.isEmpty());
        return 0;
    }
    Check(failure.isEmpty());
    for (const QString& path : meta.avatarPaths)
        Check(WithinLimit(path));
    Check(WithinLimit(meta.clothPath) && WithinLimit(meta.animationPath) && WithinLimit(meta.scenePropPath));
    for (const ProjectSceneProp& prop : meta.sceneProps)
        Check(WithinLimit(prop.fileName) && IsFinite(prop.transform));

    KqVariantMap map;
    WriteProjectMetaMap(meta, map);
    std::vector<uint8_t> written;
    if (!KqVariantMapToByteVector(map, written))
        return 0; // maps of the input too large for one value map
    ProjectMeta again;
    Check(ReadProjectMeta(QByteArray(reinterpret_cast<const char*>(written.data()), qsizetype(written.size())), again,
                          failure));
    Check(again.clothPath == meta.clothPath && again.animationPath == meta.animationPath);
    Check(again.sceneProps.size() == meta.sceneProps.size());
    Check(again.avatarPaths == (meta.avatarPaths.isEmpty() ? QStringList{QStringLiteral("NULL")} : meta.avatarPaths));
    return 0;
}
