// The 3D window's layer placement: the selected patterns laid onto the
// patterns they are sewn to, over, under or on their surface.

#include <QObject>

#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

void QtView3D::SuperimposeSelected(const QObject* sender, int mode)
{
    Library* library = Library::GetInstance();
    library->MarkCurrentPatternModified(true, false, true);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    if (cloth == nullptr)
        return;
    // The controller records its own undo step, labelled by the action.
    WithSenderLabel(sender, [cloth, mode] { cloth->SuperimposeSelected(mode); });
    RequestRedraw(false);
}

void QtView3D::OnSuperimposeOver()
{
    SuperimposeSelected(sender(), 0);
}

void QtView3D::OnSuperimposeUnder()
{
    SuperimposeSelected(sender(), 1);
}

void QtView3D::OnSuperimposeSide()
{
    SuperimposeSelected(sender(), 2);
}

} // namespace Quilvane
