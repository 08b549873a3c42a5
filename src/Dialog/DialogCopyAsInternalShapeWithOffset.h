#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

class Ui_DialogCopyAsInternalShapeWithOffset;

namespace Quilvane {

// Distance, number, side and extension of the offset copies of the selected
// segments. Every change is previewed through the pattern editor; the caller
// commits after acceptance and keeps the values for the next run.
class DialogCopyAsInternalShapeWithOffset : public KqDialog {
    Q_OBJECT
public:
    DialogCopyAsInternalShapeWithOffset(const DialogContext& context, QWidget* parent,
                                        const PatternEditor::OffsetLineSettings& settings, bool extendDisabled,
                                        PatternEditor* editor);
    ~DialogCopyAsInternalShapeWithOffset() override;

    const PatternEditor::OffsetLineSettings& GetSettings() const { return settings; }
    // The values the copies are built with: no extension while it is
    // disabled, whatever the remembered flag says.
    PatternEditor::OffsetLineSettings GetEffectiveSettings() const;
    Ui_DialogCopyAsInternalShapeWithOffset* GetForm() const { return ui.get(); }

public Q_SLOTS:
    void OnChange();

private:
    std::unique_ptr<Ui_DialogCopyAsInternalShapeWithOffset> ui;
    PatternEditor::OffsetLineSettings settings;
    bool extendDisabled = false;
    PatternEditor* editor = nullptr;
};

} // namespace Quilvane
