/*
 * Keeps one bare material per colourway; sizing goes through the base class, and CopyOf supplies
 * the deep copies for new rows.
 */
#include "Source/PatternEditor/Fabric/Material2DList.h"

namespace Quilvane {

Material2DList::Material2DList() : ColorwayRowList(ColorwayInfoList::ColorwayCount()) {}

Material2D* Material2DList::GetCurrent() const
{
    return CurrentRow(ColorwayInfoList::CurrentColorwayIndex());
}

void Material2DList::ResizeRows(int count)
{
    ResizeRowsWith(count, [](const Material2D& first) { return CopyOf(&first); });
}

Material2DList::Row Material2DList::CopyOf(const Material2D* source)
{
    auto row = std::make_shared<Material2D>();
    if (source != nullptr)
        row->CopyFrom(source, true);
    return row;
}

void Material2DList::CollectFaceMaterials(MaterialSet& out) const
{
    // Rows are dereferenced without a test, so the list must not hold a null pointer.
    for (const Row& row : rows)
        row->CollectFaceMaterials(out);
}

} // namespace Quilvane
