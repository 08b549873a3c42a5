#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

class Element;

// One list of the garment container for a kind that a higher folder makes
// (pipings, zippers …): element pointers in list order, which the container
// does not own, except that DeleteItems deletes them. The container keeps
// and copies these lists without knowing their item classes; the folder
// that makes the kind registers how its list is made (ElementKindRegistry).
class ElementKindList {
public:
    virtual ~ElementKindList() = default;
    ElementKindList(const ElementKindList&) = delete;
    ElementKindList& operator=(const ElementKindList&) = delete;

    // The key under which the garment record keeps the list ("listZipper").
    const std::string& GetKey() const { return key; }
    // The class of the items; lists of one key share it.
    virtual const std::type_info& GetItemType() const = 0;
    // A list of the same kind holding the same pointers.
    virtual std::unique_ptr<ElementKindList> Clone() const = 0;

    virtual size_t GetCount() const = 0;
    // The item at index, null past the end (a listed entry may be null).
    virtual Element* GetElement(size_t index) const = 0;

    // Every operation below takes a list of the same key.
    // This list becomes a copy of other's pointers.
    virtual void AssignFrom(const ElementKindList& other) = 0;
    // Appends the entries of other from position start on (none when other
    // is shorter); other may be this list.
    virtual void AppendFrom(const ElementKindList& other, size_t start) = 0;
    // Drops the pointers; the items stay.
    virtual void Clear() = 0;
    // Deletes every item, then empties the list.
    virtual void DeleteItems() = 0;

protected:
    explicit ElementKindList(std::string listKey) : key(std::move(listKey)) {}

private:
    std::string key;
};

// The list of items of class T, which names its list key as
// T::kGarmentListKey.
template <class T>
class TypedElementKindList final : public ElementKindList {
public:
    TypedElementKindList() : ElementKindList(T::kGarmentListKey) {}

    std::vector<T*>& GetItems() { return items; }
    const std::vector<T*>& GetItems() const { return items; }

    const std::type_info& GetItemType() const override { return typeid(T); }
    std::unique_ptr<ElementKindList> Clone() const override
    {
        auto copy = std::make_unique<TypedElementKindList<T>>();
        copy->items = items;
        return copy;
    }
    size_t GetCount() const override { return items.size(); }
    Element* GetElement(size_t index) const override { return index < items.size() ? items[index] : nullptr; }

    void AssignFrom(const ElementKindList& other) override
    {
        if (const TypedElementKindList* same = Same(other))
            items = same->items;
    }
    void AppendFrom(const ElementKindList& other, size_t start) override
    {
        const TypedElementKindList* same = Same(other);
        if (same == nullptr)
            return;
        // Through a copy: other may be this list.
        const std::vector<T*> from = same->items;
        for (size_t i = start; i < from.size(); ++i)
            items.push_back(from[i]);
    }
    void Clear() override { items.clear(); }
    void DeleteItems() override
    {
        for (T* item : items)
            delete item;
        items.clear();
    }

private:
    // Two lists of one key with different item classes mean two folders
    // registered the same key: a programming error. Null then.
    static const TypedElementKindList* Same(const ElementKindList& other)
    {
        const bool same = other.GetItemType() == typeid(T);
        kqAssert(same, "Source/Ingredient/ElementKindList", __LINE__);
        return same ? static_cast<const TypedElementKindList*>(&other) : nullptr;
    }

    std::vector<T*> items;
};

} // namespace Quilvane
