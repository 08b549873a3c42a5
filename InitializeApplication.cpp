#include "InitializeApplication.h"

#include <cstdio>

#include <QApplication>
#include <QFontInfo>
#include <QSettings>
#include <QTimer>

#include "FileDialog/FileDialogUtility.h"
#include "KqWidget/DialogMessagePresenter.h"
#include "KqWidget/KqProgressManager.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/Ingredient/ColorAndStyleSheet.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/Ingredient/ViewControlInput.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/RenderServices.h"
#include "SplashWidget.h"
#include "View3DSnapshotSource.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

void InstallTempFolderChooser()
{
    SetTempFolderChooser([](const QString& title, const QString& startFolder) {
        return GetExistingDirectory(nullptr, title, startFolder);
    });
}

InitializeApplication* runningInstance = nullptr;

} // namespace

InitializeApplication::InitializeApplication(int* /*argc*/, char** /*argv*/, QApplication* application,
                                             SplashWidget* splash)
    : application(application)
    , splash(splash)
{
    runningInstance = this;
    // Before any document is read: the readers make trims by their kinds.
    RegisterDocumentElementKinds();
    InstallServices();
    if (application != nullptr)
        LoadStyleSheet();
    // The splash is on screen while the loop runs the rest.
    if (splash != nullptr)
        QTimer::singleShot(0, this, &InitializeApplication::StartUp);
}

InitializeApplication::~InitializeApplication()
{
    if (runningInstance == this)
        runningInstance = nullptr;
    // The window first: it detaches itself from the Library. The services
    // go before the Library, which the folder numbering would make anew.
    mainWindow.reset();
    ReleaseProgressManager();
    ResetServices();
    ColorAndStyleSheet::DestroyInstance();
    ColorAndStyle::DestroyInstance();
    Library::DestroyInstance();
    UIDElement::DestroyInstance();
    // Last: the Library's tear-down may still name the program in a report.
    ProgramVersion::DestroyInstance();
}

void InitializeApplication::InstallServices()
{
    // The record of install points names every service; the layers above
    // the model give their install functions, and start-up walks the record.
    RegisterRenderServiceInstalls();
    RegisterServiceInstall("SetKqFileSnapshotSource", &InstallView3DSnapshotSource);
    RegisterServiceInstall("SetTempFolderChooser", &InstallTempFolderChooser);
    RegisterServiceInstall("Library::SetProgressManager", &InstallProgressManager);
    RegisterServiceInstall("SetMessagePresenter", &InstallDialogMessagePresenter);
    RegisterServiceInstall("PatternEditor::SetEditModeWindowHooks",
                           &PatternWindowModeToolFactory::InstallInPatternEditor);
    RegisterServiceInstall("View3DBase::SetToolFactory", &AvatarWindowToolFactory::InstallInView3D);
    RegisterServiceInstall("PatternEditor::SetOverlapChooser", &QtView2D::InstallOverlapChooser);
    // A start-up entry that no layer installs is a programming error.
    for (const std::string& name : InstallStartUpServices())
        kqAssertWithMessage(false, __FILE__, __LINE__,
                            QStringLiteral("Nothing installs %1 at start-up").arg(QString::fromStdString(name)));
}

void InitializeApplication::LoadStyleSheet()
{
    if (application == nullptr)
        return;
    ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString dataFolder = GetReadOnlyDataPath();
    if (!dataFolder.isEmpty())
        theme->LoadUiTheme(dataFolder + QStringLiteral("Preferences/styleSheet.xml"));
    // The theme has no font sizes: they follow the application font.
    theme->SetBaseFontSize(QFontInfo(QApplication::font()).pixelSize());
    application->setStyleSheet(ColorAndStyleSheet::GetApplicationStyleSheet());
}

void InitializeApplication::CreateMainFrame()
{
    Library::GetInstance()->InitializeDocument();
    // The output image and the view bindings as the user last left them.
    Library::GetInstance()->GetRenderProperties().InitialisePresets();
    {
        // A first run navigates as "Regular Mouse" instead of binding every
        // action to the left button.
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        WriteMissingViewControlDefaults(settings);
    }
    Library::GetInstance()->ReloadAVPreset();
    // The display settings before any window draws; without a style file
    // the built-in defaults hold.
    const QString styleFile = FindStyleFilePath();
    if (!styleFile.isEmpty())
        ColorAndStyle::GetInstance()->Load(styleFile);
    // Waits for the title frame, which will carry the main window in its
    // content frame and restore the window state: the window stands alone.
    mainWindow = std::make_unique<Quilvanix>();
    mainWindow->show();
    if (splash != nullptr) {
        splash->close();
        splash->deleteLater();
        splash = nullptr;
    }
}

InitializeApplication* InitializeApplication::GetInstance()
{
    return runningInstance;
}

bool InitializeApplication::ProbeOpenGLSupport()
{
    bool ok = false;
    View3DWidget probe(ok, nullptr);
    return ok;
}

void InitializeApplication::StartUp()
{
    if (!ProbeOpenGLSupport()) {
        std::fprintf(stderr, "%s: no usable OpenGL context for the views\n", kOpenGLUnavailableMessage);
        ShowMessageBox(QObject::tr("OpenGL is not available on this computer: the 2D and 3D windows cannot be "
                                   "drawn. Please update your graphic card driver."));
        if (splash != nullptr)
            splash->close();
        QCoreApplication::exit(kOpenGLUnavailableExitCode);
        return;
    }
    CreateMainFrame();
}

} // namespace Quilvane
