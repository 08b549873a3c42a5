#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Quilvane {

// A vector of pointers to polymorphic objects that may own them. Only
// pointer instantiations exist: SuperVector<Point*>.
template <class T>
class SuperVector;

// Items are raw pointers in insertion order. An owning container deletes its
// non-null items (through their virtual destructors) when it is destroyed or
// cleared, so it must hold each item once. Copying shares the items and the
// owns-items flag: of two owning copies, all but one must drop the flag with
// SetOwnsItems before they are destroyed or cleared.
template <class T>
class SuperVector<T*> : public std::vector<T*> {
public:
    using Base = std::vector<T*>;
    using iterator = typename Base::iterator;

    explicit SuperVector(bool ownsItems) : ownsItems(ownsItems) {}
    SuperVector(const SuperVector&) = default;
    SuperVector& operator=(const SuperVector&) = default;

    // Moving hands the items and the flag over; the source is left empty, so
    // the items never have two owners.
    SuperVector(SuperVector&& other) noexcept : Base(std::move(static_cast<Base&>(other))), ownsItems(other.ownsItems)
    {
        other.Base::clear();
    }
    SuperVector& operator=(SuperVector&& other) noexcept
    {
        if (this != &other) {
            Base::operator=(std::move(static_cast<Base&>(other)));
            ownsItems = other.ownsItems;
            other.Base::clear();
        }
        return *this;
    }

    virtual ~SuperVector()
    {
        if (ownsItems)
            DeleteAll();
    }

    // Deletes the items when asked or when the container owns them, then
    // empties it; the capacity stays.
    virtual void Clear(bool deleteItems = false)
    {
        if (deleteItems || ownsItems)
            DeleteAll();
        else
            Base::clear();
    }

    void SetOwnsItems(bool owns) { ownsItems = owns; }
    bool OwnsItems() const { return ownsItems; }

    // The two containers trade their items and their owns flags, so each item
    // keeps exactly the owner it had.
    void SwapWith(SuperVector& other)
    {
        Base::swap(static_cast<Base&>(other));
        std::swap(ownsItems, other.ownsItems);
    }

    // Removes the first entry equal to item (deleting it when owned); returns
    // its former position, or end() when item is absent.
    iterator Erase(T* const& item)
    {
        for (std::size_t i = 0; i < this->size(); ++i) {
            if ((*this)[i] == item) {
                EraseAt(i);
                return this->begin() + static_cast<std::ptrdiff_t>(i);
            }
        }
        return this->end();
    }

    // An index at or past the end changes nothing.
    void EraseAt(std::size_t index)
    {
        if (index >= this->size())
            return;
        T* item = (*this)[index];
        Base::erase(this->begin() + static_cast<std::ptrdiff_t>(index));
        // Removed before deleting, so a destructor that looks at this
        // container no longer finds the item.
        if (ownsItems)
            delete item;
    }

    // Index of the first occurrence; all bits set for a null or absent item.
    unsigned int IndexOf(T* const& item) const
    {
        if (item == nullptr)
            return static_cast<unsigned int>(-1);
        for (std::size_t i = 0; i < this->size(); ++i) {
            if ((*this)[i] == item)
                return static_cast<unsigned int>(i);
        }
        return static_cast<unsigned int>(-1);
    }

private:
    // Empties the container first, then deletes each non-null item in order,
    // so a destructor that reaches back into this container finds it empty.
    void DeleteAll()
    {
        const Base items(static_cast<const Base&>(*this));
        Base::clear();
        for (T* item : items)
            delete item;
    }

    bool ownsItems;
};

} // namespace Quilvane
