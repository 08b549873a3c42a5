#pragma once

#include <algorithm>
#include <set>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

namespace Quilvane {

// The style lists of the two kinds. A list that owns its items deletes them
// when it is cleared or destroyed; working lists (a selection, the styles of
// an undo step) do not. A copy shares the styles and the owns-items flag
// (the SuperVector rule).
template <class Style>
class ButtonStyleLibraryOf : public ElementVector<Style*> {
public:
    explicit ButtonStyleLibraryOf(bool ownsItems) : ElementVector<Style*>(ownsItems) {}

    // The style's position in the list; -1 when it is not there.
    int IndexOf(const Style* style) const
    {
        const auto found = std::find(this->begin(), this->end(), style);
        return found == this->end() ? -1 : static_cast<int>(found - this->begin());
    }

    // Appends the listed and selected styles, in list order.
    void CollectListedSelected(std::vector<Style*>& out) const
    {
        for (Style* style : *this) {
            if (style != nullptr && style->IsListed() && style->IsSelected())
                out.push_back(style);
        }
    }
    // The same into another list (which should not own them).
    void AppendSelectedStyles(ButtonStyleLibraryOf& target) const
    {
        for (Style* style : *this) {
            if (style != nullptr && style->IsListed() && style->IsSelected())
                target.push_back(style);
        }
    }
};

class ButtonHeadStyleLibrary : public ButtonStyleLibraryOf<ButtonHeadStyle> {
public:
    explicit ButtonHeadStyleLibrary(bool ownsItems) : ButtonStyleLibraryOf<ButtonHeadStyle>(ownsItems) {}

    // Empties out, then the listed and selected styles in list order.
    void CollectSelectedStyles(std::vector<ButtonHeadStyle*>& out) const;
    // The in-use mark of every style: set when a button of the pattern
    // editor (and, unless only2D, of the cloth) uses it.
    void RefreshStyles(bool only2D);
    void RefreshStyles2D() { RefreshStyles(true); }
    // One project-form map per style, in list order.
    void SaveToArray(KqVariantArray& out, std::set<QString>& fileSet);

    // --- Style packages. ---
    // Applies the package to every style of the list (with withUndo as one
    // undo step).
    void LoadFromFile(const QString& path, bool withUndo);
    // Resets every style to the preset, as one undo step.
    void ResetToDefault();
    // One package per style next to the project; entry i belongs to style i.
    void SaveStyleFiles(KqVariantArray& entries, const QString& projectPath, std::set<QString>& fileSet);
};

class ButtonHoleStyleLibrary : public ButtonStyleLibraryOf<ButtonHoleStyle> {
public:
    explicit ButtonHoleStyleLibrary(bool ownsItems) : ButtonStyleLibraryOf<ButtonHoleStyle>(ownsItems) {}

    // Appends the listed and selected styles in list order.
    void CollectSelectedStyles(std::vector<ButtonHoleStyle*>& out) const { CollectListedSelected(out); }
    void RefreshStyles(bool only2D);
    void RefreshStyles2D() { RefreshStyles(true); }
    void SaveToArray(KqVariantArray& out);

    // --- Style packages. ---
    void LoadFromFile(const QString& path, bool withUndo);
    void ResetToDefault();
    // One package per style next to the project; entry i belongs to style i.
    void SaveStyleFiles(KqVariantArray& entries, const QString& projectPath, std::set<QString>& fileSet);
};

} // namespace Quilvane
