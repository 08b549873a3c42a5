#pragma once

#include "KqWidget/KqDialog.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "ui_CircleDialog.h"

namespace Quilvane {

class PatternEditor;

// "Create Ellipse": the size of an ellipse that the ellipse tools were
// clicked for, typed as diameters, radii or a circumference, and a row of
// copies. While it is open the tool's ghost spans the typed ellipse: the
// editor's press point is its upper left corner and the ghost's current
// point its lower right. The caller reads the stored millimetre values and
// the copies once the dialog has closed.
class DialogCreateCircle : public KqDialog {
    Q_OBJECT
public:
    // size is both diameters in millimetres; an empty title keeps the form's.
    DialogCreateCircle(const DialogContext& context, QWidget* parent, float size, const vec2& centre,
                       const QString& title, PatternEditor* editor, bool constrain);
    ~DialogCreateCircle() override;

    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    const vec2& GetCentre() const { return centre; }
    bool IsConstrained() const { return constrain; }
    bool IsIntervalEdited() const { return intervalEdited; }
    // The copies' interval in millimetres and the row's direction in
    // degrees (90 along +x, 0 along +y).
    double GetInterval() const;
    double GetAngle() const;
    // How many ellipses the tool makes and the offset from one to the next
    // (millimetres).
    int GetReplicateCount() const { return replicateCount; }
    const vec2& GetReplicateOffset() const { return replicateOffset; }

    Ui::CircleDialog& Form() { return ui; }

public Q_SLOTS:
    void SetConstrainProportions();
    void OnChangeDiameterWidth();
    void OnChangeDiameterHeight();
    void OnChangeRadiusWidth();
    void OnChangeRadiusHeight();
    void OnChangeCircumference();
    void OnClickedRadioButtonDiameter();
    void OnClickedRadioButtonRadius();
    void OnClickedRadioButtonCircumference();
    void OnChangeInterval();
    void OnChangeAngle();
    void OnChangeNumberOfShapes();
    void OnChangeValueFromMeasure();

private:
    double ToMillimetres(double value) const;
    double ToDisplay(double millimetres) const;
    void UpdatePreview(float w, float h);
    void UpdateReplicate();
    void UpdateCircumference();
    void ShowLinkImage(bool constrained);
    void EnableDiameterGroup(bool on);
    void EnableRadiusGroup(bool on);
    void EnableCircumference(bool on);
    void FocusAndSelect(QDoubleSpinBox* field);
    void SetupMeasureBox();

    Ui::CircleDialog ui;
    Measure2D measure;
    float width = 0.0f;
    float height = 0.0f;
    bool intervalEdited = false;
    vec2 centre{0.0f, 0.0f};
    PatternEditor* editor = nullptr;
    bool constrain = false;
    double widthPerHeight = 1.0;
    double heightPerWidth = 1.0;
    bool measureActive = false;
    int replicateCount = 1;
    vec2 replicateOffset{0.0f, 0.0f};
};

} // namespace Quilvane
