#include "SaveDispatcher.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "FileDialog/FileDialogUtility.h"
#include "FileType.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"

namespace Quilvane {

namespace {

QString ReadPathKey(const QString& key)
{
    if (key.isEmpty())
        return QString();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    return settings.value(key).toString();
}

void WritePathKey(const QString& key, const QString& value)
{
    if (key.isEmpty())
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    settings.setValue(key, value);
}

QString Folder(const QString& path)
{
    return path.isEmpty() ? path : EnsureTrailingSlash(path);
}

// The key's folder, else the fallback.
QString KeyOr(int kind, const QString& fallback)
{
    const QString stored = ReadPathKey(GetFolderKeyOfKind(kind, true));
    return Folder(stored.isEmpty() ? fallback : stored);
}

bool IsComposed(int kind)
{
    switch (kind) {
    case FileType::Garment:
    case FileType::PacWithTextures:
    case FileType::GarmentWithMetaData:
    case FileType::Vadi:
    case FileType::Motion:
    case FileType::Pose:
    case FileType::Avatar:
    case FileType::Project:
    case FileType::ProjectWithMetaData:
    case FileType::ProjectWithOtherFiles:
    case FileType::Trim:
    case FileType::Obj:
    case FileType::SelectedObj:
    case FileType::ObjSequence:
    case FileType::Dxf:
    case FileType::AiPdf:
    case FileType::Pacx:
    case FileType::Fbx:
    case FileType::Lxo:
    case FileType::Accessory:
    case FileType::CameraProjection:
    case FileType::CameraTransformation:
    case FileType::PointCache:
    case FileType::MddMayaMax:
    case FileType::MddLightWave:
    case FileType::MayaCache2010:
    case FileType::MayaCacheMcx:
    case FileType::AlembicHdf5:
    case FileType::AlembicOgawa:
    case FileType::SansarZeru: return true;
    default: return false;
    }
}

bool OpensProgress(int kind)
{
    return kind != FileType::ScreenCapture && kind != FileType::MultiViewCapture && kind != FileType::CapturePng &&
           kind != FileType::Html;
}

FileRecord* GarmentRecord()
{
    return Library::GetInstance()->GetFileRecord(kGarmentFileRecord);
}

FileRecord* ProjectRecord()
{
    return Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
}

QString RecordPath(const FileRecord* record)
{
    return record != nullptr ? record->path : QStringLiteral("NULL");
}

// The program's own temporary files: a garment opened with a project lives
// there, and goes with the session.
bool IsProgramTemporary(const QString& path)
{
    const QString root = GetTempRootFolder();
    return !root.isEmpty() && QFileInfo(path).absoluteFilePath().startsWith(root);
}

// A garment saved by the user: a package outside the shipped data and the
// program's temporary files, and not a bare relative name.
bool IsSavedGarmentFile(const FileRecord& record)
{
    if (record.path == QLatin1String("NULL") || record.path.isEmpty() || IsProgramTemporary(record.path))
        return false;
    const QString suffix = QFileInfo(record.path).suffix().toLower();
    if (suffix != QLatin1String("zpac") && suffix != QLatin1String("pac") && suffix != QLatin1String("vadi"))
        return false;
    const QString folder = GetFileDirectory(record.path);
    const QString data = GetReadOnlyDataPath();
    return folder != QLatin1String("./") && (data.isEmpty() || folder != data);
}

bool EndsWithExtension(const QString& path, const QStringList& extensions)
{
    const QString name = GetFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot + 1);
    for (const QString& accepted : extensions)
        if (extension.compare(accepted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

SaveDispatcher::SaveDispatcher(MainFrameBase* frame) : frame(frame)
{
    askSaveFileName = [](const QString& startPath, const QString& filterList, QString* selectedFilter) {
        return GetSaveFileNameWrapper(QApplication::activeWindow(), QObject::tr("Save File"), startPath, filterList,
                                      selectedFilter);
    };
    askFolder = [](const QString& startFolder) {
        return GetExistingDirectory(QApplication::activeWindow(), QObject::tr("Save As Folder"), startFolder);
    };
    askMoveToHomeFolder = [](const QString& homeFolder, const QString& problem) {
        QString text = QObject::tr("No write permission. Would you still like to move the file to the User "
                                   "folder?") +
                       QStringLiteral(" - %1 ?").arg(homeFolder);
        if (!problem.isEmpty())
            text += QLatin1Char('\n') + problem;
        return ShowTypedMessageBox(text, 3) == 0;
    };
    canWrite = [](const QString& path) { return IsWritableFilePath(path); };
}

void SaveDispatcher::SetWriter(int kind, Writer writer)
{
    if (writer)
        writers[kind] = std::move(writer);
    else
        writers.erase(kind);
}

bool SaveDispatcher::HasWriter(int kind) const
{
    return writers.count(kind) != 0;
}

void SaveDispatcher::Unsupported() const
{
    ShowMessageBox(QObject::tr("This file format is not supported in this version."));
}

QString SaveDispatcher::GetStartFolder(int kind) const
{
    const QString assets = GetAssetsFolderPath();
    switch (kind) {
    case FileType::Garment:
    case FileType::PacWithTextures:
    case FileType::GarmentWithMetaData:
    case FileType::Vadi: return Folder(GetLastFolderPathB(kFolderGarment));
    case FileType::Motion: return Folder(GetLastFolderPathB(kFolderMotion));
    case FileType::Pose: return Folder(GetLastFolderPathB(kFolderPose));
    case FileType::Avatar: return Folder(GetLastFolderPathB(kFolderAvatar));
    case FileType::Project:
    case FileType::ProjectWithMetaData:
    case FileType::ProjectWithOtherFiles: return Folder(GetLastFolderPathB(kFolderProject));
    case FileType::Trim: return Folder(GetLastFolderPathB(kFolderTrim));
    case FileType::Zfab: return KeyOr(kind, assets + QStringLiteral("Materials/Fabric/"));
    case FileType::SewingStyle:
    case FileType::TopstitchStyle: return KeyOr(kind, assets + QStringLiteral("Sewing/"));
    case FileType::ButtonHead: return KeyOr(kind, assets + QStringLiteral("Materials/Button/ButtonHead/"));
    case FileType::ButtonHole: return KeyOr(kind, assets + QStringLiteral("Materials/Button/ButtonHole/"));
    case FileType::AvatarSize: return Folder(ReadPathKey(GetFolderKeyOfKind(kind, true)));
    case FileType::Configuration: return KeyOr(kind, assets + QStringLiteral("Preferences/"));
    case FileType::SansarZeru:
    case FileType::GarmentTextures: return KeyOr(kind, GetLastFolderPathB(kFolderGarment));
    case FileType::PatternBlock: {
        // The program has no modular configurator, so no folder of its comes
        // between the block-group folder and the shipped default.
        const QString group = GetLastFolderPathB(kFolderBlockGroup);
        return Folder(!group.isEmpty() && QFileInfo(group).isDir() ? group : assets + QStringLiteral("Blocks/"));
    }
    case FileType::FromFilterList:
    case FileType::Gstp: return KeyOr(kind, assets);
    case FileType::ModularStructure:
    case FileType::MayaCache2009: return QString();
    default: return GetSaveFilterOfKind(kind).isEmpty() && kind != FileType::Bom ? QString() : KeyOr(kind, assets);
    }
}

QString SaveDispatcher::GetFilterList(int kind) const
{
    if (kind == FileType::FromFilterList || kind == FileType::Gstp)
        return storedFilterList;
    if (kind == FileType::GarmentTextures || kind == FileType::Bom)
        return QString();
    const QString own = GetSaveFilterOfKind(kind);
    if (own.isEmpty())
        return QString();
    return IsComposed(kind) ? BuildSaveFilterList(own) : own;
}

QStringList SaveDispatcher::GetExtensions(int kind)
{
    switch (kind) {
    case FileType::Garment:
    case FileType::PacWithTextures: return {QStringLiteral("pac"), QStringLiteral("png")};
    // The zpac garments are written as ".vadi": that is the extension they
    // get when the name has none.
    case FileType::GarmentWithMetaData:
    case FileType::Vadi: return {QStringLiteral("vadi"), QStringLiteral("png")};
    case FileType::FromFilterList: return {QStringLiteral("vadi")};
    case FileType::Project:
    case FileType::ProjectWithMetaData:
    case FileType::ProjectWithOtherFiles: return {QStringLiteral("Zprj"), QStringLiteral("png")};
    case FileType::PatternBlock: return {QStringLiteral("zblc"), QStringLiteral("png")};
    case FileType::Motion: return {QStringLiteral("mtn")};
    case FileType::Pose: return {QStringLiteral("pos")};
    case FileType::Avatar: return {QStringLiteral("avt")};
    case FileType::Trim: return {QStringLiteral("trm")};
    case FileType::Animation: return {QStringLiteral("anm")};
    case FileType::ArrangementBoundingVolume: return {QStringLiteral("pan")};
    case FileType::ArrangementPoint: return {QStringLiteral("arr")};
    case FileType::Measure: return {QStringLiteral("mea")};
    case FileType::Tco: return {QStringLiteral("tco")};
    case FileType::Html: return {QStringLiteral("html")};
    case FileType::ScreenCapture:
    case FileType::MultiViewCapture:
    case FileType::CapturePng: return {QStringLiteral("png")};
    case FileType::Obj:
    case FileType::SelectedObj:
    case FileType::ObjSequence: return {QStringLiteral("obj")};
    case FileType::Dxf: return {QStringLiteral("dxf")};
    case FileType::AiPdf: return {QStringLiteral("pdf")};
    case FileType::Pacx: return {QStringLiteral("pacx")};
    case FileType::Fbx: return {QStringLiteral("fbx")};
    case FileType::Lxo: return {QStringLiteral("lxo")};
    case FileType::Accessory: return {QStringLiteral("zacs")};
    case FileType::CameraProjection: return {QStringLiteral("cmp")};
    case FileType::CameraTransformation: return {QStringLiteral("cmt")};
    case FileType::PointCache: return {QStringLiteral("pc2")};
    case FileType::MddMayaMax:
    case FileType::MddLightWave: return {QStringLiteral("mdd")};
    case FileType::MayaCache2010: return {QStringLiteral("mc")};
    case FileType::MayaCacheMcx: return {QStringLiteral("mcx")};
    case FileType::AlembicHdf5:
    case FileType::AlembicOgawa: return {QStringLiteral("abc")};
    case FileType::Zfab: return {QStringLiteral("zfab")};
    case FileType::SewingStyle: return {QStringLiteral("sew")};
    case FileType::TopstitchStyle: return {QStringLiteral("sst")};
    case FileType::ButtonHead: return {QStringLiteral("btn")};
    case FileType::ButtonHole: return {QStringLiteral("bth")};
    case FileType::PuckeringStyle: return {QStringLiteral("ptp")};
    case FileType::AvatarSize: return {QStringLiteral("avs")};
    case FileType::SansarZeru: return {QStringLiteral("zeru")};
    case FileType::ModularStructure: return {QStringLiteral("zmdr")};
    default: return {};
    }
}

bool SaveDispatcher::RunWriter(int kind, const QString& path, const SaveRequest& request)
{
    auto found = writers.find(kind);
    if (found == writers.end()) {
        Unsupported();
        return false;
    }
    // Only a file this save made is removed after a failure; one that was
    // there before is the writer's to keep (it replaces files whole).
    const bool existed = QFileInfo::exists(path);
    const bool result = found->second(kind, path, request);
    if (!result && !existed && QFileInfo::exists(path))
        DeleteFileWide(path);
    return result;
}

bool SaveDispatcher::SaveInPlace(int kind, const SaveRequest& request, bool& titleShown)
{
    FileRecord* garment = GarmentRecord();
    switch (kind) {
    case FileType::Garment: {
        if (garment != nullptr && IsSavedGarmentFile(*garment))
            return RunWriter(kind, garment->path, request);
        // Never saved: the dialog save, which names the document itself.
        // Its result is this save's result, so a cancel is not a success.
        titleShown = true;
        SaveRequest dialog;
        dialog.kind = FileType::Vadi;
        return Save(dialog);
    }
    case FileType::Project: {
        const QString path = RecordPath(ProjectRecord());
        if (path == QLatin1String("NULL")) {
            titleShown = true;
            SaveRequest dialog;
            dialog.kind = FileType::Project;
            return Save(dialog);
        }
        return RunWriter(kind, path, request);
    }
    case FileType::GarmentWithMetaData:
    case FileType::Vadi: {
        QString path = RecordPath(garment);
        if (path == QLatin1String("NULL") || IsProgramTemporary(path)) {
            titleShown = true;
            SaveRequest dialog;
            dialog.kind = kind;
            return Save(dialog);
        }
        if (EndsWithExtension(path, {QStringLiteral("png"), QStringLiteral("pac"), QStringLiteral("dxf")}))
            path = ReplaceFileExtension(path, QStringLiteral("vadi"));
        const bool result = RunWriter(kind, path, request);
        if (result && garment != nullptr)
            garment->SetFromPath(path);
        return result;
    }
    case FileType::PatternBlock: {
        const QString path = ReplacePngWithDocument(kind, RecordPath(garment));
        if (path == QLatin1String("NULL")) {
            titleShown = true;
            SaveRequest dialog;
            dialog.kind = kind;
            return Save(dialog);
        }
        // The block writer's own result: a failed write is not a success.
        return RunWriter(kind, path, request);
    }
    default: return true;
    }
}

bool SaveDispatcher::AskPath(int kind, const SaveRequest& request, const QString& filterList, QString& folder,
                             QString& path, QString& selectedFilter)
{
    QStringList extensions = GetExtensions(kind);
    for (;;) {
        if (kind == FileType::GarmentTextures) {
            path = askFolder ? askFolder(folder) : QString();
        } else {
            selectedFilter.clear();
            if (kind == FileType::FromFilterList)
                selectedFilter = QStringLiteral("Vadi File (*.vadi)");
            QString startPath = folder + request.suggestedName;
            if (kind == FileType::PatternBlock)
                startPath = folder; // the folder alone: no current block name is known
            path = askSaveFileName ? askSaveFileName(startPath, filterList, &selectedFilter) : QString();
            const QString first = filterList.section(QLatin1Char('\n'), 0, 0);
            if (!path.isEmpty() && !extensions.isEmpty() && selectedFilter == first &&
                !EndsWithExtension(path, extensions))
                path += QLatin1Char('.') + extensions.first();
        }
        if (path.isEmpty() || kind == FileType::GarmentTextures || !canWrite || canWrite(path))
            return !path.isEmpty();
        bool folderMissing = false;
        const QString problem = GetWriteAccessProblem(path, &folderMissing);
        if (folderMissing) {
            // Nothing to give permission for: the user picks another folder.
            ShowMessageBox(QObject::tr("Cannot save %1: the folder does not exist.").arg(path) + QLatin1Char('\n') +
                           problem);
            continue;
        }
        if (askMoveToHomeFolder && askMoveToHomeFolder(QDir::homePath(), problem))
            folder = QDir::homePath() + QLatin1Char('/');
    }
}

bool SaveDispatcher::Save(const SaveRequest& request)
{
    // The flag holds for this call only, whatever it answers.
    const bool skipTitleOfCall = skipTitle;
    skipTitle = false;
    if (frame == nullptr || frame->Get3DView() == nullptr)
        return false;
    int kind = request.kind;
    if (request.useCurrentPath) {
        if (kind != FileType::Garment && kind != FileType::Project && kind != FileType::GarmentWithMetaData &&
            kind != FileType::Vadi && kind != FileType::PatternBlock)
            return true; // nothing is saved in place for the other kinds
    } else if (!HasWriter(kind) && kind != FileType::FromFilterList) {
        // A kind that nothing can write asks for no file.
        Unsupported();
        return false;
    }
    frame->SuspendViewInteraction();
    // The 3D window has no overlay icon panels to hide meanwhile.
    RenderState3D state;
    frame->CaptureViewDisplayState(state);
    bool result = true;
    bool titleShown = false;
    QString path;
    QString folder = GetStartFolder(kind);
    const QString filterList = GetFilterList(kind);
    bool progress = false;

    if (request.useCurrentPath) {
        result = SaveInPlace(kind, request, titleShown);
        if (kind == FileType::Garment || kind == FileType::Project)
            path = RecordPath(kind == FileType::Garment ? GarmentRecord() : ProjectRecord());
        else
            path = RecordPath(GarmentRecord());
    } else {
        QString selectedFilter;
        if (!AskPath(kind, request, filterList, folder, path, selectedFilter)) {
            frame->RestoreViewDisplayState(state);
            frame->ResumeViewInteraction();
            return false;
        }
        folder = GetFileDirectory(path);
        const int corrected = CorrectKindFromChosenFilter(kind, filterList, selectedFilter);
        if (corrected != kind && corrected != FileType::None) {
            kind = corrected;
            path = EnsureExtensionForKind(kind, path);
        }
        if (OpensProgress(kind)) {
            Library::GetInstance()->BeginProgress();
            progress = true;
        }
        // A document picked by its thumbnail is saved as the document beside it,
        // and named so.
        path = ReplacePngWithDocument(kind, path);
        result = RunWriter(kind, path, request);
        WritePathKey(QStringLiteral("LastFilePath"), folder);
        if (result)
            WritePathKey(GetFolderKeyOfKind(kind, true), folder);
    }
    if (result && !titleShown && !skipTitleOfCall && showDocumentTitle)
        showDocumentTitle(kind, path);
    if (result && !path.isEmpty() && (kind == FileType::Project || kind == FileType::Garment) && rememberSavedDocument)
        rememberSavedDocument(path);

    if (progress)
        Library::GetInstance()->EndProgress(false);
    if (kind != FileType::Trim)
        frame->RestoreViewDisplayState(state);
    frame->ResumeViewInteraction();
    // The asset browser may show the folder the file went to.
    if (result && !path.isEmpty() && fileSaved)
        fileSaved(path);
    return result;
}

} // namespace Quilvane
