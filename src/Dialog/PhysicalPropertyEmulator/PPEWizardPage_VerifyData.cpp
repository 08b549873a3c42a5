/*
 * Lists the measurements of the fabric's raw data in editable cells, and checks them before they
 * are stored again. A cell is a label, a hidden line edit and a button under one parent; a press
 * swaps the label for the edit, and finishing swaps them back. ResetPage binds the record,
 * EnterPage fills the cells from it, IsPageComplete checks the edits and CommitPage writes them
 * back. The edits hold the working values, with the labels as their display. Parallel lists tie
 * the widgets to the record, so their order matters throughout.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_VerifyData.h"

#include <algorithm>
#include <memory>

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"
#include "KqWidget/KqDoubleValidator.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr int kTextKind = 8;
constexpr int kScalarDecimals = 2;
constexpr int kStretchDecimals = 3;
// Stored lengths for entries 0 and 1 of the combo box, each 20 less than the first number in the
// entry's text.
constexpr float kWideSwatch = 200.0f;
constexpr float kNarrowSwatch = 100.0f;
const QString kButtonNone =
    QStringLiteral("QPushButton {image: url(:/Quilvanix/Resources/Property/icon_adjust_none.svg);}");
const QString kButtonOver =
    QStringLiteral("QPushButton {image: url(:/Quilvanix/Resources/Property/icon_adjust_over.svg);}");
// These words are parts of the widgets' object names, and their positions are the direction and
// kind numbers used to index the stretch cells and StretchLists.
const char* const kDirections[] = {"Weft", "Warp", "Bias"};
const char* const kKinds[] = {"Length", "Force"};

// The page relies on an empty text reading as 0, which it treats as a value not entered.
double ValueOf(const QLineEdit* edit)
{
    return ReadMeasurementText(edit->text());
}

template <typename T>
T* FirstChild(QWidget* cell)
{
    // Restricted to direct children, so a widget nested deeper in the cell is not picked up by
    // mistake.
    return cell != nullptr ? cell->findChild<T*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

PPEWizardPage_VerifyData::PPEWizardPage_VerifyData(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(theme->ppeBg2DepthColor));
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea {border: none;}"));
    scrollAreaWidgetContents->setStyleSheet(
        QStringLiteral("QPushButton {border-image: none; border-style: none; background-image: none;}"
                       "QWidget, QLabel, QPushButton {background: %1;}QLineEdit {background: %2;}"
                       "QWidget#widgetInput_Density, QWidget#widgetInput_Stiffness, QWidget#widgetInput_Bending, "
                       "QWidget#widgetInputWeft_Stretch, QWidget#widgetInputWarp_Stretch, "
                       "QWidget#widgetInputBias_Stretch {background: #7d7d7f;}")
            .arg(theme->ppeBg2DepthColor, theme->bgInputBoxNormalColor));

    const QString opening = QStringLiteral("<html><body style=\" font-size: 14; font-color: #ffffff;\">");
    SetScaledText(labelGuide1, kTextKind,
                  GuideHtmlWithOpening(opening, {QObject::tr("Confirm the data sets entered and revise as needed.")}));
    SetScaledText(labelGuide2, kTextKind,
                  GuideHtmlWithOpening(opening, {QObject::tr("Click on the Compute button below to perform the "
                                                             "physical property calculations based on these values."),
                                                 QObject::tr("Please note the total calculation time will depend on "
                                                             "the values entered.")}));

    // One validator serves all the edits. The page is its parent and deletes it, since
    // setValidator does not take ownership.
    auto* validator = new KqDoubleValidator(0.0, 10000.0, kStretchDecimals, this);

    SetScaledStyleSheet(labelTitle, QStringLiteral("font: 18px; color: #ffffff;"));
    const QString captionSheet = QStringLiteral("font: 11px; color: #ffffff;");
    for (QLabel* caption : {labelTitle_Density,      labelNameRectangleWidthHeight,
                            labelMass_Density,       labelThickness_Density,
                            labelTitle_Bending,      labelTitleWeft_Bending,
                            labelTitleWarp_Bending,  labelContactDistance_Bending,
                            labelLength_Bending,     labelTitle_Stretch,
                            labelLengthWeft_Stretch, labelForceWeft_Stretch,
                            labelLengthWarp_Stretch, labelForceWarp_Stretch,
                            label1Weft_Stretch,      label2Weft_Stretch,
                            label3Weft_Stretch,      label4Weft_Stretch,
                            label5Weft_Stretch,      label1Warp_Stretch,
                            label2Warp_Stretch,      label3Warp_Stretch,
                            label4Warp_Stretch,      label5Warp_Stretch})
        SetScaledStyleSheet(caption, captionSheet);

    // Needs the widgets made by setupUi, and fills the lists that the loops below walk.
    CollectCells();
    for (const std::vector<QLabel*>* labels : {&densityLabels, &bendingLabels, &stretchLabels}) {
        for (QLabel* value : *labels)
            value->installEventFilter(this);
    }
    for (const std::vector<QLineEdit*>* edits : {&densityEdits, &bendingEdits, &stretchEdits}) {
        for (QLineEdit* edit : *edits) {
            edit->installEventFilter(this);
            edit->setValidator(validator);
            // qOverload<> picks the slot without a parameter, because editingFinished carries
            // none; that slot finds its edit through sender().
            connect(edit, &QLineEdit::editingFinished, this, qOverload<>(&PPEWizardPage_VerifyData::OnEditingFinished));
            edit->hide();
        }
    }
    // Buttons are watched through the event filter like the labels, so that a press on either
    // opens the cell in the same way.
    for (QPushButton* button : adjustButtons)
        button->installEventFilter(this);
}

PPEWizardPage_VerifyData::~PPEWizardPage_VerifyData()
{
    densityLabels.clear();
    densityEdits.clear();
    bendingLabels.clear();
    bendingEdits.clear();
    stretchLabels.clear();
    stretchEdits.clear();
    adjustButtons.clear();
}

void PPEWizardPage_VerifyData::CollectCells()
{
    // The three widgets of a cell share the end of their names: "Mass_Density" finds
    // labelInputMass_Density, lineEditInputMass_Density and pushButtonInputMass_Density. findChild
    // gives null for an unknown name and the constructor uses the results directly, so a widget
    // renamed in the form must be renamed here too.
    const auto cell = [this](const QString& x, std::vector<QLabel*>& labels, std::vector<QLineEdit*>& edits) {
        labels.push_back(findChild<QLabel*>(QStringLiteral("labelInput") + x));
        edits.push_back(findChild<QLineEdit*>(QStringLiteral("lineEditInput") + x));
        adjustButtons.push_back(findChild<QPushButton*>(QStringLiteral("pushButtonInput") + x));
    };
    // The order must match the scalars arrays in EnterPage and CommitPage: thickness before mass,
    // then for weft and warp the contact distance before the length.
    for (const char* x : {"Thickness_Density", "Mass_Density"})
        cell(QLatin1String(x), densityLabels, densityEdits);
    for (const char* x :
         {"ContactDistanceWeft_Bending", "LengthWeft_Bending", "ContactDistanceWarp_Bending", "LengthWarp_Bending"})
        cell(QLatin1String(x), bendingLabels, bendingEdits);
    // The buttons go row by row, length then force; the stretch lists
    // column by column.
    std::vector<QPushButton*> stretchButtons;
    // Labels and edits are pushed in pairs, so one index serves both lists. Force3Warp_Stretch
    // lands at 17: 10 for the weft cells before it, 5 for the warp lengths and 2 for the rows
    // above.
    for (const char* direction : kDirections) {
        for (const char* kind : kKinds) {
            for (int row = 1; row <= kRowCount; ++row) {
                const QString x =
                    QLatin1String(kind) + QString::number(row) + QLatin1String(direction) + QStringLiteral("_Stretch");
                stretchLabels.push_back(findChild<QLabel*>(QStringLiteral("labelInput") + x));
                stretchEdits.push_back(findChild<QLineEdit*>(QStringLiteral("lineEditInput") + x));
            }
        }
        // The button order does not have to match the stretch lists, as the buttons are only
        // walked as a whole.
        for (int row = 1; row <= kRowCount; ++row) {
            for (const char* kind : kKinds)
                adjustButtons.push_back(findChild<QPushButton*>(QStringLiteral("pushButtonInput") +
                                                                QLatin1String(kind) + QString::number(row) +
                                                                QLatin1String(direction) + QStringLiteral("_Stretch")));
        }
    }
}

QLineEdit* PPEWizardPage_VerifyData::StretchEdit(int direction, int kind, int row) const
{
    // Rows count from 0 here, although the widget names count from 1. Bias (2), force (1), row 4
    // gives 20 + 5 + 4 = 29, the last cell. The 10 stands for two kinds of five rows and has to
    // change together with kRowCount.
    return stretchEdits[static_cast<size_t>(direction * 10 + kind * kRowCount + row)];
}

QLabel* PPEWizardPage_VerifyData::StretchLabel(int direction, int kind, int row) const
{
    return stretchLabels[static_cast<size_t>(direction * 10 + kind * kRowCount + row)];
}

std::vector<std::vector<float>*> PPEWizardPage_VerifyData::StretchLists() const
{
    // The callers index the result up to 5, so they must rule out a null record first, as
    // EnterPage and CommitPage do.
    if (rawData == nullptr)
        return {};
    // Entry direction * 2 + kind, so the warp forces are at 1 * 2 + 1 = 3. The pointers lead into
    // the record itself, and writing through them changes it.
    return {&rawData->fWeftLengthList, &rawData->fWeftForceList,  &rawData->fWarpLengthList,
            &rawData->fWarpForceList,  &rawData->fBiasLengthList, &rawData->fBiasForceList};
}

// Opens a cell from code, for a value that IsPageComplete has refused; presses by the user are
// handled in eventFilter.
void PPEWizardPage_VerifyData::OpenValueEditor(QLineEdit* edit)
{
    QWidget* cell = edit->parentWidget();
    for (QObject* child : cell->children()) {
        if (auto* value = qobject_cast<QLabel*>(child))
            value->hide();
        else if (auto* button = qobject_cast<QPushButton*>(child))
            button->setStyleSheet(kButtonOver);
    }
    edit->show();
    // Everything is selected, so that typing replaces the old value.
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

void PPEWizardPage_VerifyData::CloseValueEditor(QLineEdit* edit)
{
    // Lets the next press open a cell; while this stays true, eventFilter opens none.
    editInProgress = false;
    QWidget* cell = edit->parentWidget();
    for (QObject* child : cell->children()) {
        if (auto* value = qobject_cast<QLabel*>(child)) {
            // Taking the focus away can send a FocusOut through eventFilter and finish the edit
            // once more, so callers must have put the final text into the edit before they come
            // here.
            edit->clearFocus();
            edit->hide();
            value->show();
        } else if (auto* button = qobject_cast<QPushButton*>(child)) {
            button->setStyleSheet(kButtonNone);
        }
    }
}

void PPEWizardPage_VerifyData::OnEditingFinished()
{
    // sender() is set only during a signal, so direct callers use the overload that takes the
    // edit.
    if (auto* edit = qobject_cast<QLineEdit*>(sender()))
        OnEditingFinished(edit);
}

void PPEWizardPage_VerifyData::OnEditingFinished(QLineEdit* edit)
{
    const auto stretch = std::find(stretchEdits.begin(), stretchEdits.end(), edit);
    const bool isStretch = stretch != stretchEdits.end();
    QString shown;
    // An empty edit stays empty and does not turn into a formatted 0, because IsPageComplete words
    // its message by whether the text is empty.
    if (!edit->text().isEmpty())
        shown = FormatMeasurementText(ValueOf(edit), isStretch ? kStretchDecimals : kScalarDecimals);
    // Written back before the cell closes: if the loss of focus finishes the edit again, that
    // second run meets the text already formatted.
    edit->setText(shown);

    QLabel* value = nullptr;
    // An edit's position in its list is also its label's position: bendingEdits[2] belongs to
    // bendingLabels[2]. The raw data is not touched here; that waits for CommitPage.
    if (auto it = std::find(densityEdits.begin(), densityEdits.end(), edit); it != densityEdits.end())
        value = densityLabels[static_cast<size_t>(it - densityEdits.begin())];
    else if (auto it2 = std::find(bendingEdits.begin(), bendingEdits.end(), edit); it2 != bendingEdits.end())
        value = bendingLabels[static_cast<size_t>(it2 - bendingEdits.begin())];
    else if (isStretch)
        value = stretchLabels[static_cast<size_t>(stretch - stretchEdits.begin())];
    if (value != nullptr)
        value->setText(shown);
    CloseValueEditor(edit);
}

bool PPEWizardPage_VerifyData::eventFilter(QObject* watched, QEvent* event)
{
    // One cell at a time: while an edit is in progress, a press on another label or button goes on
    // to that widget and opens nothing.
    const bool opensCell = event->type() == QEvent::MouseButtonPress && !editInProgress;
    if (auto* value = qobject_cast<QLabel*>(watched)) {
        if (!opensCell)
            return false;
        editInProgress = true;
        value->hide();
        // Label, edit and button are siblings, so the label's parent leads to the other two.
        for (QObject* child : value->parentWidget()->children()) {
            if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                edit->show();
                edit->selectAll();
                edit->setFocus(Qt::OtherFocusReason);
            } else if (auto* button = qobject_cast<QPushButton*>(child)) {
                button->setStyleSheet(kButtonOver);
            }
        }
        return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (!opensCell)
            return false;
        editInProgress = true;
        QWidget* cell = button->parentWidget();
        if (auto* value = FirstChild<QLabel>(cell))
            value->hide();
        if (auto* edit = FirstChild<QLineEdit>(cell)) {
            edit->show();
            edit->selectAll();
            edit->setFocus(Qt::OtherFocusReason);
        }
        button->setStyleSheet(kButtonOver);
        // The press is consumed, so the button does not go down itself; it serves just as a second
        // place to open the cell.
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The edit is abandoned: the cell keeps the value it showed.
            if (auto* value = FirstChild<QLabel>(edit->parentWidget()))
                edit->setText(value->text());
            // Comes after the text has been restored, because closing takes the focus away and may
            // finish the edit; the abandoned text would then reach the label.
            CloseValueEditor(edit);
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // A value above 0 and up to 1000, such as 12.5, falls through to the line edit, whose
            // editingFinished then leads to the slot. Outside that range the edit is finished here
            // and the event consumed, so the line edit does not finish it again.
            const double value = ValueOf(edit);
            // The line edit's own editingFinished does not come for a text
            // its validator calls intermediate, such as an empty one.
            if (value <= 0.0 || value > 1000.0) {
                OnEditingFinished(edit);
                return true;
            }
        }
        return false;
    }
    return false;
}

void PPEWizardPage_VerifyData::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw this primitive itself for a style sheet background to appear
    // on it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void PPEWizardPage_VerifyData::ResetPage()
{
    // The wizard owns the fabric; only its record is kept, until the next
    // reset binds the next fabric's.
    PPEMainWidget* owner = GetOwner();
    const std::shared_ptr<Fabric> fabric = owner != nullptr ? owner->GetFabric() : nullptr;
    rawData = fabric ? fabric->GetRawData() : nullptr;
    // A reset in the middle of an edit would otherwise leave the flag set and block further cells
    // from opening.
    editInProgress = false;

    comboBoxRectangle->clear();
    comboBoxRectangle->addItem(QStringLiteral("220.00 x 30.00"));
    comboBoxRectangle->addItem(QStringLiteral("120.00 x 30.00"));
    for (int i = 0; i < comboBoxRectangle->count(); ++i)
        comboBoxRectangle->setItemData(i, Qt::AlignCenter, Qt::TextAlignmentRole);

    // Hides an editor still open from the last use. The edits are emptied before the labels, so an
    // edit finished by being hidden has only an empty text to pass on.
    for (const std::vector<QLineEdit*>* edits : {&densityEdits, &bendingEdits, &stretchEdits}) {
        for (QLineEdit* edit : *edits) {
            edit->clear();
            edit->hide();
        }
    }
    for (const std::vector<QLabel*>* labels : {&densityLabels, &bendingLabels, &stretchLabels}) {
        for (QLabel* value : *labels) {
            value->clear();
            value->show();
        }
    }
    for (QPushButton* button : adjustButtons)
        button->setStyleSheet(kButtonNone);
}

void PPEWizardPage_VerifyData::EnterPage()
{
    if (rawData == nullptr)
        return;
    // The sizes are compared exactly, which suits values that CommitPage stores from the same
    // constants. Another length leaves the selection as it is.
    if (rawData->fRectangleSampleSizeWidth == kWideSwatch)
        comboBoxRectangle->setCurrentIndex(0);
    else if (rawData->fRectangleSampleSizeWidth == kNarrowSwatch)
        comboBoxRectangle->setCurrentIndex(1);

    // The first two go to the density cells and the other four to the bending cells, shifted by
    // two: index 4, fContactDIstanceWarp1, fills bendingEdits[2], the warp contact distance.
    const float scalars[] = {rawData->fThicknessDensity,     rawData->fMassDensity,
                             rawData->fContactDIstanceWeft1, rawData->fContactDIstanceWeft2,
                             rawData->fContactDIstanceWarp1, rawData->fContactDIstanceWarp2};
    for (size_t i = 0; i < 6; ++i) {
        // A stored 0 is a value not entered: the cell keeps its text.
        if (scalars[i] == 0.0f)
            continue;
        const QString shown = FormatMeasurementText(scalars[i], kScalarDecimals);
        QLineEdit* edit = i < 2 ? densityEdits[i] : bendingEdits[i - 2];
        QLabel* value = i < 2 ? densityLabels[i] : bendingLabels[i - 2];
        edit->setText(shown);
        value->setText(shown);
    }

    // Emptied first, because a list shorter than the one shown before would leave old values in
    // the lower rows.
    for (QLineEdit* edit : stretchEdits)
        edit->clear();
    for (QLabel* value : stretchLabels)
        value->clear();
    // Entry j is row j + 1; a 0 keeps its row empty, and a record filled
    // elsewhere with more than five entries shows its first five.
    const std::vector<std::vector<float>*> lists = StretchLists();
    for (int direction = 0; direction < 3; ++direction) {
        for (int kind = 0; kind < 2; ++kind) {
            const std::vector<float>& list = *lists[static_cast<size_t>(direction * 2 + kind)];
            // Without the limit a sixth length would run on into the first force cell, which
            // follows directly in stretchEdits.
            const int shownRows = std::min(static_cast<int>(list.size()), kRowCount);
            for (int row = 0; row < shownRows; ++row) {
                if (list[static_cast<size_t>(row)] == 0.0f)
                    continue;
                const QString shown = FormatMeasurementText(list[static_cast<size_t>(row)], kStretchDecimals);
                StretchEdit(direction, kind, row)->setText(shown);
                StretchLabel(direction, kind, row)->setText(shown);
            }
        }
    }
}

void PPEWizardPage_VerifyData::CommitPage()
{
    if (rawData == nullptr)
        return;
    // An index of -1, from a box without entries, leaves the stored size alone.
    if (comboBoxRectangle->currentIndex() == 0)
        rawData->fRectangleSampleSizeWidth = kWideSwatch;
    else if (comboBoxRectangle->currentIndex() == 1)
        rawData->fRectangleSampleSizeWidth = kNarrowSwatch;

    // Pointers to the same fields in the same order as in EnterPage; a change to one array must be
    // made in the other. An empty cell is stored as 0, which EnterPage reads as not entered.
    float* scalars[] = {&rawData->fThicknessDensity,     &rawData->fMassDensity,
                        &rawData->fContactDIstanceWeft1, &rawData->fContactDIstanceWeft2,
                        &rawData->fContactDIstanceWarp1, &rawData->fContactDIstanceWarp2};
    for (size_t i = 0; i < 6; ++i)
        *scalars[i] = static_cast<float>(ValueOf(i < 2 ? densityEdits[i] : bendingEdits[i - 2]));

    const std::vector<std::vector<float>*> lists = StretchLists();
    for (int direction = 0; direction < 3; ++direction) {
        // Up to the direction's last row holding anything; both lists get
        // that length, with 0 in an empty cell.
        int used = 0;
        for (int row = 0; row < kRowCount; ++row) {
            // One filled cell is enough to count the row. Rows 1 to 3 complete and just a force in
            // row 4 give used = 4, and the length list then ends with a 0, so entry j of both
            // lists still belongs to the same row.
            if (ValueOf(StretchEdit(direction, 0, row)) != 0.0 || ValueOf(StretchEdit(direction, 1, row)) != 0.0)
                used = row + 1;
        }
        for (int kind = 0; kind < 2; ++kind) {
            std::vector<float>& list = *lists[static_cast<size_t>(direction * 2 + kind)];
            // The list is rebuilt from nothing, so a record that held more entries shrinks to the
            // rows in use.
            list.clear();
            for (int row = 0; row < used; ++row)
                list.push_back(static_cast<float>(ValueOf(StretchEdit(direction, kind, row))));
        }
    }
}

// Stops at the first problem, shows a message and opens the cell concerned. The density and
// bending cells are checked before the stretch rows, and each of them must hold a value other than
// 0.
bool PPEWizardPage_VerifyData::IsPageComplete()
{
    // The message comes before the editor, since a box shown afterwards would take the focus from
    // the opened cell.
    const auto refuse = [this](QLineEdit* edit) {
        ShowMessageBox(edit->text().isEmpty() ? QObject::tr("Please enter a value.")
                                              : QObject::tr("Please verify the data entered."));
        OpenValueEditor(edit);
        return false;
    };
    for (const std::vector<QLineEdit*>* edits : {&densityEdits, &bendingEdits}) {
        for (QLineEdit* edit : *edits) {
            if (ValueOf(edit) == 0.0)
                return refuse(edit);
        }
    }
    // Judged by text and not by value, so a row with a typed 0 is not empty: it is not skipped and
    // gets refused below.
    const auto rowEmpty = [this](int direction, int row) {
        return StretchEdit(direction, 0, row)->text().isEmpty() && StretchEdit(direction, 1, row)->text().isEmpty();
    };
    for (int direction = 0; direction < 3; ++direction) {
        for (int row = 0; row < kRowCount; ++row) {
            // Row 5 may stay empty alone, row 4 only together with row 5.
            if (row == 4 && rowEmpty(direction, 4))
                continue;
            // With row 5 filled and row 4 empty neither exception applies, and row 4 is reported
            // as missing. Rows 1 to 3 have no exception at all.
            if (row == 3 && rowEmpty(direction, 3) && rowEmpty(direction, 4))
                continue;
            QLineEdit* length = StretchEdit(direction, 0, row);
            QLineEdit* force = StretchEdit(direction, 1, row);
            // Missing covers both an empty text and a 0; the texts decide which of the two
            // messages is shown.
            const bool lengthMissing = ValueOf(length) == 0.0;
            const bool forceMissing = ValueOf(force) == 0.0;
            if (lengthMissing || forceMissing) {
                const bool anyEmpty = length->text().isEmpty() || force->text().isEmpty();
                ShowMessageBox(anyEmpty ? QObject::tr("Please enter a value.")
                                        : QObject::tr("Please verify the data entered."));
                if (lengthMissing)
                    OpenValueEditor(length);
                // Opened after the length, so the force has the focus when both are missing.
                if (forceMissing)
                    OpenValueEditor(force);
                return false;
            }
            // Reached only with both values other than 0. A refused length ends the check before
            // the force is tested, so one message appears at a time.
            if (!CheckStretchValueUnique(length) || !CheckStretchValueUnique(force))
                return false;
        }
    }
    return true;
}

// Compares the value with the other four rows of the same direction and kind. A length may equal a
// force, and a warp value may equal a weft value. An edit from outside the stretch cells passes.
bool PPEWizardPage_VerifyData::CheckStretchValueUnique(QLineEdit* edit)
{
    const auto found = std::find(stretchEdits.begin(), stretchEdits.end(), edit);
    if (found == stretchEdits.end())
        return true;
    const int k = static_cast<int>(found - stretchEdits.begin());
    // Each group is five neighbouring cells: k = 17 gives group 3, so cells 15 to 19, the warp
    // forces, are compared.
    const int group = k / kRowCount;
    const double value = ValueOf(edit);
    for (int other = group * kRowCount; other < (group + 1) * kRowCount; ++other) {
        // Numbers are compared, not texts. Empty rows read as 0 and so cannot match, as the caller
        // has already refused a 0. For lengths 5, 8, 5 the first row is refused, since later rows
        // are looked at too.
        if (other != k && ValueOf(stretchEdits[static_cast<size_t>(other)]) == value) {
            ShowMessageBox(QObject::tr("This value has already been used. Please enter a different value."));
            OpenValueEditor(edit);
            return false;
        }
    }
    // Brings the label in line with its edit, whose text is the one that was checked and will be
    // stored.
    stretchLabels[static_cast<size_t>(k)]->setText(edit->text());
    return true;
}

} // namespace Quilvane
