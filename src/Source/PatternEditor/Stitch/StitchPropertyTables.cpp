// The option lists of the stitch editors, thread units and the thickness
// variants of stitch textures.
#include <algorithm>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/StitchOptionTables.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

float EntrySize(bool (*forIndex)(int, float&), int k)
{
    float mm = 0.0f;
    return forIndex(k, mm) ? mm : 0.0f;
}

bool IsTextileUnit(int unit)
{
    return unit >= static_cast<int>(ThreadThicknessUnit::Tex) && unit <= static_cast<int>(ThreadThicknessUnit::Denier);
}

} // namespace

float StitchProperty::OffsetEntrySize(int k)
{
    return EntrySize(StitchOptionTables::OffsetForIndex, k);
}

float StitchProperty::DistanceTabEntrySize(int k)
{
    return EntrySize(StitchOptionTables::DistanceTabForIndex, k);
}

float StitchProperty::DistanceEntrySize(int k)
{
    return EntrySize(StitchOptionTables::DistanceForIndex, k);
}

QStringList StitchProperty::GetOffsetList()
{
    return StitchOptionTables::GetOffsetList();
}

QStringList StitchProperty::GetDistanceTabList()
{
    return StitchOptionTables::GetDistanceTabList();
}

QStringList StitchProperty::GetDistanceList()
{
    return StitchOptionTables::GetDistanceList();
}

QStringList StitchProperty::GetPickIntervalList()
{
    return StitchOptionTables::GetPickIntervalList();
}

QStringList StitchProperty::GetSpiList()
{
    return StitchOptionTables::GetSpiList();
}

QStringList StitchProperty::GetNumberOfLinesList()
{
    return StitchOptionTables::GetNumberOfLinesList();
}

QStringList StitchProperty::GetFaceList()
{
    return StitchOptionTables::GetFaceList();
}

QStringList StitchProperty::GetThreadThicknessUnitList()
{
    return StitchOptionTables::GetThreadThicknessUnitList(Library::GetInstance()->GetCurrentUnitRef());
}

float StitchProperty::GetThreadThicknessInUnit() const
{
    if (IsTextileUnit(eThreadThicknessUnit))
        return static_cast<float>(StitchOptionTables::ThreadThicknessInUnit(fThreadThickness, eThreadThicknessUnit));
    return Library::GetInstance()->ToDisplayUnit(fThreadThickness);
}

void StitchProperty::SetThreadThicknessInUnit(float value)
{
    if (IsTextileUnit(eThreadThicknessUnit)) {
        // Through the display unit, so that the width rule of the setter
        // applies as for a typed length.
        const auto mm = static_cast<float>(StitchOptionTables::ThreadThicknessFromUnit(value, eThreadThicknessUnit));
        SetThreadThickness(Library::GetInstance()->ToDisplayUnit(mm));
    } else {
        SetThreadThickness(value);
    }
    UpdateTextureForThreadThickness();
}

void StitchProperty::UpdateTextureForThreadThickness()
{
    const QString chosen =
        StitchOptionTables::TextureForThreadThickness(qsTexturePath, qsStitchTypeName, fThreadThickness);
    if (chosen.isEmpty())
        return;
    Library* library = Library::GetInstance();
    const int rows = std::min(materials->GetRowCount(), static_cast<int>(library->GetColorwaysRef().size()));
    for (int row = 0; row < rows; ++row) {
        const Material2DList::Row material = materials->GetRow(row);
        FaceMaterial* face = material != nullptr ? material->GetFace(kFaceFront) : nullptr;
        Texture* texture = face != nullptr ? face->GetBaseTexture() : nullptr;
        if (texture == nullptr)
            continue;
        ImageLibrary& images = library->GetImages();
        const unsigned index = images.AddImage(chosen);
        if (index == ImageLibrary::kNotFound || index >= images.size())
            continue;
        if (Image* image = images[index])
            texture->SetImage(image);
    }
}

QString StitchProperty::GetBaseTextureName(const QString& fileName)
{
    return StitchOptionTables::GetBaseTextureName(fileName);
}

void StitchProperty::CollectTextureFiles(std::set<QString>& files) const
{
    StitchOptionTables::CollectTextureFiles(qsTexturePath, files);
}

} // namespace Quilvane
