/*
 * Undoes and redoes the deletion of several library styles as one step. Three parallel lists hold
 * a reference, the listed flag and the default flag of each style, and undo walks them by index.
 * The constructor expects styles that the caller has already unlisted, and clears their default
 * marks itself. Both directions update the styles first, then the selection, then the default mark
 * of the style selected after the deletion, and rebuild the library list last.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteElementList.h"

#include <cstddef>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

template <class T>
UnReDeleteElementList<T>::UnReDeleteElementList(PatternEditor* editor, const QString& text,
                                                const std::vector<T*>& deleted, const std::vector<bool>& listedFlags,
                                                const std::vector<SelectedElement>& selectionBefore,
                                                const std::vector<SelectedElement>& selectionAfter)
    : UnReFunctionCloth(editor, text)
    , listedFlags(listedFlags)
    , selectionBefore(selectionBefore)
    , selectionAfter(selectionAfter)
{
    // One listed and one default flag per style, so undo can index them.
    this->listedFlags.resize(deleted.size(), true);
    for (T* style : deleted) {
        elements.push_back(std::make_unique<HeldElement>());
        // As for one style: no purge may free what undo lists again.
        elements.back()->Set(style);
        // Pushed before the null test, so that a null style takes up an index too, with false as
        // its flag. The mark is read here because UnmarkDefault below wipes it.
        defaultFlags.push_back(style && style->IsDefault());
        if (!style)
            continue;
        style->UnmarkDefault();
    }
    RefreshElementLibraryList<T>(editor);
    ResetElementLibraryEditor(editor);
}

template <class T>
UnReDeleteElementList<T>::~UnReDeleteElementList() = default;

template <class T>
void UnReDeleteElementList<T>::UndoChange(Editor2D* editor)
{
    UnReFunction::UndoChange(editor);
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        T* style = dynamic_cast<T*>(elements[i]->Get());
        if (!style)
            continue;
        // The flag is restored rather than set to true: a style that was unlisted before the
        // deletion stays unlisted after undo.
        style->SetListed(listedFlags[i]);
        if (defaultFlags[i])
            style->MarkDefault();
    }
    RedrawAllViews();
    ClearLibrarySelection();
    ResetElementLibraryEditor(patternEditor);
    ApplySelectionEntries(selectionBefore);
    // Comes after the loop has marked the old default again, and takes the mark from the style
    // that stood in for it.
    SetDefaultOfSelectionEntries(selectionAfter, false);
    // The listed view must take the styles back whatever the selection was.
    RefreshElementLibraryList<T>(patternEditor);
}

template <class T>
void UnReDeleteElementList<T>::RedoChange(Editor2D* editor)
{
    UnReFunction::RedoChange(editor);
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    // Neither flag list is needed here, since redo leaves every deleted style unlisted and
    // unmarked whatever it was before.
    for (const std::unique_ptr<HeldElement>& entry : elements) {
        if (T* style = dynamic_cast<T*>(entry->Get())) {
            style->Unlist();
            style->UnmarkDefault();
        }
    }
    RedrawAllViews();
    ClearLibrarySelection();
    ResetElementLibraryEditor(patternEditor);
    ApplySelectionEntries(selectionAfter);
    SetDefaultOfSelectionEntries(selectionAfter, true);
    RefreshElementLibraryList<T>(patternEditor);
}

// Only these two style types are instantiated; another one would fail to link until it is added
// here.
template class UnReDeleteElementList<TopStitchStyleProperty>;
template class UnReDeleteElementList<PuckeringProperty>;

} // namespace Quilvane
