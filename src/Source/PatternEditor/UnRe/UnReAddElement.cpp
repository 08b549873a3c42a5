#include "Source/PatternEditor/UnRe/UnReAddElement.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/ElementLibraryFunction.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

template <class T>
UnReAddElement<T>::UnReAddElement(PatternEditor* editor, const QString& text,
                                  const ElementPointerLibrary<T>& libraryBefore, const std::vector<T*>& added,
                                  T* defaultBefore, T* defaultAfter,
                                  const std::vector<SelectedElement>& selectionBefore,
                                  const std::vector<SelectedElement>& selectionAfter)
    : UnReFunctionCloth(editor, text)
    , libraryBefore(libraryBefore)
    , defaultBefore(defaultBefore)
    , defaultAfter(defaultAfter)
    , selectionBefore(selectionBefore)
    , selectionAfter(selectionAfter)
{
    // The kept list only names store entries: owning them would free the
    // document's styles with the record.
    this->libraryBefore.SetOwnsItems(false);
    this->libraryBefore.SetCompanion(nullptr);
    for (T* element : added) {
        if (!element)
            continue;
        addedElements.push_back(std::make_unique<HeldElement>());
        addedElements.back()->Set(element);
        ElementLibraryKind<T>::UpdatePreview(*element);
    }
    if (!selectionAfter.empty())
        ShowCurrentElementInMainFrame(editor, FirstSelectedElement(selectionAfter));
    ElementLibraryKind<T>::ResetColorwayLists();
    ResetElementLibraryEditor(editor);
}

template <class T>
UnReAddElement<T>::~UnReAddElement()
{
    const bool added = !addedElements.empty();
    addedElements.clear();
    // A record destroyed with the document has nothing left to purge.
    if (added && Library::HasInstance())
        ElementLibraryFunction<T>().PurgeUnreferenced();
}

template <class T>
std::vector<T*> UnReAddElement<T>::GetAddedElements() const
{
    std::vector<T*> live;
    for (const std::unique_ptr<HeldElement>& added : addedElements) {
        if (T* element = dynamic_cast<T*>(added->Get()))
            live.push_back(element);
    }
    return live;
}

template <class T>
void UnReAddElement<T>::SwapWithCurrentList()
{
    ElementLibraryFunction<T> function;
    ElementPointerLibrary<T> previous = libraryBefore;
    libraryBefore.Clear(false);
    function.GetCurrentList(&libraryBefore);
    function.SetCurrentList(&previous);

    RedrawAllViews();
    ClearLibrarySelection();
    for (T* element : libraryBefore) {
        if (element)
            element->UnmarkDefault();
    }
}

template <class T>
void UnReAddElement<T>::UndoChange(Editor2D* editor)
{
    UnReFunction::UndoChange(editor);
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    SwapWithCurrentList();
    ApplySelectionEntries(selectionBefore);
    if (T* element = defaultBefore.Get())
        element->MarkDefault();
    ShowCurrentElementInMainFrame(patternEditor, FirstSelectedElement(selectionBefore));
    RefreshElementLibraryList<T>(patternEditor);
    ResetElementLibraryEditor(patternEditor);
}

template <class T>
void UnReAddElement<T>::RedoChange(Editor2D* editor)
{
    UnReFunction::RedoChange(editor);
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    SwapWithCurrentList();
    ApplySelectionEntries(selectionAfter);
    if (T* element = defaultAfter.Get())
        element->MarkDefault();
    // The list widget shows the listed view, which the swap replaced.
    RefreshElementLibraryList<T>(patternEditor);
    if (!selectionAfter.empty())
        ShowCurrentElementInMainFrame(patternEditor, FirstSelectedElement(selectionAfter));
    ResetElementLibraryEditor(patternEditor);
}

template class UnReAddElement<TopStitchStyleProperty>;
template class UnReAddElement<PuckeringProperty>;

} // namespace Quilvane
