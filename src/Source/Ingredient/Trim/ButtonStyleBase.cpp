#include "Source/Ingredient/Trim/ButtonStyleBase.h"

#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

ButtonStyleReader styleReader = nullptr;

} // namespace

ButtonStyleBase::~ButtonStyleBase() = default;

Material* ButtonStyleBase::GetMaterial(const unsigned int& face)
{
    return fabric ? fabric->GetMaterial(face) : nullptr;
}

QImage ButtonStyleBase::GetPreviewPixmap()
{
    return fabric ? fabric->GetPreviewPixmap() : QImage();
}

void ButtonStyleBase::RefreshColorwayMaterials() {}

bool ButtonStyleBase::IsEquivalent(const ButtonStyleBase& other) const
{
    return &other == this || other.fabric == fabric;
}

void SetButtonStyleReader(ButtonStyleReader reader)
{
    styleReader = reader;
}

ButtonStyleBase* ReadButtonStyle(const QString& path, bool head, bool defaultMark)
{
    return styleReader ? styleReader(path, head, defaultMark) : nullptr;
}

} // namespace Quilvane
