// The invert-selection command of the default pattern mode.
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

int PatternEditor::InvertSelection()
{
    const int16_t mode = GetEditMode();
    if (mode != EditModeTransformPattern)
        return mode;

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    if (before.empty())
        return 0;

    // Trims, and patterns with nothing of theirs selected, flip as a whole;
    // a pattern with selected inner shapes flips shape by shape.
    std::vector<Shape2D*> whole;
    std::vector<Shape2D*> selected;
    std::vector<Shape2D*> rest;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        if (pattern->IsTrimKind())
            whole.push_back(pattern);
        else if (pattern->IsSelected())
            selected.push_back(pattern);
        else
            rest.push_back(pattern);
    }
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : rest) {
        inner.clear();
        pattern->CollectInnerShapes(inner);
        std::vector<Shape2D*> on;
        std::vector<Shape2D*> off;
        for (Shape2D* shape : inner) {
            if (shape)
                (shape->IsSelected() ? on : off).push_back(shape);
        }
        if (on.empty()) {
            whole.push_back(pattern);
            continue;
        }
        for (Shape2D* shape : on)
            shape->Deselect();
        for (Shape2D* shape : off)
            shape->Select();
    }
    for (Shape2D* pattern : selected)
        pattern->Deselect();
    for (Shape2D* pattern : whole) {
        if (pattern->IsTrimKind())
            pattern->Deselect();
        else
            pattern->Select();
    }

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (!IsSameSelection(before, after))
        AddUndo(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    return 0;
}

} // namespace Quilvane
