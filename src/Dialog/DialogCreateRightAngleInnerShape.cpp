/*
 * Edits the angle, length and position of a line added to the current shape, previewing it through
 * the pattern editor. The whole state is one parameter set, which goes to
 * AddPerpendicularInternalLine and comes back with the values that the operation works out. Each
 * handler therefore stores its own field, runs the operation and then shows the results. Those
 * writes to the fields are kept from running the handlers again, since a computed value would
 * otherwise be taken for a typed one. Unless the length was typed, the extend choice also stays as
 * the user set it.
 */
#include "Dialog/DialogCreateRightAngleInnerShape.h"

#include <algorithm>
#include <cmath>

#include <QSignalBlocker>

#include "Dialog/ParameterFields.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "ui_DialogCreateRightAngleInnerShape.h"

namespace Quilvane {

namespace {

constexpr double kShortestLine = 0.5;
constexpr double kLongestLine = 100000.0;
// A typed length this far from the extended one ends the extension.
constexpr float kExtendTolerance = 0.1f;

} // namespace

DialogCreateRightAngleInnerShape::DialogCreateRightAngleInnerShape(const DialogContext& context, QWidget* parent,
                                                                   PatternEditor* patternEditor, int axisKind,
                                                                   bool internal, bool pickedPoint)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogCreateRightAngleInnerShape>())
    , editor(patternEditor)
    , kind(axisKind)
    , internalShape(internal)
{
    if (editor != nullptr)
        parameters = editor->GetPerpendicularLineParameters();
    ui->setupUi(this);
    BuildFrame(windowTitle());

    ui->angle_SpinBox->setValue(parameters.angle);
    ui->angle_SpinBox->setFocus(Qt::OtherFocusReason);
    ui->angle_SpinBox->selectAll();

    // Runs before the length fields are prepared, because it supplies the segment length that
    // bounds the distance field, and the length and distance shown first.
    RunOperation();
    if (editor != nullptr)
        editor->RedrawView2D();

    const Library* library = GetContext().library;
    ParameterFields::PrepareLengthField(library, ui->length_doubleSpinBox, ui->length_unit_label, kShortestLine,
                                        kLongestLine);
    ParameterFields::PrepareLengthField(library, ui->distance_doubleSpinBox, ui->distance_unit_label, 0.0,
                                        std::max(0.0f, parameters.segmentLength));
    ui->extend_checkBox->setChecked(parameters.extend);
    ParameterFields::ShowLength(library, ui->length_doubleSpinBox, parameters.length);
    ui->distance_slider->setValue(static_cast<int>(parameters.positionRatio * 100.0f));
    ParameterFields::ShowLength(library, ui->distance_doubleSpinBox, parameters.distance);

    // Connected after the fields are filled; earlier, the initial values would run the operation
    // again.
    connect(ui->angle_SpinBox, &QDoubleSpinBox::valueChanged, this, &DialogCreateRightAngleInnerShape::OnChangeAngle);
    connect(ui->length_doubleSpinBox, &QDoubleSpinBox::valueChanged, this,
            &DialogCreateRightAngleInnerShape::OnChangeLength);
    if (pickedPoint) {
        ui->distance_slider->hide();
        ui->distance_doubleSpinBox->hide();
        ui->distance_label->hide();
        ui->distance_unit_label->hide();
    } else {
        connect(ui->distance_slider, &QSlider::valueChanged, this,
                &DialogCreateRightAngleInnerShape::OnChangeDistanceSlider);
        connect(ui->distance_doubleSpinBox, &QDoubleSpinBox::valueChanged, this,
                &DialogCreateRightAngleInnerShape::OnChangeDistanceValue);
    }
    connect(ui->extend_checkBox, &QCheckBox::toggled, this, &DialogCreateRightAngleInnerShape::OnExtendChangeCheckBox);

    if (pickedPoint && kind == 2) {
        connect(ui->segment_checkBox, &QCheckBox::toggled, this,
                &DialogCreateRightAngleInnerShape::OnOppositeSegmentChangeCheckBox);
        // An open line's end point has one segment only.
        const Shape2D* shape = editor != nullptr ? editor->GetCurrentShape() : nullptr;
        if (internalShape && shape != nullptr && !shape->GetLineList().IsClosed() && !shape->GetPointList().empty()) {
            const Point* point = shape->GetPickedPoint();
            if (point == shape->GetPointList().front() || point == shape->GetPointList().back())
                ui->segment_checkBox->setEnabled(false);
        }
    } else {
        ui->segment_checkBox->hide();
    }
    if (internalShape)
        connect(ui->reverse_checkBox, &QCheckBox::toggled, this,
                &DialogCreateRightAngleInnerShape::OnReverseChangeCheckBox);
    else
        ui->reverse_checkBox->hide();

    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(348, 197);
    InstallFilterOnChildFrames();
}

// Defined here, where the form's class is complete; the header only declares that class, and
// unique_ptr needs the full type to delete it.
DialogCreateRightAngleInnerShape::~DialogCreateRightAngleInnerShape() = default;

// The parameters go both ways: the operation may change length, distance, segmentLength and
// extend, so callers read them again afterwards.
void DialogCreateRightAngleInnerShape::RunOperation()
{
    if (editor != nullptr)
        editor->AddPerpendicularInternalLine(kind, parameters, internalShape, true);
}

// OnChangeLength is named so that this write does not reach it; taken as a typed length, it could
// switch the extension off.
void DialogCreateRightAngleInnerShape::ShowLength()
{
    ParameterFields::SetLinkedValue(ui->length_doubleSpinBox,
                                    ParameterFields::ToDisplay(GetContext().library, parameters.length), this,
                                    &DialogCreateRightAngleInnerShape::OnChangeLength);
}

// Without the blocker the toggled signal would start a second preview from inside the first.
void DialogCreateRightAngleInnerShape::SetExtendSilently(bool on)
{
    const QSignalBlocker blocker(ui->extend_checkBox);
    ui->extend_checkBox->setChecked(on);
}

// The operation may alter extend; the earlier choice is put back in both the parameters and the
// check box, while the computed length is kept.
void DialogCreateRightAngleInnerShape::RunPreview()
{
    const bool extend = parameters.extend;
    RunOperation();
    ShowLength();
    if (parameters.extend != extend) {
        parameters.extend = extend;
        SetExtendSilently(extend);
    }
    if (editor != nullptr)
        editor->RedrawView2D();
}

void DialogCreateRightAngleInnerShape::OnChangeAngle()
{
    parameters.angle = static_cast<float>(ui->angle_SpinBox->value());
    RunPreview();
}

// Unlike RunPreview, this lets the operation's own extend value stand, and brings the check box
// into line with it.
void DialogCreateRightAngleInnerShape::OnChangeLength()
{
    const auto typed =
        static_cast<float>(ParameterFields::FromDisplay(GetContext().library, ui->length_doubleSpinBox->value()));
    // Compared before the stored length is replaced: with 50 mm extended, typing 50.05 keeps the
    // extension and 60 ends it.
    if (parameters.extend && std::fabs(parameters.length - typed) > kExtendTolerance) {
        parameters.extend = false;
        SetExtendSilently(false);
    }
    parameters.length = typed;
    const bool extend = parameters.extend;
    RunOperation();
    ShowLength();
    if (parameters.extend != extend)
        SetExtendSilently(parameters.extend);
    if (editor != nullptr)
        editor->RedrawView2D();
}

void DialogCreateRightAngleInnerShape::OnChangeDistanceSlider()
{
    parameters.positionRatio = static_cast<float>(ui->distance_slider->value()) / 100.0f;
    RunPreview();
    ParameterFields::SetLinkedValue(ui->distance_doubleSpinBox,
                                    ParameterFields::ToDisplay(GetContext().library, parameters.distance), this,
                                    &DialogCreateRightAngleInnerShape::OnChangeDistanceValue);
    // Sets the ratio from the slider once more, so that it stays on the slider's step whatever the
    // preview or the distance field left in it; 25 is 0.25.
    parameters.positionRatio = static_cast<float>(ui->distance_slider->value()) / 100.0f;
}

void DialogCreateRightAngleInnerShape::OnChangeDistanceValue()
{
    // A segment of no length has no position along it but its start.
    const double millimetres = ParameterFields::ReadLength(GetContext().library, ui->distance_doubleSpinBox);
    // 30 mm on a 120 mm segment gives 0.25; the clamp keeps a distance past the end at 1.
    const double ratio = parameters.segmentLength > 0.0f ? millimetres / parameters.segmentLength : 0.0;
    parameters.positionRatio = static_cast<float>(std::clamp(ratio, 0.0, 1.0));
    RunPreview();
    // Blocked because the slider holds whole hundredths: 10 mm on 120 is about 0.083, shown as 8,
    // and its handler would make that 0.08, or 9.6 mm.
    const QSignalBlocker blocker(ui->distance_slider);
    ui->distance_slider->setValue(static_cast<int>(std::lround(parameters.positionRatio * 100.0f)));
}

void DialogCreateRightAngleInnerShape::OnExtendChangeCheckBox()
{
    parameters.extend = ui->extend_checkBox->isChecked();
    // With the extension on, the length field then shows the length that the operation worked out.
    RunPreview();
}

void DialogCreateRightAngleInnerShape::OnOppositeSegmentChangeCheckBox()
{
    parameters.oppositeSegment = ui->segment_checkBox->isChecked();
    RunPreview();
}

void DialogCreateRightAngleInnerShape::OnReverseChangeCheckBox()
{
    parameters.reverse = ui->reverse_checkBox->isChecked();
    RunPreview();
}

} // namespace Quilvane
