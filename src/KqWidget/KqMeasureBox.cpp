/*
 * Shows how far a shape or point lies from the pattern outline in four directions, and moves it
 * when one of these lengths is typed. SetTarget binds the editor, the shape and the measure;
 * UpdateMeasure then has BuildMeasure measure what the edit mode calls for and ShowLengths fill
 * the fields. A typed value runs through OnValueChanged, which limits it, and ApplyLength, which
 * moves the points or the selection and calls UpdateMeasure again. Lengths are millimetres inside
 * and display units in the fields, and outlineMode selects the kind of length used throughout.
 */
#include "KqWidget/KqMeasureBox.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "KqWidget/KqSubFrame.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/EllipsePoints.h"
#include "Source/Common/TextUtility.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The numbers are the directions Measure2D takes and the index order of the field array in
// OnValueChanged; opposite sides must stay two apart for PartnerOf.
constexpr int kUp = 0;
constexpr int kLeft = 1;
constexpr int kDown = 2;
constexpr int kRight = 3;
// Nothing is placed nearer than this to a pattern's outline.
constexpr float kEdgeGap = 0.6f;
constexpr float kPickPixels = 6.0f;
// Shorter moves have no direction to go along.
constexpr float kLeastMove = 1e-5f;
constexpr unsigned int kPickFlags = Shape2D::kPickLines | Shape2D::kPickInside;
const QSize kFieldSize(82, 22);

QString Tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

int PartnerOf(int direction)
{
    // Up, 0, gives 2, down; right, 3, gives 5 % 4 = 1, left.
    return (direction + 2) % 4;
}

// Modes whose preview is made from the ghost's points. The ellipse is tested apart, as its outline
// is computed from the press and current points.
bool IsShapePlacingMode(int mode)
{
    return mode == EditModeDart || mode == EditModeInternalRectangle || mode == EditModePlaceGraphic;
}

// In these modes only the ghost's current point is measured and moved.
bool IsPasteMode(int mode)
{
    return mode == 19 || mode == 45 || mode == 46 || mode == 47 || mode == 64;
}

bool IsEditMode(int mode)
{
    return mode == 9 || mode == 16 || mode == 21 || mode == 40;
}

PatternWindowGhostBase* Ghost()
{
    // Null when no tool is active or the tool isn't a ghost, so callers test it before use.
    return dynamic_cast<PatternWindowGhostBase*>(Editor2D::GetCurrentTool());
}

Shape2D* PatternOf(Shape2D* shape)
{
    if (shape == nullptr)
        return nullptr;
    // An inner shape answers with its owner; a shape without one counts as the pattern itself.
    Shape2D* pattern = shape->GetOwnerPattern();
    return pattern != nullptr ? pattern : shape;
}

Shape2D* PickAt(PatternEditor* editor, const vec2& point)
{
    Camera* camera = Editor2D::GetActive2DCamera();
    const float tolerance = camera != nullptr ? camera->PixelsToWorld(kPickPixels) : kPickPixels;
    return editor->Pick(point, tolerance, false, kPickFlags, camera, false);
}

double ToDisplay(double millimetres)
{
    const Library* library = Library::GetInstance();
    return library != nullptr ? library->ToDisplayUnit(static_cast<float>(millimetres)) : millimetres;
}

float FromDisplay(double value)
{
    const Library* library = Library::GetInstance();
    return library != nullptr ? library->FromDisplayUnit(static_cast<float>(value)) : static_cast<float>(value);
}

void Redraw()
{
    if (Library* library = Library::GetInstance())
        library->RedrawViews();
}

} // namespace

KqMeasureBox::KqMeasureBox(QWidget* parent)
    : KqOutterFrame(parent)
    , KqResizingWidgetInterface(this)
    , parentWidget(parent)
{
    // The fields come first, since ConnectSignals skips null ones; connecting last keeps the start
    // values from being taken as input.
    SetupUi();
    editor = nullptr;
    targetShape = nullptr;
    measure = nullptr;
    outlineMode = false;
    ConnectSignals();
    hide();
}

KqMeasureBox::~KqMeasureBox()
{
    // Puts back the feedback switch that SetTarget turned on. The editor isn't owned here and must
    // outlive the box.
    DisconnectSignals();
    if (editor != nullptr)
        editor->SetViewSwitch(PatternEditor::kMeasureFeedback, savedFeedback);
}

void KqMeasureBox::SetupUi()
{
    // A null boxLayout after this block means the frame has some other kind of layout; the end of
    // the method then appends the two parts instead of inserting them on top.
    auto* boxLayout = qobject_cast<QVBoxLayout*>(layout());
    if (layout() == nullptr) {
        boxLayout = new QVBoxLayout(this);
        boxLayout->setContentsMargins(10, 10, 10, 10);
    }

    auto* titleLayout = new QHBoxLayout();
    titleLayout->setObjectName(QStringLiteral("titleLayout"));
    titleLayout->setSpacing(6);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgLabel"));
    SetScaledPixmap(icon, QSize(3, 12), QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg"), false,
                    true);
    titleLayout->addWidget(icon);
    auto* title = new QLabel(Tr("Position"), this);
    title->setObjectName(QStringLiteral("Main_label"));
    QFont font = title->font();
    font.setPointSize(9);
    font.setBold(true);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    titleLayout->addWidget(title);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* inner = new KqSubFrame(this);
    inner->setObjectName(QStringLiteral("frame_Sub"));
    inner->setFrameShape(QFrame::StyledPanel);
    inner->setFrameShadow(QFrame::Raised);
    auto* mainRow = new QHBoxLayout(inner);

    auto* radioColumn = new QVBoxLayout();
    outlineButton = new QRadioButton(Tr("Outline"), inner);
    outlineButton->setObjectName(QStringLiteral("outLine_radioButton"));
    // Both buttons have the same parent, so Qt lets only one of them be checked.
    outlineButton->setChecked(true);
    centerButton = new QRadioButton(Tr("Center"), inner);
    centerButton->setObjectName(QStringLiteral("center_radioButton"));
    for (QRadioButton* button : {outlineButton, centerButton}) {
        button->setMinimumSize(kFieldSize);
        button->setMaximumSize(kFieldSize);
        radioColumn->addWidget(button);
    }
    radioColumn->addItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mainRow->addLayout(radioColumn);

    const Library* library = Library::GetInstance();
    const int decimals = library != nullptr ? library->GetUnitDecimals() : 1;
    const QString unit = library != nullptr ? library->GetUnitName() : QStringLiteral("mm");
    auto* valueColumn = new QVBoxLayout();
    // The name "Left" yields Left_label, Left_Length and Left_Length_label; OnValueChanged
    // recognises the sender by the middle one, so the field names must stay distinct.
    auto addRow = [&](const char* caption, const char* name) {
        auto* row = new QHBoxLayout();
        auto* label = new QLabel(Tr(caption), inner);
        label->setObjectName(QStringLiteral("%1_label").arg(QLatin1String(name)));
        row->addWidget(label);
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        auto* field = new QDoubleSpinBox(inner);
        field->setObjectName(QStringLiteral("%1_Length").arg(QLatin1String(name)));
        field->setMinimumSize(kFieldSize);
        field->setMaximumSize(kFieldSize);
        // Qt's default maximum is only 99.99; ShowLengths later narrows the range to the present
        // measurement.
        field->setMaximum(1000000000.0);
        field->setValue(0.0);
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setDecimals(decimals);
        field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        row->addWidget(field);
        auto* unitLabel = new QLabel(unit, inner);
        unitLabel->setObjectName(QStringLiteral("%1_Length_label").arg(QLatin1String(name)));
        row->addWidget(unitLabel);
        valueColumn->addLayout(row);
        return field;
    };
    leftLength = addRow("Left", "Left");
    rightLength = addRow("Right", "Right");
    upLength = addRow("Up", "Up");
    downLength = addRow("Down", "Down");
    mainRow->addLayout(valueColumn);

    if (boxLayout != nullptr) {
        boxLayout->insertLayout(0, titleLayout);
        boxLayout->insertWidget(1, inner);
    } else {
        layout()->addItem(titleLayout);
        layout()->addWidget(inner);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setContentsMargins(10, 0, 10, 10);
}

void KqMeasureBox::ConnectSignals()
{
    // Repeated calls add nothing: a unique connection isn't made twice.
    for (QDoubleSpinBox* field : {upLength, leftLength, downLength, rightLength}) {
        if (field != nullptr)
            connect(field, &QDoubleSpinBox::valueChanged, this, &KqMeasureBox::OnValueChanged, Qt::UniqueConnection);
    }
    for (QRadioButton* button : {outlineButton, centerButton}) {
        if (button != nullptr)
            connect(button, &QRadioButton::clicked, this, &KqMeasureBox::OnClickedRadioButton, Qt::UniqueConnection);
    }
}

void KqMeasureBox::DisconnectSignals()
{
    for (QDoubleSpinBox* field : {upLength, leftLength, downLength, rightLength}) {
        if (field != nullptr)
            disconnect(field, &QDoubleSpinBox::valueChanged, this, &KqMeasureBox::OnValueChanged);
    }
    for (QRadioButton* button : {outlineButton, centerButton}) {
        if (button != nullptr)
            disconnect(button, &QRadioButton::clicked, this, &KqMeasureBox::OnClickedRadioButton);
    }
}

void KqMeasureBox::SetTarget(PatternEditor* boundEditor, Shape2D* shape, Measure2D* boundMeasure)
{
    editor = boundEditor;
    targetShape = shape;
    measure = boundMeasure;
    if (editor == nullptr)
        return;
    // Read before the switch is turned on, or the destructor would restore the wrong setting.
    savedFeedback = editor->IsMeasureFeedbackOn();
    editor->SetViewSwitch(PatternEditor::kMeasureFeedback, true);
    const int mode = editor->GetEditMode();
    if (IsShapePlacingMode(mode) || mode == EditModeInternalEllipse) {
        // Starts with the lengths from the outline. outlineMode is only raised in this method, so
        // the other cases keep the value it had.
        outlineMode = true;
    } else if (mode == 9 || mode == 21 || mode == 40) {
        Shape2D* current = editor->GetCurrentShape();
        if (current != nullptr && current->IsWhollySelected(true) && current->GetLineList().IsClosed())
            outlineMode = true;
    }
}

// For cases without a choice between outline and centre. The class doesn't show the buttons again.
void KqMeasureBox::HideRadioButtons()
{
    outlineButton->hide();
    centerButton->hide();
}

// Picks what to measure by edit mode and returns false when there is nothing yet, in which case
// the fields keep their last numbers. The order matters: edit modes are settled before a ghost is
// required, and the last part serves the modes not named before, measuring the newest drawn point.
// The caller must have checked editor and measure.
bool KqMeasureBox::BuildMeasure()
{
    const int mode = editor->GetEditMode();
    PatternWindowGhostBase* ghost = Ghost();
    if (IsShapePlacingMode(mode) || mode == EditModeInternalEllipse) {
        if (ghost == nullptr || ghost->GetPoints().empty())
            return false;
        std::unique_ptr<Shape2D> preview;
        if (mode == EditModeInternalEllipse) {
            // The circle tool centres on the press point.
            std::vector<vec2> points;
            std::vector<int32_t> types;
            BuildEllipsePoints(editor->GetPressPoint(), ghost->GetCurrentPoint(), points, types,
                               Editor2D::IsModifierHeld(PatternWindowAction::kShiftHeld));
            if (points.empty())
                return false;
            preview = PatternWindowGhostBase::MakePreviewShape(points, types, true);
        } else {
            preview = PatternWindowGhostBase::MakePreviewShape(ghost->GetPoints(), ghost->GetPointTypes(), true);
        }
        if (!preview)
            return false;
        // The preview is a temporary shape that ends with this block; it is given the target's
        // pattern, or null without a target.
        preview->SetOwnerPattern(PatternOf(targetShape));
        // A dart is measured at its press point, other previews at their centre, so ApplyLength
        // has to move the press point along with the ghost's points.
        if (mode == EditModeDart)
            measure->BuildForPoint(preview.get(), editor->GetPressPoint(), true);
        else
            measure->BuildForShapeCenter(preview.get(), true);
        return true;
    }
    if (IsEditMode(mode)) {
        Shape2D* current = editor->GetCurrentShape();
        if (current == nullptr)
            return false;
        if (!current->IsWhollySelected(true))
            return false;
        if (!current->GetLineList().IsClosed())
            HideRadioButtons();
        measure->BuildForShapeCenter(current, true);
        return true;
    }
    if (ghost == nullptr)
        return false;
    if (IsPasteMode(mode)) {
        // Picked anew on each update, as the point may have moved over another pattern; the
        // drawing modes below keep a target once they have one.
        targetShape = PickAt(editor, ghost->GetCurrentPoint());
        HideRadioButtons();
        measure->BuildForShapeAt(targetShape, ghost->GetCurrentPoint(), true);
        return true;
    }
    if (ghost->GetPoints().empty())
        return false;
    const vec2 point = ghost->GetPoints().back();
    if (targetShape == nullptr)
        targetShape = PickAt(editor, point);
    HideRadioButtons();
    measure->BuildForShapeAt(targetShape, point, true);
    return true;
}

void KqMeasureBox::UpdateMeasure()
{
    if (editor == nullptr || measure == nullptr)
        return;
    if (!BuildMeasure())
        return;
    ShowLengths();
}

void KqMeasureBox::ShowLengths()
{
    const Library* library = Library::GetInstance();
    const int decimals = library != nullptr ? library->GetUnitDecimals() : 1;
    float lengths[4];
    for (int d = 0; d < 4; ++d)
        lengths[d] = measure->GetLength(d, outlineMode);
    // Moving along an axis trades one length for the other, so the sum is the range: left 30 and
    // right 70 let either field go up to 100.
    const float horizontal = lengths[kLeft] + lengths[kRight];
    const float vertical = lengths[kUp] + lengths[kDown];

    // setMaximum and setMinimum can emit valueChanged too when they cut the value, so the signals
    // are off before the range is touched.
    DisconnectSignals();
    auto show = [&](QDoubleSpinBox* field, float length, float span) {
        const double shown = ToDisplay(length);
        field->setMaximum(ToDisplay(span));
        // In a span of 0.4 a minimum of 0.6 would lie above the maximum and push it up, so narrow
        // spans start at 0.
        field->setMinimum(span > kEdgeGap ? ToDisplay(kEdgeGap) : 0.0);
        // Typed digits stay while they still name the present length.
        const bool keep = field->value() == RoundFloat(static_cast<float>(shown), decimals) &&
                          field->value() < ToDisplay(span - kEdgeGap);
        if (!keep)
            field->setValue(shown);
    };
    show(leftLength, lengths[kLeft], horizontal);
    show(rightLength, lengths[kRight], horizontal);
    show(upLength, lengths[kUp], vertical);
    show(downLength, lengths[kDown], vertical);
    ConnectSignals();
}

void KqMeasureBox::OnValueChanged(double value)
{
    // Without a sending field the direction stays -1 and nothing moves.
    const QString name = sender() != nullptr ? sender()->objectName() : QString();
    int direction = -1;
    const QDoubleSpinBox* fields[4] = {upLength, leftLength, downLength, rightLength};
    for (int d = 0; d < 4; ++d) {
        if (fields[d] != nullptr && name == fields[d]->objectName()) {
            direction = d;
            break;
        }
    }
    if (direction < 0 || measure == nullptr)
        return;

    // Measured from the centre, with 30 mm here and 70 mm opposite, total is 100: a typed 45
    // stays, 0.2 becomes 0.6 and 99.8 becomes 99.4.
    const float current = measure->GetLength(direction, outlineMode);
    const float total = current + measure->GetLength(PartnerOf(direction), outlineMode);
    const float typed = FromDisplay(value);
    float target = typed;
    if (outlineMode && current < kEdgeGap)
        target = 0.0f;
    else if (typed <= kEdgeGap)
        target = kEdgeGap;
    else if (typed >= total - kEdgeGap)
        target = total - kEdgeGap;
    // Moves first, so receivers of the signal below find the new position. The field may already
    // hold the limited length by then, while the signal carries the value as typed, in display
    // units.
    ApplyLength(target, direction);

    switch (direction) {
    case kUp: Q_EMIT UpLengthValueChanged(value); break;
    case kLeft: Q_EMIT LeftLengthValueChanged(value); break;
    case kDown: Q_EMIT DownLengthValueChanged(value); break;
    default: Q_EMIT RightLengthValueChanged(value); break;
    }
    Redraw();
}

void KqMeasureBox::OnClickedRadioButton()
{
    const QString name = sender() != nullptr ? sender()->objectName() : QString();
    if (name.compare(outlineButton->objectName(), Qt::CaseInsensitive) == 0)
        outlineMode = true;
    else if (name.compare(centerButton->objectName(), Qt::CaseInsensitive) == 0)
        outlineMode = false;
    else
        return;
    UpdateMeasure();
    Redraw();
}

// Mirrors BuildMeasure: what each mode measured is what gets moved here, and UpdateMeasure then
// measures it in its new place. The anchor is the point at which the asked length holds.
void KqMeasureBox::ApplyLength(float length, int direction)
{
    if (editor == nullptr || measure == nullptr)
        return;
    const vec2 anchor = measure->GetAnchorForLength(length, direction, outlineMode);
    const int mode = editor->GetEditMode();
    PatternWindowGhostBase* ghost = Ghost();

    if (IsShapePlacingMode(mode)) {
        if (ghost == nullptr || ghost->GetPoints().empty())
            return;
        // The whole preview follows the measured point.
        const vec2 offset = anchor - measure->GetAnchor();
        editor->SetPressPoint(editor->GetPressPoint() + offset);
        if (mode == EditModeDart)
            ghost->SetCurrentPoint(ghost->GetCurrentPoint() + offset);
        for (vec2& point : ghost->GetPoints())
            point += offset;
        UpdateMeasure();
        return;
    }
    if (mode == EditModeInternalEllipse) {
        // The points are only tested for a circle in progress; its shape comes from the press and
        // current points.
        if (ghost == nullptr || ghost->GetPoints().empty())
            return;
        // Centre and rim move together: the circle keeps its size.
        const vec2 offset = anchor - measure->GetAnchor();
        editor->SetPressPoint(editor->GetPressPoint() + offset);
        ghost->SetCurrentPoint(ghost->GetCurrentPoint() + offset);
        UpdateMeasure();
        Q_EMIT ParentWidgetValueChanged();
        return;
    }
    if (IsEditMode(mode)) {
        // From where the measured point is now to where the length puts it,
        // as one undoable move of the selection.
        const vec2 step =
            anchor - measure->GetAnchorForLength(measure->GetLength(direction, outlineMode), direction, outlineMode);
        const float distance = Vec2Length(step);
        if (distance > kLeastMove) {
            // A step of (-15, 0) gives distance 15 and unit (-1, 0); the threshold above keeps the
            // division away from zero.
            const float unit[2] = {step.x / distance, step.y / distance};
            editor->TranslateByDistance(unit, distance);
        }
        UpdateMeasure();
        Q_EMIT ParentWidgetValueChanged();
        return;
    }
    if (ghost == nullptr)
        return;
    if (IsPasteMode(mode)) {
        // BuildMeasure reads just this point in a paste mode, so setting it is the whole move.
        ghost->SetCurrentPoint(anchor);
        UpdateMeasure();
        Q_EMIT ParentWidgetValueChanged();
        return;
    }
    std::vector<vec2>& points = ghost->GetPoints();
    if (points.empty())
        return;
    const std::vector<int32_t>& types = ghost->GetPointTypes();
    const bool polygon = mode == EditModeInternalPolygon && types.size() >= 2;
    // A control point just before the end goes to the anchor as well, so that the two coincide: of
    // points A, C, B with C a control point, both C and B land there.
    if (polygon && types[types.size() - 2] == PatternWindowGhostBase::kControlPoint && points.size() >= 2)
        points[points.size() - 2] = anchor;
    points.back() = anchor;
    // Measures at the last point, which is why the points are written first; the current point
    // isn't read for it.
    UpdateMeasure();
    ghost->SetCurrentPoint(anchor);
    if (polygon)
        Q_EMIT ParentWidgetValueChanged();
}

} // namespace Quilvane
