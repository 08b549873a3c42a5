#pragma once

#include <cstdint>

namespace Quilvane {

class Element;

// A selection record: names an element by its registry ID so that it can be
// found again later, and tells when that element no longer exists.
class SelectedElement {
public:
    SelectedElement() = default;
    explicit SelectedElement(const Element* element);
    virtual ~SelectedElement() = default;

    // The recorded element while the registry still holds that very object
    // under the recorded ID; null once it was destroyed.
    Element* GetElement() const;
    uint32_t GetElementID() const { return uiElementID; }

private:
    // Only compared with the registry entry, never dereferenced on its own.
    Element* element = nullptr;
    uint32_t uiElementID = 0;
};

} // namespace Quilvane
