/*
 * Undoes and redoes a resize of zipper sliders: the constructor fills parallel lists of IDs and
 * states, and both directions go through Apply with one state list or the other.
 */
#include "Source/PatternEditor/UnRe/UnReChangeZipperSliderSize.h"

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

UnReChangeZipperSliderSize::UnReChangeZipperSliderSize(Editor2D* editor, const std::vector<ZipperSlider*>& sliders,
                                                       const std::vector<SizeState>& before)
    : UnReFunctionCloth(editor, QStringLiteral("Size"))
    , before(before)
{
    // The after states are read from the sliders here, so the new sizes must already be set. A
    // null slider still gets an entry, with ID 0, to keep index i the same slider in every list.
    for (const ZipperSlider* slider : sliders) {
        sliderIds.push_back(slider != nullptr ? slider->GetID() : 0);
        after.push_back(slider != nullptr ? SizeState{slider->GetSizePresetIndex(), slider->GetSize()} : SizeState{});
    }
    this->before.resize(sliderIds.size(), SizeState{});
}

void UnReChangeZipperSliderSize::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(before);
}

void UnReChangeZipperSliderSize::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(after);
}

void UnReChangeZipperSliderSize::Apply(const std::vector<SizeState>& states) const
{
    for (size_t i = 0; i < sliderIds.size(); ++i) {
        // The cast also passes over an ID that now belongs to another kind of element.
        if (auto* slider = dynamic_cast<ZipperSlider*>(UIDElement::GetInstance()->Find(sliderIds[i])))
            slider->SetSize(states[i].presetIndex, states[i].size);
    }
}

} // namespace Quilvane
