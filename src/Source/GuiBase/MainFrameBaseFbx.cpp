// The FBX export of the main frame: the avatar and the draped garment into
// one FBX file, with the texture files beside it, optionally packed into a
// ZIP archive.
#include <set>
#include <vector>

#include <QFileInfo>
#include <QObject>

#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/FBXWriter.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

bool MainFrameBase::ExportFbx(const QString& path, const MeshExchangeOption& options, bool /*exportAnimation*/,
                              bool /*exportVertexCache*/, bool avatarOnly)
{
    Library* library = Library::GetInstance();
    if (library->GetAvatar() == nullptr && library->GetClothController() == nullptr) {
        ShowMessageBox(QObject::tr("Failed to save. No Avatar or Garment data available."));
        return false;
    }
    // An avatar read from an FBX file goes out in (a copy of) the scene it
    // came from, while the scene graph keeps that import.
    FBXLoader* loader = nullptr;
    SceneGraph* sceneGraph = avatarOnly ? nullptr : Get3DSceneGraph();
    if (sceneGraph != nullptr && sceneGraph->HasFbxLoader()) {
        std::vector<Transformer3D*> roots;
        if (auto* avatars = dynamic_cast<Avatar*>(library->GetAvatar()))
            avatars->CollectAvatarRootTransformers(roots);
        for (Transformer3D* root : roots) {
            auto* avatarRoot = dynamic_cast<AvatarRoot*>(root);
            if (avatarRoot != nullptr && avatarRoot->IsLoadedFromFbx())
                loader = sceneGraph->GetFbxLoader(QString());
        }
    }
    // The mesh writing changes the record's scale: the caller's stays as it
    // was.
    MeshExchangeOption written = options;
    FBXWriter writer(path, written, loader != nullptr, written.asciiFile);
    if (loader != nullptr)
        writer.SetFbxLoader(loader);
    if (!writer.PrepareScene())
        return false;
    QStringList files;
    writer.WriteMeshes(written, files, avatarOnly, this);
    // No pose, morph animation or point cache is written: the two check
    // boxes have nothing to add to an own scene.
    writer.ExportScene();
    writer.DestroyExporter();

    if (written.textureSavingMethod == kFbxTextureZip) {
        if (QFileInfo(path).isFile())
            files << path;
        // A file listed twice is stored once.
        const std::set<QString> unique(files.begin(), files.end());
        const QStringList entries(unique.begin(), unique.end());
        const QString archive = ReplaceFileExtension(path, QStringLiteral("zip"));
        const bool zipped = WritePackageAtomically(
            archive, [&entries](zipFile& zip) { return AddFilesOncePerName(zip, entries, QStringList()); });
        if (!zipped) {
            qCWarning(lcModel).noquote() << "FBX export: the archive" << archive << "could not be written";
            ShowTypedMessageBox(QObject::tr("Failed to save the FBX file (ZIP)."), 2);
        }
    }
    return writer.IsOk();
}

} // namespace Quilvane
