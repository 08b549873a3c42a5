#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// A change of the selection: undo puts back the selection before it, redo
// the selection after it. Elements deleted in between are skipped. Making
// the record already shows the new selection, so that the caller only has
// to push it.
class UnReSelection : public UnReFunctionCloth {
public:
    // Listed as "Select".
    UnReSelection(Editor2D* editor, std::vector<SelectedElement> before, std::vector<SelectedElement> after);
    UnReSelection(Editor2D* editor, const QString& text, std::vector<SelectedElement> before,
                  std::vector<SelectedElement> after);

    // The list widgets that show colourway items set this right after making
    // the record: undo and redo then refresh those items too.
    void SetRefreshColorwayList(bool on) { refreshColorwayList = on; }
    bool GetRefreshColorwayList() const { return refreshColorwayList; }

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const std::vector<SelectedElement>& GetBefore() const { return oldSelection; }
    const std::vector<SelectedElement>& GetAfter() const { return newSelection; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void ShowNewSelection(Editor2D* editor);
    void Restore(Editor2D* editor, const std::vector<SelectedElement>& selection);

    bool refreshColorwayList = false;
    std::vector<SelectedElement> oldSelection;
    std::vector<SelectedElement> newSelection;
};

} // namespace Quilvane
