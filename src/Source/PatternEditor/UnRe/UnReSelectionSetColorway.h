#pragma once

#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

// A change of the selection that also made another colourway current. Undo
// and redo restore the selection and swap the colourway, so that a later
// redo goes back to the colourway that the undo left.
class UnReSelectionSetColorway : public UnReSelection {
public:
    // colorwayIndex: the colourway current before the change.
    UnReSelectionSetColorway(Editor2D* editor, std::vector<SelectedElement> before, std::vector<SelectedElement> after,
                             int colorwayIndex);

    // The colourway that the next undo or redo makes current.
    int GetColorwayIndex() const { return colorwayIndex; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void SwapColorway(Editor2D* editor);

    int colorwayIndex;
};

} // namespace Quilvane
