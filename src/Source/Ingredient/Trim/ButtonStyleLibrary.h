#pragma once

#include <vector>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"

namespace Quilvane {

// The style lists of the two kinds. A copy shares the styles and the
// owns-items flag (the SuperVector rule).
template <class Style>
class ButtonStyleLibraryOf : public ElementVector<Style*> {
public:
    explicit ButtonStyleLibraryOf(bool ownsItems) : ElementVector<Style*>(ownsItems) {}

    // Appends the listed and selected styles, in list order.
    void CollectListedSelected(std::vector<Style*>& out) const
    {
        for (Style* style : *this) {
            if (style != nullptr && style->IsListed() && style->IsSelected())
                out.push_back(style);
        }
    }
};

class ButtonHeadStyleLibrary : public ButtonStyleLibraryOf<ButtonHeadStyle> {
public:
    explicit ButtonHeadStyleLibrary(bool ownsItems) : ButtonStyleLibraryOf<ButtonHeadStyle>(ownsItems) {}
};

class ButtonHoleStyleLibrary : public ButtonStyleLibraryOf<ButtonHoleStyle> {
public:
    explicit ButtonHoleStyleLibrary(bool ownsItems) : ButtonStyleLibraryOf<ButtonHoleStyle>(ownsItems) {}
};

} // namespace Quilvane
