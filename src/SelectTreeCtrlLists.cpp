// The avatar editor's lists of arrangement points, bounding volumes and
// measures, and the commands of their buttons.
#include "SelectTreeCtrl.h"

#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/Measure.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"

namespace Quilvane {

namespace {

// The main frame's file kinds of the three lists.
constexpr int kBoundingVolumeFileKind = 9;
constexpr int kArrangementPointFileKind = 10;
constexpr int kMeasureFileKind = 11;

const char* const kHeightImage = ":/Quilvanix/Resources/Property/obj_icon_measure_height.png";
const char* const kBasicImage = ":/Quilvanix/Resources/Property/obj_icon_measure_basic.png";
const char* const kHideImage = ":/Quilvanix/Resources/Property/obj_icon_hide.png";

// Asks for roots by rising index until the first null, so the indices must have no gaps. With
// roots at 0 and 1, the call for index 2 returns null and ends the loop. Without an installed
// avatar the result is empty.
std::vector<AvatarRoot*> AvatarRoots()
{
    std::vector<AvatarRoot*> roots;
    if (Avatar* avatar = Avatar::GetInstalled()) {
        for (unsigned int i = 0; AvatarRoot* root = avatar->GetAvatarRootAt(i); ++i)
            roots.push_back(root);
    }
    return roots;
}

// Joins the measures of all avatar roots into one list, root by root in index order, and leaves
// out null entries.
std::vector<Measure*> CollectMeasures()
{
    std::vector<Measure*> measures;
    for (AvatarRoot* root : AvatarRoots()) {
        for (Measure* measure : root->GetMeasures()) {
            if (measure != nullptr)
                measures.push_back(measure);
        }
    }
    return measures;
}

// A leaf paints its icon's off state: the kind while shown, the hide image
// while hidden.
QIcon MeasureIcon(const Measure& measure)
{
    const QString kind =
        QString::fromLatin1(dynamic_cast<const HeightMeasure*>(&measure) != nullptr ? kHeightImage : kBasicImage);
    const QString hide = QString::fromLatin1(kHideImage);
    // The first argument is the on image and the second the off image. A visible height measure
    // therefore passes the hide image as on and the height image as off; hiding it swaps the two.
    return measure.IsVisible() ? SelectTreeCtrl::MakeTwoStateIcon(hide, kind)
                               : SelectTreeCtrl::MakeTwoStateIcon(kind, hide);
}

} // namespace

// Leaves the item signals off on return, so every call must be followed by FinishFlatList, which
// connects them again. The heading gets text but no ID and no map entry, which keeps it from being
// taken for an element.
QTreeWidgetItem* SelectTreeCtrl::StartFlatList(const QString& heading)
{
    DisconnectSignals();
    clear();
    // clear() has just deleted the items, so the pointers kept in the map would dangle if it were
    // not emptied too.
    itemMap.clear();
    auto* item = new SelectTreeCtrlItem(invisibleRootItem(), QTreeWidgetItem::UserType);
    item->setText(0, heading);
    return item;
}

// Second half of StartFlatList. The property page is filled while the signals are still off, and
// they come back only once the list is complete.
void SelectTreeCtrl::FinishFlatList(QTreeWidgetItem* heading, Element* focus)
{
    heading->setExpanded(true);
    const std::vector<Element*> elements = CollectSameKindSelection(focus);
    if (mainFrame != nullptr)
        mainFrame->ShowProperties(elements);
    ConnectSignals();
}

void SelectTreeCtrl::BuildArrangementPointList(const ElementVector<Arrangement*>& points, Element* focus)
{
    QTreeWidgetItem* heading = StartFlatList(QStringLiteral("Placement"));
    for (Arrangement* point : points) {
        if (point == nullptr)
            continue;
        // Mapped by ID, so that FindItem can reach the point's item later.
        QTreeWidgetItem* item = AddElementItem(heading, point, true, QTreeWidgetItem::UserType);
        // The point alone becomes the current item, as a click makes it.
        if (point->IsSelected() && !hasFocus())
            setCurrentItem(item);
    }
    FinishFlatList(heading, focus);
}

void SelectTreeCtrl::BuildBoundingVolumeList(const ElementVector<Pan*>& pans, Element* focus)
{
    QTreeWidgetItem* heading = StartFlatList(QStringLiteral("Board"));
    for (Pan* pan : pans) {
        if (pan == nullptr)
            continue;
        QTreeWidgetItem* item = AddElementItem(heading, pan, true, QTreeWidgetItem::UserType);
        // Each call replaces the current item. If several volumes are selected, the last of them
        // in list order ends up current; while the tree has the keyboard focus, none is made
        // current here.
        if (pan->IsSelected() && !hasFocus())
            setCurrentItem(item);
    }
    FinishFlatList(heading, focus);
}

void SelectTreeCtrl::BuildMeasureList(const std::vector<Measure*>& measures, Element* focus)
{
    QTreeWidgetItem* heading = StartFlatList(QStringLiteral("Measure"));
    for (Measure* measure : measures) {
        if (measure == nullptr)
            continue;
        QTreeWidgetItem* item = AddElementItem(heading, measure, true, QTreeWidgetItem::UserType);
        item->setIcon(1, MeasureIcon(*measure));
        // Several measures can stay selected.
        MarkItem(item, measure->IsSelected());
    }
    FinishFlatList(heading, focus);
}

// Repaints the icons in place and keeps the items, their selection and the scroll position. Null
// measures and measures without an item are skipped. Setting an icon counts as an item change in a
// tree widget, so the signals are off meanwhile.
void SelectTreeCtrl::RefreshMeasureIcons(const std::vector<Measure*>& measures)
{
    DisconnectSignals();
    for (Measure* measure : measures) {
        QTreeWidgetItem* item = measure != nullptr ? FindItem(measure->GetID()) : nullptr;
        if (item != nullptr)
            item->setIcon(1, MeasureIcon(*measure));
    }
    ConnectSignals();
}

// Does nothing without a main frame or a 3D view, so callers need no check of their own.
void SelectTreeCtrl::Redraw3DView()
{
    if (View3DBase* view = mainFrame != nullptr ? mainFrame->Get3DView() : nullptr)
        view->RequestRedraw(false);
}

// Lists the measures of all avatars afresh with no focus element. Loading and deleting both end
// here, since either can leave the items out of step with the avatars' measures.
void SelectTreeCtrl::RebuildMeasureListFromAvatars()
{
    setCurrentItem(nullptr);
    BuildMeasureList(CollectMeasures(), nullptr);
}

void SelectTreeCtrl::OnSave()
{
    if (mainFrame != nullptr)
        mainFrame->SaveFileByKind(kArrangementPointFileKind, 0, QString(), true);
}

void SelectTreeCtrl::OnLoad()
{
    // The main frame's refresh after the load rebuilds the list.
    if (mainFrame != nullptr)
        mainFrame->OpenFileByKind(kArrangementPointFileKind, false, false);
}

void SelectTreeCtrl::OnSavePan()
{
    if (mainFrame != nullptr)
        mainFrame->SaveFileByKind(kBoundingVolumeFileKind, 0, QString(), true);
}

void SelectTreeCtrl::OnLoadPan()
{
    if (mainFrame != nullptr)
        mainFrame->OpenFileByKind(kBoundingVolumeFileKind, false, false);
}

// The refresh works on the library alone and needs no main frame; only the redraw depends on one.
void SelectTreeCtrl::OnFitPan()
{
    Library::GetInstance()->RefreshPans();
    Redraw3DView();
}

void SelectTreeCtrl::OnSaveMeasure()
{
    if (mainFrame != nullptr)
        mainFrame->SaveFileByKind(kMeasureFileKind, 0, QString(), true);
}

void SelectTreeCtrl::OnLoadMeasure()
{
    if (mainFrame == nullptr)
        return;
    mainFrame->OpenFileByKind(kMeasureFileKind, false, false);
    // Unlike OnLoad, this handler rebuilds its list itself. The outcome of the opening is not
    // consulted, so the list is rebuilt in any case.
    RebuildMeasureListFromAvatars();
}

void SelectTreeCtrl::OnDeleteMeasure()
{
    // Each avatar with selected measures records its own step.
    for (AvatarRoot* root : AvatarRoots()) {
        for (const Measure* measure : root->GetMeasures()) {
            if (measure != nullptr && measure->IsSelected()) {
                // One call removes all the selected measures of this root, so the first selected
                // one found is enough. The loop must be left right after it, because the list
                // being walked may have changed.
                root->DeleteSelectedMeasures();
                break;
            }
        }
    }
    // Runs once after all roots are done, so the new list is gathered from their final state.
    RebuildMeasureListFromAvatars();
}

void SelectTreeCtrl::OnFittingMeasure()
{
    for (AvatarRoot* root : AvatarRoots())
        root->UpdateMeasures();
    Redraw3DView();
}

} // namespace Quilvane
