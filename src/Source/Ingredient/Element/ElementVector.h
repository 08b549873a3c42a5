#pragma once

#include <cstddef>
#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/SuperVector.h"

namespace Quilvane {

template <class T>
class ElementVector;

// A SuperVector of Element subclasses with the purge and selection
// operations of the document lists. Null entries are stepped over by every
// operation that asks an item something.
template <class T>
class ElementVector<T*> : public SuperVector<T*> {
public:
    explicit ElementVector(bool ownsItems) : SuperVector<T*>(ownsItems) {}

    // Deletes and removes every entry whose reference count is 0, whatever
    // the owns-items flag says: this is how a document library drops what
    // nothing holds any more. The others keep their order.
    void DeleteUnreferenced()
    {
        std::size_t i = 0;
        while (i < this->size()) {
            T* item = (*this)[i];
            if (item == nullptr || item->GetReferCount() != 0) {
                ++i;
                continue;
            }
            this->erase(this->begin() + static_cast<std::ptrdiff_t>(i));
            delete item;
        }
    }

    bool AnySelected() const
    {
        for (T* item : *this) {
            if (item != nullptr && item->IsSelected())
                return true;
        }
        return false;
    }

    // Front to back, so of an element and its symmetric twin or instanced
    // copy only the first ends up selected.
    void SelectAll()
    {
        for (T* item : *this) {
            if (item != nullptr)
                item->SelectUnlessLinkedSelected();
        }
    }

    void DeselectAll()
    {
        for (T* item : *this) {
            if (item != nullptr)
                item->Deselect();
        }
    }

    // Appends a record for each selected entry, in container order; returns
    // the number of entries in the container, not the number appended.
    unsigned int CollectSelectionStates(std::vector<SelectedElement>& out) const
    {
        for (T* item : *this) {
            if (item != nullptr && item->IsSelected())
                out.push_back(SelectedElement(item));
        }
        return static_cast<unsigned int>(this->size());
    }
};

// Refinements that only name the kind of element held; the document lists of
// scene objects, transformers and symmetric elements derive from them.
template <class T>
class SceneObjectVector;

template <class T>
class SceneObjectVector<T*> : public ElementVector<T*> {
public:
    explicit SceneObjectVector(bool ownsItems) : ElementVector<T*>(ownsItems) {}
};

template <class T>
class TransformerVector;

template <class T>
class TransformerVector<T*> : public SceneObjectVector<T*> {
public:
    explicit TransformerVector(bool ownsItems) : SceneObjectVector<T*>(ownsItems) {}
};

template <class T>
class SymmetryVector;

template <class T>
class SymmetryVector<T*> : public ElementVector<T*> {
public:
    explicit SymmetryVector(bool ownsItems) : ElementVector<T*>(ownsItems) {}
};

} // namespace Quilvane
