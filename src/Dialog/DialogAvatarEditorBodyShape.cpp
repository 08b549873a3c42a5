// The "Avatar Size" tab: body-type presets, the width and height pairs and
// the 25 measurement pairs, each a slider and a spin box showing where the
// avatar's value lies within its range (0 % lower bound, 100 % upper bound).
#include <algorithm>
#include <cmath>

#include <QPushButton>

#include "Dialog/DialogAvatarEditor.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

// One slider and spin-box pair: its widgets, the slot names the meta-object
// knows them by, and how it reads its range and value from the avatar and
// writes a new value back.
struct BodyShapeControl {
    // Member pointers, so that one constant table serves every dialog instance. They are resolved
    // with this->*control.slider, which works because the dialog inherits from the Ui class.
    QSlider* Ui::DialogAvatarEditor::*slider;
    KqCustomDoubleSpinBox* Ui::DialogAvatarEditor::*spin;
    // Plain signatures without the prefix that Qt's SLOT macro adds; SlotSignature supplies it at
    // connect time. They must match the slot declarations in the header exactly.
    const char* sliderSlot;
    const char* spinSlot;
    // Captureless lambdas fill these pointers. The two bounds and the value must share one unit,
    // since the refresh divides value minus lower by upper minus lower. ApplySpinValue treats them
    // as millimetres.
    float (*lower)(const AvatarRoot&);
    float (*upper)(const AvatarRoot&);
    float (*value)(const AvatarRoot&);
    // Receives a value already clamped into the bounds by ApplySliderPosition or ApplySpinValue.
    void (*set)(AvatarRoot&, float);
};

namespace {

// Key is pasted into the record getter, the body getter and the setter, while the last two
// arguments are turned into slot names. They are separate because the shoulder pair differs: its
// row reads GetShoulderLengthRecord and calls SetShoulderLength, but names
// OnUpdateShoulderWidthFromSlider(int) and OnUpdateShoulderLengthFromSpin().
#define QV_BODY_PAIR(Key, Slider, Spin, SliderName, SpinName)                                                          \
    BodyShapeControl                                                                                                   \
    {                                                                                                                  \
        &Ui::DialogAvatarEditor::Slider, &Ui::DialogAvatarEditor::Spin, "OnUpdate" #SliderName "FromSlider(int)",      \
            "OnUpdate" #SpinName "FromSpin()", [](const AvatarRoot& r) { return r.Get##Key##Record().fMin; },          \
            [](const AvatarRoot& r) { return r.Get##Key##Record().fMax; },                                             \
            [](const AvatarRoot& r) { return r.GetCurrentBody().Get##Key(); },                                         \
            [](AvatarRoot& r, float v) { r.Set##Key(v); }                                                              \
    }

// In the order the controls connect and refresh.
const BodyShapeControl kControls[] = {
    {&Ui::DialogAvatarEditor::sliderHeight, &Ui::DialogAvatarEditor::doubleSpinBoxHeight, "OnSetHeightFromSlider(int)",
     "OnSetHeightFromSpin()", [](const AvatarRoot& r) { return r.GetMinHeight(); },
     [](const AvatarRoot& r) { return r.GetMaxHeight(); }, [](const AvatarRoot& r) { return r.GetHeight(); },
     [](AvatarRoot& r, float v) { r.SetHeight(v); }},
    {&Ui::DialogAvatarEditor::sliderFatness, &Ui::DialogAvatarEditor::doubleSpinBoxFatness,
     "OnSetFatnessFromSlider(int)", "OnSetFatnessFromSpin()", [](const AvatarRoot& r) { return r.GetMinFatness(); },
     [](const AvatarRoot& r) { return r.GetMaxFatness(); }, [](const AvatarRoot& r) { return r.GetFatness(); },
     [](AvatarRoot& r, float v) { r.SetFatness(v); }},
    QV_BODY_PAIR(HeightToNeck, horizontalSliderToNeck, doubleSpinBoxToNeck, ToNeck, ToNeck),
    QV_BODY_PAIR(HeightToWaist, horizontalSliderToWaist, doubleSpinBoxToWaist, ToWaist, ToWaist),
    QV_BODY_PAIR(HeightToHip, horizontalSliderToHip, doubleSpinBoxToHip, ToHip, ToHip),
    QV_BODY_PAIR(KneeToHeight, horizontalSliderToKnee, doubleSpinBoxToKnee, ToKnee, ToKnee),
    QV_BODY_PAIR(NeckLength, horizontalSliderNeckLength, doubleSpinBoxNeckLength, NeckLength, NeckLength),
    QV_BODY_PAIR(ArmLength, horizontalSliderArmLength, doubleSpinBoxArmLength, ArmLength, ArmLength),
    QV_BODY_PAIR(UpperArmLength, horizontalSliderUpperArmLength, doubleSpinBoxUpperArmLength, UpperArmLength,
                 UpperArmLength),
    QV_BODY_PAIR(ShoulderLength, horizontalSliderShoulderWidth, doubleSpinBoxShoulderLength, ShoulderWidth,
                 ShoulderLength),
    QV_BODY_PAIR(HeadWidth, horizontalSliderHead, doubleSpinBoxHead, Head, Head),
    QV_BODY_PAIR(NeckWidth, horizontalSliderNeck, doubleSpinBoxNeck, Neck, Neck),
    QV_BODY_PAIR(UpperChestWidth, horizontalSliderUpperChest, doubleSpinBoxUpperChest, UpperChest, UpperChest),
    QV_BODY_PAIR(ChestWidth, horizontalSliderChest, doubleSpinBoxChest, Chest, Chest),
    QV_BODY_PAIR(UpperBackWidth, horizontalSliderUpperBack, doubleSpinBoxUpperBack, UpperBack, UpperBack),
    QV_BODY_PAIR(WaistWidth, horizontalSliderWaist, doubleSpinBoxWaist, Waist, Waist),
    QV_BODY_PAIR(HipWidth, horizontalSliderHip, doubleSpinBoxHip, Hip, Hip),
    QV_BODY_PAIR(BicepWidth, horizontalSliderBicep, doubleSpinBoxBicep, Bicep, Bicep),
    QV_BODY_PAIR(ElbowWidth, horizontalSliderElbow, doubleSpinBoxElbow, Elbow, Elbow),
    QV_BODY_PAIR(ForearmWidth, horizontalSliderForearm, doubleSpinBoxForearm, Forearm, Forearm),
    QV_BODY_PAIR(WristWidth, horizontalSliderWrist, doubleSpinBoxWrist, Wrist, Wrist),
    QV_BODY_PAIR(HandWidth, horizontalSliderHand, doubleSpinBoxHand, Hand, Hand),
    QV_BODY_PAIR(ThighWidth, horizontalSliderThigh, doubleSpinBoxThigh, Thigh, Thigh),
    QV_BODY_PAIR(KneeWidth, horizontalSliderKnee, doubleSpinBoxKnee, Knee, Knee),
    QV_BODY_PAIR(CalfWidth, horizontalSliderCalf, doubleSpinBoxCalf, Calf, Calf),
    QV_BODY_PAIR(AnkleWidth, horizontalSliderAnkle, doubleSpinBoxAnkle, Ankle, Ankle),
    QV_BODY_PAIR(FootWidth, horizontalSliderFoot, doubleSpinBoxFoot, Foot, Foot),
};

#undef QV_BODY_PAIR

// Indexes into kControls, so the order here must equal the row order there: kHeight is 0, kToNeck
// 2 and kFoot 26. A row added or moved in only one of the two would still compile, but the slots
// after it would edit the wrong measurement.
enum ControlIndex {
    kHeight,
    kFatness,
    kToNeck,
    kToWaist,
    kToHip,
    kToKnee,
    kNeckLength,
    kArmLength,
    kUpperArmLength,
    kShoulder,
    kHead,
    kNeck,
    kUpperChest,
    kChest,
    kUpperBack,
    kWaist,
    kHip,
    kBicep,
    kElbow,
    kForearm,
    kWrist,
    kHand,
    kThigh,
    kKnee,
    kCalf,
    kAnkle,
    kFoot
};

// A range the avatar cannot be placed in: equal or crossed bounds, or bounds
// that are not numbers.
bool IsEmptyRange(float lower, float upper)
{
    // Rejecting these ranges keeps the refresh from dividing by zero and guarantees the ordered
    // bounds that std::clamp requires.
    return !std::isfinite(lower) || !std::isfinite(upper) || !(upper > lower);
}

// Every float that becomes a widget position is clamped into the widget's
// range first (NaN gives the minimum), so no conversion overflows.
int ClampedPosition(double position, int minimum, int maximum)
{
    // The negated comparison is deliberate in effect: NaN fails every comparison, so it lands
    // here, whereas position < minimum would let it through to lround.
    if (!(position >= minimum))
        return minimum;
    if (position >= maximum)
        return maximum;
    // Rounds to the nearest step instead of truncating, so 25.75 becomes 26.
    return static_cast<int>(std::lround(position));
}

// Qt's string-based connect expects the leading "1" that its SLOT macro puts before a slot
// signature. The result is a temporary, and callers use its constData only within the same connect
// or disconnect expression, while it is still alive.
QByteArray SlotSignature(const char* slot)
{
    return QByteArray("1") + slot;
}

} // namespace

Avatar* DialogAvatarEditor::GetAvatar() const
{
    // Null is returned without a library, without an avatar in it, or when the object there is not
    // an Avatar.
    Library* library = KqDialog::GetContext().library;
    return library != nullptr ? dynamic_cast<Avatar*>(library->GetAvatar()) : nullptr;
}

AvatarRoot* DialogAvatarEditor::GetCurrentAvatarRoot() const
{
    // The result is looked up afresh on each call, so a change of the current avatar is picked up
    // by the next slot that runs.
    Avatar* avatar = GetAvatar();
    return avatar != nullptr ? avatar->GetCurrentAvatarRoot() : nullptr;
}

void DialogAvatarEditor::ConnectBodyShapeSignals()
{
    // Must stay the same test as in DisconnectBodyShapeSignals, so that the two remain
    // symmetrical.
    if (!avatarSizeEnabled)
        return;
    // UniqueConnection makes a repeated call harmless: without it, connecting twice would run each
    // slot twice per signal.
    connect(avatarSelectionComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(OnChangeAvatarRoot(int)),
            Qt::UniqueConnection);
    connect(slimShortPushButton, SIGNAL(clicked()), this, SLOT(OnClickSlimShortPushButton()), Qt::UniqueConnection);
    connect(heavyShortPushButton, SIGNAL(clicked()), this, SLOT(OnClickHeavyShortPushButton()), Qt::UniqueConnection);
    connect(slimTallPushButton, SIGNAL(clicked()), this, SLOT(OnClickSlimTallPushButton()), Qt::UniqueConnection);
    connect(heavyTallPushButton, SIGNAL(clicked()), this, SLOT(OnClickHeavyTallPushButton()), Qt::UniqueConnection);
    for (const BodyShapeControl& control : kControls)
        connect(this->*control.slider, SIGNAL(valueChanged(int)), this, SlotSignature(control.sliderSlot).constData(),
                Qt::UniqueConnection);
    // The signal carries a double but the spin slots take no argument, which Qt allows.
    // ApplySpinValue reads the number from the widget instead.
    for (const BodyShapeControl& control : kControls)
        connect(this->*control.spin, SIGNAL(valueChanged(double)), this, SlotSignature(control.spinSlot).constData(),
                Qt::UniqueConnection);
}

void DialogAvatarEditor::DisconnectBodyShapeSignals()
{
    if (!avatarSizeEnabled)
        return;
    // Each call must name the same signal and slot as its counterpart in ConnectBodyShapeSignals.
    // A pair added only there would stay live during a refresh and treat written values as user
    // input.
    disconnect(avatarSelectionComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(OnChangeAvatarRoot(int)));
    disconnect(slimShortPushButton, SIGNAL(clicked()), this, SLOT(OnClickSlimShortPushButton()));
    disconnect(heavyShortPushButton, SIGNAL(clicked()), this, SLOT(OnClickHeavyShortPushButton()));
    disconnect(slimTallPushButton, SIGNAL(clicked()), this, SLOT(OnClickSlimTallPushButton()));
    disconnect(heavyTallPushButton, SIGNAL(clicked()), this, SLOT(OnClickHeavyTallPushButton()));
    for (const BodyShapeControl& control : kControls)
        disconnect(this->*control.slider, SIGNAL(valueChanged(int)), this,
                   SlotSignature(control.sliderSlot).constData());
    for (const BodyShapeControl& control : kControls)
        disconnect(this->*control.spin, SIGNAL(valueChanged(double)), this,
                   SlotSignature(control.spinSlot).constData());
}

// Position 1 is the lower bound and 100 the upper one, between the bounds as
// they are (no cut to whole display units), and the value stays inside them.
void DialogAvatarEditor::ApplySliderPosition(const BodyShapeControl& control, int position)
{
    AvatarRoot* root = GetCurrentAvatarRoot();
    if (root == nullptr)
        return;
    const float lower = control.lower(*root);
    const float upper = control.upper(*root);
    // An unusable range leaves the body untouched. The refresh also disables such a pair of
    // widgets.
    if (IsEmptyRange(lower, upper))
        return;
    QSlider* slider = this->*control.slider;
    // At least 1, so a slider whose minimum equals its maximum does not cause a division by zero.
    const int span = std::max(1, slider->maximum() - slider->minimum());
    // With a slider from 1 to 100 and bounds of 1500 and 1900, position 50 gives t = 49 / 99,
    // about 0.495, and a value of about 1698. Position 1 gives exactly 1500 and position 100 gives
    // 1900.
    const double t = double(std::clamp(position, slider->minimum(), slider->maximum()) - slider->minimum()) / span;
    // The interpolation runs in double and is then narrowed to float; the clamp catches a result
    // that rounding would push just past a bound.
    const float value = std::clamp(static_cast<float>(lower + t * (double(upper) - lower)), lower, upper);
    control.set(*root, value);
    AfterBodyChange();
}

// The spin box shows a percentage of the range in the display unit; its
// value is turned back into millimetres.
void DialogAvatarEditor::ApplySpinValue(const BodyShapeControl& control)
{
    AvatarRoot* root = GetCurrentAvatarRoot();
    if (root == nullptr)
        return;
    const float lowerMm = control.lower(*root);
    const float upperMm = control.upper(*root);
    // Checked on the millimetre bounds, before any conversion, because these are also the bounds
    // of the final clamp.
    if (IsEmptyRange(lowerMm, upperMm))
        return;
    const float lower = ToDisplayUnit(lowerMm);
    const float upper = ToDisplayUnit(upperMm);
    const float range = upper - lower;
    // With bounds of 1500 and 1900 mm and a display unit of 10 mm, the bounds become 150 and 190.
    // A spin value of 25 gives 25 * 40 / 100 + 150 = 160, which converts back to 1600 mm.
    const float shown = static_cast<float>((this->*control.spin)->value() * range / 100.0 + lower);
    // Clamped after the conversion back, since going to the display unit and returning can drift
    // slightly beyond a bound.
    control.set(*root, std::clamp(FromDisplayUnit(shown), lowerMm, upperMm));
    AfterBodyChange();
}

void DialogAvatarEditor::AfterBodyChange()
{
    // Without this, setValue in the refresh would emit valueChanged and re-enter the slots. A
    // slider holds whole steps only, so its rounded position would then overwrite the exact value
    // just set.
    DisconnectBodyShapeSignals();
    OnUpdateLengthAndFatnessUI();
    ConnectBodyShapeSignals();
    // Runs after the body has its new value and before the redraw, so the view is drawn with the
    // updated measures.
    if (Avatar* avatar = GetAvatar())
        avatar->UpdateAllMeasures();
    RefreshRender3D();
}

// Expects the body signals to be disconnected by the caller, as it writes to every slider and spin
// box. All pairs are refreshed, not just the one the user moved, so the widgets follow the body as
// the avatar now reports it.
void DialogAvatarEditor::OnUpdateLengthAndFatnessUI()
{
    AvatarRoot* root = GetCurrentAvatarRoot();
    // Without size data the widgets keep what they showed and their enabled state;
    // UpdateAvatarSizeTab disables the surrounding scroll areas in that case.
    if (root == nullptr || root->GetCurrentBody().listBodyLengthMeasurement.empty())
        return;
    // All ratios are read before the first widget value is written, so both loops below work from
    // one snapshot of the body.
    std::vector<double> ratios;
    for (const BodyShapeControl& control : kControls) {
        const float lower = control.lower(*root);
        const float upper = control.upper(*root);
        const bool usable = !IsEmptyRange(lower, upper);
        (this->*control.slider)->setEnabled(usable);
        (this->*control.spin)->setEnabled(usable);
        // An unusable range counts as 0, which puts the slider at its minimum and the spin box at
        // 0. A value outside its bounds gives a ratio below 0 or above 1, which the slider loop
        // clamps.
        ratios.push_back(usable ? (double(control.value(*root)) - lower) / (double(upper) - lower) : 0.0);
    }
    for (size_t i = 0; i < std::size(kControls); ++i) {
        QSlider* slider = this->*kControls[i].slider;
        // A value of 1600 within 1500 to 1900 has the ratio 0.25. On a slider from 1 to 100 that
        // is 1 + 0.25 * 99 = 25.75, shown as 26, while the spin box shows 25. The two can
        // therefore differ slightly for the same value.
        const double position = slider->minimum() + ratios[i] * (slider->maximum() - slider->minimum());
        slider->setValue(ClampedPosition(position, slider->minimum(), slider->maximum()));
    }
    for (size_t i = 0; i < std::size(kControls); ++i)
        (this->*kControls[i].spin)->setValue(static_cast<float>(ratios[i] * 100.0));
}

// The full set-up also lists the avatar size files; this keeps the avatar
// list, the controls and their scroll areas in line with the scene.
void DialogAvatarEditor::UpdateAvatarSizeTab()
{
    // Clearing and refilling the combo box changes its current index, which would otherwise call
    // OnChangeAvatarRoot in the middle of the rebuild.
    DisconnectBodyShapeSignals();
    avatarSelectionComboBox->clear();
    Avatar* avatar = GetAvatar();
    AvatarRoot* current = GetCurrentAvatarRoot();
    if (avatar != nullptr && avatar->GetAvatarContainer() != nullptr) {
        int index = 0;
        for (Transformer* child : avatar->GetAvatarContainer()->GetChildren()) {
            if (auto* root = dynamic_cast<AvatarRoot*>(child)) {
                avatarSelectionComboBox->addItem(root->GetName());
                if (root == current)
                    avatarSelectionComboBox->setCurrentIndex(index);
            }
            ++index;
        }
    }
    // The same condition under which OnUpdateLengthAndFatnessUI does its work, so the areas are
    // enabled exactly when the controls in them are refreshed.
    const bool hasSizeData = current != nullptr && !current->GetCurrentBody().listBodyLengthMeasurement.empty();
    for (QScrollArea* area : {bodySpaceScrollArea, heightScrollArea, lengthScrollArea, widthScrollArea})
        area->setEnabled(hasSizeData);
    OnUpdateLengthAndFatnessUI();
    ConnectBodyShapeSignals();
}

void DialogAvatarEditor::OnChangeUnit(int index)
{
    static const int kUnits[] = {1, 2, 3, 4};
    // An index outside 0 to 3, such as the -1 a combo box reports when nothing is selected, keeps
    // the previous unit. The tab is still rebuilt.
    if (index >= 0 && index < 4)
        displayUnit = kUnits[index];
    UpdateAvatarSizeTab();
}

void DialogAvatarEditor::RefreshRender3D()
{
    if (Library* library = KqDialog::GetContext().library)
        library->RedrawViews();
}

void DialogAvatarEditor::SetBodyTypeButtonImages()
{
    const int level = GetScaleLevel();
    // Level 5 uses the largest icons and level 4 the middle size; every other level falls back to
    // 90 by 101.
    const QSize size = level == 5 ? QSize(180, 202) : level == 4 ? QSize(120, 135) : QSize(90, 101);
    const struct {
        QPushButton* button;
        const char* stem;
    } buttons[] = {{slimShortPushButton, "01SmallThin"},
                   {heavyShortPushButton, "02SmallHeavy"},
                   {slimTallPushButton, "03TallThin"},
                   {heavyTallPushButton, "04TallHeavy"}};
    for (const auto& entry : buttons) {
        // The level goes into the file name as well as the size. For level 4 the slim short button
        // loads pop_btn_img_avtsize_01SmallThin_4_Nor.png and its Sel and Over variants, so each
        // level in use needs its own set of images.
        const QString stem = QStringLiteral("pop_btn_img_avtsize_%1_%2_").arg(QLatin1String(entry.stem)).arg(level);
        QIcon icon;
        icon.addFile(stem + QStringLiteral("Nor.png"), size, QIcon::Normal, QIcon::Off);
        // The On state is what Qt draws for a checked button, so this image follows the setChecked
        // calls in ApplyBodyType.
        icon.addFile(stem + QStringLiteral("Sel.png"), size, QIcon::Normal, QIcon::On);
        icon.addFile(stem + QStringLiteral("Over.png"), size, QIcon::Active, QIcon::Off);
        entry.button->setIcon(icon);
        SetScaledIconSize(entry.button, 6, size);
    }
}

namespace {

// A body type's preset: short and slim are the table's first row and
// column, tall and heavy its last, whatever the table's size.
void ApplyBodyTypePreset(AvatarRoot& root, int type)
{
    const BodyMatrix& table = root.GetBodyMatrix();
    const size_t rows = table.size();
    // The first row stands for the width of the whole table, and front() is read only when a row
    // exists.
    const size_t columns = rows > 0 ? table.front().size() : 0;
    const bool tall = type / 2 != 0;
    const bool heavy = type % 2 != 0;
    // In a table of 3 rows and 5 columns, SLIM_TALL selects row 2 and column 0, and HEAVY_SHORT
    // selects row 0 and column 4.
    root.SetBodyPreset(tall && rows > 1 ? static_cast<unsigned>(rows - 1) : static_cast<unsigned>(tall),
                       heavy && columns > 1 ? static_cast<unsigned>(columns - 1) : static_cast<unsigned>(heavy), true);
}

} // namespace

// Applies a preset from code: it refreshes the controls and the view but, unlike ApplyBodyType,
// leaves the checked state of the buttons and the avatar's measures alone.
void DialogAvatarEditor::OnSetBody(BODYTYPE type)
{
    // An enum variable can hold a number outside its named values through a cast, so the range is
    // checked before the type is split into row and column.
    if (type < SLIM_SHORT || type > HEAVY_TALL)
        return;
    AvatarRoot* root = GetCurrentAvatarRoot();
    if (root == nullptr)
        return;
    ApplyBodyTypePreset(*root, type);
    DisconnectBodyShapeSignals();
    OnUpdateLengthAndFatnessUI();
    ConnectBodyShapeSignals();
    RefreshRender3D();
}

// Common path of the four preset buttons. Without a current avatar only the preset and control
// refresh are skipped; the buttons are still updated and the view redrawn.
void DialogAvatarEditor::ApplyBodyType(int type, QPushButton* button)
{
    if (AvatarRoot* root = GetCurrentAvatarRoot()) {
        ApplyBodyTypePreset(*root, type);
        DisconnectBodyShapeSignals();
        OnUpdateLengthAndFatnessUI();
        ConnectBodyShapeSignals();
        RefreshRender3D();
    }
    // Leaves the given button as the only one checked, even if the click had just toggled it off.
    // setChecked does not emit clicked(), so the click slots are not entered again.
    for (QPushButton* each : {slimShortPushButton, slimTallPushButton, heavyShortPushButton, heavyTallPushButton})
        each->setChecked(each == button);
    if (Avatar* avatar = GetAvatar())
        avatar->UpdateAllMeasures();
    // Redraws once more because the measures were updated after the redraw above.
    RefreshRender3D();
}

void DialogAvatarEditor::OnClickSlimShortPushButton()
{
    ApplyBodyType(SLIM_SHORT, slimShortPushButton);
}
void DialogAvatarEditor::OnClickHeavyShortPushButton()
{
    ApplyBodyType(HEAVY_SHORT, heavyShortPushButton);
}
void DialogAvatarEditor::OnClickSlimTallPushButton()
{
    ApplyBodyType(SLIM_TALL, slimTallPushButton);
}
void DialogAvatarEditor::OnClickHeavyTallPushButton()
{
    ApplyBodyType(HEAVY_TALL, heavyTallPushButton);
}

void DialogAvatarEditor::OnUpdateFromSlider(int /*position*/) {}

// The height and fatness slots are written out because their names start with OnSet and do not fit
// the OnUpdate pattern of the macro below.
void DialogAvatarEditor::OnSetHeightFromSlider(int s)
{
    ApplySliderPosition(kControls[kHeight], s);
}
void DialogAvatarEditor::OnSetFatnessFromSlider(int s)
{
    ApplySliderPosition(kControls[kFatness], s);
}
void DialogAvatarEditor::OnSetHeightFromSpin()
{
    ApplySpinValue(kControls[kHeight]);
}
void DialogAvatarEditor::OnSetFatnessFromSpin()
{
    ApplySpinValue(kControls[kFatness]);
}

// Defines both slots of one pair; the header must still declare each of them, since moc works from
// those declarations. The two names are separate for the shoulder pair, and Index picks the row of
// kControls.
#define QV_PAIR_SLOTS(SliderName, SpinName, Index)                                                                     \
    void DialogAvatarEditor::OnUpdate##SliderName##FromSlider(int s)                                                   \
    {                                                                                                                  \
        ApplySliderPosition(kControls[Index], s);                                                                      \
    }                                                                                                                  \
    void DialogAvatarEditor::OnUpdate##SpinName##FromSpin()                                                            \
    {                                                                                                                  \
        ApplySpinValue(kControls[Index]);                                                                              \
    }

// The index must belong to the same measurement as the names. A mismatch compiles, and the widget
// would then silently edit another row's value.
QV_PAIR_SLOTS(ToNeck, ToNeck, kToNeck)
QV_PAIR_SLOTS(ToWaist, ToWaist, kToWaist)
QV_PAIR_SLOTS(ToHip, ToHip, kToHip)
QV_PAIR_SLOTS(ToKnee, ToKnee, kToKnee)
QV_PAIR_SLOTS(NeckLength, NeckLength, kNeckLength)
QV_PAIR_SLOTS(ArmLength, ArmLength, kArmLength)
QV_PAIR_SLOTS(UpperArmLength, UpperArmLength, kUpperArmLength)
QV_PAIR_SLOTS(ShoulderWidth, ShoulderLength, kShoulder)
QV_PAIR_SLOTS(Head, Head, kHead)
QV_PAIR_SLOTS(Neck, Neck, kNeck)
QV_PAIR_SLOTS(UpperChest, UpperChest, kUpperChest)
QV_PAIR_SLOTS(Chest, Chest, kChest)
QV_PAIR_SLOTS(UpperBack, UpperBack, kUpperBack)
QV_PAIR_SLOTS(Waist, Waist, kWaist)
QV_PAIR_SLOTS(Hip, Hip, kHip)
QV_PAIR_SLOTS(Bicep, Bicep, kBicep)
QV_PAIR_SLOTS(Elbow, Elbow, kElbow)
QV_PAIR_SLOTS(Forearm, Forearm, kForearm)
QV_PAIR_SLOTS(Wrist, Wrist, kWrist)
QV_PAIR_SLOTS(Hand, Hand, kHand)
QV_PAIR_SLOTS(Thigh, Thigh, kThigh)
QV_PAIR_SLOTS(Knee, Knee, kKnee)
QV_PAIR_SLOTS(Calf, Calf, kCalf)
QV_PAIR_SLOTS(Ankle, Ankle, kAnkle)
QV_PAIR_SLOTS(Foot, Foot, kFoot)

#undef QV_PAIR_SLOTS

} // namespace Quilvane
