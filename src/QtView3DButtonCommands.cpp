/*
 * Switches the 3D view into one of three button tools. The two creating tools need a cloth
 * controller and a current style, editing needs the controller alone, and without them the present
 * mode stays.
 */
#include "QtView3D.h"

#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

void QtView3D::OnCreateButton()
{
    Library* library = Library::GetInstance();
    if (library->GetClothController() == nullptr || library->GetCurrentButtonHeadStyle() == nullptr)
        return;
    SetEditMode(Tool3DCreateButton, false);
}

void QtView3D::OnCreateButtonHole()
{
    Library* library = Library::GetInstance();
    if (library->GetClothController() == nullptr || library->GetCurrentButtonHoleStyle() == nullptr)
        return;
    SetEditMode(Tool3DCreateButtonHole, false);
}

void QtView3D::OnEditButton()
{
    if (Library::GetInstance()->GetClothController() == nullptr)
        return;
    SetEditMode(Tool3DEditButton, false);
}

} // namespace Quilvane
