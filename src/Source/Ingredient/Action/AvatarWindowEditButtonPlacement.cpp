/*
 * Creates, moves, copies and pastes buttons and buttonholes on the garment, doing the geometry in
 * the patterns' common 2D world. A pointer position becomes a point on a pattern mesh, its
 * distance from a reference point becomes dragOffset, and that offset drives either the preview
 * copies or the real items. The previews sit in copies, which this tool owns: MakeCopies fills it,
 * UpdateCopies drags it along, CommitCopies turns it into real items and ClearCopies empties it.
 * Sources and previews are matched purely by index, so both must be collected in the same order. A
 * move or copy is checked before the document is touched, and a refusal shows a message.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonDocument.h"
#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

using ShapeDetail::Translation;

constexpr const char* kSource = "Source/Ingredient/Action/AvatarWindowEditButtonPlacement.cpp";

const QString kMoveRefused =
    QStringLiteral("Cannot be moved. Buttons and Buttonholes must be placed within a Pattern.");
const QString kPasteRefused = QStringLiteral(
    "Buttons(s)/Buttonhole(s) cannot be pasted. All Buttonholes must be placed within a single Pattern.");

// Filters of ButtonBase::MatchesState.
constexpr unsigned kFilterAll = 0;
// Picks the sources when CommitCopies duplicates onto partner patterns, that is for a kind other
// than 0.
constexpr unsigned kFilterTwinned = 4;
// Also lets in items of which just a further anchor is selected; CopyPosition then leaves their
// previews at the source position.
constexpr unsigned kFilterAnyPart = 7;
// Items that pass this filter are moved whole by MoveSelected.
constexpr unsigned kFilterFirstAnchor = 8;
// CanMoveSelected tests the selected anchors from index 1 on for these items.
constexpr unsigned kFilterOtherAnchors = 9;

using EditButtonDocument::Cloth;
using EditButtonDocument::Editor;

// Decides where copy sources come from: the editor's stored copies while this holds, otherwise the
// document's own items that pass a filter.
bool InPasteMode(const PatternEditor& editor)
{
    return editor.GetEditMode() == EditModePlaceButtons;
}

// Gives null both for a point without a pattern piece and for a piece whose shape is not a
// Pattern, so callers need a single test.
Pattern* PatternOf(const ParametricPoint& point)
{
    IPatternPiece* piece = point.GetPattern();
    return piece != nullptr ? dynamic_cast<Pattern*>(piece->GetPatternShape()) : nullptr;
}

// The topmost garment pattern (buttons left out) whose mesh holds the 2D
// world position.
bool FindPointAt(const PatternEditor& editor, const vec2& position, ParametricPoint& point)
{
    const PatternList& patterns = editor.GetPatterns();
    // Counts from size down to 1 and reads i - 1, so the unsigned index cannot wrap and an empty
    // list is skipped. With three patterns the order is 2, 1, 0, and the first hit wins.
    for (size_t i = patterns.size(); i > 0; --i) {
        auto* pattern = dynamic_cast<Pattern*>(patterns[i - 1]);
        // CreateButtonAtPoint refuses a point on a curved pattern too, so this search does not
        // offer one as a target.
        if (pattern == nullptr || pattern->IsCurvedPattern())
            continue;
        if (PatternWindowEditButtonAction::LocatePoint(pattern, position, point))
            return true;
    }
    // MakeCopies and UpdateCopies use the point without looking at the result, so a miss has to
    // leave it in the reset state.
    point.Reset();
    return false;
}

// A head gives the identity, which merely keeps the matrix list as long as the item list; the
// matrices are read back for holes alone.
mat3 SourceMatrix(ButtonBase* item)
{
    if (auto* hole = dynamic_cast<ButtonHole*>(item))
        return hole->GetWorldMatrix();
    return Mat3Identity();
}

// Goes through the concrete class to reach the Element on which Select is called. A null item
// gives null.
Element* OwnerOf(ButtonBase* item)
{
    if (auto* button = dynamic_cast<ButtonHead*>(item))
        return button;
    return dynamic_cast<ButtonHole*>(item);
}

// A preview or new item of the source's kind over the layers.
ButtonBase* CopyItem(ButtonBase* source, const std::vector<ParametricPoint>& layers, const std::vector<int>& sides,
                     const vec2& position, bool keepPlacement, bool preview)
{
    // A head takes the preview flag and ignores position and keepPlacement; for a hole it is the
    // other way round.
    if (auto* button = dynamic_cast<ButtonHead*>(source))
        return new ButtonHead(*button, layers, sides, preview ? 1 : 0);
    if (auto* hole = dynamic_cast<ButtonHole*>(source))
        return new ButtonHole(*hole, layers, sides, position, keepPlacement);
    // MakeCopies skips a null result, while CommitCopies treats it as a failure of the whole
    // operation.
    return nullptr;
}

// Derives the transform from the first sewing area, so the areas must be set before the call.
// Without areas, or when no placement can be computed, the button keeps the transform it has.
void PlaceButton(ButtonHead& button)
{
    if (button.GetSewingAreas().empty())
        return;
    ParametricPoint point = button.GetSewingAreas().front().center;
    mat4 placement;
    if (button.ComputePlacement(placement, 1, point))
        button.SetTransformMatrix(placement);
}

// The hole enters the pattern where it lies in the 2D world.
void AttachHole(ButtonHole& hole, Pattern& pattern)
{
    // World = pattern world * local, so multiplying by the inverse pattern matrix keeps the hole
    // in place. With plain shifts, a pattern at (100, 0) and a hole at (130, 20) give the local
    // position (30, 20). The world matrix is read before the owner changes.
    hole.SetLocalMatrix(Mat3Multiply(pattern.GetInverseWorldMatrix(), hole.GetWorldMatrix()));
    hole.SetOwningPattern(&pattern);
}

} // namespace

// Gives the garment pattern hit at a screen position, or null for empty space, the avatar or a
// button.
Pattern* AvatarWindowEditButtonAction::PickPatternUnderMouse(int x, int y)
{
    if (Editor() == nullptr || Cloth() == nullptr)
        return nullptr;
    Library* library = Library::GetInstance();
    // The button tools' pick rules decide what a click on a button hits.
    const int mode = library->GetCurrent3DTool();
    // The tool is switched just for the pick and put back right after it. A return added between
    // the two calls would leave the user in the create tool.
    library->SetCurrent3DTool(Tool3DCreateButton);
    Element* hit = PickElement(x, y, PickKindPatterns | PickKindAvatar, false, false, false, 12, 12, GetCamera());
    library->SetCurrent3DTool(mode);
    auto* pattern = dynamic_cast<Pattern*>(hit);
    // The pick can give the pattern itself or its mesh; a mesh of another type leaves pattern
    // null.
    if (auto* mesh = dynamic_cast<MatMesh*>(hit); mesh != nullptr && mesh->GetMeshType() == MAT_MESH_PATTERN)
        pattern = mesh->GetPattern();
    // ButtonHead is itself a Pattern, so without this test a button could be placed on another
    // button.
    if (pattern == nullptr || dynamic_cast<ButtonHead*>(pattern) != nullptr)
        return nullptr;
    return pattern;
}

// Works in two steps: the pick chooses the pattern, then a ray through the same pixel finds the
// exact spot on its mesh. The point is reset first, so callers can tell a failure by IsValid.
void AvatarWindowEditButtonAction::PickPointOnPattern(ParametricPoint& out, int x, int y)
{
    out.Reset();
    Pattern* pattern = PickPatternUnderMouse(x, y);
    vec3 origin;
    vec3 direction;
    if (pattern == nullptr || !MouseRay(GetCamera(), x, y, origin, direction))
        return;
    vec3 weights;
    float t = 0.0f;
    const int triangle = pattern->IntersectRay(origin, direction, weights, t);
    // Pick and ray are separate tests, so a picked pattern may still yield no triangle, which
    // shows as a negative index.
    if (triangle < 0)
        return;
    out.SetFromMesh(pattern, triangle, weights);
}

// Returns 1 when the surface normal points away from the camera, else 0. With the camera at (0, 0,
// 10) and a point at the origin, toPoint is (0, 0, -1): normal (0, 0, 1) gives -1 and side 0,
// normal (0, 0, -1) gives 1 and side 1. An edge-on surface, an invalid point or evaluate false
// counts as side 0.
int AvatarWindowEditButtonAction::IsBackSide(const ParametricPoint& point, bool evaluate) const
{
    if (!evaluate || !point.IsValid() || GetCamera() == nullptr)
        return 0;
    const vec3 position = point.GetPosition3D();
    const vec3 normal = point.GetNormal3D();
    vec3 toPoint = position - GetCamera()->GetPosition();
    Vec3Normalize(toPoint);
    return Vec3Dot(normal, toPoint) > 0.0f ? 1 : 0;
}

// The current 3D tool decides between a button and a buttonhole, each made from the library's
// current style. Nothing is made if no layer is found at the point or no style is set.
void AvatarWindowEditButtonAction::CreateButtonAtPoint(const ParametricPoint& point, bool evaluateSide,
                                                       UnReMultipleOperations* group)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr || point.IsOnCurvedPattern())
        return;
    // Raised after the early return and lowered at the single exit below, so a new return in
    // between would leave the flag set.
    busy = true;
    const int side = IsBackSide(point, evaluateSide);
    std::vector<ParametricPoint> layers;
    std::vector<int> sides;
    editor->FindButtonLayers(point, 1, side, layers, sides);
    Library* library = Library::GetInstance();
    const int mode = library->GetCurrent3DTool();
    if (!layers.empty() && mode == Tool3DCreateButton) {
        if (ButtonHeadStyle* style = library->GetCurrentButtonHeadStyle()) {
            auto* button = new ButtonHead(style, layers, sides);
            // The transform is set before the editor takes the button in.
            PlaceButton(*button);
            ClothItems items;
            items.GetPatterns().push_back(button);
            // The libraries and the symmetry list are passed empty because the button is the
            // single thing being added.
            editor->AddClothItems(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, group);
        }
    } else if (!layers.empty() && mode == Tool3DCreateButtonHole) {
        ButtonHoleStyle* style = library->GetCurrentButtonHoleStyle();
        // A hole belongs to the pattern of its first layer, whose 2D position is also where it is
        // built.
        Pattern* pattern = PatternOf(layers.front());
        if (style != nullptr && pattern != nullptr) {
            auto* hole = new ButtonHole(style, layers, sides, layers.front().GetPosition2D());
            // Must come before AddPrintTextures, so that the hole arrives with its owner and a
            // matrix local to that pattern.
            AttachHole(*hole, *pattern);
            editor->AddPrintTextures({pattern}, {{hole}}, true, group);
            hole->UpdateBindPoints(false);
            hole->RebuildTacks();
            hole->ClearSewingAreaSelection();
        }
    }
    if (!layers.empty())
        if (MainFrameBase* frame = library->GetMainFrame()) {
            frame->RefreshPropertyEditor();
            frame->RefreshColorwayList();
        }
    busy = false;
}

// Tests whether one anchor lands on a pattern after the shift, and that anchors leaving the same
// pattern stay together. The map holds one target for each origin pattern: if the first anchor
// from A lands on B, a later one from A that lands on C makes the check fail.
bool AvatarWindowEditButtonAction::CheckMovedAnchor(const ParametricPoint& anchor, const vec2& offset,
                                                    std::vector<std::pair<Pattern*, Pattern*>>& map)
{
    PatternEditor* editor = Editor();
    Pattern* from = PatternOf(anchor);
    if (editor == nullptr || from == nullptr)
        return false;
    ParametricPoint moved;
    if (!FindPointAt(*editor, anchor.GetPosition2D() + offset, moved))
        return false;
    Pattern* to = PatternOf(moved);
    auto entry = std::find_if(map.begin(), map.end(), [from](const auto& pair) { return pair.first == from; });
    if (entry == map.end()) {
        // The first anchor seen from a pattern fixes the target for those that follow.
        map.emplace_back(from, to);
        return true;
    }
    return entry->second == to;
}

// A dry run over the selected anchors that changes no item, so MoveSelected can refuse before
// anything has moved. With useOwnOffsets each item's pending offset replaces the shared one.
bool AvatarWindowEditButtonAction::CanMoveSelected(const vec2& offset, bool useOwnOffsets)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return false;
    std::vector<ButtonBase*> first;
    std::vector<ButtonBase*> others;
    editor->CollectButtonItems(first, kFilterFirstAnchor);
    editor->CollectButtonItems(others, kFilterOtherAnchors);
    // One map serves both loops, so the one-target rule holds across the whole selection and not
    // just within an item.
    std::vector<std::pair<Pattern*, Pattern*>> map;
    for (ButtonBase* item : first) {
        const vec2 o = useOwnOffsets ? item->GetPendingOffset() : offset;
        if (item->GetSewingAreas().empty() || !CheckMovedAnchor(item->GetSewingAreas().front().center, o, map))
            return false;
    }
    for (ButtonBase* item : others) {
        const vec2 o = useOwnOffsets ? item->GetPendingOffset() : offset;
        const std::vector<ButtonSewingArea>& areas = item->GetSewingAreas();
        // Starts at 1 because the first anchor belongs to the loop above; anchors that are not
        // selected do not count.
        for (size_t i = 1; i < areas.size(); ++i)
            if (areas[i].selected && !CheckMovedAnchor(areas[i].center, o, map))
                return false;
    }
    return true;
}

// Finds the shifted position of the first anchor and rebuilds the item's sewing areas from the
// layers there. If no pattern or layer is found it returns false with the areas unchanged. Holes
// that change pattern are noted in changingPattern and get their new owner later, in MoveSelected.
bool AvatarWindowEditButtonAction::MoveButton(ButtonBase* item, std::vector<Pattern*>& touched, const vec2& offset,
                                              bool isButton, bool evaluate)
{
    PatternEditor* editor = Editor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    if (editor == nullptr || item == nullptr || item->GetSewingAreas().empty())
        return false;
    std::vector<ButtonSewingArea>& areas = item->GetSewingAreas();
    // This refers into areas and becomes invalid when areas is replaced below, so the target and
    // the old pattern are worked out from it beforehand.
    const ParametricPoint& first = areas.front().center;
    const vec2 target = first.GetPosition2D() + offset;
    Pattern* oldPattern = PatternOf(first);
    ParametricPoint moved;
    // Patterns may overlap in 2D. Trying the old pattern first keeps the item on it instead of
    // jumping to one lying on top; the topmost search is the fallback, or the sole search when
    // evaluate is set.
    bool found =
        !evaluate && oldPattern != nullptr && PatternWindowEditButtonAction::LocatePoint(oldPattern, target, moved);
    if (!found)
        found = FindPointAt(*editor, target, moved);
    if (!found)
        return false;
    Pattern* newPattern = PatternOf(moved);
    // Holes sit in their pattern's print lists, so a change of pattern alters the lists on both
    // sides. Each pattern is noted once, for the undo capture.
    if (!isButton && newPattern != oldPattern) {
        for (Pattern* pattern : {oldPattern, newPattern})
            if (pattern != nullptr && std::find(touched.begin(), touched.end(), pattern) == touched.end())
                touched.push_back(pattern);
        changingPattern.push_back(item);
    }
    // Without evaluate the item stays on the side it was attached to, whatever the camera sees.
    const int side = evaluate ? IsBackSide(moved, true) : areas.front().attachedSide;
    std::vector<ParametricPoint> layers;
    std::vector<int> sides;
    editor->FindButtonLayers(moved, static_cast<unsigned>(areas.size()), side, layers, sides);
    if (layers.empty())
        return false;
    std::vector<ButtonSewingArea> rebuilt;
    // Stops at the shorter list: an item with three areas that finds two layers ends up with two,
    // carrying over the first two measures.
    for (size_t i = 0; i < layers.size() && i < areas.size(); ++i) {
        ButtonSewingArea area;
        area.measure = areas[i].measure;
        area.center = layers[i];
        area.attachedSide = sides[i];
        area.selected = false;
        rebuilt.push_back(area);
    }
    areas = std::move(rebuilt);
    // The rebuilt areas start unselected, so the first is selected again to keep the item
    // selected.
    item->SelectSewingArea(0);
    if (isButton) {
        auto* button = dynamic_cast<ButtonHead*>(item);
        kqAssert(button != nullptr, kSource, __LINE__);
        // A head paired with a hole keeps its transform here; a free one is placed anew on the
        // moved area.
        if (button != nullptr && button->GetPairedHole() == nullptr)
            PlaceButton(*button);
    } else {
        auto* hole = dynamic_cast<ButtonHole*>(item);
        kqAssert(hole != nullptr, kSource, __LINE__);
        // A hole that changes pattern is left alone, since MoveSelected computes its matrix from
        // the old world matrix.
        if (hole != nullptr && newPattern == oldPattern)
            hole->MoveByWorldOffset(offset);
    }
    return true;
}

// Runs in a fixed order: capture the old state, check the move, shift the sewing areas, hand holes
// over to their new patterns, then record the undo step. Returns whether at least one item moved.
bool AvatarWindowEditButtonAction::MoveSelected(bool useOwnOffsets, bool evaluate, UnReMultipleOperations* group)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr || !currentItem.IsValid())
        return false;
    ButtonItemCapture capture;
    // Taken before anything moves, as it supplies the old state for the undo record.
    editor->CaptureButtonItems(kFilterFirstAnchor, capture);
    if (!CanMoveSelected(dragOffset, useOwnOffsets)) {
        ShowMessageBox(kMoveRefused);
        // A refused drag drops its previews; a refused move by own offsets leaves copies
        // untouched.
        if (!useOwnOffsets)
            ClearCopies();
        return false;
    }
    std::vector<ButtonBase*> buttons;
    std::vector<ButtonBase*> holes;
    {
        std::vector<ButtonHead*> heads;
        std::vector<ButtonHole*> prints;
        editor->CollectButtons(heads, kFilterFirstAnchor);
        editor->CollectButtonHoles(prints, kFilterFirstAnchor);
        buttons.assign(heads.begin(), heads.end());
        holes.assign(prints.begin(), prints.end());
    }
    // The old world matrices of the holes, which keep a hole where it was
    // dropped when it changes pattern.
    std::vector<mat3> holeWorld;
    // Kept parallel to holes, so that index i below finds the matrix from before the move.
    for (ButtonBase* hole : holes)
        holeWorld.push_back(SourceMatrix(hole));
    std::vector<Pattern*> touched;
    changingPattern.clear();
    bool anyMoved = false;
    for (ButtonBase* button : buttons)
        anyMoved |= MoveButton(button, touched, useOwnOffsets ? button->GetPendingOffset() : dragOffset, true, false);
    for (ButtonBase* hole : holes)
        anyMoved |= MoveButton(hole, touched, useOwnOffsets ? hole->GetPendingOffset() : dragOffset, false, false);
    if (anyMoved) {
        // Adds patterns the capture does not hold yet. This has to happen while their print lists
        // are still unchanged, or the old lists would be lost to undo.
        for (Pattern* pattern : touched)
            if (std::find(capture.patterns.begin(), capture.patterns.end(), pattern) == capture.patterns.end()) {
                capture.patterns.push_back(pattern);
                capture.printLists.emplace_back(pattern->listPrintTexture.begin(), pattern->listPrintTexture.end());
            }
        // The two hierarchy snapshots enclose the change of owner, so the loop between them must
        // contain the entire re-parenting.
        auto before = std::make_unique<HierarchyDeposit>(editor);
        for (size_t i = 0; i < holes.size(); ++i) {
            auto* hole = dynamic_cast<ButtonHole*>(holes[i]);
            if (hole == nullptr ||
                std::find(changingPattern.begin(), changingPattern.end(), holes[i]) == changingPattern.end())
                continue;
            auto* oldPattern = dynamic_cast<Pattern*>(hole->GetParent());
            // The sewing areas have moved already and name the new pattern, while GetParent still
            // gives the old one.
            Pattern* newPattern = PatternOf(hole->GetSewingAreas().front().center);
            if (newPattern == nullptr)
                continue;
            // The hole changes owner with its list.
            if (oldPattern != nullptr)
                for (PrintTextureList* list : {&oldPattern->listPrintTexture, &oldPattern->listPrintTextureOwned})
                    list->erase(std::remove(list->begin(), list->end(), hole), list->end());
            hole->DetachFromParent();
            const vec2 offset = useOwnOffsets ? hole->GetPendingOffset() : dragOffset;
            // New local = inverse of the new pattern * shift * old world. With plain shifts, a
            // hole at (130, 20) moved by (50, 0) lies at (180, 20); in a pattern at (150, 0) that
            // becomes the local position (30, 20).
            hole->SetLocalMatrix(Mat3Multiply(
                Mat3Multiply(newPattern->GetInverseWorldMatrix(), Translation(offset.x, offset.y)), holeWorld[i]));
            newPattern->listPrintTexture.push_back(hole);
            // The hole goes into both lists, mirroring its removal from both lists of the old
            // pattern above.
            newPattern->listPrintTextureOwned.push_back(hole);
            newPattern->listPrintTextureOwned.SetOwnsItems(true);
            newPattern->AddChild(hole);
            hole->SetOwningPattern(newPattern);
        }
        auto after = std::make_unique<HierarchyDeposit>(editor);
        // Covers the holes that stayed on their pattern as well, since their anchors moved too.
        for (ButtonBase* item : holes)
            if (auto* hole = dynamic_cast<ButtonHole*>(item)) {
                hole->UpdateBindPoints(true);
                hole->RebuildTacks();
            }
        for (ButtonBase* item : buttons)
            item->RebuildTacks();
        if (currentItem.IsValid()) {
            auto record = std::make_unique<UnReChangeButtonItems>(editor, QString(), std::move(capture),
                                                                  std::move(before), std::move(after));
            // The record joins the caller's group if there is one, so that it is undone with the
            // rest; otherwise the editor gets it as a step of its own.
            if (group != nullptr)
                group->Add(std::move(record));
            else
                editor->AddUndo(record.release());
        }
    }
    changingPattern.clear();
    // In this method evaluate controls just the clearing of previews: both MoveButton calls pass
    // false, so items keep their side.
    if (evaluate)
        ClearCopies();
    return anyMoved;
}

// Shifts the items by the common dragOffset, which UpdateDragOffset or MakeCopies must have set
// beforehand.
bool AvatarWindowEditButtonAction::MoveSelectedByDragOffset(bool evaluate, UnReMultipleOperations* group)
{
    return MoveSelected(false, evaluate, group);
}

// Shifts each item by its own pending offset and disregards dragOffset.
bool AvatarWindowEditButtonAction::MoveSelectedByOwnOffsets(bool evaluate, UnReMultipleOperations* group)
{
    return MoveSelected(true, evaluate, group);
}

// Fills three parallel lists, in which index i stands for the same source. MakeCopies,
// UpdateCopies and CommitCopies each call this again and depend on getting the same order.
void AvatarWindowEditButtonAction::CollectCopySources(std::vector<ButtonBase*>& items, std::vector<vec2>& positions,
                                                      std::vector<mat3>& matrices, bool evaluate)
{
    items.clear();
    positions.clear();
    matrices.clear();
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return;
    if (InPasteMode(*editor)) {
        for (const std::unique_ptr<Element>& element : editor->GetCopiedButtonItems()) {
            ButtonBase* item = nullptr;
            if (auto* button = dynamic_cast<ButtonHead*>(element.get()))
                item = button;
            else if (auto* hole = dynamic_cast<ButtonHole*>(element.get()))
                item = hole;
            // An unknown kind is stored as null to keep the indices aligned until the check below.
            items.push_back(item);
        }
        positions = editor->GetCopiedButtonPositions();
        matrices = editor->GetCopiedButtonMatrices();
        // Every source has its position and matrix, or none is a source.
        const size_t count = std::min({items.size(), positions.size(), matrices.size()});
        items.resize(count);
        positions.resize(count);
        matrices.resize(count);
        // One unusable entry drops the whole set. Removing it alone would shift the indices that
        // GetCopiedButtonPairs uses.
        if (std::find(items.begin(), items.end(), nullptr) != items.end()) {
            items.clear();
            positions.clear();
            matrices.clear();
        }
        return;
    }
    // The filter depends on evaluate, so the value used to make the previews should also be used
    // to update or commit them; otherwise the lists may differ in length.
    editor->CollectButtonItems(items, evaluate ? kFilterFirstAnchor : kFilterAnyPart);
    for (ButtonBase* item : items) {
        positions.push_back(item->GetAnchorPosition2D());
        matrices.push_back(SourceMatrix(item));
    }
}

// Gives the 2D point from which a drag is measured: the first stored position when pasting,
// otherwise the centre of the current item's picked anchor.
bool AvatarWindowEditButtonAction::GetReferencePoint(bool followPartner, vec2& out)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return false;
    if (InPasteMode(*editor)) {
        if (editor->GetCopiedButtonPositions().empty())
            return false;
        out = editor->GetCopiedButtonPositions().front();
        return true;
    }
    if (!currentItem.IsValid())
        return false;
    ParametricPoint point = currentItem.item->GetSewingAreas()[static_cast<size_t>(currentItem.anchor)].center;
    // A closed or paired head is measured from its hole's centre instead of its own. If it is
    // closed without a hole, there is no reference.
    if (followPartner)
        if (auto* button = dynamic_cast<ButtonHead*>(currentItem.item))
            if (button->IsClosed() || button->GetPairedHole() != nullptr) {
                ButtonHole* hole = button->GetPairedHole();
                if (hole == nullptr || hole->GetSewingAreas().empty())
                    return false;
                point = hole->GetSewingAreas().front().center;
            }
    if (!point.IsValid())
        return false;
    out = point.GetPosition2D();
    return true;
}

// Sets dragOffset to pointer minus reference: a reference at (40, 10) and a pointer at (55, 30)
// give (15, 20). With from3D the position is a screen pixel that is first picked onto a pattern;
// otherwise it is already a 2D world position.
bool AvatarWindowEditButtonAction::UpdateDragOffset(const vec2& position, bool from3D)
{
    if (Editor() == nullptr || Cloth() == nullptr)
        return false;
    vec2 reference(0.0f, 0.0f);
    // Without a reference the offset is counted from the 2D origin.
    if (!GetReferencePoint(from3D, reference))
        reference = vec2(0.0f, 0.0f);
    if (!from3D) {
        dragOffset = position - reference;
        return true;
    }
    ParametricPoint point;
    PickPointOnPattern(point, static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y)));
    if (!point.IsValid()) {
        // When the pointer is off the garment the offset falls back to zero, so unmirrored
        // previews return to their sources.
        dragOffset = vec2(0.0f, 0.0f);
        return false;
    }
    dragOffset = point.GetPosition2D() - reference;
    return true;
}

vec2 AvatarWindowEditButtonAction::CopyPosition(const std::vector<ButtonBase*>& items,
                                                const std::vector<vec2>& positions, size_t source, unsigned repeat,
                                                const vec2& offset) const
{
    PatternEditor* editor = Editor();
    const bool paste = editor != nullptr && InPasteMode(*editor);
    // Repeats lie at multiples of the offset: with an offset of (15, 0), repeat 2 is shifted by
    // (30, 0).
    vec2 p = positions[source] + offset * static_cast<float>(repeat);
    // Outside paste mode, an item whose first anchor is not selected stays where it is.
    if (!paste && !items[source]->MatchesState(static_cast<int>(kFilterFirstAnchor)))
        p = positions[source];
    // Mirrors the layout about the first source. With the first at x 10, this one at x 30 and a
    // shift of 5, x becomes 35 + 20 - 60 = -5: the first lands on 15, and this one lies 20 to its
    // left instead of its right.
    if (paste && editor->IsPasteMirrored())
        p.x += 2.0f * positions.front().x - 2.0f * positions[source].x;
    return p;
}

// Replaces the previews with repeat rounds of the sources, one full round after another, so source
// i of round j is at i + (j - 1) * items.size(). Also stores the offset in dragOffset.
void AvatarWindowEditButtonAction::MakeCopies(const vec2& offset, unsigned int repeat, bool evaluate)
{
    ClearCopies();
    dragOffset = offset;
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return;
    std::vector<ButtonBase*> items;
    std::vector<vec2> positions;
    std::vector<mat3> matrices;
    CollectCopySources(items, positions, matrices, evaluate);
    // Starts at 1 because a factor of 0 would put the copy on its source.
    for (unsigned j = 1; j <= repeat && !items.empty(); ++j)
        for (size_t i = 0; i < items.size(); ++i) {
            const vec2 p = CopyPosition(items, positions, i, j, offset);
            ParametricPoint point;
            // A miss still produces a preview, but with an invalid point, and CommitCopies then
            // refuses the set.
            FindPointAt(*editor, p, point);
            // A preview covers a single layer; CommitCopies looks up the full number from the
            // source.
            const std::vector<ParametricPoint> layers{point};
            const std::vector<int> sides{IsBackSide(point, evaluate)};
            if (ButtonBase* copy = CopyItem(items[i], layers, sides, p, true, true)) {
                if (auto* hole = dynamic_cast<ButtonHole*>(copy))
                    hole->SetLocalMatrix(
                        Mat3Multiply(Translation(p.x - positions[i].x, p.y - positions[i].y), matrices[i]));
                copies.push_back(copy);
            }
        }
}

void AvatarWindowEditButtonAction::MakeCopyInPlace(bool evaluate)
{
    MakeCopies(vec2(0.0f, 0.0f), 1, evaluate);
}

// Moves the existing previews to follow the pointer. In paste mode the first call also creates
// them, as there may be none yet.
void AvatarWindowEditButtonAction::UpdateCopies(const vec2& position, bool from3D)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return;
    const bool paste = InPasteMode(*editor);
    if (paste && copies.empty())
        MakeCopies(vec2(0.0f, 0.0f), 1, from3D);
    if (copies.empty())
        return;
    UpdateDragOffset(position, from3D);
    std::vector<ButtonBase*> items;
    std::vector<vec2> positions;
    std::vector<mat3> matrices;
    CollectCopySources(items, positions, matrices, from3D);
    kqAssert(!items.empty(), kSource, __LINE__);
    if (items.empty())
        return;
    // With three sources and six copies there are two rounds, and source 1 of round 2 is copy 1 +
    // 3 = 4. Outside paste mode just the first round follows.
    const size_t repeats = paste ? copies.size() / items.size() : 1;
    kqAssert(!paste || copies.size() % items.size() == 0, kSource, __LINE__);
    for (size_t j = 1; j <= repeats; ++j)
        for (size_t i = 0; i < items.size(); ++i) {
            const size_t index = i + (j - 1) * items.size();
            // Only the copies that exist follow.
            if (index >= copies.size())
                continue;
            ButtonBase* copy = copies[index];
            const vec2 p = CopyPosition(items, positions, i, static_cast<unsigned>(j), dragOffset);
            ParametricPoint point;
            FindPointAt(*editor, p, point);
            ButtonSewingArea area;
            area.center = point;
            area.attachedSide = IsBackSide(point, from3D);
            area.selected = true;
            // Replaces the old area entirely, so an invalid point also overwrites the last good
            // one.
            copy->GetSewingAreas().assign(1, area);
            if (auto* button = dynamic_cast<ButtonHead*>(copy))
                PlaceButton(*button);
            else if (auto* hole = dynamic_cast<ButtonHole*>(copy))
                hole->SetLocalMatrix(
                    Mat3Multiply(Translation(p.x - positions[i].x, p.y - positions[i].y), matrices[i]));
        }
}

// Deletes the previews and has the companion 2D tool drop its cached item. CommitCopies hands
// separate new items to the editor, so none of those are in this list.
void AvatarWindowEditButtonAction::ClearCopies()
{
    for (ButtonBase* copy : copies) {
        if (auto* button = dynamic_cast<ButtonHead*>(copy))
            delete button;
        else if (auto* hole = dynamic_cast<ButtonHole*>(copy))
            delete hole;
        else
            delete copy;
    }
    copies.clear();
    PatternEditor* editor = Editor();
    if (auto* tool =
            editor != nullptr ? dynamic_cast<PatternWindowEditButtonAction*>(editor->GetCompanionTool()) : nullptr)
        tool->ClearCachedItem();
}

// Makes real items, all or none. Kind 0 takes the points from the previews, kind 1 duplicates onto
// the partner patterns, and kind 2 does the same but turns heads into holes and holes into heads.
// New items are built and checked first, and reach the editor only when none has failed.
void AvatarWindowEditButtonAction::CommitCopies(int kind, bool evaluate)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return;
    Library* library = Library::GetInstance();
    // FinishPaste has already raised busy when it calls this, so the earlier value is restored
    // instead of false.
    const bool wasBusy = busy;
    busy = true;
    std::vector<ButtonBase*> items;
    std::vector<vec2> positions;
    std::vector<mat3> matrices;
    size_t repeats = 1;
    if (kind == 0) {
        CollectCopySources(items, positions, matrices, evaluate);
        kqAssert(!items.empty() && copies.size() % items.size() == 0, kSource, __LINE__);
        repeats = items.empty() ? 0 : copies.size() / items.size();
    } else {
        editor->CollectButtonItems(items, kFilterTwinned);
    }
    // Starts out null so that the cleanup after a failure can walk the whole list, filled or not.
    // Item i of round j is at i + j * items.size(), with j counted from 0.
    std::vector<ButtonBase*> made(items.size() * repeats, nullptr);
    bool failed = false;
    for (size_t j = 0; j < repeats && !failed; ++j)
        for (size_t i = 0; i < items.size() && !failed; ++i) {
            ButtonBase* source = items[i];
            if (source->GetSewingAreas().empty()) {
                failed = true;
                break;
            }
            ParametricPoint point;
            if (kind == 0) {
                const size_t index = i + j * items.size();
                if (index < copies.size() && !copies[index]->GetSewingAreas().empty())
                    point = copies[index]->GetSewingAreas().front().center;
            } else {
                const ParametricPoint& anchor = source->GetSewingAreas().front().center;
                Pattern* pattern = PatternOf(anchor);
                Pattern* twin = pattern != nullptr ? dynamic_cast<Pattern*>(pattern->GetPartner()) : nullptr;
                // A pattern without a twin gives no point: the duplication fails.
                if (twin != nullptr) {
                    point.SetPattern(twin);
                    // The twin gets the same local position as the source, and Relocate then works
                    // on the twin pattern.
                    point.SetLocalPosition(anchor.GetLocalPosition());
                    point.Relocate();
                }
            }
            if (!point.IsValid()) {
                failed = true;
                break;
            }
            const int side =
                (evaluate && kind == 0) ? IsBackSide(point, true) : source->GetSewingAreas().front().attachedSide;
            std::vector<ParametricPoint> layers;
            std::vector<int> sides;
            // Asks for as many layers as the source has, although the preview had just one.
            editor->FindButtonLayers(point, static_cast<unsigned>(source->GetSewingAreas().size()), side, layers,
                                     sides);
            if (layers.empty()) {
                failed = true;
                break;
            }
            const bool sourceIsButton = dynamic_cast<ButtonHead*>(source) != nullptr;
            const bool makeButton = kind == 2 ? !sourceIsButton : sourceIsButton;
            ButtonBase* item = nullptr;
            const vec2 at = layers.front().GetPosition2D();
            // The same kind is copied with its settings; the other kind cannot be copied from the
            // source and is made from the current style.
            if (makeButton == sourceIsButton)
                item = CopyItem(source, layers, sides, at, false, false);
            else if (makeButton) {
                if (ButtonHeadStyle* style = library->GetCurrentButtonHeadStyle())
                    item = new ButtonHead(style, layers, sides);
            } else if (ButtonHoleStyle* style = library->GetCurrentButtonHoleStyle())
                item = new ButtonHole(style, layers, sides, at);
            if (item == nullptr) {
                failed = true;
                break;
            }
            // Mirrors the angle, so 30 becomes 150. The cast cuts off the fraction: 30.5 gives
            // 149.5 and then 149.
            if (kind == 1 || (kind == 2 && editor->IsPasteMirrored()))
                item->SetAngle(static_cast<int>(180.0f - source->GetAngleF()));
            made[i + j * items.size()] = item;
        }
    // Pairings among the new items.
    std::vector<std::pair<ButtonHead*, ButtonHole*>> pairs;
    auto madeAt = [&](size_t source, size_t repeat) { return made[source + repeat * items.size()]; };
    if (!failed) {
        if (kind == 0) {
            // The stored pairs are indices into the copied items, so they are checked against the
            // size. Each round gets its own pairing: new heads are never tied to holes of another
            // round.
            for (const auto& [head, hole] : editor->GetCopiedButtonPairs()) {
                if (head < 0 || hole < 0 || static_cast<size_t>(head) >= items.size() ||
                    static_cast<size_t>(hole) >= items.size())
                    continue;
                for (size_t j = 0; j < repeats; ++j) {
                    auto* newHead = dynamic_cast<ButtonHead*>(madeAt(static_cast<size_t>(head), j));
                    auto* newHole = dynamic_cast<ButtonHole*>(madeAt(static_cast<size_t>(hole), j));
                    if (newHead != nullptr && newHole != nullptr)
                        pairs.emplace_back(newHead, newHole);
                }
            }
        } else {
            // Walking the holes alone finds each pair once. A partner outside the set gives no
            // pair, so the new item stays unpaired.
            for (size_t h = 0; h < items.size(); ++h) {
                auto* hole = dynamic_cast<ButtonHole*>(items[h]);
                ButtonHead* partner = hole != nullptr ? hole->GetPairedHead() : nullptr;
                const auto b = std::find(items.begin(), items.end(), static_cast<ButtonBase*>(partner));
                if (partner == nullptr || b == items.end())
                    continue;
                const size_t bi = static_cast<size_t>(b - items.begin());
                // For kind 2 the roles are exchanged. With the hole at 0 and its head at 1, kind 1
                // pairs new head 1 with new hole 0, while kind 2 pairs new head 0 with new hole 1.
                auto* newHead = dynamic_cast<ButtonHead*>(kind == 1 ? madeAt(bi, 0) : madeAt(h, 0));
                auto* newHole = dynamic_cast<ButtonHole*>(kind == 1 ? madeAt(h, 0) : madeAt(bi, 0));
                if (newHead != nullptr && newHole != nullptr)
                    pairs.emplace_back(newHead, newHole);
            }
        }
    }
    std::vector<ButtonHead*> newButtons;
    // Holes are grouped by pattern in two parallel lists, the form in which AddPrintTextures takes
    // them.
    std::vector<Pattern*> holePatterns;
    std::vector<std::vector<PrintTexture*>> holeLists;
    for (ButtonBase* item : made) {
        if (auto* button = dynamic_cast<ButtonHead*>(item)) {
            newButtons.push_back(button);
        } else if (auto* hole = dynamic_cast<ButtonHole*>(item)) {
            Pattern* pattern = PatternOf(hole->GetSewingAreas().front().center);
            auto at = std::find(holePatterns.begin(), holePatterns.end(), pattern);
            if (at == holePatterns.end()) {
                holePatterns.push_back(pattern);
                holeLists.emplace_back();
                at = holePatterns.end() - 1;
            }
            holeLists[static_cast<size_t>(at - holePatterns.begin())].push_back(hole);
        }
    }
    // Nothing has been given to the editor at this point, so the new items still belong to this
    // method and must be deleted here.
    if (failed || (newButtons.empty() && holePatterns.empty())) {
        for (ButtonBase* item : made)
            if (auto* button = dynamic_cast<ButtonHead*>(item))
                delete button;
            else if (auto* hole = dynamic_cast<ButtonHole*>(item))
                delete hole;
        ShowMessageBox(kPasteRefused);
    } else {
        std::vector<SelectedElement> selectionBefore;
        library->CollectSelectedElements(selectionBefore);
        // Buttons, holes, pairings and the selection go into one group, so a single undo takes
        // back the whole copy.
        auto group = std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Copy buttons"));
        if (!newButtons.empty()) {
            ClothItems buttons;
            for (ButtonHead* button : newButtons) {
                PlaceButton(*button);
                buttons.GetPatterns().push_back(button);
            }
            editor->AddClothItems(buttons, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), false, group.get());
        }
        if (!holePatterns.empty()) {
            for (size_t p = 0; p < holePatterns.size(); ++p)
                for (PrintTexture* print : holeLists[p])
                    AttachHole(*static_cast<ButtonHole*>(print), *holePatterns[p]);
            editor->AddPrintTextures(holePatterns, holeLists, false, group.get());
            for (const std::vector<PrintTexture*>& list : holeLists)
                for (PrintTexture* print : list) {
                    // The cast holds because the loop above put nothing but ButtonHole objects
                    // into these lists.
                    auto* hole = static_cast<ButtonHole*>(print);
                    hole->UpdateBindPoints(false);
                    hole->RebuildTacks();
                }
        }
        // Pairings follow once both partners have been added to the document.
        if (!pairs.empty()) {
            std::vector<ButtonArbiter*> arbiters;
            for (const auto& [head, hole] : pairs)
                arbiters.push_back(new ButtonArbiter(head, hole));
            editor->AddButtonArbiters(arbiters, group.get());
        }
        library->ClearSelection();
        for (ButtonBase* item : made)
            if (Element* owner = OwnerOf(item)) {
                owner->Select();
                item->SelectSewingArea(0);
            }
        std::vector<SelectedElement> selectionAfter;
        library->CollectSelectedElements(selectionAfter);
        group->Add(std::make_unique<UnReSelection>(editor, std::move(selectionBefore), std::move(selectionAfter)));
        group->SetText(QStringLiteral("Copy buttons"));
        editor->AddUndo(group.release());
    }
    busy = wasBusy;
    ClearCopies();
    // The mode is left last, because CollectCopySources reads the stored copies only while paste
    // mode lasts.
    if (evaluate && kind == 0 && InPasteMode(*editor))
        editor->SetEditMode(editor->GetReturnModeAfterPlacing(), true, false);
}

// Ends a paste, asking for details first if the right button is held. Returns false when the
// dialog is cancelled or cannot be shown, in which case nothing is committed.
bool AvatarWindowEditButtonAction::FinishPaste(bool evaluate)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return false;
    Library* library = Library::GetInstance();
    busy = true;
    bool commit = true;
    if ((library->GetHeldMouseButtons() & Qt::RightButton) != 0) {
        MainFrameBase* frame = library->GetMainFrame();
        float x = dragOffset.x;
        float y = dragOffset.y;
        commit = frame != nullptr && frame->ShowPasteDialog(x, y, 1, evaluate);
        if (!commit) {
            // After a cancel the repeat count goes back to 1 and a single round of previews is
            // rebuilt, so the paste can carry on from the same offset.
            editor->SetPasteRepeatCount(1);
            MakeCopies(dragOffset, 1, true);
        }
    }
    if (commit)
        CommitCopies(0, evaluate);
    busy = false;
    return commit;
}

// Handles a press in the 2D window: select, toggle with Shift or Ctrl, or start a rubber band on
// empty space. The result says whether the selection changed, not whether something was hit.
bool AvatarWindowEditButtonAction::SelectAt(const vec2& position, bool keepCopies, UnReMultipleOperations* group)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr)
        return false;
    Library* library = Library::GetInstance();
    const int keys = library->GetHeldKeyBits();
    const bool shift = (keys & Qt::ShiftModifier) != 0;
    const bool ctrl = (keys & Qt::ControlModifier) != 0;
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // The pick has to precede the clearing, as the next test asks whether the picked anchor was
    // already selected.
    editor->PickButtonItem(position, currentItem);
    // A plain click on a selected anchor keeps the rest of the selection, so that several items
    // can be dragged together.
    if (!shift && !ctrl && !currentItem.IsAnchorSelected())
        library->ClearSelection();
    if (!currentItem.IsValid()) {
        if (!editor->IsLassoActive() && (library->GetHeldMouseButtons() & Qt::RightButton) == 0)
            editor->StartRubberBand(position);
    } else {
        Element* owner = OwnerOf(currentItem.item);
        if (!shift && !ctrl) {
            if (owner != nullptr)
                owner->Select();
            currentItem.item->SelectSewingArea(currentItem.anchor);
        } else if (currentItem.IsAnchorSelected()) {
            currentItem.item->DeselectSewingArea(currentItem.anchor);
            // Clearing the current item after a deselect also keeps the code below from starting a
            // drag with it.
            currentItem.Clear();
        } else {
            if (owner != nullptr)
                owner->Select();
            currentItem.item->SelectSewingArea(currentItem.anchor);
        }
    }
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    bool changed = false;
    // A click that leaves the selection as it was adds no undo step.
    if (!IsSameSelection(before, after)) {
        auto record = std::make_unique<UnReSelection>(editor, std::move(before), std::move(after));
        if (group != nullptr)
            group->Add(std::move(record));
        else
            editor->AddUndo(record.release());
        changed = true;
    }
    if (!keepCopies && currentItem.IsValid()) {
        SetSurfaceDrag(true);
        // The drag begins with previews lying on their sources; later moves shift them through
        // UpdateCopies.
        MakeCopies(vec2(0.0f, 0.0f), 1, false);
    }
    return changed;
}

} // namespace Quilvane
