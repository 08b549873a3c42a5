/*
 * Exchanges one of the document's element lists with a kept one, then brings selection, main frame
 * and avatar display into line with it. The member pointers in Kind choose the list and the two
 * follow-up calls, so one template serves several element types. Undo and redo differ only in the
 * selection passed to Exchange, and they must alternate.
 */
#include "Source/PatternEditor/UnRe/UnReChangeElementList.h"

#include <algorithm>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"

namespace Quilvane {

template <class T>
UnReChangeElementList<T>::UnReChangeElementList(const Kind& kind, Editor2D* editor, const QString& text,
                                                const ElementVector<T*>& listBefore, std::vector<T*> added,
                                                std::vector<SelectedElement> before, std::vector<SelectedElement> after)
    : UnReFunctionAvatar(editor, text)
    , kind(kind)
    , otherList(listBefore)
    , added(std::move(added))
    , selectionBefore(std::move(before))
    , selectionAfter(std::move(after))
{
    // The kept list only names the elements; their owners delete them.
    otherList.SetOwnsItems(false);
}

template <class T>
UnReChangeElementList<T>::~UnReChangeElementList()
{
    ElementVector<T*>& list = (Library::GetInstance()->*kind.list)();
    // Runs whether the change is done or undone: an element the document does not list is simply
    // not found, and is deleted all the same.
    for (T* element : added) {
        if (element == nullptr)
            continue;
        // Only the first occurrence, and without letting the list delete it.
        auto found = std::find(list.begin(), list.end(), element);
        if (found != list.end())
            list.erase(found);
        delete element;
    }
}

template <class T>
void UnReChangeElementList<T>::Exchange(const std::vector<SelectedElement>& selection)
{
    Library* library = Library::GetInstance();
    ElementVector<T*>& list = (library->*kind.list)();
    // Items and owns flag change places; nothing is deleted.
    ElementVector<T*> current(std::move(list));
    // If the document has [a, b] and the record [a], the document gets [a] and the record keeps
    // [a, b] for the opposite step.
    list = std::move(otherList);
    otherList = std::move(current);

    MainFrameBase* frame = library->GetMainFrame();
    if (frame != nullptr)
        frame->Repaint3DWidget();
    // Cleared after the exchange and before the recorded entries are applied, so nothing selected
    // in the outgoing state carries over.
    library->ClearSelection();
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    if (frame != nullptr) {
        // Only the first selected element reaches the property page and browser list. With an
        // empty selection the page gets an empty vector and the rebuild a null element.
        Element* first = selection.empty() ? nullptr : selection.front().GetElement();
        std::vector<Element*> shown;
        if (first != nullptr)
            shown.push_back(first);
        frame->ShowElementProperties(shown);
        (frame->*kind.rebuild)(first);
    }
    if (AvatarManagerBase* avatar = library->GetAvatar())
        (avatar->*kind.show)(true);
}

// The member definitions are in this source file, so another element type needs its own
// instantiation here to link.
template class UnReChangeElementList<Arrangement>;
template class UnReChangeElementList<Pan>;

} // namespace Quilvane
