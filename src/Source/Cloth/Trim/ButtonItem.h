#pragma once

#include "Source/Cloth/Trim/ButtonBase.h"

namespace Quilvane {

// One anchor of one button or buttonhole: the item's shared part and the
// anchor's index. The 2D and 3D button tools name the anchor they work on
// with it.
class ButtonItem {
public:
    ButtonItem() = default;
    ButtonItem(ButtonBase* base, int index) : item(base), anchor(index) {}
    virtual ~ButtonItem() = default;
    ButtonItem(const ButtonItem&) = default;
    ButtonItem& operator=(const ButtonItem&) = default;

    // The item is set and the index lies in [0, anchor count).
    bool IsValid() const
    {
        return item != nullptr && anchor >= 0 && anchor < static_cast<int>(item->GetSewingAreas().size());
    }
    bool IsAnchorSelected() const { return IsValid() && item->GetSewingAreas()[static_cast<size_t>(anchor)].selected; }
    void Clear()
    {
        item = nullptr;
        anchor = -1;
    }
    bool operator==(const ButtonItem& other) const { return item == other.item && anchor == other.anchor; }

    ButtonBase* item = nullptr;
    int anchor = -1;
};

} // namespace Quilvane
