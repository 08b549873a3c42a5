/*
 * Lets pin key frames read and switch groups of pins on the cloth controller held by the Library.
 * The controller is looked up on each call, and without one the queries report nothing and the
 * switch does nothing.
 */
#include "Source/Cloth/ClothPinGroups.h"

#include <set>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

ClothController* DocumentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

} // namespace

bool ClothPinGroups::FindGroupState(uint32_t group, bool& active) const
{
    const ClothController* cloth = DocumentCloth();
    if (cloth == nullptr)
        return false;
    std::vector<Pin*> pins;
    cloth->CollectPinsOfGroup(group, pins);
    if (pins.empty())
        return false;
    // The first pin speaks for the group, even if its pins differ.
    active = pins.front()->IsActive();
    return true;
}

void ClothPinGroups::SetGroupActive(uint32_t group, bool active)
{
    ClothController* cloth = DocumentCloth();
    if (cloth == nullptr)
        return;
    std::vector<Pin*> pins;
    cloth->CollectPinsOfGroup(group, pins);
    bool changed = false;
    for (Pin* pin : pins) {
        // Compared before the pin is set, otherwise no change would ever be seen.
        changed = changed || pin->IsActive() != active;
        pin->SetActive(active);
    }
    // The vertices are fixed anew once, after the last pin, and not at all if nothing changed.
    if (changed)
        cloth->ApplyFixedVertices();
}

std::vector<uint32_t> ClothPinGroups::SelectedGroups() const
{
    const ClothController* cloth = DocumentCloth();
    if (cloth == nullptr)
        return {};
    std::set<unsigned int> groups;
    cloth->CollectSelectedPinGroups(groups);
    return std::vector<uint32_t>(groups.begin(), groups.end());
}

void InstallClothPinGroups()
{
    static ClothPinGroups groups;
    SetPinGroupAccess(&groups);
}

} // namespace Quilvane
