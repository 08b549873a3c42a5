#pragma once

#include <vector>

#include <QString>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class Arrangement;

// A change of the document's list of arrangement points (points added,
// deleted or loaded). Undo and redo exchange the document's list with the one
// kept here, so both are the same exchange and differ only in the selection
// they put back. The points the command created belong to the record: when
// it goes it takes them out of the document's list, if they are still there,
// and deletes them.
class UnReChangeArrangement : public UnReFunctionAvatar {
public:
    UnReChangeArrangement(Editor2D* editor, const QString& text, const ElementVector<Arrangement*>& listBefore,
                          std::vector<Arrangement*> addedPoints, std::vector<SelectedElement> before,
                          std::vector<SelectedElement> after);
    ~UnReChangeArrangement() override;

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const ElementVector<Arrangement*>& GetOtherList() const { return otherList; }
    const std::vector<Arrangement*>& GetAddedPoints() const { return addedPoints; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(const std::vector<SelectedElement>& selection);

    ElementVector<Arrangement*> otherList{false};
    std::vector<Arrangement*> addedPoints;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
