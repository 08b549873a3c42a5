#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

class Ui_DialogCreateRightAngleInnerShape;

namespace Quilvane {

// The angle, length and position of an internal line added at an angle to
// a segment of the current shape. Every change is previewed by the pattern
// editor's own operation, which also gives the extended length, the
// distance along the segment and the segment's length; the caller commits
// the values read after OK.
class DialogCreateRightAngleInnerShape : public KqDialog {
    Q_OBJECT
public:
    // kind: 0 from the X axis, 1 from the Y axis, 2 from the segment.
    DialogCreateRightAngleInnerShape(const DialogContext& context, QWidget* parent, PatternEditor* editor, int kind,
                                     bool internalShape, bool pickedPoint);
    ~DialogCreateRightAngleInnerShape() override;

    const PatternEditor::PerpendicularLineParameters& GetParameters() const { return parameters; }
    int GetKind() const { return kind; }
    bool IsInternalShape() const { return internalShape; }
    Ui_DialogCreateRightAngleInnerShape* GetForm() const { return ui.get(); }

public Q_SLOTS:
    void OnChangeAngle();
    void OnChangeLength();
    void OnChangeDistanceSlider();
    void OnChangeDistanceValue();
    void OnExtendChangeCheckBox();
    void OnOppositeSegmentChangeCheckBox();
    void OnReverseChangeCheckBox();

private:
    // The operation with preview on, the length field and extend as the
    // user left it.
    void RunPreview();
    void RunOperation();
    void ShowLength();
    void SetExtendSilently(bool on);

    std::unique_ptr<Ui_DialogCreateRightAngleInnerShape> ui;
    PatternEditor::PerpendicularLineParameters parameters;
    PatternEditor* editor = nullptr;
    int kind = 0;
    bool internalShape = false;
};

} // namespace Quilvane
