// The open, load, import and merge commands of the window, and the other
// ways a file comes in: a path (the command line, a drop), the object
// browser's hand-over, the recent-file menu and the refresh of a garment
// from the file its patterns were imported from.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "FileType.h"
#include "GuiLog.h"
#include "Quilvanix.h"
#include "QuilvanixDXFExchange.h"
#include "QuilvanixPendingImportRequest.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Settings key prefix of the recent list. AddRecentFile appends a slash and a number, giving keys
// such as Path/Recent/3.
const QString kRecentGroup = QStringLiteral("Path/Recent");
// In milliseconds, so 10 seconds. ConvertForRefresh uses it twice: to wait for the converter to
// start, and to wait for it to end after a kill.
constexpr int kConverterStartTimeout = 10000;

// Clears the path-based open's busy flag on every way out.
class OpenGuard {
public:
    explicit OpenGuard(bool& flag) : flag(flag) { flag = true; }
    // Sets false rather than the earlier value, so a nested guard would drop the flag while the
    // outer open still runs. That is why RefuseSecondOpen has to be asked before a guard is made.
    ~OpenGuard() { flag = false; }
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;

private:
    // A reference to the window's own flag, which therefore has to outlive the guard.
    bool& flag;
};

// True tells the caller to stop. Call it before making an OpenGuard, since the guard sets the very
// flag tested here and the open would refuse itself.
bool RefuseSecondOpen(bool running)
{
    if (!running)
        return false;
    qCInfo(lcGui, "!!!m_isFileOpenProgress is true");
    std::fflush(stdout);
    return true;
}

bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The document kinds: opening one replaces what the user has.
bool ReplacesDocument(int kind)
{
    return IsOneOf(kind, {FileType::Garment, FileType::Dxf, FileType::Project, FileType::Pacx});
}

// The object browser's preset kinds, which belong in its library lists.
bool IsLibraryListKind(int kind)
{
    return IsOneOf(kind, {FileType::Fab, FileType::Zfab, FileType::SewingStyle, FileType::ButtonHead,
                          FileType::ButtonHole, FileType::TopstitchStyle, FileType::PuckeringStyle});
}

void SayNotSupported()
{
    ShowMessageBox(QCoreApplication::translate("Quilvanix", "This file format is not supported in this version."));
}

int ActionNumberOf(const QObject* sender)
{
    // A missing sender, a missing property and a value that is no number all give 0.
    return sender != nullptr ? sender->property("actionNumber").toInt() : 0;
}

} // namespace

// ---- Commands that open a kind through the dialog ----

void Quilvanix::OnFileAddAvatar()
{
    // The second argument is add and the third is update, the order OpenFileByKindForward names
    // them in. Both are plain bools, so a swap would compile unnoticed.
    OpenFileByKind(FileType::Avatar, true, false);
}
void Quilvanix::OnFileAddProject()
{
    OpenFileByKind(FileType::Project, true, false);
}
void Quilvanix::OnFileLoadAccessories()
{
    OpenFileByKind(FileType::Accessory, false, false);
}
void Quilvanix::OnFileLoadAnimation()
{
    OpenFileByKind(FileType::Animation, false, false);
}
void Quilvanix::OnFileLoadAvatar()
{
    OpenFileByKind(FileType::Avatar, false, false);
}
void Quilvanix::OnFileLoadCloth()
{
    OpenFileByKind(FileType::Garment, false, false);
}
void Quilvanix::OnFileLoadEnvironment()
{
    OpenFileByKind(FileType::Environment, false, false);
}
void Quilvanix::OnFileLoadMorphTarget()
{
    OpenFileByKind(FileType::MorphTarget, false, false);
}
void Quilvanix::OnFileLoadMotion()
{
    OpenFileByKind(FileType::Motion, false, false);
}
void Quilvanix::OnFileLoadPose()
{
    OpenFileByKind(FileType::Pose, false, false);
}
void Quilvanix::OnFileLoadTCO()
{
    OpenFileByKind(FileType::Tco, false, false);
}
void Quilvanix::OnFileLoadTrim()
{
    OpenFileByKind(FileType::Trim, false, false);
}
void Quilvanix::OnFileMergeCloth()
{
    OpenFileByKind(FileType::Garment, true, false);
}
void Quilvanix::OnFileOpenCameraProjection()
{
    OpenFileByKind(FileType::CameraProjection, false, false);
}
void Quilvanix::OnFileOpenCameraTransformation()
{
    OpenFileByKind(FileType::CameraTransformation, false, false);
}
void Quilvanix::OnImportAddCollada()
{
    OpenFileByKind(FileType::Collada, true, false);
}
void Quilvanix::OnImportAddOBJ()
{
    OpenFileByKind(FileType::Obj, true, false);
}
void Quilvanix::OnImportAlembic()
{
    OpenFileByKind(FileType::AlembicHdf5, false, false);
}
void Quilvanix::OnImportCollada()
{
    OpenFileByKind(FileType::Collada, false, false);
}
void Quilvanix::OnImportFBX()
{
    OpenFileByKind(FileType::Fbx, false, false);
}
void Quilvanix::OnImportGerber()
{
    OpenFileByKind(FileType::Gerber, false, false);
}
void Quilvanix::OnImportLectra()
{
    OpenFileByKind(FileType::Lectra, false, false);
}
void Quilvanix::OnImportLightWaveMDDCache()
{
    // The MDD, Maya and point cache imports pass add as true even though their names say only
    // Import; the Alembic import passes false.
    OpenFileByKind(FileType::MddLightWave, true, false);
}
void Quilvanix::OnImportMayaCache()
{
    OpenFileByKind(FileType::MayaCacheMc, true, false);
}
void Quilvanix::OnImportMayaCacheMcx()
{
    OpenFileByKind(FileType::MayaCacheMcx, true, false);
}
void Quilvanix::OnImportMayaMaxMDDCache()
{
    OpenFileByKind(FileType::MddMayaMax, true, false);
}
void Quilvanix::OnImportOBJ()
{
    OpenFileByKind(FileType::Obj, false, false);
}
void Quilvanix::OnImportOptitex()
{
    OpenFileByKind(FileType::Optitex, false, false);
}
void Quilvanix::OnImportPointCache()
{
    OpenFileByKind(FileType::PointCache, true, false);
}
void Quilvanix::OnLoadConfiguration()
{
    OpenFileByKind(FileType::Configuration, false, false);
}
void Quilvanix::OnUpdateGerber()
{
    // The three update commands use the same kinds as the matching imports and differ only in the
    // update flag.
    OpenFileByKind(FileType::Gerber, false, true);
}
void Quilvanix::OnUpdateLectra()
{
    OpenFileByKind(FileType::Lectra, false, true);
}
void Quilvanix::OnUpdateOptitex()
{
    OpenFileByKind(FileType::Optitex, false, true);
}

// The pattern importers of these commands are not part of this window.
void Quilvanix::OnFileLoadPACX() {}
void Quilvanix::OnImportAdobe() {}
void Quilvanix::OnImportMYU() {}
void Quilvanix::OnMergeAdobe() {}
void Quilvanix::OnPacxFileMergeCloth() {}

void Quilvanix::OpenFileByKindForward(int kind, bool add, bool update)
{
    OpenFileByKind(kind, add, update);
}

void Quilvanix::OnImportDXF()
{
    OpenFileByKind(FileType::Dxf, false, false);
}

void Quilvanix::OnMergeDXF()
{
    OpenFileByKind(FileType::Dxf, true, false);
}

bool Quilvanix::SaveFileByKindNoPath(int kind, bool flag)
{
    // The empty string stands where a path would go, and the bool is turned into the int 1 or 0
    // that SaveFileByKind takes.
    return SaveFileByKind(kind, flag ? 1 : 0, QString(), true);
}

// ---- Commands with steps of their own ----

void Quilvanix::OnFileOpenProject()
{
    View2DBase* view2D = Get2DView();
    // The save question is asked only when both views and a pattern editor exist; otherwise the
    // dialog opens at once. Answer 2 ends the command before a file is chosen.
    if (Get3DView() != nullptr && view2D != nullptr && view2D->GetPatternEditor() != nullptr &&
        AskToSaveDocument() == 2)
        return;
    OpenFileByKind(FileType::Project, false, false);
}

void Quilvanix::OnFileLoad()
{
    // Has to be set before the call below, which passes FromFilterList in place of a fixed kind.
    // OnImport writes the same member, so each command sets its whole list anew and neither can
    // rely on what it held before.
    m_fileFilterList = QStringLiteral("Garment File (*.pac *.vadi *.png);;") +
                       QStringLiteral("Project File (*.ZPrj);;Pattern File (*.pacx);;TCO File (*.tco);;Body File "
                                      "(*.dae *.obj *.avt);;Pose File (*.pos);;") +
                       QStringLiteral("Motion File (*.mtn);;Animation File (*.anm);;");
    OpenFileByKind(FileType::FromFilterList, false, false);
}

void Quilvanix::OnImport()
{
    // Entries share extensions: *.obj stands under the OBJ, Morph Target and Environment filters,
    // and *.dae under two. The extension alone therefore does not tell which entry was meant.
    m_fileFilterList = QStringLiteral("DXF File (*.dxf *.aam *.aama);;Collada File (*.dae);;OBJ File (*.obj);;") +
                       QStringLiteral("Morph Target File (*.obj);;Environment File (*.dae *.obj);;") +
                       QStringLiteral("MYU File (*.amx);;") +
                       QStringLiteral("Maya Cache File (*.mc);;Maya Cache File (*.mcx);;Point Cache File "
                                      "(*.pc2);;MDD Cache File (*.mdd);;");
    OpenFileByKind(FileType::FromFilterList, false, false);
}

void Quilvanix::OnImportSansar()
{
    const QObject* from = sender();
    // One slot serves two menu actions, and the sender's object name picks add or plain import.
    // Renaming the action silently turns its add into a plain import, as does calling the slot
    // directly, when there is no sender.
    const bool add = from != nullptr && from->objectName() == QLatin1String("action_Import_Add_Sansar");
    OpenFileByKind(FileType::SansarZeru, add, false);
}

void Quilvanix::OnImportSansarSim()
{
    const QObject* from = sender();
    const bool add = from != nullptr && from->objectName() == QLatin1String("action_Import_Add_Sansar_Sim");
    OpenFileByKind(FileType::SansarSim, add, false);
}

void Quilvanix::OnLoadBackgroundTexture()
{
    Library* library = Library::GetInstance();
    // Undo records made meanwhile take the command's text.
    if (auto* action = qobject_cast<QAction*>(sender()))
        library->SetCurrentAction(ActionNumberOf(action));
    OpenFileByKind(FileType::BackgroundImage, false, false);
    // Runs whether or not an action was set above, so the number does not stay behind for later
    // commands.
    library->ClearCurrentAction();
}

void Quilvanix::OnOBJToGarment()
{
    Library* library = Library::GetInstance();
    if (auto* action = qobject_cast<QAction*>(sender()))
        library->SetCurrentAction(ActionNumberOf(action));
    // Set and clear have to enclose this call, as in OnLoadBackgroundTexture; an undo record made
    // after the clear would miss the command's number.
    OpenFileByKind(FileType::ObjToGarment, true, false);
    library->ClearCurrentAction();
}

void Quilvanix::OnOpenRecentFile()
{
    auto* action = qobject_cast<QAction*>(sender());
    // A direct call has no sending action and so no path; nothing is opened.
    if (action == nullptr)
        return;
    // The entry is named by its path.
    const QString path = action->objectName();
    QString folder;
    // The path is already known, so no settings are passed and the folder starts empty. It is a
    // named variable because the callee takes it by reference. The last three flags are update,
    // recordPath and lastFlag, as in OpenGivenPath.
    LoadFileByKind(GetFileTypeFromPath(path), false, nullptr, folder, QString(), path, false, true, true);
}

void Quilvanix::OnImportTimeout()
{
    // Cut first: the open's dialog lets events run, and a timer firing
    // again then would start a second open inside the first.
    if (pendingImport->timer != nullptr)
        disconnect(pendingImport->timer, &QTimer::timeout, this, &Quilvanix::OnImportTimeout);
    // The kind and both flags come from pendingImport, so they have to be filled in before the
    // timer fires.
    OpenFileByKind(pendingImport->kind, pendingImport->add, pendingImport->update);
}

// ---- Refresh from the source file ----

QString Quilvanix::GetConverterProgram() const
{
    // A program set explicitly wins over the default beside the application.
    if (!converterProgram.isEmpty())
        return converterProgram;
    // Joined without a separator, so the directory path has to end in one.
    return GetApplicationDirPath() + QStringLiteral("ConverterModule.exe");
}

bool Quilvanix::RefreshPatternsFromFile(const QString&, const QString&)
{
    // The pattern editor has no refresh from a pattern file.
    ShowCommandNotAvailable();
    return false;
}

// Runs the converter on the source and returns the path of the pattern file it wrote, or an empty
// string once the user has been told why not. On success the work folder still exists and the
// caller has to remove it; on failure it is already gone.
QString Quilvanix::ConvertForRefresh(const QString& sourcePath)
{
    // Shows the reason and hands back the empty string, so a failing step can report and return in
    // one statement.
    auto fail = [](const QString& why) {
        ShowMessageBox(tr("Failed to refresh the garment from its source file. %1").arg(why));
        return QString();
    };
    // A fresh folder: nothing an earlier run left can pass for this run's
    // output.
    QString folder;
    if (!GetWritableWorkFolder(folder))
        return fail(tr("No work folder could be made."));
    // The name the converter is expected to give its output: the source's base name with .pacx. A
    // converter that names its file differently ends in the "wrote no pattern file" message below.
    const QString output = folder + GetBaseNameFromPath(ToForwardSlashes(sourcePath)) + QStringLiteral(".pacx");
    QFile::remove(output);
    QString outputFolder = folder;
    // Strips every trailing slash for the converter's argument, so "C:/work/7//" becomes
    // "C:/work/7", while the size test keeps a lone "/" whole. The variable folder stays as it
    // was, since the output path was joined from it.
    while (outputFolder.size() > 1 && outputFolder.endsWith(QLatin1Char('/')))
        outputFolder.chop(1);

    QProcess process;
    process.setProgram(GetConverterProgram());
    // Every path is an argument of its own: no shell sees them.
    process.setArguments({QStringLiteral("-i"), QDir::toNativeSeparators(ToForwardSlashes(sourcePath)),
                          QStringLiteral("-o"), QDir::toNativeSeparators(outputFolder)});
    // The converter's output goes straight to this program's own output streams, so nothing has to
    // be read from the process here.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // Stays empty only if every test below passes. Their order matters: the exit status means
    // something only after the process has started and finished, and the output file is looked for
    // only after a clean exit.
    QString why;
    if (!process.waitForStarted(kConverterStartTimeout)) {
        why = tr("The converter could not be started.");
    } else if (!process.waitForFinished(converterTimeout)) {
        process.kill();
        // A kill does not take effect at once. This waits up to 10 seconds for the process to end,
        // so that it no longer uses the work folder when that is removed below.
        process.waitForFinished(kConverterStartTimeout);
        why = tr("The converter did not finish in time.");
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        why = tr("The converter failed (exit code %1).").arg(process.exitCode());
    } else if (!QFileInfo(output).isFile()) {
        why = tr("The converter wrote no pattern file.");
    }
    // The one place where failures after the folder was made are cleaned up. The folder goes
    // before the message is shown, so it does not linger while the box is open.
    if (!why.isEmpty()) {
        RemoveWorkFolder(folder);
        return fail(why);
    }
    return output;
}

// Takes the file recorded as preloaded and follows one of two routes: DXF-type files are passed on
// directly, anything else goes through the external converter first. With no recorded file it does
// nothing.
void Quilvanix::OnRefreshFile()
{
    QString source;
    if (!GetPreLoadedFilePath(source) || source.isEmpty())
        return;
    View2DBase* view2D = Get2DView();
    const bool hasEditor = view2D != nullptr && view2D->GetPatternEditor() != nullptr;
    // Lower-cased so that COAT.DXF and coat.dxf take the same route. The names compared below
    // carry no dot.
    const QString extension = GetFileExtensionIfAny(GetFileName(source)).toLower();
    if (extension == QLatin1String("dxf") || extension == QLatin1String("aama") || extension == QLatin1String("astm")) {
        if (hasEditor)
            RefreshPatternsFromDxfFile(*this, source);
        return;
    }
    if (!QFileInfo(GetConverterProgram()).isFile())
        return;
    const QString converted = ConvertForRefresh(source);
    // ConvertForRefresh has already shown the reason and removed its folder, so there is nothing
    // left to do.
    if (converted.isEmpty())
        return;
    if (hasEditor)
        RefreshPatternsFromFile(converted, source);
    // The work folder became this method's to remove when the conversion succeeded. It has to go
    // last, because the converted file handed on above lies in it.
    RemoveWorkFolder(GetFileDirectory(converted));
}

// ---- Scripts ----

bool Quilvanix::RunPythonScriptFile(const QString& path, bool startedByUser)
{
    // Zero means the file can be loaded; any other result ends here, before the user is asked
    // anything.
    if (CheckLoadableFile(path) != 0)
        return false;
    if (!startedByUser) {
        // Without anyone to answer (message boxes off, no presenter) the
        // script does not run: silence is no consent.
        if (!Library::GetInstance()->AreMessageBoxesEnabled() || GetMessagePresenter() == nullptr)
            return false;
        const QString question =
            tr("Run the Python script \"%1\"?\nA script can change and send any file you can. Run it only when "
               "you trust where it came from.")
                .arg(GetFileName(path));
        // Only the answer 0 lets the script go on; every other answer counts as a refusal.
        if (ShowTypedMessageBox(question, 3) != 0)
            return false;
    }
    // The program has no script console to run the file.
    ShowFormatNotSupportedYet(tr("Python scripts (.py)"), path);
    // Every way out of this method returns false, so OpenFilePath reports a script as not opened
    // even when the user agreed.
    return false;
}

// ---- A file given by path ----

bool Quilvanix::OpenGivenPath(int kind, const QString& path, QSettings* settings, QString& folder, bool add,
                              bool update, bool recordPath, bool lastFlag)
{
    // Fills the fifth argument with an empty string and puts the rest in the order LoadFileByKind
    // expects: add moves to second place and update comes after the path. Check both orders before
    // changing a flag, as the compiler cannot tell the bools apart.
    return LoadFileByKind(kind, add, settings, folder, QString(), path, update, recordPath, lastFlag);
}

// Opens a file by its path and returns whether the load succeeded. The kind found from the path
// decides whether the user is asked to save, whether the kind must be enabled, and which flags the
// load gets. A refused, cancelled or missing file gives false.
bool Quilvanix::OpenFilePath(const QString& path)
{
    if (RefuseSecondOpen(m_isFileOpenProgress))
        return false;
    const OpenGuard guard(m_isFileOpenProgress);
    if (!QFileInfo::exists(path))
        return false;

    QSettings settings;
    // The group stays open during the load, so keys the loader uses through this object are
    // relative to "Path".
    settings.beginGroup(QStringLiteral("Path"));
    QString folder = GetFileDirectory(path);
    const int kind = GetFileTypeFromPath(path);
    // Comes before the kinds are told apart, so the tools are reset even if the kind is then
    // refused or the save question is cancelled.
    ResetCurrentTools();

    if (kind == FileType::Fbx) {
        if (!IsFileTypeEnabled(kind)) {
            SayNotSupported();
            return false;
        }
        // Without a 3D view the result is false and no message appears. FBX files load without the
        // save question.
        return Get3DView() != nullptr && OpenGivenPath(kind, path, &settings, folder, false, false, false, true);
    }
    // A wider set than in OpenAssetFile: here avatars, Collada, OBJ, AiPdf and Myu files also
    // bring up the save question, while there only the document kinds do.
    if (ReplacesDocument(kind) ||
        IsOneOf(kind, {FileType::Avatar, FileType::Collada, FileType::Obj, FileType::AiPdf, FileType::Myu})) {
        // Tested before the save question, so nobody is asked to save for a file that is then
        // refused.
        if (!IsFileTypeEnabled(kind)) {
            SayNotSupported();
            return false;
        }
        if (AskToSaveDocument() == 2)
            return false;
        // The only load in this method with recordPath set.
        return OpenGivenPath(kind, path, &settings, folder, false, false, true, true);
    }
    switch (kind) {
    case FileType::PatternBlock:
        // The selection is cleared first, then the block is loaded with add set, so it joins the
        // open document.
        Library::GetInstance()->ClearSelection();
        return OpenGivenPath(kind, path, &settings, folder, true, false, false, true);
    case FileType::ModularStructure: return OpenGivenPath(kind, path, &settings, folder, true, false, false, true);
    case FileType::PythonScript: return RunPythonScriptFile(path, false);
    // The one kind that is loaded with lastFlag false.
    case FileType::Trim: return OpenGivenPath(kind, path, &settings, folder, false, false, false, false);
    default:
        if (!IsFileTypeEnabled(kind)) {
            SayNotSupported();
            return false;
        }
        return OpenGivenPath(kind, path, &settings, folder, false, false, false, true);
    }
}

// The object browser's counterpart of OpenFilePath. It shares the busy flag, so neither can start
// inside the other, but it passes the caller's update flag on to the load and reports no result.
void Quilvanix::OpenAssetFile(const QString& path, bool update)
{
    if (RefuseSecondOpen(m_isFileOpenProgress))
        return;
    const OpenGuard guard(m_isFileOpenProgress);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    QString folder = GetPathFolder(path);
    const int kind = GetFileTypeFromPath(path);

    if (kind == FileType::Fbx) {
        if (Get3DView() != nullptr)
            OpenGivenPath(kind, path, &settings, folder, false, update, false, true);
        return;
    }
    if (ReplacesDocument(kind)) {
        if (!IsFileTypeEnabled(kind)) {
            SayNotSupported();
            return;
        }
        // Any answer but 2 goes on to the load, the same rule as in OpenFilePath.
        if (AskToSaveDocument() != 2)
            OpenGivenPath(kind, path, &settings, folder, false, update, true, true);
        return;
    }
    if (kind == FileType::PatternBlock) {
        Library::GetInstance()->ClearSelection();
        OpenGivenPath(kind, path, &settings, folder, true, update, false, true);
        return;
    }
    if (IsLibraryListKind(kind)) {
        // A path that is no existing file ends silently; the notice below is for files that are
        // there.
        if (!QFileInfo(path).isFile())
            return;
        const bool fabric = kind == FileType::Fab || kind == FileType::Zfab;
        // Fabrics are ignored without a notice while the play mode is placement on fabric. The
        // other list kinds are not affected by the mode.
        if (fabric && Library::GetInstance()->GetPlayMode() == PlayModePlacementOnFabric)
            return;
        // The object browser has no library lists to take the file: nothing
        // is added and the browser's notice that it was is not shown.
        ShowCommandNotAvailable();
        return;
    }
    OpenGivenPath(kind, path, &settings, folder, false, update, false, true);
}

// ---- Drops ----

void Quilvanix::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    bool local = false;
    // One existing local file is enough to accept the drag, even among web links or folders;
    // dropEvent sorts those out.
    if (data != nullptr && data->hasUrls())
        for (const QUrl& url : data->urls())
            local = local || (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile());
    if (local)
        event->acceptProposedAction();
    else
        event->ignore();
}

void Quilvanix::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data == nullptr || !data->hasUrls()) {
        event->ignore();
        return;
    }
    // Filtered again because the drag may be mixed: of two files, a folder and a web link, only
    // the two files are kept.
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            paths << url.toLocalFile();
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Files open one after another, and a failure does not stop the rest. Each call sets and
    // clears the busy flag itself, so the next file is not refused. Two project files can bring up
    // the save question twice.
    for (const QString& path : std::as_const(paths))
        OpenFilePath(path);
}

// ---- Recent files ----

void Quilvanix::LoadRecentFiles()
{
    if (menuRecent == nullptr)
        return;
    // An entry may be the one whose command is running: it goes later.
    for (QAction* action : menuRecent->actions()) {
        // The loop runs over the list actions() returned by value, so removing entries from the
        // menu does not disturb it.
        menuRecent->removeAction(action);
        // Only actions the menu owns are deleted; one with another parent is just taken out.
        if (action->parent() == menuRecent)
            action->deleteLater();
    }
    const QStringList paths = GetRecentFiles();
    // Walks backwards because the newest path is stored last and belongs at the top: three paths
    // are added as 2, 1, 0. The index is signed, so an empty list starts at -1 and adds nothing.
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        auto* action = new QAction(paths.at(i), menuRecent);
        // OnOpenRecentFile reads the path from the object name, so it has to hold the full path
        // even if the visible text is changed.
        action->setObjectName(paths.at(i));
        menuRecent->addAction(action);
        connect(action, &QAction::triggered, this, &Quilvanix::OnOpenRecentFile);
    }
}

void Quilvanix::AddRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    UpdateRecentFiles(path);
    const QStringList paths = GetRecentFiles();
    // Reads the list back after the update and writes the path itself only if it did not end up
    // last.
    if (paths.isEmpty() || paths.last() != path) {
        QSettings settings;
        // The key's number is the length of the list just read: three entries give Path/Recent/3,
        // an empty list Path/Recent/0.
        settings.setValue(kRecentGroup + QLatin1Char('/') + QString::number(paths.size()), path);
    }
    // Comes last so that the menu is rebuilt from the list with the new path in it.
    LoadRecentFiles();
}

} // namespace Quilvane
