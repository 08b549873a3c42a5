#include "InitializeApplication.h"

#include <QApplication>

#include "Quilvanix.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/ColorAndStyleSheet.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

InitializeApplication::InitializeApplication(int* /*argc*/, char** /*argv*/, QApplication* application)
    : application(application)
{
    // Before any document is read: the readers make trims by their kinds.
    RegisterDocumentElementKinds();
    Library::SetGLContextQuery(IsGLContextCurrent);
}

InitializeApplication::~InitializeApplication()
{
    // The window first: it detaches itself from the Library.
    mainWindow.reset();
    ColorAndStyleSheet::DestroyInstance();
    Library::DestroyInstance();
    UIDElement::DestroyInstance();
}

void InitializeApplication::CreateMainFrame()
{
    Library::GetInstance()->InitializeDocument();
    mainWindow = std::make_unique<Quilvanix>();
    mainWindow->show();
}

} // namespace Quilvane
