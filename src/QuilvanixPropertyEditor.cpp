/*
 * Builds the property editor dock, a stack of pages of which one is on top, and chooses the pages
 * that fit the selected elements. A selection enters through ChangePropertyWidget, is turned into
 * a set of page keys, by class first and by kind number after that, and each key's page then
 * receives the selection. The element list is shared state: collecting the keys can replace it,
 * and the pages get the replaced list. The dock must be created before pages are registered, and
 * the empty page must be registered first because index 0 stands for "no page".
 */
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "ProgramContexts.h"
#include "PropertyGrid/BastingPropertyWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/LineTackPropertyWidget.h"
#include "PropertyGrid/NotchPropertyWidget.h"
#include "PropertyGrid/PageMaterial.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "PropertyGrid/SeamLinePairGroupPropertyWidget.h"
#include "PropertyGrid/TopStitchStylePropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Measure.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/Material/RenderingProperties.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "View2DWidget.h"

namespace Quilvane {

namespace {

// The key of the empty page, used when nothing is selected.
const QString kDummyProperty = QStringLiteral("DummyProperty");
// The page under this key is only a placeholder. Its selection goes to the avatar editor dialog.
const QString kAvatarEditorProperty = QStringLiteral("AvatarEditorProperty");
// Zipper slider parts: the slider, its node and its puller.
constexpr int kZipperSliderTypes[] = {69, 70, 71};

// Null gives false. Objects of derived classes match too, so where tests are chained their order
// can decide the answer.
template <class T>
bool Is(Element* element)
{
    return dynamic_cast<T*>(element) != nullptr;
}

// The selected trims of one kind among the pattern editor's items.
template <class T>
std::vector<Element*> SelectedKindItems(const PatternEditor& editor)
{
    // The elements are borrowed, not owned, and come in the order of the editor's own list.
    std::vector<Element*> selected;
    for (T* item : static_cast<const ClothItems&>(editor).GetKindItems<T>())
        if (item != nullptr && item->IsSelected())
            selected.push_back(item);
    return selected;
}

// The framed look of a property page.
QString PropertyPageStyleSheet()
{
    // The colours are read when a page is made. A page that already exists keeps its old look if
    // they change later.
    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    return QStringLiteral("QWidget {background: %1;}QFrame#ScrollArea {border-left: 1px; border-right: 1px; "
                          "border-bottom: 0px; border-style: solid; border-color: %2;}")
        .arg(colors->bgBase1DepthColor, colors->borderBaseNormalColor);
}

// The plug-in number that must be enabled for the notch page to be registered. Without that page,
// a selected notch leads to the empty page.
constexpr int kNotchPageSwitch = 111;

// Gives a page the framed look, hides it until a selection calls for it and
// registers it under the key.
template <class Page>
Page* AddStyledPropertyPage(Quilvanix& window, const QString& key, Page* page)
{
    page->setStyleSheet(PropertyPageStyleSheet());
    page->hide();
    // The page is passed twice, as the widget to stack and as the receiver of the selection. Page
    // must therefore derive from both QWidget and PropertyEditorUtil.
    window.AddPropertyPage(key, page, page);
    return page;
}

} // namespace

// Runs its work once; later calls find the dock and return. The order inside matters: the contents
// widget first, then the stack on it, then the pages, because AddPropertyPage ignores pages while
// there is no stack.
void Quilvanix::CreatePropertyEditorDock()
{
    if (propertyEditorDock != nullptr)
        return;
    propertyEditorDock = new KqDockWidget(QStringLiteral("Property Editor"), this);
    // The kit's dock has no dock type (2 for the property editor).
    propertyEditorDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The dock cannot be made narrower than 310 pixels, but it can grow in both directions.
    propertyEditorDock->setMinimumWidth(310);
    propertyEditorDock->setBaseSize(310, 0);
    propertyEditorDock->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);

    propertyEditorContents = new QWidget(propertyEditorDock);
    propertyEditorContents->setObjectName(QStringLiteral("PropertyEditorContents"));
    propertyEditorContents->setWindowFlags(propertyEditorContents->windowFlags() | Qt::FramelessWindowHint);
    propertyEditorDock->setWidget(propertyEditorContents);
    // As the layout of the contents widget, the stack also makes that widget the parent of each
    // page added to it.
    propertyPageStack = new QStackedLayout(propertyEditorContents);

    auto* emptyPage = new QWidget(propertyEditorContents);
    emptyPage->setStyleSheet(PropertyPageStyleSheet());
    // Has to be the first page added, so that it gets index 0. ChangePropertyWidget returns to
    // index 0 before each choice and treats it as a key without a page. It has no receiver because
    // it shows nothing.
    AddPropertyPage(kDummyProperty, emptyPage, nullptr);

    // The one page whose pointer is kept, for GetPatternPropertyPage to hand out.
    patternPropertyPage =
        AddStyledPropertyPage(*this, QStringLiteral("BasicProperty"),
                              new PatternPropertyWidget(ProgramPageContext(), propertyEditorContents));
    AddStyledPropertyPage(*this, QStringLiteral("FabricProperty"),
                          new FabricPropertyWidget(ProgramPageContext(), propertyEditorContents));
    AddStyledPropertyPage(
        *this, QStringLiteral("MaterialProperty"),
        new PageMaterial(ProgramPageContext(), propertyEditorContents, false, PageMaterial::LayoutMode::StandAlone));
    // The program has no property pages of the rest of the first group
    // (shape, avatar, simulation, scene, print, piping, zipper, zipper
    // slider, binding, button styles, buttons, pattern blocks, garment
    // measurements and grading) to register here.
    AddStyledPropertyPage(*this, QStringLiteral("BastingProperty"),
                          new BastingPropertyWidget(ProgramPageContext(), propertyEditorContents));
    AddStyledPropertyPage(*this, QStringLiteral("LineTackProperty"),
                          new LineTackPropertyWidget(ProgramPageContext(), propertyEditorContents));
    AddStyledPropertyPage(*this, QStringLiteral("SeamLinePairGroupProperty"),
                          new SeamLinePairGroupPropertyWidget(ProgramPageContext(), propertyEditorContents));
    // The avatar editor dialog plays this page's part.
    AddPropertyPage(kAvatarEditorProperty, new QWidget(this), nullptr);
    // The key is spelled with a final E here and in both places that choose it. A different
    // spelling in one of them would lead to the empty page.
    AddStyledPropertyPage(*this, QStringLiteral("TopStitchStylePropertyE"),
                          new TopStitchStylePropertyWidget(ProgramPageContext(), propertyEditorContents));

    // Notches are edited only where the program offers its notch tool.
    if (Library::GetInstance()->IsPlugInEnabled(kNotchPageSwitch))
        AddStyledPropertyPage(*this, QStringLiteral("NotchProperty"),
                              new NotchPropertyWidget(ProgramPageContext(), propertyEditorContents));

    // The side dock host must exist before this method is called. The dock joins it only once its
    // pages are in place.
    GetSideDockHost()->addDockWidget(Qt::RightDockWidgetArea, propertyEditorDock);
}

// Appends the page and remembers its index under the key. Both maps rely on that index, so pages
// must not be removed or inserted in the middle of the stack. A second page under the same key
// takes over the key, while the first stays in the stack. Without a receiver the page can be shown
// but gets no selection.
void Quilvanix::AddPropertyPage(const QString& key, QWidget* page, PropertyEditorUtil* util)
{
    if (page == nullptr || propertyPageStack == nullptr)
        return;
    const int index = propertyPageStack->addWidget(page);
    propertyPageIndices.insert(key, index);
    if (util != nullptr)
        propertyPageUtils.insert(index, util);
}

PatternPropertyWidget* Quilvanix::GetPatternPropertyPage() const
{
    return patternPropertyPage;
}

KqDockWidget* Quilvanix::GetPropertyEditorDock() const
{
    return propertyEditorDock;
}

QStackedLayout* Quilvanix::GetPropertyPageStack() const
{
    return propertyPageStack;
}

// Answers -1 for an unknown key, unlike the lookup in ChangePropertyWidget, which falls back to
// the empty page at 0.
int Quilvanix::GetPropertyPageIndex(const QString& key) const
{
    return propertyPageIndices.value(key, -1);
}

// The stack knows only indices, so the key is searched for by its value. The answer is empty
// without a stack or when the current page has no key.
QString Quilvanix::GetCurrentPropertyPageKey() const
{
    if (propertyPageStack == nullptr)
        return {};
    // The last key of the index: a page registered twice answers its latest
    // key.
    const int index = propertyPageStack->currentIndex();
    QString found;
    for (auto it = propertyPageIndices.cbegin(); it != propertyPageIndices.cend(); ++it)
        if (it.value() == index)
            found = it.key();
    return found;
}

// Also repaints both views, which RefreshPropertyEditor does not do.
void Quilvanix::ShowProperties(const std::vector<Element*>& elements)
{
    ChangePropertyWidget(elements, Is2DViewFocused());
    Repaint2DWidget();
    Repaint3DWidget();
}

void Quilvanix::RefreshPropertyEditor()
{
    // The list is passed by value, so the callee works from a copy and can safely assign to the
    // member it came from.
    ChangePropertyWidget(propertyEditorElementList, Is2DViewFocused());
}

// Without a 2D widget or an editor this is false, and the ordinary pages are chosen.
bool Quilvanix::IsGradingMode() const
{
    const PatternEditor* editor = view2DWidget != nullptr ? view2DWidget->GetScene()->GetPatternEditor() : nullptr;
    return editor != nullptr && editor->GetEditMode() == EditModeGradingEdit;
}

// For most elements this is the type number. For a pattern or shape it depends on which part is
// selected, so one object can lead to different pages. Null and an unselected shape give 0, which
// PageKeyByElementKind then examines by class.
int Quilvanix::GetElementKind(Element* element) const
{
    if (element == nullptr)
        return 0;
    const int type = element->GetType();
    if (type != ELEMENT_2D_PATTERN && type != ELEMENT_2D_SHAPE)
        return type;
    auto* shape = dynamic_cast<Shape2D*>(element);
    if (shape == nullptr || !shape->IsSelected())
        return 0;
    // A wholly selected shape counts as a pattern, even if its own type is ELEMENT_2D_SHAPE.
    if (shape->IsWhollySelected(true))
        return ELEMENT_2D_PATTERN;
    Line* marked = shape->GetPickedLine();
    const LineList& lines = shape->GetLineList();
    // A shape without lines has no first line, which then counts as not selected.
    Line* first = lines.empty() ? nullptr : lines.front();
    const bool markedSelected = marked != nullptr && marked->IsSelected();
    const bool firstSelected = first != nullptr && first->IsSelected();
    if (markedSelected && firstSelected)
        return ELEMENT_2D_LINE;
    if (firstSelected && first->HasSelectedControlPoint())
        return ELEMENT_2D_LINE;
    if (markedSelected && shape->HasSelectedPoint())
        return ELEMENT_2D_LINE;
    if (markedSelected)
        return ELEMENT_2D_POINT;
    // Reached only when the picked line is not selected. The first line then decides alone:
    // unselected it gives the shape, selected it gives a line.
    if (!firstSelected)
        return ELEMENT_2D_SHAPE;
    return ELEMENT_2D_LINE;
}

// The fallback for elements that CollectPageKey does not know by class. An empty answer means that
// the element calls for no page. Grading mode redirects kinds 15, 17 to 19 and 24 to the grading
// point page; for example, 17 gives "GradingPointProperty" there and "BasicProperty" elsewhere.
QString Quilvanix::PageKeyByElementKind(Element* element) const
{
    const int kind = GetElementKind(element);
    switch (kind) {
    case 1:
    case 11:
    case 13:
    case 14:
    case 26:
    case 77: return QStringLiteral("PropertyEditorProperty");
    case 15:
    case 17:
    case 18:
    case 19: return IsGradingMode() ? QStringLiteral("GradingPointProperty") : QStringLiteral("BasicProperty");
    case 24: return IsGradingMode() ? QStringLiteral("GradingPointProperty") : QStringLiteral("PrintTextureProperty");
    case 0:
        // Kind 0 says nothing about the object, so its class decides. A null element or an
        // unselected shape matches none of these classes and ends with the empty answer.
        if (Is<SimulationProperties>(element))
            return QStringLiteral("SimulationProperty");
        if (Is<Measure>(element))
            return kAvatarEditorProperty;
        if (Is<MediumProperties>(element))
            return QStringLiteral("MediumProperty");
        if (Is<LightProperties>(element))
            return QStringLiteral("LightProperty");
        if (Is<RenderingProperties>(element))
            return QStringLiteral("RenderingProperty");
        return {};
    case 3:
    case 4:
    case 22:
    case 23: return QStringLiteral("AvatarProperty");
    case 29:
    case 59: return QStringLiteral("DecorStitchProperty");
    case 40:
    case 41: return kAvatarEditorProperty;
    case 42: return QStringLiteral("TopStitchStylePropertyE");
    case 55:
    case 61: return QStringLiteral("SeamLineStitchProperty");
    case 62: return QStringLiteral("PuckeringStyleProperty");
    case 73: return QStringLiteral("OuterSeamAllowanceProperty");
    case 74: return QStringLiteral("NotchProperty");
    case 75: return QStringLiteral("InstructionLineProperty");
    default: return {};
    }
}

// Adds at most one key for an element, and the first test that matches wins. Classes are tested
// before the kind number, so a new test must be placed with care for the classes it shares objects
// with. It can also replace propertyEditorElementList, which the calling loop is walking.
void Quilvanix::CollectPageKey(std::set<QString>& keys, Element* element)
{
    // A null entry is no selection: it adds no key, in sketch mode too.
    if (element == nullptr)
        return;
    auto add = [&keys](const QString& key) { keys.insert(key); };
    // Fabrics and materials come before the sketch mode test, so their own pages are chosen in
    // that mode too. Any other element gets the sketch page there.
    if (Is<Fabric>(element))
        return add(QStringLiteral("FabricProperty"));
    if (Is<Material>(element))
        return add(QStringLiteral("MaterialProperty"));
    if (Library::GetInstance()->GetPlayMode() == PlayModeSketch)
        return add(QStringLiteral("SketchProperty"));
    // The trims that run along lines; a zipper's sides (code 68) have no
    // element class of their own.
    if (Is<Piping>(element) || Is<Binding>(element)) {
        // The type number separates the three trims. Another number adds no key and ends here,
        // without trying the fallback by kind.
        switch (element->GetType()) {
        case 49: return add(QStringLiteral("PipingProperty"));
        case 68: return add(QStringLiteral("ZipperProperty"));
        case 76: return add(QStringLiteral("BindingProperty"));
        default: return;
        }
    }
    if (auto* mesh = dynamic_cast<TrimMatMesh*>(element)) {
        // The node that carries the mesh decides, not the mesh itself. A node of type 70 gives the
        // slider page; another type, or no node at all, gives the avatar page.
        const Transformer3D* node = mesh->GetTransformer3D();
        bool sliderPart = false;
        if (node != nullptr)
            for (int code : kZipperSliderTypes)
                sliderPart = sliderPart || node->GetType() == code;
        return add(sliderPart ? QStringLiteral("ZipperSliderProperty") : QStringLiteral("AvatarProperty"));
    }
    // Every button style that is not of the head type is treated as a hole style.
    if (Is<ButtonStyleBase>(element))
        return add(element->GetType() == kButtonHeadStyleType ? QStringLiteral("ButtonHeadStyleProperty")
                                                              : QStringLiteral("ButtonHoleStyleProperty"));
    if (Is<TopStitchStyleProperty>(element))
        return add(QStringLiteral("TopStitchStylePropertyE"));
    auto* pattern = dynamic_cast<Pattern*>(element);
    if (pattern != nullptr && (pattern->IsPipingPattern() || pattern->IsBindingPattern())) {
        // The pages edit the trim, not its pattern: the list becomes the
        // selected trims of that kind, and the later positions read it.
        PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
        KQ_ASSERT(editor != nullptr);
        if (editor == nullptr)
            return;
        const bool piping = pattern->IsPipingPattern();
        // If one piping pattern is selected along with three pipings, the list becomes those three
        // and the walk goes on at position 1. The set keeps a repeated key once, and the page
        // later receives all three.
        propertyEditorElementList = piping ? SelectedKindItems<Piping>(*editor) : SelectedKindItems<Binding>(*editor);
        // With no trim of that kind selected, the empty page is asked for. The list is now empty
        // too, which ends the walk.
        if (propertyEditorElementList.empty())
            return add(kDummyProperty);
        return add(piping ? QStringLiteral("PipingProperty") : QStringLiteral("BindingProperty"));
    }
    if (pattern != nullptr && pattern->IsZipperTeethPattern())
        return add(QStringLiteral("ZipperProperty"));
    if (Is<Basting>(element))
        return add(QStringLiteral("BastingProperty"));
    if (Is<SeamLinePairGroup>(element))
        return add(QStringLiteral("SeamLinePairGroupProperty"));
    if (Is<PuckeringProperty>(element))
        return add(QStringLiteral("PuckeringStyleProperty"));
    if (Is<PatternBlock>(element))
        return add(QStringLiteral("PatternBlockProperty"));
    if (Is<GarmentMeasure>(element))
        return add(QStringLiteral("GarmentMeasurementProperty"));
    // The program has no thick region record (ThickRegionProperty, code 73:
    // "OuterSeamAllowanceProperty").
    if (Is<Notch>(element))
        return add(QStringLiteral("NotchProperty"));
    // The program has no instruction line (InstructionLine) or grading rule
    // table (GradingRuleTable); the grading rule record is no element.
    if (Is<KqGradingSizeData>(element))
        return add(QStringLiteral("GradingSizeProperty"));
    if (Is<TackLinePoint>(element) || Is<TackLine>(element))
        return add(QStringLiteral("LineTackProperty"));
    if (Is<ButtonHead>(element))
        return add(QStringLiteral("ButtonHeadProperty"));
    if (Is<ButtonHole>(element))
        return add(QStringLiteral("ButtonHoleProperty"));
    // Ordinary patterns, shapes and lines get this far, and their page depends on the selected
    // part and on grading mode.
    const QString key = PageKeyByElementKind(element);
    if (!key.isEmpty())
        add(key);
}

// The parameter only answers whether anything is selected; the walk below reads the window's own
// list. Callers must therefore set propertyEditorElementList first, as ChangePropertyWidget does.
void Quilvanix::GetPropertyNameList(std::set<QString>& propertyNameList, std::vector<Element*> selectedElementList)
{
    if (selectedElementList.empty()) {
        propertyNameList.insert(kDummyProperty);
        return;
    }
    // By position over the window's list, its length read at every step:
    // a piping or binding pattern replaces the list while it is walked.
    for (size_t position = 0; position < propertyEditorElementList.size(); ++position)
        CollectPageKey(propertyNameList, propertyEditorElementList[position]);
}

// Stores the selection, clears what the pages showed before, collects the keys and gives each page
// the list. The list is stored even when there is no stack yet. The focus flag has no effect.
void Quilvanix::ChangePropertyWidget(std::vector<Element*> elementList, bool /*b2DHasFocus*/)
{
    propertyEditorElementList = std::move(elementList);
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() == PlayModePlacementOnFabric) {
        // The placement tool's fabric tab decides, whatever was selected.
        const int tab = placementFabricTabQuery ? placementFabricTabQuery() : -1;
        // Tab -1, which also stands for a query that is not set, gives no fabric. The list then
        // stays empty and the empty page is shown.
        std::shared_ptr<Fabric> fabric = tab >= 0 ? library->GetFabric(tab) : nullptr;
        propertyEditorElementList.clear();
        // The list takes a plain pointer and no share in the fabric, so something else must keep
        // the fabric alive while the list refers to it.
        if (fabric != nullptr)
            propertyEditorElementList.push_back(fabric.get());
    }
    if (propertyPageStack == nullptr)
        return;
    // The pages are hidden by hand, and the stack then moves to page 0. setCurrentIndex does
    // nothing for a page that is already current, so without that detour a page chosen twice in a
    // row would stay hidden.
    for (int index = 0; index < propertyPageStack->count(); ++index)
        propertyPageStack->widget(index)->hide();
    // An empty selection goes to the avatar editor first, so that it does not keep the earlier one
    // when the new selection has nothing for it.
    HandSelectionToAvatarEditor({});
    propertyPageStack->setCurrentIndex(0);

    std::set<QString> keys;
    // The argument is a copy, so the list itself can be replaced during the call. The loop below
    // reads the member again and hands out the replaced list.
    GetPropertyNameList(keys, propertyEditorElementList);
    // The set is sorted, and the last key decides which page ends on top. With "BasicProperty" and
    // "FabricProperty" both pages receive the list and the fabric page is the one shown.
    for (const QString& key : keys) {
        // A key without a registered page gives 0, so the empty page comes up and nobody receives
        // the selection.
        const int index = propertyPageIndices.value(key, 0);
        propertyPageStack->setCurrentIndex(index);
        if (index == 0)
            continue;
        // "AvatarEditorProperty" goes to the avatar editor dialog.
        if (key == kAvatarEditorProperty) {
            HandSelectionToAvatarEditor(propertyEditorElementList);
            continue;
        }
        // Pages registered without a receiver give null here and are only shown. The others get
        // the whole list, including elements that asked for a different page.
        if (PropertyEditorUtil* util = propertyPageUtils.value(index))
            util->SetSelection(propertyEditorElementList);
    }
    // The program has no joints dialog (DialogXrayJoints) to refresh here.
}

} // namespace Quilvane
