/*
 * Edits the distance, count, corner kind and two switches of an outline offset and keeps them in
 * settings, with the distance in millimetres. The constructor takes the editor's current settings,
 * fills the form from them and previews once. After that each slot copies its control into
 * settings and calls Preview, which hands the whole set to the editor, records whether the offset
 * could be made and redraws the views. Length and count also refresh the total distance label.
 */
#include "Dialog/DialogExtrudeByLength.h"

#include <QPixmap>

#include "Source/Ingredient/Library/Library.h"
#include "ui_DialogExtrudeByLength.h"

namespace Quilvane {

namespace {

constexpr float kSmallestDistance = 0.6f;
constexpr float kLargestDistance = 10000.0f;
constexpr int kLargestCount = 100;

} // namespace

DialogExtrudeByLength::DialogExtrudeByLength(const DialogContext& context, QWidget* parent,
                                             PatternEditor* patternEditor)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogExtrudeByLength>())
    , editor(patternEditor)
{
    ui->setupUi(this);
    BuildFrame(windowTitle());
    if (editor != nullptr)
        settings = editor->GetOutlineOffsetSettings();
    lastPreviewSucceeded = false;

    const Library* library = GetContext().library;
    const auto toDisplay = [library](float mm) { return library != nullptr ? library->ToDisplayUnit(mm) : mm; };
    ui->Extrude_Length->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    // The decimals come first because the spin box rounds its limits to them: with two decimals,
    // 0.6 mm in inches, about 0.0236, becomes 0.02.
    ui->Extrude_Length->setRange(toDisplay(kSmallestDistance), toDisplay(kLargestDistance));
    // Filled before the signals are connected, so no slot runs and settings keep the editor's
    // distance instead of the rounded value of the field.
    ui->Extrude_Length->setValue(toDisplay(settings.distance));
    ui->Extrude_Length->setSuffix(QStringLiteral(" ") +
                                  (library != nullptr ? library->GetUnitName() : QStringLiteral("mm")));
    ui->Extrude_Size->setRange(1, kLargestCount);
    ui->Extrude_Size->setValue(settings.count);
    ui->label_length->setText(TotalDistanceText());

    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
    connect(ui->Extrude_Length, &QDoubleSpinBox::valueChanged, this, &DialogExtrudeByLength::OnChangeLength);
    connect(ui->Extrude_Size, &QSpinBox::valueChanged, this, &DialogExtrudeByLength::OnChangeSize);
    connect(ui->InnerShape_checkBox, &QCheckBox::clicked, this, &DialogExtrudeByLength::OnClickedCheckBox);
    connect(ui->Fit_checkBox, &QCheckBox::clicked, this, &DialogExtrudeByLength::OnClickedSideLineCheckBox);
    ConnectCornerButtons();

    ui->Extrude_Length->setFocus(Qt::OtherFocusReason);
    ui->Extrude_Length->selectAll();
    InstallFilterOnChildFrames();

    // setChecked does not emit clicked, so the boxes and corner buttons can be set after the
    // connections without starting a preview each; the one call below covers them all.
    ui->InnerShape_checkBox->setChecked(settings.createInternalLine);
    ui->Fit_checkBox->setChecked(settings.extendSideSegments);
    if (settings.cornerKind == 0)
        ui->Default_Corner_radioButton->setChecked(true);
    else if (settings.cornerKind == 1)
        ui->Rigth_Angled_Corner_radioButton->setChecked(true);
    else
        ui->Unfiled_Corner_radioButton->setChecked(true);

    Preview();
    // The plain pictures first, whatever the side segment box shows.
    SetCornerPictures(false);
}

DialogExtrudeByLength::~DialogExtrudeByLength() = default;

QString DialogExtrudeByLength::TotalDistanceText() const
{
    const Library* library = GetContext().library;
    // Multiplied in millimetres and converted once: 2.5 mm taken 4 times gives 10 mm, shown in
    // inches as 0.39.
    const float total = settings.distance * static_cast<float>(settings.count);
    const float shown = library != nullptr ? library->ToDisplayUnit(total) : total;
    return QString::number(shown, 'f', 2) + QStringLiteral(" ") +
           (library != nullptr ? library->GetUnitName() : QStringLiteral("mm"));
}

void DialogExtrudeByLength::ConnectCornerButtons()
{
    for (QRadioButton* button :
         {ui->Default_Corner_radioButton, ui->Rigth_Angled_Corner_radioButton, ui->Unfiled_Corner_radioButton})
        connect(button, &QRadioButton::clicked, this, &DialogExtrudeByLength::OnClickedSudRadioButton);
}

void DialogExtrudeByLength::SetCornerPictures(bool extended)
{
    // The extended default corner, for example, loads pop_img_extrude_default_corner.svg, the
    // plain one pop_img_extrude_default.svg.
    const QString suffix = extended ? QStringLiteral("_corner.svg") : QStringLiteral(".svg");
    const QString base = QStringLiteral(":Quilvanix/Resources/Popup/pop_img_extrude_");
    const struct {
        QLabel* label;
        const char* name;
    } pictures[] = {{ui->icon_1, "default"}, {ui->icon_2, "rightangled"}, {ui->icon_3, "unfilled"}};
    for (const auto& picture : pictures) {
        const QPixmap pixmap(base + QLatin1String(picture.name) + suffix);
        // A picture that fails to load clears its label; scaling a null pixmap would just log a
        // warning.
        picture.label->setPixmap(
            pixmap.isNull() ? pixmap : pixmap.scaled(80, 85, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void DialogExtrudeByLength::Preview()
{
    // Without an editor the result keeps the false set in the constructor.
    if (editor == nullptr)
        return;
    lastPreviewSucceeded = editor->PreviewOutlineOffset(settings);
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

void DialogExtrudeByLength::OnChangeLength()
{
    const Library* library = GetContext().library;
    const float value = static_cast<float>(ui->Extrude_Length->value());
    settings.distance = library != nullptr ? library->FromDisplayUnit(value) : value;
    ui->label_length->setText(TotalDistanceText());
    update();
    Preview();
}

void DialogExtrudeByLength::OnChangeSize()
{
    settings.count = ui->Extrude_Size->value();
    ui->label_length->setText(TotalDistanceText());
    update();
    Preview();
}

void DialogExtrudeByLength::OnClickedSudRadioButton()
{
    // The three buttons share this slot, so it looks up which one is checked. The numbers match
    // those the constructor reads.
    if (ui->Default_Corner_radioButton->isChecked())
        settings.cornerKind = 0;
    else if (ui->Rigth_Angled_Corner_radioButton->isChecked())
        settings.cornerKind = 1;
    else if (ui->Unfiled_Corner_radioButton->isChecked())
        settings.cornerKind = 2;
    Preview();
}

void DialogExtrudeByLength::OnClickedCheckBox()
{
    settings.createInternalLine = ui->InnerShape_checkBox->isChecked();
    Preview();
}

void DialogExtrudeByLength::OnClickedSideLineCheckBox()
{
    settings.extendSideSegments = ui->Fit_checkBox->isChecked();
    // The pictures depend on this box and not on the other settings, so they are changed here and
    // not in Preview.
    SetCornerPictures(settings.extendSideSegments);
    Preview();
}

} // namespace Quilvane
