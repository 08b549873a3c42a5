// The garment in the program's own package forms: the cloth file (".pac",
// the whole garment state as one value map), the garment package (".vadi",
// a container around a zip of the cloth file, the pose and the garment's
// files) and the ZERU package (".zeru"), and the loaders of the first two.
// A save never replaces a good file with a broken one: every file goes
// through a save file, and a package whose parts could not all be made is
// not written at all.
#include <cstdio>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/SavedStateKeeper.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/GuiBase/MainFrameBaseGarment";
constexpr unsigned kClothFileVersion = 1000;
// The second word of the value-map form; any value but the stream mark.
constexpr uint32_t kClothFileMapWord = 0;
constexpr int kZeruTextureSizes[] = {1024, 2048, 4096};

QString Tr(const char* text)
{
    return QCoreApplication::translate("MainFrameBase", text);
}

// The file name of the path without its extension.
QString BaseNameOf(const QString& path)
{
    return RemoveFileExtension(GetPathFileName(path));
}

// The program has no signed-in user: the save history names every save
// "test", which is also what a stored record says, so that consecutive
// saves merge into one record.
QString CurrentUserName()
{
    return QStringLiteral("test");
}

QString ReadKqFileLog()
{
    QFile log(KqFile::LogFilePath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool PackedBytes(const KqVariantMap& map, QByteArray& bytes)
{
    uint64_t length = 0;
    if (!KqVariantMapPackedSize(map, length) || length > uint64_t(std::numeric_limits<int>::max()))
        return false;
    bytes.resize(qsizetype(length));
    return KqVariantMapPackInto(map, reinterpret_cast<uint8_t*>(bytes.data()));
}

// The cloth file's bytes as the value-map form's writer lays them out.
bool ClothFileBytes(const PatternClothMapForm& form, QByteArray& bytes)
{
    bytes.clear();
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return false;
    bool done = WritePatternClothMapForm(file, form) && std::fflush(file) == 0;
    const long size = done ? std::ftell(file) : -1;
    done = done && size > 0;
    if (done) {
        bytes.resize(size);
        std::rewind(file);
        done = std::fread(bytes.data(), 1, size_t(size), file) == size_t(size);
    }
    std::fclose(file);
    if (!done)
        bytes.clear();
    return done;
}

// The whole file through a save file: the old file stays until every byte
// was written.
bool SaveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

AvatarRoot* CurrentAvatarRoot()
{
    AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    return avatars != nullptr ? dynamic_cast<AvatarRoot*>(avatars->GetCurrentAvatarRoot()) : nullptr;
}

// The avatar's pose as a pose container (its content the packed pose
// record).
bool WritePoseFile(AvatarRoot& root, const QString& path)
{
    KqVariantMap record;
    root.WritePoseRecord(record);
    QByteArray bytes;
    if (!PackedBytes(record, bytes))
        return false;
    KqFile file(path, KQFILE_USING_FILEPATH, KqFileTypePose, QStringLiteral("w"), false);
    return file.SetContent(bytes) && file.SaveFile();
}

// The files a package save writes beside its cloth file: the cloth file, the
// pose and the style packages (the only .btn and .bth files of the set).
bool IsWorkFileOfPackage(const QString& path)
{
    const QString tail = path.right(4);
    for (const char* extension : {".pac", ".pos", ".btn", ".bth"}) {
        if (tail.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the value-map reader will take the file: the same steps, nothing
// of the document touched, and everything they made removed again. A
// document is reset for a garment only when the garment will replace it.
bool IsReadableGarmentPackage(const QString& path)
{
    if (GetFileExtension(GetPathFileName(path)).compare(QLatin1String("pac"), Qt::CaseInsensitive) == 0)
        return false;
    QString contentPath;
    bool usedContentCopy = false;
    QString log;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeVadi, QStringLiteral("r"), contentPath,
                             usedContentCopy, log))
        return false;
    GarmentPackageContent package;
    GarmentUnpackFailure failure = GarmentUnpackFailure::None;
    bool readable = UnpackGarmentPackage(contentPath, package, failure);
    if (readable) {
        PatternClothMapForm form;
        FILE* file = OpenFileWide(package.chosenPath, "rb");
        readable = file != nullptr && ReadPatternClothMapForm(file, form) == MapFormResult::Read &&
                   KqVariantMapContains(form.map, "mapPatternEditor");
        if (file != nullptr)
            std::fclose(file);
        package.ReleaseTemporaryFiles();
        package.RemoveMadeFolder();
    }
    if (usedContentCopy)
        RemoveWorkFolder(GetPathFolder(contentPath));
    return readable;
}

// The garment record of the platform that a ZERU package carries, and the
// baking of its four textures into the folder, belong to subsystems this
// version does not have: the record cannot be made, and the export stops
// there with the document as it was.
bool BakePlatformTextures(PatternEditor& /*editor*/, const QString& /*folder*/, int /*size*/, bool /*autoLayout*/)
{
    return false;
}
bool MakePlatformGarmentRecord(PatternEditor& /*editor*/, KqVariantMap& /*record*/)
{
    return false;
}

} // namespace

// The button and buttonhole style packages written beside the cloth file
// join the file set.
bool MainFrameBase::SaveClothFile(const QString& path, std::set<QString>& files)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return false;
    library->SetProgress(Tr("Saving Cloth file"), 1);

    // Save history: the edits on the undo stack join the user's record. The
    // main frame's list changes only when the file was written.
    std::vector<ClothFileInfo> history = clothFileInfoList;
    ClothFileInfo::AddSave(history, CurrentUserName(), int(editor->GetUndoRecordCount()),
                           ProgramVersion::GetInstance()->GetFullVersionString());

    PatternClothMapForm form;
    form.firstWord = kClothFileVersion;
    form.secondWord = kClothFileMapWord;
    form.version = kClothFileVersion;
    // The document keeps no save type of its own: that of a new one.
    form.saveType = 0;
    form.clothIdList = library->GetClothFileInfoText();
    form.history = history;
    KqVariantMap& map = form.map;

    KqVariantMap information;
    editor->GetGarmentInfoData().Save(information);
    KqVariantMapInsert(map, "mapGarmentInformation", KqVariantFromMap(information));
    KqVariantMap colorways;
    library->GetColorways().Save(colorways, library->GetCurrentColorwayIndex());
    KqVariantMapInsert(map, "mapColorWay", KqVariantFromMap(colorways));
    // The fabric list comes before the garment record: the patterns store
    // their fabric by its position in this list.
    KqVariantArray fabrics;
    library->SavePatternFabricList(editor->GetPatterns(), fabrics);
    KqVariantMapInsert(map, "listFabric", KqVariantFromList(fabrics));
    // The used button styles as maps and, beside the cloth file, as one
    // package per style; the buttons name them by their position.
    KqVariantArray buttonStyleMaps;
    library->SaveButtonStyleMaps(buttonStyleMaps, files);
    KqVariantMapInsert(map, "listButtonHeadStyleMap", KqVariantFromList(buttonStyleMaps));
    KqVariantArray buttonStylePackages;
    library->SaveButtonStylePackages(buttonStylePackages, path, files);
    KqVariantMapInsert(map, "listButtonHeadStyle", KqVariantFromList(buttonStylePackages));
    KqVariantArray buttonHoleStylePackages;
    library->SaveButtonHoleStylePackages(buttonHoleStylePackages, path, files);
    KqVariantMapInsert(map, "listButtonHoleStyle", KqVariantFromList(buttonHoleStylePackages));
    // Only the styles that lines of the garment use are written; the lines
    // name them by their position among those.
    if (TopStitchStylePropertyLibrary* store = library->GetTopStitchStore())
        store->MarkStylesInUse();
    if (PuckeringPropertyLibrary* store = library->GetPuckeringStore())
        store->MarkStylesInUse();
    KqVariantArray topStitchStyles;
    library->SaveTopStitchStyleList(topStitchStyles);
    KqVariantMapInsert(map, "listTopStitchStyleProperty", KqVariantFromList(topStitchStyles));
    KqVariantArray puckeringStyles;
    library->SavePuckeringStyleList(puckeringStyles);
    KqVariantMapInsert(map, "listPuckeringProperty", KqVariantFromList(puckeringStyles));

    KqVariantMap garment;
    if (!editor->SaveGarmentRecord(garment))
        return false;
    KqVariantMapInsert(map, "mapPatternEditor", KqVariantFromMap(garment));
    library->SetProgressValue(50);

    if (library->GetClothController() != nullptr)
        KqVariantMapInsert(map, "mapClothController", KqVariantFromMap(KqVariantMap()));
    // The current sizing parameters of an avatar cannot be computed, so
    // no garment claims a sizable avatar.
    KqVariantMap avatar;
    KqVariantMapInsert(avatar, "bSizable", KqVariantFromBool(false));
    KqVariantMapInsert(map, "mapAvatar", KqVariantFromMap(avatar));
    // Sketch editors have no record writer.
    KqVariantMapInsert(map, "mapSketchEditor", KqVariantFromMap(KqVariantMap()));
    KqVariantMap simulation;
    library->GetSimulationProperties().SaveToMap(simulation);
    KqVariantMapInsert(map, "mapSMP", KqVariantFromMap(simulation));
    KqVariantMap keyFrames;
    if (const auto* animation = dynamic_cast<const AnimationController*>(library->GetAnimationController()))
        animation->SaveKeyFrames(keyFrames);
    KqVariantMapInsert(map, "mapKeyFrame", KqVariantFromMap(keyFrames));
    library->SetProgressValue(50);

    // A cloth file that cannot be written whole is a failed save: a package
    // without its garment would replace a good one.
    QByteArray bytes;
    if (!ClothFileBytes(form, bytes) || !SaveBytes(path, bytes))
        return false;
    // What a stored record says: the name of every saver is "test".
    for (ClothFileInfo& record : history)
        record.SetID(QStringLiteral("test"));
    clothFileInfoList = history;
    return true;
}

bool MainFrameBase::SaveGarmentPackage(const QString& path, const QString& /*thumbnailPath*/, bool makePreviews)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = Has2DView() ? library->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return false;
    SavedStateKeeper savedState;
    // No seam pair is known to lack cloth-mesh points on a side: the
    // editor cannot tell.
    library->MarkCurrentPatternModified(1, 0, false);

    const QString workPath = MakeWorkCopyPath(path);
    const QString clothPath = ReplaceFileExtension(workPath, QStringLiteral("pac"));
    std::set<QString> files;
    if (!SaveClothFile(clothPath, files)) {
        // The cloth file goes through a save file: nothing of it is left.
        QDir().rmdir(GetPathFolder(workPath));
        ShowMessageBox(Tr("Failed to save the PAC file."));
        return false;
    }
    const QString posePath = ReplaceFileExtension(workPath, QStringLiteral("pos"));
    if (AvatarRoot* root = CurrentAvatarRoot())
        WritePoseFile(*root, posePath);
    files.insert(clothPath);
    if (FileExists(posePath))
        files.insert(posePath);
    // The document keeps no in-memory images and no texture-path
    // collectors; the seam texture is the one image of the 3D view.
    QStringList images;
    const QString seamTexturePath = GetPathFolder(workPath) + QLatin1String(kSeamPuckeringTextureMark);
    bool madeSeamTexture = false;
    if (Get3DSceneGraph() != nullptr && Save3DSeamTexture(seamTexturePath)) {
        madeSeamTexture = true;
        files.insert(seamTexturePath);
    }

    QStringList fileList;
    for (const QString& file : files) {
        if (FileExists(file))
            fileList << file;
    }
    bool saved = false;
    {
        KqFile package(path, KQFILE_USING_FILEPATH, KqFileTypeVadi, QStringLiteral("w"), makePreviews);
        if (!package.CompressToArchive(path, fileList, images)) {
            ShowMessageBox(Tr("Failed to save the VADI during compression.") + QStringLiteral(" : ") + path);
        } else if (!package.SaveFile()) {
            kqError(Tr("Failed to save VADI file on Header Creation : ") +
                        (package.GetErrorString().isEmpty() ? path : package.GetErrorString()),
                    QStringLiteral("W14012"), kSource, __LINE__, ReadKqFileLog());
        } else {
            saved = true;
            savedState.Reached();
        }
    }
    // The cloth and pose files, the style packages and the seam texture this
    // save made live on inside the package; the model and texture files are
    // the document's and stay where they are.
    for (const QString& file : files) {
        if (IsWorkFileOfPackage(file))
            RemoveFileForced(file);
    }
    if (madeSeamTexture)
        RemoveFileForced(seamTexturePath);
    // Removed only when nothing else was left in it.
    QDir().rmdir(GetPathFolder(workPath));
    return saved;
}

bool MainFrameBase::SaveZeruFile(const QString& path, bool useUVGuide, int textureResolution)
{
    if (!Has2DView())
        return false;
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    if (editor == nullptr || editor->GetPatterns().empty())
        return false;

    const QString folder = GetWorkFolder();
    if (folder.isEmpty())
        return false;
    const QString base = BaseNameOf(path);
    const QString simPath = folder + base + QStringLiteral(".sim");
    const QString tomlPath = folder + base + QStringLiteral(".toml");
    library->MarkCurrentPatternModified(1, 0, false);
    library->SetProgress(Tr("Saving Cloth file"), 1);

    // Every change the export makes to the garment is recorded here and
    // taken back before it returns, whatever the outcome. The platform's
    // preparation (trims, curved patterns, button items) belongs to the
    // platform subsystem, which records into this group when it exists.
    auto group = std::make_unique<UnReMultipleOperations>(editor, Tr("Save ZERU"));
    const auto restore = [&]() {
        if (group->Count() > 0) {
            editor->UndoAndDiscard(group.release());
            editor->SynchronizeCloth(true, true);
        }
        group.reset();
        RemoveWorkFolder(folder);
    };

    const int size = kZeruTextureSizes[textureResolution >= 0 && textureResolution <= 2 ? textureResolution : 0];
    const bool baked = BakePlatformTextures(*editor, folder, size, !useUVGuide);
    library->SetProgressValue(30);
    KqVariantMap record;
    if (!baked || !MakePlatformGarmentRecord(*editor, record)) {
        restore();
        return false;
    }
    QByteArray bytes;
    if (!PackedBytes(record, bytes) || !SaveBytes(simPath, bytes)) {
        ShowMessageBox(Tr("Failed to save the sim file."));
        restore();
        return false;
    }
    library->SetProgressValue(60);
    if (!WriteTomlFile(tomlPath)) {
        ShowMessageBox(Tr("Failed to save the sim file."));
        restore();
        return false;
    }
    const QStringList fileList = {simPath,
                                  folder + TomlAlbedoFile(),
                                  folder + TomlMetalnessFile(),
                                  folder + TomlRoughnessFile(),
                                  folder + TomlNormalFile(),
                                  tomlPath};
    bool saved = false;
    {
        KqFile package(path, KQFILE_USING_FILEPATH, KqFileTypeZeru, QStringLiteral("w"));
        if (!package.CompressToArchive(path, fileList, QStringList())) {
            ShowMessageBox(Tr("Failed to save the zeru during compression.") + QStringLiteral(" : ") + path);
        } else if (!package.SaveFile()) {
            kqError(Tr("Failed to save zeru file on Header Creation") + QStringLiteral(" : ") + path,
                    QStringLiteral("W14012"), kSource, __LINE__, ReadKqFileLog());
        } else {
            saved = true;
        }
    }
    library->SetProgressValue(90);
    restore();
    return saved;
}

bool MainFrameBase::LoadGarmentPackage(const QString& path, bool add, bool firstOption, bool secondOption,
                                       const vec3& point)
{
    SceneGraph* scene = Get3DSceneGraph();
    if (!Has2DView() || scene == nullptr)
        return false;
    Library* library = Library::GetInstance();
    // A garment that will not load leaves the open document alone: the
    // reset comes only when the garment is known to replace it.
    const bool mapForm = !add && IsReadableGarmentPackage(path);
    if (mapForm) {
        library->ClearSelection();
        library->ResetDocument();
    }
    // The stream form can be refused only after its reader has emptied the
    // document, section by section: the document is kept aside as a project
    // first and put back when the file is refused.
    QString snapshotFolder;
    QString snapshot;
    std::function<bool(const QString&)> restoreDocument;
    if (!add && !mapForm && library->HasDocumentContent())
        restoreDocument = KeepDocumentForRestore();
    if (restoreDocument) {
        if (GetWritableWorkFolder(snapshotFolder)) {
            snapshot = snapshotFolder + QStringLiteral("document.ZPrj");
            if (!SaveProjectFile(snapshot, snapshotFolder, false, false, false, false))
                snapshot.clear();
        }
    }
    // A file refused before its reader changed anything keeps the document
    // with its undo history: only an emptied document is put back.
    const auto restoreSnapshot = [library, &snapshot, &snapshotFolder, &restoreDocument] {
        if (!snapshot.isEmpty() && !library->HasDocumentContent() && !restoreDocument(snapshot))
            qCWarning(lcModel, "The document could not be put back after a refused garment open");
        if (!snapshotFolder.isEmpty())
            RemoveWorkFolder(snapshotFolder);
    };
    ClearGradingSelection();
    if (AnimationTimeline* animation = library->GetAnimationController())
        animation->SetActive(false);

    PatternEditor* editor = library->GetPatternEditor();
    QString clothIds = library->GetClothFileInfoText();
    QString seamTexturePath;
    bool loaded = scene->LoadPatternClothFileEx(path, editor, add, &clothFileInfoList, clothIds, firstOption, 0, false,
                                                0, point, seamTexturePath);
    if (!loaded)
        loaded = scene->LoadPatternClothFile(path, editor, add, &clothFileInfoList, clothIds, firstOption, 0, false,
                                             secondOption ? 1 : 0, point);
    // Nothing of the 3D view takes a stored seam texture: the folder the
    // reader kept for it goes.
    if (!seamTexturePath.isEmpty())
        RemoveWorkFolder(GetPathFolder(seamTexturePath));
    if (!loaded) {
        restoreSnapshot();
        return false;
    }
    if (!snapshotFolder.isEmpty())
        RemoveWorkFolder(snapshotFolder);
    library->SetClothFileInfoText(clothIds);
    if (!add)
        SetProjectFilePath(GetPathFileName(path));
    return true;
}

bool MainFrameBase::LoadZeruFile(const QString& path, bool /*add*/, const vec3& /*point*/)
{
    if (!Has2DView() || Get3DSceneGraph() == nullptr)
        return false;
    // The scene graph has no reader of ZERU packages; the document is
    // not reset for a package that cannot be read.
    ShowFormatNotSupportedYet(Tr("ZERU packages (.zeru)"), path);
    qCWarning(lcModel, "failed to load zeru file");
    return false;
}

} // namespace Quilvane
