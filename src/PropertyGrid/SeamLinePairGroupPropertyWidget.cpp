/*
 * Builds the rows that edit the selected seam groups and keeps them in step with the selection.
 * The constructor sets up the page frame before anything is placed in it, then adds the rows from
 * top to bottom, binding each editor to a getter and a setter of the edited element. From then on
 * SetSelection drives the page: the base class hands the elements to the registered editors, and
 * the override then reads the refreshed sewing line type to decide whether the fold rows can be
 * edited. The sub-layer members stay null when their switch is off at construction, so they need a
 * test before use.
 */
#include "PropertyGrid/SeamLinePairGroupPropertyWidget.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// The sub-layer rows exist only while this feature switch is on.
constexpr int kSubLayerSwitch = 29;
// Rebuilding after each kind of edit: the cloth is made anew for another
// sewing line type, takes the sub-layer links again for a sub-layer change
// and updates the patterns under the seam for its 3D look. The fold values
// reach the running simulation through their setters.
constexpr int kSewingLineTypeLevel = 5;
constexpr int kSubLayerLevel = 3;
constexpr int kSeamLineLevel = 4;
// The sewing line type entry of ordinary sewing, the only one that folds.
constexpr int kOrdinarySewing = 1;
constexpr float kLargestThicknessMillimetres = 100.0f;

QString Text(const char* text)
{
    // The context string is part of the lookup key: with another one, Qt would miss the existing
    // translations and return the source text.
    return QCoreApplication::translate("SeamLinePairGroupPropertyWidget", text);
}

QString HighlightColor()
{
    // Read afresh at each call, so SetSelection picks up a changed colour, while the section title
    // gets it only once, at construction.
    return ColorAndStyleSheet::GetInstance()->highlightGroupColor;
}

} // namespace

SeamLinePairGroupPropertyWidget::SeamLinePairGroupPropertyWidget(const PropertyPageContext& pageContext,
                                                                 QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    SetupPage(this, QStringLiteral("SeamLinePairGroupProperty"), true);
    setWindowFlags(Qt::FramelessWindowHint);

    AddRow(new KqEditorT<Element>(&Element::SetName, &Element::GetName, Text("Name"), this), true);

    foldStrengthEditor = new KqSpinSliderT<SeamLinePairGroup, int>(
        &SeamLinePairGroup::SetFoldStrength, &SeamLinePairGroup::GetFoldStrength, Text("Fold Strength"), this);
    foldStrengthEditor->SetRange(0, 100);
    foldAngleEditor = new KqSpinSliderT<SeamLinePairGroup, int>(
        &SeamLinePairGroup::SetFoldAngle, &SeamLinePairGroup::GetFoldAngle, Text("Fold Angle"), this);
    foldAngleEditor->SetRange(0, 360);

    sewingLineTypeEditor = new KqComboBoxT<SeamLinePairGroup, int>(
        &SeamLinePairGroup::SetSewingLineType, &SeamLinePairGroup::GetSewingLineType,
        &SeamLinePairGroup::GetSewingLineTypeNames, Text("Sewing Line Type"), true, kSewingLineTypeLevel, this);
    sewingLineTypeEditor->SetIconListGetter(&SeamLinePairGroup::GetSewingLineTypeIcons);
    // The fold rows follow the choice at once.
    sewingLineTypeEditor->SetRefreshPage(this);
    sewingLineTypeRow = AddRow(sewingLineTypeEditor, true);
    AddPropertyRow(sewingLineTypeRow, foldStrengthEditor, true);
    AddPropertyRow(sewingLineTypeRow, foldAngleEditor, true);
    sewingLineTypeRow->UpdateBackgroundImage();

    const Library* library = GetContext().library;
    // A null library counts as the switch being off. The test runs only here, so turning the
    // switch on later adds no rows to a page that already exists.
    if (library != nullptr && library->IsPlugInEnabled(kSubLayerSwitch))
        AddSubLayerRows();
    AddSeamLineRows();
    AddSpacer();
    // Nothing is selected yet; the page stays hidden, even when its parent is shown, until
    // SetSelection receives elements.
    hide();
}

// The row and editor pointers need no cleanup here, as the widgets belong to the page's Qt parent
// chain.
SeamLinePairGroupPropertyWidget::~SeamLinePairGroupPropertyWidget() = default;

// The check box heads the group, with the direction and face rows beneath it. All three editors
// carry the same rebuild level, because each of these edits changes the sub-layer links.
void SeamLinePairGroupPropertyWidget::AddSubLayerRows()
{
    subLayerEditor =
        new KqCheckboxT<SeamLinePairGroup>(&SeamLinePairGroup::SetUseSubLayer, &SeamLinePairGroup::IsUseSubLayer,
                                           Text("Set Sublayer"), true, true, kSubLayerLevel, this);
    subLayerRow = AddRow(subLayerEditor, true);
    reverseDirectionEditor = new KqCheckboxT<SeamLinePairGroup>(
        &SeamLinePairGroup::SetReverseDirection, &SeamLinePairGroup::IsReverseDirection, Text("Reverse Direction"),
        true, true, kSubLayerLevel, this);
    AddPropertyRow(subLayerRow, reverseDirectionEditor, true);
    subLayerFaceEditor = new KqComboBoxT<SeamLinePairGroup, int>(
        &SeamLinePairGroup::SetSubLayerFaceIndex, &SeamLinePairGroup::GetSubLayerFaceIndex,
        &SeamLinePairGroup::GetSubLayerFaceNames, Text("Sublayer"), true, kSubLayerLevel, this);
    AddPropertyRow(subLayerRow, subLayerFaceEditor, true);
}

void SeamLinePairGroupPropertyWidget::AddSeamLineRows()
{
    KqPropertyItem* titleRow = AddTitleRow(Text("3D Seamline"), HighlightColor());

    intensityEditor = new KqSpinSliderT<SeamLinePairGroup, int>(&SeamLinePairGroup::SetSeamNormalIntensity,
                                                                &SeamLinePairGroup::GetSeamNormalIntensity,
                                                                Text("Intensity"), true, kSeamLineLevel, this);
    intensityEditor->SetRange(-200, 200);
    // With this flag TakesSeamNormalMapPath accepts the row, so a recorded edit keeps a copy of
    // the whole normal map rather than the single value.
    intensityEditor->SetSeamNormalMap(true);
    AddPropertyRow(titleRow, intensityEditor, true);

    // The unit of the label, decimals and range is the one current now; the
    // shown value is converted at every refresh.
    const Library* library = GetContext().library;
    // Without a library the unit is empty, and the spin box keeps its own decimals and range.
    const QString unit = library != nullptr ? library->GetUnitName() : QString();
    thicknessEditor = new KqDoubleSpinboxT<SeamLinePairGroup, float>(
        &SeamLinePairGroup::SetSeamThickness, &SeamLinePairGroup::GetSeamThickness, true,
        Text("Thickness (") + unit + QStringLiteral(")"), true, kSeamLineLevel, this);
    // New decimals or a new range can round or clamp the spin box's value and make it emit a
    // change; the signals are off meanwhile so that this is not taken for a user's edit.
    thicknessEditor->ConnectSignals(false);
    if (library != nullptr) {
        // Decimals come before the range because QDoubleSpinBox rounds the bounds to its current
        // decimals. In inches, 100 mm is about 3.937, which two decimals would turn into 3.94.
        thicknessEditor->doubleSpinBox->setDecimals(library->GetUnitDecimals());
        thicknessEditor->doubleSpinBox->setRange(0.0, library->ToDisplayUnit(kLargestThicknessMillimetres));
    }
    thicknessEditor->ConnectSignals(true);
    thicknessEditor->SetSeamNormalMap(true);
    AddPropertyRow(titleRow, thicknessEditor, true);
    titleRow->UpdateBackgroundImage();
}

void SeamLinePairGroupPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    if (elements.empty()) {
        PropertyEditorUtil::SetSelection(elements);
        hide();
        // Leaves before the editors are read, since they still show the values of the previous
        // selection.
        return;
    }
    show();
    PropertyEditorUtil::SetSelection(elements);

    sewingLineTypeEditor->SetLabelColor(HighlightColor());
    // Must follow the base call, which gives the editors the new elements; read earlier, the type
    // would be that of the last selection. A value of 1 makes both fold rows editable, any other
    // value locks them.
    const bool folds = sewingLineTypeEditor->GetValue() == kOrdinarySewing;
    foldStrengthEditor->SetEditable(folds);
    foldAngleEditor->SetEditable(folds);

    if (subLayerEditor != nullptr) {
        subLayerEditor->SetLabelColor(HighlightColor());
        RefreshCheckRow(subLayerRow, subLayerEditor);
    }
}

} // namespace Quilvane
