/*
 * Holds five rows of length and force edits and moves their values between the screen and the raw
 * data of the wizard's current fabric. SetDirection names the panel, and that name picks the two
 * lists; ResetInput binds the raw data they live in. After both, LoadInput shows the lists and
 * CommitInput writes them back. IsInputComplete validates the rows through CheckInputValue, while
 * GetMeasurements reads the edits directly and leaves the lists alone. Clicks on the plus tiles
 * and the events of the edits arrive in eventFilter.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput.h"

#include <algorithm>
#include <memory>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSize>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest.h"
#include "KqWidget/KqDoubleValidator.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput";
constexpr int kDecimals = 3;

double ValueOf(const QLineEdit* edit)
{
    return ReadMeasurementText(edit->text());
}

} // namespace

PPEStretchTestInput::PPEStretchTestInput(PPEWizardPage_StretchTest* stretchPage)
    : KqCustomWidget(nullptr)
    , page(stretchPage)
{
    setupUi(this);
    // Index i is row i + 1 in both vectors; the row loops below pair a length with its force by
    // this index alone.
    lengthEdits = {lineEditLength0, lineEditLength1, lineEditLength2, lineEditLength3, lineEditLength4};
    forceEdits = {lineEditForce0, lineEditForce1, lineEditForce2, lineEditForce3, lineEditForce4};

    const QString editSheet =
        QStringLiteral("QLineEdit {background: %1;}").arg(ColorAndStyleSheet::GetInstance()->bgInputBoxNormalColor);
    // One validator serves all ten edits and has the panel as its parent, so it lives as long as
    // they do.
    auto* validator = new KqDoubleValidator(0.0, 1000.0, kDecimals, this);
    for (const std::vector<QLineEdit*>* column : {&lengthEdits, &forceEdits}) {
        for (QLineEdit* edit : *column) {
            edit->setValidator(validator);
            edit->installEventFilter(this);
            edit->setStyleSheet(editSheet);
        }
    }
    labelPlus3->installEventFilter(this);
    labelPlus4->installEventFilter(this);
    InitStyle();
}

PPEStretchTestInput::~PPEStretchTestInput()
{
    // Drops only the pointers; the edits belong to the form and are deleted by Qt with the panel.
    lengthEdits.clear();
    forceEdits.clear();
}

void PPEStretchTestInput::InitStyle()
{
    SetBackgroundImagePath(EmulatorPictureFolder() + "FabricEmulator_img_graph.svg");
    for (KqCustomWidget* box : {widgetInput0, widgetInput1, widgetInput2, widgetInput3, widgetInput4})
        box->SetBackgroundImagePath(EmulatorPictureFolder() + "FabricEmulator_bg_graphinput.svg");
    for (QLabel* tile : {labelPlus3, labelPlus4})
        SetScaledPixmap(tile, QSize(111, 71), EmulatorPictureFolder() + "FabricEmulator_bg_graphinput_add.svg", false,
                        true);
    const QString axisSheet = QStringLiteral("font:11px; background: transparent; color: #ffffff;");
    SetScaledStyleSheet(label_2, axisSheet);
    SetScaledStyleSheet(label, axisSheet);
    const QString guideSheet = QStringLiteral("font:11px; color: #ffffff;");
    SetScaledStyleSheet(labelTextLength, guideSheet);
    SetScaledStyleSheet(labelTextForce, guideSheet);
}

// Must run before LoadInput or CommitInput: LengthList and ForceList compare the object name set
// here, and under another name both return null and nothing is loaded or stored.
void PPEStretchTestInput::SetDirection(const QString& panelName, const QString& directionWord,
                                       const QString& guidePicture)
{
    setObjectName(panelName);
    for (int row = 0; row < kRowCount; ++row) {
        const QString suffix = QString::number(row + 1) + directionWord + QStringLiteral("_Stretch");
        lengthEdits[static_cast<size_t>(row)]->setObjectName(QStringLiteral("lineEditInputLength") + suffix);
        forceEdits[static_cast<size_t>(row)]->setObjectName(QStringLiteral("lineEditInputForce") + suffix);
    }
    widgetGuideImage->SetBackgroundImagePath(guidePicture);
}

// Returns a pointer into the fabric's own record, so what CommitInput writes through it changes
// the fabric at once. It must not be kept beyond the next reset.
std::vector<float>* PPEStretchTestInput::LengthList() const
{
    if (rawData == nullptr)
        return nullptr;
    const QString name = objectName();
    if (name == QLatin1String("page_Weft"))
        return &rawData->fWeftLengthList;
    if (name == QLatin1String("page_Warp"))
        return &rawData->fWarpLengthList;
    if (name == QLatin1String("page_Bias"))
        return &rawData->fBiasLengthList;
    return nullptr;
}

// Has to know the same panel names as LengthList, because loading and committing need both lists.
std::vector<float>* PPEStretchTestInput::ForceList() const
{
    if (rawData == nullptr)
        return nullptr;
    const QString name = objectName();
    if (name == QLatin1String("page_Weft"))
        return &rawData->fWeftForceList;
    if (name == QLatin1String("page_Warp"))
        return &rawData->fWarpForceList;
    if (name == QLatin1String("page_Bias"))
        return &rawData->fBiasForceList;
    return nullptr;
}

void PPEStretchTestInput::ResetInput()
{
    // The wizard owns the fabric; only its record is kept, until the next
    // reset binds the next fabric's.
    PPEMainWidget* owner = page != nullptr ? page->GetOwner() : nullptr;
    const std::shared_ptr<Fabric> fabric = owner != nullptr ? owner->GetFabric() : nullptr;
    // Without a page, owner or fabric this is null, and the list functions then return null as
    // well.
    rawData = fabric ? fabric->GetRawData() : nullptr;
    // A row's box and its plus tile take turns: where the box is shown the tile is hidden.
    widgetInput3->show();
    widgetInput4->show();
    labelPlus3->hide();
    labelPlus4->hide();
    for (QLineEdit* edit : lengthEdits)
        edit->clear();
    for (QLineEdit* edit : forceEdits)
        edit->clear();
}

// Compares parsed numbers, not texts, so "2.5" and "2.50" count as the same value. The same number
// may still stand once among the lengths and once among the forces.
bool PPEStretchTestInput::CheckInputValue(QLineEdit* edit)
{
    const double value = ValueOf(edit);
    if (value == 0.0) {
        ShowMessageBox(QObject::tr("Please verify the data entered."));
        return false;
    }
    const std::vector<QLineEdit*>* column = nullptr;
    int row = -1;
    // The loop ends after the pass that finds the edit, because the column is then set. For the
    // third force edit it stops with the force column and row 2.
    for (int i = 0; i < kRowCount && column == nullptr; ++i) {
        if (lengthEdits[static_cast<size_t>(i)] == edit)
            column = &lengthEdits;
        else if (forceEdits[static_cast<size_t>(i)] == edit)
            column = &forceEdits;
        row = i;
    }
    kqAssert(column != nullptr, kSource, __LINE__);
    if (column == nullptr)
        return false;
    for (int i = 0; i < kRowCount; ++i) {
        // Empty cells read as 0 and cannot match, since 0 was turned away above.
        if (i != row && ValueOf((*column)[static_cast<size_t>(i)]) == value) {
            ShowMessageBox(QObject::tr("This value has already been used. Please enter a different value."));
            return false;
        }
    }
    return true;
}

bool PPEStretchTestInput::IsInputComplete()
{
    kqAssert(lengthEdits.size() == forceEdits.size(), kSource, __LINE__);
    // Looks at the text and not the value: a typed "0" makes the row non-empty, so it goes on to
    // CheckInputValue and is refused there.
    const auto rowEmpty = [this](int row) {
        return lengthEdits[static_cast<size_t>(row)]->text().isEmpty() &&
               forceEdits[static_cast<size_t>(row)]->text().isEmpty();
    };
    for (int row = 0; row < kRowCount; ++row) {
        // Row 5 may stay empty alone, row 4 only together with row 5.
        if (row == 4 && rowEmpty(4))
            return true;
        if (row == 3 && rowEmpty(3) && rowEmpty(4))
            return true;
        // A row with only one cell filled fails here. With rows 1 to 3 and 5 filled but row 4
        // empty, the check stops at the length of row 4.
        for (QLineEdit* edit : {lengthEdits[static_cast<size_t>(row)], forceEdits[static_cast<size_t>(row)]}) {
            if (!CheckInputValue(edit)) {
                SelectMeasurementEdit(edit);
                return false;
            }
        }
    }
    return true;
}

// Stores whatever is entered, without validation. With rows 1 and 3 filled, used becomes 3 and
// both lists get three entries, the second being 0. If all rows are empty, both lists end up
// empty.
void PPEStretchTestInput::CommitInput()
{
    std::vector<float>* lengths = LengthList();
    std::vector<float>* forces = ForceList();
    if (lengths == nullptr || forces == nullptr)
        return;
    // Up to the last row holding anything; the rows before it keep their
    // places with 0 in an empty cell, so both lists have the same length.
    int used = 0;
    for (int row = 0; row < kRowCount; ++row) {
        if (ValueOf(lengthEdits[static_cast<size_t>(row)]) != 0.0 ||
            ValueOf(forceEdits[static_cast<size_t>(row)]) != 0.0)
            used = row + 1;
    }
    // The old entries go first, so a record that held more than five keeps nothing beyond the rows
    // written here.
    lengths->clear();
    forces->clear();
    for (int row = 0; row < used; ++row) {
        lengths->push_back(static_cast<float>(ValueOf(lengthEdits[static_cast<size_t>(row)])));
        forces->push_back(static_cast<float>(ValueOf(forceEdits[static_cast<size_t>(row)])));
    }
}

// Without lists the edits keep their texts, and only the selection at the end takes place.
void PPEStretchTestInput::LoadInput()
{
    const std::vector<float>* lengths = LengthList();
    const std::vector<float>* forces = ForceList();
    if (lengths != nullptr && forces != nullptr) {
        for (QLineEdit* edit : lengthEdits)
            edit->clear();
        for (QLineEdit* edit : forceEdits)
            edit->clear();
        // The panel has five rows; a record filled elsewhere with more
        // entries shows its first five.
        const auto fill = [](const std::vector<float>& list, const std::vector<QLineEdit*>& edits) {
            const size_t shown = std::min(list.size(), edits.size());
            for (size_t j = 0; j < shown; ++j) {
                // A stored 0 leaves its cell empty, the reverse of what CommitInput does, so gaps
                // between rows survive a round trip.
                if (list[j] != 0.0f)
                    edits[j]->setText(FormatMeasurementText(list[j], kDecimals));
            }
        };
        fill(*lengths, lengthEdits);
        fill(*forces, forceEdits);
    }
    SelectMeasurementEdit(lengthEdits.front());
}

// Works on the edits as they stand, committed or not, and adds to the map without clearing it. A
// force of 0.25 with a length of 30 becomes the entry 250 to 30. The map orders its entries by
// force, not by row.
void PPEStretchTestInput::GetMeasurements(std::map<float, float>& forceToLength) const
{
    for (int row = 0; row < kRowCount; ++row) {
        const double force = ValueOf(forceEdits[static_cast<size_t>(row)]) * 1000.0;
        const double length = ValueOf(lengthEdits[static_cast<size_t>(row)]);
        // A half-filled row is skipped, as one of its two values is 0.
        if (force != 0.0 && length != 0.0)
            forceToLength.emplace(static_cast<float>(force), static_cast<float>(length));
    }
}

bool PPEStretchTestInput::eventFilter(QObject* watched, QEvent* event)
{
    // The two plus tiles are the only labels this filter is installed on. Apart from mouse presses
    // their events pass through, so they still paint normally.
    if (auto* tile = qobject_cast<QLabel*>(watched)) {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        // A click on the tile of row 5 also opens row 4 below if that is still closed, and the
        // focus then ends in row 4, the first one to fill in.
        if (tile == labelPlus4) {
            labelPlus4->hide();
            widgetInput4->show();
            SelectMeasurementEdit(lengthEdits[4]);
        }
        // Row 5 cannot be open while row 4 is closed. The tile's own state
        // counts, not whether the panel is on screen.
        if (!labelPlus3->isHidden()) {
            labelPlus3->hide();
            widgetInput3->show();
            SelectMeasurementEdit(lengthEdits[3]);
        }
        return true;
    }
    // The edits share the common click and focus-out handling; anything else is left to the edit
    // itself.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    return edit != nullptr && FilterMeasurementEditEvent(edit, event, kDecimals);
}

} // namespace Quilvane
