#pragma once

#include "Source/Ingredient/Element/ElementPointerLibrary.h"

namespace Quilvane {

class PuckeringProperty;
class TopStitchStyleProperty;

// How an undo record reads, replaces and purges the Library's listed view of
// one style kind without knowing where the Library keeps it. T is
// TopStitchStyleProperty (type code 42) or PuckeringProperty (62); the kind
// is the pair of the Library's store (every style object of the kind, owning)
// and its listed view (the listed store entries, in store order, owning
// nothing). Stateless: records make one on the stack for one call sequence.
template <class T>
class ElementLibraryFunction {
public:
    // Appends the entries of the listed view to target, in order; callers
    // that want a replacement empty target first.
    void GetCurrentList(ElementPointerLibrary<T>* target);
    // Every store entry of the kind is unlisted (and so deselected), then
    // the entries of source are listed and become the listed view in source's
    // order. The store itself is not changed: source holds store entries.
    void SetCurrentList(ElementPointerLibrary<T>* source);
    // Deletes the store entries that are unlisted and that nothing holds a
    // reference on, then rebuilds the listed view. A listed style stays even
    // when its count is 0: it is on screen, and the user may still pick it.
    void PurgeUnreferenced();
};

extern template class ElementLibraryFunction<TopStitchStyleProperty>;
extern template class ElementLibraryFunction<PuckeringProperty>;

} // namespace Quilvane
