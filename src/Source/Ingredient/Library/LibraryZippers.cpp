// The Library's answers about zippers: their selected sliders, the files
// their sliders came from, and the colourway materials of their meshes.
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"

namespace Quilvane {

void Library::CollectSelectedZipperSliders(std::vector<ZipperSlider*>& out) const
{
    kqAssert(GetPatternEditor() != nullptr, "Source/Ingredient/LibraryZippers", __LINE__);
    ClothItems* items = GetPatternEditorItems();
    if (items == nullptr)
        return;
    for (const Zipper* zipper : items->GetKindItems<Zipper>()) {
        if (zipper != nullptr && zipper->IsSliderSelected())
            out.push_back(zipper->GetSlider());
    }
}

void Library::CollectZipperSliderFiles(std::set<QString>& out) const
{
    kqAssert(GetPatternEditor() != nullptr, "Source/Ingredient/LibraryZippers", __LINE__);
    ClothItems* items = GetPatternEditorItems();
    if (items == nullptr)
        return;
    for (const Zipper* zipper : items->GetKindItems<Zipper>()) {
        const ZipperSlider* slider = zipper != nullptr ? zipper->GetSlider() : nullptr;
        if (slider == nullptr)
            continue;
        for (const QString& text : slider->GetFileTexts())
            out.insert(text);
    }
}

void Library::ApplyZipperColorwayMaterials(unsigned int row) const
{
    ClothItems* items = GetPatternEditorItems();
    if (items == nullptr)
        return;
    // A zipper without slider or puller refuses on its own, with a log line;
    // the others still change.
    for (Zipper* zipper : items->GetKindItems<Zipper>()) {
        if (zipper != nullptr)
            zipper->ApplyColorwayMaterials(row);
    }
}

} // namespace Quilvane
