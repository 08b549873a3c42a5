#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

// A change of the selection on the avatar side; it survives when the garment
// is cleared. As the garment's selection record without its list refreshes.
class UnReSelectionAvatar : public UnReFunctionAvatar {
public:
    // Listed as "Select".
    UnReSelectionAvatar(Editor2D* editor, std::vector<SelectedElement> before, std::vector<SelectedElement> after);
    UnReSelectionAvatar(Editor2D* editor, const QString& text, std::vector<SelectedElement> before,
                        std::vector<SelectedElement> after);

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::vector<SelectedElement> oldSelection;
    std::vector<SelectedElement> newSelection;
};

} // namespace Quilvane
