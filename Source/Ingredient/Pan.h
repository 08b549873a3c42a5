#pragma once

#include <map>

#include <QString>

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// An arrangement bounding volume of the avatar. It links itself to avatar
// items (joints) found by name; the avatar code gives it shape and drawing.
class Pan : public Element {
public:
    using ItemMap = std::map<QString, Element*>;

    Pan() = default;
    // Updates its links to the avatar's items; nothing here.
    virtual void RefreshLinks(const ItemMap& items) { (void)items; }
};

} // namespace Quilvane
