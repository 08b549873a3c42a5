#include "Source/PatternEditor/UnRe/UnReSelectionT.h"

#include <utility>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

template <class T>
UnReSelectionT<T>::UnReSelectionT(PatternEditor* editor, std::vector<SelectedElement> selectionBefore,
                                  std::vector<SelectedElement> selectionAfter, T* defaultBefore, T* defaultAfter)
    : UnReSelection(editor, std::move(selectionBefore), std::move(selectionAfter))
    , defaultBefore(defaultBefore)
    , defaultAfter(defaultAfter)
{
}

template <class T>
UnReSelectionT<T>::~UnReSelectionT() = default;

template <class T>
void UnReSelectionT<T>::MarkOnly(Editor2D* editor, T* style)
{
    for (T* item : ElementLibraryKind<T>::ListedView()) {
        if (item)
            item->UnmarkDefault();
    }
    if (style)
        style->MarkDefault();
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    RefreshLibraryListByCode(patternEditor, ElementLibraryKind<T>::kTypeCode);
    ResetElementLibraryEditor(patternEditor);
}

template <class T>
void UnReSelectionT<T>::UndoChange(Editor2D* editor)
{
    UnReSelection::UndoChange(editor);
    MarkOnly(editor, defaultBefore.Get());
}

template <class T>
void UnReSelectionT<T>::RedoChange(Editor2D* editor)
{
    UnReSelection::RedoChange(editor);
    MarkOnly(editor, defaultAfter.Get());
}

template class UnReSelectionT<TopStitchStyleProperty>;
template class UnReSelectionT<PuckeringProperty>;

} // namespace Quilvane
