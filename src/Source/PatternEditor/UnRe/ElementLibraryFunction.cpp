/*
 * Reads, replaces and purges the listed styles of one kind, with ElementLibraryKind<T> supplying
 * the store and the view. Lists pass through vectors of Element pointers, so the copying and
 * listing helpers need not know the style type.
 */
#include "Source/PatternEditor/UnRe/ElementLibraryFunction.h"

#include <cstddef>
#include <vector>

#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"

namespace Quilvane {

template <class T>
void ElementLibraryFunction<T>::GetCurrentList(ElementPointerLibrary<T>* target)
{
    if (!target)
        return;
    std::vector<Element*> listed;
    CopyListedView(ElementLibraryKind<T>::ListedView(), listed);
    for (Element* element : listed) {
        // The cast restores the style type and drops null entries.
        if (T* style = dynamic_cast<T*>(element))
            target->push_back(style);
    }
}

template <class T>
void ElementLibraryFunction<T>::SetCurrentList(ElementPointerLibrary<T>* source)
{
    std::vector<Element*> items;
    // A null source leaves items empty, which empties the listed view.
    if (source)
        items.assign(source->begin(), source->end());
    SetListedView(ElementLibraryKind<T>::Store(), ElementLibraryKind<T>::ListedView(), items);
}

template <class T>
void ElementLibraryFunction<T>::PurgeUnreferenced()
{
    ElementPointerLibrary<T>* store = ElementLibraryKind<T>::Store();
    if (!store)
        return;
    // Listed styles are on screen and stay whatever their count; a store
    // entry is erased before it is deleted, so the store never holds a freed
    // style.
    std::size_t i = 0;
    // The index stays put after an erase, because the next entry moves into the gap: purging b
    // from a, b, c at index 1 puts c at index 1.
    while (i < store->size()) {
        T* style = (*store)[i];
        if (style == nullptr || style->GetReferCount() != 0 || style->IsListed()) {
            ++i;
            continue;
        }
        store->erase(store->begin() + static_cast<std::ptrdiff_t>(i));
        delete style;
    }
    ElementLibraryKind<T>::RebuildListedView();
}

// The bodies are visible only here, so a further style kind needs its own instantiation.
template class ElementLibraryFunction<TopStitchStyleProperty>;
template class ElementLibraryFunction<PuckeringProperty>;

} // namespace Quilvane
