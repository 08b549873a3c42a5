#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Element;

// A two-state flag toggled on several elements at once: undo and redo toggle
// each element again. The elements are held by element ID; one that no
// longer exists, or is of another kind, is passed over.
class UnReToggleElements : public UnReFunctionCloth {
public:
    size_t GetElementCount() const { return elementIds.size(); }

protected:
    // Made after the elements were toggled.
    UnReToggleElements(Editor2D* editor, const QString& text, const std::vector<const Element*>& elements);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

    // Toggles the flag of one element that still exists.
    virtual void ToggleElement(Element* element) const = 0;
    // The elements that still exist, in the recorded order.
    std::vector<Element*> FindElements() const;

private:
    void ToggleAll() const;

    std::vector<uint32_t> elementIds;
};

} // namespace Quilvane
