/*
 * Asks for the four reaches of a diamond-shaped dart around the point pressed in the pattern
 * editor and previews the diamond as four ghost points. The constructor fills the fields with the
 * first size, places the ghost and only then connects the fields, so later edits run SetValue,
 * which reads the fields back as millimetres and moves the ghost. The getters return what SetValue
 * last stored. The ghost belongs to the editor but lasts no longer than the dialog, whose
 * destructor clears it.
 */
#include "Dialog/Dialog_Create_Dart.h"

#include "Dialog/ParameterFields.h"
#include "KqWidget/KqMeasureBox.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "ui_Dialog_Create_Dart.h"

namespace Quilvane {

namespace {

// The measure-box feature switch.
constexpr int kMeasureBoxPlugIn = 82;
// The half width and half height of the first diamond, millimetres.
constexpr float kFirstHalfSize = 100.0f;

} // namespace

Dialog_Create_Dart::Dialog_Create_Dart(const DialogContext& context, QWidget* parent, const QString& title,
                                       PatternEditor* patternEditor)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_Dialog_Create_Dart>())
    , measure(std::make_unique<Measure2D>())
    , editor(patternEditor)
{
    ui->setupUi(this);
    measure->Clear();
    if (!title.isEmpty())
        setWindowTitle(title);

    Library* library = GetContext().library;
    // Pairs each box with its own unit label, so one loop prepares all four alike.
    const QList<QPair<QDoubleSpinBox*, QLabel*>> fields{{ui->dartLeftWidth, ui->LeftWidthUnitLabel},
                                                        {ui->dartRightWidth, ui->RightWidthUnitLabel},
                                                        {ui->dartTopHeight, ui->UpHeightUnitLabel},
                                                        {ui->dartBottomHeight, ui->DownHeightUnitLabel}};
    for (const auto& field : fields) {
        ParameterFields::PrepareLengthField(library, field.first, field.second, 0.2, 10000.0);
        // An out-of-range entry snaps to the nearest limit; Qt's default would bring back the
        // previous value instead.
        field.first->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        field.first->setSingleStep(1.0);
        ParameterFields::ShowLength(library, field.first, kFirstHalfSize);
    }
    BuildFrame(windowTitle());

    if (editor) {
        const vec2 c = editor->GetPressPoint();
        // Old ghost points must go first: UpdateGhost moves the ghost only when it has exactly
        // four points.
        editor->ClearGhostPoints();
        // The order is top, left, bottom, right, the same as in UpdateGhost. A press at (250, 400)
        // gives (250, 500), (150, 400), (250, 300) and (350, 400).
        for (const vec2& p : {vec2(c.x, c.y + kFirstHalfSize), vec2(c.x - kFirstHalfSize, c.y),
                              vec2(c.x, c.y - kFirstHalfSize), vec2(c.x + kFirstHalfSize, c.y)})
            editor->AddGhostPoint(p);
    }

    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
    // After accept: OK stores the fields as they stand, edited or not.
    connect(ui->okButton, &QPushButton::clicked, this, &Dialog_Create_Dart::SetValue);
    // Connected after the fields got their first values, so filling them did not run SetValue
    // while some were still unset.
    connect(ui->dartLeftWidth, &QDoubleSpinBox::valueChanged, this, &Dialog_Create_Dart::OnChangeWidth_Left);
    connect(ui->dartRightWidth, &QDoubleSpinBox::valueChanged, this, &Dialog_Create_Dart::OnChangeWidth_Right);
    connect(ui->dartTopHeight, &QDoubleSpinBox::valueChanged, this, &Dialog_Create_Dart::OnChangeHeight_Top);
    connect(ui->dartBottomHeight, &QDoubleSpinBox::valueChanged, this, &Dialog_Create_Dart::OnChangeHeight_Bottom);

    if (library && editor && library->IsPlugInEnabled(kMeasureBoxPlugIn)) {
        // The reach is six pixels converted to millimetres, since the pick works in pattern units
        // while the user aims on the screen.
        Shape2D* picked = editor->Pick(editor->GetPressPoint(), Editor2D::PixelsToMillimetres(6.0f), false, 21,
                                       Editor2D::GetActive2DCamera(), false);
        if (picked) {
            ui->frame_Measure->setVisible(true);
            ui->frame_Measure->SetTarget(editor, picked->GetOwnerPattern(), measure.get());
            ui->frame_Measure->UpdateMeasure();
        }
    }

    ui->dartLeftWidth->setFocus(Qt::OtherFocusReason);
    ui->dartLeftWidth->selectAll();
    InstallFilterOnChildFrames();
}

// The editor is held by a plain pointer and must outlive the dialog, because the ghost is cleared
// here however the dialog was closed.
Dialog_Create_Dart::~Dialog_Create_Dart()
{
    if (editor)
        editor->ClearGhostPoints();
}

// Reads all four fields whichever one changed, so the stored distances and the ghost agree. Until
// its first call the getters return 0, although the fields already show the first size.
void Dialog_Create_Dart::SetValue()
{
    Library* library = GetContext().library;
    widthLeft = ParameterFields::ReadLength(library, ui->dartLeftWidth);
    widthRight = ParameterFields::ReadLength(library, ui->dartRightWidth);
    heightUp = ParameterFields::ReadLength(library, ui->dartTopHeight);
    heightDown = ParameterFields::ReadLength(library, ui->dartBottomHeight);
    UpdateGhost();
    if (library && library->IsPlugInEnabled(kMeasureBoxPlugIn))
        ui->frame_Measure->UpdateMeasure();
}

void Dialog_Create_Dart::OnChangeWidth_Left()
{
    SetValue();
}

void Dialog_Create_Dart::OnChangeWidth_Right()
{
    SetValue();
}

void Dialog_Create_Dart::OnChangeHeight_Top()
{
    SetValue();
}

void Dialog_Create_Dart::OnChangeHeight_Bottom()
{
    SetValue();
}

void Dialog_Create_Dart::UpdateGhost()
{
    // Without an editor, or when something else has replaced the four ghost points, the ghost is
    // left alone.
    if (!editor || editor->GetGhostPoints().size() != 4)
        return;
    const vec2 c = editor->GetPressPoint();
    const float up = static_cast<float>(heightUp);
    const float left = static_cast<float>(widthLeft);
    const float down = static_cast<float>(heightDown);
    const float right = static_cast<float>(widthRight);
    // Each side moves on its own: with the press at (250, 400), left 30 and right 50 put the side
    // points at (220, 400) and (300, 400).
    editor->SetGhostPoints({vec2(c.x, c.y + up), vec2(c.x - left, c.y), vec2(c.x, c.y - down), vec2(c.x + right, c.y)});
    if (GetContext().library)
        GetContext().library->RedrawViews();
}

} // namespace Quilvane
