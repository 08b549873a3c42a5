// The FBX export of the main frame: the avatar and the draped garment into
// one FBX file, with the texture files beside it, optionally packed into a
// ZIP archive.
#include <set>

#include <QDateTime>
#include <QFileInfo>
#include <QObject>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Fbx/FBXWriter.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

bool MainFrameBase::ExportFbx(const QString& path, const MeshExchangeOption& options, bool /*exportAnimation*/,
                              bool /*exportVertexCache*/, bool avatarOnly, const QDateTime* creationTime)
{
    Library* library = Library::GetInstance();
    if (library->GetAvatar() == nullptr && library->GetClothController() == nullptr) {
        ShowMessageBox(QObject::tr("Failed to save. No Avatar or Garment data available."));
        return false;
    }
    // The mesh writing changes the record's scale: the caller's stays as it
    // was. A kept FBX import is not written into: the avatar goes out as
    // plain meshes, and the import is left exactly as it was read.
    MeshExchangeOption written = options;
    FBXWriter writer(path, written, false, written.asciiFile);
    if (creationTime != nullptr && creationTime->isValid())
        writer.SetCreationTime(*creationTime);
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
