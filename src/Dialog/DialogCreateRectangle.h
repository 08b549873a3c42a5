#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

class Ui_CreateRect;

namespace Quilvane {

class PatternEditor;
class PatternWindowGhostBase;

// The width and height of a rectangle clicked with a rectangle tool, or of a
// graphic placed on a pattern, with a row of copies. Lengths are kept in
// millimetres; the fields show the display unit. While open, the running
// tool's four-point ghost shows the rectangle around the press point.
class DialogCreateRectangle : public KqDialog {
    Q_OBJECT
public:
    // Use mode 1 hides the copies (graphic placement). With usePosition the
    // preview is centred on the position instead of the editor's press point.
    DialogCreateRectangle(const DialogContext& context, QWidget* parent, const QString& title, PatternEditor* editor,
                          float initialWidth, float initialHeight, bool constrainOn, const vec2* position,
                          bool usePosition, int mode);
    ~DialogCreateRectangle() override;

    double GetWidth() const { return width; }
    double GetHeight() const { return height; }
    bool IsConstrained() const { return constrain; }
    int GetCopyCount() const { return copyCount; }
    // From one copy to the next: the distance in millimetres and the
    // direction in degrees counter-clockwise from +x (the Angle field counts
    // clockwise from up).
    double GetCopyInterval() const { return copyInterval; }
    double GetCopyDirection() const { return copyDirection; }
    Ui_CreateRect* GetForm() const { return ui.get(); }

public Q_SLOTS:
    void SetValue();
    void SetConstrainProportions();
    void OnChangeWidth();
    void OnChangeHeight();
    void OnChangeInterval();
    void OnChangeAngle();
    void OnChangeNumberOfShapes();

private:
    PatternWindowGhostBase* Ghost() const;
    void UpdatePreview(double w, double h);
    void UpdateReplicate();
    void ShowRatioImage();
    void SetUpMeasureBox(bool usePosition);

    std::unique_ptr<Ui_CreateRect> ui;
    double width = 0.0;
    double height = 0.0;
    bool constrain = false;
    double widthPerHeight = 1.0;
    double heightPerWidth = 1.0;
    bool intervalEdited = false;
    PatternEditor* editor = nullptr;
    int useMode = 0;
    int copyCount = 1;
    double copyInterval = 0.0;
    double copyDirection = 0.0;
    Measure2D measure;
};

} // namespace Quilvane
