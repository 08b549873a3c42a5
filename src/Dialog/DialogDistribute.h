#pragma once

#include <memory>
#include <vector>

#include "KqWidget/KqDialog.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"

class Ui_DistributeDialog;

namespace Quilvane {

class PatternEditor;

// The spacing with which the selected items of the pattern window are laid
// out one after another along one direction (0 horizontal, 1 vertical).
// Every change of the field is previewed on the shapes; the dialog's own
// copy of the items remembers where they were, and closing the dialog takes
// the preview back. The caller applies the spacing read after OK.
class DialogDistribute : public KqDialog {
    Q_OBJECT
public:
    // The spacing is in millimetres; the field shows the display unit.
    DialogDistribute(const DialogContext& context, QWidget* parent, const QString& title,
                     const std::vector<ShapePointLine>& items, float spacing, int direction, bool buttonMode,
                     PatternEditor* editor);
    ~DialogDistribute() override;

    float GetSpacing() const { return spacing; }
    int GetDirection() const { return direction; }
    bool IsButtonMode() const { return buttonMode; }
    Ui_DistributeDialog* GetForm() const { return ui.get(); }

public Q_SLOTS:
    void OnChangeSpacing();
    void SetValue();

private:
    float FieldSpacing() const;

    std::unique_ptr<Ui_DistributeDialog> ui;
    float spacing = 0.0f;
    std::vector<ShapePointLine> items;
    int direction = 0;
    bool buttonMode = false;
    PatternEditor* editor = nullptr;
};

} // namespace Quilvane
