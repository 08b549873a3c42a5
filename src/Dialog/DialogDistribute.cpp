/*
 * Lets the user try one spacing on the selected shapes while typing it. Each field change runs
 * OnChangeSpacing, which reads the field back into millimetres, lays the items out through the
 * editor and redraws the views. OK stores the field once more through SetValue. The destructor
 * takes the preview back, so the caller must read GetSpacing before the dialog is destroyed.
 */
#include "Dialog/DialogDistribute.h"

#include "Dialog/ParameterFields.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_DialogDistribute.h"

namespace Quilvane {

namespace {

// In the display unit, whatever the unit.
constexpr double kLargestSpacing = 10000.0;

} // namespace

DialogDistribute::DialogDistribute(const DialogContext& context, QWidget* parent, const QString& title,
                                   const std::vector<ShapePointLine>& selection, float initialSpacing,
                                   int distributeDirection, bool buttons, PatternEditor* patternEditor)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DistributeDialog>())
    , spacing(initialSpacing)
    , items(selection)
    , direction(distributeDirection)
    , buttonMode(buttons)
{
    ui->setupUi(this);
    if (!title.isEmpty())
        setWindowTitle(title);
    const Library* library = GetContext().library;
    ui->lineEdit_Value->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    // The limits are the same number in every unit, so 10000 stands for 10 m in millimetres and
    // for 254 m in inches. Negative spacings are accepted too.
    ui->lineEdit_Value->setRange(-kLargestSpacing, kLargestSpacing);
    ui->UnitLabelValue->setText(library != nullptr ? library->GetUnitName() : QStringLiteral("mm"));
    BuildFrame(windowTitle());
    // Set before the field is filled below, since OnChangeSpacing returns without a preview while
    // editor is null.
    editor = patternEditor;

    // accept() runs first: SetValue then stores what the field shows at OK.
    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
    connect(ui->okButton, &QPushButton::clicked, this, &DialogDistribute::SetValue);
    connect(ui->lineEdit_Value, &QDoubleSpinBox::valueChanged, this, &DialogDistribute::OnChangeSpacing);

    // Written after the connection: a spacing other than the field's 0
    // shows the preview at once.
    ui->lineEdit_Value->setValue(ParameterFields::ToDisplay(library, initialSpacing));
    ui->lineEdit_Value->setFocus(Qt::OtherFocusReason);
    ui->lineEdit_Value->selectAll();
    InstallFilterOnChildFrames();
}

DialogDistribute::~DialogDistribute()
{
    // The preview goes with the dialog; after OK the items are spent.
    if (editor != nullptr) {
        PatternEditor::ClearDistributePreview(items);
        editor->ClearSelectionLists();
        if (Library* library = GetContext().library)
            library->RedrawViews();
    }
}

float DialogDistribute::FieldSpacing() const
{
    // The field rounds to its decimals, so with one decimal a value of 12.34 reads back as 12.3.
    return static_cast<float>(ParameterFields::FromDisplay(GetContext().library, ui->lineEdit_Value->value()));
}

void DialogDistribute::OnChangeSpacing()
{
    spacing = FieldSpacing();
    if (editor == nullptr)
        return;
    editor->DistributeItems(items, spacing, direction, buttonMode, true);
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

void DialogDistribute::SetValue()
{
    spacing = FieldSpacing();
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

} // namespace Quilvane
