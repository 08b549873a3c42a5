#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ButtonStyleBase;
class Element;

// Giving buttons (code 51) or buttonholes (code 52) another style. Each
// button is kept with its own style before; all take the one style after.
// Buttons and styles are named by ID: a button that no longer exists is
// skipped, and one whose style is gone keeps the style it has. The selection
// of each side comes back with it. Level 0.
class UnReChangeStyle : public UnReFunctionCloth {
public:
    // The styles before and the buttons run in parallel.
    UnReChangeStyle(Editor2D* editor, const QString& text, int code, const std::vector<ButtonStyleBase*>& stylesBefore,
                    const std::vector<Element*>& buttons, ButtonStyleBase* styleAfter,
                    const std::vector<SelectedElement>& selectionBefore,
                    const std::vector<SelectedElement>& selectionAfter);
    ~UnReChangeStyle() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    int GetCode() const { return code; }
    const std::vector<uint32_t>& GetButtonIds() const { return buttonIds; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Assign(size_t index, uint32_t styleId);
    void Refresh();

    int code = 0;
    std::vector<uint32_t> buttonIds;
    std::vector<uint32_t> styleIdsBefore;
    uint32_t styleIdAfter = 0;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
