/*
 * Undoes and redoes the deletion of one library style by changing its listed and default flags;
 * the style object itself is never rebuilt. The constructor finishes a deletion that the caller
 * has begun: it takes the reference, notes and clears the default mark, and refreshes the library
 * views. Undo and redo then set the flags first, restore the selection of their side, and refresh
 * the list and its editor last, so that these see the final state.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteElement.h"

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

template <class T>
UnReDeleteElement<T>::UnReDeleteElement(PatternEditor* editor, const QString& text, T* deleted, bool wasListed,
                                        const std::vector<SelectedElement>& selectionBefore,
                                        const std::vector<SelectedElement>& selectionAfter)
    : UnReFunctionCloth(editor, text)
    , wasListed(wasListed)
    , wasDefault(false)
    , selectionBefore(selectionBefore)
    , selectionAfter(selectionAfter)
{
    // The style stays in the store unlisted, where a purge of unreferenced
    // styles would free it while undo may still list it again.
    element.Set(deleted);
    // The default mark must be read before it is cleared, or undo could not tell that the style
    // had it.
    if (deleted) {
        wasDefault = deleted->IsDefault();
        deleted->UnmarkDefault();
    }
    RefreshElementLibraryList<T>(editor);
    ResetElementLibraryEditor(editor);
}

template <class T>
UnReDeleteElement<T>::~UnReDeleteElement() = default;

// The cast gives null for an empty holder as well as for an element of another type, so callers
// test the result.
template <class T>
T* UnReDeleteElement<T>::GetElement() const
{
    return dynamic_cast<T*>(element.Get());
}

template <class T>
void UnReDeleteElement<T>::UndoChange(Editor2D* editor)
{
    // Calls UnReFunction directly, passing over UnReFunctionCloth's own step; redo does the same.
    UnReFunction::UndoChange(editor);
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    if (T* deleted = GetElement()) {
        deleted->SetListed(wasListed);
        if (wasDefault)
            deleted->MarkDefault();
    }
    RedrawAllViews();
    ClearLibrarySelection();
    ApplySelectionEntries(selectionBefore);
    // The style that took over the default gives it back.
    SetDefaultOfSelectionEntries(selectionAfter, false);
    ShowEditorElementProperties(patternEditor, FirstSelectedElement(selectionBefore));
    RefreshElementLibraryList<T>(patternEditor);
    ResetElementLibraryEditor(patternEditor);
}

template <class T>
void UnReDeleteElement<T>::RedoChange(Editor2D* editor)
{
    UnReFunction::RedoChange(editor);
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    if (T* deleted = GetElement()) {
        deleted->Unlist();
        deleted->UnmarkDefault();
    }
    RedrawAllViews();
    ClearLibrarySelection();
    ApplySelectionEntries(selectionAfter);
    // If A was the default and B took over, redo clears A's mark above and sets B's here, while
    // undo marks A and clears B.
    SetDefaultOfSelectionEntries(selectionAfter, true);
    ShowEditorElementProperties(patternEditor, FirstSelectedElement(selectionAfter));
    RefreshElementLibraryList<T>(patternEditor);
    ResetElementLibraryEditor(patternEditor);
}

// The template bodies live in this source file, so a further style type needs its own
// instantiation here and an extern declaration in the header.
template class UnReDeleteElement<TopStitchStyleProperty>;
template class UnReDeleteElement<PuckeringProperty>;

} // namespace Quilvane
