/*
 * Builds the property page of one stitch entry and writes the user's edits back to the selected
 * stitches. The editors only read: their setters are Ignore functions, and the page's slots do the
 * writing. A slot hands a small change to CommitEdit, which applies it to copies;
 * PushBackUndoStack assigns the copies to the live stitches, records an undo step where it can and
 * calls SetSelection to refresh the rows. CollectEditedStitches decides which stitches are meant,
 * and these steps rely on it giving the same order each time. Line count and line distance are not
 * committed here but sent to the host as signals.
 */
#include "PropertyGrid/StitchPropertyWidget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QSettings>

#include "FileDialog/FileDialogUtility.h"
#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditObjT.h"
#include "PropertyGrid/PageMaterial.h"
#include "PropertyGrid/PageStitchNormalMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetStitchProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "PropertyGrid/StitchPropertyWidget";
constexpr int kCommitCountLine = 1502;
// The update level of every stitch record: the lines that use the styles
// are laid again.
constexpr int kStitchUpdateLevel = 4;
// The kind the normal-map page is built with.
constexpr int kNormalMapPageKind = 42;
// A topstitch style uses the first five entries of its multi-stitch.
constexpr int kStyleStitchEntries = 5;
// These codes are compared with GetThreadThicknessUnit in RefreshThreadThicknessRow. A code
// outside 0 to 3 falls to the default branch there, which shows the thickness as a length.
constexpr int kUnitTex = 0;
constexpr int kUnitTicket = 1;
constexpr int kUnitMetric = 2;
constexpr int kUnitDenier = 3;

// The name a stitch takes once a value is edited by hand or an OBJ file is chosen, since it then
// no longer matches the preset it came from.
const QString kCustomName = QStringLiteral("Custom");
const QString kPathGroup = QStringLiteral("Path");
const QString kPresetFolderKey = QStringLiteral("CurrentSTPFilePath");
const QString kPresetFilter = QStringLiteral("Stitch Preset Files (*.STP *.stp)");
const QString kPresetSuffix = QStringLiteral("STP");

// Millimetres of the pick-stitch spacings 1 to 6: 1 inch down to 1/32 inch.
constexpr float kPickSpacing[] = {0.0f, 25.4f, 12.7f, 6.35f, 3.175f, 1.5875f, 0.79375f};

// Decides whether the Width row is shown, both on refresh and after a preset is chosen. The
// comparison is exact and case-sensitive, so a new type with a width of its own has to be added
// here.
bool IsWidthType(const QString& type)
{
    return type == QLatin1String("Zigzag") || type == QLatin1String("Overlock") || type == QLatin1String("ButtonHole");
}

// The types whose width is the thread itself.
bool IsThreadWidthType(const QString& type)
{
    return type == QLatin1String("Basic(Straight Stitch)") || type == QLatin1String("Basic") ||
           type == QLatin1String("Basic_Offset_0") || type == QLatin1String("Pick Stitch");
}

// Names the undo step of editors that may not exist; the distance tab editor, for one, is not
// built for entry 0. A null editor gives an empty name instead of a crash.
template <class Editor>
QString LabelOf(const Editor* editor)
{
    return editor != nullptr ? editor->GetLabel() : QString();
}

// Box layouts keep their size hints until told; a row folded inside a
// section's wrapper layouts would otherwise keep its unfolded height.
void InvalidateNestedLayouts(QLayout* layout)
{
    // Ends the recursion: a widget without a layout passes null here.
    if (layout == nullptr)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->layout() != nullptr)
            InvalidateNestedLayouts(item->layout());
        else if (item->widget() != nullptr) {
            // A layout item that holds a widget does not report that widget's own layout, so the
            // walk has to step through the widget to reach the rows nested in it.
            InvalidateNestedLayouts(item->widget()->layout());
            item->widget()->updateGeometry();
        }
    }
    // Done after the children, so that the outer layout measures again from inner layouts that
    // have already dropped their cached sizes.
    layout->invalidate();
}

// Resets words 3 to 5 together. The slots that store a typed thread thickness call this first, so
// that no earlier choice kept in these words stays beside the typed value.
void ClearThreadChoices(StitchProperty& stitch)
{
    stitch.SetStitchDataWord3(0);
    stitch.SetStitchDataWord4(0);
    stitch.SetStitchDataWord5(0);
}

} // namespace

StitchPropertyWidget::StitchPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent, int index, int kind)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , stitchIndex(index)
    , pageKind(kind)
    , fileChooser([](QWidget* owner, const QString& caption, const QString& folder, const QString& filter, bool save) {
        // The default chooser opens the file dialogs. OpenOrSaveStitchPreset goes through the
        // fileChooser member instead of calling them directly, so another callable can take their
        // place.
        return save ? GetSaveFileNameWrapper(owner, caption, folder, filter)
                    : GetOpenFileNameWrapper(owner, caption, folder, filter);
    })
{
    SetupPage(this, QStringLiteral("StitchProperty"), false);
    setWindowFlags(Qt::FramelessWindowHint);
    SetExplicitMargins(0, 0);

    // The sections are built before ConnectRows, which uses their editors and the material page
    // without a null check. The exceptions are the distance tab and normal-map editors, which
    // exist on some pages only and are tested there.
    BuildDimensionsSection();
    BuildMaterialSection();
    BuildConfigurationSection();
    if (pageKind == kTopStitchPageKind)
        BuildNormalMapRow();
    ConnectRows();
    AddSpacer();
    // The page stays hidden until SetSelection is given something to show.
    hide();
}

// Children are deleted after this page's own part is gone: a focused row
// ends its editing then, and its commit must not reach the page. The
// material page's PropertyChange and ColorChange go first, then every other
// child's signal that calls back into the page.
StitchPropertyWidget::~StitchPropertyWidget()
{
    if (materialPage != nullptr) {
        disconnect(materialPage, &PageMaterial::PropertyChange, this, &StitchPropertyWidget::OnPropertyChange);
        disconnect(materialPage, &PageMaterial::ColorChange, this, &StitchPropertyWidget::OnColorChange);
    }
    // findChildren searches the whole tree below the page, so editors nested in rows and sections
    // are covered too. Only connections whose receiver is this page are cut; the children's links
    // among themselves stay.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// A page shown without a document counts in millimetres.
QString StitchPropertyWidget::UnitName() const
{
    const Library* library = GetContext().library;
    return library != nullptr ? library->GetUnitName() : QStringLiteral("mm");
}

int StitchPropertyWidget::UnitDecimals() const
{
    const Library* library = GetContext().library;
    return library != nullptr ? library->GetUnitDecimals() : 1;
}

float StitchPropertyWidget::ToDisplay(float millimetres) const
{
    // Without a library the value passes through unchanged, which agrees with the "mm" that
    // UnitName gives in that case.
    const Library* library = GetContext().library;
    return library != nullptr ? library->ToDisplayUnit(millimetres) : millimetres;
}

// Sets up a spin box that shows a length. The limits are given in millimetres and converted to the
// display unit, while the step is used as given, in display units. A step of 0 leaves the spin
// box's own step in place, as the two distance fields do.
void StitchPropertyWidget::SetUpLengthField(KqDoubleSpinboxT<StitchProperty, float>* field, float minimum,
                                            float maximum, double step)
{
    field->ConnectSignals(false);
    // QDoubleSpinBox rounds its limits to its number of decimals, so the decimals are set before
    // the range. They can also round the current value, which is why the signals are off
    // meanwhile: that is not an edit by the user.
    field->doubleSpinBox->setDecimals(UnitDecimals());
    field->ConnectSignals(true);
    field->SetRange(ToDisplay(minimum), ToDisplay(maximum));
    if (step > 0.0) {
        field->ConnectSignals(false);
        field->doubleSpinBox->setSingleStep(step);
        field->ConnectSignals(true);
    }
}

void StitchPropertyWidget::BuildDimensionsSection()
{
    const QString titleColor = ColorAndStyleSheet::GetInstance()->highlightGroupColor;
    const QString unit = UnitName();
    dimensionsSection = AddTitleRow(tr("Dimensions"), titleColor);

    shapeEditor = new KqComboBoxT<StitchProperty, int>(&StitchProperty::IgnoreIndex, &StitchProperty::GetSTPIndex,
                                                       &StitchProperty::GetSTPItems, tr("Shape"), false, 0, this);
    shapeRow = AddPropertyRow(dimensionsSection, shapeEditor, true);

    // rowList holds the rows that EnableRows switches with the general enabled flag. A row with a
    // rule of its own, such as the line count, is left out and handled there by name.
    rowList.push_back(dimensionsSection);
    rowList.push_back(shapeRow);
    // The first entry has no earlier stitch to measure from, so these editors stay null on its
    // page and their users test for that. The index counts from 0 and the label from 1: on the
    // page of index 1, the second stitch, the label reads "Distance from Stitch 1".
    if (stitchIndex != 0) {
        distanceTabEditor = new KqComboBoxT<StitchProperty, int>(
            &StitchProperty::IgnoreIndex, &StitchProperty::GetDistanceTabIndex, &StitchProperty::GetDistanceTabItems,
            tr("Distance from Stitch %1").arg(stitchIndex), false, 0, this);
        distanceTabRow = AddPropertyRow(dimensionsSection, distanceTabEditor, true);
        distanceTabSpinEditor = new KqDoubleSpinboxT<StitchProperty, float>(
            &StitchProperty::IgnoreValue, &StitchProperty::GetStitchDistanceTabInUnit, true,
            QStringLiteral("(") + unit + QStringLiteral(")"), false, 0, this);
        SetUpLengthField(distanceTabSpinEditor, 0.0f, 50.0f, 0.0);
        // Nested in the list's row, so the typed distance sits below the list choice it replaces.
        distanceTabSpinRow = AddPropertyRow(distanceTabRow, distanceTabSpinEditor, true);
        distanceTabRow->UpdateBackgroundImage();
        rowList.push_back(distanceTabRow);
        rowList.push_back(distanceTabSpinRow);
    }

    lengthEditor = new KqDoubleSpinboxT<StitchProperty, float>(
        &StitchProperty::IgnoreValue, &StitchProperty::GetStitchLengthInUnit, true,
        QStringLiteral("Length(") + unit + QStringLiteral(")"), false, 0, this);
    SetUpLengthField(lengthEditor, 0.1f, 100.0f, 1.0);
    lengthRow = AddPropertyRow(dimensionsSection, lengthEditor, true);

    widthEditor = new KqDoubleSpinboxT<StitchProperty, float>(
        &StitchProperty::IgnoreValue, &StitchProperty::GetThicknessInUnit, true,
        tr("Width") + QStringLiteral(" (") + unit + QStringLiteral(")"), false, 0, this);
    SetUpLengthField(widthEditor, 0.25f, 100.0f, 1.0);
    widthRow = AddPropertyRow(dimensionsSection, widthEditor, true);

    spaceEditor = new KqDoubleSpinboxT<StitchProperty, float>(
        &StitchProperty::IgnoreValue, &StitchProperty::GetStitchSpaceInUnit, true,
        tr("Space") + QStringLiteral(" (") + unit + QStringLiteral(")"), false, 0, this);
    SetUpLengthField(spaceEditor, 0.0f, 100.0f, 0.1);
    spaceRow = AddPropertyRow(dimensionsSection, spaceEditor, true);

    threadThicknessEditor = new KqDoubleSpinboxT<StitchProperty, float>(
        &StitchProperty::IgnoreValue, &StitchProperty::GetThreadThicknessInUnit, true,
        tr("Thread Thickness") + QStringLiteral(" (") + unit + QStringLiteral(")"), false, 0, this);
    SetUpLengthField(threadThicknessEditor, 0.1f, 101.6f, 0.03);
    threadThicknessRow = AddPropertyRow(dimensionsSection, threadThicknessEditor, true);
    rowList.push_back(lengthRow);
    rowList.push_back(widthRow);
    rowList.push_back(threadThicknessRow);

    // This editor gets no setter. A new path arrives through OBJChanged and is committed by
    // OnObjFileChangedByUser.
    objEditor = new KqEditObjT<StitchProperty, QString>(&StitchProperty::GetStitchObjSource,
                                                        QStringLiteral("Custom OBJ"), this);
    objEditor->SetMainFrame(GetContext().mainFrame);
    objEditor->GetDeleteButton()->hide();
    objEditor->GetDeletePlaceholder()->show();
    objRow = AddPropertyRow(dimensionsSection, objEditor, true);
    dimensionsSection->UpdateBackgroundImage();
}

void StitchPropertyWidget::BuildMaterialSection()
{
    materialSection = AddTitleRow(tr("Material"), ColorAndStyleSheet::GetInstance()->highlightGroupColor);
    // On a topstitch page the material page is tied to the entry at stitchIndex; on other pages it
    // is built with its default arguments and is given no index.
    if (pageKind == kTopStitchPageKind)
        materialPage = new PageMaterial(GetContext(), this, true, stitchIndex, PageMaterial::OwnerKind::StitchEntry);
    else
        materialPage = new PageMaterial(GetContext(), this, true);
    // The material page ends in a spacer of its own; here it takes only the
    // height of its rows.
    materialPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    AddChildWidget(materialSection, materialPage);
    materialSection->UpdateBackgroundImage();
    rowList.push_back(materialSection);
}

void StitchPropertyWidget::BuildConfigurationSection()
{
    const QString unit = UnitName();
    configurationSection = AddTitleRow(tr("Configuration"), ColorAndStyleSheet::GetInstance()->highlightGroupColor);

    faceEditor = new KqComboBoxT<StitchProperty, int>(&StitchProperty::IgnoreIndex, &StitchProperty::GetRenderType,
                                                      &StitchProperty::GetFaceItems, tr("Face"), false, 0, this);
    faceRow = AddPropertyRow(configurationSection, faceEditor, true);
    rowList.push_back(faceRow);

    // Left out of rowList on purpose of EnableRows, which keeps the line count editable on the
    // page of entry 0 even while the other rows are off.
    numberOfLinesEditor = new KqComboBoxT<StitchProperty, int>(
        &StitchProperty::IgnoreIndex, &StitchProperty::GetNumberOfLines, &StitchProperty::GetNumberOfLinesItems,
        tr("Number of Lines"), false, 0, this);
    numberOfLinesRow = AddPropertyRow(configurationSection, numberOfLinesEditor, true);

    distanceEditor =
        new KqComboBoxT<StitchProperty, int>(&StitchProperty::IgnoreIndex, &StitchProperty::GetDistanceIndex,
                                             &StitchProperty::GetDistanceItems, tr("Distance"), false, 0, this);
    // Placed under the line count row, and the spin box under this one, so that the single
    // ShowSubItem call in SetSelection folds both away when there are fewer than two lines.
    distanceRow = AddPropertyRow(numberOfLinesRow, distanceEditor, true);

    distanceSpinEditor = new KqDoubleSpinboxT<StitchProperty, float>(
        &StitchProperty::IgnoreValue, &StitchProperty::GetStitchDistanceInUnit, true,
        QStringLiteral("(") + unit + QStringLiteral(")"), false, 0, this);
    SetUpLengthField(distanceSpinEditor, 0.0f, 50.0f, 0.0);
    AddPropertyRow(distanceRow, distanceSpinEditor, true);
    distanceRow->UpdateBackgroundImage();
    numberOfLinesRow->UpdateBackgroundImage();
    configurationSection->UpdateBackgroundImage();
}

void StitchPropertyWidget::BuildNormalMapRow()
{
    // Built on topstitch pages only. Elsewhere normalMapEditor, normalMapRow and normalMapPage
    // stay null, which is why the refresh code tests them before use.
    normalMapEditor = new KqCheckboxT<StitchProperty>(&StitchProperty::IgnoreFlag, &StitchProperty::HasNormalMap,
                                                      tr("3D"), false, true, 0, this);
    normalMapRow = AddRow(normalMapEditor, true);
    normalMapPage = new PageStitchNormalMap(GetContext(), this, stitchIndex, kNormalMapPageKind);
    normalMapPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    AddChildWidget(normalMapRow, normalMapPage);
    normalMapRow->UpdateBackgroundImage();
}

void StitchPropertyWidget::ConnectRows()
{
    // The first of two slots on this signal: OnSTPChanged commits the preset, and
    // OnSelectedPreset, connected further down, then adjusts the rows.
    connect(shapeEditor, &KqPropertyWidget::KqCurrentIndexChanged, this, &StitchPropertyWidget::OnSTPChanged);
    connect(distanceSpinEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &StitchPropertyWidget::OnDistanceChangedByUser);
    if (distanceTabSpinEditor != nullptr)
        connect(distanceTabSpinEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
                &StitchPropertyWidget::OnDistanceTabChangedByUser);
    connect(lengthEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &StitchPropertyWidget::OnLengthChangedByUser);
    connect(threadThicknessEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &StitchPropertyWidget::OnThreadThicknessChangedByUser);
    connect(spaceEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &StitchPropertyWidget::OnStitchSpaceChangedByUser);
    connect(widthEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &StitchPropertyWidget::OnThicknessChangedByUser);
    connect(objEditor, &KqEditObj::OBJChanged, this, &StitchPropertyWidget::OnObjFileChangedByUser);
    connect(numberOfLinesEditor, &KqPropertyWidget::KqCurrentIndexChanged, this,
            &StitchPropertyWidget::OnSelectedStitchNumberOfLines);
    connect(distanceEditor, &KqPropertyWidget::KqCurrentIndexChanged, this,
            &StitchPropertyWidget::OnSelectedStitchDistance);
    // Null on the page of entry 0, where the row is not built.
    if (distanceTabEditor != nullptr)
        connect(distanceTabEditor, &KqPropertyWidget::KqCurrentIndexChanged, this,
                &StitchPropertyWidget::OnSelectedStitchDistanceTab);
    // Qt calls the slots of a signal in the order they were connected. The commit and its refresh
    // have therefore finished when this slot sets the Width row and asks for a new thumbnail;
    // connected earlier, its changes to the row would be overwritten by the refresh.
    connect(shapeEditor, &KqPropertyWidget::KqCurrentIndexChanged, this, &StitchPropertyWidget::OnSelectedPreset);
    // Face and "3D" are committed by the page as well, so that each gives
    // one stitch record that also lays the lines again.
    connect(faceEditor, &KqPropertyWidget::KqCurrentIndexChanged, this, &StitchPropertyWidget::OnFaceChangedByUser);
    if (normalMapEditor != nullptr)
        connect(normalMapEditor, &KqPropertyWidget::CheckTriggered, this, &StitchPropertyWidget::OnNormalMapTriggered);

    materialPage->EnableChangeSignals(true);
    connect(materialPage, &PageMaterial::PropertyChange, this, &StitchPropertyWidget::OnPropertyChange);
    connect(materialPage, &PageMaterial::ColorChange, this, &StitchPropertyWidget::OnColorChange);
}

// --- Edited stitches and refresh. ---

std::vector<StitchProperty*> StitchPropertyWidget::CollectEditedStitches() const
{
    // Lists the stitches an edit applies to. A style that uses the same specification gives all
    // its enabled entries among the first five; otherwise the entry at stitchIndex is taken. With
    // three entries and the middle one disabled, such a style gives entries 0 and 2, whatever page
    // is open. The result can hold nulls and can be longer than the selection, so callers must
    // test each pointer and must not pair it with the selection by index.
    std::vector<StitchProperty*> stitches;
    for (Element* element : GetSelection()) {
        auto* style = dynamic_cast<TopStitchStyleProperty*>(element);
        MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
        bool took = false;
        // A non-null preset implies a non-null style at this point, so style needs no test of its
        // own.
        if (preset != nullptr && style->UsesSameSpecification()) {
            const int count = std::min(preset->GetStitchCount(), kStyleStitchEntries);
            for (int i = 0; i < count; ++i) {
                StitchProperty* stitch = preset->GetStitch(i);
                if (stitch != nullptr && stitch->IsEnabled()) {
                    stitches.push_back(stitch);
                    took = true;
                }
            }
        }
        // When no entry was enabled, the style is not skipped but falls through to the single
        // entry at stitchIndex, so a disabled stitch can still be shown.
        if (took)
            continue;
        if (preset == nullptr)
            preset = dynamic_cast<MultiStitchProperty*>(element);
        // A multi-stitch with fewer entries than this page's index gives null: with two entries,
        // the page of index 2 finds nothing to edit.
        if (preset != nullptr)
            stitches.push_back(stitchIndex < preset->GetStitchCount() ? preset->GetStitch(stitchIndex) : nullptr);
        else if (style == nullptr)
            stitches.push_back(dynamic_cast<SewingStyleStitchProperty*>(element));
        else
            stitches.push_back(nullptr);
    }
    return stitches;
}

std::vector<TopStitchStyleProperty*> StitchPropertyWidget::CollectSelectedStyles() const
{
    std::vector<TopStitchStyleProperty*> styles;
    CollectElementsOfType<TopStitchStyleProperty>(GetSelection(), styles);
    return styles;
}

std::vector<Element*> StitchPropertyWidget::EditorElements() const
{
    // The editors work on stitches, not on the styles that own them. If no stitch is found, they
    // get the selection itself.
    std::vector<Element*> elements;
    for (StitchProperty* stitch : CollectEditedStitches()) {
        if (stitch != nullptr)
            elements.push_back(stitch);
    }
    return elements.empty() ? GetSelection() : elements;
}

void StitchPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    // An empty list is still passed to the base class, so that the old selection does not stay
    // behind on the hidden page.
    if (elements.empty()) {
        PropertyEditorUtil::SetSelection(elements);
        hide();
        return;
    }
    // Keeps the selection sorted by ID; the editors are given the edited
    // stitches below.
    PropertyEditorUtil::SetSelection(elements);
    // Tested again because the code below takes the front of the stored selection, not of the list
    // passed in.
    if (GetSelection().empty()) {
        hide();
        return;
    }
    show();

    const std::vector<StitchProperty*> stitches = CollectEditedStitches();
    // One disabled sewing style stitch is enough to turn the rows off for the whole selection. A
    // null entry fails the cast and has no effect.
    bool enabled = true;
    for (StitchProperty* stitch : stitches) {
        if (dynamic_cast<SewingStyleStitchProperty*>(stitch) != nullptr && !stitch->IsEnabled())
            enabled = false;
    }

    const std::vector<TopStitchStyleProperty*> styles = CollectSelectedStyles();
    if (styles.empty()) {
        materialPage->SetRowsVisible(false);
        objRow->SetItemVisible(false);
    } else if (styles.front()->IsStitchObject()) {
        materialPage->SetRowsEnabled(false);
        objEditor->SetEditable(true);
    } else {
        materialPage->SetRowsEnabled(true);
        objEditor->SetEditable(false);
    }

    // These flags follow the first stitch, which stands for the whole selection when the rows are
    // switched.
    bool distanceEnabled = true;
    bool linesEnabled = false;
    bool widthEnabled = false;
    if (!stitches.empty()) {
        StitchProperty* first = stitches.front();
        // On the page of entry 0 the line count stays editable, so a stitch with zero lines can be
        // given lines again. A first stitch that has lines also turns the other rows back on, even
        // if the loop above turned them off.
        if (stitchIndex == 0) {
            linesEnabled = true;
            if (first != nullptr && first->GetNumberOfLines() != 0)
                enabled = true;
        }
        if (first != nullptr) {
            // The distance lies between lines, so it can be edited from two lines upward.
            distanceEnabled = first->GetNumberOfLines() >= 2;
            widthEnabled = IsWidthType(first->GetStitchTypeName());
        }
        // The stitch keeps its own thread unit: a refresh changes no stitch.
        RefreshThreadThicknessRow();
    }
    EnableRows(enabled, distanceEnabled, linesEnabled, widthEnabled);

    // The row editors get the stitches, while the material and normal-map pages get the selection
    // and find their entry by themselves.
    const std::vector<Element*> shown = EditorElements();
    for (KqSubPropertyItemT* editor : GetEditors())
        editor->SetElements(shown);
    materialPage->SetSelection(GetSelection());

    if (normalMapRow != nullptr) {
        // Hidden first, then shown again only if all conditions hold: a topstitch page, a style at
        // the front of the selection, and both normal bump and shaders switched on.
        normalMapRow->SetItemVisible(false);
        GraphicOption* graphics = GraphicOption::GetInstance();
        const bool styleFirst = dynamic_cast<TopStitchStyleProperty*>(GetSelection().front()) != nullptr;
        if (pageKind == kTopStitchPageKind && styleFirst && graphics->GetUseNormalBump() && graphics->GetUseShader()) {
            normalMapRow->SetItemVisible(true);
            // Read after the editors were given their elements above, so the check mark belongs to
            // the new selection and not to the previous one.
            const bool checked = normalMapEditor->IsChecked();
            normalMapRow->ShowSubItem(checked);
            if (checked) {
                normalMapPage->show();
                normalMapPage->SetSelection(GetSelection());
            } else {
                normalMapPage->hide();
            }
            normalMapEditor->label->setStyleSheet(
                QStringLiteral("color: %1;").arg(ColorAndStyleSheet::GetInstance()->highlightGroupColor));
        }
    }
    // The list takes its index from GetNumberOfLines, so index and count agree: 2 unfolds the
    // distance rows, 0 and 1 fold them. This matches the limit used for distanceEnabled.
    const bool lines = numberOfLinesEditor->comboBox->currentIndex() > 1;
    numberOfLinesRow->ShowSubItem(lines);
    // The section around the row gives back the space of the folded rows.
    InvalidateNestedLayouts(layout());
    PropertyEditorUtil::RefreshCheckRow(normalMapRow, normalMapEditor);
}

// Applies the flags worked out by SetSelection. The general flag drives most rows; distance needs
// its own flag as well, the line count needs either of two, and width follows its own flag alone.
void StitchPropertyWidget::EnableRows(bool enabled, bool distanceEnabled, bool linesEnabled, bool widthEnabled)
{
    for (KqPropertyItem* row : rowList)
        row->SetEnabled(enabled);
    materialSection->SetEnabled(enabled);
    if (normalMapRow != nullptr)
        normalMapRow->SetEnabled(enabled);
    materialPage->SetRowsEnabled(enabled);
    if (normalMapPage != nullptr)
        normalMapPage->SetElementsEnabled(GetSelection(), enabled);
    shapeEditor->SetEditable(enabled);
    faceEditor->SetEditable(enabled);
    if (offsetEditor != nullptr)
        offsetEditor->SetEditable(enabled);
    if (offsetSpinEditor != nullptr)
        offsetSpinEditor->SetEditable(enabled);
    // Only the stitch types with a width of their own show the row.
    widthEditor->SetItemHidden(!widthEnabled);
    widthEditor->SetEnabledUnlessLocked(widthEnabled);
    widthEditor->SetElements(EditorElements());
    distanceEditor->SetEditable(enabled && distanceEnabled);
    distanceSpinEditor->SetEditable(enabled && distanceEnabled);
    distanceRow->SetEnabled(enabled && distanceEnabled);
    // Either flag is enough, so that the line count remains reachable on the page of entry 0 when
    // everything else is off.
    numberOfLinesEditor->SetEditable(enabled || linesEnabled);
    // The length row disappears when the page is disabled, where the other rows merely turn
    // inactive.
    lengthRow->SetItemVisible(enabled);
}

// Fits caption, decimals, step and limits of the thickness row to the thread unit of the first
// stitch. It writes nothing to the stitch.
void StitchPropertyWidget::RefreshThreadThicknessRow()
{
    const std::vector<StitchProperty*> stitches = CollectEditedStitches();
    if (stitches.empty() || stitches.front() == nullptr)
        return;
    const QString caption = tr("Thread Thickness");
    QString suffix;
    int decimals = 0;
    double step = 1.0;
    double minimum = 0.0;
    double maximum = 0.0;
    switch (stitches.front()->GetThreadThicknessUnit()) {
    // The limits of the units describe the same thread. 0.1 mm and 101.6 mm stand against 20 and
    // 20320 Tex, a factor of 200, and denier is nine times Tex: 20 gives 180 and 20320 gives
    // 182880. A change to one range has to be carried over to the others.
    case kUnitTex:
        suffix = QStringLiteral(" (Tex)");
        minimum = 20.0;
        maximum = 20320.0;
        break;
    // Ticket and metric numbers fall as the thread gets thicker, so their maximum belongs to the
    // thinnest thread: 1000 / 20 Tex is 50 Nm, and the ticket number is three times that, 150. The
    // thickest thread comes out below 1, so the minimum stays 0 with no decimals.
    case kUnitTicket:
        suffix = QStringLiteral(" (Tkt)");
        maximum = 150.0;
        break;
    case kUnitMetric:
        suffix = QStringLiteral(" (Nm)");
        maximum = 50.0;
        break;
    case kUnitDenier:
        suffix = QStringLiteral(" (Den)");
        minimum = 180.0;
        maximum = 182880.0;
        break;
    // Any other code means a plain length in the display unit, with the limits converted from
    // millimetres and the small step the field was built with.
    default:
        suffix = QStringLiteral(" (") + UnitName() + QStringLiteral(")");
        decimals = UnitDecimals();
        step = 0.03;
        minimum = ToDisplay(0.1f);
        maximum = ToDisplay(101.6f);
        break;
    }
    // The caption only: the editor's label names its undo steps.
    threadThicknessEditor->LabelWidget()->setText(caption + suffix);
    // The decimals go in before the range here too: with 0 decimals left over from Tex, a minimum
    // of 0.1 would be rounded to 0.
    threadThicknessEditor->ConnectSignals(false);
    threadThicknessEditor->doubleSpinBox->setDecimals(decimals);
    threadThicknessEditor->doubleSpinBox->setSingleStep(step);
    threadThicknessEditor->ConnectSignals(true);
    threadThicknessEditor->SetRange(minimum, maximum);
}

// --- Commit. ---

void StitchPropertyWidget::PushBackUndoStack(const QString& actionExplanation, std::vector<StitchProperty*> stp_list,
                                             std::vector<StitchProperty*> last_stp_list, bool bUseLastStitch)
{
    // Takes ownership of the stitches in both lists. They are wrapped at once, so they are freed
    // on every way out, also when there is nothing to edit; the caller must not use or delete them
    // afterwards.
    std::vector<std::unique_ptr<StitchProperty>> next;
    for (StitchProperty* stitch : stp_list)
        next.emplace_back(stitch);
    std::vector<std::unique_ptr<StitchProperty>> previous;
    for (StitchProperty* stitch : last_stp_list)
        previous.emplace_back(stitch);

    // The targets are collected again rather than passed in. They match the lists by position,
    // because the callers walk the same collection and skip nulls in the same way. The selection
    // must therefore not change between building the lists and this call.
    std::vector<StitchProperty*> targets;
    for (StitchProperty* stitch : CollectEditedStitches()) {
        if (stitch != nullptr)
            targets.push_back(stitch);
    }
    if (!targets.empty()) {
        // Without earlier values from the caller, the live stitches are copied as the undo state.
        // This has to happen before the assignment below overwrites them.
        if (!bUseLastStitch) {
            previous.clear();
            for (StitchProperty* target : targets)
                previous.push_back(std::make_unique<StitchProperty>(*target));
        }
        kqAssert(targets.size() == next.size() && targets.size() == previous.size(), kSource, kCommitCountLine);
        // Values are paired by index, so lists of different length are not applied at all: three
        // targets with two new values change nothing and record nothing.
        if (targets.size() == next.size() && targets.size() == previous.size()) {
            // The values are assigned into the existing stitches instead of replacing the objects,
            // so pointers held by the styles and by the undo record stay valid.
            for (size_t i = 0; i < targets.size(); ++i)
                *targets[i] = *next[i];
            next.clear();
            // Runs after the assignment, so that the lines are laid with the new values.
            if (pageKind == kTopStitchPageKind)
                UpdateLinesUsingTopStitchStylesByCode(kUpdateCodeTopStitchStyles, FindTopStitchStylesByStitch(targets));
            const PropertyPageContext& context = GetContext();
            // If the context cannot record, the edit still stands but leaves no undo step.
            if (PropertyApplyDetail::CanRecord(context)) {
                PropertyApplyDetail::PushRecord(
                    context, std::make_unique<UnReSetStitchProperty>(context.patternEditor, actionExplanation, targets,
                                                                     std::move(previous), kStitchUpdateLevel, true));
            }
        }
    }
    // Reached in all cases, so the rows show the stitches' real state even when nothing was
    // applied.
    SetSelection(GetSelection());
}

void StitchPropertyWidget::PushBackUndoStack(const QString& actionExplanation, StitchProperty* stp,
                                             StitchProperty* last_stp, bool bUseLastStitch)
{
    // last_stp is owned from here on and freed on return; stp is merely copied, once for each
    // edited stitch, and stays with the caller.
    std::unique_ptr<StitchProperty> previousValue(last_stp);
    std::vector<StitchProperty*> next;
    std::vector<StitchProperty*> previous;
    for (StitchProperty* stitch : CollectEditedStitches()) {
        if (stitch == nullptr || stp == nullptr)
            continue;
        next.push_back(new StitchProperty(*stp));
        if (bUseLastStitch && previousValue != nullptr)
            previous.push_back(new StitchProperty(*previousValue));
    }
    // The flag is passed on only if there is an earlier value. With a null last_stp the undo state
    // is taken from the live stitches instead.
    PushBackUndoStack(actionExplanation, next, previous, bUseLastStitch && previousValue != nullptr);
}

void StitchPropertyWidget::PushBackUndoStack(const QString& actionExplanation, StitchProperty* stp)
{
    // With the flag false the blank stitch is not used as the undo state; it fills the parameter
    // and is freed by the callee.
    PushBackUndoStack(actionExplanation, stp, new StitchProperty(), false);
}

template <class Change>
void StitchPropertyWidget::CommitEdit(const QString& actionText, Change change, bool markCustom)
{
    // Runs one change over all edited stitches. Each gets two copies: one receives the change, the
    // other keeps the state for undo. The change is handed the copy to modify and the live stitch
    // to read, so values that differ between the stitches and are not part of the edit survive.
    std::vector<StitchProperty*> next;
    std::vector<StitchProperty*> previous;
    for (StitchProperty* stitch : CollectEditedStitches()) {
        if (stitch == nullptr)
            continue;
        auto* value = new StitchProperty(*stitch);
        // Copied before the rename below, so undo brings back the preset name along with the
        // value.
        previous.push_back(new StitchProperty(*stitch));
        change(*value, *stitch);
        if (markCustom) {
            stitch->SetSTPName(kCustomName);
            value->SetSTPName(kCustomName);
        }
        next.push_back(value);
    }
    // With no stitch to edit, no undo step is recorded and the page is not refreshed.
    if (next.empty())
        return;
    PushBackUndoStack(actionText, next, previous, true);
}

// --- Value edits. ---

void StitchPropertyWidget::OnDistanceTabChangedByUser()
{
    if (distanceTabSpinEditor == nullptr)
        return;
    // Read once before the commit and captured by value, because the refresh at the end of the
    // commit loads the editors again.
    const float value = distanceTabSpinEditor->GetValue();
    CommitEdit(
        distanceTabSpinEditor->GetLabel(),
        [value](StitchProperty& stitch, const StitchProperty&) {
            // A typed distance sets the list index to 0, so an entry chosen earlier from the list
            // does not stay stored beside it.
            stitch.SetDistanceTabIndex(0);
            stitch.SetStitchDistanceTab(value);
        },
        true);
}

void StitchPropertyWidget::OnLengthChangedByUser()
{
    const float value = lengthEditor->GetValue();
    CommitEdit(
        lengthEditor->GetLabel(),
        [value](StitchProperty& stitch, const StitchProperty&) {
            // Word 6 is written by OnSelectedSPI and word 7 by OnSelectedPickStitch. Both choices
            // fix the length, so a typed length drops them.
            stitch.SetStitchDataWord6(0);
            stitch.SetStitchDataWord7(0);
            stitch.SetStitchLength(value);
        },
        true);
}

void StitchPropertyWidget::OnStitchSpaceChangedByUser()
{
    const float value = spaceEditor->GetValue();
    CommitEdit(
        spaceEditor->GetLabel(),
        [value](StitchProperty& stitch, const StitchProperty&) {
            // Drops the pick-stitch choice, which sets the space together with the length. Word 6
            // is left as it is.
            stitch.SetStitchDataWord7(0);
            stitch.SetStitchSpace(value);
        },
        true);
}

void StitchPropertyWidget::OnOffsetChangedByUser()
{
    if (offsetSpinEditor == nullptr)
        return;
    const float value = offsetSpinEditor->GetValue();
    CommitEdit(
        offsetSpinEditor->GetLabel(),
        [value](StitchProperty& stitch, const StitchProperty&) {
            stitch.SetOffsetIndex(0);
            stitch.SetOffset(value);
        },
        true);
}

void StitchPropertyWidget::OnThicknessChangedByUser()
{
    const float value = widthEditor->GetValue();
    CommitEdit(
        widthEditor->GetLabel(),
        [value](StitchProperty& stitch, const StitchProperty& original) {
            stitch.SetThickness(value);
            // For these types the width also becomes the thread thickness: a "Basic" stitch given
            // a width of 0.5 gets a thread of 0.5, while a "Zigzag" keeps its own thread.
            if (IsThreadWidthType(original.GetStitchTypeName())) {
                ClearThreadChoices(stitch);
                stitch.SetThreadThickness(value);
            }
        },
        true);
}

void StitchPropertyWidget::OnThreadThicknessChangedByUser()
{
    const float value = threadThicknessEditor->GetValue();
    CommitEdit(
        threadThicknessEditor->GetLabel(),
        [value](StitchProperty& stitch, const StitchProperty&) {
            ClearThreadChoices(stitch);
            // The spin box counts in the stitch's own thread unit, such as Tex, so the value goes
            // through the InUnit setter and not the one the width edit uses.
            stitch.SetThreadThicknessInUnit(value);
        },
        true);
}

// --- List choices. ---

void StitchPropertyWidget::OnSelectedStitchDistanceTab(int index)
{
    CommitEdit(
        LabelOf(distanceTabEditor),
        [index](StitchProperty& stitch, const StitchProperty&) { stitch.SetDistanceTabIndex(index); }, true);
}

void StitchPropertyWidget::OnSelectedStitchOffset(int index)
{
    CommitEdit(
        LabelOf(offsetEditor), [index](StitchProperty& stitch, const StitchProperty&) { stitch.SetOffsetIndex(index); },
        true);
}

void StitchPropertyWidget::OnSelectedSPI(int index)
{
    // Index 0 is no count and would divide by zero below.
    if (index <= 0)
        return;
    // The index is the number of stitches per inch, and an inch is 25.4 mm: index 10 gives 2.54
    // mm, then converted to the display unit. The whole step goes into the length, so the space is
    // set to 0.
    const float length = ToDisplay(static_cast<float>(25.4 / static_cast<double>(index)));
    CommitEdit(
        LabelOf(spiEditor),
        [index, length](StitchProperty& stitch, const StitchProperty&) {
            stitch.SetStitchDataWord6(index);
            stitch.SetStitchLength(length);
            stitch.SetStitchSpace(0.0f);
        },
        true);
}

void StitchPropertyWidget::OnSelectedPickStitch(int index)
{
    constexpr int count = static_cast<int>(sizeof(kPickSpacing) / sizeof(kPickSpacing[0]));
    // Entry 0 of the table only fills the place so that indexes start at 1. Values past the end
    // are turned away before the table is read.
    if (index <= 0 || index >= count)
        return;
    const float spacing = ToDisplay(kPickSpacing[index]);
    CommitEdit(
        LabelOf(spiEditor),
        [index, spacing](StitchProperty& stitch, const StitchProperty&) {
            stitch.SetStitchDataWord7(index);
            // Stitch and gap are equally long: index 3 sets both to 6.35 mm, in the display unit.
            stitch.SetStitchLength(spacing);
            stitch.SetStitchSpace(spacing);
        },
        true);
}

void StitchPropertyWidget::OnFaceChangedByUser(int index)
{
    // markCustom is false, so the stitch keeps its preset name; the face does not count as a
    // departure from the preset.
    CommitEdit(
        faceEditor->GetLabel(), [index](StitchProperty& stitch, const StitchProperty&) { stitch.SetRenderType(index); },
        false);
}

void StitchPropertyWidget::OnNormalMapTriggered(bool checked)
{
    CommitEdit(
        normalMapEditor->GetLabel(),
        [checked](StitchProperty& stitch, const StitchProperty&) { stitch.SetNormalMapEnabled(checked); }, false);
}

// --- Shape. ---

void StitchPropertyWidget::OnSTPChanged(int index)
{
    const QString label = shapeEditor->GetLabel();
    // The stitch must not be marked as custom here, as that would replace the name belonging to
    // the chosen preset. The undo step is called "Preset" when the editor has no label.
    CommitEdit(
        label.isEmpty() ? tr("Preset") : label,
        [index](StitchProperty& stitch, const StitchProperty&) { stitch.SetSTPByIndex(index); }, false);
    if (Library* library = GetContext().library)
        library->RebuildColorways();
}

void StitchPropertyWidget::OnSelectedPreset(int)
{
    // Read from the list instead of the signal's argument, because the commit in OnSTPChanged has
    // refreshed the editors by now. A list without a current entry gives -1.
    const int index = shapeEditor->comboBox->currentIndex();
    if (index < 0)
        return;
    Library* library = GetContext().library;
    // Indexes 0 and 1 both lead to preset 0, and later ones are shifted down by one: index 3 reads
    // preset 2. The bounds test that follows covers a list longer than the preset table.
    const size_t position = index <= 1 ? 0u : static_cast<size_t>(index - 1);
    if (library != nullptr && position < library->GetStitchPresets().size() &&
        library->GetStitchPresets()[position] != nullptr) {
        const StitchProperty& preset = *library->GetStitchPresets()[position];
        if (spiEditor != nullptr)
            spiEditor->SetElements(EditorElements());
        const bool show = IsWidthType(preset.GetStitchTypeName());
        widthEditor->SetItemHidden(!show);
        widthEditor->SetEnabledUnlessLocked(show);
        widthEditor->LabelWidget()->setText(tr("Width") + QStringLiteral(" (") + UnitName() + QStringLiteral(")"));
    }
    // Sent even when no preset was found at the position.
    Q_EMIT UpdateThumbnailSignal();
}

// --- Custom OBJ. ---

void StitchPropertyWidget::OnObjFileChangedByUser(QString path)
{
    // Disconnected while the path is set and the page refreshed, so that a change signal from the
    // editor cannot start this slot again.
    disconnect(objEditor, &KqEditObj::OBJChanged, this, &StitchPropertyWidget::OnObjFileChangedByUser);
    objEditor->SetPath(path);
    QFile file(path);
    // Opening the file is just a test that it can be read, so it is closed at once. A folder or
    // unreadable file leaves the stitches untouched.
    const bool readable = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    if (readable) {
        file.close();
        std::vector<StitchProperty*> next;
        std::vector<StitchProperty*> previous;
        for (StitchProperty* stitch : CollectEditedStitches()) {
            if (stitch == nullptr)
                continue;
            auto* value = new StitchProperty();
            value->CopyFrom(*stitch, true);
            value->SetStitchObj(StitchObjKind::Main, path);
            value->SetSTPName(kCustomName);
            next.push_back(value);
            previous.push_back(new StitchProperty(*stitch));
        }
        if (!next.empty())
            PushBackUndoStack(tr("Changed Custom OBJ"), next, previous, true);
        if (Library* library = GetContext().library)
            library->RedrawViews();
    }
    // Must be reached on every path. An early return added above would leave the page deaf to
    // later OBJ changes.
    connect(objEditor, &KqEditObj::OBJChanged, this, &StitchPropertyWidget::OnObjFileChangedByUser);
}

// --- Signals to the host. ---

void StitchPropertyWidget::OnSelectedStitchDistance(int index)
{
    // The page does not store this value; the host receives the step name, the chosen index and
    // the entry it belongs to.
    Q_EMIT StitchDistanceChanged(distanceEditor->GetLabel(), index, stitchIndex);
}

void StitchPropertyWidget::OnDistanceChangedByUser()
{
    const std::vector<StitchProperty*> stitches = CollectEditedStitches();
    if (stitches.empty() || stitches.front() == nullptr)
        return;
    // Sends the new value along with the old one, read from the first stitch, which still holds it
    // because nothing is committed here.
    Q_EMIT StitchDistanceMMChanged(distanceSpinEditor->GetLabel(), distanceSpinEditor->GetValue(),
                                   stitches.front()->GetStitchDistanceInUnit(), stitchIndex);
}

void StitchPropertyWidget::OnSelectedStitchNumberOfLines(int index)
{
    numberOfLinesRow->UpdateBackgroundImage();
    distanceRow->UpdateBackgroundImage();
    Q_EMIT StitchNumberOfLinesChanged(numberOfLinesEditor->GetLabel(), index, stitchIndex);
}

void StitchPropertyWidget::OnPropertyChange()
{
    Q_EMIT RecalculateAndUpdateThumbnailSignal();
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->RefreshColorwayItems();
}

void StitchPropertyWidget::OnColorChange()
{
    // The rows are refreshed before the signal goes out, so that listeners find the page up to
    // date.
    SetSelection(GetSelection());
    OnPropertyChange();
}

void StitchPropertyWidget::OnPuckeringTextureImageChanged(QString path)
{
    Q_EMIT PuckeringTextureImageChanged(path, stitchIndex);
}

void StitchPropertyWidget::OnThreadThicknessUnitIndexChanged(int)
{
    // The argument is ignored; the unit is read back from the stitch itself.
    RefreshThreadThicknessRow();
}

// --- Stitch preset files. ---

void StitchPropertyWidget::OnPressOpen()
{
    OpenOrSaveStitchPreset(0);
}

void StitchPropertyWidget::OnPressSave()
{
    OpenOrSaveStitchPreset(1);
}

// Mode 1 saves and any other value opens. The view interaction suspended here is resumed at the
// end, so no return may be placed in between.
void StitchPropertyWidget::OpenOrSaveStitchPreset(int mode)
{
    MainFrameBase* frame = GetContext().mainFrame;
    if (frame != nullptr)
        frame->SuspendViewInteraction();
    QSettings settings;
    settings.beginGroup(kPathGroup);
    QString folder = settings.value(kPresetFolderKey).toString();
    if (folder.isEmpty())
        folder = GetAssetsFolderPath() + QStringLiteral("Sewing");
    const bool save = mode == 1;
    QString path = fileChooser(this, save ? tr("Save File") : tr("Open File"), folder, kPresetFilter, save);
    if (!path.isEmpty()) {
        // The suffix test ignores case: "hem.stp" stays as it is, "hem" becomes "hem.STP" and
        // "hem.v2" becomes "hem.v2.STP".
        if (save && QFileInfo(path).suffix().compare(kPresetSuffix, Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".") + kPresetSuffix;
        // The folder is remembered for opening and saving alike and offered the next time. A
        // cancelled dialog gives an empty path and changes nothing.
        settings.setValue(kPresetFolderKey, GetFileDirectory(path));
        filePath = path;
        if (save)
            SaveStitchPresetFile(path);
        SetSelection(GetSelection());
    }
    if (frame != nullptr)
        frame->ResumeViewInteraction();
}

bool StitchPropertyWidget::SaveStitchPresetFile(const QString& path)
{
    if (path.isEmpty() || GetSelection().empty())
        return false;
    // Only the first selected element is written. A sewing style stitch saves itself, a topstitch
    // style saves entry 0 of its multi-stitch, and anything else returns false without touching
    // the disk.
    Element* first = GetSelection().front();
    if (auto* stitch = dynamic_cast<SewingStyleStitchProperty*>(first))
        return stitch->SaveToFile(path);
    auto* style = dynamic_cast<TopStitchStyleProperty*>(first);
    MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
    if (preset != nullptr && preset->GetStitchCount() > 0 && preset->GetStitch(0) != nullptr)
        return preset->GetStitch(0)->SaveToFile(path);
    return false;
}

} // namespace Quilvane
