#include "Source/PatternEditor/UnRe/UnReToggleZipperSliderShowState.h"

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

UnReToggleZipperSliderShowState::UnReToggleZipperSliderShowState(Editor2D* editor,
                                                                 const std::vector<ZipperSlider*>& sliders)
    : UnReFunctionCloth(editor, QStringLiteral("Show Slider"))
{
    for (const ZipperSlider* slider : sliders)
        sliderIds.push_back(slider != nullptr ? slider->GetID() : 0);
}

void UnReToggleZipperSliderShowState::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Toggle();
}

void UnReToggleZipperSliderShowState::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Toggle();
}

void UnReToggleZipperSliderShowState::Toggle() const
{
    for (uint32_t id : sliderIds) {
        if (auto* slider = dynamic_cast<ZipperSlider*>(UIDElement::GetInstance()->Find(id)))
            slider->ToggleShown();
    }
}

} // namespace Quilvane
