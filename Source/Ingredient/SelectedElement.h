#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class Element;

// A selection record: names an element by its registry ID so that it can be
// found again later, and tells when that element no longer exists.
class SelectedElement {
public:
    SelectedElement() = default;
    explicit SelectedElement(const Element* element);
    // With the selected parts of the element (ends, points, areas ...), in
    // the element's own numbering.
    SelectedElement(const Element* element, std::vector<int32_t> subItems);
    virtual ~SelectedElement() = default;

    // The recorded element while the registry still holds that very object
    // under the recorded ID; null once it was destroyed.
    Element* GetElement() const;
    uint32_t GetElementID() const { return uiElementID; }
    const std::vector<int32_t>& GetSubItems() const { return arrSubItem; }
    // Selects the recorded element again, with its sub-items, when it still
    // exists.
    void Restore() const;

private:
    // Only compared with the registry entry, never dereferenced on its own.
    Element* element = nullptr;
    uint32_t uiElementID = 0;
    std::vector<int32_t> arrSubItem;
};

} // namespace Quilvane
