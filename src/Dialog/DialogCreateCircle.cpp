/*
 * Edits an ellipse by diameters, radii or circumference, together with the interval, angle and
 * number of its repeats. Width and height in millimetres are the state behind the form; the slot
 * of an edited size field updates them, writes the linked fields and calls UpdatePreview. The
 * preview replays the ellipse as a drag in the editor, from a press point to the current point of
 * the active tool, and then recomputes the offset between repeats. Proportions come from a ratio
 * that ShowLinkImage captures from the diameter fields. Changes made through the measure box come
 * back the other way, as a new centre.
 */
#include "Dialog/DialogCreateCircle.h"

#include <cmath>

#include "Dialog/ParameterFields.h"
#include "KqWidget/TitleBar.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kLeastDiameter = 1.3;
constexpr double kLargestDiameter = 10000.0;
constexpr double kLargestInterval = 10000.0;
// The interval follows the width until the user types one.
constexpr double kIntervalPerWidth = 1.5;
// Also the quarter turn in UpdateReplicate that converts compass angles, so a different default
// here would rotate the row of repeats too.
constexpr double kDefaultAngle = 90.0;
// The switch of the distance box of the shape tools.
constexpr int kMeasureBoxFeature = 82;
constexpr float kPickPixels = 6.0f;
constexpr unsigned int kPickFlags = Shape2D::kPickPoints | Shape2D::kPickLines | Shape2D::kPickInside;
const QSize kLinkImageSize(7, 17);
const QSize kHeadingMarkSize(3, 12);

const QString kConstrainedImage = QStringLiteral(":/Quilvanix/Resources/Common/img_ratio_1.svg");
const QString kFreeImage = QStringLiteral(":/Quilvanix/Resources/Common/img_ratio_2.svg");
const QString kHeadingMark = QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg");

} // namespace

DialogCreateCircle::DialogCreateCircle(const DialogContext& context, QWidget* parent, float size,
                                       const vec2& centrePoint, const QString& title, PatternEditor* patternEditor,
                                       bool constrainFlag)
    : KqDialog(context, parent)
    , width(size)
    , height(size)
    , centre(centrePoint)
    , constrain(constrainFlag)
{
    ui.setupUi(this);
    measure.Clear();
    if (!title.isEmpty())
        setWindowTitle(title);
    const Library* library = GetContext().library;

    using ParameterFields::PrepareLengthField;
    using ParameterFields::ShowLength;
    // The limits are those of a circle, pi times the diameter limits, so the circumference of an
    // allowed circle fits its field.
    PrepareLengthField(library, ui.lineEdit_Circumference, ui.UnitLabelCircumference, kLeastDiameter * kPiDouble,
                       kLargestDiameter * kPiDouble);
    PrepareLengthField(library, ui.lineEdit_DiameterWidth, ui.UnitLabelDiameterWidth, kLeastDiameter, kLargestDiameter);
    PrepareLengthField(library, ui.lineEdit_DiameterHeight, ui.UnitLabelDiameterHeight, kLeastDiameter,
                       kLargestDiameter);
    PrepareLengthField(library, ui.lineEdit_RadiusWidth, ui.UnitLabelRadiusWidth, kLeastDiameter / 2.0,
                       kLargestDiameter / 2.0);
    PrepareLengthField(library, ui.lineEdit_RadiusHeight, ui.UnitLabelRadiusHeight, kLeastDiameter / 2.0,
                       kLargestDiameter / 2.0);
    // The fields are filled while no slot is connected, so showing the starting size triggers no
    // recalculation.
    ShowLength(library, ui.lineEdit_DiameterWidth, width);
    ShowLength(library, ui.lineEdit_DiameterHeight, height);
    ShowLength(library, ui.lineEdit_RadiusWidth, width / 2.0);
    ShowLength(library, ui.lineEdit_RadiusHeight, height / 2.0);

    PrepareLengthField(library, ui.doubleSpinbox_Circle_Interval, ui.unitLabel_Circle_Interval, 0.0, kLargestInterval);
    // A width of 40 mm starts with an interval of 60 mm, which leaves half a width between
    // neighbours in a horizontal row.
    ShowLength(library, ui.doubleSpinbox_Circle_Interval, kIntervalPerWidth * width);
    // Cleared before OnChangeInterval is connected; from then on a change of the field that
    // reaches the slot counts as the user's own.
    intervalEdited = false;
    // The angle has as many decimals as the lengths.
    ui.doubleSpinbox_Circle_Angle->setDecimals(ui.lineEdit_DiameterWidth->decimals());
    ui.doubleSpinbox_Circle_Angle->setRange(-360.0, 360.0);
    ui.doubleSpinbox_Circle_Angle->setValue(kDefaultAngle);

    connect(ui.doubleSpinbox_Circle_Interval, &QDoubleSpinBox::valueChanged, this,
            &DialogCreateCircle::OnChangeInterval);
    connect(ui.doubleSpinbox_Circle_Angle, &QDoubleSpinBox::valueChanged, this, &DialogCreateCircle::OnChangeAngle);
    connect(ui.customSpinbox_Circle_NumberOfShapes, &QSpinBox::valueChanged, this,
            &DialogCreateCircle::OnChangeNumberOfShapes);

    SetScaledPixmap(ui.constrainProportions, kLinkImageSize, constrain ? kConstrainedImage : kFreeImage);
    BuildFrame(windowTitle());

    editor = patternEditor;
    // Needs the editor set just above. The measure box is not active yet, so this first pass
    // places the drag points and the repeat offset only.
    UpdatePreview(width, height);

    SetUpOkCancelButtons(ui.okButton, ui.cancelButton);
    connect(ui.lineEdit_DiameterWidth, &QDoubleSpinBox::valueChanged, this, &DialogCreateCircle::OnChangeDiameterWidth);
    connect(ui.lineEdit_DiameterHeight, &QDoubleSpinBox::valueChanged, this,
            &DialogCreateCircle::OnChangeDiameterHeight);
    connect(ui.lineEdit_RadiusWidth, &QDoubleSpinBox::valueChanged, this, &DialogCreateCircle::OnChangeRadiusWidth);
    connect(ui.lineEdit_RadiusHeight, &QDoubleSpinBox::valueChanged, this, &DialogCreateCircle::OnChangeRadiusHeight);
    connect(ui.constrainProportions, &ClickLabel::clicked, this, &DialogCreateCircle::SetConstrainProportions);

    // The dialog starts on the diameter entry, so the other two groups are disabled and act as
    // displays.
    EnableRadiusGroup(false);
    EnableCircumference(false);
    UpdateCircumference();
    connect(ui.lineEdit_Circumference, &QDoubleSpinBox::valueChanged, this, &DialogCreateCircle::OnChangeCircumference);
    connect(ui.NameRadioButtonDiameter, &QRadioButton::clicked, this,
            &DialogCreateCircle::OnClickedRadioButtonDiameter);
    connect(ui.NameRadioButtonRadius, &QRadioButton::clicked, this, &DialogCreateCircle::OnClickedRadioButtonRadius);
    connect(ui.NameRadioButtonCircumference, &QRadioButton::clicked, this,
            &DialogCreateCircle::OnClickedRadioButtonCircumference);

    // Comes after the first preview, so the drag points are already in place when the box takes
    // its first measure.
    SetupMeasureBox();

    FocusAndSelect(ui.lineEdit_DiameterWidth);
    InstallFilterOnChildFrames();
    SetScaledPixmap(ui.label_img, kHeadingMarkSize, kHeadingMark);
    SetScaledPixmap(ui.label_Repeat, kHeadingMarkSize, kHeadingMark);
}

DialogCreateCircle::~DialogCreateCircle() = default;

double DialogCreateCircle::ToMillimetres(double value) const
{
    return ParameterFields::FromDisplay(GetContext().library, value);
}

double DialogCreateCircle::ToDisplay(double millimetres) const
{
    return ParameterFields::ToDisplay(GetContext().library, millimetres);
}

// In millimetres, whatever unit the field shows; the angle below needs no such conversion.
double DialogCreateCircle::GetInterval() const
{
    return ToMillimetres(ui.doubleSpinbox_Circle_Interval->value());
}

double DialogCreateCircle::GetAngle() const
{
    return ui.doubleSpinbox_Circle_Angle->value();
}

void DialogCreateCircle::SetupMeasureBox()
{
    const Library* library = GetContext().library;
    // Only an inner ellipse lies on a pattern whose outline it can be
    // measured against.
    if (library == nullptr || !library->IsPlugInEnabled(kMeasureBoxFeature) || editor == nullptr ||
        editor->GetEditMode() != EditModeInternalEllipse) {
        ui.frame_Measure->DisconnectSignals();
        return;
    }
    ui.frame_Measure->setVisible(true);
    Camera* camera = Editor2D::GetActive2DCamera();
    // Turns the pick radius from pixels into pattern units, so that it covers the same distance on
    // screen at any zoom. Without a camera the number is used as it stands.
    const float tolerance = camera != nullptr ? camera->PixelsToWorld(kPickPixels) : kPickPixels;
    Shape2D* shape = editor->Pick(centre, tolerance, false, kPickFlags, camera, false);
    if (shape == nullptr)
        return;
    // The box gets the address of the dialog's own measure, so that member must stay in place for
    // as long as the box uses it.
    ui.frame_Measure->SetTarget(editor, shape->GetOwnerPattern(), &measure);
    ui.frame_Measure->UpdateMeasure();
    connect(ui.frame_Measure, &KqMeasureBox::ParentWidgetValueChanged, this,
            &DialogCreateCircle::OnChangeValueFromMeasure);
    // Set last, when the box has a target. If nothing was picked under the centre it stays unset
    // and UpdatePreview leaves the box alone.
    measureActive = true;
}

void DialogCreateCircle::UpdatePreview(float w, float h)
{
    if (editor != nullptr) {
        // The press point is the corner with the smallest x and largest y, and the current point
        // is the opposite one. A 40 by 20 ellipse centred at (100, 100) gives (80, 110) and (120,
        // 90).
        const vec2 press(centre.x - w / 2.0f, centre.y + h / 2.0f);
        editor->SetPressPoint(press);
        // The active tool may be of another kind; the cast then yields null and the current point
        // is left as it is.
        if (auto* ghost = dynamic_cast<PatternWindowGhostBase*>(Editor2D::GetCurrentTool()))
            ghost->SetCurrentPoint(vec2(press.x + w, press.y - h));
    }
    if (measureActive)
        ui.frame_Measure->UpdateMeasure();
    UpdateReplicate();
}

void DialogCreateCircle::UpdateReplicate()
{
    const double distance = GetInterval();
    // The angle is the row's direction on the compass: 90 along +x, 0 along +y.
    double theta = kDefaultAngle - GetAngle();
    // The field allows -360 to 360, so theta starts between -270 and 450 and one turn at most
    // brings it into 0 to 360. An angle of 180 gives -90, then 270, which points along -y.
    while (theta < 0.0)
        theta += 360.0;
    while (theta > 360.0)
        theta -= 360.0;
    const double radians = theta * kPiDouble / 180.0;
    // The step from one shape to the next, so an interval of 0 puts the repeats on top of each
    // other.
    replicateOffset =
        vec2(static_cast<float>(std::cos(radians) * distance), static_cast<float>(std::sin(radians) * distance));
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

void DialogCreateCircle::UpdateCircumference()
{
    const double w = ui.lineEdit_DiameterWidth->value();
    const double h = ui.lineEdit_DiameterHeight->value();
    // An approximation for ellipses that is exact for a circle, where it reduces to pi times the
    // diameter. It scales with its inputs, so display values can go in unconverted: 60 by 80 gives
    // pi * 70.71, about 222.1.
    ParameterFields::SetLinkedValue(ui.lineEdit_Circumference, kPiDouble * std::sqrt((w * w + h * h) / 2.0), this,
                                    &DialogCreateCircle::OnChangeCircumference);
}

void DialogCreateCircle::OnChangeDiameterWidth()
{
    // Skips text that is still incomplete or out of range, so a half-typed number does not resize
    // the ellipse.
    if (!ui.lineEdit_DiameterWidth->hasAcceptableInput())
        return;
    using ParameterFields::SetLinkedValue;
    const double w = ui.lineEdit_DiameterWidth->value();
    width = static_cast<float>(ToMillimetres(w));
    // The written field has a slot of its own that writes back to this one, so its slot is passed
    // along with the value.
    SetLinkedValue(ui.lineEdit_RadiusWidth, w / 2.0, this, &DialogCreateCircle::OnChangeRadiusWidth);
    if (constrain) {
        // Uses the captured ratio, not the one of the current fields, so rounding in the fields
        // does not build up over many edits. With a ratio of 0.5, a width of 60 gives a height of
        // 30.
        const double h = w * heightPerWidth;
        height = static_cast<float>(ToMillimetres(h));
        SetLinkedValue(ui.lineEdit_DiameterHeight, h, this, &DialogCreateCircle::OnChangeDiameterHeight);
        SetLinkedValue(ui.lineEdit_RadiusHeight, h / 2.0, this, &DialogCreateCircle::OnChangeRadiusHeight);
    }
    UpdateCircumference();
    // This write must not run OnChangeInterval: that slot sets intervalEdited, and the interval
    // would stop following after one change.
    if (!intervalEdited)
        SetLinkedValue(ui.doubleSpinbox_Circle_Interval, kIntervalPerWidth * ui.lineEdit_DiameterWidth->value(), this,
                       &DialogCreateCircle::OnChangeInterval);
    update();
    UpdatePreview(width, height);
}

void DialogCreateCircle::OnChangeDiameterHeight()
{
    if (!ui.lineEdit_DiameterHeight->hasAcceptableInput())
        return;
    using ParameterFields::SetLinkedValue;
    const double h = ui.lineEdit_DiameterHeight->value();
    height = static_cast<float>(ToMillimetres(h));
    SetLinkedValue(ui.lineEdit_RadiusHeight, h / 2.0, this, &DialogCreateCircle::OnChangeRadiusHeight);
    if (constrain) {
        // The inverse ratio is stored as well, so either side can lead without a division here.
        const double w = h * widthPerHeight;
        width = static_cast<float>(ToMillimetres(w));
        SetLinkedValue(ui.lineEdit_DiameterWidth, w, this, &DialogCreateCircle::OnChangeDiameterWidth);
        SetLinkedValue(ui.lineEdit_RadiusWidth, w / 2.0, this, &DialogCreateCircle::OnChangeRadiusWidth);
    }
    UpdateCircumference();
    update();
    UpdatePreview(width, height);
}

void DialogCreateCircle::OnChangeRadiusWidth()
{
    if (!ui.lineEdit_RadiusWidth->hasAcceptableInput())
        return;
    using ParameterFields::SetLinkedValue;
    const double r = ui.lineEdit_RadiusWidth->value();
    // The state holds diameters, so a typed radius is doubled; the preview and the accepted size
    // do not depend on which entry was used.
    width = static_cast<float>(2.0 * ToMillimetres(r));
    SetLinkedValue(ui.lineEdit_DiameterWidth, 2.0 * r, this, &DialogCreateCircle::OnChangeDiameterWidth);
    if (constrain) {
        // Radii stand in the same proportion as diameters, so the captured ratio applies
        // unchanged.
        const double other = r * heightPerWidth;
        SetLinkedValue(ui.lineEdit_RadiusHeight, other, this, &DialogCreateCircle::OnChangeRadiusHeight);
        height = static_cast<float>(2.0 * ToMillimetres(other));
        SetLinkedValue(ui.lineEdit_DiameterHeight, 2.0 * other, this, &DialogCreateCircle::OnChangeDiameterHeight);
    }
    UpdateCircumference();
    update();
    UpdatePreview(width, height);
}

void DialogCreateCircle::OnChangeRadiusHeight()
{
    if (!ui.lineEdit_RadiusHeight->hasAcceptableInput())
        return;
    using ParameterFields::SetLinkedValue;
    const double r = ui.lineEdit_RadiusHeight->value();
    height = static_cast<float>(2.0 * ToMillimetres(r));
    SetLinkedValue(ui.lineEdit_DiameterHeight, 2.0 * r, this, &DialogCreateCircle::OnChangeDiameterHeight);
    if (constrain) {
        const double other = r * widthPerHeight;
        SetLinkedValue(ui.lineEdit_RadiusWidth, other, this, &DialogCreateCircle::OnChangeRadiusWidth);
        width = static_cast<float>(2.0 * ToMillimetres(other));
        SetLinkedValue(ui.lineEdit_DiameterWidth, 2.0 * other, this, &DialogCreateCircle::OnChangeDiameterWidth);
    }
    UpdateCircumference();
    update();
    UpdatePreview(width, height);
}

void DialogCreateCircle::OnChangeCircumference()
{
    if (!ui.lineEdit_Circumference->hasAcceptableInput())
        return;
    using ParameterFields::SetLinkedValue;
    // The typed length goes round an ellipse of the ratio captured when
    // this entry was chosen.
    const double c = ui.lineEdit_Circumference->value();
    const double a = heightPerWidth;
    // Solves the formula of UpdateCircumference for the width, with h = a * w. For a = 80 / 60 and
    // c = 222.1 the root is 0.8485 and c / pi is 70.7, which gives back 60 and then 80.
    const double w = std::sqrt(2.0 / (a * a + 1.0)) * c / kPiDouble;
    const double h = w * a;
    width = static_cast<float>(ToMillimetres(w));
    height = static_cast<float>(ToMillimetres(h));
    // UpdateCircumference is left out here, as it would overwrite the number being typed with a
    // recalculated one.
    SetLinkedValue(ui.lineEdit_DiameterHeight, h, this, &DialogCreateCircle::OnChangeDiameterHeight);
    SetLinkedValue(ui.lineEdit_DiameterWidth, w, this, &DialogCreateCircle::OnChangeDiameterWidth);
    SetLinkedValue(ui.lineEdit_RadiusHeight, h / 2.0, this, &DialogCreateCircle::OnChangeRadiusHeight);
    SetLinkedValue(ui.lineEdit_RadiusWidth, w / 2.0, this, &DialogCreateCircle::OnChangeRadiusWidth);
    update();
    UpdatePreview(width, height);
}

void DialogCreateCircle::EnableDiameterGroup(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.lineEdit_DiameterWidth, ui.lineEdit_DiameterHeight,
                                                           ui.NameLabelDiameterWidth, ui.NameLabelDiameterHeight,
                                                           ui.UnitLabelDiameterWidth, ui.UnitLabelDiameterHeight})
        widget->setEnabled(on);
}

void DialogCreateCircle::EnableRadiusGroup(bool on)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.lineEdit_RadiusWidth, ui.lineEdit_RadiusHeight, ui.NameLabelRadiusWidth,
                                         ui.NameLabelRadiusHeight, ui.UnitLabelRadiusWidth, ui.UnitLabelRadiusHeight})
        widget->setEnabled(on);
}

void DialogCreateCircle::EnableCircumference(bool on)
{
    ui.lineEdit_Circumference->setEnabled(on);
    ui.UnitLabelCircumference->setEnabled(on);
}

void DialogCreateCircle::FocusAndSelect(QDoubleSpinBox* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void DialogCreateCircle::OnClickedRadioButtonDiameter()
{
    EnableDiameterGroup(true);
    EnableRadiusGroup(false);
    EnableCircumference(false);
    FocusAndSelect(ui.lineEdit_DiameterWidth);
    // Besides the picture, this captures the ratio afresh when the sides are linked, and brings
    // the picture back in line with the flag after the circumference entry.
    ShowLinkImage(constrain);
}

void DialogCreateCircle::OnClickedRadioButtonRadius()
{
    EnableRadiusGroup(true);
    EnableDiameterGroup(false);
    EnableCircumference(false);
    FocusAndSelect(ui.lineEdit_RadiusWidth);
    ShowLinkImage(constrain);
}

void DialogCreateCircle::OnClickedRadioButtonCircumference()
{
    // A circumference keeps the ratio whether or not the sides are linked.
    ShowLinkImage(true);
    EnableCircumference(true);
    EnableDiameterGroup(false);
    EnableRadiusGroup(false);
    FocusAndSelect(ui.lineEdit_Circumference);
}

void DialogCreateCircle::SetConstrainProportions()
{
    // The circumference entry depends on a fixed ratio, so the link cannot be switched while it is
    // chosen.
    if (ui.NameRadioButtonCircumference->isChecked())
        return;
    constrain = !constrain;
    ShowLinkImage(constrain);
}

// Capturing happens here, when the link is switched on or an entry is chosen, and not while a size
// is typed. Passing false changes the picture but leaves the last ratios in place.
void DialogCreateCircle::ShowLinkImage(bool constrained)
{
    if (constrained) {
        const double w = ui.lineEdit_DiameterWidth->value();
        const double h = ui.lineEdit_DiameterHeight->value();
        // The fields' minimum keeps both above zero.
        if (w > 0.0 && h > 0.0) {
            widthPerHeight = w / h;
            heightPerWidth = h / w;
        }
    }
    SetScaledPixmap(ui.constrainProportions, kLinkImageSize, constrained ? kConstrainedImage : kFreeImage);
}

void DialogCreateCircle::OnChangeInterval()
{
    intervalEdited = true;
    UpdateReplicate();
}

void DialogCreateCircle::OnChangeAngle()
{
    UpdateReplicate();
}

void DialogCreateCircle::OnChangeNumberOfShapes()
{
    // The count does not enter the offset; UpdateReplicate is called for its redraw of the views.
    replicateCount = ui.customSpinbox_Circle_NumberOfShapes->value();
    UpdateReplicate();
}

void DialogCreateCircle::OnChangeValueFromMeasure()
{
    if (editor == nullptr)
        return;
    const vec2 press = editor->GetPressPoint();
    // Takes the centre as the midpoint of the drag corners, the reverse of UpdatePreview: (80,
    // 110) and (120, 90) give (100, 100). Without it, the next size edit would place the ellipse
    // around the old centre.
    if (auto* ghost = dynamic_cast<PatternWindowGhostBase*>(Editor2D::GetCurrentTool()))
        centre = (press + ghost->GetCurrentPoint()) * 0.5f;
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

} // namespace Quilvane
