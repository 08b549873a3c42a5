/*
 * Widens a camera fit's box by the bounds of the simulated garment and supplies its centre. Each
 * call looks up the controller in the Library again, so no pointer is kept between fits.
 */
#include "Source/Cloth/ClothFitSource.h"

#include <algorithm>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

} // namespace

// Returns false, with the caller's values untouched, when there is no cloth, the box is empty or
// avatar roots are asked for.
bool ClothFitSource::ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance)
{
    const ClothController* cloth = CurrentCloth();
    if (!cloth)
        return false;
    ClothController::Box box;
    switch (items) {
    case Items::PatternsAndTrims: cloth->GetBoundingBox(box); break;
    case Items::Patterns: box = cloth->GetShownPatternsBoundingBox(); break;
    case Items::SelectedTrims: box = cloth->GetSelectedTrimsBoundingBox(); break;
    case Items::ShownTrims: box = cloth->GetShownTrimsBoundingBox(); break;
    case Items::AvatarRoots: return false;
    }
    if (box.IsEmpty())
        return false;
    // The box is merged with what the caller already has, so several sources can be applied in
    // turn.
    minimum = vec3(std::min(minimum.x, box.minimum.x), std::min(minimum.y, box.minimum.y),
                   std::min(minimum.z, box.minimum.z));
    maximum = vec3(std::max(maximum.x, box.maximum.x), std::max(maximum.y, box.maximum.y),
                   std::max(maximum.z, box.maximum.z));
    // The aim already stands one diagonal away from the box, which keeps the
    // whole garment in view: the garment asks for no further move.
    distance = std::min(distance, 0.0f);
    return true;
}

vec3 ClothFitSource::GetCenter() const
{
    const ClothController* cloth = CurrentCloth();
    return cloth ? cloth->GetCenter() : vec3(0.0f, 0.0f, 0.0f);
}

} // namespace Quilvane
