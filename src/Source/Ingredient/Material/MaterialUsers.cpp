// The install point of a material's users, and the material's changes that
// its users follow.

#include "Source/Ingredient/Material/MaterialUsers.h"

#include "Source/Ingredient/Material/Material.h"

namespace Quilvane {

namespace {

// Null until SetMaterialUsers installs an object, so each Material method here tests it first.
// Nothing here deletes it: whoever installs it must keep it alive while it is installed.
MaterialUsers* materialUsers = nullptr;

} // namespace

void SetMaterialUsers(MaterialUsers* users)
{
    materialUsers = users;
}

MaterialUsers* GetMaterialUsers()
{
    return materialUsers;
}

void Material::RefreshUsersAfterTextureChange()
{
    if (materialUsers == nullptr)
        return;
    // True means a user was found and changed, and only then is the list rebuilt.
    if (materialUsers->RefreshButtonStyleOf(*this))
        materialUsers->RebuildColorwayList(false);
    if (materialUsers->RefreshZipperOf(*this, false))
        materialUsers->RebuildColorwayList(false);
}

void Material::RefreshFabricShowingThis()
{
    if (materialUsers != nullptr && materialUsers->RefreshFabricShowing(*this))
        materialUsers->RebuildColorwayList(false);
}

void Material::SetColorAndPropagate(const KqColor& color)
{
    SetNamedColor(color);
    if (materialUsers == nullptr)
        return;
    // Makes its own null test and its own list rebuild, so its result needs no handling here.
    RefreshFabricShowingThis();
    if (materialUsers->RefreshButtonStyleOf(*this))
        materialUsers->RebuildColorwayList(false);
    if (materialUsers->RefreshZipperOf(*this, true))
        materialUsers->RebuildColorwayList(false);
    if (materialUsers->SpreadToStitches(*this, true))
        materialUsers->RebuildColorwayList(true);
}

void Material::SetOpacityPercent(int percent)
{
    // 50 becomes 0.5. Opacity goes to the stitches without any list rebuild, unlike a colour
    // change.
    SetOpacity(static_cast<float>(percent) * 0.01f);
    if (materialUsers != nullptr)
        materialUsers->SpreadToStitches(*this, false);
}

} // namespace Quilvane
