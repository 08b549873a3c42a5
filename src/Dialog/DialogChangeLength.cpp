/*
 * Lets the user enter a segment length and choose which end moves, previewing each change in the
 * pattern editor. The constructor fills the widgets from the initial values and connects the
 * signals last. After that, OnChangeLength and OnChangeLocation store the input in length and
 * location and call Preview, which draws only while the editor's length preview is on.
 */
#include "Dialog/DialogChangeLength.h"

#include <QButtonGroup>

#include "Dialog/ParameterFields.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_DialogChangeLength.h"

namespace Quilvane {

namespace {

// In the display unit: the form's bound is not converted.
constexpr double kLargestValue = 100000.0;

} // namespace

DialogChangeLength::DialogChangeLength(const DialogContext& context, QWidget* parent, float initialLength,
                                       int initialLocation)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogChangeLength>())
{
    ui->setupUi(this);
    BuildFrame(windowTitle());
    // Kept as passed in, not read back from the spin box, so an untouched dialog returns the
    // original length without display rounding.
    length = initialLength;
    location = initialLocation;

    const Library* library = GetContext().library;
    if (library != nullptr)
        ui->lengthUnitLabel->setText(library->GetUnitName());
    ui->lengthSpinBox->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    // The minimum is one precision step of the unit, which keeps zero and negative lengths out.
    ui->lengthSpinBox->setRange(ParameterFields::UnitPrecision(library), kLargestValue);
    ui->lengthSpinBox->setSingleStep(1.0);
    ui->lengthSpinBox->setValue(ParameterFields::ToDisplay(library, initialLength));
    ui->lengthSpinBox->setFocus(Qt::OtherFocusReason);
    ui->lengthSpinBox->selectAll();

    buttons = new QButtonGroup(this);
    // These ids are the location values themselves, passed on unchanged by idClicked.
    buttons->addButton(ui->radioButton_Start, 0);
    buttons->addButton(ui->radioButton_Both, 1);
    buttons->addButton(ui->radioButton_End, 2);
    QAbstractButton* on = initialLocation == 0   ? ui->radioButton_Start
                          : initialLocation == 1 ? ui->radioButton_Both
                                                 : ui->radioButton_End;
    on->setChecked(true);
    if (PatternEditor* editor = Editor())
        editor->SetChangeLengthLocation(initialLocation);

    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
    // Connected after setValue, so filling in the initial length does not start a preview.
    connect(ui->lengthSpinBox, &QDoubleSpinBox::valueChanged, this, &DialogChangeLength::OnChangeLength);
    connect(buttons, &QButtonGroup::idClicked, this, &DialogChangeLength::OnChangeLocation);
    InstallFilterOnChildFrames();
}

// Defined here because unique_ptr needs the complete form type to delete it, and the header only
// declares that type.
DialogChangeLength::~DialogChangeLength() = default;

PatternEditor* DialogChangeLength::Editor() const
{
    const Library* library = GetContext().library;
    return library != nullptr ? library->GetPatternEditor() : nullptr;
}

void DialogChangeLength::OnChangeLength(double)
{
    // Text that is not yet a valid number keeps the last good length.
    if (!ui->lengthSpinBox->hasAcceptableInput())
        return;
    length = static_cast<float>(ParameterFields::ReadLength(GetContext().library, ui->lengthSpinBox));
    Preview();
}

void DialogChangeLength::OnChangeLocation(int id)
{
    // Stored before the editor check, so GetLocation is right even without an editor.
    location = id;
    PatternEditor* editor = Editor();
    if (editor == nullptr)
        return;
    editor->SetChangeLengthLocation(id);
    Preview();
}

void DialogChangeLength::Preview()
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || !editor->IsLengthPreviewOn())
        return;
    editor->PreviewLineLength(length, location);
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

} // namespace Quilvane
