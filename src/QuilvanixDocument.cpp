// The window's document steps: the start document, opening a project, a
// cloth file or a garment by path, the new document and the question
// whether to save the open one.
#include <cstdio>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>

#include "AutosaveTimer.h"
#include "FileType.h"
#include "GuiLog.h"
#include "Quilvanix.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "QuilvanixDocument";
const QString kNullPath = QStringLiteral("NULL");

// The answers of the save question (message box types 7 and 8).
constexpr int kAnswerNo = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerOverwrite = 3;
constexpr int kAnswerSaveAs = 4;

FileRecord* GarmentRecord()
{
    return Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
}

FileRecord* ProjectRecord()
{
    return Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
}

QString GarmentFileName()
{
    const FileRecord* record = GarmentRecord();
    return record != nullptr ? record->fileName : QString();
}

void SetGarmentRecord(const QString& path)
{
    if (FileRecord* record = GarmentRecord())
        record->SetFromPath(path);
}

bool EndsWithPackageSuffix(const QString& word)
{
    const QString last = word.right(4);
    return last.compare(QLatin1String("zprj"), Qt::CaseInsensitive) == 0 ||
           last.compare(QLatin1String("vadi"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString Quilvanix::ResolveDefaultProjectPath(const QString& setting)
{
    if (FileExists(setting))
        return setting;
    // A fresh settings store names the user's assets copy, which a new
    // installation does not have: the shipped project stands in.
    const QString data = GetReadOnlyDataPath();
    if (!data.isEmpty()) {
        const QString shipped = data + QStringLiteral("Project/Untitled_Tz.ZPrj");
        if (FileExists(shipped))
            return shipped;
    }
    return setting;
}

bool Quilvanix::StartArgumentsUseDefault(const QString& startArguments)
{
    const QStringList words = startArguments.split(QLatin1Char('^'), Qt::KeepEmptyParts);
    if (words.size() < 2)
        return true;
    // The program path counts too: a package opened by association may
    // come as the only word.
    for (const QString& word : words) {
        if (EndsWithPackageSuffix(word))
            return false;
    }
    return true;
}

void Quilvanix::OpenStartDocument()
{
    actionStateRefreshEnabled = false;
    Library* library = Library::GetInstance();

    const QString setting = QSettings().value(QStringLiteral("Path/projectFilePath")).toString();
    const QString projectPath = ResolveDefaultProjectPath(setting);
    // A batch command line still works on the default project.
    const bool useDefault = HasBatchStartArgument(commandLine) || StartArgumentsUseDefault(commandLine);
    const bool projectExists = FileExists(projectPath);
    if (GetReadOnlyDataPath().isEmpty()) {
        // Without the data there is no avatar, preset or default project:
        // the user is told where it was looked for rather than to set one.
        const QString folders = GetReadOnlyDataSearchFolders().join(QLatin1Char('\n'));
        qCWarning(lcGui, "The program's data folder was not found; it looked in: %s",
                  qUtf8Printable(GetReadOnlyDataSearchFolders().join(QStringLiteral(", "))));
        ShowMessageBox(
            tr("The program's data folder was not found. It looked in:\n%1\nInstall the program again, or set "
               "the environment variable QV_DATA_DIR to its data folder.")
                .arg(folders));
    } else if (useDefault && !projectExists)
        ShowMessageBox(tr("A default Project (ZPRJ) file has not been specified. Please designate a default Project "
                          "file in User Settings."));

    View3DBase* view = Get3DView();
    SceneGraph* scene = Get3DSceneGraph();
    if (view != nullptr)
        view->MakeCurrent();
    if (scene != nullptr) {
        View2DBase* view2D = Get2DView();
        PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : library->GetPatternEditor();
        QString infoText = library->GetClothFileInfoText();
        // A missing file is told once, above: the new scene is only asked
        // to open one that is there.
        scene->NewScene(projectPath, editor, &GetClothFileInfoList(), infoText, useDefault && projectExists, false,
                        false);
        library->SetClothFileInfoText(infoText);
    }

    RefreshAvatarEditor();
    SetDocumentName(GarmentFileName());
    ApplyDocumentTitle(projectExists ? GetFileName(projectPath) : tr("Untitled_Tz"));

    if (scene != nullptr) {
        Transformer3D* root = scene->GetSimulationRoot();
        if (root != nullptr && root->GetParent() == nullptr)
            library->GetDocumentRoot().AddChild(root);
    }

    if (!commandLine.isEmpty())
        RunStartCommandLine(commandLine);
    RecoverAutosave();
    StartAutosaveTimer();

    RefreshSceneTree(nullptr);
    Repaint2DWidget();
    Repaint3DWidget();
    actionStateRefreshEnabled = true;
    // One line for whoever starts the program to see what it opened with.
    const AvatarManagerBase* avatars = library->GetAvatar();
    qCInfo(lcGui, "The start document is open: %s, %s", qUtf8Printable(GetDocumentTitle()),
           avatars != nullptr && avatars->HasAvatarRoots() ? "with an avatar" : "without an avatar");
}

bool Quilvanix::OpenProjectFile(const QString& path, int mode, bool& addMode, bool recordHistory, bool askWhenNotEmpty,
                                const std::function<void()>& beforeChanges)
{
    if (!FileExists(path)) {
        ShowMessageBox(tr("Failed to read the ZPrj file, %1 file is not exist.").arg(path));
        return false;
    }
    SceneGraph* scene = Get3DSceneGraph();
    if (scene == nullptr)
        return false;

    QString contentPath;
    bool unpacked = false;
    QString log;
    if (!CreateKqFileChecked(path, 0, 1, QStringLiteral("r"), contentPath, unpacked, log)) {
        WriteErrorLog(QStringLiteral("Failed to read the ZPrj file - unzip error - %1, log=%2").arg(path, log),
                      QStringLiteral("E12013"), kSource, __LINE__);
        return false;
    }

    Library* library = Library::GetInstance();
    View2DBase* view2D = Get2DView();
    PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : library->GetPatternEditor();
    QString infoText = library->GetClothFileInfoText();
    QString seamTexturePath;
    QElapsedTimer stopwatch;
    stopwatch.start();
    const Transformer3D* root =
        scene->LoadProjectFile(contentPath, editor, &GetClothFileInfoList(), infoText, mode != 0, false, unpacked, true,
                               addMode, recordHistory, askWhenNotEmpty, seamTexturePath, beforeChanges);
    if (!seamTexturePath.isEmpty())
        RemoveWorkFolder(GetPathFolder(seamTexturePath));
    // The work copy goes whatever the load did.
    if (unpacked)
        RemoveWorkCopy(path, contentPath);
    if (root == nullptr)
        return false;

    library->SetClothFileInfoText(infoText);
    if (FileRecord* project = ProjectRecord())
        project->SetFromPath(path);
    qCInfo(lcGui, "elapsed loading time for ZPRJ : %g", static_cast<double>(stopwatch.elapsed()) / 1000.0);
    std::fflush(stdout);
    const FileRecord* garment = GarmentRecord();
    SetDocumentName(garment != nullptr ? garment->path : QString());
    RefreshSceneTree(nullptr);
    return true;
}

bool Quilvanix::LoadClothFile(const QString& path, int mode)
{
    SceneGraph* scene = Get3DSceneGraph();
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (scene == nullptr || editor == nullptr)
        return false;
    QString infoText = library->GetClothFileInfoText();
    // The history of the cloth file replaces the old one only when it
    // loaded: a refused file leaves the document's history.
    std::vector<ClothFileInfo> history;
    if (!scene->LoadPatternClothFile(path, editor, mode != 0, &history, infoText, true, 0, false, 0,
                                     vec3(0.0f, 0.0f, 0.0f)))
        return false;
    library->SetClothFileInfoText(infoText);
    GetClothFileInfoList().clear();
    if (View3DBase* view = Get3DView())
        view->CheckBeforeSimulation(false);
    SetGarmentRecord(path);
    SetDocumentName(GarmentFileName());
    RefreshPropertyEditor();
    return true;
}

void Quilvanix::OpenGarmentByPath(const QString& path, bool add)
{
    if (path.isEmpty())
        return;
    // The garment that is open is not read over itself, wherever the other
    // copy lies.
    if (GetFileName(path) == GarmentFileName()) {
        Repaint2DWidget();
        return;
    }
    if (LoadGarmentPackage(path, add, true, false, vec3(0.0f, 0.0f, 0.0f))) {
        SetGarmentRecord(path);
        SetDocumentName(GarmentFileName());
    }
    RefreshPropertyEditor();
    Repaint2DWidget();
}

void Quilvanix::ResetToNewDocument()
{
    if (View3DBase* view = Get3DView())
        view->MakeCurrent();
    SetGarmentRecord(kNullPath);
    SetDocumentName(GarmentFileName());
    ApplyDocumentTitle(tr("Untitled"));
    GetClothFileInfoList().clear();

    Library* library = Library::GetInstance();
    library->ClearSelection();
    library->ResetDocument();
    // The page must not outlive the elements it shows.
    ShowProperties({});
    // The program has no sketch list (SketchWidget) to rebuild here.

    RefreshAnimationEditor();
    View2DBase* view2D = Get2DView();
    // The pattern editor keeps no bounding rectangle to reset.
    if (PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : nullptr)
        editor->SetLockUVGuide(false);
    if (FileRecord* project = ProjectRecord())
        project->SetFromPath(kNullPath);
    // The program has no modular configurator page (KqConfiguratorPage) to
    // tell that a new garment was opened.
    SyncModularEditorPage();
}

void Quilvanix::RecoverAutosave()
{
    QStringList autosaves;
    if (!FindRecoverableAutosaves(autosaves))
        return;
    // The newest is offered; older ones wait for the next start.
    const QString path = autosaves.last();
    if (!FileExists(path))
        return;

    const bool timerWasRunning = IsSimulationTimerRunning();
    SetSimulationTimerRunning(false);
    const bool recover =
        ShowTypedMessageBox(tr("Autosave file exists. Do you want to recover the Autosave file?"), 3) == 0;
    bool keepFiles = false;
    if (recover) {
        // A load that failed keeps the files for the next start; the
        // loaders have told the user why.
        const bool loaded = LoadAutosaveFile(path);
        keepFiles = !loaded;
        // The recovered document has no file of its own: a save must ask
        // where it goes.
        SetGarmentRecord(QString());
        if (FileRecord* project = ProjectRecord())
            project->SetFromPath(QString());
        // Once its autosave is gone the recovered work exists nowhere else,
        // so closing must offer to save it.
        documentChanged = loaded;
        QSettings settings;
        settings.setValue(QStringLiteral("Path/CurrentPacFilePath"), QString());
        settings.setValue(QStringLiteral("Path/CurrentProjectFilePath"), QString());
    }
    if (!recover) {
        // A No may be a slip, and the work exists nowhere else: it goes
        // where the user can still get it back, and is not offered again.
        TrashAutosaveFolderOf(path);
    } else if (!keepFiles) {
        RemoveAutosaveFolderOf(path);
    }
    SetSimulationTimerRunning(timerWasRunning);
}

void Quilvanix::StartAutosaveTimer()
{
    if (autosaveTimer == nullptr)
        autosaveTimer = new AutosaveTimer(*this, this);
    autosaveTimer->Start();
}

void Quilvanix::StopAutosaveTimer()
{
    if (autosaveTimer != nullptr)
        autosaveTimer->Stop();
}

std::function<bool(const QString&)> Quilvanix::KeepDocumentForRestore()
{
    const FileRecord* garment = GarmentRecord();
    const FileRecord* project = ProjectRecord();
    const QString garmentPath = garment != nullptr ? garment->path : QString();
    const QString projectPath = project != nullptr ? project->path : QString();
    const QString name = GetDocumentName();
    const QString title = GetDocumentTitle();
    const bool modified = IsDocumentModified();
    return [this, garmentPath, projectPath, name, title, modified](const QString& path) {
        if (Library::GetInstance()->HasDocumentContent())
            ResetToNewDocument();
        bool addMode = false;
        const bool loaded = OpenProjectFile(path, 0, addMode, false, false);
        SetGarmentRecord(garmentPath);
        if (FileRecord* record = ProjectRecord())
            record->SetFromPath(projectPath);
        SetDocumentName(name);
        ApplyDocumentTitle(title);
        documentChanged = modified;
        return loaded;
    };
}

bool Quilvanix::LoadAutosaveFile(const QString& path)
{
    // The file's own kind decides the reader: the autosave kind preference
    // may have changed since the file was written.
    if (QFileInfo(path).suffix().compare(QLatin1String("zprj"), Qt::CaseInsensitive) == 0) {
        // The recovered work takes the start document's place, as an open
        // does: the user has answered the one question there is, so none
        // about adding follows, and no avatar of the start stays beside the
        // project's own.
        if (Library::GetInstance()->HasDocumentContent())
            ResetToNewDocument();
        bool addMode = false;
        return OpenProjectFile(path, 0, addMode, true, false);
    }
    return LoadGarmentPackage(path, false, true, false, vec3(0.0f, 0.0f, 0.0f));
}

int Quilvanix::AskToSaveDocument()
{
    SuspendViewInteraction();
    int answer = kAnswerOverwrite;
    if (IsDocumentModified()) {
        const FileRecord* garment = GarmentRecord();
        const QString garmentPath = garment != nullptr ? garment->path : kNullPath;
        const int type = garmentPath == kNullPath ? 8 : 7;
        answer = ShowTypedMessageBox(tr("File not saved. Do you want to save?"), type);
        bool saved = true;
        if (answer == kAnswerOverwrite) {
            saved = SaveOverCurrentDocument();
        } else if (answer == kAnswerSaveAs) {
            saved = SaveFileByKind(FileType::Project, 0, QString(), true);
        } else if (answer != kAnswerNo) {
            answer = kAnswerCancel;
        }
        // A save that was cancelled or failed must stop the close or the
        // replacement that asked: the document is still unsaved.
        if (!saved)
            answer = kAnswerCancel;
    }
    ResumeViewInteraction();
    return answer;
}

} // namespace Quilvane
