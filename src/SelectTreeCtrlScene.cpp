// The object browser's listing of the whole scene.
#include "SelectTreeCtrl.h"

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Fills the tree with the scene by walking the document's nodes recursively and later repaints
// seam group items in place. RebuildSceneTree switches the item signals off, empties the tree and
// the item map, and starts BuildNodeItems at the root, which creates a node's item, then its
// objects, controllers and children, and last the lines, trims and seam groups that are not child
// nodes. Items take their selection from the elements, so the signals must stay off until the walk
// ends; otherwise a half-built tree would be written back to the document's selection.
constexpr int kPatternEditorType = 1;
const char* const kShowImage = ":/Quilvanix/Resources/Property/obj_icon_show.png";
const char* const kHideImage = ":/Quilvanix/Resources/Property/obj_icon_hide.png";

// Works on any list of element pointers. Null entries are skipped and an empty list gives false.
template <class List>
bool AnySelected(const List& lines)
{
    for (const auto* line : lines) {
        if (line != nullptr && line->IsSelected())
            return true;
    }
    return false;
}

} // namespace

// A null root leaves the tree empty, yet the property page is still updated when a focus element
// is given.
void SelectTreeCtrl::RebuildSceneTree(Transformer* root, Element* focus)
{
    DisconnectSignals();
    clear();
    itemMap.clear();
    if (root != nullptr) {
        // The null parent marks this node as the one the invisible root stands for; it gets no
        // visible row.
        BuildNodeItems(root, nullptr);
        // The 3D view keeps the scene's node tree apart from the document
        // root; it is listed beside the root's children.
        SceneGraph* scene = mainFrame != nullptr ? mainFrame->Get3DSceneGraph() : nullptr;
        Transformer3D* simulation = scene != nullptr ? scene->GetSimulationRoot() : nullptr;
        // When the simulation root is a child of the document root, the walk above has reached it
        // already and a second call would list it twice. The invisible root is passed explicitly,
        // because a null parent would overwrite its name and ID with those of the simulation root.
        if (simulation != nullptr && simulation->GetParent() != root)
            BuildNodeItems(simulation, invisibleRootItem());
    }
    // Without a focus element the page keeps what it shows: a file just
    // loaded shows its own settings there.
    if (focus != nullptr && mainFrame != nullptr)
        mainFrame->ShowProperties(CollectPropertyElements(focus));
    ConnectSignals();
}

// Handles one node and recurses into its children. A null node, the garment's own node and trim
// patterns return early, which leaves out everything below them as well.
void SelectTreeCtrl::BuildNodeItems(Transformer* node, QTreeWidgetItem* parent)
{
    if (node == nullptr)
        return;
    // The simulated garment's shapes are listed through its controller.
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
        cloth != nullptr && cloth->GetClothNode() == node)
        return;
    QTreeWidgetItem* item = nullptr;
    if (parent == nullptr) {
        // The invisible root takes the node's name and ID like any other item, so an ID lookup for
        // the document root finds it.
        item = invisibleRootItem();
        item->setText(0, node->GetName());
        item->setData(0, Qt::UserRole, node->GetID());
    } else {
        // Trim patterns belong to their trims, which are listed themselves.
        if (dynamic_cast<TrimPattern*>(node) != nullptr || dynamic_cast<BindingShape2D*>(node) != nullptr)
            return;
        // Not mapped by the helper, because the assignment below maps this item and the invisible
        // root alike.
        item = AddElementItem(parent, node, false);
        // A nonzero mark flag dims the shape's name.
        if (auto* shape = dynamic_cast<Shape2D*>(node))
            item->setForeground(0, shape->GetMarkFlag() != 0 ? dimmedTextColor : listTextColor);
    }
    itemMap[node->GetID()] = item;
    // Nodes are added to the selection of a focused tree, unlike entries.
    if (node->IsSelected() && hasFocus())
        setCurrentItem(item, 0, QItemSelectionModel::Select);

    // Only 3D nodes carry scene objects and controllers. Both become direct children of the node's
    // item, and a MatShape's meshes go one level deeper, under the shape.
    if (auto* node3D = dynamic_cast<Transformer3D*>(node)) {
        for (SceneObject* object : node3D->GetSceneObjects()) {
            if (object == nullptr)
                continue;
            QTreeWidgetItem* objectItem = AddElementItem(item, object, true);
            MarkItem(objectItem, object->IsSelected());
            if (auto* shape = dynamic_cast<MatShape*>(object)) {
                for (MatMesh* mesh : shape->GetMatMeshes()) {
                    if (mesh == nullptr)
                        continue;
                    MarkItem(AddElementItem(objectItem, mesh, true), mesh->IsSelected());
                }
            }
        }
        for (Controller* controller : node3D->GetControllers()) {
            if (controller == nullptr)
                continue;
            QTreeWidgetItem* controllerItem = AddElementItem(item, controller, true);
            MarkItem(controllerItem, controller->IsSelected());
            auto* cloth = dynamic_cast<ClothController*>(controller);
            // Other controllers are listed as a single item; only the cloth controller has entries
            // below it.
            if (cloth == nullptr)
                continue;
            // These entries are mapped where the pattern editor lists them.
            for (Shape2D* pattern : cloth->GetPatterns()) {
                if (pattern == nullptr || pattern->IsTrimKind())
                    continue;
                MarkItem(AddElementItem(controllerItem, pattern, false), pattern->IsSelected());
            }
            for (Zipper* zipper : static_cast<const ClothController*>(cloth)->GetKindItems<Zipper>()) {
                if (zipper == nullptr)
                    continue;
                // The zipper's item follows the tape's selection and the slider's item below
                // follows the slider's, so either can be selected without the other.
                MarkItem(AddElementItem(controllerItem, zipper, false), zipper->IsTapeSelected());
                ZipperSlider* slider = zipper->GetSlider();
                TrimMatMesh* mesh = slider != nullptr ? slider->GetSliderTrimMesh() : nullptr;
                if (mesh == nullptr)
                    continue;
                // Built by hand because AddElementItem takes name and ID from the same element.
                // Here the slider gives the name and its trim mesh the ID, so a lookup from this
                // item leads to the mesh.
                auto* sliderItem = new SelectTreeCtrlItem(controllerItem, 0);
                sliderItem->setText(0, slider->GetName());
                sliderItem->setData(0, Qt::UserRole, mesh->GetID());
                itemMap[mesh->GetID()] = sliderItem;
                MarkItem(sliderItem, zipper->IsSliderSelected());
            }
        }
    }

    // Null children need no check here, since the call returns at once for them. The node's own
    // item becomes their parent, which for the document root is the invisible root.
    for (Transformer* child : node->GetChildren())
        BuildNodeItems(child, item);

    if (item != invisibleRootItem()) {
        bool expand = true;
        // Patterns stay closed unless one of their own decor stitches or a direct child is
        // selected; all other nodes open. A pattern with three unselected stitches and one
        // selected child opens, and with nothing selected it stays closed.
        if (auto* pattern = dynamic_cast<Pattern*>(node)) {
            expand = AnySelected(pattern->GetDecorStitches());
            for (const Transformer* child : pattern->GetChildren())
                expand = expand || (child != nullptr && child->IsSelected());
        }
        item->setExpanded(expand);
    }

    // Both the class and the type must match, so a Pattern of another type gets an item but no
    // line entries.
    if (auto* pattern = dynamic_cast<Pattern*>(node); pattern != nullptr && node->GetType() == ELEMENT_2D_PATTERN) {
        // Adds each line directly under the pattern's item, mapped and marked, also when the line
        // belongs to an inner shape.
        const auto addLines = [this, item](const ThickParametricLineList& lines) {
            for (ThickParametricLine* line : lines) {
                if (line != nullptr)
                    MarkItem(AddElementItem(item, line, true), line->IsSelected());
            }
        };
        // The lines are added by kind, not by shape: decor stitches of the pattern, then of its
        // inner shapes, then the puckering in the same order. A pattern with two stitches and one
        // puckering line, and an inner shape with one stitch, adds three stitches and then the
        // puckering line.
        addLines(pattern->GetDecorStitches());
        for (Shape2D* inner : pattern->listInnerShape) {
            if (inner != nullptr)
                addLines(inner->GetDecorStitches());
        }
        addLines(pattern->GetOuterPuckering());
        for (Shape2D* inner : pattern->listInnerShape) {
            if (inner != nullptr)
                addLines(inner->GetOuterPuckering());
        }
    }

    if (auto* editor = dynamic_cast<PatternEditor*>(node); editor != nullptr && node->GetType() == kPatternEditorType) {
        const PatternEditor& items = *editor;
        // Bindings and pipings are added without a map entry, unlike the zippers below.
        for (Binding* binding : items.GetKindItems<Binding>()) {
            if (binding != nullptr)
                MarkItem(AddElementItem(item, binding, false), binding->IsSelected());
        }
        for (Piping* piping : items.GetKindItems<Piping>()) {
            if (piping != nullptr)
                MarkItem(AddElementItem(item, piping, false), piping->IsSelected());
        }
        for (Zipper* zipper : items.GetKindItems<Zipper>()) {
            // This is the mapped item of the zipper. The one under the cloth controller is left
            // unmapped, so the two do not compete for the same ID, whichever is built first.
            if (zipper != nullptr)
                MarkItem(AddElementItem(item, zipper, true), zipper->IsTapeSelected());
        }
        for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
            // Groups not added by the user get no item, and their lines are not listed through
            // them either.
            if (group != nullptr && group->IsAddedByUser())
                AddSeamGroupItem(item, group);
        }
    }
}

// Sets only the look that depends on the group's state, so it serves both a new item and the
// refresh of an existing one.
void SelectTreeCtrl::DecorateSeamGroupItem(QTreeWidgetItem* item, const SeamLinePairGroup& group)
{
    item->setForeground(0, group.IsActive() ? listTextColor : dimmedTextColor);
    const QString show = QString::fromLatin1(kShowImage);
    const QString hide = QString::fromLatin1(kHideImage);
    item->setIcon(1, group.IsShown() ? MakeTwoStateIcon(show, hide) : MakeTwoStateIcon(hide, show));
}

// Puts the lines of both sides side by side under the group, with no level for the side. Two lines
// on side 0 and three on side 1 give five children.
void SelectTreeCtrl::AddSeamGroupItem(QTreeWidgetItem* parent, SeamLinePairGroup* group)
{
    QTreeWidgetItem* item = AddElementItem(parent, group, true);
    DecorateSeamGroupItem(item, *group);
    MarkItem(item, group->IsSelected());
    bool anySelected = false;
    for (int side = 0; side < 2; ++side) {
        for (ThickParametricLine* line : group->GetSideLines(side)) {
            if (line == nullptr)
                continue;
            MarkItem(AddElementItem(item, line, true), line->IsSelected());
            anySelected = anySelected || line->IsSelected();
        }
    }
    // Only a selected line opens the group; selecting the group itself leaves it closed.
    item->setExpanded(anySelected);
}

// Repaints existing items without rebuilding, so expansion and selection stay as they are. The
// list may mix element kinds: null entries, other types and groups without an item are passed
// over. Colour and icon changes count as item changes, hence the signals are off for the loop.
void SelectTreeCtrl::RefreshSewingItems(const std::vector<Element*>& elements)
{
    DisconnectSignals();
    for (Element* element : elements) {
        if (element == nullptr || element->GetType() != ELEMENT_2D_SEAMLINEGROUP)
            continue;
        auto* group = dynamic_cast<SeamLinePairGroup*>(element);
        QTreeWidgetItem* item = FindItem(element->GetID());
        if (group != nullptr && item != nullptr)
            DecorateSeamGroupItem(item, *group);
    }
    ConnectSignals();
}

} // namespace Quilvane
