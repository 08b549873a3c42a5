#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include "FileType.h"
#include "GuiLog.h"
#include "KqWidget/KqTitleBar.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "TitleFrame.h"

namespace Quilvane {

namespace {

const QString kNullPath = QStringLiteral("NULL");

// The comparison tool of the menu capture run is an outside program.
QString ComparisonToolPath()
{
    return QSettings()
        .value(QStringLiteral("Test/CompareImageTool"), QStringLiteral("/opt/CompareImageTool/CompareImageTool.exe"))
        .toString();
}

// The folder keeps "\" as its separator; the picture goes to the folder
// with local separators. A folder that cannot be made fails silently.
void SaveMenuPicture(const QString& folder, QMenu* menu)
{
    const QString local = QDir::fromNativeSeparators(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!QDir().mkpath(local))
        return;
    menu->grab().save(QDir(local).filePath(menu->objectName() + QStringLiteral(".png")), "png");
}

bool HasSuffix(const QString& path, const char* suffix)
{
    return path.right(4).compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

void SetFileRecord(int which, const QString& path)
{
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(which))
        record->SetFromPath(path);
}

} // namespace

void Quilvanix::StartMenuCaptureRun(const QString& folder, const QString& reference)
{
    menuCaptureFolder = folder;
    menuCaptureReference = reference;
    StartMenuCapture();
}

QStringList Quilvanix::MenuCaptureComparisonArguments(const QString& folder, const QString& reference)
{
    const QStringList parts = folder.split(QLatin1Char('\\'), Qt::KeepEmptyParts);
    // Parts 5, 8 and 9 are handed on: a shorter folder has nothing to
    // compare under.
    if (parts.size() < 10)
        return {};
    return {parts.at(5), parts.at(8), parts.at(9), QStringLiteral("UI-Test"), reference};
}

void Quilvanix::OnCaptureTimerOut()
{
    const qsizetype count = menuCaptureList.size();
    if (menuCaptureIndex < count) {
        if (menuCaptureIndex > 0 && menuCaptureList.at(menuCaptureIndex - 1) != nullptr)
            menuCaptureList.at(menuCaptureIndex - 1)->hide();
        if (QMenu* menu = menuCaptureList.at(menuCaptureIndex)) {
            menu->show();
            SaveMenuPicture(menuCaptureFolder, menu);
        }
        ++menuCaptureIndex;
        return;
    }
    if (count > 0 && menuCaptureList.last() != nullptr)
        menuCaptureList.last()->hide();
    if (menuCaptureTimer != nullptr)
        menuCaptureTimer->stop();
    const QStringList arguments = MenuCaptureComparisonArguments(menuCaptureFolder, menuCaptureReference);
    if (arguments.isEmpty()) {
        close();
        return;
    }
    delete comparisonProcess;
    comparisonProcess = new QProcess(this);
    connect(comparisonProcess, &QProcess::finished, this, &Quilvanix::OnFinished);
    // A tool that does not start never finishes: the run ends all the same.
    connect(comparisonProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            close();
    });
    comparisonProcess->start(ComparisonToolPath(), arguments, QIODevice::ReadWrite);
}

void Quilvanix::OnFinished(int exitCode, QProcess::ExitStatus status)
{
    Q_UNUSED(exitCode);
    Q_UNUSED(status);
    close();
}

void Quilvanix::ResetToUntitledDocument()
{
    Library* library = Library::GetInstance();
    ResetToNewDocument();
    SceneGraph* scene = Get3DSceneGraph();
    if (scene != nullptr) {
        View2DBase* view2D = Get2DView();
        PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : library->GetPatternEditor();
        const QString projectPath =
            ResolveDefaultProjectPath(QSettings().value(QStringLiteral("Path/projectFilePath")).toString());
        QString infoText = library->GetClothFileInfoText();
        scene->NewScene(projectPath, editor, &GetClothFileInfoList(), infoText, QFileInfo(projectPath).isFile(), false,
                        false);
        library->SetClothFileInfoText(infoText);
        // The default project brings the avatar; the document stays
        // untitled, so a save asks for a name.
        SetFileRecord(Library::kProjectFileRecord, kNullPath);
        SetFileRecord(Library::kGarmentFileRecord, kNullPath);
        Transformer3D* root = scene->GetSimulationRoot();
        if (root != nullptr && root->GetParent() == nullptr)
            library->GetDocumentRoot().AddChild(root);
    }
    RefreshAvatarEditor();
    SetHistoryStartItem(true);
    RefreshHistoryPanel();
    RefreshSceneTree(nullptr);
    Repaint2DWidget();
    Repaint3DWidget();
}

void Quilvanix::OnNewGarmentFile()
{
    View2DBase* view2D = Get2DView();
    if (Get3DView() == nullptr || view2D == nullptr || view2D->GetPatternEditor() == nullptr)
        return;
    Library::GetInstance()->EndProgress(false);
    if (AskToSaveDocument() == 2)
        return;
    ResetToUntitledDocument();
}

void Quilvanix::ImportPatternXml(const QString& path)
{
    OnNewGarmentFile();
    if (HasSuffix(path, ".amx")) {
        // The program has no DXF and AMX pattern import.
        ShowFormatNotSupportedYet(QStringLiteral("AMX files"), path);
        return;
    }
    if (HasSuffix(path, "pacx")) {
        // The scene has no exchange-format import.
        ShowFormatNotSupportedYet(QStringLiteral("PACX files"), path);
    }
    RefreshPropertyPanel();
}

bool Quilvanix::OpenPatternBlockFile()
{
    if (!HasPatternBlocks()) {
        ShowMessageBox(tr("Failed to load. No pattern blocks."));
        return false;
    }
    OpenFileByKind(FileType::PatternBlock, true, false);
    return true;
}

bool Quilvanix::SavePatternBlockFile()
{
    if (!HasPatternBlocks()) {
        ShowMessageBox(tr("Failed to save. No Modular data."));
        return false;
    }
    SaveFileByKind(FileType::PatternBlock, 0, QString(), true);
    return true;
}

void Quilvanix::OnActiveModularHiddenFunctions()
{
    qCDebug(lcGui) << "Quilvanix::OnActiveModularHiddenFunctions() ";
    if (titleFrame != nullptr && titleFrame->GetTitleBar() != nullptr)
        titleFrame->GetTitleBar()->AddModularDesignAction();
    Library::GetInstance()->SetModularHiddenFunctions(true);
    SyncDockWidgetActions();
    // The program has no pattern block property page
    // (PatternBlockPropertyWidget) with hidden items to show here.
}

} // namespace Quilvane
