#include "InitializeApplication.h"

#include <QApplication>
#include <QFontInfo>

#include "FileDialog/FileDialogUtility.h"
#include "KqWidget/DialogMessagePresenter.h"
#include "KqWidget/KqProgressManager.h"
#include "Quilvanix.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/Ingredient/ColorAndStyleSheet.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/Renderer/RenderServices.h"
#include "View3DSnapshotSource.h"

namespace Quilvane {

namespace {

void InstallTempFolderChooser()
{
    SetTempFolderChooser([](const QString& title, const QString& startFolder) {
        return GetExistingDirectory(nullptr, title, startFolder);
    });
}

} // namespace

InitializeApplication::InitializeApplication(int* /*argc*/, char** /*argv*/, QApplication* application)
    : application(application)
{
    // Before any document is read: the readers make trims by their kinds.
    RegisterDocumentElementKinds();
    InstallServices();
    if (application != nullptr)
        LoadStyleSheet();
}

InitializeApplication::~InitializeApplication()
{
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
    Library::GetInstance()->ReloadAVPreset();
    // The display settings before any window draws; without a style file
    // the built-in defaults hold.
    const QString styleFile = FindStyleFilePath();
    if (!styleFile.isEmpty())
        ColorAndStyle::GetInstance()->Load(styleFile);
    mainWindow = std::make_unique<Quilvanix>();
    mainWindow->show();
}

} // namespace Quilvane
