#pragma once

#include <memory>

#include <QString>

#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Editor2D;
class HierarchyDeposit;

// A change of buttons and buttonholes: their anchors, the buttons' 3D
// transforms, the buttonholes' 2D matrices and the print lists of the
// patterns they moved between, exchanged with the captured state; the 2D
// hierarchy is put back from the deposit of the side being restored.
class UnReChangeButtonItems : public UnReFunctionCloth {
public:
    // Both deposits are required and owned.
    UnReChangeButtonItems(Editor2D* editor, const QString& text, ButtonItemCapture capture,
                          std::unique_ptr<HierarchyDeposit> depositBefore,
                          std::unique_ptr<HierarchyDeposit> depositAfter);
    ~UnReChangeButtonItems() override;

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override;
    void Apply(Editor2D* editor, bool undo) override;

    const ButtonItemCapture& GetCapture() const { return capture; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    ButtonItemCapture capture;
    std::unique_ptr<HierarchyDeposit> depositBefore;
    std::unique_ptr<HierarchyDeposit> depositAfter;
};

} // namespace Quilvane
