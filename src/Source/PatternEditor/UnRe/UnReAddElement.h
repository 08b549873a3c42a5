#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class TopStitchStyleProperty;

// Adding, copying or loading styles of a library list ("Add Topstitch",
// "Copy Puckering" ...). The caller has made the change; the record swaps
// the listed view with the one it keeps, so undo and redo alternate between
// the list before and after the addition. The added styles stay in the store
// either way; the record holds one reference on each for its whole life, and
// when it goes, the added styles that nothing else holds and that are not
// listed are deleted.
template <class T>
class UnReAddElement : public UnReFunctionCloth {
public:
    // libraryBefore: the listed view before the change (a copy that owns
    // nothing and has no companion). defaultBefore, defaultAfter: the default
    // style before and after, either may be null.
    UnReAddElement(PatternEditor* editor, const QString& text, const ElementPointerLibrary<T>& libraryBefore,
                   const std::vector<T*>& addedElements, T* defaultBefore, T* defaultAfter,
                   const std::vector<SelectedElement>& selectionBefore,
                   const std::vector<SelectedElement>& selectionAfter);
    ~UnReAddElement() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    // The added styles that still exist, in order.
    std::vector<T*> GetAddedElements() const;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    // Undo's first three steps, which redo repeats.
    void SwapWithCurrentList();

    ElementPointerLibrary<T> libraryBefore;
    // One counted reference per added style.
    std::vector<std::unique_ptr<HeldElement>> addedElements;
    LiveElementPointer<T> defaultBefore;
    LiveElementPointer<T> defaultAfter;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

extern template class UnReAddElement<TopStitchStyleProperty>;
extern template class UnReAddElement<PuckeringProperty>;

} // namespace Quilvane
