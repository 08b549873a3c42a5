/*
 * Hides, shows and refreshes the pipings that report themselves selected. Both public methods
 * gather them afresh from the pattern editor, stop quietly when there is no editor or no such
 * piping, and ask for a redraw at the end.
 */
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

namespace Quilvane {

namespace {

std::vector<Piping*> SelectedPipings(const PatternEditor& editor)
{
    std::vector<Piping*> selected;
    for (Piping* piping : editor.GetKindItems<Piping>())
        if (piping != nullptr && piping->IsSelectedWithPattern())
            selected.push_back(piping);
    return selected;
}

} // namespace

void View3DBase::ToggleSelectedPipingsShown()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    const std::vector<Piping*> pipings = SelectedPipings(*editor);
    if (pipings.empty())
        return;
    // One shown piping is enough to hide them all; only when all are hidden are they shown. Hidden
    // states of true, false, true thus become all true, and a second call makes them all false.
    bool anyShown = false;
    std::vector<bool> before;
    for (const Piping* piping : pipings) {
        // The old states are noted in the order of pipings before any is changed, so that undo can
        // match each state to its piping.
        before.push_back(piping->IsHidden());
        anyShown = anyShown || !piping->IsHidden();
    }
    for (Piping* piping : pipings)
        piping->SetHidden(anyShown);
    editor->AddUndo(new UnReSetParameter<Piping, bool>(editor, QString(), pipings, std::move(before), &Piping::IsHidden,
                                                       &Piping::SetHidden, 0, nullptr));
    RequestRedraw(false);
}

void View3DBase::RefreshSelectedPipings()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (editor == nullptr || cloth == nullptr)
        return;
    const std::vector<Piping*> pipings = SelectedPipings(*editor);
    if (pipings.empty())
        return;
    cloth->RefreshPipings(pipings);
    RequestRedraw(false);
}

} // namespace Quilvane
