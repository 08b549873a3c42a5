#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class TopStitchStyleProperty;

// Deleting one style of a library list ("Delete Topstitch"). The caller has
// cleared the selection, unlisted the style and, when it was the default,
// selected the list's first style and made it the default. A deleted style
// stays in the store, unlisted; the record holds a reference on it for its
// whole life so that no purge frees what undo lists again.
template <class T>
class UnReDeleteElement : public UnReFunctionCloth {
public:
    // wasListed: the style's listed flag before the deletion. selectionAfter
    // names the style that took over the default, if any.
    UnReDeleteElement(PatternEditor* editor, const QString& text, T* element, bool wasListed,
                      const std::vector<SelectedElement>& selectionBefore,
                      const std::vector<SelectedElement>& selectionAfter);
    ~UnReDeleteElement() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    // Null once the style was destroyed.
    T* GetElement() const;
    bool WasDefault() const { return wasDefault; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    // The counted reference that keeps the deleted style alive.
    HeldElement element;
    bool wasListed;
    bool wasDefault;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

extern template class UnReDeleteElement<TopStitchStyleProperty>;
extern template class UnReDeleteElement<PuckeringProperty>;

} // namespace Quilvane
