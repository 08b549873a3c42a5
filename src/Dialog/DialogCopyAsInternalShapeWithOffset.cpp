/*
 * Edits the distance, count, side and extension of offset copies and shows the result in the
 * pattern editor while the dialog is open. The constructor fills the fields from the given
 * settings and draws a first preview; after that OnChange reads the form back into the settings
 * and previews again. Previews go through GetEffectiveSettings, which keeps a disabled extension
 * out of the drawing without losing the remembered flag.
 */
#include "Dialog/DialogCopyAsInternalShapeWithOffset.h"

#include "Dialog/ParameterFields.h"
#include "Source/Ingredient/Library/Library.h"
#include "ui_DialogCopyAsInternalShapeWithOffset.h"

namespace Quilvane {

namespace {

// Millimetres: the field keeps typed values above the command's own limit.
constexpr double kLeastDistance = 0.6;
constexpr double kLargestDistance = 10000.0;
constexpr int kLargestCount = 100;
const QSize kPictureSize(135, 50);

} // namespace

DialogCopyAsInternalShapeWithOffset::DialogCopyAsInternalShapeWithOffset(
    const DialogContext& context, QWidget* parent, const PatternEditor::OffsetLineSettings& initial, bool disableExtend,
    PatternEditor* patternEditor)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogCopyAsInternalShapeWithOffset>())
    , extendDisabled(disableExtend)
{
    ui->setupUi(this);
    settings = initial;

    const Library* library = GetContext().library;
    ui->lineEdit_Offset->setSuffix(QStringLiteral(" ") + (library != nullptr ? library->GetUnitName() : QString()));
    ui->lineEdit_Offset->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    // Decimals and range come before the value, because a spin box rounds and clamps what it is
    // given. The settings keep the distance they were passed until OnChange first runs.
    ui->lineEdit_Offset->setRange(ParameterFields::ToDisplay(library, kLeastDistance),
                                  ParameterFields::ToDisplay(library, kLargestDistance));
    ui->lineEdit_Offset->setValue(ParameterFields::ToDisplay(library, settings.distance));
    ui->lineEdit_Size->setRange(1, kLargestCount);
    ui->lineEdit_Size->setValue(settings.count);

    BuildFrame(windowTitle());

    editor = patternEditor;
    ui->checkBox_Opposite->setChecked(settings.reverse);
    if (editor != nullptr)
        editor->PreviewOffsetLines(GetEffectiveSettings());

    // Connected after the values are filled in, so that the constructor's own writes do not run
    // OnChange.
    connect(ui->lineEdit_Offset, &QDoubleSpinBox::valueChanged, this, &DialogCopyAsInternalShapeWithOffset::OnChange);
    connect(ui->checkBox_Opposite, &QCheckBox::clicked, this, &DialogCopyAsInternalShapeWithOffset::OnChange);
    connect(ui->checkBox_Extend, &QCheckBox::clicked, this, &DialogCopyAsInternalShapeWithOffset::OnChange);
    connect(ui->lineEdit_Size, &QSpinBox::valueChanged, this, &DialogCopyAsInternalShapeWithOffset::OnChange);

    if (extendDisabled) {
        // The boxes are connected through clicked, which setChecked does not emit, so this does
        // not reach OnChange and the remembered flag survives.
        ui->checkBox_Extend->setChecked(false);
        ui->checkBox_Extend->setEnabled(false);
    } else {
        ui->checkBox_Extend->setChecked(settings.extend);
    }

    ui->lineEdit_Offset->setFocus(Qt::OtherFocusReason);
    ui->lineEdit_Offset->selectAll();
    InstallFilterOnChildFrames();
    SetScaledPixmap(ui->imageLabel, kPictureSize,
                    QStringLiteral(":/Quilvanix/Resources/Popup/pop_img_offset_extend.svg"), false, true);
    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
}

// Placed here, where the form class is complete, as unique_ptr needs for deleting it.
DialogCopyAsInternalShapeWithOffset::~DialogCopyAsInternalShapeWithOffset() = default;

PatternEditor::OffsetLineSettings DialogCopyAsInternalShapeWithOffset::GetEffectiveSettings() const
{
    // Works on a copy, so GetSettings still returns the remembered extension flag to the caller.
    PatternEditor::OffsetLineSettings effective = settings;
    if (extendDisabled)
        effective.extend = false;
    return effective;
}

void DialogCopyAsInternalShapeWithOffset::OnChange()
{
    // The field holds display units while the settings hold millimetres, the unit the preview is
    // given.
    settings.distance =
        static_cast<float>(ParameterFields::FromDisplay(GetContext().library, ui->lineEdit_Offset->value()));
    settings.count = ui->lineEdit_Size->value();
    // The unit round trip may land a hair below the field's own minimum.
    if (settings.distance < static_cast<float>(kLeastDistance) - 1e-4f || settings.count <= 0)
        return;
    settings.reverse = ui->checkBox_Opposite->isChecked();
    // A disabled box cannot be changed: the remembered flag stays for the
    // next run on a partial selection.
    if (!extendDisabled)
        settings.extend = ui->checkBox_Extend->isChecked();
    repaint();
    if (editor != nullptr) {
        editor->PreviewOffsetLines(GetEffectiveSettings());
        editor->RedrawView2D();
    }
}

} // namespace Quilvane
