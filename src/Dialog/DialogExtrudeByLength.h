#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

class Ui_DialogExtrudeByLength;

namespace Quilvane {

// The values of Offset Pattern Outline. Every change is previewed through
// the pattern editor, which says whether the offset can be made; the caller
// commits the values read after OK.
class DialogExtrudeByLength : public KqDialog {
    Q_OBJECT
public:
    DialogExtrudeByLength(const DialogContext& context, QWidget* parent, PatternEditor* editor);
    ~DialogExtrudeByLength() override;

    const PatternEditor::OutlineOffsetSettings& GetSettings() const { return settings; }
    bool LastPreviewSucceeded() const { return lastPreviewSucceeded; }
    Ui_DialogExtrudeByLength* GetForm() const { return ui.get(); }
    // The total distance as the dialog shows it, e.g. "15.00 mm".
    QString TotalDistanceText() const;

public Q_SLOTS:
    void OnChangeLength();
    void OnChangeSize();
    void OnClickedSudRadioButton();
    void OnClickedCheckBox();
    void OnClickedSideLineCheckBox();

private:
    void ConnectCornerButtons();
    // The pictures of the three corners, with or without extended sides.
    void SetCornerPictures(bool extended);
    void Preview();

    std::unique_ptr<Ui_DialogExtrudeByLength> ui;
    PatternEditor::OutlineOffsetSettings settings;
    bool lastPreviewSucceeded = false;
    PatternEditor* editor = nullptr;
};

} // namespace Quilvane
