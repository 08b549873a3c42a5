#include "InitializeApplication.h"

#include <QApplication>
#include <QFontInfo>

#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Avatar/SkinControllerDraw.h"
#include "Source/Cloth/ClothControllerDraw.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Cloth/ClothPinGroups.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Common/FileDialogUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/Ingredient/ColorAndStyleSheet.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatShapeDraw.h"
#include "Source/Ingredient/NormalMapHelper.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Transformer3DDraw.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/PatternEditor/DocumentMaterialUsers.h"
#include "Source/PatternEditor/PatternDraw.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/ImageGL.h"
#include "Source/Renderer/RenderBufferBackendGL.h"
#include "Source/Renderer/TextureGL.h"

namespace Quilvane {

InitializeApplication::InitializeApplication(int* /*argc*/, char** /*argv*/, QApplication* application)
    : application(application)
{
    // Before any document is read: the readers make trims by their kinds.
    RegisterDocumentElementKinds();
    Library::SetGLContextQuery(IsGLContextCurrent);
    InstallServices();
    if (application != nullptr)
        LoadStyleSheet();
}

InitializeApplication::~InitializeApplication()
{
    // The window first: it detaches itself from the Library. The services
    // go before the Library, which the folder numbering would make anew.
    mainWindow.reset();
    ResetServices();
    ColorAndStyleSheet::DestroyInstance();
    ColorAndStyle::DestroyInstance();
    Library::DestroyInstance();
    UIDElement::DestroyInstance();
}

void InitializeApplication::InstallServices()
{
    SetButtonLikeElementTest(&IsButtonOrButtonHole);
    SetPatternDrawing(&GetPatternDrawingGL());
    // Images build their textures in the views' contexts.
    InstallImageTextureBuilder();
    InstallTextureBinder();
    InstallNormalMapHelpers();
    InstallTransformer3DDrawing();
    InstallSkinOutlineDrawing();
    InstallMatShapeDrawing();
    // The simulated garment draws its overlay and fit map through this.
    InstallClothControllerDrawing();
    // The scene's avatars, their skins and display switches.
    InstallAvatarManager();
    // Avatar roots ask the skins for their counts and the manager asks the
    // roots for their pelvis.
    InstallAvatarSkinQueries();
    InstallAvatarReferenceHook();
    // Render meshes keep their vertex data in buffer objects.
    InstallRenderBufferBackendGL();
    // Fabrics, styles, zippers and stitches follow their materials' changes.
    InstallDocumentMaterialUsers();
    // The scene graph builds the simulated garment through this factory.
    InstallClothControllerFactory();
    InstallClothControllerItemsQuery();
    // Pin key frames switch the garment's pin groups through this.
    InstallClothPinGroups();
    // Work-folder numbers come from the Library's folder counter.
    SetFolderNumberSource([] { return Library::GetInstance()->NextFolderNumber(); });
    SetTempFolderChooser([](const QString& title, const QString& startFolder) {
        return GetExistingDirectory(nullptr, title, startFolder);
    });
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
