#pragma once

#include <cstdint>
#include <map>

namespace Quilvane {

class Element;

// The process-wide registry of element IDs: hands out run-unique IDs and maps
// each ID to the live element that bears it. Records that outlive elements
// (undo, selection memory, glue, pins) keep IDs and find their element again
// here. Walks go in ascending ID order and must skip null entries, which At
// creates for IDs that have no entry. GUI thread only.
class UIDElement {
public:
    using ElementMap = std::map<uint32_t, Element*>;

    static UIDElement* GetInstance();
    // Deletes the registry; the next GetInstance makes an empty one. IDs keep
    // growing across that, so an ID is never handed out twice in a run.
    static void DestroyInstance();

    virtual ~UIDElement() = default;

    // The map's indexing operation: an ID without an entry gets a null entry.
    Element*& At(uint32_t id);
    // The element under the ID, or null; the map is not changed.
    Element* Find(uint32_t id) const;
    const ElementMap& Elements() const { return elements; }

    // Taking and releasing IDs, used by Element's constructors and destructor.
    uint32_t Register(Element* element);
    void Unregister(uint32_t id);

    // The ID the next element will get.
    uint32_t GetNextID() const { return nextID; }

private:
    UIDElement() = default;
    UIDElement(const UIDElement&) = delete;
    UIDElement& operator=(const UIDElement&) = delete;

    ElementMap elements;
    // Seeded from the run-wide counter when a registry is made again.
    uint32_t nextID = 1;
};

} // namespace Quilvane
