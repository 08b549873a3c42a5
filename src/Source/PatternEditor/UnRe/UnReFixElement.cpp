/*
 * Makes one style of a library list its default and can swap the former default back. The
 * constructor applies the change itself: it notes the old default, marks the chosen style and
 * refreshes the list. UndoChange swaps the two held pointers and marks whichever is then in
 * newDefault, so a second run brings the chosen style back.
 */
#include "Source/PatternEditor/UnRe/UnReFixElement.h"

#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

// The bug report names the unit and lines of the records' checks.
constexpr const char* kSource = "Source/PatternEditor/UndoFunctions";
constexpr int kLineDefaultNotListed = 4495;
constexpr int kLineNoList = 4496;

} // namespace

template <class T>
UnReFixElement<T>::UnReFixElement(PatternEditor* editor, const QString& text, const ElementPointerLibrary<T>& snapshot,
                                  ElementPointerLibrary<T>* library, T* chosen)
    : UnReFunctionCloth(editor, text)
    , newDefault(chosen)
    , librarySnapshot(snapshot)
    , library(library)
{
    // The snapshot only names the list's styles.
    librarySnapshot.SetOwnsItems(false);
    librarySnapshot.SetCompanion(nullptr);
    kqAssert(chosen != nullptr && chosen->IsListed(), kSource, kLineDefaultNotListed);
    kqAssert(library != nullptr, kSource, kLineNoList);
    if (!library)
        return;
    // The old default has to be looked up before MarkOnly clears its mark, or the chosen style
    // would be found instead.
    oldDefault = LiveElementPointer<T>(library->FindDefault());
    MarkOnly(chosen);
    RefreshLibraryListByCode(editor, ElementLibraryKind<T>::kTypeCode);
}

template <class T>
UnReFixElement<T>::~UnReFixElement() = default;

template <class T>
void UnReFixElement<T>::MarkOnly(T* style)
{
    if (!library)
        return;
    // Clearing every item first leaves at most one default in the list; a null style leaves none.
    for (T* item : *library) {
        if (item)
            item->UnmarkDefault();
    }
    if (style)
        style->MarkDefault();
}

template <class T>
void UnReFixElement<T>::UndoChange(Editor2D* editor)
{
    UnReFunction::UndoChange(editor);
    std::swap(oldDefault, newDefault);
    MarkOnly(newDefault.Get());
    RedrawAllViews();
    RefreshLibraryListByCode(dynamic_cast<PatternEditor*>(editor), ElementLibraryKind<T>::kTypeCode);
}

// The template bodies are defined in this source, so a further style type needs its own
// instantiation here to link.
template class UnReFixElement<TopStitchStyleProperty>;
template class UnReFixElement<PuckeringProperty>;

} // namespace Quilvane
