#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"

namespace Quilvane {

ButtonHoleStyle::ButtonHoleStyle() : ButtonStyleBase(false, false)
{
    SetType(kButtonHoleStyleType);
}

ButtonHoleStyle::ButtonHoleStyle(const ButtonHoleStyle& other, bool copyName) : ButtonHoleStyle()
{
    CopyFrom(other, true, copyName);
}

ButtonHoleStyle::~ButtonHoleStyle() = default;

Material* ButtonHoleStyle::GetMaterial(const unsigned int& face)
{
    return printTexture ? printTexture->GetMaterial(face) : nullptr;
}

void ButtonHoleStyle::CollectMaterials(std::vector<Material*>& materials)
{
    ButtonStyleBase::CollectMaterials(materials);
}

std::shared_ptr<Fabric> ButtonHoleStyle::GetFabric()
{
    return printTexture ? printTexture->GetFabricConst() : std::shared_ptr<Fabric>();
}

std::shared_ptr<Fabric> ButtonHoleStyle::GetFabricConst() const
{
    return printTexture ? printTexture->GetFabricConst() : std::shared_ptr<Fabric>();
}

int ButtonHoleStyle::GetIndexInLibrary() const
{
    return -1;
}

void ButtonHoleStyle::SetWidth(float width)
{
    planarSize = width;
}

void ButtonHoleStyle::SetThickness(float) {}

void ButtonHoleStyle::SetSize(float width, float)
{
    SetWidth(width);
}

void ButtonHoleStyle::SetPrintTexture(std::unique_ptr<PrintTexture> print, const vec2& size)
{
    printTexture = std::move(print);
    printSize = printTexture ? size : vec2(0.0f, 0.0f);
}

void ButtonHoleStyle::CopyFrom(const ButtonHoleStyle&, bool, bool) {}

ButtonHoleStyle* ButtonHoleStyle::GetDocumentStyle(unsigned int)
{
    return nullptr;
}

void ButtonHoleStyle::SaveToMap(KqVariantMap&) {}

bool ButtonHoleStyle::LoadFromMap(const KqVariantMap&)
{
    return true;
}

} // namespace Quilvane
