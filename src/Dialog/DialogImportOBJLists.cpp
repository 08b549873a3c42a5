/*
 * Fills the dialog's check lists from the open garment and the scene, then keeps rows, group box
 * checks and the editor's selection in step. FillLists picks the source by m_Kind: export kinds
 * take patterns, trims and scene meshes in that order, other kinds list avatar skins on import.
 * AddListItem pairs each row with its element in m_ListItems, and the export steps keep a name per
 * mesh in m_ExportNames, so RefillLists empties these before it fills them again. A group box sets
 * its rows, a changed row recomputes its box, and box updates run with signals blocked so that a
 * change does not come back.
 */
#include <algorithm>
#include <map>
#include <set>

#include <QListWidget>
#include <QSignalBlocker>

#include "Dialog/DialogImportOBJ.h"
#include "KqWidget/KqGroupBox.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricLineGroupElement.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

// Bits of the flags argument, tested one by one, so a caller can ask for several sorts of row at
// once. The value 2047 that SwitchClothRenderMode passes has all of these set.
constexpr int kFlagPiping = 1;
constexpr int kFlagButton = 2;
constexpr int kFlagZipper = 4;
constexpr int kFlagPatterns = 8;
constexpr int kFlagTrimObject = 256;
constexpr int kFlagZipperSlider = 512;
constexpr int kFlagSceneMeshes = 1024;

// Both ends count: 23 and 33 are export kinds, 22 and 34 are not.
bool IsExportKind(int kind)
{
    return kind >= 23 && kind <= 33;
}

// Null when there is no library, no controller or a controller of another type, so callers need
// just one test.
ClothController* ClothOf(const DialogContext& context)
{
    return context.library ? dynamic_cast<ClothController*>(context.library->GetClothController()) : nullptr;
}

Qt::CheckState StateOf(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

// The pattern a render mesh draws: through its shape, or before the shape
// is built through the piece that set the mesh as its render mesh.
Pattern* PatternOfMesh(const MatShape* mesh)
{
    if (Pattern* pattern = mesh->GetPattern())
        return pattern;
    // A cast of null gives null, so a mesh without a piece, or with one that is not a Pattern,
    // comes back as "no pattern".
    return dynamic_cast<Pattern*>(mesh->GetFabricShape());
}

// Each row whose state changes emits itemChanged, unless the caller has blocked the list's
// signals.
void SetAllItems(QListWidget* list, Qt::CheckState state)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(state);
}

} // namespace

// The order is a contract with TrimGroupBoxes: index i here belongs to box i there. A list added
// to one function needs its box at the same place in the other, or the slots tick the wrong box or
// read past the end.
std::vector<QListWidget*> DialogImportOBJ::TrimLists() const
{
    return {ui->ui_SelectAllButtonList,       ui->ui_SelectAllButtonHoleList, ui->ui_SelectAllTopstitchList,
            ui->ui_SelectAllZipperPullerList, ui->ui_SelectAllPipingList,     ui->ui_SelectTrimObject,
            ui->ui_SelectAllGraphicList};
}

std::vector<KqGroupBox*> DialogImportOBJ::TrimGroupBoxes() const
{
    return {ui->Frame_SelectButtons,      ui->Frame_SelectButtonHole, ui->Frame_SelectTopstitch,
            ui->Frame_SelectZipperPuller, ui->Frame_SelectPiping,     ui->Frame_SelectTrimObject,
            ui->Frame_SelectGraphic};
}

QListWidgetItem* DialogImportOBJ::AddListItem(QListWidget* list, const QString& text, Element* element,
                                              Qt::CheckState state, bool checkable)
{
    // The item is made without a parent; addItem below hands it to the list, which deletes it on
    // clear().
    auto* item = new QListWidgetItem(text);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(state);
    } else {
        // A row without a check box gets no state either, so its checkState() reads as Unchecked.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    {
        // Adding an item must not run the item slots on a half-made list.
        const QSignalBlocker blocker(list);
        list->addItem(item);
    }
    // Rows are found again by item pointer, which stays the same when sorting moves the row; a
    // stored row number would not.
    m_ListItems.emplace_back(item, element);
    return item;
}

// Gives each mesh a name no other mesh in the call gets. With "Sleeve", "Sleeve" and "Sleeve_1",
// the first keeps its name, the second finds "Sleeve_1" reserved and becomes "Sleeve_2", and the
// third keeps "Sleeve_1".
void DialogImportOBJ::MakeExportNames(const std::vector<MatShape*>& meshes)
{
    // Every name a mesh gets is reserved, so a later "Sleeve" does not take
    // "Sleeve_1" from a pattern that is called so.
    std::set<QString> used;
    for (MatShape* mesh : meshes)
        used.insert(PatternOfMesh(mesh) ? PatternOfMesh(mesh)->GetName() : mesh->GetName());
    std::set<QString> given;
    std::map<QString, int> nextSuffix;
    for (MatShape* mesh : meshes) {
        const QString base = PatternOfMesh(mesh) ? PatternOfMesh(mesh)->GetName() : mesh->GetName();
        QString name = base;
        if (given.count(base)) {
            // The counter is held by reference per base name, so a third "Sleeve" goes on from the
            // last number tried instead of starting again at 1.
            int& suffix = nextSuffix[base];
            do
                name = base + QStringLiteral("_") + QString::number(++suffix);
            while (used.count(name) || given.count(name));
        }
        given.insert(name);
        m_ExportNames[mesh] = name;
    }
}

// Works in two passes: collect the render meshes and name them together, then put each in the
// first list whose type and flag both match. A special pattern whose own flag is missing falls
// through to the plain list, so a ButtonHead with only kFlagPatterns set is listed as a pattern.
void DialogImportOBJ::ListGarmentPatterns(std::vector<Element*>& out, int flags)
{
    ClothController* cloth = ClothOf(GetContext());
    // A cloth that is not null also proves the library pointer, which is used below without a
    // test.
    if (!cloth)
        return;
    std::vector<MatShape*> candidates;
    for (Pattern* pattern : cloth->CollectPatterns()) {
        MatShape* mesh = pattern ? pattern->GetRenderMesh() : nullptr;
        if (!mesh || (m_Option.unifiedTexture && mesh->GetPrintOverlayMatMesh()))
            continue;
        candidates.push_back(mesh);
    }
    // Names are made before the flags are looked at, so the number a pattern gets does not depend
    // on which lists were asked for.
    MakeExportNames(candidates);
    // Without an editor pipings and zippers are not known: their patterns
    // are listed as plain patterns.
    PatternEditor* editor = GetContext().library->GetPatternEditor();
    // Kind 30 starts the rows from what is selected in the editor; other kinds start with every
    // row checked.
    const bool selectedOnly = m_Kind == 30;
    for (MatShape* mesh : candidates) {
        Pattern* pattern = PatternOfMesh(mesh);
        if (!pattern) {
            // MakeExportNames has already entered this mesh, so the entry must go, or a name would
            // remain for a mesh that has no row.
            m_ExportNames.erase(mesh);
            continue;
        }
        const QString name = m_ExportNames[mesh];
        Piping* piping = editor ? editor->FindPipingByPattern(pattern) : nullptr;
        if (piping && (flags & kFlagPiping)) {
            AddListItem(ui->ui_SelectAllPipingList, name, mesh,
                        selectedOnly ? StateOf(piping->IsSelectedWithPattern()) : Qt::Checked, true);
            m_ExportNames[mesh] = pattern->GetName();
        } else if (auto* head = dynamic_cast<ButtonHead*>(pattern); head && (flags & kFlagButton)) {
            AddListItem(ui->ui_SelectAllButtonList, name, mesh,
                        selectedOnly ? StateOf(head->IsSelected()) : Qt::Checked, true);
        } else if (dynamic_cast<ZipperTeethPattern*>(pattern) && (flags & kFlagZipper)) {
            AddListItem(ui->ui_SelectAllZipperPullerList, name, mesh,
                        selectedOnly ? GetZipperCheckState(pattern, false) : Qt::Checked, true);
        } else if (flags & kFlagPatterns) {
            AddListItem(ui->ui_SelectAllPatternsList, name, mesh,
                        selectedOnly ? StateOf(pattern->IsSelected()) : Qt::Checked, true);
        } else {
            m_ExportNames.erase(mesh);
            continue;
        }
        out.push_back(mesh);
    }
}

// Teeth count as checked when either side of the zipper is selected, or else when a selected
// pattern carries the tape of the asked side. With slider set, only the slider's own selection
// counts.
Qt::CheckState DialogImportOBJ::GetZipperCheckState(Element* teethPattern, bool slider) const
{
    if (m_Kind != 30)
        return Qt::Unchecked;
    PatternEditor* editor = GetContext().library ? GetContext().library->GetPatternEditor() : nullptr;
    Zipper* zipper = editor ? editor->FindZipper(teethPattern) : nullptr;
    if (!zipper)
        return Qt::Unchecked;
    if (slider)
        return StateOf(zipper->IsSliderSelected());
    // Both sides are looked at whichever one was asked for, so selecting one side's teeth checks
    // the rows of both.
    for (int side = 0; side < 2; ++side)
        if (Pattern* teeth = zipper->GetTeethPattern(side); teeth && teeth->IsSelected())
            return Qt::Checked;
    // Else a selected pattern that the side's tape runs on, when it is one
    // of the editor's own.
    const PatternList& held = editor->GetPatterns();
    for (int side = 0; side < 2; ++side) {
        // Unlike the teeth test above, this one is limited to the side that owns teethPattern.
        if (zipper->GetTeethPattern(side) != teethPattern)
            continue;
        const ParametricLineGroupElement& tape = zipper->GetTapeLine(side);
        for (int i = 0; i < tape.GetLineCount(); ++i) {
            const ThickParametricLine* line = tape.GetLine(static_cast<size_t>(i));
            Shape2D* pattern = line ? line->GetPattern() : nullptr;
            if (pattern && pattern->IsSelected() && std::find(held.begin(), held.end(), pattern) != held.end())
                return Qt::Checked;
        }
    }
    return Qt::Unchecked;
}

// Lists the shapes of trim objects by the kind that FindByMatShape reports: 1 goes to the trim
// list, 2 and 3 to the zipper list, and other kinds get no row and no export name.
void DialogImportOBJ::ListGarmentTrims(std::vector<Element*>& out, int flags)
{
    ClothController* cloth = ClothOf(GetContext());
    if (!cloth)
        return;
    const bool selectedOnly = m_Kind == 30;
    for (TrimObject* trim : cloth->GetKindItems<TrimObject>()) {
        if (!trim)
            continue;
        std::vector<MatShape*> shapes;
        std::vector<QString> names;
        trim->CollectMatShapes(shapes, names, false);
        // Shapes and names are read as pairs by index, so the loop ends with the shorter of the
        // two.
        for (size_t i = 0; i < shapes.size() && i < names.size(); ++i) {
            MatShape* shape = shapes[i];
            if (!shape || (m_Option.unifiedTexture && shape->GetPrintOverlayMatMesh()))
                continue;
            int kind = 0;
            if (!trim->FindByMatShape(shape, kind))
                continue;
            // Names are shown as they stand: a round trip through an 8-bit
            // encoding garbles every character outside it.
            const QString& name = names[i];
            if (kind == 1 && (flags & kFlagTrimObject)) {
                AddListItem(ui->ui_SelectTrimObject, name, shape,
                            selectedOnly ? StateOf(trim->IsAnyMeshSelected() || trim->IsSelected()) : Qt::Checked,
                            true);
            } else if ((kind == 2 || kind == 3) && (flags & kFlagZipperSlider)) {
                // These rows share the list with the zipper teeth that ListGarmentPatterns adds.
                AddListItem(ui->ui_SelectAllZipperPullerList, name, shape,
                            selectedOnly ? StateOf(trim->IsAnyMeshSelected()) : Qt::Checked, true);
            } else {
                continue;
            }
            out.push_back(shape);
            m_ExportNames[shape] = name;
        }
    }
}

void DialogImportOBJ::ListSceneMeshes(Transformer3D* sceneRoot, std::vector<Element*>& out, int flags)
{
    // Leaves out the export kinds 26 to 29, which get no scene rows.
    const bool listed = (m_Kind >= 23 && m_Kind <= 25) || (m_Kind >= 30 && m_Kind <= 33);
    if ((flags & kFlagSceneMeshes) && listed) {
        std::map<unsigned int, MatShape*> shapes;
        sceneRoot->CollectMatShapes(shapes, false);
        for (const auto& [id, mesh] : shapes) {
            if (!mesh || mesh->IsFirstMeshClothOrTrim() || (m_Option.unifiedTexture && mesh->GetPrintOverlayMatMesh()))
                continue;
            const Qt::CheckState state = m_Kind == 30 ? StateOf(mesh->IsSelected()) : Qt::Checked;
            // Kind 33 shows the rows without check boxes; AddListItem then ignores the state.
            AddListItem(ui->ui_SelectAllAvatarsList, mesh->GetName(), mesh, state, m_Kind != 33);
            out.push_back(mesh);
            m_ExportNames[mesh] = mesh->GetName();
        }
    }
    // Runs even when no scene mesh was listed, because the pattern and trim steps before it have
    // filled the other lists.
    SortAllListWidgets();
}

// Rows compare as text, so "Sleeve_10" comes before "Sleeve_2". Only the rows move: the element
// vector keeps its order, and a row number is no index into it.
void DialogImportOBJ::SortAllListWidgets()
{
    ui->ui_SelectAllPatternsList->sortItems(Qt::AscendingOrder);
    ui->ui_SelectAllAvatarsList->sortItems(Qt::AscendingOrder);
    for (QListWidget* list : TrimLists())
        list->sortItems(Qt::AscendingOrder);
}

// Rows stand for the skin controllers, while their meshes go to m_AvatarMeshes. Nothing is added
// to the result of FillLists, which is therefore empty on import.
void DialogImportOBJ::ListAvatarMeshes(Transformer3D* sceneRoot)
{
    std::vector<Controller*> controllers;
    sceneRoot->CollectSkinControllers(controllers);
    for (Controller* controller : controllers) {
        auto* skin = dynamic_cast<SkinController*>(controller);
        if (!skin)
            continue;
        m_AvatarMeshes.push_back(skin->GetSkinMesh());
        // A skin "Body" with a uiVertexCount of 1200 reads "Body", five spaces, "1200".
        const QString text =
            skin->GetName() + QStringLiteral("     ") + QString::number(skin->GetSkinMesh()->uiVertexCount);
        AddListItem(ui->ui_SelectAllAvatarsList, text, skin, Qt::Checked, true);
    }
}

// Returns the listed elements in the order they were collected. A null scene root gives no rows at
// all, while a missing garment still lets an export kind list its scene meshes.
std::vector<Element*> DialogImportOBJ::FillLists(Transformer3D* sceneRoot, int flags)
{
    std::vector<Element*> out;
    if (!sceneRoot)
        return out;
    if (IsExportKind(m_Kind)) {
        if (ClothOf(GetContext())) {
            ListGarmentPatterns(out, flags);
            ListGarmentTrims(out, flags);
        }
        ListSceneMeshes(sceneRoot, out, flags);
    } else if (m_IsImport) {
        ListAvatarMeshes(sceneRoot);
    }
    return out;
}

void DialogImportOBJ::ClearLists()
{
    // clear() deletes the items of a list, so the pairs that point to them have to go with it.
    m_ListItems.clear();
    m_ExportNames.clear();
    m_SelectedObjects.clear();
    ui->ui_SelectAllPatternsList->clear();
    ui->ui_SelectAllAvatarsList->clear();
    for (QListWidget* list : TrimLists())
        list->clear();
}

void DialogImportOBJ::RefillLists(Transformer3D* sceneRoot, int flags)
{
    ClearLists();
    // Stored before any row is selected, since OnSelectionChangedListWidgetPatternItem reads
    // m_SelectedObjects when a selection signal reaches it.
    m_SelectedObjects = FillLists(sceneRoot, flags);
    QListWidget* avatars = ui->ui_SelectAllAvatarsList;
    for (int row = 0; row < avatars->count(); ++row)
        avatars->item(row)->setSelected(avatars->item(row)->checkState() == Qt::Checked);
}

// Replaces the elements that the next selection change deselects; rows and check marks stay as
// they are.
void DialogImportOBJ::SetSelectedObjects(const std::vector<Element*>& objects)
{
    m_SelectedObjects = objects;
}

// An empty list is not "all checked", so its box stays unticked. Only Unchecked fails the test; a
// partly checked row passes.
bool DialogImportOBJ::IsListAllChecked(const QListWidget* list)
{
    if (list->count() == 0)
        return false;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Unchecked)
            return false;
    return true;
}

// Empty lists are passed over: checked buttons with no pipings give true, one unchecked zipper row
// gives false, and seven empty lists give false.
bool DialogImportOBJ::AreAllTrimListsChecked() const
{
    bool anyFilled = false;
    for (const QListWidget* list : TrimLists()) {
        if (list->count() == 0)
            continue;
        if (!IsListAllChecked(list))
            return false;
        anyFilled = true;
    }
    return anyFilled;
}

void DialogImportOBJ::SetGroupCheck(KqGroupBox* box, bool checked)
{
    // The box's own signal would set every item of its list again.
    const QSignalBlocker blocker(box);
    box->SetChecked(checked);
}

// Needed after a refill, because AddListItem blocks the signals that would otherwise bring the
// boxes up to date.
void DialogImportOBJ::SyncGroupChecks()
{
    SetGroupCheck(ui->frame_SelectAllPatterns, IsListAllChecked(ui->ui_SelectAllPatternsList));
    SetGroupCheck(ui->frame_SelectAllAvatars, IsListAllChecked(ui->ui_SelectAllAvatarsList));
    const std::vector<QListWidget*> lists = TrimLists();
    const std::vector<KqGroupBox*> boxes = TrimGroupBoxes();
    for (size_t i = 0; i < lists.size(); ++i)
        SetGroupCheck(boxes[i], IsListAllChecked(lists[i]));
    SetGroupCheck(ui->frame_SelectAllStitchs, AreAllTrimListsChecked());
}

void DialogImportOBJ::OnSelectAllPatterns(int state)
{
    // A partly checked box leaves the rows alone; it describes a mixture and is no order to change
    // it.
    if (state == Qt::Checked || state == Qt::Unchecked)
        SetAllItems(ui->ui_SelectAllPatternsList, static_cast<Qt::CheckState>(state));
}

void DialogImportOBJ::OnSelectAllAvatars(int state)
{
    if (state == Qt::Checked || state == Qt::Unchecked)
        SetAllItems(ui->ui_SelectAllAvatarsList, static_cast<Qt::CheckState>(state));
}

void DialogImportOBJ::OnSelectAllTrims(int state)
{
    const Qt::CheckState itemState = state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    const std::vector<QListWidget*> lists = TrimLists();
    const std::vector<KqGroupBox*> boxes = TrimGroupBoxes();
    for (size_t i = 0; i < lists.size(); ++i) {
        {
            // Blocked, or each row would recompute its own box and the common box. The price is
            // that the box must be set by hand below, where an empty list leaves its box unticked.
            const QSignalBlocker blocker(lists[i]);
            SetAllItems(lists[i], itemState);
        }
        SetGroupCheck(boxes[i], IsListAllChecked(lists[i]));
    }
}

// Finds the list through sender(), so a call from outside a signal changes no rows and only
// recomputes the common box.
void DialogImportOBJ::OnSelectTrims(int state)
{
    const std::vector<QListWidget*> lists = TrimLists();
    const std::vector<KqGroupBox*> boxes = TrimGroupBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (sender() == boxes[i])
            SetAllItems(lists[i], state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    SetGroupCheck(ui->frame_SelectAllStitchs, AreAllTrimListsChecked());
}

void DialogImportOBJ::OnChangeStateListWidgetItem(QListWidgetItem* item)
{
    // With no item given, the list that sent the signal is used instead.
    QListWidget* list = item ? item->listWidget() : qobject_cast<QListWidget*>(sender());
    if (!list)
        return;
    if (list == ui->ui_SelectAllPatternsList) {
        SetGroupCheck(ui->frame_SelectAllPatterns, IsListAllChecked(list));
        return;
    }
    if (list == ui->ui_SelectAllAvatarsList) {
        SetGroupCheck(ui->frame_SelectAllAvatars, IsListAllChecked(list));
        return;
    }
    const std::vector<QListWidget*> lists = TrimLists();
    const std::vector<KqGroupBox*> boxes = TrimGroupBoxes();
    for (size_t i = 0; i < lists.size(); ++i) {
        if (lists[i] == list) {
            SetGroupCheck(boxes[i], IsListAllChecked(list));
            SetGroupCheck(ui->frame_SelectAllStitchs, AreAllTrimListsChecked());
        }
    }
}

void DialogImportOBJ::OnClickedListWidgetItem(QListWidgetItem*) {}

// Makes the list behave like radio buttons: the given row ends as the only checked one. Signals
// are held back meanwhile and the box is updated once at the end, so it is ticked only if the list
// has that single row.
void DialogImportOBJ::OnChangeShapeListWidgetItem(QListWidgetItem* item)
{
    QListWidget* list = item ? item->listWidget() : nullptr;
    if (!list)
        return;
    {
        const QSignalBlocker blocker(list);
        SetAllItems(list, Qt::Unchecked);
        item->setCheckState(Qt::Checked);
    }
    OnChangeStateListWidgetItem(item);
}

// Works only when called straight from a slot, since sender() names the box to leave open. The
// others fold with signals blocked, so their folding does not start this again.
void DialogImportOBJ::CloseOtherGroupBoxes(bool keepAllTrims)
{
    const QObject* emitter = sender();
    for (KqGroupBox* box : findChildren<KqGroupBox*>()) {
        if (box == emitter)
            continue;
        if (keepAllTrims && box == ui->frame_SelectAllStitchs)
            continue;
        const QSignalBlocker blocker(box);
        box->SetSubMenuVisible(false);
    }
}

void DialogImportOBJ::OnChangeVisibleStatus(bool)
{
    CloseOtherGroupBoxes(false);
}

void DialogImportOBJ::OnChangeVisibleStatusForTrimObject(bool)
{
    CloseOtherGroupBoxes(true);
}

// Carries the row selection over to the garment or scene and redraws the views that exist.
void DialogImportOBJ::OnSelectionChangedListWidgetPatternItem()
{
    auto* list = qobject_cast<QListWidget*>(sender());
    Library* library = GetContext().library;
    if (!list || !library)
        return;
    // Pattern meshes stand for their pattern, which is what gets selected; an element without a
    // pattern stands for itself.
    const auto target = [](Element* element) -> Element* {
        auto* mesh = dynamic_cast<MatShape*>(element);
        Pattern* pattern = mesh ? PatternOfMesh(mesh) : nullptr;
        return pattern ? static_cast<Element*>(pattern) : element;
    };
    library->SetModalDialogOpen(true);
    // Clearing comes first and covers every listed element; done after the loop below, it would
    // undo the new selection.
    for (Element* element : m_SelectedObjects)
        if (element)
            target(element)->Deselect();
    for (QListWidgetItem* item : list->selectedItems())
        for (const auto& [listed, element] : m_ListItems)
            if (listed == item && element)
                target(element)->SelectUnlessLinkedSelected();
    if (MainFrameBase* frame = GetContext().mainFrame) {
        if (frame->Get3DView())
            frame->Get3DView()->RequestRedraw(true);
        if (frame->Get2DView())
            frame->Get2DView()->Refresh();
    }
    library->SetModalDialogOpen(false);
}

} // namespace Quilvane
