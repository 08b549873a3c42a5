#include "InitializeApplication.h"

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include "Dialog/DialogGraphicOption.h"
#include "FileDialog/FileDialogUtility.h"
#include "GuiLog.h"
#include "KqLocalPeer.h"
#include "KqSingleApplication.h"
#include "KqWidget/DialogCreateButtonHeadHole.h"
#include "KqWidget/DialogMessageBox.h"
#include "KqWidget/DialogMessagePresenter.h"
#include "KqWidget/KqProgressManager.h"
#include "ProgramCommandLine.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/DocumentHooks.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/StartCommandLine.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/Services.h"
#include "Source/PatternEditor/Stitch/StylePresetFolders.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/RenderServices.h"
#include "SplashWidget.h"
#include "TitleFrame.h"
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

// The running instance may be busy loading a document.
constexpr int kForwardTimeoutMs = 10000;

} // namespace

InitializeApplication::InitializeApplication(int* argc, char** argv, QApplication* application, SplashWidget* splash)
    : argc(argc != nullptr ? *argc : 0)
    , argv(argv)
    , application(application)
    , splash(splash)
{
    PrepareProcess();
    if (splash != nullptr)
        Initialize();
    else if (application != nullptr)
        LoadStyleSheet();
}

InitializeApplication::InitializeApplication(QApplication* application, bool show) : application(application)
{
    PrepareProcess();
    LoadStyleSheet();
    // This start shows nothing before its window: it only reads the stored
    // graphic options.
    DialogGraphicOption(application).ReadSettings();
    PrepareLibrary();
    CreateMainFrame(show);
}

void InitializeApplication::PrepareProcess()
{
    runningInstance = this;
    // Every start logs to the user's log file, so that a report can carry
    // what led up to it.
    StartProgramLog();
    SetProgramInfo();
    qCInfo(lcGui).noquote() << "Quilvanix" << ProgramCommandLine::GetVersion() << "starts, process"
                            << QCoreApplication::applicationPid();
    // The application font and menu language are Qt's defaults.
    // Before any document is read: the readers make trims by their kinds.
    RegisterDocumentElementKinds();
    InstallServices();
    // Started by Initialize as its last step: a start that ends early never
    // builds the window.
    initializeTimer = new QTimer(this);
    initializeTimer->setInterval(kStartDelayMs);
    connect(initializeTimer, &QTimer::timeout, this, &InitializeApplication::OnInitializeTimer);
}

InitializeApplication::~InitializeApplication()
{
    if (runningInstance == this)
        runningInstance = nullptr;
    initializeTimer->stop();
    // The window first: it detaches itself from the Library. The services
    // go before the Library, which the folder numbering would make anew.
    if (titleFrame != nullptr)
        titleFrame->SetMainWindow(nullptr);
    delete mainWindow;
    mainWindow = nullptr;
    titleFrame.reset();
    ReleaseProgressManager();
    // The document's meshes free their vertex and index buffers through the
    // render layer's backend as the Library goes, so it outlives the reset
    // of the other services.
    RenderBufferBackend* buffers = GetRenderBufferBackend();
    ResetServices();
    InstallRenderBufferBackend(buffers);
    ColorAndStyleSheet::DestroyInstance();
    ColorAndStyle::DestroyInstance();
    Library::DestroyInstance();
    InstallRenderBufferBackend(nullptr);
    // The presets unregister from the element registry as they go.
    presetFolders.reset();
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
    RegisterServiceInstall("PatternEditor::SetEditModeWindowHooks", &Quilvanix::InstallEditModeWindowHooks);
    RegisterServiceInstall("View3DBase::SetToolFactory", &AvatarWindowToolFactory::InstallInView3D);
    RegisterServiceInstall("PatternEditor::SetEditButtonToolQuery", &AvatarWindowEditButtonAction::InstallToolQuery);
    RegisterServiceInstall("PatternEditor::SetEditButtonToolRequest", &AvatarWindowEditButtonAction::InstallToolQuery);
    RegisterServiceInstall("PatternEditor::SetOverlapChooser", &QtView2D::InstallOverlapChooser);
    RegisterServiceInstall("PatternEditor::SetSewingLayerAsker", &InstallSewingLayerAsker);
    RegisterServiceInstall("PatternEditor::SetClothSyncWindowHooks", &QtView3D::InstallClothSyncHooks);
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

void InitializeApplication::CreateMainFrame(bool show)
{
    Library::GetInstance()->InitializeDocument();
    // The preset lists are read once; a later document keeps them.
    if (!presetFolders) {
        presetFolders = std::make_unique<StylePresetFolders>();
        presetFolders->Load();
    }
    // The output image and the view bindings as the user last left them.
    Library::GetInstance()->GetRenderProperties().InitialisePresets();
    // The view-control bindings are the main window's to default and load.
    // The display settings before any window draws; without a style file
    // the built-in defaults hold.
    const QString styleFile = FindStyleFilePath();
    if (!styleFile.isEmpty())
        ColorAndStyle::GetInstance()->Load(styleFile);

    titleFrame = std::make_unique<TitleFrame>();
    QFrame* frameArea = titleFrame->GetContentFrame();
    outerLayout = new QVBoxLayout(frameArea);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    contentFrame = new QFrame(frameArea);
    innerLayout = new QVBoxLayout(contentFrame);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    mainWindow = new Quilvanix(qobject_cast<KqSingleApplication*>(application), titleFrame.get(), this,
                               joinedCommandLine, nullptr, {});
    innerLayout->addWidget(mainWindow);
    // Progress windows centre over the frame, which is what the user sees.
    if (KqProgressManager* progress = GetInstalledProgressManager())
        progress->SetParentWidget(titleFrame.get());
    outerLayout->addWidget(contentFrame);
    // The first scaling pass takes the sizes the widgets were made with as
    // their sizes at the factor 1. Run once the frame fills its screen, it
    // would take those screen-made sizes and scale them past the screen.
    KqResizingWidgetInterface::RescaleWidget(titleFrame.get());
    titleFrame->RestoreFromSettings();
    if (show) {
        mainWindow->show();
        // The frame's restore shows it; one that restored its size only is
        // shown here, so the window does appear.
        if (!titleFrame->isVisible())
            titleFrame->show();
    } else {
        titleFrame->hide();
        mainWindow->hide();
    }
    CloseSplash();
    // The docks keep the sizes the restore gave them; nothing settles them
    // from a width table.
    mainWindow->SetExternalFlag(false);
    if (KqProgressManager* progress = GetInstalledProgressManager())
        progress->SetDisplayMode(1);
    // From now on the 3D window ticks; its first tick opens the start
    // document and runs the command line.
    if (View3DBase* view = mainWindow->Get3DView())
        view->CreateTimer();
    // What a later start forwards reaches the window's AppMessage, which it
    // connects itself.
}

void InitializeApplication::PrepareLibrary()
{
    // The colour file is read as the main frame is made.
    Library* library = Library::GetInstance();
    library->LoadStartupSettings();
    library->SetScreenScale(1.0);
}

InitializeApplication* InitializeApplication::GetInstance()
{
    return runningInstance;
}

Quilvanix* InitializeApplication::GetProcessMainWindow()
{
    return runningInstance != nullptr ? runningInstance->mainWindow : nullptr;
}

bool InitializeApplication::ProbeOpenGLSupport()
{
    bool ok = false;
    View3DWidget probe(ok, nullptr);
    return ok;
}

void InitializeApplication::SetProgramInfo()
{
    ProgramVersion::GetInstance()->Set(ProgramVersion::kBuildGeneration, ProgramVersion::kBuildMajor,
                                       ProgramVersion::kBuildMinor, ProgramVersion::kBuildPatch,
                                       ProgramVersion::kBuildRevision, QStringLiteral("Quilvanix 7 Velmora"),
                                       static_cast<uint32_t>(QCoreApplication::applicationPid()));
}

QString InitializeApplication::JoinCommandLine(const QStringList& words)
{
    return JoinStartWords(words);
}

bool InitializeApplication::ForwardToRunningInstance(KqLocalPeer& peer, const QStringList& words, const QString& joined)
{
    // Asked first, whatever the words: a start that finds no instance takes
    // the key, so that later starts find it. Without a forwardable option a
    // second start is an instance of its own; the first keeps the channel.
    if (!peer.isClient() || !KqSingleApplication::HasForwardOption(words))
        return false;
    if (joined.isEmpty()) {
        ShowMessageBox(QObject::tr("The program is already running."));
        return true;
    }
    // Whether it arrived or not, this start ends: the user asked the running
    // window to do it.
    if (!peer.sendMessage(joined, kForwardTimeoutMs))
        qCWarning(lcGui, "The command line could not be handed to the running instance");
    return true;
}

void InitializeApplication::Initialize()
{
    if (application != nullptr) {
        if (!CheckOpenGLVersion())
            return;
        // The widgets keep Qt's style and font.
        QLocale::setDefault(QLocale::system());
        LoadStyleSheet();
    }
    const QStringList words = KqSingleApplication::StartWords(argc, argv);
    joinedCommandLine = JoinCommandLine(words);
    if (RunGoZInstallStep(words, [this] { QuitApplication(); }))
        return;
    auto* single = qobject_cast<KqSingleApplication*>(application);
    if (single != nullptr && single->GetPeer() != nullptr &&
        ForwardToRunningInstance(*single->GetPeer(), words, joinedCommandLine)) {
        QuitApplication();
        return;
    }
    // A command line of no known form ends the start without a word.
    const StartArgumentsCheck check = ValidateStartArguments(words);
    if (!check.accepted) {
        QuitApplication();
        return;
    }
    testRun = check.testRun;
    if (check.automaticTestMode)
        SetMessageBoxAutoAccept(true);
    // No asset folder is checked.
    initializeTimer->start();
}

void InitializeApplication::OnInitializeTimer()
{
    initializeTimer->stop();
    StartApplication();
}

bool InitializeApplication::CheckOpenGLVersion()
{
    if (ProbeOpenGLSupport())
        return true;
    qCWarning(lcGui, "%s: no usable OpenGL context for the views", kOpenGLUnavailableMessage);
    ShowMessageBox(QObject::tr("Your graphic card driver does not support for OpenGL 1.3 or above. Please update the "
                               "graphic card driver to the latest version."));
    QuitApplication(kOpenGLUnavailableExitCode);
    return false;
}

void InitializeApplication::RunGraphicOptionStep()
{
    DialogGraphicOption dialog(application);
    // Every start fills the graphic options from the store, shown or not.
    dialog.ReadSettings();
    if (dialog.IsTurnedOff() || !CanAskAtStart())
        return;
    dialog.exec();
}

bool InitializeApplication::CanAskAtStart()
{
    // Only the program's own message boxes are answered by a person: under
    // a recording presenter, a batch run or the unattended test modes the
    // start must not wait for anyone.
    const DocumentHooks& hooks = GetDocumentHooks();
    if (hooks.areMessageBoxesEnabled && !hooks.areMessageBoxesEnabled())
        return false;
    return !IsMessageBoxAutoAccept() && dynamic_cast<DialogMessagePresenter*>(GetMessagePresenter()) != nullptr;
}

void InitializeApplication::StartApplication()
{
    RunGraphicOptionStep();
    if (!CheckOpenGLVersion())
        return;
    PrepareLibrary();
    CreateMainFrame(true);
}

void InitializeApplication::CloseSplash()
{
    if (splash == nullptr)
        return;
    splash->close();
    splash->deleteLater();
    splash = nullptr;
}

void InitializeApplication::QuitApplication()
{
    QuitApplication(0);
}

void InitializeApplication::QuitApplication(int exitCode)
{
    quit = true;
    initializeTimer->stop();
    CloseSplash();
    // The entry deletes the controller after the loop; a loop that runs on
    // (tests) deletes it here.
    deleteLater();
    if (application != nullptr)
        QCoreApplication::exit(exitCode);
}

} // namespace Quilvane
