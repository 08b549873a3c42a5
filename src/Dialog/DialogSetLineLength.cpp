/*
 * Runs a dialog that splits a line in the pattern editor in one of three ways: into two parts, by
 * a given segment length and count, or into equal pieces. Each edit handler disconnects the field
 * signals, passes the new split to the editor, and then either brings the related fields into line
 * or, if the editor refuses, puts back the last accepted values. It then redraws the view and
 * reconnects. Lengths are calculated in millimetres and converted only at the spin boxes, while
 * the remembered "last" values hold what the fields display.
 */
#include "Dialog/DialogSetLineLength.h"

#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "Dialog/ParameterFields.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_DialogSetLineLength.h"

namespace Quilvane {

namespace {

// Millimetres each part keeps at least (none for a notch).
constexpr float kLeastPartLength = 0.55f;

// Translates under the fixed context "SetLineLengthDialog", which differs from the class name, so
// translation entries must be filed under that context to be found.
QString Tr(const char* text)
{
    return QCoreApplication::translate("SetLineLengthDialog", text);
}

} // namespace

DialogSetLineLength::DialogSetLineLength(const DialogContext& context, QWidget* parent, PatternEditor* patternEditor,
                                         float first, float second)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_SetLineLengthDialog>())
    , editor(patternEditor)
{
    ui->setupUi(this);
    // Stays constant while the dialog is open. Each range below and each ratio sent to the editor
    // is derived from it, so it has to be set first.
    total = first + second;
    // Without an editor the dialog falls back to the ordinary line limits. In notch mode the
    // minimum drops to zero, so a notch may sit at either end of the line.
    notchMode = editor != nullptr && editor->GetEditMode() == EditModeEditNotch;
    const float least = notchMode ? 0.0f : kLeastPartLength;
    BuildFrame(notchMode ? Tr("Notch") : windowTitle());
    keepTwo = false;

    const ColorAndStyleSheet* colours = ColorAndStyleSheet::GetInstance();
    ui->segDirection_comboBox->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid;border-left-color: %2; border-top-color: %2; "
                       "border-right-color: %3; border-bottom-color: %3;")
            .arg(colours->bgInputBoxNormalColor, 0, QLatin1Char(' '))
            .arg(colours->borderTop1DepthColor, 0, QLatin1Char(' '))
            .arg(colours->borderBottom1DepthColor, 0, QLatin1Char(' ')));
    // Only an editable combo box has a line edit, and that is needed to right-align the text.
    // Making it read-only keeps the user from typing into it.
    ui->segDirection_comboBox->setEditable(true);
    ui->segDirection_comboBox->lineEdit()->setReadOnly(true);
    ui->segDirection_comboBox->lineEdit()->setAlignment(Qt::AlignRight);

    // Without a library the fields show one decimal and "mm".
    const Library* library = GetContext().library;
    const int decimals = library != nullptr ? library->GetUnitDecimals() : 1;
    const QString suffix = QStringLiteral(" ") + (library != nullptr ? library->GetUnitName() : QStringLiteral("mm"));
    // The smallest part as a percentage of the line: with a total of 11 mm, 0.55 mm is 5 %, so the
    // ratio fields run from 5 to 95. The test on total avoids dividing by zero.
    const double leastRatio = total > 0.0f ? 100.0 * least / total : 0.0;
    for (QDoubleSpinBox* field : {ui->spShorterLineLength, ui->spLongerLineLength}) {
        // Decimals go before the range because the spin box rounds its limits to the decimals in
        // force. The range in turn goes before setValue, which clamps to it.
        field->setDecimals(decimals);
        field->setRange(ToDisplay(least), ToDisplay(total));
        field->setSuffix(suffix);
        field->setSingleStep(1.0);
    }
    for (QDoubleSpinBox* field : {ui->spShorterLineRatio, ui->spLongerLineRatio}) {
        field->setRange(notchMode ? 0.0 : leastRatio, notchMode ? 100.0 : 100.0 - leastRatio);
        field->setSuffix(QStringLiteral(" %"));
        field->setSingleStep(1.0);
    }
    // Fixed at opening and not recalculated, even if later edits make the "shorter" part the
    // longer one. Parts of 30 and 70 give true; equal parts give false, so the first part then
    // uses the "longer" fields.
    firstIsShorter = second > first;
    const float shorter = firstIsShorter ? first : second;
    const float longer = firstIsShorter ? second : first;
    ui->spShorterLineLength->setValue(ToDisplay(shorter));
    ui->spLongerLineLength->setValue(ToDisplay(longer));
    ui->spShorterLineRatio->setValue(total > 0.0f ? shorter / total * 100.0 : 0.0);
    ui->spLongerLineRatio->setValue(total > 0.0f ? longer / total * 100.0 : 0.0);
    RememberTwoLineFields();

    ui->lengthOfLine_SpinBox->setDecimals(decimals);
    // Outside notch mode the upper limit leaves the minimum length for the remainder of the line.
    ui->lengthOfLine_SpinBox->setRange(ToDisplay(least), ToDisplay(notchMode ? total : total - least));
    ui->lengthOfLine_SpinBox->setSuffix(suffix);
    ui->lengthOfLine_SpinBox->setSingleStep(1.0);
    ui->lengthOfLine_SpinBox->setValue(ToDisplay(first));
    // The most pieces that can each keep the minimum length, rounded down: 6 mm / 0.55 gives 10. A
    // very short line still gets 2, so the count range stays valid.
    const int most = std::max(2, static_cast<int>(total / kLeastPartLength));
    ui->countOfLine_SpinBox->setRange(2, most);
    ui->countOfLine_SpinBox->setValue(2);
    ui->totalLength->setDecimals(decimals);
    ui->totalLength->setRange(0.0, ToDisplay(total));
    ui->totalLength->setValue(ToDisplay(total));
    ui->totalLength->setSuffix(suffix);
    ui->totalLength->setEnabled(false);
    ui->totalLength->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->lineSize_SpinBox->setRange(1, most);
    ui->lineSize_SpinBox->setValue(2);
    // Read back from the field rather than taken from first, so it holds the value after the
    // field's rounding and clamping.
    lastSegmentLength = static_cast<float>(ui->lengthOfLine_SpinBox->value());
    lastSegmentCount = 2;
    lastPieceCount = 2;

    // Sends the opening split to the editor before the user changes anything. This call already
    // ends by connecting the fields.
    if (ui->radioSplitLine->isChecked())
        OnSplitIntoTwoLines();

    SetUpOkCancelButtons(ui->okButton, ui->cancelButton);
    connect(ui->radioSplitLine, &QRadioButton::clicked, this, &DialogSetLineLength::OnSplitIntoTwoLines);
    connect(ui->radioSplitLength, &QRadioButton::clicked, this, &DialogSetLineLength::OnSplitWithLength);
    connect(ui->radioSplitUniform, &QRadioButton::clicked, this, &DialogSetLineLength::OnUniformSplit);
    connect(ui->segDirection_comboBox, &QComboBox::currentIndexChanged, this,
            &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineLength);
    // Needed when the call above was skipped. When it was not, the unique connections keep each
    // handler from being attached twice.
    ConnectFields();

    ui->spShorterLineLength->setFocus(Qt::OtherFocusReason);
    ui->spShorterLineLength->selectAll();
    InstallFilterOnChildFrames();
}

// Defined here because destroying the unique_ptr needs the complete Ui_SetLineLengthDialog type,
// which the generated ui header provides.
DialogSetLineLength::~DialogSetLineLength() = default;

float DialogSetLineLength::ToDisplay(float millimetres) const
{
    return static_cast<float>(ParameterFields::ToDisplay(GetContext().library, millimetres));
}

float DialogSetLineLength::FromDisplay(float value) const
{
    return static_cast<float>(ParameterFields::FromDisplay(GetContext().library, value));
}

// Qt::UniqueConnection makes repeated calls harmless; it works because the slots are member
// functions, not lambdas. The direction combo box is left out, since no handler here changes its
// index and it cannot trigger itself.
void DialogSetLineLength::ConnectFields()
{
    connect(ui->spShorterLineLength, &QDoubleSpinBox::valueChanged, this,
            &DialogSetLineLength::OnChangeShorterLineLentth, Qt::UniqueConnection);
    connect(ui->spLongerLineLength, &QDoubleSpinBox::valueChanged, this, &DialogSetLineLength::OnChangeLongerLineLentth,
            Qt::UniqueConnection);
    connect(ui->spShorterLineRatio, &QDoubleSpinBox::valueChanged, this, &DialogSetLineLength::OnChangeShorterLineRatio,
            Qt::UniqueConnection);
    connect(ui->spLongerLineRatio, &QDoubleSpinBox::valueChanged, this, &DialogSetLineLength::OnChangeLongerLineRatio,
            Qt::UniqueConnection);
    connect(ui->lengthOfLine_SpinBox, &QDoubleSpinBox::valueChanged, this,
            &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineLength, Qt::UniqueConnection);
    connect(ui->countOfLine_SpinBox, &QSpinBox::valueChanged, this,
            &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineLength, Qt::UniqueConnection);
    connect(ui->lineSize_SpinBox, &QSpinBox::valueChanged, this,
            &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineSize, Qt::UniqueConnection);
}

// Called before a handler writes to the fields, because setValue emits valueChanged and would
// re-enter the handlers. The list must match ConnectFields: a connection missing here would stay
// live during those writes.
void DialogSetLineLength::DisconnectFields()
{
    disconnect(ui->spShorterLineLength, &QDoubleSpinBox::valueChanged, this,
               &DialogSetLineLength::OnChangeShorterLineLentth);
    disconnect(ui->spLongerLineLength, &QDoubleSpinBox::valueChanged, this,
               &DialogSetLineLength::OnChangeLongerLineLentth);
    disconnect(ui->spShorterLineRatio, &QDoubleSpinBox::valueChanged, this,
               &DialogSetLineLength::OnChangeShorterLineRatio);
    disconnect(ui->spLongerLineRatio, &QDoubleSpinBox::valueChanged, this,
               &DialogSetLineLength::OnChangeLongerLineRatio);
    disconnect(ui->lengthOfLine_SpinBox, &QDoubleSpinBox::valueChanged, this,
               &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineLength);
    disconnect(ui->countOfLine_SpinBox, &QSpinBox::valueChanged, this,
               &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineLength);
    disconnect(ui->lineSize_SpinBox, &QSpinBox::valueChanged, this,
               &DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineSize);
}

// The colours follow the "shorter" and "longer" labels, not which part comes first on the line.
void DialogSetLineLength::SetLabelColors()
{
    ui->lbShorterLineLength->setStyleSheet(QStringLiteral("color : #FFFF00;"));
    ui->lbShorterLineRatio->setStyleSheet(QStringLiteral("color : #FFFF00;"));
    ui->lbLongerLineLength->setStyleSheet(QStringLiteral("color : #2EAAF1;"));
    ui->lbLongerLineRatio->setStyleSheet(QStringLiteral("color : #2EAAF1;"));
}

void DialogSetLineLength::Redraw()
{
    if (editor != nullptr)
        editor->RedrawView2D();
}

// Turns whichever field changed into the shorter part's length, and gets everything else from
// that. With a total of 100 and 60 typed as the longer ratio, the shorter part is 40. The editor
// then gets 0.4 if the first part is the shorter one, otherwise 0.6.
void DialogSetLineLength::ChangeTwoLines(Field field)
{
    DisconnectFields();
    QDoubleSpinBox* changed = field == Field::ShorterLength  ? ui->spShorterLineLength
                              : field == Field::LongerLength ? ui->spLongerLineLength
                              : field == Field::ShorterRatio ? ui->spShorterLineRatio
                                                             : ui->spLongerLineRatio;
    const float v = static_cast<float>(changed->value());
    float shorterPart = 0.0f;
    if (field == Field::ShorterLength)
        shorterPart = FromDisplay(v);
    else if (field == Field::LongerLength)
        shorterPart = total - FromDisplay(v);
    else if (field == Field::ShorterRatio)
        shorterPart = total * v / 100.0f;
    else
        shorterPart = total * (100.0f - v) / 100.0f;
    const float longerPart = total - shorterPart;
    const float firstPart = firstIsShorter ? shorterPart : longerPart;
    // The changed field belongs to the first part when it shows the part
    // that was shorter at opening and that part is the first.
    const bool shorterField = field == Field::ShorterLength || field == Field::ShorterRatio;
    const bool lengthField = field == Field::ShorterLength || field == Field::LongerLength;
    // True when the edited field describes the first part: a shorter field while the first part is
    // shorter, or a longer field while it is not. This selects the remembered value to restore on
    // refusal.
    const bool ofFirst = shorterField == firstIsShorter;
    const float last =
        lengthField ? (ofFirst ? lastFirstLength : lastSecondLength) : (ofFirst ? lastFirstRatio : lastSecondRatio);

    // The test on total comes before the division. A missing editor or a zero total is handled
    // like a refusal.
    if (editor != nullptr && total > 0.0f && editor->SetSplitRatio(firstPart / total)) {
        // The edited field is not rewritten, so the conversion to millimetres and back cannot
        // alter what the user typed.
        if (field != Field::ShorterLength)
            ui->spShorterLineLength->setValue(ToDisplay(shorterPart));
        if (field != Field::LongerLength)
            ui->spLongerLineLength->setValue(ToDisplay(longerPart));
        if (field == Field::ShorterRatio) {
            // Taken from the typed percentage instead of the lengths, so the pair adds up to 100
            // without a detour through rounded millimetres.
            ui->spLongerLineRatio->setValue(100.0 - v);
        } else if (field == Field::LongerRatio) {
            ui->spShorterLineRatio->setValue(100.0 - v);
        } else {
            ui->spShorterLineRatio->setValue(shorterPart / total * 100.0);
            ui->spLongerLineRatio->setValue(longerPart / total * 100.0);
        }
        // All four fields now show the split point: a later refusal puts
        // any of them back to it.
        RememberTwoLineFields();
    } else {
        changed->setValue(last);
    }
    SetLabelColors();
    Redraw();
    ConnectFields();
}

void DialogSetLineLength::OnChangeShorterLineLentth()
{
    ChangeTwoLines(Field::ShorterLength);
}

void DialogSetLineLength::OnChangeLongerLineLentth()
{
    ChangeTwoLines(Field::LongerLength);
}

void DialogSetLineLength::OnChangeShorterLineRatio()
{
    ChangeTwoLines(Field::ShorterRatio);
}

void DialogSetLineLength::OnChangeLongerLineRatio()
{
    ChangeTwoLines(Field::LongerRatio);
}

// Stores the displayed values by first and second part, although the fields are arranged by
// shorter and longer. It relies on firstIsShorter being set and the four fields agreeing with each
// other.
void DialogSetLineLength::RememberTwoLineFields()
{
    const float shorterLength = static_cast<float>(ui->spShorterLineLength->value());
    const float longerLength = static_cast<float>(ui->spLongerLineLength->value());
    const float shorterRatio = static_cast<float>(ui->spShorterLineRatio->value());
    const float longerRatio = static_cast<float>(ui->spLongerLineRatio->value());
    lastFirstLength = firstIsShorter ? shorterLength : longerLength;
    lastSecondLength = firstIsShorter ? longerLength : shorterLength;
    lastFirstRatio = firstIsShorter ? shorterRatio : longerRatio;
    lastSecondRatio = firstIsShorter ? longerRatio : shorterRatio;
}

// The mode number goes to the editor and also indexes both arrays, so their order must stay 0 two
// parts, 1 by length, 2 uniform. setChecked does not emit clicked, so the radio handlers do not
// run again from here.
void DialogSetLineLength::ShowSplitMode(int mode)
{
    if (editor != nullptr)
        editor->SetSplitMode(mode);
    // One mode's radio and fields at a time.
    QRadioButton* radios[] = {ui->radioSplitLine, ui->radioSplitLength, ui->radioSplitUniform};
    QWidget* frames[] = {ui->frame_SplitIntoTwoLines_Inner, ui->frame_SplitWithLength_Inner,
                         ui->frame_UniformSplit_Inner};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setChecked(i == mode);
        frames[i]->setEnabled(i == mode);
    }
}

void DialogSetLineLength::OnSplitIntoTwoLines()
{
    ShowSplitMode(0);
    // Handles the current shorter length as if it had just been edited, so the editor receives the
    // split already on display.
    OnChangeShorterLineLentth();
}

void DialogSetLineLength::OnSplitWithLength()
{
    ShowSplitMode(1);
    OnSplitMoreThanTwoLinesAndChangeLineLength();
}

void DialogSetLineLength::OnUniformSplit()
{
    ShowSplitMode(2);
    OnSplitMoreThanTwoLinesAndChangeLineSize();
}

void DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineLength()
{
    DisconnectFields();
    // Tells apart the combo box, the count field and other callers. When this runs through a mode
    // radio button, the sender is neither of the two tested below, so keepTwo is unchanged.
    const QObject* from = sender();
    const float length = FromDisplay(static_cast<float>(ui->lengthOfLine_SpinBox->value()));
    int count = 2;
    // The entered count is used only while one of these fields has focus; otherwise, as when
    // arriving from the mode radio button, the split starts again at 2.
    const bool focused = ui->lengthOfLine_SpinBox->hasFocus() || ui->countOfLine_SpinBox->hasFocus() ||
                         ui->segDirection_comboBox->hasFocus();
    if (!keepTwo && focused)
        count = ui->countOfLine_SpinBox->value();
    const int index = ui->segDirection_comboBox->currentIndex();
    // keepTwo holds the count at 2 after direction index 2 is picked with a count of 2. Picking
    // another direction or changing the count releases it. The count for this call is already
    // chosen, so a change here takes effect on the next call.
    if (from == ui->segDirection_comboBox && index != 2)
        keepTwo = false;
    else if (from == ui->countOfLine_SpinBox && keepTwo)
        keepTwo = false;
    else if (from == ui->segDirection_comboBox && index == 2 && ui->countOfLine_SpinBox->value() == 2)
        keepTwo = true;

    bool done = false;
    if (editor != nullptr && total > 0.0f) {
        editor->SetSplitDirection(index);
        // The editor takes the length as a fraction of the line: 50 of 200 is passed as 0.25.
        done = editor->SetSplitByLength(length / total, count, index);
    }
    if (done) {
        // Kept in display units so that a later refusal can put it straight back into the field.
        lastSegmentLength = ToDisplay(length);
        // The count used may differ from the one shown, because keepTwo or missing focus forces 2.
        ui->countOfLine_SpinBox->setValue(count);
        lastSegmentCount = count;
    } else {
        ui->lengthOfLine_SpinBox->setValue(lastSegmentLength);
        ui->countOfLine_SpinBox->setValue(lastSegmentCount);
        ShowMessageBox(Tr("The line is too short and cannot be created. Please enter the length again."));
    }
    Redraw();
    ConnectFields();
}

void DialogSetLineLength::OnSplitMoreThanTwoLinesAndChangeLineSize()
{
    DisconnectFields();
    int n = ui->lineSize_SpinBox->value();
    // The field's range starts at 1, so a typed 1 is raised to 2 here, before the editor is asked.
    if (n < 2) {
        n = 2;
        ui->lineSize_SpinBox->setValue(2);
    }
    if (editor != nullptr && editor->SetUniformSplit(static_cast<unsigned int>(n))) {
        lastPieceCount = n;
    } else {
        // Restores the last piece count the editor accepted, or the initial 2. The signals are
        // still disconnected, so this does not start another attempt.
        ui->lineSize_SpinBox->setValue(lastPieceCount);
        ShowMessageBox(Tr("The line is too short and cannot be created. Please enter the number of segments again."));
    }
    Redraw();
    ConnectFields();
}

} // namespace Quilvane
