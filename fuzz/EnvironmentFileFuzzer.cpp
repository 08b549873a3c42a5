// Reads arbitrary bytes as an environment file (wind, lights, ground and
// background of the scene). Nothing may crash, hang or assert; a refused
// file leaves the scene's environment as it was (its written form is the
// same before and after), and a file that loads reads the same when loaded
// a second time, and its written form loads again.
#include <cstddef>
#include <cstdint>

#include <QFile>

#include "Source/Ingredient/SceneGraph/SceneGraph.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

QByteArray Written(SceneGraph& scene, const QString& path)
{
    Check(WriteEnvironmentXml(&scene, path));
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& folder = QuilvanixFuzz::RunFolder();
    const QString input = folder.filePath(QStringLiteral("input.xml"));
    const QString written = folder.filePath(QStringLiteral("written.xml"));
    QuilvanixFuzz::WriteWholeFile(input, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // One scene for the run: the wind a file makes is the document's and
    // outlives a scene.
    static SceneGraph* scene = [] {
        auto* made = new SceneGraph();
        made->SetLightPreset(1);
        return made;
    }();

    const QByteArray before = Written(*scene, written);
    if (!scene->LoadEnvironmentFile(input)) {
        Check(Written(*scene, written) == before);
        return 0;
    }
    const QByteArray once = Written(*scene, written);
    Check(scene->LoadEnvironmentFile(input));
    Check(Written(*scene, written) == once);
    Check(scene->LoadEnvironmentFile(written));
    return 0;
}
