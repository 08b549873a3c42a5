// Opens arbitrary bytes as a garment file the way the open command does:
// the whole value-map open (unpacking, the form's history, placement
// against the avatar, the package's settings and cloth controller, the cloth
// state and the finishing steps), and the stream reader when that refuses.
// The first byte picks the file's name (bit 0: ".pac" rather than ".vadi"),
// the add mode (bit 1) and the garment read option (bit 2). The program's
// start-up services are in place and the document holds an avatar manager,
// a pattern editor and a scene, made once per process and emptied after
// each input. Nothing may crash, hang or trip an assertion; a refused file
// leaves the editor without patterns, and no load leaves a work folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDir>

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

QStringList WorkFolders()
{
    return QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixFuzz::RunFolder(true);
    if (size == 0)
        return 0;
    static QuilvanixFuzz::FuzzDocument document;
    const uint8_t choice = data[0];
    const QString name = (choice & 1) ? QStringLiteral("garment.pac") : QStringLiteral("garment.vadi");
    const QString path = QuilvanixFuzz::WriteInputFile(
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)), name);
    const bool addMode = (choice & 2) != 0;
    const int readOption = (choice & 4) ? 1 : 0;
    const QStringList foldersBefore = WorkFolders();

    SceneGraph& scene = document.scene;
    PatternEditor& editor = *document.editor;
    std::vector<ClothFileInfo> history;
    QString ids;
    QString texture;
    const vec3 offset(0.0f, 0.0f, 0.0f);
    const bool loaded =
        scene.LoadPatternClothFileEx(path, &editor, addMode, &history, ids, false, 0, true, readOption, offset,
                                     texture) ||
        scene.LoadPatternClothFile(path, &editor, addMode, &history, ids, false, 0, true, readOption, offset);
    if (!loaded)
        Check(editor.GetPatterns().empty());
    Check(WorkFolders() == foldersBefore);
    document.EmptyGarmentAndAvatars();
    return 0;
}
