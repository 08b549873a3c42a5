#include "Source/Ingredient/Trim/ButtonHeadStyle.h"

#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

ButtonHeadStyle::ButtonHeadStyle() : ButtonStyleBase(true, false)
{
    SetType(kButtonHeadStyleType);
}

ButtonHeadStyle::ButtonHeadStyle(const ButtonHeadStyle& other, bool deepCopyMesh) : ButtonHeadStyle()
{
    CopyFrom(other, deepCopyMesh, true, true);
}

ButtonHeadStyle::ButtonHeadStyle(const KqVariantMap&, int, const QString&) : ButtonHeadStyle() {}

ButtonHeadStyle::~ButtonHeadStyle() = default;

Material* ButtonHeadStyle::GetMaterial(const unsigned int&)
{
    return nullptr;
}

int ButtonHeadStyle::GetIndexInLibrary() const
{
    return -1;
}

void ButtonHeadStyle::SetWidth(float width)
{
    SetSize(width, thickness);
}

void ButtonHeadStyle::SetThickness(float value)
{
    SetSize(planarSize, value);
}

void ButtonHeadStyle::SetSize(float width, float value)
{
    StoreSize(width, value);
}

void ButtonHeadStyle::UpdateObjSize() {}
void ButtonHeadStyle::ComputeAnchors() {}

bool ButtonHeadStyle::GetObjBoundingBox(const ObjLoader&, vec3&, vec3&)
{
    return false;
}

bool ButtonHeadStyle::CopyFrom(const ButtonHeadStyle&, bool, bool, bool)
{
    return false;
}

Texture* ButtonHeadStyle::GetLockIcon(int kind) const
{
    if (kind == 1)
        return lockMoveIcon.get();
    if (kind == 2)
        return unlockIcon.get();
    return nullptr;
}

ButtonHeadStyle* ButtonHeadStyle::GetDocumentStyle(unsigned int)
{
    return nullptr;
}

void ButtonHeadStyle::SaveToMap(KqVariantMap&, std::set<QString>&) {}

void ButtonHeadStyle::CreateIcons() {}

void ApplyButtonPhysicalProperty(Fabric&) {}

} // namespace Quilvane
