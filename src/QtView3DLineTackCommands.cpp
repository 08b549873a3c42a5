/*
 * Forwards the flip command to the current ClothController, which flips its selected line tacks;
 * without one, nothing happens.
 */
#include "QtView3D.h"

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

void QtView3D::OnLineTackFlip()
{
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
        cloth->FlipSelectedLineTacks();
}

} // namespace Quilvane
