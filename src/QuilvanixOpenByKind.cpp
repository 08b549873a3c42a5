// The window's open dialog by file kind and the one loader behind every way
// of opening a file: the checks, the dialog, the document kinds (project,
// garment, Sansar, trim) and the steps every load ends with.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QSettings>

#include "FileDialog/FileDialogUtility.h"
#include "FileType.h"
#include "GuiLog.h"
#include "Quilvanix.h"
#include "Source/Cloth/Trim/TrimFile.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr int kSansarSwitch = 105;

// The filters one open dialog offers beside the current one, in order;
// notWhenAdding marks those an add (import into the scene) leaves out.
struct OpenCandidate {
    const char* filter;
    bool notWhenAdding;
};

const OpenCandidate kOpenCandidates[] = {
    {"Project File (*.Zprj *.png)", false},
    {"Garment File (*.vadi *.pac *.png)", false},
    {"Pattern File (*.pacx)", false},
    {"Avatar File (*.dae *.obj *.avt *.zip)", false},
    {"Accessory File (*.zacs)", true},
    {"Pose File (*.pos)", true},
    {"Motion File (*.mtn)", true},
    {"Camera Projection File (*.cmp)", true},
    {"Camera Transformation File (*.cmt)", true},
    {"Configuration File (*.cfg)", true},
    {"DXF File (*.dxf *.aam *.aama)", false},
    {"AI File (*.ai *.pdf)", false},
    {"OBJ File (*.obj *.zip)", false},
    {"OBJ to Garment File (*.obj *.zip)", false},
    {"Collada File (*.dae)", false},
    {"MYU File (*.amx)", true},
    {"FBX File (*.fbx)", true},
    {"Alembic File (HDF5) (*.abc)", true},
    {"Maya Cache File (*.mc)", true},
    {"Maya Cache File (*.mcx)", true},
    {"Point Cache File (*.pc2)", true},
    {"MDD Cache File (*.mdd)", true},
};

bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// The kinds whose dialog offers the whole open list, and those that offer
// their own filter alone.
bool OffersList(int kind)
{
    return IsOneOf(kind, {FileType::Garment,
                          FileType::SansarZeru,
                          FileType::SansarSim,
                          FileType::Motion,
                          FileType::Pose,
                          FileType::Avatar,
                          FileType::Collada,
                          FileType::Obj,
                          FileType::ObjToGarment,
                          FileType::Dxf,
                          FileType::AiPdf,
                          FileType::Myu,
                          FileType::MayaCache2009,
                          FileType::MayaCache2010,
                          FileType::MayaCacheMc,
                          FileType::MayaCacheMcx,
                          FileType::PointCache,
                          FileType::MddMayaMax,
                          FileType::MddLightWave,
                          FileType::Project,
                          FileType::Pacx,
                          FileType::CameraProjection,
                          FileType::CameraTransformation,
                          FileType::Fbx,
                          FileType::Accessory,
                          FileType::AlembicHdf5,
                          FileType::AlembicOgawa,
                          FileType::Configuration,
                          FileType::PythonScript,
                          FileType::Trim});
}

bool OffersSingleFilter(int kind)
{
    return IsOneOf(kind, {FileType::Environment, FileType::MorphTarget, FileType::Animation,
                          FileType::ArrangementBoundingVolume, FileType::ArrangementPoint, FileType::Measure,
                          FileType::BackgroundImage, FileType::Tco, FileType::Gerber, FileType::Lectra,
                          FileType::Optitex, FileType::Lxo, FileType::PatternBlock, FileType::ModularStructure});
}

// The kinds that replace the document: the user may save it first.
bool AsksToSaveFirst(int kind)
{
    return IsOneOf(kind, {FileType::Garment, FileType::SansarZeru, FileType::SansarSim, FileType::Dxf, FileType::AiPdf,
                          FileType::Pacx, FileType::Gerber, FileType::Lectra, FileType::Optitex});
}

QString ReadKey(QSettings& settings, const QString& key)
{
    return key.isEmpty() ? QString() : settings.value(key).toString();
}

QString KeyOrAssets(QSettings& settings, int kind, const QString& assetsSubfolder = QString())
{
    const QString stored = ReadKey(settings, GetFolderKeyOfKind(kind, false));
    return stored.isEmpty() ? GetAssetsFolderPath() + assetsSubfolder : stored;
}

// The start folder of the kind's open dialog.
QString OpenStartFolder(QSettings& settings, int kind)
{
    switch (kind) {
    case FileType::Garment:
    case FileType::SansarZeru:
    case FileType::SansarSim: return GetLastFolderPath(kFolderGarment);
    case FileType::Motion: return GetLastFolderPath(kFolderMotion);
    case FileType::Pose: return GetLastFolderPath(kFolderPose);
    case FileType::Avatar: return GetLastFolderPath(kFolderAvatar);
    case FileType::Project: return GetLastFolderPath(kFolderProject);
    case FileType::Trim: return GetLastFolderPath(kFolderTrim);
    case FileType::BackgroundImage:
        return KeyOrAssets(settings, kind, QStringLiteral("Preferences/3D_Background_Image"));
    case FileType::Configuration: return KeyOrAssets(settings, kind, QStringLiteral("Preferences/"));
    // The modular design's block folder; no fallback.
    case FileType::PatternBlock: return ReadKey(settings, QStringLiteral("CurrentZbloFilePath"));
    case FileType::ModularStructure: return QString();
    case FileType::FromFilterList: return KeyOrAssets(settings, kind);
    default: return OffersList(kind) || OffersSingleFilter(kind) ? KeyOrAssets(settings, kind) : QString();
    }
}

} // namespace

QString Quilvanix::BuildOpenFilterList(const QString& currentFilter, bool add)
{
    QString list = currentFilter;
    auto append = [&](const QString& filter) {
        if (filter.compare(currentFilter, Qt::CaseInsensitive) != 0)
            list += QLatin1Char('\n') + filter;
    };
    for (const OpenCandidate& candidate : kOpenCandidates)
        if (!add || !candidate.notWhenAdding)
            append(QString::fromLatin1(candidate.filter));
    if (Library::GetInstance()->IsPlugInEnabled(kSansarSwitch))
        append(QStringLiteral("Sansar File (*.zeru *.sim)"));
    return list;
}

QString Quilvanix::FindModularPresetThumbnail(const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QString presetFolder = GetLastFolderPath(kFolderModularPreset);
    if (presetFolder.isEmpty())
        return QString();
    const QDir root(presetFolder);
    const QString suffix = QStringLiteral(".zmdr");
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString subPath = root.filePath(sub);
        for (const QString& entry : QDir(subPath).entryList({QStringLiteral("*.zmdr")}, QDir::Files)) {
            const QString base = entry.left(entry.size() - suffix.size());
            // The thumbnail is named as the preset on disk.
            if (base.compare(name, Qt::CaseInsensitive) == 0)
                return ToForwardSlashes(subPath + QLatin1Char('\\') + base + QStringLiteral(".png"));
        }
    }
    return QString();
}

void Quilvanix::OpenFileByKind(int kind, bool add, bool update)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));

    QString folder = OpenStartFolder(settings, kind);
    QString filterList;
    if (kind == FileType::FromFilterList)
        filterList = m_fileFilterList;
    else if (OffersList(kind))
        filterList = BuildOpenFilterList(GetOpenFilterOfKind(kind), add);
    else if (OffersSingleFilter(kind))
        filterList = GetOpenFilterOfKind(kind);

    if (AsksToSaveFirst(kind) && !add && AskToSaveDocument() == 2)
        return;

    LoadFileByKind(kind, add, &settings, folder, filterList, QString(), update, true, true);
}

QString Quilvanix::AskOpenFileName(const QString& folder, const QString& filterList, QString& selectedFilter)
{
    if (askOpenFileName)
        return askOpenFileName(folder, filterList, &selectedFilter);
    return GetOpenFileNameWrapper(this, tr("Open File"), folder, filterList, &selectedFilter);
}

void Quilvanix::RefreshAfterLoad()
{
    RefreshSceneTree(nullptr);
    RefreshPropertyEditor();
}

bool Quilvanix::LoadFileByKind(int kind, bool add, QSettings* settings, QString& folder, const QString& filterList,
                               const QString& givenPath, bool /*update*/, bool recordPath, bool /*lastFlag*/)
{
    Library* library = Library::GetInstance();
    library->SetResolutionItemsPending(true);
    if (library->IsProgressVisible() || Get3DView() == nullptr) {
        // One load at a time: the progress window belongs to the one that
        // runs.
        qCWarning(lcGui, "The file was not opened: %s",
                  Get3DView() == nullptr ? "there is no 3D window" : "a load is running");
        return false;
    }
    if (!IsFileTypeEnabled(kind)) {
        ShowMessageBox(tr("This file format is not supported in this version."));
        return false;
    }
    if (!CheckAvatarForFileType(kind))
        return false;

    SuspendViewInteraction();
    QString selectedFilter;
    if (kind == FileType::FromFilterList)
        selectedFilter = QStringLiteral("Garment File (*.pac *.vadi *.png)");
    else if (kind == FileType::PatternBlock)
        selectedFilter = QStringLiteral("Pattern-Block File (*.zblc *.png)");
    else if (kind == FileType::ModularStructure)
        selectedFilter = QStringLiteral("Modular Structure File (*.zmdr *.png)");

    QString path = givenPath;
    const bool asked = path.isEmpty() && settings != nullptr;
    if (asked)
        path = AskOpenFileName(folder, filterList, selectedFilter);
    folder = GetFileDirectory(path);
    if (path.isEmpty()) {
        ResumeViewInteraction();
        return false;
    }
    // The kind follows the filter the user picked. Without a chosen filter
    // (a path handed over, a dialog that reports none) a kind that names
    // no file kind of its own takes the path's.
    if (asked && !selectedFilter.isEmpty())
        kind = CorrectKindFromChosenFilter(kind, filterList, selectedFilter);
    else if (kind == FileType::FromFilterList)
        kind = GetFileTypeFromPath(path);
    // A filter no kind is known by leaves the choice to the file's ending.
    if (kind == FileType::None)
        kind = GetFileTypeFromPath(path);
    // The kind the user picked may be one this version does not open.
    if (!IsFileTypeEnabled(kind)) {
        ShowMessageBox(tr("This file format is not supported in this version."));
        ResumeViewInteraction();
        return false;
    }
    if (!CheckAvatarForFileType(kind) || CheckLoadableFile(path) != 0) {
        ResumeViewInteraction();
        return false;
    }

    bool result = true;
    bool goOn = true;
    switch (kind) {
    case FileType::Project: goOn = LoadProjectKind(path, add, settings, folder, recordPath, result); break;
    case FileType::Garment: goOn = LoadGarmentKind(path, add, settings, folder, result); break;
    case FileType::SansarZeru:
    case FileType::SansarSim: LoadSansarKind(kind, path, add, settings, folder, result); break;
    case FileType::PatternBlock:
    case FileType::ModularStructure:
        // The program has no modular design to open blocks and structures.
        ShowFormatNotSupportedYet(kind == FileType::PatternBlock ? tr("Pattern-block files (.zblc)")
                                                                 : tr("Modular structure files (.zmdr)"),
                                  path);
        result = false;
        break;
    case FileType::Trim: LoadTrimKind(path, settings, folder, result); break;
    default: goOn = LoadImportKind(kind, path, add, settings, folder, result); break;
    }
    if (!goOn) {
        ResumeViewInteraction();
        return false;
    }

    // A file that was not read is no recent document.
    if (result)
        AddRecentFile(path);
    RememberFolder(settings, "LastFilePath", folder);
    library->EndProgress(false);
    if (const AnimationTimeline* animation = library->GetAnimationController())
        if (animation->GetInstanceCount() != 0)
            RefreshAnimationEditor();
    if (result && !add && recordPath)
        ShowDocumentName(kind, path);
    ResumeViewInteraction();
    if (add)
        TurnPickingToolToSelection();
    if (kind == FileType::Project || kind == FileType::Garment) {
        RefreshColorwayView();
        RefreshColorwayList();
        // The program has no garment information dialog.
    }
    ApplyAnimationSimulationQuality(kind == FileType::Project || kind == FileType::Garment);
    // The program has no sketch panel.
    if (kind != FileType::CameraProjection && kind != FileType::CameraTransformation) {
        // A project brings its own camera.
        if (kind != FileType::Project)
            if (SceneGraph* scene = Get3DSceneGraph())
                scene->FitCameraToScene(true);
        FitPatternViewToPatterns();
    }
    Repaint2DWidget();
    Repaint3DWidget();

    // Every branch that can fail answers false, so that no caller takes a
    // failed read for a success.
    return result;
}

void Quilvanix::TurnPickingToolToSelection()
{
    View3DBase* view = Get3DView();
    AvatarWindowPickingBase* picking = view != nullptr ? view->GetPickingTool() : nullptr;
    if (picking == nullptr)
        return;
    std::vector<SelectedElement> selected;
    Library::GetInstance()->CollectSelectedElements(selected);
    if (selected.empty() || selected.front().GetElement() == nullptr)
        return;
    Element* first = selected.front().GetElement();
    vec3 sum(0.0f, 0.0f, 0.0f);
    int counted = 0;
    for (const SelectedElement& entry : selected) {
        const Element* element = entry.GetElement();
        if (const auto* node = dynamic_cast<const Transformer3D*>(element)) {
            sum = sum + node->GetWorldPosition();
            ++counted;
        } else if (const auto* pattern = dynamic_cast<const Pattern*>(element)) {
            sum = sum + pattern->GetCenter();
            ++counted;
        }
    }
    bool turned = false;
    vec3 centre = sum * (1.0f / static_cast<float>(std::max(counted, 1)));
    // An added trim is turned to at the place it is anchored.
    if (auto* trim = dynamic_cast<TrimMatMesh*>(first)) {
        centre = trim->GetAnchorWorldPosition();
        turned = true;
    } else {
        turned = counted > 0;
    }
    if (!turned)
        return;
    picking->SetFocusElementId(first->GetID());
    picking->SetFocusPoint(centre, vec3(0.0f, 0.0f, 1.0f));
}

void Quilvanix::FitPatternViewToPatterns()
{
    View2DBase* view2D = Get2DView();
    PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : nullptr;
    const ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    if (editor == nullptr)
        return;
    std::vector<Shape2D*> shapes;
    if (items != nullptr) {
        for (Shape2D* pattern : items->GetPatterns()) {
            if (pattern != nullptr && !pattern->IsCurvedPattern())
                shapes.push_back(pattern);
        }
    }
    editor->FitCameraToShapes(shapes);
}

bool Quilvanix::LoadProjectKind(QString& path, bool add, QSettings* settings, const QString& folder, bool recordPath,
                                bool& result)
{
    path = ReplacePngWithDocument(FileType::Project, path);
    Library* library = Library::GetInstance();
    library->BeginProgress();
    // The project reader names the project it read; an added project, or
    // one opened without recording its path, leaves the current one.
    FileRecord* record = library->GetFileRecord(Library::kProjectFileRecord);
    FileRecord before = record != nullptr ? *record : FileRecord();
    // Opening, unlike adding, replaces the document: the command asked to
    // save it first, and an avatar of the old scene must not stay beside
    // the project's own. It is replaced only once the reader has the
    // project whole, so that a file it refuses leaves the document as it
    // was.
    const auto replaceDocument = [&] {
        if (!add && library->HasDocumentContent())
            ResetToNewDocument();
        else if (!library->HasDocumentContent())
            library->ResetDocument();
        if (record != nullptr)
            before = *record;
    };
    // Adding into a document that holds something asks what to add and
    // where; opening replaces the document after the save question.
    bool addMode = add;
    if (!OpenProjectFile(path, 1, addMode, recordPath, add, replaceDocument)) {
        library->EndProgress(false);
        result = false;
        return false;
    }
    // The answer may have turned the addition into an opening.
    if (record != nullptr && (addMode || !recordPath))
        *record = before;
    RefreshAvatarEditor();
    // The animation player has no reset and the program no modular design
    // with an active block group.
    if (recordPath)
        RememberFolder(settings, "CurrentProjectFilePath", folder);
    LoadDefaultArrangement();
    return true;
}

bool Quilvanix::LoadGarmentKind(QString& path, bool& add, QSettings* settings, const QString& folder, bool& result)
{
    const QString chosen = path;
    path = ReplacePngWithDocument(FileType::Garment, chosen);
    if (path != chosen && !QFileInfo(path).isFile())
        path = ReplacePngWithDocument(FileType::Vadi, chosen);
    GetClothFileInfoList().clear();

    vec3 position(0.0f, 0.0f, 0.0f);
    if (Get2DView() != nullptr && DocumentHasPatterns()) {
        bool accepted = true;
        if (askAddGarment)
            askAddGarment(accepted, add, position);
        else
            AskAddGarment(accepted, add, position);
        if (!accepted) {
            result = false;
            return false;
        }
        if (!add)
            position = vec3(0.0f, 0.0f, 0.0f);
    }
    if (!QFileInfo(path).isFile()) {
        ShowMessageBox(tr("File not found - ") + path);
        result = false;
        return true;
    }
    // Nothing asks the pose question; unasked, the pose file is not applied.
    const bool applyPose = false;
    Library::GetInstance()->BeginProgress();
    result = LoadGarmentPackage(path, add, applyPose, false, position);
    if (View3DBase* view = Get3DView())
        view->CheckBeforeSimulation(false);
    RememberFolder(settings, "CurrentPacFilePath", folder);
    RefreshAvatarEditor();
    // The program has no modular design to follow up a new garment.
    SyncModularEditorPage();
    RefreshAfterLoad();
    return true;
}

void Quilvanix::LoadSansarKind(int, const QString& path, bool add, QSettings* settings, const QString& folder,
                               bool& result)
{
    GetClothFileInfoList().clear();
    if (!QFileInfo(path).isFile()) {
        ShowMessageBox(tr("File not found - ") + path);
        result = false;
        return;
    }
    Library::GetInstance()->BeginProgress();
    result = LoadZeruFile(path, add, vec3(0.0f, 0.0f, 0.0f));
    if (View3DBase* view = Get3DView())
        view->CheckBeforeSimulation(false);
    RememberFolder(settings, "CurrentPacFilePath", folder);
    SyncModularEditorPage();
    RefreshAfterLoad();
}

void Quilvanix::LoadTrimKind(const QString& path, QSettings* settings, const QString& folder, bool& result)
{
    if (Get2DView() == nullptr || !DocumentHasPatterns()) {
        ShowMessageBox(tr("Failed to Open. Create a pattern first."));
        result = false;
        return;
    }
    PatternEditor* editor = Get2DView()->GetPatternEditor();
    TrimFileContent content;
    QString error;
    if (editor == nullptr || !ReadTrimFile(path, content, error)) {
        qCWarning(lcGui) << "Trim file refused:" << path << error;
        ShowMessageBox(tr("Failed to Open.") + QStringLiteral(" - ") + path);
        result = false;
        return;
    }
    bool added = false;
    for (const KqVariantMap& record : content.GetRecords()) {
        bool chosen = false;
        const QString position = QInputDialog::getItem(this, tr("Open Trim"), tr("Position"),
                                                       {tr("Original"), tr("Reset")}, 0, false, &chosen);
        if (!chosen)
            continue;
        auto trim = std::make_unique<TrimObject>();
        if (!trim->Load(record, &editor->GetPatterns(), 0, content.GetFolder()))
            continue;
        TrimObject* placed = trim.release();
        editor->AddTrim(placed, nullptr);
        if (position == tr("Reset"))
            placed->ResetPosition();
        added = true;
    }
    // The trims' materials read their textures from the package's folder.
    if (added) {
        content.KeepFolder();
        RememberFolder(settings, "CurrentTrimFilePath", folder);
    }
    if (View3DBase* view = Get3DView())
        view->RequestRedraw(false);
    result = added;
}

// Writes the folder under the key of the "Path" group, when the caller gave
// the group.
void Quilvanix::RememberFolder(QSettings* settings, const char* key, const QString& folder)
{
    if (settings != nullptr)
        settings->setValue(QLatin1String(key), folder);
}

bool Quilvanix::DocumentHasPatterns()
{
    const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    return garment != nullptr && !garment->GetPatterns().empty();
}

} // namespace Quilvane
