#pragma once

#include <vector>

namespace Quilvane {

// A vector of heap arrays that may own them; only the instantiation for the
// index groups of an indexed mesh (arrays of unsigned int) exists.
template <class T>
class ArrayVector;

// Same ownership rules as SuperVector: an owning container frees its
// non-null arrays (with delete[]) when destroyed or cleared; copying shares
// the arrays and the flag.
template <>
class ArrayVector<unsigned int*> : public std::vector<unsigned int*> {
public:
    explicit ArrayVector(bool ownsItems) : ownsItems(ownsItems) {}
    ArrayVector(const ArrayVector&) = default;
    ArrayVector& operator=(const ArrayVector&) = default;
    // Moving leaves the source empty, so an array never has two owners.
    ArrayVector(ArrayVector&& other) noexcept;
    ArrayVector& operator=(ArrayVector&& other) noexcept;
    virtual ~ArrayVector();

    // Frees the arrays when asked or when the container owns them, then
    // empties it; the capacity stays.
    void Clear(bool deleteItems = false);

    void SetOwnsItems(bool owns) { ownsItems = owns; }
    bool OwnsItems() const { return ownsItems; }

private:
    void DeleteAll();

    bool ownsItems;
};

} // namespace Quilvane
