/*
 * Turns a line count, a spread ratio and a move ratio into fractions along the picked segment and
 * previews them through the pattern editor. The positions are computed from the ratios; the
 * distances express the same arrangement as lengths for the number fields. A slot that reads a
 * slider rederives the distances from the ratios, a slot that reads a number field rederives the
 * ratios from the distances, and both finish with a preview. The partner control is written with
 * its signals blocked, so one edit does not come back as a second one.
 */
#include "Dialog/DialogConnect.h"

#include <algorithm>
#include <cmath>

#include <QSignalBlocker>

#include "Dialog/ParameterFields.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_DialogConnect.h"

namespace Quilvane {

namespace {

// Millimetres: a typed distance this close to the ratio-free one snaps the
// ratio to 0.
constexpr float kSnapDistance = 0.1f;

// Fractions of the segment, 0 at its start and 1 at its end. With ratios in [-1, 1] first does not
// pass last; a single line has both at 0.5 before any shift.
struct Bounds {
    float first = 0.0f;
    float last = 0.0f;
};

// The first and last line positions: evenly placed, then spread (s), then,
// with move, shifted as a group (m).
Bounds ComputeBounds(int count, float s, float m, bool move)
{
    // The even gap, counting the free ends as gaps too: 3 lines give a = 0.25 and the bounds 0.25
    // and 0.75.
    const float a = 1.0f / static_cast<float>(count + 1);
    Bounds b{a, 1.0f - a};
    if (count >= 2 && s != 0.0f) {
        // The two signs scale differently so that both extremes are reached exactly. With 3 lines,
        // s = 1 moves the bounds out by 0.25 to 0 and 1, and s = -1 moves them in by 0.5 - 0.25 to
        // meet at 0.5.
        const float e = s > 0.0f ? s * a : (0.5f - a) * s;
        b.first = std::max(0.0f, a - e);
        b.last = std::min(1.0f, (1.0f - a) + e);
    }
    if (move && m != 0.0f) {
        if (b.last - b.first < 1.0f) {
            // The shift is a share of the free room on the side moved towards, so the group keeps
            // its width. Bounds 0.25 and 0.75 with m = 0.5 shift by 0.25 * 0.5 to 0.375 and 0.875.
            const float e = m > 0.0f ? (1.0f - b.last) * m : b.first * m;
            b.first = std::clamp(b.first + e, 0.0f, 1.0f);
            b.last = std::clamp(b.last + e, 0.0f, 1.0f);
        } else {
            // A group that fills the segment has no room to shift, so the move ratio has no
            // effect.
            b.first = 0.0f;
            b.last = 1.0f;
        }
    }
    return b;
}

int SliderValue(float ratio)
{
    // The sliders count in hundredths. Truncation goes towards zero for either sign: 0.257 becomes
    // 25 and -0.257 becomes -25.
    return static_cast<int>(std::trunc(ratio * 100.0f));
}

} // namespace

DialogConnect::DialogConnect(const DialogContext& context, QWidget* parent, PatternEditor* patternEditor,
                             int initialCount, float initialSpread, float initialMove, bool initialStraight,
                             bool initialPerpendicular)
    : KqDialog(context, parent)
    , editor(patternEditor)
    , count(initialCount)
    , spreadRatio(initialSpread)
    , moveRatio(initialMove)
    , straight(initialStraight)
    , perpendicular(initialPerpendicular)
{
    // Leaves ui null, which is what the slots and update methods test before they touch the form
    // or the editor.
    if (editor == nullptr)
        return;
    ui = std::make_unique<Ui_DialogConnect>();
    ui->setupUi(this);
    BuildFrame(windowTitle());

    ui->size_spinBox->setValue(count);
    ui->size_spinBox->setFocus(Qt::OtherFocusReason);
    ui->size_spinBox->selectAll();

    const Library* library = GetContext().library;
    const QString unit = library != nullptr ? library->GetUnitName() : QString();
    const int decimals = library != nullptr ? library->GetUnitDecimals() : 1;
    ui->unit_label_1->setText(unit);
    ui->unit_label_2->setText(unit);
    ui->spread_doubleSpinBox->setDecimals(decimals);
    ui->move_doubleSpinBox->setDecimals(decimals);

    reverse = false;
    // Reset before the first preview and the first length query, so that both start on the same
    // side as the dialog's unset reverse flag.
    editor->SetUseOppositeSegment(false);
    UpdatePreview();
    // Spread goes before move: UpdateSpreadDistance also sets the move field's range, and a value
    // written under an older range could be clamped to it.
    UpdateSpreadDistance();
    UpdateMoveDistance();

    // Connected only after the fields are filled, so that filling them runs no slot.
    connect(ui->size_spinBox, &QSpinBox::valueChanged, this, &DialogConnect::OnChangeSize);
    connect(ui->spread_doubleSpinBox, &QDoubleSpinBox::valueChanged, this, &DialogConnect::OnChangeSpread);
    connect(ui->spread_Slider, &QSlider::valueChanged, this, &DialogConnect::OnChangeSpreadSlider);
    connect(ui->move_doubleSpinBox, &QDoubleSpinBox::valueChanged, this, &DialogConnect::OnChangeMovePosition);
    connect(ui->move_Slider, &QSlider::valueChanged, this, &DialogConnect::OnChangeMovePositionSlider);
    connect(ui->reverse_checkBox, &QCheckBox::clicked, this, &DialogConnect::OnReverseSwitchCheckBox);
    connect(ui->distance_switch_checkBox, &QCheckBox::clicked, this, &DialogConnect::OnDistanceSwitchCheckBox);
    connect(ui->straight_checkBox, &QCheckBox::clicked, this, &DialogConnect::OnStraightChangeCheckBox);
    connect(ui->convert_checkBox, &QCheckBox::clicked, this, &DialogConnect::OnConvertChangeCheckBox);
    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);

    ui->size_spinBox->setFocus(Qt::OtherFocusReason);
    ui->size_spinBox->selectAll();
    InstallFilterOnChildFrames();
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
DialogConnect::~DialogConnect() = default;

// Positions come out in ascending order for ratios in [-1, 1]; a count below 1 gives an empty
// list. Four even lines give 0.2, 0.4, 0.6 and 0.8.
std::vector<float> DialogConnect::ComputePositions(int lineCount, float s, float m)
{
    std::vector<float> out;
    if (lineCount < 1)
        return out;
    const Bounds b = ComputeBounds(lineCount, s, m, true);
    out.push_back(b.first);
    if (lineCount > 2) {
        const float step = (b.last - b.first) / static_cast<float>(lineCount - 1);
        float at = b.first;
        for (int k = 1; k <= lineCount - 2; ++k) {
            at += step;
            out.push_back(at);
        }
    }
    // The last bound is stored as computed rather than reached by adding steps, so rounding in the
    // running sum cannot push it off its place.
    if (lineCount >= 2)
        out.push_back(b.last);
    return out;
}

float DialogConnect::SegmentLength() const
{
    return editor != nullptr ? editor->GetPickedSegmentLength() : 0.0f;
}

// Without a pattern editor the dialog has no form: every slot stops first.

void DialogConnect::OnChangeSize()
{
    if (!ui)
        return;
    // A new count keeps both ratios and gives them new distances: the same ratio means another gap
    // once the even spacing changes.
    count = ui->size_spinBox->value();
    UpdateSpreadDistance();
    UpdateMoveDistance();
    UpdatePreview();
}

void DialogConnect::OnChangeSpread()
{
    if (!ui)
        return;
    spreadDistance =
        static_cast<float>(ParameterFields::FromDisplay(GetContext().library, ui->spread_doubleSpinBox->value()));
    // The typed spread changes the room at the ends, so the move ratio is rederived as well to
    // hold the move distance where it was.
    UpdateSpreadRatio();
    UpdateMoveRatio();
    UpdatePreview();
}

void DialogConnect::OnChangeMovePosition()
{
    if (!ui)
        return;
    moveDistance =
        static_cast<float>(ParameterFields::FromDisplay(GetContext().library, ui->move_doubleSpinBox->value()));
    UpdateMoveRatio();
    UpdatePreview();
}

void DialogConnect::OnChangeSpreadSlider()
{
    if (!ui)
        return;
    spreadRatio = static_cast<float>(ui->spread_Slider->value()) / 100.0f;
    // The mirror of OnChangeSpread: here the move ratio stays and its distance follows the new
    // spread.
    UpdateSpreadDistance();
    UpdateMoveDistance();
    UpdatePreview();
}

void DialogConnect::OnChangeMovePositionSlider()
{
    if (!ui)
        return;
    moveRatio = static_cast<float>(ui->move_Slider->value()) / 100.0f;
    UpdateMoveDistance();
    UpdatePreview();
}

void DialogConnect::OnStraightChangeCheckBox()
{
    if (!ui)
        return;
    straight = ui->straight_checkBox->isChecked();
    UpdatePreview();
}

void DialogConnect::OnConvertChangeCheckBox()
{
    if (!ui)
        return;
    perpendicular = ui->convert_checkBox->isChecked();
    // The preview goes first because it hands the new flag to the editor, which SegmentLength then
    // asks for the length.
    UpdatePreview();
    UpdateSpreadDistance();
    UpdateMoveDistance();
}

void DialogConnect::OnReverseSwitchCheckBox()
{
    if (!ui)
        return;
    // Negating the ratio mirrors the group, so the distance stays true without an update, now
    // measured from the other end. Three lines with ratio 0.5 start at 0.375; with -0.5 they end
    // at 0.625, which is 0.375 from the far end.
    moveRatio = -moveRatio;
    reverse = ui->reverse_checkBox->isChecked();
    SetMoveSliderSilently();
    UpdatePreview();
}

void DialogConnect::OnDistanceSwitchCheckBox()
{
    if (!ui)
        return;
    editor->SetUseOppositeSegment(ui->distance_switch_checkBox->isChecked());
    // The distances are kept and the ratios refitted to the length the editor reports after the
    // switch.
    UpdateSpreadRatio();
    UpdateMoveRatio();
    UpdatePreview();
}

void DialogConnect::UpdatePreview()
{
    if (!ui)
        return;
    positions = ComputePositions(count, spreadRatio, moveRatio);
    editor->OffsetInternalLinesAlongCurve(positions, straight, perpendicular, true);
    ui->spread_Slider->setEnabled(count >= 2);
    ui->spread_doubleSpinBox->setEnabled(count >= 2);
    editor->RedrawView2D();
}

void DialogConnect::UpdateSpreadDistance()
{
    if (!ui)
        return;
    if (count < 2) {
        spreadDistance = 0.0f;
    } else {
        // Computed without the move, since shifting the group does not change its gaps. For more
        // than two lines the distance is the gap between neighbours, not the whole span: 3 even
        // lines on 200 mm span 100 mm and show 50.
        const Bounds b = ComputeBounds(count, spreadRatio, moveRatio, false);
        float span = b.last - b.first;
        if (count > 2)
            span /= static_cast<float>(count - 1);
        spreadDistance = span * SegmentLength();
    }
    SetSpreadFieldSilently();
    UpdateFieldRanges();
}

void DialogConnect::UpdateSpreadRatio()
{
    if (!ui)
        return;
    if (count < 2) {
        spreadRatio = 0.0f;
    } else {
        const float a = 1.0f / static_cast<float>(count + 1);
        float d = 1.0f - 2.0f * a;
        if (count > 2)
            d /= static_cast<float>(count - 1);
        // The gap at ratio 0, against which the typed distance is compared. For 3 lines on 200 mm
        // it is 50 mm, so a typed 25 gives e = -25 and a ratio of -0.5. A segment of length 0
        // makes it 0, and the test below then avoids the division.
        const float even = d * SegmentLength();
        const float e = spreadDistance - even;
        if (d > 0.0f && std::fabs(e) > kSnapDistance && even > 0.0f)
            spreadRatio = std::clamp(e > 0.0f ? (0.5f * e) / even : e / even, -1.0f, 1.0f);
        else
            spreadRatio = 0.0f;
    }
    SetSpreadSliderSilently();
    UpdateFieldRanges();
}

void DialogConnect::UpdateFieldRanges()
{
    if (!ui)
        return;
    const Library* library = GetContext().library;
    const float length = SegmentLength();
    const Bounds b = ComputeBounds(count, spreadRatio, moveRatio, true);
    // The widest gap that still fits, reached when the outer lines sit on the segment's ends.
    const float spreadLimit = count <= 2 ? length : length / static_cast<float>(count - 1);
    {
        // setRange may clamp the current value and signal the change, which would run the field's
        // slot in the middle of an update.
        const QSignalBlocker quiet(ui->spread_doubleSpinBox);
        ui->spread_doubleSpinBox->setRange(0.0, ParameterFields::ToDisplay(library, spreadLimit));
    }
    {
        const QSignalBlocker quiet(ui->move_doubleSpinBox);
        ui->move_doubleSpinBox->setRange(0.0,
                                         ParameterFields::ToDisplay(library, length - length * (b.last - b.first)));
    }
}

void DialogConnect::UpdateMoveDistance()
{
    if (!ui)
        return;
    if (count < 1) {
        moveDistance = 0.0f;
        return;
    }
    const Bounds b = ComputeBounds(count, spreadRatio, moveRatio, true);
    const float length = SegmentLength();
    if (b.last - b.first < 1.0f)
        moveDistance = reverse ? (1.0f - b.last) * length : b.first * length;
    else
        moveDistance = 0.0f;
    SetMoveFieldSilently();
}

void DialogConnect::UpdateMoveRatio()
{
    if (!ui)
        return;
    if (count < 1) {
        moveRatio = 0.0f;
        return;
    }
    // The unshifted bounds give the room at the measured end, and the ratio is the wanted change
    // as a share of it. With 3 even lines on 200 mm the room is 50 mm: a typed 75 gives 0.5 and a
    // typed 0 gives -1.
    const Bounds b = ComputeBounds(count, spreadRatio, moveRatio, false);
    const float length = SegmentLength();
    float room = 0.0f;
    float e = 0.0f;
    if (reverse) {
        room = (1.0f - b.last) * length;
        // Measured from the far end, a larger distance means a shift towards the start, hence the
        // opposite sign.
        e = room - moveDistance;
    } else {
        room = b.first * length;
        e = moveDistance - room;
    }
    if (b.last - b.first < 1.0f && room > 0.0f && std::fabs(e) > kSnapDistance)
        moveRatio = std::clamp(e / room, -1.0f, 1.0f);
    else
        moveRatio = 0.0f;
    SetMoveSliderSilently();
}

void DialogConnect::SetSpreadSliderSilently()
{
    const QSignalBlocker quiet(ui->spread_Slider);
    ui->spread_Slider->setValue(SliderValue(spreadRatio));
}

void DialogConnect::SetMoveSliderSilently()
{
    const QSignalBlocker quiet(ui->move_Slider);
    ui->move_Slider->setValue(SliderValue(moveRatio));
}

void DialogConnect::SetSpreadFieldSilently()
{
    const QSignalBlocker quiet(ui->spread_doubleSpinBox);
    ui->spread_doubleSpinBox->setValue(ParameterFields::ToDisplay(GetContext().library, spreadDistance));
}

void DialogConnect::SetMoveFieldSilently()
{
    const QSignalBlocker quiet(ui->move_doubleSpinBox);
    ui->move_doubleSpinBox->setValue(ParameterFields::ToDisplay(GetContext().library, moveDistance));
}

} // namespace Quilvane
