/*
 * Records a change of multi-stitch presets and plays it back by value. The constructor pairs the
 * caller's old copies with fresh copies of the presets as they stand; undo assigns the first set
 * and redo the second. Both go through one path that finds the presets by ID, lays the stitch
 * lines again and refreshes the views. PostUpdate separately refreshes the patterns behind the
 * affected styles at the recorded level.
 */
#include "Source/PatternEditor/UnRe/UnReSetMultiStitchProperty.h"

#include <algorithm>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

// The listed styles whose preset is one of the presets.
std::vector<TopStitchStyleProperty*> StylesOf(const std::vector<MultiStitchProperty*>& presets)
{
    std::vector<TopStitchStyleProperty*> styles;
    for (TopStitchStyleProperty* style : Library::GetInstance()->GetListedTopStitchStyles())
        if (style != nullptr && std::find(presets.begin(), presets.end(), style->GetMultiStitch()) != presets.end())
            styles.push_back(style);
    return styles;
}

} // namespace

UnReSetMultiStitchProperty::UnReSetMultiStitchProperty(Editor2D* editor, const QString& text,
                                                       const std::vector<MultiStitchProperty*>& presets,
                                                       std::vector<std::unique_ptr<MultiStitchProperty>> oldValues,
                                                       int updateLevel)
    : UnReFunctionCloth(editor, text)
    , updateLevel(updateLevel)
{
    const size_t count = std::min(presets.size(), oldValues.size());
    for (size_t i = 0; i < count; ++i) {
        // A pair with a null on either side is dropped whole, so presetIds, before and after keep
        // the same length and index. With three presets and the second one null, entry 1 of the
        // record is the third preset.
        if (presets[i] == nullptr || oldValues[i] == nullptr)
            continue;
        presetIds.push_back(presets[i]->GetID());
        before.push_back(std::move(oldValues[i]));
        // Copied now, while the preset still carries the changed values; redo has no other source
        // for them.
        after.push_back(std::make_unique<MultiStitchProperty>(*presets[i]));
    }
}

UnReSetMultiStitchProperty::~UnReSetMultiStitchProperty() = default;

// A preset that is gone leaves a null in its place, because Assign matches the result to its
// values by index.
std::vector<MultiStitchProperty*> UnReSetMultiStitchProperty::LivePresets() const
{
    std::vector<MultiStitchProperty*> presets;
    const UIDElement* ids = UIDElement::GetInstance();
    for (uint32_t id : presetIds)
        presets.push_back(dynamic_cast<MultiStitchProperty*>(ids->Find(id)));
    return presets;
}

void UnReSetMultiStitchProperty::Assign(const std::vector<std::unique_ptr<MultiStitchProperty>>& values)
{
    std::vector<MultiStitchProperty*> changed;
    const std::vector<MultiStitchProperty*> presets = LivePresets();
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i] == nullptr)
            continue;
        // Assigning in place keeps the preset's address, so the styles that point at it are still
        // found by StylesOf.
        presets[i]->Assign(*values[i]);
        changed.push_back(presets[i]);
    }
    // The lines are laid with the values they now carry, on undo as on redo.
    UpdateLinesUsingTopStitchStylesByCode(kUpdateCodeTopStitchStyles, StylesOf(changed));
    Library* library = Library::GetInstance();
    library->RedrawViews();
    library->RefreshTopStitchStylePanel();
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshPropertyEditor();
}

void UnReSetMultiStitchProperty::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Assign(before);
}

void UnReSetMultiStitchProperty::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Assign(after);
}

int UnReSetMultiStitchProperty::PostUpdate()
{
    std::vector<MultiStitchProperty*> presets = LivePresets();
    // Positions no longer matter here, and a null left in would match any listed style that has no
    // preset.
    presets.erase(std::remove(presets.begin(), presets.end(), nullptr), presets.end());
    RefreshPatternsForStyleUpdate(updateLevel, StylesOf(presets));
    return updateLevel;
}

} // namespace Quilvane
