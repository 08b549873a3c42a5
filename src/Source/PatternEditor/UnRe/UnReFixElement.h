#pragma once

#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class TopStitchStyleProperty;

// Making a style the default of its list ("Set Default Topstitch"): the
// style new lines take. Making the record moves the default mark; undo and
// redo are one exchange of the default in force and the one kept.
template <class T>
class UnReFixElement : public UnReFunctionCloth {
public:
    // snapshot: a copy of the list, kept with the record. library: the live
    // listed view whose default marks the record sets; must be given.
    // newDefault must be listed. The caller resets the editor after pushing.
    UnReFixElement(PatternEditor* editor, const QString& text, const ElementPointerLibrary<T>& snapshot,
                   ElementPointerLibrary<T>* library, T* newDefault);
    ~UnReFixElement() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    T* GetOldDefault() const { return oldDefault.Get(); }
    T* GetNewDefault() const { return newDefault.Get(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override { UndoChange(editor); }

private:
    void MarkOnly(T* style);

    LiveElementPointer<T> oldDefault;
    LiveElementPointer<T> newDefault;
    ElementPointerLibrary<T> librarySnapshot;
    ElementPointerLibrary<T>* library;
};

extern template class UnReFixElement<TopStitchStyleProperty>;
extern template class UnReFixElement<PuckeringProperty>;

} // namespace Quilvane
