// What the property page shows when the core reports a new or changed
// selection, and the object browser's style pages. The scene tree takes
// part; the library list widgets, the grading widget and the avatar editor
// take part once they exist; until then the document's own selection
// decides.
#include <vector>

#include <QTabWidget>

#include "Dialog/ButtonStyleListWidget.h"
#include "Dialog/FabricListWidget.h"
#include "Dialog/KqListWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "Quilvanix.h"
#include "SelectTreeCtrl.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

template <class T>
bool Is(Element* element)
{
    return dynamic_cast<T*>(element) != nullptr;
}

// The shapes the 2D window has selected: the pattern editor's outside the
// sketch mode.
std::vector<Element*> Selected2DShapes(Quilvanix& window)
{
    std::vector<Element*> elements;
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() == PlayModeSketch) {
        // The program has no sketch editor with a shape selection.
        return elements;
    }
    View2DBase* view2D = window.Get2DView();
    const PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : library->GetPatternEditor();
    if (editor == nullptr)
        return elements;
    std::vector<Shape2D*> shapes;
    editor->CollectSelectedShapes(shapes, false);
    elements.assign(shapes.begin(), shapes.end());
    return elements;
}

// The document's selection; a record whose element is gone gives nothing.
std::vector<Element*> SelectedElements()
{
    std::vector<SelectedElement> records;
    Library::GetInstance()->CollectSelectedElements(records);
    std::vector<Element*> elements;
    for (const SelectedElement& record : records) {
        if (Element* element = record.GetElement())
            elements.push_back(element);
    }
    return elements;
}

} // namespace

void Quilvanix::SyncObjectBrowser(Element* element)
{
    Library* library = Library::GetInstance();
    std::vector<Element*> elements;
    if (element == nullptr) {
        // The empty page.
    } else if (Is<ButtonStyleBase>(element)) {
        // A style is edited together with every selected style of both
        // lists, not with the 2D selection.
        std::vector<ButtonStyleBase*> styles;
        library->CollectSelectedTrimStyles(styles);
        elements.assign(styles.begin(), styles.end());
    } else if (Is<Shape2D>(element)) {
        elements = Selected2DShapes(*this);
    } else if (Is<Fabric>(element)) {
        FabricLibrary fabrics;
        library->CollectVisibleFabrics(fabrics);
        for (const std::shared_ptr<Fabric>& fabric : fabrics)
            elements.push_back(fabric.get());
    } else if (Is<Material>(element)) {
        for (Material* material : library->GetMaterials()) {
            if (material != nullptr && material->IsSelected())
                elements.push_back(material);
        }
    } else {
        elements.push_back(element);
    }
    ShowElementProperties(elements);
}

void Quilvanix::SyncSelection(Element* element)
{
    std::vector<Element*> elements;
    if (FollowSelectionInSceneTree(element))
        elements = GetSceneTree()->CollectPropertyElements(element);
    // A fabric or a button style is shown with the others selected in its
    // list; the program has no grading widget to answer for its points.
    if (elements.empty())
        elements = SelectedOfElementsList(element);
    if (elements.empty())
        elements = SelectedElements();
    SyncAvatarEditorLists(element);
    ShowElementProperties(elements);
}

std::vector<Element*> Quilvanix::SelectedOfElementsList(Element* element)
{
    std::vector<Element*> elements;
    if (element == nullptr)
        return elements;
    if (dynamic_cast<Fabric*>(element) != nullptr) {
        if (fabricList != nullptr)
            elements = fabricList->GetSelectedItemFabrics();
        return elements;
    }
    if (dynamic_cast<TopStitchStyleProperty*>(element) != nullptr) {
        if (topStitchStyleList != nullptr)
            elements = topStitchStyleList->GetSelectedElements();
        return elements;
    }
    if (dynamic_cast<PuckeringProperty*>(element) != nullptr) {
        if (puckeringStyleList != nullptr)
            elements = puckeringStyleList->GetSelectedElements();
        return elements;
    }
    auto* style = dynamic_cast<ButtonStyleBase*>(element);
    if (style == nullptr)
        return elements;
    ButtonStyleListWidget* list =
        dynamic_cast<ButtonHeadStyle*>(style) != nullptr ? buttonHeadStyleList : buttonHoleStyleList;
    if (list == nullptr)
        return elements;
    std::vector<ButtonStyleBase*> styles;
    list->RefreshAndGetSelectedStyles(styles, element);
    elements.assign(styles.begin(), styles.end());
    return elements;
}

bool Quilvanix::FollowSelectionInSceneTree(Element* element)
{
    SelectTreeCtrl* tree = GetSceneTree();
    if (tree == nullptr || !tree->isVisible())
        return false;
    // A focused tree keeps the items the user is working in.
    if (!tree->hasFocus())
        tree->RebuildSceneTree(&Library::GetInstance()->GetDocumentRoot(), nullptr);
    tree->SyncSelectionFromModel(element);
    return true;
}

void Quilvanix::ShowPropertiesOf(Element* element)
{
    FollowSelectionInSceneTree(element);
    SyncObjectBrowser(element);
}

void Quilvanix::SelectElementInSceneTree(Element* element)
{
    SelectTreeCtrl* tree = GetSceneTree();
    if (tree == nullptr) {
        ShowElementProperties({});
        return;
    }
    if (tree->isVisible())
        tree->SyncSelectionFromModel(element);
    ShowElementProperties(tree->CollectPropertyElements(element));
}

void Quilvanix::UpdateSeamGroupItems(const std::vector<Element*>& elements, bool show)
{
    if (SelectTreeCtrl* tree = GetSceneTree())
        tree->RefreshSewingItems(elements);
    if (show)
        ShowElementProperties(elements);
}

void Quilvanix::RefreshSceneTree(Element* element)
{
    if (SelectTreeCtrl* tree = GetSceneTree())
        tree->RebuildSceneTree(&Library::GetInstance()->GetDocumentRoot(), element);
}

void Quilvanix::RefreshSimulationPage()
{
    const int index = GetPropertyPageIndex(QStringLiteral("SimulationProperty"));
    if (PropertyEditorUtil* page = propertyPageUtils.value(index, nullptr))
        page->SetSelection(propertyEditorElementList);
}

void Quilvanix::ClearFabricSelection()
{
    Library* library = Library::GetInstance();
    for (const std::shared_ptr<Fabric>& fabric : library->GetFabrics()) {
        if (fabric)
            fabric->Deselect();
    }
    const std::vector<Element*> remaining = SelectedElements();
    RefreshFabricListState();
    SyncObjectBrowser(remaining.empty() ? nullptr : remaining.front());
}

void Quilvanix::ShowTopStitchStyleTab()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetTopStitchStylePage());
}

void Quilvanix::ShowPuckeringStyleTab()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetPuckeringStylePage());
}

void Quilvanix::RefreshPropertyPanel()
{
    RefreshPropertyEditor();
}

void Quilvanix::RebuildCameraMenu(SceneGraph* scene)
{
    // Only the 3D view's scene has entries in the menu.
    if (scene != nullptr && scene == Get3DSceneGraph())
        RebuildCameraPropertiesMenu();
}

void Quilvanix::SetView3DCamera(Camera* camera)
{
    if (View3DBase* view = Get3DView(); view != nullptr && camera != nullptr)
        view->SetCurrentCamera(camera);
}

void Quilvanix::ShowItemProperties(Element* element)
{
    FollowSelectionInSceneTree(element);
    if (element != nullptr)
        SyncObjectBrowser(element);
    else
        ShowElementProperties(SelectedElements());
}

void Quilvanix::RestoreSimulationTimer()
{
    // Only the window that owns the 3D view has a timer to give back.
    if (Get3DView() != nullptr)
        PopSimulationTimerState();
}

void Quilvanix::ShowAutoSavedNotice()
{
    if (View2DBase* view = Get2DView())
        view->NotifyAutoSaved();
}

void Quilvanix::CheckBeforeSimulation(bool simulating)
{
    if (View3DBase* view = Get3DView())
        view->CheckBeforeSimulation(simulating);
}

void Quilvanix::ResetView3DTool()
{
    // Only the tool: the view's record of the held buttons stays, so that
    // the release of a press that cleared the selection still reaches it.
    View3DBase* view = Get3DView();
    if (AvatarWindowAction* tool = view != nullptr ? view->GetCameraAction() : nullptr)
        tool->Reset();
}

void Quilvanix::SwitchOffView3DGizmo()
{
    View3DBase* view = Get3DView();
    AvatarWindowAction* tool = view != nullptr ? view->GetCameraAction() : nullptr;
    if (tool != nullptr && tool->IsGizmoTool())
        tool->ClearHover();
}

} // namespace Quilvane
