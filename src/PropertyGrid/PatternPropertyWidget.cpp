/*
 * Builds the property page for selected patterns, shapes and fabrics and keeps its rows in step
 * with them. The constructor adds the sections, some of them only when a plug-in feature is on.
 * SetSelection sorts the elements, swaps fabrics for the patterns that use them, hands the list to
 * the base class and then lets the refresh methods show, hide and fill sections from the stored
 * selection. Edits that affect other rows come back through OnEditingFinished, which runs
 * SetSelection again. An event filter on the particle distance and layer fields handles typing,
 * focus and the wheel.
 */
#include "PropertyGrid/PatternPropertyWidget.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QWheelEvent>

#include "KqWidget/KqEditor.h"
#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/ArrangementPropertyWidget.h"
#include "PropertyGrid/FabricSelectorWidget.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqCheckboxVT.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinSlider.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqDoubleSpinboxVT.h"
#include "PropertyGrid/KqEditColorT.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/KqSpinSliderVT.h"
#include "PropertyGrid/KqSpinbox.h"
#include "PropertyGrid/PageMeasure2D.h"
#include "PropertyGrid/PagePhysical.h"
#include "PropertyGrid/SelectedLineValues.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSeamTaping.h"

namespace Quilvane {

namespace {

// The largest particle distance the input takes; the smallest is the
// pattern's own limit.
constexpr double kMaxParticleDistance = 700.0;
// The edited pattern is meshed anew.
constexpr int kRemeshUpdateLevel = 5;
// Below this the simulation slows down noticeably.
constexpr double kSlowParticleDistance = 5.0;

// Tests by cast and not by type code, so a class derived from Pattern counts too, and a null entry
// simply fails the cast.
bool HasPattern(const std::vector<Element*>& elements)
{
    return std::any_of(elements.begin(), elements.end(),
                       [](Element* element) { return dynamic_cast<Pattern*>(element) != nullptr; });
}

// Compares the type code an element reports. The null test is needed here because GetType is
// called on the entry itself.
bool HasType(const std::vector<Element*>& elements, int type)
{
    return std::any_of(elements.begin(), elements.end(),
                       [type](Element* element) { return element != nullptr && element->GetType() == type; });
}

// Selected fabrics stand for the patterns that use them, grouped by fabric
// in list order; fabrics no pattern uses stay as they are.
void ReplaceFabricsByTheirPatterns(const Library* library, std::vector<Element*>& list)
{
    // The front element alone decides. A list that starts with something else stays untouched even
    // when fabrics follow, while a list that starts with a fabric loses its other entries once
    // patterns are found, because the whole list is replaced.
    if (list.empty() || list.front() == nullptr || list.front()->GetType() != ELEMENT_FABRIC)
        return;
    std::vector<const Fabric*> fabrics;
    for (Element* element : list) {
        if (element != nullptr && element->GetType() == ELEMENT_FABRIC) {
            if (auto* fabric = dynamic_cast<const Fabric*>(element))
                fabrics.push_back(fabric);
        }
    }
    std::vector<FabricShape2D*> patterns;
    if (library != nullptr)
        library->CollectPatternsOfFabrics(fabrics, patterns);
    // Without a library, or with fabrics that no pattern uses, the fabrics stay selected. An empty
    // list instead would make SetSelection hide the page.
    if (patterns.empty())
        return;
    list.assign(patterns.begin(), patterns.end());
}

// The rows that use this limit edit float values, so a larger double typed into the field would
// not fit the value behind it.
constexpr float kLargestFloat = std::numeric_limits<float>::max();
// The slider kinds of the solidify strength and the pressure.
constexpr int kSolidifySliderKind = 15;
constexpr int kPressureSliderKind = 13;
// The selector's form that lists fabrics.
constexpr int kFabricSelectorKind = 34;

// The fold rows are mixed only by the internal shapes: patterns and the
// rest never count, and nothing counts unless an internal shape comes first.
template <int (Shape2D::*Getter)() const>
void CollectSelectedFoldValues(KqSubPropertyItemT& item, PropertyValueSet<int>& values,
                               const std::vector<Element*>& elements)
{
    (void)item;
    // The type code is tested before the cast because patterns are Shape2D objects too: a cast
    // alone would let their fold values in.
    const auto internalShape = [](Element* element) -> const Shape2D* {
        if (element == nullptr || element->GetType() != ELEMENT_2D_SHAPE)
            return nullptr;
        return dynamic_cast<const Shape2D*>(element);
    };
    if (elements.empty() || internalShape(elements.front()) == nullptr)
        return;
    // For a shape with strength 20, a pattern with 70 and a shape with 50, in this order, 20 and
    // 50 are inserted. With the pattern in front, nothing is.
    for (Element* element : elements) {
        if (const Shape2D* shape = internalShape(element))
            values.insert(std::invoke(Getter, shape));
    }
}

// The decimals are set before the range because QDoubleSpinBox rounds its limits to the decimals
// it has at that moment. The signals are off meanwhile, since a new range moves an outlying
// current value to the nearest limit and that change could pass for an edit by the user.
template <class Editor>
void SetDoubleRange(Editor* editor, int decimals, double minimum, double maximum)
{
    editor->ConnectSignals(false);
    editor->doubleSpinBox->setDecimals(decimals);
    editor->doubleSpinBox->setRange(minimum, maximum);
    editor->ConnectSignals(true);
}

} // namespace

PatternPropertyWidget::PatternPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    SetupPage(this, QStringLiteral("PatternProperty"), true);
    // Rows need a layout to go into. A grid is made only when SetupPage has left none, because a
    // widget holds one layout and Qt refuses a second.
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);

    const QString titleColor = ColorAndStyleSheet::GetInstance()->highlightGroupColor;

    // Rows kept in a local variable, like this one, get their elements later through the base
    // class's SetSelection. Rows that the refresh methods must address themselves are kept in
    // members.
    auto* name = new KqEditorT<Element>(&Element::SetName, &Element::GetName, tr("Name"), this);
    AddRow(name, true);

    auto* color = new KqEditColorT<Shape2D>(&Shape2D::SetSketchColor, &Shape2D::GetSketchColor, tr("Color"), this);
    AddRow(color, true);

    AddFoldSection(titleColor);

    AddSelectedLineSection();

    // With the feature off the section is not created, and RefreshMeasure2D takes the null pointer
    // as its sign to return at once.
    if (IsSwitchOn(kMeasure2DSwitch)) {
        measureSection = AddTitleRow(tr("2D Measurements"), titleColor);
        measurePage = new PageMeasure2D(GetContext(), this, measureSection);
        AddChildWidget(measureSection, measurePage);
        measureSection->UpdateBackgroundImage();
    }

    AddSimulationSection(titleColor);
    AddFabricSection(titleColor);
    // RefreshBondSkive returns early when this section was not built, so the rows and the fabric
    // page in it need no null tests of their own.
    if (IsSwitchOn(kBondSkiveSwitch))
        AddBondSkiveSection(titleColor);

    solidifyEditor =
        new KqCheckboxT<Pattern>(&Pattern::SetSolidified, &Pattern::IsSolidified, tr("Solidify"), true, this);
    solidifyEditor->SetLabelColor(QStringLiteral("%1").arg(titleColor));
    solidifyRow = AddRow(solidifyEditor, true);
    auto* solidifyStrength =
        new KqDoubleSpinSliderT<Pattern, float>(tr("Strength"), QString(), &Pattern::SetSolidifyIntensity,
                                                &Pattern::GetSolidifyIntensity, kSolidifySliderKind, this);
    solidifyStrength->SetDecimals(0);
    AddPropertyRow(solidifyRow, solidifyStrength, true);

    arrangementSection = AddTitleRow(tr("Arrangement"), titleColor);
    arrangementPage = new ArrangementPropertyWidget(GetContext(), this);
    AddChildWidget(arrangementSection, arrangementPage);
    arrangementSection->UpdateBackgroundImage();

    miscellaneousSection = AddTitleRow(tr("Miscellaneous"), titleColor);
    auto* meshType =
        new KqComboBoxT<Pattern, int>(&Mesh2D::SetMeshType, &Mesh2D::GetMeshType, &Mesh2D::GetMeshTypeNames,
                                      tr("Mesh Type"), true, kRemeshUpdateLevel, this);
    AddPropertyRow(miscellaneousSection, meshType, true);
    // Both getters have the same member function type, which lets one loop build the two rows. The
    // editors get a getter and no setter, as the counts result from the mesh and cannot be typed
    // in.
    for (const auto& [getter, label] : {std::pair{&Pattern::GetFaceCountText, tr("Face Count")},
                                        std::pair{&Pattern::GetVertexCountText, tr("Vertex Count")}}) {
        auto* count = new KqEditorT<Pattern>(getter, label, this);
        count->SetItemEnabled(false);
        count->SetReadOnlyNormalColor(true);
        AddPropertyRow(miscellaneousSection, count, true);
    }

    if (IsSwitchOn(kShowStyleLineSwitch)) {
        auto* showStyleLine = new KqCheckboxT<Shape2D>(&Shape2D::SetStyleLineShown, &Shape2D::IsStyleLineShown,
                                                       tr("Show Style Line"), true, this);
        // Showing or hiding the line on one shape leaves its symmetric twin alone, as with the
        // layer and pressure rows.
        showStyleLine->SetSymmetryFlag(false);
        showStyleLineRow = AddRow(showStyleLine, true);
    }

    AddSpacer();
}

// A context without a library counts as having the feature off, so the optional sections are left
// out. The constructor asks while it builds the page; a feature switched later neither adds rows
// to an existing page nor removes them.
bool PatternPropertyWidget::IsSwitchOn(int feature) const
{
    const Library* library = GetContext().library;
    return library != nullptr && library->IsPlugInEnabled(feature);
}

void PatternPropertyWidget::AddFoldSection(const QString& titleColor)
{
    foldSection = AddTitleRow(tr("Fold"), titleColor);
    // The collector passed here decides which elements count when the row gathers its values.
    // Selected patterns have a fold strength as well, and theirs must not make the row look mixed.
    auto* strength = new KqSpinSliderT<Shape2D, int>(&Shape2D::SetFoldStrength, &Shape2D::GetFoldStrength,
                                                     &CollectSelectedFoldValues<&Shape2D::GetFoldStrength>,
                                                     tr("Fold Strength"), this);
    strength->SetRange(0, 100);
    AddPropertyRow(foldSection, strength, true);
    auto* angle = new KqSpinSliderT<Shape2D, int>(
        &Shape2D::SetAngle, &Shape2D::GetAngle, &CollectSelectedFoldValues<&Shape2D::GetAngle>, tr("Fold Angle"), this);
    angle->SetRange(0, 360);
    AddPropertyRow(foldSection, angle, true);
    auto* foldRendering =
        new KqCheckboxT<Shape2D>(&Shape2D::SetRenderFolded, &Shape2D::IsRenderFolded, tr("Fold Rendering"), true, this);
    AddPropertyRow(foldSection, foldRendering, true);
    foldSection->UpdateBackgroundImage();
}

void PatternPropertyWidget::AddSimulationSection(const QString& titleColor)
{
    simulationSection = AddTitleRow(tr("Simulation Properties"), titleColor);
    particleDistanceEditor =
        new KqDoubleSpinboxT<Pattern, float>(&Pattern::SetEdgeLength, &Pattern::GetEdgeLength, false,
                                             tr("Particle Distance (mm)"), true, kRemeshUpdateLevel, this);
    // The field takes one decimal and at most 700 mm. The warning for small distances is not part
    // of this range: it comes from CheckParticleDistance on focus-out or on a wheel step.
    SetDoubleRange(particleDistanceEditor, 1, Pattern::kMinEdgeLength, kMaxParticleDistance);
    particleDistanceEditor->setObjectName(QStringLiteral("Particle Distance (mm)"));
    particleDistanceRow = AddPropertyRow(simulationSection, particleDistanceEditor, true);
    // Installed after the editor's own filter, so this one runs first.
    particleDistanceEditor->doubleSpinBox->installEventFilter(this);

    layerEditor = new KqSpinboxT<Pattern, int>(&Pattern::SetLayer, &Pattern::GetLayer, tr("Layer"), this);
    layerEditor->spinBox->setRange(-99, 99);
    layerEditor->setObjectName(QStringLiteral("Layer"));
    // Layers order the drape of one garment piece, not of its twin.
    layerEditor->SetSymmetryFlag(false);
    // Lets eventFilter note the layer at focus-in. OnEditingLayerDialog compares that number with
    // the committed one to tell a real change from a field that was merely visited.
    layerEditor->spinBox->installEventFilter(this);
    AddPropertyRow(simulationSection, layerEditor, true);
    connect(layerEditor, &KqPropertyWidget::kqEditingFinished, this, &PatternPropertyWidget::OnEditingLayerDialog);

    const QString percent = QStringLiteral(" (%)");
    auto* weft =
        new KqDoubleSpinboxT<Pattern, float>(&Pattern::SetShrinkageWeftPercent, &Pattern::GetShrinkageWeftPercent, true,
                                             tr("Shrinkage Weft") + percent, this);
    // The minimum of 0.01 keeps a zero percentage out and depends on the two decimals: with one
    // decimal the limit would be rounded to 0.0. The warp row below needs the same pair.
    SetDoubleRange(weft, 2, 0.01, 1000.0);
    AddPropertyRow(simulationSection, weft, true);
    auto* warp =
        new KqDoubleSpinboxT<Pattern, float>(&Pattern::SetShrinkageWarpPercent, &Pattern::GetShrinkageWarpPercent, true,
                                             tr("Shrinkage Warp") + percent, this);
    SetDoubleRange(warp, 2, 0.01, 1000.0);
    AddPropertyRow(simulationSection, warp, true);
    auto* collision = new KqDoubleSpinboxT<Pattern, float>(&Pattern::SetAdditionalCollisionThickness,
                                                           &Pattern::GetAdditionalCollisionThickness, true,
                                                           tr("Add'l Thickness - Collision (mm)"), this);
    SetDoubleRange(collision, 1, 0.0, kLargestFloat);
    AddPropertyRow(simulationSection, collision, true);
    auto* rendering = new KqDoubleSpinboxT<Pattern, float>(&Pattern::SetAdditionalRenderingThickness,
                                                           &Pattern::GetAdditionalRenderingThickness, true,
                                                           tr("Add'l Thickness - Rendering (mm)"), this);
    SetDoubleRange(rendering, 1, 0.0, kLargestFloat);
    AddPropertyRow(simulationSection, rendering, true);

    if (IsSwitchOn(kPressureSwitch)) {
        auto* pressure =
            new KqDoubleSpinSliderT<Pattern, float>(tr("Pressure"), QStringLiteral("g/mm/s2"), &Pattern::SetPressure,
                                                    &Pattern::GetPressure, kPressureSliderKind, this);
        pressure->SetRange(-70, 70);
        // Inflating one half of a pair leaves the other as it is.
        pressure->SetSymmetryFlag(false);
        AddPropertyRowWithoutExpander(simulationSection, pressure, true);
    }

    auto* weight = new KqDoubleSpinboxT<Pattern, float>(&FabricShape2D::SetWeight, &FabricShape2D::GetWeight, false,
                                                        tr("Weight") + QStringLiteral(" (g)"), this);
    SetDoubleRange(weight, 1, 0.1, 1000000000.0);
    // The row is kept in a member because SetSelection shows it for a curved pattern and hides it
    // for anything else.
    weightRow = AddPropertyRow(simulationSection, weight, true);
    simulationSection->UpdateBackgroundImage();
}

void PatternPropertyWidget::AddFabricSection(const QString& titleColor)
{
    fabricSection = AddTitleRow(tr("Fabric"), titleColor);
    fabricSelector = new FabricSelectorWidget(GetContext(), this, kFabricSelectorKind);
    // The selector is a page of its own inside the section, so SetSelection hands it the shown
    // elements in a separate call.
    AddChildWidget(fabricSection, fabricSelector);
    if (IsSwitchOn(kGrainDirectionSwitch)) {
        auto* grain = new KqDoubleSpinboxT<Pattern, float>(&Pattern::SetGrainDirection, &Pattern::GetGrainDirection,
                                                           true, tr("Grain Direction"), this);
        SetDoubleRange(grain, 1, -360.0, 360.0);
        AddPropertyRow(fabricSection, grain, true);
        fabricSection->UpdateBackgroundImage();
    }
}

// The section is a small tree: the partial fabric page hangs below the Bond row and the percentage
// below the Skive row. RefreshBondSkive shows each of them while the checkbox above it is on, so a
// new dependent row belongs under its checkbox row and needs a line there.
void PatternPropertyWidget::AddBondSkiveSection(const QString& titleColor)
{
    bondSkiveSection = AddTitleRow(tr("Bond/Skive"), titleColor);
    bondEditor =
        new KqCheckboxT<Shape2D>(&Shape2D::SetBond, &Shape2D::IsBond, tr("Bond"), true, true, kRemeshUpdateLevel, this);
    bondRow = AddPropertyRow(bondSkiveSection, bondEditor, true);
    partialFabricPage = new PagePhysical(GetContext(), PagePhysical::PartialFabricKind, this);
    AddChildWidget(bondRow, partialFabricPage);
    skiveEditor = new KqCheckboxT<Shape2D>(&Shape2D::SetSkive, &Shape2D::IsSkive, tr("Skive"), true, true,
                                           kRemeshUpdateLevel, this);
    // Click focus keeps the box out of the Tab order, while a click still moves the focus here. A
    // field that was being edited thus gets its focus-out before the box toggles.
    skiveEditor->checkBox->setFocusPolicy(Qt::ClickFocus);
    skiveRow = AddPropertyRow(bondSkiveSection, skiveEditor, true);
    percentEditor = new KqSpinSliderT<Shape2D, int>(&Shape2D::SetShaveOffPercent, &Shape2D::GetShaveOffPercent,
                                                    tr("Percent"), this);
    // Zero cannot be entered here. Skiving is switched off with the checkbox above and not through
    // the percentage.
    percentEditor->SetRange(1, 100);
    percentRow = AddPropertyRow(skiveRow, percentEditor, true);
}

PatternPropertyWidget::~PatternPropertyWidget()
{
    // A focused input sends its focus-out while it is destroyed: the filter
    // must not see it then.
    particleDistanceEditor->doubleSpinBox->removeEventFilter(this);
    // The layer field lives longer than this body: it goes away with the page's child widgets in
    // the QWidget destructor, when the members that eventFilter reads are already gone.
    layerEditor->spinBox->removeEventFilter(this);
    // The editor is deleted here, ahead of the other children. A deleted child leaves its parent's
    // list, so Qt does not delete it a second time, and the null pointer set afterwards makes
    // eventFilter treat the field as absent.
    delete particleDistanceEditor;
    particleDistanceEditor = nullptr;
}

KqPropertyItem* PatternPropertyWidget::GetParticleDistanceRow() const
{
    return particleDistanceRow;
}

void PatternPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    // The base gets the empty list before the page hides, so that GetSelection does not go on
    // returning elements of the previous selection.
    if (elements.empty()) {
        PropertyEditorUtil::SetSelection(elements);
        hide();
        return;
    }
    show();
    std::vector<Element*> list = elements;
    // Sorting comes before the replacement, because ReplaceFabricsByTheirPatterns judges the list
    // by its front element. Both steps work on a copy, as the caller's list is const.
    SortUniqueSelection(list);
    ReplaceFabricsByTheirPatterns(GetContext().library, list);
    // To every editor whose row takes the selection, in registration order.
    PropertyEditorUtil::SetSelection(list);
    // What the base stored is tested here, and not the list passed to it. The code below calls
    // front() on the stored selection, which must not be empty.
    if (GetSelection().empty()) {
        hide();
        return;
    }
    const std::vector<Element*>& shown = GetSelection();
    RefreshSelectedLineSection(shown);
    fabricSelector->SetSelection(shown);
    const bool patterns = HasPattern(shown);
    // One pattern anywhere in the selection is enough to show these four sections. With internal
    // shapes alone they are hidden, and the arrangement page below is then not updated either.
    for (KqPropertyItem* section : {fabricSection, arrangementSection, simulationSection, miscellaneousSection})
        section->SetItemVisible(patterns);
    if (patterns)
        arrangementPage->SetSelection(shown);
    // The weight row follows the first element alone: a curved pattern further down the list does
    // not bring it up, and a first element that is no shape hides it.
    const auto* first = dynamic_cast<const Shape2D*>(shown.front());
    weightRow->SetItemVisible(first != nullptr && first->IsCurvedPattern());
    // Patterns report a type code of their own, so a selection made up of patterns hides the fold
    // section and, where it was built, the style line row.
    const bool internalShapes = HasType(shown, ELEMENT_2D_SHAPE);
    foldSection->SetItemVisible(internalShapes);
    RefreshMeasure2D(shown);
    if (showStyleLineRow != nullptr)
        showStyleLineRow->SetItemVisible(internalShapes);
    // Must come after the base's SetSelection, because it reads the Bond and Skive checkboxes,
    // which take the state of the new selection in that call.
    RefreshBondSkive(shown);
    RefreshCheckRow(solidifyRow, solidifyEditor);
}

void PatternPropertyWidget::RefreshMeasure2D(const std::vector<Element*>& shown)
{
    if (measureSection == nullptr)
        return;
    const PatternEditor* patternEditor = GetContext().patternEditor;
    // Two conditions meet here: measure feedback is switched on in the pattern editor, and the
    // selection holds an internal shape, a point or a line. A selection of patterns alone does not
    // show the section, whatever the feedback setting.
    const bool measured =
        patternEditor != nullptr && patternEditor->IsMeasureFeedbackOn() &&
        (HasType(shown, ELEMENT_2D_SHAPE) || HasType(shown, ELEMENT_2D_POINT) || HasType(shown, ELEMENT_2D_LINE));
    measureSection->SetItemVisible(measured);
    if (measured)
        measurePage->SetSelection(shown);
}

void PatternPropertyWidget::RefreshBondSkive(const std::vector<Element*>& shown)
{
    if (bondSkiveSection == nullptr)
        return;
    bool candidate = false;
    // The selected patterns whose linked pieces carry a partial fabric, and
    // every linked shape that carries one.
    std::vector<Element*> partial;
    for (Element* element : shown) {
        auto* shape = dynamic_cast<Shape2D*>(element);
        if (shape == nullptr || !shape->CanHavePartialFabric())
            continue;
        // One shape that can have a partial fabric is enough to show the Bond and Skive rows, even
        // when no fabric is found for it below.
        candidate = true;
        std::vector<Shape2D*> linked;
        // A selected pattern is added itself, once for each linked twin that has a partial fabric.
        // For another shape the linked shapes that have one are added in its place. The fabric
        // page then finds the fabrics behind the shapes it is handed.
        if (element->GetType() == ELEMENT_2D_PATTERN) {
            GetLinkedTwins<Shape2D>(shape, linked);
            for (const Shape2D* twin : linked) {
                if (twin->HasPartialFabric())
                    partial.push_back(shape);
            }
        } else {
            GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
            for (Shape2D* twin : linked) {
                if (twin->HasPartialFabric())
                    partial.push_back(twin);
            }
        }
    }
    bondRow->SetItemVisible(candidate);
    skiveRow->SetItemVisible(candidate);
    // The fabric page is hidden in its own call here, because the return skips the code below that
    // would match it to the Bond checkbox.
    if (!candidate) {
        partialFabricPage->hide();
        return;
    }
    RefreshCheckRow(bondRow, bondEditor);
    RefreshCheckRow(skiveRow, skiveEditor);
    if (bondEditor->IsChecked()) {
        partialFabricPage->show();
        // Bond can be on while no linked shape has a partial fabric. The page hides itself when it
        // is handed an empty list, which would undo the show() above, so it gets a selection only
        // when there is something to show.
        if (!partial.empty()) {
            partialFabricPage->setEnabled(true);
            partialFabricPage->SetSelection(partial);
        }
    } else {
        partialFabricPage->hide();
    }
    // A percentage has a meaning only while Skive is on, so its row follows that checkbox on each
    // refresh.
    percentRow->SetItemVisible(skiveEditor->IsChecked());
}

void PatternPropertyWidget::OnEditingFinished()
{
    // The copy keeps the argument apart from the selection stored in the base, which SetSelection
    // replaces while it still works with its argument.
    const std::vector<Element*> selection = GetSelection();
    SetSelection(selection);
}

void PatternPropertyWidget::OnSeamTapingCheckBoxClicked()
{
    // The taping row and the fabric page below it belong to this section, so it is read again by
    // itself, without another pass over the whole page.
    RefreshSelectedLineSection(GetSelection());
}

void PatternPropertyWidget::OnEditingLayerDialog()
{
    // sender() is null when the slot is called directly, so the message can come up only through a
    // signal of the layer editor.
    if (sender() != layerEditor || layerEditor == nullptr)
        return;
    const int layer = layerEditor->spinBox->value();
    // Going from 0 to 3 shows the message. Leaving the field at 3 after a focus-in at 3 does not,
    // nor does going back to 0, which is what the message asks for.
    if (layer == 0 || layer == layerAtFocusIn)
        return;
    ShowMessageBoxUnlessSuppressed(
        tr("When Layer settings are applied to Patterns, they wil be indicated by a blue line. Once the Garments "
           "are draped in the desired order, change the Layer values back to 0 for Simulation stability. \n \n "
           "Once the desired Simulation has been achieved, returning the Layer values back to 0 will not effect the "
           "drape of the Garment."),
        1, QStringLiteral("SetLayerMessage"));
}

bool PatternPropertyWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The value is noted and the event goes on unchanged: this is not the particle distance field,
    // so the test below passes it to QWidget's filter.
    if (layerEditor != nullptr && watched == layerEditor->spinBox && event->type() == QEvent::FocusIn)
        layerAtFocusIn = layerEditor->spinBox->value();
    QDoubleSpinBox* field = particleDistanceEditor != nullptr ? particleDistanceEditor->doubleSpinBox : nullptr;
    if (field == nullptr || watched != field)
        return QWidget::eventFilter(watched, event);
    // The filter sees an event before the spin box does, so this is the value the field held
    // before it reacted to the event.
    const double oldValue = field->value();
    switch (event->type()) {
    case QEvent::KeyPress:
        // Setting the same selection again makes the editors read their elements anew, which
        // replaces the typed text with the pattern's own value. Returning true ends the key press
        // here; other keys go on to the spin box.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            const std::vector<Element*> selection = GetSelection();
            SetSelection(selection);
            return true;
        }
        return false;
    case QEvent::FocusIn:
        // The wheel changes the value from the moment the field gains focus until the pointer
        // leaves it, and stays off after that until the next focus-in. Scrolling across the field
        // therefore does not alter a pattern by accident. The reset drops a part of a notch left
        // over from earlier.
        wheelEnabled = true;
        wheelSteps.Reset();
        return false;
    case QEvent::FocusOut:
        // cleanText leaves out prefix and suffix. Text that is no number yields no value and skips
        // the check. Returning false afterwards lets the spin box handle the focus-out in its
        // usual way.
        if (const std::optional<double> value = NumberField::ParseTypedNumber(field->cleanText()))
            CheckParticleDistance(*value, oldValue);
        return false;
    case QEvent::Leave: wheelEnabled = false; return false;
    case QEvent::Wheel:
        // While the wheel is off the event is marked as ignored, so that Qt offers it to the
        // parent widget, which may scroll. Returning true in both cases keeps the spin box from
        // stepping by itself.
        if (wheelEnabled)
            StepParticleDistance(watched, static_cast<QWheelEvent*>(event));
        else
            event->ignore();
        return true;
    default: return false;
    }
}

void PatternPropertyWidget::CheckParticleDistance(double value, double oldValue)
{
    QDoubleSpinBox* field = particleDistanceEditor->doubleSpinBox;
    // Writing the old value back renews the text of the field: a typed 20 reads 20.0 again,
    // without a warning and without a changed value.
    if (value == oldValue) {
        field->setValue(oldValue);
        return;
    }
    // A value of 4.5 brings up the warning and is then committed, 0 is refused and the old value
    // comes back, and 5.0 exactly passes without a message.
    if (value < kSlowParticleDistance) {
        if (value == 0.0) {
            ShowMessageBox(tr("Input a value higher than 0."));
            field->setValue(oldValue);
            return;
        }
        // The box runs an event loop: the field must not commit meanwhile,
        // and the value is committed once, here.
        const bool blocked = field->blockSignals(true);
        ShowTypedMessageBox(tr("Entering a Particle Distance lower than 5mm will slow down Simulation."), 0);
        field->setValue(value);
        // With the field's signals blocked the editor does not hear of the new value, so its slot
        // is called directly. It has to follow setValue, as the value to commit is the one in the
        // field.
        particleDistanceEditor->OnEditingFinished();
        // Puts back the earlier state instead of simply unblocking, so signals that a caller had
        // blocked before stay blocked.
        field->blockSignals(blocked);
        return;
    }
    // The signals are on here, so the field reports the change itself and the editor is not called
    // as it is for small distances.
    field->setValue(value);
}

void PatternPropertyWidget::StepParticleDistance(QObject* watched, QWheelEvent* event)
{
    QDoubleSpinBox* field = particleDistanceEditor->doubleSpinBox;
    if (watched != field)
        return;
    // The focus is set before the notches are taken. A focus-in runs through eventFilter and
    // resets wheelSteps, which would otherwise throw away the part of a notch that Take has just
    // put aside.
    field->setFocus(Qt::OtherFocusReason);
    // A touchpad's parts of a notch add up to whole notches.
    const int notches = wheelSteps.Take(*event);
    const float current = static_cast<float>(field->value());
    // With a single step of 1.0, two notches up from 20.0 give 22.0 and three notches down give
    // 17.0. The sum may leave the allowed range; setValue brings it back to the nearest limit.
    const float stepped = current + static_cast<float>(field->singleStep()) * static_cast<float>(notches);
    if (notches != 0)
        CheckParticleDistance(stepped, current);
    // Accepted even when no whole notch has come together yet. Otherwise the small movements of a
    // touchpad would scroll a parent widget while the user is stepping the value.
    event->accept();
}

// ---- Selected Line section.

namespace {

// The feature switch of the seam taping rows.
constexpr int kSeamTapingFeature = 51;
// The taping and side-geometry rows remesh or redraw the pattern.
constexpr int kSegmentUpdateLevel = 5;

// A length in millimetres as the page writes it: the display unit with its
// decimals, the unit name right after the number.
QString LengthText(const Library* library, double millimetres)
{
    // Without a library there is no display unit, so 12.34 is written as 12.3mm.
    if (library == nullptr)
        return QString::number(millimetres, 'f', 1) + QStringLiteral("mm");
    // The length is converted first and rounded afterwards, to the decimals of the unit it is
    // shown in. If the unit is the inch with two decimals, 25.4 becomes 1.00 followed by the unit
    // name.
    return QString::number(library->ToDisplayUnit(static_cast<float>(millimetres)), 'f', library->GetUnitDecimals()) +
           library->GetUnitName();
}

// The callable picks the length to add up, so the four length rows share one loop. Elements that
// are no shapes add nothing, and a list without shapes gives 0.
template <class Measure>
double SumOverShapes(const std::vector<Element*>& elements, Measure measure)
{
    double sum = 0.0;
    for (Element* element : elements)
        if (const auto* shape = dynamic_cast<const Shape2D*>(element))
            sum += measure(*shape);
    return sum;
}

const Shape2D* FirstWithSymmetricTwin(const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        const auto* shape = dynamic_cast<const Shape2D*>(element);
        if (shape == nullptr)
            continue;
        const auto* twin = dynamic_cast<const Shape2D*>(shape->GetPartner());
        // A shape can be its own partner. That is no separate twin, and counting it would show the
        // symmetric length rows for a single shape.
        if (twin != nullptr && twin != shape)
            return shape;
    }
    return nullptr;
}

// Null and elements that are no shapes give false, so callers may pass any entry of a selection.
bool IsHole(const Element* element)
{
    const auto* shape = dynamic_cast<const Shape2D*>(element);
    return shape != nullptr && shape->IsHole();
}

// The taping fabrics of the taped selected segments of the patterns and
// holes, with those of each segment's instanced copies and symmetric twin.
std::vector<Element*> TapingFabrics(const std::vector<Element*>& elements)
{
    std::vector<Element*> fabrics;
    for (Element* element : elements) {
        if (dynamic_cast<Pattern*>(element) == nullptr && !IsHole(element))
            continue;
        for (const Line* line : SelectedLineValues::SelectedOutlineLines(element)) {
            if (!line->IsSeamTaping())
                continue;
            // The lookup takes a pointer to a non-const line, while the selected lines come as
            // const. The cast serves this call alone; the line itself is not changed here.
            std::vector<Line*> linked;
            GetLinkedTwins<Line>(const_cast<Line*>(line), linked);
            // Linked segments can share one taping fabric, so each fabric is looked up before it
            // is added and the order in which they were found is kept. The result holds plain
            // pointers: the fabrics live on through the references their lines hold.
            for (const Line* each : linked)
                if (each != nullptr && each->GetTapingFabric() &&
                    std::find(fabrics.begin(), fabrics.end(), each->GetTapingFabric().get()) == fabrics.end())
                    fabrics.push_back(each->GetTapingFabric().get());
        }
    }
    return fabrics;
}

// Turning taping off releases a segment's taping fabric: the row records
// through the taping record, which keeps each segment's own fabric, so
// that undo gives back the user's taping settings.
class SeamTapingCheckbox final : public KqCheckboxVT<Shape2D, bool> {
public:
    using KqCheckboxVT<Shape2D, bool>::KqCheckboxVT;

    void OnCheckValue() override
    {
        // The signals are off while the change is applied and the text is renewed, so that nothing
        // this sets off at the box starts a second pass.
        ConnectSignals(false);
        const bool on = checkBox->isChecked();
        Apply(on);
        checkBox->setText(KqCheckboxDetail::StateText(on));
        ConnectSignals(true);
    }

private:
    // The record reaches each entry's twin line itself.
    void Apply(bool on)
    {
        UnReSeamTaping::Entries entries;
        for (Shape2D* target : CollectApplyTargets<Shape2D>(GetSelectedElements(), false, false)) {
            // The list starts with the target and is extended by its inner shapes, so one click
            // reaches the segments of the outer outline and those of the shapes inside.
            std::vector<Shape2D*> shapes{target};
            target->CollectInnerShapes(shapes);
            // Only segments whose state differs from the wanted one become entries. If two of five
            // segments are taped already, switching on records three, and undo leaves the other
            // two as they were.
            for (Shape2D* shape : shapes)
                for (Line* line : shape != nullptr ? shape->GetQualifyingOutlineLines() : std::vector<Line*>())
                    if (line->IsSeamTaping() != on)
                        entries.emplace_back(shape, line);
        }
        // When each segment already has the wanted state, this return avoids an undo step that
        // would change nothing.
        if (entries.empty())
            return;
        // The change happens here, and the result holds the taping from before, which undo needs.
        // It is moved into the record, so it must not be read after that. When the context cannot
        // record, the change still stands but has no undo step.
        UnReSeamTaping::Taping before = UnReSeamTaping::SetTaping(entries, on);
        for (const auto& entry : entries)
            Shape2D::MarkForUpdate(entry.first, kSegmentUpdateLevel, true);
        const PropertyPageContext& context = GetPageContext();
        if (PropertyApplyDetail::CanRecord(context))
            PropertyApplyDetail::PushRecord(
                context, std::make_unique<UnReSeamTaping>(context.patternEditor, entries, std::move(before)));
        PropertyApplyDetail::RedrawViews(context, false);
    }
};

} // namespace

void PatternPropertyWidget::AddSelectedLineSection()
{
    const QString titleColor = ColorAndStyleSheet::GetInstance()->highlightGroupColor;
    const Library* library = GetContext().library;
    // The unit name goes into the labels once, while the page is built. The length texts, by
    // contrast, ask the library for its unit on each refresh.
    const QString unit = QStringLiteral(" (") + (library ? library->GetUnitName() : QString()) + QStringLiteral(")");
    selectedLineSection = AddTitleRow(tr("Selected Line"), titleColor);

    // The row pointer is optional: callers pass null for a row that stays visible, and an address
    // for the two symmetric rows, which are hidden when the selection has no twins.
    const auto addLengthText = [this](const QString& label, KqPropertyItem** row) {
        auto* text = new KqEditor(label, this);
        text->SetReadOnly(true);
        KqPropertyItem* added = AddPropertyRow(selectedLineSection, text, false);
        if (row != nullptr)
            *row = added;
        return text;
    };
    const QString symmetric = QStringLiteral("    + ") + tr("Symmetric Line Length");
    lineLength2D = addLengthText(tr("2D Line Length"), nullptr);
    symmetricLength2D = addLengthText(symmetric, &symmetricLength2DRow);
    lineLength3D = addLengthText(tr("3D Line Length"), nullptr);
    symmetricLength3D = addLengthText(symmetric, &symmetricLength3DRow);

    auto* elastic = new KqCheckboxVT<Shape2D, bool>(
        &Shape2D::SetSelectedLinesRubberBand, &Shape2D::GetSelectedLinesRubberBand,
        &Shape2D::SetSelectedLinesRubberBandValues, &CollectSelectedLineValues<bool, &SelectedLineValues::RubberBand>,
        tr("Elastic"), true, true, 0, this);
    // Each VT editor in this method is given such a pair for per-segment entries besides its plain
    // setter and getter. The pair must belong to the same property as the rest of the row, or the
    // row would write to another property of the segments.
    elastic->SetSegmentEntries(&Shape2D::GetSelectedLinesRubberBandEntries,
                               &Shape2D::SetSelectedLinesRubberBandEntries);
    elasticEditor = elastic;
    elasticRow = AddPropertyRow(selectedLineSection, elastic, true);

    auto* strength = new KqSpinSliderVT<Shape2D, int>(
        &Shape2D::SetSelectedLinesRubberBandStrength, &Shape2D::GetSelectedLinesRubberBandStrength,
        &Shape2D::SetSelectedLinesRubberBandStrengthValues,
        &CollectSelectedLineValues<int, &SelectedLineValues::RubberBandStrength>, tr("Strength"), this);
    strength->SetSegmentEntries(&Shape2D::GetSelectedLinesRubberBandStrengthEntries,
                                &Shape2D::SetSelectedLinesRubberBandStrengthEntries);
    strength->SetRange(1, 100);
    AddPropertyRow(elasticRow, strength, true);

    auto* ratio = new KqSpinSliderVT<Shape2D, int>(
        &Shape2D::SetSelectedLinesRubberBandRatio, &Shape2D::GetSelectedLinesRubberBandRatio,
        &Shape2D::SetSelectedLinesRubberBandRatioValues,
        &CollectSelectedLineValues<int, &SelectedLineValues::RubberBandRatio>, tr("Ratio"), this);
    ratio->SetSegmentEntries(&Shape2D::GetSelectedLinesRubberBandRatioEntries,
                             &Shape2D::SetSelectedLinesRubberBandRatioEntries);
    ratio->SetRange(0, 200);
    AddPropertyRow(elasticRow, ratio, true);

    auto* segmentLength = new KqDoubleSpinboxVT<Shape2D, float>(
        &Shape2D::SetSelectedLinesLength, &Shape2D::GetSelectedLinesLength, &Shape2D::SetSelectedLinesLengthValues,
        tr("Segment Length") + unit, this);
    segmentLength->SetSegmentEntries(&Shape2D::GetSelectedLinesLengthEntries, &Shape2D::SetSelectedLinesLengthEntries);
    segmentLength->SetRange(0.0, kLargestFloat);
    AddPropertyRow(elasticRow, segmentLength, true);

    auto* totalLength = new KqDoubleSpinboxT<Shape2D, float>(&Shape2D::SetSelectedLinesTotalLength,
                                                             &Shape2D::GetSelectedLinesTotalLength, true,
                                                             tr("Total Length") + unit, this);
    // One decimal without a library matches the fallback in LengthText, so the typed total and the
    // displayed lengths show the same precision.
    SetDoubleRange(totalLength, library ? library->GetUnitDecimals() : 1, 0.0, kLargestFloat);
    // One total over the whole selection, written once.
    totalLength->SetSymmetryFlag(false);
    totalLength->SetFirstValueOnly(true);
    AddPropertyRow(elasticRow, totalLength, true);

    // Stays null when the feature is off. The connect at the end tests this pointer, and
    // RefreshSelectedLineSection tests seamTapingRow, before either uses the taping rows.
    KqCheckboxVT<Shape2D, bool>* taping = nullptr;
    if (library != nullptr && library->IsPlugInEnabled(kSeamTapingFeature)) {
        taping = new SeamTapingCheckbox(&Shape2D::SetSelectedLinesSeamTaping, &Shape2D::GetSelectedLinesSeamTaping,
                                        &Shape2D::SetSelectedLinesSeamTapingValues,
                                        &CollectSelectedLineValues<bool, &SelectedLineValues::SeamTaping>,
                                        tr("Seam Taping"), true, true, kSegmentUpdateLevel, this);
        taping->SetSegmentEntries(&Shape2D::GetSelectedLinesSeamTapingEntries,
                                  &Shape2D::SetSelectedLinesSeamTapingEntries);
        seamTapingEditor = taping;
        seamTapingRow = AddPropertyRow(selectedLineSection, taping, true);
        auto* width = new KqSpinSliderVT<Shape2D, float>(
            &Shape2D::SetSelectedLinesSeamTapingWidth, &Shape2D::GetSelectedLinesSeamTapingWidth,
            &Shape2D::SetSelectedLinesSeamTapingWidthValues,
            &CollectSelectedLineValues<float, &SelectedLineValues::SeamTapingWidth>, tr("Width (mm)"), true,
            kSegmentUpdateLevel, this);
        width->SetSegmentEntries(&Shape2D::GetSelectedLinesSeamTapingWidthEntries,
                                 &Shape2D::SetSelectedLinesSeamTapingWidthEntries);
        width->SetRange(1, 20);
        AddPropertyRow(seamTapingRow, width, true);
        // A page of this kind is handed taping fabrics and not shapes. RefreshSelectedLineSection
        // collects them from the selected segments with TapingFabrics.
        tapingPage = new PagePhysical(GetContext(), PagePhysical::TapingFabricKind, this);
        AddChildWidget(seamTapingRow, tapingPage);
    }

    auto* sideGeometry =
        new KqCheckboxVT<Shape2D, bool>(&Shape2D::SetSelectedLinesSideGeometry, &Shape2D::GetSelectedLinesSideGeometry,
                                        &Shape2D::SetSelectedLinesSideGeometryValues,
                                        &CollectSelectedLineValues<bool, &SelectedLineValues::SideGeometry>,
                                        tr("Curved Side Geometry"), true, true, kSegmentUpdateLevel, this);
    sideGeometry->SetSegmentEntries(&Shape2D::GetSelectedLinesSideGeometryEntries,
                                    &Shape2D::SetSelectedLinesSideGeometryEntries);
    // The member is kept for RefreshSelectedLineSection, which matches the row to this checkbox
    // after a change of selection.
    sideGeometryEditor = sideGeometry;
    sideGeometryRow = AddPropertyRow(selectedLineSection, sideGeometry, true);
    auto* curvature = new KqSpinSliderVT<Shape2D, int>(
        &Shape2D::SetSelectedLinesSideRadiusPercent, &Shape2D::GetSelectedLinesSideRadiusPercent,
        &Shape2D::SetSelectedLinesSideRadiusPercentValues,
        &CollectSelectedLineValues<int, &SelectedLineValues::SideRadiusPercent>, tr("Curvature (%)"), true,
        kSegmentUpdateLevel, this);
    curvature->SetSegmentEntries(&Shape2D::GetSelectedLinesSideRadiusPercentEntries,
                                 &Shape2D::SetSelectedLinesSideRadiusPercentEntries);
    curvature->SetRange(0, 100);
    AddPropertyRow(sideGeometryRow, curvature, true);
    auto* doubleSided = new KqCheckboxVT<Shape2D, bool>(
        &Shape2D::SetSelectedLinesDoubleSide, &Shape2D::GetSelectedLinesDoubleSide,
        &Shape2D::SetSelectedLinesDoubleSideValues, &CollectSelectedLineValues<bool, &SelectedLineValues::DoubleSide>,
        tr("Double Sided"), true, true, kSegmentUpdateLevel, this);
    doubleSided->SetSegmentEntries(&Shape2D::GetSelectedLinesDoubleSideEntries,
                                   &Shape2D::SetSelectedLinesDoubleSideEntries);
    AddPropertyRow(sideGeometryRow, doubleSided, true);
    selectedLineSection->UpdateBackgroundImage();

    // A changed elastic value changes the others and the lengths: the page
    // reads itself again.
    connect(segmentLength, &KqPropertyWidget::kqEditingFinished, this, &PatternPropertyWidget::OnEditingFinished);
    // The ratio slider reports through editingFinished, whereas the two length fields report
    // through kqEditingFinished. Connecting the wrong one would leave the lengths on the page out
    // of date after a new ratio.
    connect(ratio, &KqPropertyWidget::editingFinished, this, &PatternPropertyWidget::OnEditingFinished);
    connect(totalLength, &KqPropertyWidget::kqEditingFinished, this, &PatternPropertyWidget::OnEditingFinished);
    // The total field is connected to two signals. If both arrive for one edit, the second refresh
    // just reads the same state again.
    connect(totalLength, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &PatternPropertyWidget::OnEditingFinished);
    if (taping != nullptr)
        connect(taping, &KqPropertyWidget::CheckTriggered, this, &PatternPropertyWidget::OnSeamTapingCheckBoxClicked);
}

void PatternPropertyWidget::RefreshSelectedLineSection(const std::vector<Element*>& shown)
{
    // OnSeamTapingCheckBoxClicked passes the stored selection without testing it, so an empty list
    // has to end here.
    if (shown.empty() || shown.front() == nullptr)
        return;
    const Library* library = GetContext().library;
    if (lineLength2D != nullptr) {
        // The flag selects the side: false measures the selected lines of the shapes themselves,
        // true those of their symmetric twins. Two shapes with 120 and 80 mm selected give 200.0mm
        // when there is no library.
        lineLength2D->SetTextSilently(LengthText(
            library, SumOverShapes(shown, [](const Shape2D& shape) { return shape.SumSelectedLineLengths(false); })));
        lineLength3D->SetTextSilently(LengthText(
            library, SumOverShapes(shown, [](const Shape2D& shape) { return shape.GetSelectedLines3DLength(false); })));
        // One shape with a twin is enough for both symmetric rows to appear, and the sums then run
        // over all shown shapes. Without one the old texts remain, but the rows that hold them are
        // hidden.
        const bool twins = FirstWithSymmetricTwin(shown) != nullptr;
        if (twins) {
            symmetricLength2D->SetTextSilently(LengthText(library, SumOverShapes(shown, [](const Shape2D& shape) {
                                                              return shape.SumSelectedLineLengths(true);
                                                          })));
            symmetricLength3D->SetTextSilently(LengthText(library, SumOverShapes(shown, [](const Shape2D& shape) {
                                                              return shape.GetSelectedLines3DLength(true);
                                                          })));
        }
        symmetricLength2DRow->SetItemVisible(twins);
        symmetricLength3DRow->SetItemVisible(twins);
    }

    if (seamTapingRow != nullptr) {
        // Patterns and holes have outlines that can be taped. An internal shape that is no hole
        // does not bring up the row.
        const bool taping = std::any_of(shown.begin(), shown.end(), [](Element* element) {
            return element != nullptr && (element->GetType() == ELEMENT_2D_PATTERN ||
                                          (element->GetType() == ELEMENT_2D_SHAPE && IsHole(element)));
        });
        seamTapingRow->SetItemVisible(taping);
        // Runs even when the row has just been hidden. Without a taped segment the list is empty,
        // and the page hides itself on an empty list, so no fabric values of an earlier selection
        // stay in view.
        if (tapingPage != nullptr)
            tapingPage->SetSelection(TapingFabrics(shown));
        const PatternEditor* editor = GetContext().patternEditor;
        // The edit mode is tested first: while seam taping is being edited the row just gets its
        // background redrawn, and its check state is left alone whatever is selected.
        if (editor != nullptr && editor->GetEditMode() == EditModeEditSeamTaping)
            seamTapingRow->UpdateBackgroundImage();
        else if (taping)
            RefreshCheckRow(seamTapingRow, seamTapingEditor);
    }

    if (sideGeometryRow != nullptr) {
        // Stricter than the Seam Taping row: a pattern or hole must also have a selected segment
        // on its outline. Selecting a pattern as a whole, without a segment, leaves this row
        // hidden.
        const bool curved = std::any_of(shown.begin(), shown.end(), [](Element* element) {
            const bool patternOrHole =
                element != nullptr && (element->GetType() == ELEMENT_2D_PATTERN || IsHole(element));
            return patternOrHole && SelectedLineValues::HasSelectedOutlineLine(element);
        });
        sideGeometryRow->SetItemVisible(curved);
        RefreshCheckRow(sideGeometryRow, sideGeometryEditor);
    }
    // The elastic row has no visibility rule in this method. It is just matched to its checkbox,
    // which has taken the new selection by the time SetSelection calls this.
    if (elasticRow != nullptr)
        RefreshCheckRow(elasticRow, elasticEditor);
}

// ---- end of the Selected Line section.

} // namespace Quilvane
