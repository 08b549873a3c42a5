#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Editor2D;
class HierarchyDeposit;

// A change of buttons and buttonholes: their anchors, the buttons' 3D
// transforms, the buttonholes' 2D matrices and the print lists of the
// patterns they moved between, exchanged with the captured state; the 2D
// hierarchy is put back from the deposit of the side being restored. The
// items are found again by element ID, so one deleted since is skipped.
class UnReChangeButtonItems : public UnReFunctionCloth {
public:
    // Both deposits are required and owned. The capture's lists must match
    // its items (an anchor list per item, a transform per button, no more
    // hole matrices than holes, a print list per pattern). The pairs of
    // fastened buttons are refreshed at once.
    UnReChangeButtonItems(Editor2D* editor, const QString& text, ButtonItemCapture capture,
                          std::unique_ptr<HierarchyDeposit> depositBefore,
                          std::unique_ptr<HierarchyDeposit> depositAfter);
    ~UnReChangeButtonItems() override;

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override;
    // Exchanges the captured state with the items' and refreshes the pairs.
    void Apply(Editor2D* editor, bool undo) override;

    // The state the next undo or redo puts back.
    const ButtonItemCapture& GetCapture() const { return capture; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void ExchangePrintLists();

    ButtonItemCapture capture;
    std::vector<uint32_t> buttonIds;
    std::vector<uint32_t> holeIds;
    std::vector<uint32_t> patternIds;
    // Per pattern, the IDs of the prints of its other list.
    std::vector<std::vector<uint32_t>> printIds;
    std::unique_ptr<HierarchyDeposit> depositBefore;
    std::unique_ptr<HierarchyDeposit> depositAfter;
};

} // namespace Quilvane
