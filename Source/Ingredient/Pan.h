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
    // The avatar record's pan entry: the element record (its name); the
    // volume's own shape is the avatar code's. Reading links the pan to the
    // avatar's nodes by name.
    virtual void SaveRecord(KqVariantMap& map) { Save(map); }
    virtual void LoadRecord(const KqVariantMap& map, unsigned int /*version*/, const ItemMap& items)
    {
        Load(map);
        RefreshLinks(items);
    }
};

} // namespace Quilvane
