#pragma once

#include <vector>

#include <QString>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class AvatarManagerBase;
class Element;
class Library;
class MainFrameBase;

// A change of one of the document's avatar-side element lists (elements
// added, deleted or loaded). Undo and redo exchange the document's list with
// the one kept here, so both are the same exchange and differ only in the
// selection they put back. The elements the command created belong to the
// record: when it goes it takes them out of the document's list, if they are
// still there, and deletes them.
template <class T>
class UnReChangeElementList : public UnReFunctionAvatar {
public:
    // Which list of the document, how the main frame rebuilds its browser
    // list, and how the avatar switches its display on.
    struct Kind {
        ElementVector<T*>& (Library::*list)();
        void (MainFrameBase::*rebuild)(Element*);
        void (AvatarManagerBase::*show)(bool);
    };

    UnReChangeElementList(const Kind& kind, Editor2D* editor, const QString& text, const ElementVector<T*>& listBefore,
                          std::vector<T*> added, std::vector<SelectedElement> before,
                          std::vector<SelectedElement> after);
    ~UnReChangeElementList() override;

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const ElementVector<T*>& GetOtherList() const { return otherList; }
    const std::vector<T*>& GetAddedElements() const { return added; }

protected:
    void UndoChange(Editor2D*) override { Exchange(selectionBefore); }
    void RedoChange(Editor2D*) override { Exchange(selectionAfter); }

private:
    void Exchange(const std::vector<SelectedElement>& selection);

    Kind kind;
    ElementVector<T*> otherList{false};
    std::vector<T*> added;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
