#include "Source/PatternEditor/UnRe/UnReSetTopStitchProperty.h"

#include <algorithm>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

UnReSetTopStitchProperty::UnReSetTopStitchProperty(Editor2D* editor, const QString& text,
                                                   const std::vector<TopStitchStyleProperty*>& styles,
                                                   std::vector<std::unique_ptr<TopStitchStyleProperty>> oldValues,
                                                   int updateLevel)
    : UnReFunctionCloth(editor, text)
    , updateLevel(updateLevel)
{
    const size_t count = std::min(styles.size(), oldValues.size());
    for (size_t i = 0; i < count; ++i) {
        if (styles[i] == nullptr || oldValues[i] == nullptr)
            continue;
        styleIds.push_back(styles[i]->GetID());
        before.push_back(std::move(oldValues[i]));
        after.push_back(std::make_unique<TopStitchStyleProperty>(*styles[i]));
    }
}

UnReSetTopStitchProperty::~UnReSetTopStitchProperty() = default;

std::vector<TopStitchStyleProperty*> UnReSetTopStitchProperty::LiveStyles() const
{
    std::vector<TopStitchStyleProperty*> styles;
    const UIDElement* ids = UIDElement::GetInstance();
    for (uint32_t id : styleIds)
        styles.push_back(dynamic_cast<TopStitchStyleProperty*>(ids->Find(id)));
    return styles;
}

void UnReSetTopStitchProperty::Assign(const std::vector<std::unique_ptr<TopStitchStyleProperty>>& values)
{
    std::vector<TopStitchStyleProperty*> changed;
    const std::vector<TopStitchStyleProperty*> styles = LiveStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] == nullptr)
            continue;
        *styles[i] = *values[i];
        changed.push_back(styles[i]);
    }
    // The lines are laid with the values they now carry, on undo as on redo.
    UpdateLinesUsingTopStitchStylesByCode(kUpdateCodeTopStitchStyles, changed);
    Library* library = Library::GetInstance();
    library->RedrawViews();
    library->RefreshTopStitchStylePanel();
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshPropertyEditor();
}

void UnReSetTopStitchProperty::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Assign(before);
}

void UnReSetTopStitchProperty::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Assign(after);
}

int UnReSetTopStitchProperty::PostUpdate()
{
    std::vector<TopStitchStyleProperty*> styles = LiveStyles();
    styles.erase(std::remove(styles.begin(), styles.end(), nullptr), styles.end());
    RefreshPatternsForStyleUpdate(updateLevel, styles);
    return updateLevel;
}

} // namespace Quilvane
