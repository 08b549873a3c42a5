/*
 * Runs the form for a rectangle's size and its row of copies, and keeps the running tool's ghost
 * in step with the fields. The constructor fills the fields, reads them back into the members,
 * places the ghost's four corners and then connects the size fields. An edit of either side
 * adjusts the linked fields, then goes through SetValue, which stores millimetres and moves the
 * ghost through UpdatePreview. UpdateReplicate derives the copies' interval and direction from
 * their own fields. The ghost belongs to the view's current tool, so it is looked up at each use
 * and may be absent.
 */
#include "Dialog/DialogCreateRectangle.h"

#include <QPixmap>

#include "Dialog/ParameterFields.h"
#include "KqWidget/KqMeasureBox.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "ui_DialogCreateRectangle.h"

namespace Quilvane {

namespace {

constexpr double kLeastSide = 1.3;
constexpr double kLargestLength = 10000.0;
// Serves both as the Angle field's first value and as the base UpdateReplicate subtracts that
// field from, so changing it would also turn the direction of the copies.
constexpr double kDefaultAngle = 90.0;
// Copies start one and a half widths apart, so that they do not touch.
constexpr double kIntervalPerWidth = 1.5;
// The measure-box feature switch.
constexpr int kMeasureBoxFeature = 82;
constexpr float kPickPixels = 6.0f;
constexpr unsigned int kMeasurePickFlags = 21;
const QSize kHeadingMarkSize(3, 12);
const QSize kRatioImageSize(7, 17);

} // namespace

// Values go into the fields before the signals are connected, so that filling the form does not
// count as editing and run the handlers.
DialogCreateRectangle::DialogCreateRectangle(const DialogContext& context, QWidget* parent, const QString& title,
                                             PatternEditor* patternEditor, float initialWidth, float initialHeight,
                                             bool constrainOn, const vec2* position, bool usePosition, int mode)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_CreateRect>())
{
    ui->setupUi(this);
    measure.Clear();
    const Library* library = GetContext().library;

    if (!title.isEmpty())
        setWindowTitle(title);
    useMode = mode;
    // Hides the frame but leaves its fields in use: UpdateReplicate still reads them in this mode.
    if (useMode == 1)
        ui->frame_Replicate->hide();

    for (QDoubleSpinBox* field : {ui->RectWidth, ui->RectHeight})
        field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    ParameterFields::PrepareLengthField(library, ui->RectWidth, ui->WidthUnitLabel, kLeastSide, kLargestLength);
    ParameterFields::PrepareLengthField(library, ui->RectHeight, ui->HeightUnitLabel, kLeastSide, kLargestLength);
    ParameterFields::ShowLength(library, ui->RectWidth, initialWidth);
    ParameterFields::ShowLength(library, ui->RectHeight, initialHeight);
    // Read back from the fields, so that the members hold what the fields accepted, not the raw
    // arguments.
    width = ParameterFields::ReadLength(library, ui->RectWidth);
    height = ParameterFields::ReadLength(library, ui->RectHeight);
    // Taken whether or not the sides are linked, so that a dialog opened with the link on has its
    // ratio: 60 by 40 gives 1.5 and about 0.667.
    if (width > 0.0 && height > 0.0) {
        widthPerHeight = width / height;
        heightPerWidth = height / width;
    }

    ParameterFields::PrepareLengthField(library, ui->doubleSpinbox_Interval, ui->unitLabel_Interval, 0.0,
                                        kLargestLength);
    ParameterFields::ShowLength(library, ui->doubleSpinbox_Interval, kIntervalPerWidth * width);
    intervalEdited = false;
    // Decimals and range come before the value, since a spin box rounds and clamps whatever it is
    // given.
    ui->doubleSpinbox_Angle->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    ui->doubleSpinbox_Angle->setRange(-360.0, 360.0);
    ui->doubleSpinbox_Angle->setValue(kDefaultAngle);
    connect(ui->doubleSpinbox_Interval, &QDoubleSpinBox::valueChanged, this, &DialogCreateRectangle::OnChangeInterval);
    connect(ui->doubleSpinbox_Angle, &QDoubleSpinBox::valueChanged, this, &DialogCreateRectangle::OnChangeAngle);
    connect(ui->customSpinbox_NumberOfShapes, &QSpinBox::valueChanged, this,
            &DialogCreateRectangle::OnChangeNumberOfShapes);

    BuildFrame(windowTitle());

    constrain = constrainOn;
    editor = patternEditor;
    if (editor != nullptr) {
        const vec2 center = usePosition && position != nullptr ? *position : editor->GetPressPoint();
        if (PatternWindowGhostBase* ghost = Ghost()) {
            const float w = static_cast<float>(width) / 2.0f;
            const float h = static_cast<float>(height) / 2.0f;
            ghost->SetPoints({vec2(center.x - w, center.y - h), vec2(center.x + w, center.y - h),
                              vec2(center.x + w, center.y + h), vec2(center.x - w, center.y + h)});
            ghost->SetPointTypes(std::vector<int32_t>(4, PatternWindowGhostBase::kCornerPoint));
        }
    }
    ShowRatioImage();
    UpdateReplicate();

    // accept() runs first: SetValue then stores what the fields show at OK.
    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
    connect(ui->okButton, &QPushButton::clicked, this, &DialogCreateRectangle::SetValue);
    connect(ui->RectWidth, &QDoubleSpinBox::valueChanged, this, &DialogCreateRectangle::OnChangeWidth);
    connect(ui->RectHeight, &QDoubleSpinBox::valueChanged, this, &DialogCreateRectangle::OnChangeHeight);
    connect(ui->constrainProportions, &ClickLabel::clicked, this, &DialogCreateRectangle::SetConstrainProportions);

    SetUpMeasureBox(usePosition);

    ui->RectWidth->setFocus(Qt::OtherFocusReason);
    ui->RectWidth->selectAll();
    InstallFilterOnChildFrames();
    SetScaledPixmap(ui->label_Size, kHeadingMarkSize,
                    QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg"));
    SetScaledPixmap(ui->label_Repeat, kHeadingMarkSize,
                    QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg"));
    adjustSize();
}

DialogCreateRectangle::~DialogCreateRectangle()
{
    // The preview goes with the dialog.
    if (editor != nullptr) {
        if (PatternWindowGhostBase* ghost = Ghost())
            ghost->ClearPoints();
    }
}

PatternWindowGhostBase* DialogCreateRectangle::Ghost() const
{
    const Library* library = GetContext().library;
    PatternWindowHost* view = library != nullptr ? library->GetView2D() : nullptr;
    return view != nullptr ? dynamic_cast<PatternWindowGhostBase*>(view->GetCurrentTool()) : nullptr;
}

// Shows the measure box for the two edit modes named below, and aims it at the pattern owning the
// shape under the press point, or at that shape itself if it has no owner. Finding no shape leaves
// the box shown but without a target.
void DialogCreateRectangle::SetUpMeasureBox(bool usePosition)
{
    Library* library = GetContext().library;
    KqMeasureBox* box = ui->frame_Measure;
    const int mode = editor != nullptr ? editor->GetEditMode() : 0;
    if (library == nullptr || editor == nullptr || !library->IsPlugInEnabled(kMeasureBoxFeature) || usePosition ||
        (mode != EditModeInternalRectangle && mode != EditModePlaceGraphic)) {
        box->DisconnectSignals();
        return;
    }
    box->show();
    Shape2D* shape = editor->Pick(editor->GetPressPoint(), Editor2D::PixelsToMillimetresAtLeast(kPickPixels), false,
                                  kMeasurePickFlags, Editor2D::GetActive2DCamera(), false);
    if (shape == nullptr)
        return;
    Shape2D* pattern = shape->GetOwnerPattern();
    box->SetTarget(editor, pattern != nullptr ? pattern : shape, &measure);
    box->UpdateMeasure();
}

void DialogCreateRectangle::SetValue()
{
    const Library* library = GetContext().library;
    width = ParameterFields::ReadLength(library, ui->RectWidth);
    height = ParameterFields::ReadLength(library, ui->RectHeight);
    UpdatePreview(width, height);
    if (library != nullptr && library->IsPlugInEnabled(kMeasureBoxFeature))
        ui->frame_Measure->UpdateMeasure();
}

void DialogCreateRectangle::UpdatePreview(double w, double h)
{
    // The copies follow an interval written silently from the width, with
    // or without a preview to show them.
    UpdateReplicate();
    if (editor == nullptr)
        return;
    PatternWindowGhostBase* ghost = Ghost();
    // The corners are written by index below, so a ghost with another number of points is left
    // alone.
    if (ghost == nullptr || ghost->GetPoints().size() != 4)
        return;
    // The corners lie half a side each way from the press point: a press at (100, 50) with 40 by
    // 20 gives (80, 40), (120, 40), (120, 60) and (80, 60).
    const vec2 press = editor->GetPressPoint();
    const float hw = static_cast<float>(w) / 2.0f;
    const float hh = static_cast<float>(h) / 2.0f;
    std::vector<vec2>& points = ghost->GetPoints();
    points[0] = vec2(press.x - hw, press.y - hh);
    points[1] = vec2(press.x + hw, press.y - hh);
    points[2] = vec2(press.x + hw, press.y + hh);
    points[3] = vec2(press.x - hw, press.y + hh);
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

// With the link on, the height is derived from the typed width; until the user edits the interval
// it follows too, so a width of 40 puts 60 there. Both are written without running their own
// handlers, which would otherwise send the height back to the width and mark the interval as
// edited.
void DialogCreateRectangle::OnChangeWidth()
{
    if (constrain)
        ParameterFields::SetLinkedValue(ui->RectHeight, ui->RectWidth->value() * heightPerWidth, this,
                                        &DialogCreateRectangle::OnChangeHeight);
    if (!intervalEdited)
        ParameterFields::SetLinkedValue(ui->doubleSpinbox_Interval, kIntervalPerWidth * ui->RectWidth->value(), this,
                                        &DialogCreateRectangle::OnChangeInterval);
    SetValue();
}

void DialogCreateRectangle::OnChangeHeight()
{
    if (constrain)
        ParameterFields::SetLinkedValue(ui->RectWidth, ui->RectHeight->value() * widthPerHeight, this,
                                        &DialogCreateRectangle::OnChangeWidth);
    SetValue();
}

// Turning the link on freezes the ratio the fields show at that moment; turning it off changes no
// size. Both fields share the display unit, so the ratio needs no conversion.
void DialogCreateRectangle::SetConstrainProportions()
{
    constrain = !constrain;
    if (constrain) {
        const double w = ui->RectWidth->value();
        const double h = ui->RectHeight->value();
        // The fields' minimum keeps both sides positive.
        if (w > 0.0 && h > 0.0) {
            widthPerHeight = w / h;
            heightPerWidth = h / w;
        }
    }
    ShowRatioImage();
}

void DialogCreateRectangle::ShowRatioImage()
{
    SetScaledPixmap(ui->constrainProportions, kRatioImageSize,
                    constrain ? QStringLiteral(":/Quilvanix/Resources/Common/img_ratio_1.svg")
                              : QStringLiteral(":/Quilvanix/Resources/Common/img_ratio_2.svg"),
                    false, true);
}

void DialogCreateRectangle::OnChangeInterval()
{
    // Set for the rest of the dialog's life: from here on a new width leaves the interval alone.
    intervalEdited = true;
    UpdateReplicate();
}

void DialogCreateRectangle::OnChangeAngle()
{
    UpdateReplicate();
}

void DialogCreateRectangle::OnChangeNumberOfShapes()
{
    if (editor == nullptr)
        return;
    copyCount = ui->customSpinbox_NumberOfShapes->value();
    UpdateReplicate();
}

void DialogCreateRectangle::UpdateReplicate()
{
    copyInterval = ParameterFields::ReadLength(GetContext().library, ui->doubleSpinbox_Interval);
    // Turns clockwise from up into counter-clockwise from +x, and wraps into 0 up to but not
    // including 360: 90 gives 0, 0 gives 90, and 180 gives -90, then 270. The field's range of
    // -360 to 360 makes the raw value -270 to 450, so one turn is enough either way.
    double direction = kDefaultAngle - ui->doubleSpinbox_Angle->value();
    while (direction < 0.0)
        direction += 360.0;
    while (direction >= 360.0)
        direction -= 360.0;
    copyDirection = direction;
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

} // namespace Quilvane
