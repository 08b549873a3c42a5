#pragma once

#include "KqWidget/KqOutterFrame.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace Quilvane {

class Measure2D;
class PatternEditor;
class Shape2D;

// The "Position" panel of the 2D tool dialogs: the distances of the drawn or
// moved object to its pattern's outline, up, left, down and right, in the
// display unit; typing one moves the object so that the distance becomes
// the typed value. Directions: 0 up, 1 left, 2 down, 3 right.
class KqMeasureBox : public KqOutterFrame, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqMeasureBox(QWidget* parent);
    ~KqMeasureBox() override;

    // Binds the box; the dialog calls UpdateMeasure next.
    void SetTarget(PatternEditor* editor, Shape2D* shape, Measure2D* measure);
    // Rebuilds the measure for the current tool state and refreshes the boxes.
    void UpdateMeasure();
    // Millimetres; moves the object so that the distance in the direction
    // becomes the length.
    void ApplyLength(float length, int direction);
    void ConnectSignals();
    void DisconnectSignals();

Q_SIGNALS:
    void LeftLengthValueChanged(double value);
    void RightLengthValueChanged(double value);
    void UpLengthValueChanged(double value);
    void DownLengthValueChanged(double value);
    void ParentWidgetValueChanged();

public Q_SLOTS:
    void OnValueChanged(double value);
    void OnClickedRadioButton();

private:
    void SetupUi();
    // False where the tool state gives nothing to measure; the boxes then
    // keep their ranges and values.
    bool BuildMeasure();
    void ShowLengths();
    void HideRadioButtons();

    QWidget* parentWidget = nullptr;
    PatternEditor* editor = nullptr;
    Shape2D* targetShape = nullptr;
    Measure2D* measure = nullptr;
    bool outlineMode = false;
    bool savedFeedback = false;
    QRadioButton* outlineButton = nullptr;
    QRadioButton* centerButton = nullptr;
    QDoubleSpinBox* upLength = nullptr;
    QDoubleSpinBox* leftLength = nullptr;
    QDoubleSpinBox* downLength = nullptr;
    QDoubleSpinBox* rightLength = nullptr;
};

} // namespace Quilvane
