#include "Source/Cloth/Trim/Zipper.h"

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The row's material; the first row when the list has fewer rows (a
// colourway added without its rows), null without rows.
const Material2D* RowOrFirst(const Material2DList& list, unsigned int row)
{
    if (list.GetRowCount() == 0)
        return nullptr;
    const int index = row < static_cast<unsigned int>(list.GetRowCount()) ? static_cast<int>(row) : 0;
    return list.GetRow(index).get();
}

} // namespace

Zipper::Zipper()
{
    SetTypeAndName(kElementType, QStringLiteral("Zipper"));
}

Zipper::~Zipper() = default;

void Zipper::SetSlider(std::unique_ptr<ZipperSlider> value)
{
    slider = std::move(value);
}

bool Zipper::IsSliderSelected() const
{
    return slider != nullptr && slider->IsSelected();
}

bool Zipper::ApplyColorwayMaterials(unsigned int row)
{
    if (slider == nullptr) {
        qCWarning(lcModel, "%s: colourway materials not applied, it has no slider", qUtf8Printable(GetName()));
        return false;
    }
    return slider->ApplyRowMaterials(RowOrFirst(sliderMaterials, row), RowOrFirst(pullerMaterials, row));
}

} // namespace Quilvane
