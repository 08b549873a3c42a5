/*
 * Opens an FBX file with the SDK importer and fills the loader's scene from it. Open creates the
 * importer, imports the scene, then makes the readers and converts axes and units. A failed import
 * releases the whole loader, so a null scene is what tells Open to stop.
 */
#include "Source/Fbx/FBXLoader.h"

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Fbx/Sdk/FbxImporter.h"
#include "Source/Fbx/Sdk/FbxSdk.h"

namespace Quilvane {

namespace {

constexpr const char* kImportSwitches[] = {
    "Import|AdvOptGrp|FileFormat|Fbx|Material",
    "Import|AdvOptGrp|FileFormat|Fbx|Texture",
    "Import|AdvOptGrp|FileFormat|Fbx|Link",
    "Import|AdvOptGrp|FileFormat|Fbx|Shape",
    "Import|AdvOptGrp|FileFormat|Fbx|Gobo",
    "Import|AdvOptGrp|FileFormat|Fbx|Animation",
    "Import|IncludeGrp|Animation|Deformation|Skins",
    "Import|IncludeGrp|Animation|Deformation",
    "Import|AdvOptGrp|FileFormat|Fbx|Global_Settings",
    "Import|IncludeGrp|Animation|ExtraGrp|Take",
};

} // namespace

bool FBXLoader::Open(QStringList& messages, bool autoScale, float unitScale)
{
    const bool created = CreateImporter(messages);
    const bool imported = ImportScene(messages);
    // ImportScene has released everything on failure, so the texts gathered in messages are
    // dropped in favour of one message box.
    if (scene == nullptr) {
        messages.clear();
        ShowMessageBox(QStringLiteral("Failed to load the file as only English characters are allowed in the "
                                      "file "
                                      "name and path. Please rename the file name or file path."));
        return false;
    }
    // The readers must exist before the conversion, which hands them the scale and the scene.
    CreateReaders();
    ConvertAxesAndUnits(autoScale, unitScale);
    if (importer != nullptr) {
        importer->Destroy();
        importer = nullptr;
    }
    return created && imported;
}

bool FBXLoader::CreateImporter(QStringList& messages)
{
    Progress("Create FBX Importer", 5);
    if (manager == nullptr)
        return false;
    importer = FbxImporter::Create(manager, "");
    const QByteArray local = filePath.toUtf8();
    // The format argument -1 lets the SDK detect the file format.
    if (importer != nullptr && importer->Initialize(local.constData(), -1, nullptr))
        return true;
    messages.append(QStringLiteral("Failed to initialize FBX Importer"));
    if (importer != nullptr)
        messages.append(QString::fromUtf8(importer->GetStatus().GetErrorString()));
    return false;
}

bool FBXLoader::ImportScene(QStringList& messages)
{
    Progress("Create FBX Scene", 10);
    if (manager == nullptr)
        return false;
    scene = FbxScene::Create(manager, "");
    if (FbxIOSettings* settings = manager->GetIOSettings())
        for (const char* name : kImportSwitches)
            settings->SetBoolProp(name, true);
    if (importer != nullptr && scene != nullptr && importer->Import(scene)) {
        importer->Destroy();
        importer = nullptr;
        return true;
    }
    messages.append(QStringLiteral("Failed to load FBX Scene"));
    // The error text is fetched before Release, since that destroys the importer along with the
    // manager.
    if (importer != nullptr)
        messages.append(QString::fromUtf8(importer->GetStatus().GetErrorString()));
    // The manager goes too, so this loader cannot open a file again.
    Release();
    return false;
}

} // namespace Quilvane
