#pragma once

#include <cstdint>

namespace Quilvane {

class Element;

// One counted reference on an element (its reference count raised while
// held). The element is looked up in the element registry before it is used
// or let go of, so that one deleted elsewhere (a cleared document) reads as
// absent instead of being touched.
class HeldElement {
public:
    HeldElement() = default;
    HeldElement(const HeldElement&) = delete;
    HeldElement& operator=(const HeldElement&) = delete;
    // Lets go of the element.
    ~HeldElement();

    // The element, or null when none is held or it no longer exists.
    Element* Get() const;
    // Takes a count on the new element before dropping the one on the old.
    void Set(Element* element);

private:
    Element* element = nullptr;
    uint32_t id = 0;
};

} // namespace Quilvane
