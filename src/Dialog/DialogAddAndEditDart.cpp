/*
 * Sizes an outline dart with three spin boxes and previews it as four ghost points held by the
 * current pattern editor. The constructor sets ranges and starting values, fixes the side the tip
 * lies on and computes a first preview, all before the fields are connected. From then on a field
 * change runs its slot, which brings the paired field into line and calls SetValue to rebuild the
 * points in world space and redraw the views. OK asks the editor to insert the dart and keeps the
 * outcome for the caller.
 */
#include "Dialog/DialogAddAndEditDart.h"

#include <cmath>

#include "Dialog/ParameterFields.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "ui_DialogAddAndEditDart.h"

namespace Quilvane {

namespace {

// The least distance of a leg from the corner and from its segment's far end.
constexpr double kLeastLegDistance = 0.55;

// The linear part of a 2D transform.
vec2 Linear(const mat3& m, const vec2& v)
{
    // The matrix is read by columns: m[0], m[1] is the image of the x axis and m[3], m[4] that of
    // the y axis. Translation is dropped, so a point mapped this way must also be brought back
    // this way, through the inverse matrix.
    return vec2(m[0] * v.x + m[3] * v.y, m[1] * v.x + m[4] * v.y);
}

// A quarter turn of d, counter-clockwise when oriented, scaled to length.
vec2 TipOffset(const vec2& d, float length, bool oriented, bool flipped)
{
    const float norm = std::hypot(d.x, d.y);
    // Coinciding points give no direction, and the division below would yield infinite or
    // undefined numbers.
    if (norm <= 0.0f)
        return vec2(0.0f, 0.0f);
    const float k = length / norm;
    // With d = (4, 0) and length 2, k is 0.5 and the offset is (0, 2) when oriented, (0, -2) when
    // not; flipped then negates it.
    vec2 offset = oriented ? vec2(-d.y * k, d.x * k) : vec2(d.y * k, -d.x * k);
    if (flipped)
        offset = vec2(-offset.x, -offset.y);
    return offset;
}

} // namespace

DialogAddAndEditDart::DialogAddAndEditDart(const DialogContext& context, QWidget* parent, Line* firstLine,
                                           Line* secondLine, float width, float length, float widthBase,
                                           float lengthMaximum, bool editingDart)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogAddAndEditDart>())
    , first(firstLine)
    , second(secondLine)
    , editing(editingDart)
{
    ui->setupUi(this);
    // The title bar copies the title when it is made.
    setWindowTitle(QStringLiteral("Dart"));
    BuildFrame(windowTitle());
    SetLabelColors();
    // When editing, the points already in the editor must survive, because SetValue takes the base
    // midpoint and the leg direction from them.
    if (!editing)
        ResetGhostPoints();

    Library* library = GetContext().library;
    const bool inches = library && library->GetCurrentUnitRef() == kUnitInch;
    const double step = inches ? 0.5 : ParameterFields::ToDisplay(library, 10.0);
    // Both legs stay 0.55 away from the corner and from the far ends. A widthBase of 100 allows
    // widths from 1.1 to 98.9 and arms from 0.55 to 49.45, exactly half, so the two fields reach
    // their limits together.
    ParameterFields::PrepareLengthField(library, ui->dartWidth, ui->widthUnit, 2.0 * kLeastLegDistance,
                                        widthBase - 2.0 * kLeastLegDistance);
    ParameterFields::PrepareLengthField(library, ui->dartArmWidth, ui->dartArmWidthUnit, kLeastLegDistance,
                                        widthBase / 2.0 - kLeastLegDistance);
    ParameterFields::PrepareLengthField(library, ui->dartLength, ui->lengthUnit, 0.0, lengthMaximum);
    for (QDoubleSpinBox* field : {ui->dartWidth, ui->dartArmWidth, ui->dartLength})
        field->setSingleStep(step);
    double shownWidth = ParameterFields::ToDisplay(library, width);
    if (shownWidth == 0.0)
        shownWidth = inches ? 1.0 : ParameterFields::ToDisplay(library, 20.0);
    double shownLength = ParameterFields::ToDisplay(library, length);
    if (shownLength == 0.0)
        shownLength = inches ? 3.0 : ParameterFields::ToDisplay(library, 70.0);
    ui->dartWidth->setValue(shownWidth);
    // Read back from the field, not from shownWidth, since the spin box may have clamped or
    // rounded the value.
    ui->dartArmWidth->setValue(ui->dartWidth->value() * 0.5);
    ui->dartLength->setValue(shownLength);

    // Must come before SetValue, which uses tipFlipped. The side is not decided again later, so
    // the tip does not jump across while sizes are typed.
    DecideTipSide();
    SetValue();
    lastWidth = ui->dartWidth->value();
    lastLength = ui->dartLength->value();

    connect(ui->okButton, &QPushButton::clicked, this, &DialogAddAndEditDart::OnOK);
    connect(ui->cancelButton, &QPushButton::clicked, this, &DialogAddAndEditDart::OnCancel);
    ui->dartWidth->setFocus(Qt::OtherFocusReason);
    ui->dartWidth->selectAll();
    // Connected last, so that the setValue calls above do not run the slots on a half-prepared
    // dialog.
    ConnectFields();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
DialogAddAndEditDart::~DialogAddAndEditDart() = default;

PatternEditor* DialogAddAndEditDart::Editor() const
{
    return GetContext().library ? GetContext().library->GetPatternEditor() : nullptr;
}

Pattern* DialogAddAndEditDart::CurrentPattern() const
{
    PatternEditor* editor = Editor();
    // Null also when the current shape is not a pattern, so callers have to check the result.
    return editor ? dynamic_cast<Pattern*>(editor->GetCurrentShape()) : nullptr;
}

float DialogAddAndEditDart::GetArmWidth() const
{
    return static_cast<float>(ParameterFields::ReadLength(GetContext().library, ui->dartArmWidth));
}

float DialogAddAndEditDart::GetLength() const
{
    return static_cast<float>(ParameterFields::ReadLength(GetContext().library, ui->dartLength));
}

void DialogAddAndEditDart::SetLabelColors()
{
    ui->widthLabel->setStyleSheet(QStringLiteral("color : #FFFF00;"));
    ui->dartArmWidthLabel->setStyleSheet(QStringLiteral("color : #FFFF00;"));
    ui->lengthLabel->setStyleSheet(QStringLiteral("color : #2EAAF1;"));
}

void DialogAddAndEditDart::ResetGhostPoints()
{
    PatternEditor* editor = Editor();
    if (!editor)
        return;
    editor->ClearGhostPoints();
    // Placeholders: SetValue writes them before they are drawn.
    for (int i = 0; i < 4; ++i)
        editor->AddGhostPoint(vec2(0.0f, 0.0f));
}

void DialogAddAndEditDart::DecideTipSide()
{
    tipFlipped = false;
    Pattern* pattern = CurrentPattern();
    if (!pattern || !first || !second)
        return;
    // When editing, the first line runs into the existing tip, so its end is the reference;
    // otherwise it is the picked corner.
    const Point* reference = editing ? first->GetEndPoint() : pattern->GetPickedPoint();
    if (!reference)
        return;
    const mat3 world = pattern->GetWorldMatrix();
    const float l1 = first->GetLength(world);
    const float l2 = second->GetLength(world);
    if (l1 <= 0.0f || l2 <= 0.0f)
        return;
    // The first line ends at the reference and the second starts there, so one parameter counts
    // back from 1 and the other up from 0: lengths of 55 give 0.99 and 0.01.
    const vec2 a = first->EvaluateAt(1.0f - 0.55f / l1);
    const vec2 b = second->EvaluateAt(0.55f / l2);
    const vec2 offset = TipOffset(vec2(b.x - a.x, b.y - a.y), 1.3f, pattern->IsOutlineOrientedWorld(), false);
    const vec2& r = reference->GetPosition2D();
    // Probes a point 1.3 from the reference on the unflipped side; if that falls outside the
    // pattern, the tip goes to the other side.
    tipFlipped = !pattern->IsPointInside(vec2(r.x + offset.x, r.y + offset.y));
}

void DialogAddAndEditDart::SetValue()
{
    PatternEditor* editor = Editor();
    Pattern* pattern = CurrentPattern();
    if (!editor || !pattern || !first || !second)
        return;
    // A reference, so the assignments below change the editor's own points.
    std::vector<vec2>& ghost = editor->GetGhostPoints();
    if (ghost.size() != 4)
        return;
    // Lengths and the tip's right angle hold in world units, so the
    // geometry is built through the world matrix and brought back.
    const mat3 w = pattern->GetWorldMatrix();
    const mat3 wi = pattern->GetInverseWorldMatrix();
    const float a = GetArmWidth();
    const float b = GetLength();
    const bool oriented = pattern->IsOutlineOrientedLocal();
    if (!editing) {
        const float l1 = first->GetLength(w);
        const float l2 = second->GetLength(w);
        if (l1 <= 0.0f || l2 <= 0.0f)
            return;
        // Each leg sits one arm width from the corner along its line: with a = 10, lengths 100 and
        // 50 give parameters 0.9 and 0.2. The midpoint is taken on the straight chord between the
        // legs, so at a bent corner it lies off the corner itself.
        const vec2 pa = Linear(w, first->EvaluateAt(1.0f - a / l1));
        const vec2 pb = Linear(w, second->EvaluateAt(a / l2));
        const vec2 m((pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f);
        const vec2 offset = TipOffset(vec2(pb.x - pa.x, pb.y - pa.y), b, oriented, tipFlipped);
        ghost[3] = Linear(wi, m);
        ghost[0] = Linear(wi, pa);
        ghost[1] = Linear(wi, vec2(m.x + offset.x, m.y + offset.y));
        ghost[2] = Linear(wi, pb);
    } else {
        // An existing dart keeps its base midpoint and base direction; only the distances change.
        // With legs at (0, 0) and (20, 0) and midpoint (10, 0), an arm of 15 moves the legs to
        // (-5, 0) and (25, 0).
        const vec2 g0 = Linear(w, ghost[0]);
        const vec2 g2 = Linear(w, ghost[2]);
        const vec2 g3 = Linear(w, ghost[3]);
        const vec2 d(g2.x - g0.x, g2.y - g0.y);
        const float norm = std::hypot(d.x, d.y);
        if (norm <= 0.0f)
            return;
        const vec2 u(d.x / norm, d.y / norm);
        const vec2 offset = TipOffset(d, b, oriented, tipFlipped);
        ghost[3] = Linear(wi, g3);
        ghost[0] = Linear(wi, vec2(g3.x - a * u.x, g3.y - a * u.y));
        ghost[2] = Linear(wi, vec2(g3.x + a * u.x, g3.y + a * u.y));
        ghost[1] = Linear(wi, vec2(g3.x + offset.x, g3.y + offset.y));
    }
    if (GetContext().library)
        GetContext().library->RedrawViews();
}

void DialogAddAndEditDart::OnWidthValueChanged()
{
    // Disconnected while the paired field is written, or its slot would write back into this one
    // and SetValue would run more than once per change.
    DisconnectFields();
    ui->dartArmWidth->setValue(ui->dartWidth->value() * 0.5);
    SetValue();
    ConnectFields();
}

void DialogAddAndEditDart::OnDartArmWidthValueChanged()
{
    DisconnectFields();
    ui->dartWidth->setValue(ui->dartArmWidth->value() * 2.0);
    SetValue();
    ConnectFields();
}

void DialogAddAndEditDart::OnLengthValueChanged()
{
    DisconnectFields();
    SetValue();
    ConnectFields();
}

void DialogAddAndEditDart::OnOK()
{
    // The dialog is accepted whatever the outcome, so the caller has to ask IsValid.
    ValidateDart();
    accept();
}

void DialogAddAndEditDart::OnCancel()
{
    reject();
}

void DialogAddAndEditDart::ValidateDart()
{
    PatternEditor* editor = Editor();
    if (!editor)
        return;
    // Read before the insertion but stored only on success, so a refused dart falls back to the
    // last accepted sizes or, failing those, the opening ones.
    const double width = ui->dartWidth->value();
    const double length = ui->dartLength->value();
    valid = editor->InsertOutlineDart(true, true, editing);
    if (valid) {
        lastWidth = width;
        lastLength = length;
        return;
    }
    // Still connected: the preview follows the restored values.
    ui->dartWidth->setValue(lastWidth);
    ui->dartArmWidth->setValue(lastWidth * 0.5);
    ui->dartLength->setValue(lastLength);
}

void DialogAddAndEditDart::ConnectFields()
{
    // Call this only while disconnected: Qt would add a second connection, and each slot would
    // then run twice per change.
    connect(ui->dartWidth, &QDoubleSpinBox::valueChanged, this, &DialogAddAndEditDart::OnWidthValueChanged);
    connect(ui->dartArmWidth, &QDoubleSpinBox::valueChanged, this, &DialogAddAndEditDart::OnDartArmWidthValueChanged);
    connect(ui->dartLength, &QDoubleSpinBox::valueChanged, this, &DialogAddAndEditDart::OnLengthValueChanged);
}

void DialogAddAndEditDart::DisconnectFields()
{
    disconnect(ui->dartWidth, &QDoubleSpinBox::valueChanged, this, &DialogAddAndEditDart::OnWidthValueChanged);
    disconnect(ui->dartArmWidth, &QDoubleSpinBox::valueChanged, this,
               &DialogAddAndEditDart::OnDartArmWidthValueChanged);
    disconnect(ui->dartLength, &QDoubleSpinBox::valueChanged, this, &DialogAddAndEditDart::OnLengthValueChanged);
}

} // namespace Quilvane
