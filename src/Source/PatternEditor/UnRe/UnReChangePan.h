#pragma once

#include <vector>

#include <QString>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class Pan;

// A change of the document's list of bounding volumes (pans added, deleted
// or loaded). Undo and redo exchange the document's list with the one kept
// here and differ only in the selection they put back. The pans the command
// created belong to the record: when it goes it takes them out of the
// document's list, if they are still there, and deletes them.
class UnReChangePan : public UnReFunctionAvatar {
public:
    UnReChangePan(Editor2D* editor, const QString& text, const ElementVector<Pan*>& listBefore,
                  std::vector<Pan*> addedPans, std::vector<SelectedElement> before, std::vector<SelectedElement> after);
    ~UnReChangePan() override;

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const ElementVector<Pan*>& GetOtherList() const { return otherList; }
    const std::vector<Pan*>& GetAddedPans() const { return addedPans; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(const std::vector<SelectedElement>& selection);

    ElementVector<Pan*> otherList{false};
    std::vector<Pan*> addedPans;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
