// The save, export and share commands of the menus and tool bars. Most of
// them hand a file kind to the save dispatcher, which asks for the path and
// runs the kind's writer; a few check the document first or store the
// dialog's filter list.
#include "Quilvanix.h"

#include <QFileInfo>

#include "FileType.h"
#include "QtView2D.h"
#include "SaveDispatcher.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

PatternEditor* PatternEditorOf(Quilvanix& window)
{
    View2DBase* view = window.Get2DView();
    return view != nullptr ? view->GetPatternEditor() : nullptr;
}

bool SceneHasAvatar()
{
    const Avatar* avatars = Avatar::GetInstalled();
    return avatars != nullptr && avatars->HasAvatarRoots();
}

} // namespace

bool Quilvanix::HasPatternBlocks() const
{
    PatternEditor* editor = view2DWidget != nullptr && view2DWidget->GetScene() != nullptr
                                ? view2DWidget->GetScene()->GetPatternEditor()
                                : nullptr;
    return editor != nullptr && !editor->GetPatternBlocks().GetBlocks().empty();
}

bool Quilvanix::CheckHasPatterns()
{
    const PatternEditor* editor = PatternEditorOf(*this);
    // Without a 2D view there is nothing to check against.
    if (editor == nullptr || !editor->GetPatterns().empty() || HasPatternBlocks())
        return true;
    ShowMessageBox(tr("Failed to save. No patterns."));
    return false;
}

bool Quilvanix::SaveByKind(int kind)
{
    return SaveFileByKind(kind, 0, QString(), true);
}

void Quilvanix::StoreSaveFilterList(const QString& filters)
{
    // The dispatcher reads its filters one a line and takes the first line
    // as the one whose extension a bare name gets.
    QStringList lines = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    saveDispatcher->SetStoredFilterList(lines.join(QLatin1Char('\n')));
}

void Quilvanix::OnExportAlembicHDF()
{
    SaveByKind(FileType::AlembicHdf5);
}

void Quilvanix::OnExportAlembicOGAWA()
{
    SaveByKind(FileType::AlembicOgawa);
}

void Quilvanix::OnExportBOM()
{
    SaveByKind(FileType::Bom);
}

void Quilvanix::OnExportClothOBJ()
{
    // The scene's mesh is not the document: its file does not name it.
    saveDispatcher->SkipTitleOnce();
    SaveByKind(FileType::Obj);
}

void Quilvanix::OnExportSelectedClothOBJ()
{
    saveDispatcher->SkipTitleOnce();
    SaveByKind(FileType::SelectedObj);
}

void Quilvanix::OnExportDxf()
{
    if (CheckHasPatterns())
        SaveByKind(FileType::Dxf);
}

void Quilvanix::OnExportFbx()
{
    SaveByKind(FileType::Fbx);
}

void Quilvanix::OnExportLXO()
{
    SaveByKind(FileType::Lxo);
}

void Quilvanix::OnExportLightWaveMDDCache()
{
    SaveByKind(FileType::MddLightWave);
}

void Quilvanix::OnExportMayaMaxMDDCache()
{
    SaveByKind(FileType::MddMayaMax);
}

void Quilvanix::OnExportMayaCache2009AndBelow()
{
    SaveByKind(FileType::MayaCache2009);
}

void Quilvanix::OnExportMayaCache2010AndAbove()
{
    SaveByKind(FileType::MayaCache2010);
}

void Quilvanix::OnExportMayaCacheMcx()
{
    SaveByKind(FileType::MayaCacheMcx);
}

void Quilvanix::OnExportOBJAnimation()
{
    SaveByKind(FileType::ObjSequence);
}

void Quilvanix::OnExportPointCache()
{
    SaveByKind(FileType::PointCache);
}

void Quilvanix::OnExportSansar()
{
    SaveByKind(FileType::SansarZeru);
}

void Quilvanix::OnFileSave3DScreen()
{
    SaveByKind(FileType::ScreenCapture);
}

void Quilvanix::OnFileSaveMultiViewCapture()
{
    SaveByKind(FileType::MultiViewCapture);
}

void Quilvanix::OnFileSaveAllGarmentRelatedTextures()
{
    SaveByKind(FileType::GarmentTextures);
}

void Quilvanix::OnFileSaveAnimation()
{
    SaveByKind(FileType::Animation);
}

void Quilvanix::OnFileSaveAvatar()
{
    SaveByKind(FileType::Avatar);
}

void Quilvanix::OnFileSaveCameraProjection()
{
    SaveByKind(FileType::CameraProjection);
}

void Quilvanix::OnFileSaveCameraTransformation()
{
    SaveByKind(FileType::CameraTransformation);
}

void Quilvanix::OnFileSaveCloth()
{
    if (CheckHasPatterns())
        SaveByKind(FileType::Vadi);
}

void Quilvanix::OnFileSaveClothWithMetaData()
{
    if (CheckHasPatterns())
        SaveByKind(FileType::GarmentWithMetaData);
}

void Quilvanix::OnFileSaveHtml()
{
    SaveByKind(FileType::Html);
}

void Quilvanix::OnFileSaveMotion()
{
    SaveByKind(FileType::Motion);
}

void Quilvanix::OnFileSavePose()
{
    SaveByKind(FileType::Pose);
}

void Quilvanix::OnFileSaveProject()
{
    SaveByKind(FileType::Project);
}

void Quilvanix::OnFileSaveProjectWithMetaData()
{
    SaveByKind(FileType::ProjectWithMetaData);
}

void Quilvanix::OnFileSaveProjectWithOtherFiles()
{
    SaveByKind(FileType::ProjectWithOtherFiles);
}

void Quilvanix::OnFileSaveTCO()
{
    SaveByKind(FileType::Tco);
}

void Quilvanix::OnFileSaveTrim()
{
    SaveByKind(FileType::Trim);
}

void Quilvanix::OnSaveConfiguration()
{
    SaveByKind(FileType::Configuration);
}

void Quilvanix::OnExport()
{
    StoreSaveFilterList(QStringLiteral("DXF File (*.dxf *.aam *.aama);;OBJ File (*.obj);;"
                                       "OBJ Sequence (*.obj);;Maya Cache File(2009 and Below) (*.mc);;"
                                       "Maya Cache File(2010 and Above) (*.mc);;"
                                       "Point Cache File (*.pc2);;MDD Cache File (*.mdd);;"));
    SaveByKind(FileType::FromFilterList);
}

void Quilvanix::OnFileSave()
{
    StoreSaveFilterList(QStringLiteral("Vadi File (*.vadi);;Pac file with texture (*.pac *.png);;Pac file (*.pac);;"
                                       "Project file (*.Zprj);;Pattern File (*.Pacx);;TCO File (*.tco);;"
                                       "Avatar Style (*.avt);;Pose File (*.pos);;Motion File (*.mtn);;"
                                       "Animation File (*.anm);;"));
    SaveByKind(FileType::FromFilterList);
}

void Quilvanix::OnSaveGSTP()
{
    StoreSaveFilterList(QStringLiteral("GSTP File (*.gstp);;"));
    SaveByKind(FileType::Gstp);
}

void Quilvanix::OnExportAdobe() {}

void Quilvanix::OnFileSavePACX() {}

bool Quilvanix::CanSaveProjectInPlace() const
{
    const FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
    if (record == nullptr)
        return false;
    const QString path = record->path;
    const QString name = path.section(QLatin1Char('/'), -1);
    // Only a project package of the user's own is saved over: never the
    // shipped default project, and not once a garment or pattern file was
    // opened into it (the document is then no longer that file).
    if (!QFileInfo(path).isFile() || name.right(4).compare(QLatin1String("ZPrj"), Qt::CaseInsensitive) != 0 ||
        record->changed)
        return false;
    const QString setting = ReadSettingValue(QStringLiteral("Path"), QStringLiteral("projectFilePath")).toString();
    // The start opens the shipped project when the setting names none
    // that exists; a build tree's data folder is writable, and must not
    // be written.
    const QString data = GetReadOnlyDataPath();
    const bool isDefault = path == setting || path == ResolveDefaultProjectPath(setting) ||
                           (!data.isEmpty() && QFileInfo(path).absoluteFilePath().startsWith(data));
    return !isDefault && (!saveDispatcher->canWrite || saveDispatcher->canWrite(path));
}

void Quilvanix::OnFileSaveProjectover()
{
    if (view2DWidget == nullptr || view3DWidget == nullptr || view2DWidget->GetScene() == nullptr ||
        !IsDocumentModified())
        return;
    if (SaveFileByKind(FileType::Project, CanSaveProjectInPlace() ? 1 : 0, QString(), true))
        documentChanged = false;
}

bool Quilvanix::SaveOverCurrentDocument()
{
    // An opened project keeps its garment in the program's work folder,
    // which goes with the session: saving over it would save nothing. The
    // document's own file is the project, else a garment file of the
    // user's, else the user is asked where it goes.
    if (CanSaveProjectInPlace())
        return SaveFileByKind(FileType::Project, 1, QString(), true);
    const FileRecord* garment = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
    const QString garmentPath = garment != nullptr ? garment->path : QString();
    const QString temporaryRoot = GetTempRootFolder();
    bool inPlace = FileExists(garmentPath) &&
                   (temporaryRoot.isEmpty() || !QFileInfo(garmentPath).absoluteFilePath().startsWith(temporaryRoot));
    if (inPlace && !IsWritableFilePath(garmentPath)) {
        ShowMessageBox(tr("No write permission.") + QLatin1Char('\n') + GetWriteAccessProblem(garmentPath));
        inPlace = false;
    }
    return SaveFileByKind(FileType::Vadi, inPlace ? 1 : 0, QString(), true);
}

void Quilvanix::OnSaveModularStructure()
{
    // The program has no configurator group dialog to name the structure
    // and make its thumbnail, so there is nothing to ask a folder for.
    ShowCommandNotAvailable();
}

void Quilvanix::OnGarmentExportToJson()
{
    const PatternEditor* editor = PatternEditorOf(*this);
    if (editor == nullptr || editor->GetPatterns().empty()) {
        ShowMessageBox(tr("Failed to export : There is no garment."));
        return;
    }
    if (!SceneHasAvatar())
        ShowMessageBox(tr("Warning : There is no avatar."));
    // The program has no turntable data export dialog and package writer.
    ShowCommandNotAvailable();
}

void Quilvanix::OnAvtExportToJson()
{
    if (!SceneHasAvatar()) {
        ShowMessageBox(tr("There is no avatar."));
        return;
    }
    // The program has no turntable data export dialog and package writer.
    ShowCommandNotAvailable();
}

void Quilvanix::OnFinishedExportTurntableSettings()
{
    // Reached only from the turntable data export dialog, which waits to be
    // built: from any other sender there is nothing to export.
}

// Sharing uploads the document to the user's online library account; this
// version has no online platform, so nothing is written or sent.
void Quilvanix::OnShareAvatar()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnShareGarment()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnShareProject()
{
    ShowCommandNotAvailable();
}

} // namespace Quilvane
