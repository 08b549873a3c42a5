#pragma once

#include <memory>

#include "Dialog/DialogContext.h"
#include "KqWidget/KqDialog.h"

class Ui_DialogAddAndEditDart;

namespace Quilvane {

class Line;
class Pattern;
class PatternEditor;

// The sizes of an outline dart at a corner of the current pattern: its total
// width, the arm width (half of it) and its length. The dart is previewed in
// the current 2D tool's ghost points, in the pattern's own coordinates:
// 0 the leg on the first line, 1 the tip, 2 the leg on the second line,
// 3 the base midpoint.
class DialogAddAndEditDart : public KqDialog {
    Q_OBJECT
public:
    // first and second: the lines ending at and starting from the corner
    // (editing: the legs into and out of the tip). Millimetres; a zero width
    // or length takes the default.
    DialogAddAndEditDart(const DialogContext& context, QWidget* parent, Line* first, Line* second, float width,
                         float length, float widthBase, float lengthMaximum, bool editing);
    ~DialogAddAndEditDart() override;

    // False when OK found the dart too close to a segment's far end.
    bool IsValid() const { return valid; }
    bool IsTipFlipped() const { return tipFlipped; }
    // The fields in millimetres.
    float GetArmWidth() const;
    float GetLength() const;

public Q_SLOTS:
    void SetValue();
    void OnWidthValueChanged();
    void OnDartArmWidthValueChanged();
    void OnLengthValueChanged();
    void OnOK();
    void OnCancel();

private:
    PatternEditor* Editor() const;
    Pattern* CurrentPattern() const;
    void DecideTipSide();
    void ValidateDart();
    void ResetGhostPoints();
    void SetLabelColors();
    void ConnectFields();
    void DisconnectFields();

    std::unique_ptr<Ui_DialogAddAndEditDart> ui;
    Line* first = nullptr;
    Line* second = nullptr;
    bool editing = false;
    bool valid = true;
    bool tipFlipped = false;
    // Display unit: what OK restores when the check fails.
    double lastWidth = 0.0;
    double lastLength = 0.0;
};

} // namespace Quilvane
