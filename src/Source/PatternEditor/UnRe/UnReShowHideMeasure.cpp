#include "Source/PatternEditor/UnRe/UnReShowHideMeasure.h"

#include "Source/Avatar/Measure.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

UnReShowHideMeasure::UnReShowHideMeasure(Editor2D* editor, const std::vector<Measure*>& measures)
    : UnReFunctionAvatar(editor, QString())
{
    for (const Measure* measure : measures)
        if (measure != nullptr)
            measureIds.push_back(measure->GetID());
}

void UnReShowHideMeasure::UndoChange(Editor2D*)
{
    Flip();
}

void UnReShowHideMeasure::RedoChange(Editor2D*)
{
    Flip();
}

void UnReShowHideMeasure::Flip()
{
    for (uint32_t id : measureIds)
        if (auto* measure = dynamic_cast<Measure*>(UIDElement::GetInstance()->Find(id)))
            measure->SetVisible(!measure->IsVisible());
}

} // namespace Quilvane
