/*
 * Runs the garment commands of the 3D view: placing patterns anew, activating, freezing, flipping,
 * turning, meshing and hiding them. A command first looks for the cloth controller and the picked
 * or selected patterns and gives up when what it needs is missing. Commands that switch a flag
 * keep the old values in a list parallel to the changed patterns, and hand both lists to an undo
 * record that restores them. WithSenderLabel sets the sending action's number around the work, and
 * a redraw request normally ends it.
 */
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <QAction>
#include <QString>
#include <QVariant>

#include "FormActionHelpers.h"
#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/UnReActivatePatternAndSeamLinePairGroup.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFlipNormal.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "Source/PatternEditor/UnRe/UnReTriQuadConversion.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Null both without a controller and when the controller is not a ClothController, so one test in
// the callers covers both cases.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

bool HasSideOnSelectedPattern(SeamLinePairGroup& group)
{
    for (const SeamLinePair* pair : group.GetSeamLinePairs()) {
        if (pair == nullptr)
            continue;
        // Either side is enough: a seam between a selected and an unselected pattern counts, since
        // one of its ends moves.
        const Pattern* a = pair->GetSide1().GetPattern();
        const Pattern* b = pair->GetSide2().GetPattern();
        if ((a != nullptr && a->IsSelected()) || (b != nullptr && b->IsSelected()))
            return true;
    }
    return false;
}

// The seams of the moved patterns sew again from the new placement: a seam
// left closed would hold the patterns where they were.
void ResetSeamGroups(ClothController& cloth, bool selectedOnly)
{
    if (!selectedOnly) {
        cloth.ClearDrapedState();
        return;
    }
    bool reset = false;
    for (SeamLinePairGroup* group : cloth.GetSeamLinePairGroups()) {
        if (group == nullptr || !group->IsDraped() || !HasSideOnSelectedPattern(*group))
            continue;
        group->SetDraped(false);
        reset = true;
    }
    // Cleared once after the loop, and only if a group was reopened; a selection without draped
    // seams leaves the simulation as it is.
    if (reset)
        cloth.ClearSimulation();
}

} // namespace

// Places the chosen patterns anew in one of three ways, records the former shape, reopens their
// seams and then brings trims and layers into line. The order matters: the record is made before
// the first pattern moves, and the trims are refreshed after the last one has.
void QtView3D::ResetArrangement(bool selectedOnly, ArrangementKind kind)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    // The whole shape before any change; when the smart-placed marks change
    // too, undo takes them back in the same step.
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    std::unique_ptr<UnReChangeClothShape> shape;
    if (stack != nullptr)
        shape = std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(), cloth->GetSeamLinePairGroups(),
                                                       false);
    std::vector<Pattern*> remarked;
    std::vector<bool> marks;
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        Pattern* pattern = cloth->GetPatternAt(i);
        // Frozen and inactive patterns keep their place even when all patterns are asked for.
        if (pattern == nullptr || (selectedOnly && !pattern->IsSelected()) ||
            pattern->GetDynamicsProperties().IsFrozen() || !pattern->GetDynamicsProperties().IsActive())
            continue;
        const bool wasSmart = pattern->IsSmartPlaced();
        if (kind == ResetTo2D) {
            pattern->ResetArrangementAndRearrange();
        } else if (kind == Smart) {
            cloth->SmartArrangePattern(pattern, true);
        } else {
            // The rearrange clears the mark: read it first.
            const bool smart = pattern->IsSmartPlaced() && pattern->KeepsSmartArrangement();
            pattern->ResetToArrangement();
            if (smart)
                cloth->SmartArrangePattern(pattern, false);
        }
        // Only a mark that changed is noted, with its old value: a pattern that was smart placed
        // and no longer is adds true to the list.
        if (pattern->IsSmartPlaced() != wasSmart) {
            remarked.push_back(pattern);
            marks.push_back(wasSmart);
        }
    }
    // With no mark changed the shape record goes in alone, as a mark record would have no patterns
    // to work on.
    if (stack != nullptr && remarked.empty()) {
        stack->AddUndo(std::move(shape));
    } else if (stack != nullptr) {
        auto step = std::make_unique<UnReMultipleOperations>(Library::GetInstance()->GetPatternEditor(), QString());
        step->Add(std::move(shape));
        step->Add(std::make_unique<UnReSetParameter<Pattern, bool>>(nullptr, QString(), remarked, std::move(marks),
                                                                    &Pattern::IsSmartPlaced, &Pattern::SetSmartPlaced,
                                                                    0, nullptr));
        stack->AddUndo(std::move(step));
    }
    ResetSeamGroups(*cloth, selectedOnly);
    CheckBeforeSimulation(false);
    cloth->RefreshAllPipings();
    cloth->RefreshAllZippers();
    cloth->RefreshAllBindings();
    cloth->UpdateLayerRelations();
    const AvatarWindowPickingBase* picking = GetPickingTool();
    if (picking != nullptr && picking->GetFocusElement() != nullptr)
        if (MainFrameBase* frame = GetMainFrame())
            frame->RefreshPropertyPanel();
    RequestRedraw(false);
}

// The number is set only while the command runs. The command is called at once and not stored, so
// callers may capture their locals by reference.
void QtView3D::WithSenderLabel(const QObject* sender, const std::function<void()>& command)
{
    Library* library = Library::GetInstance();
    library->SetCurrentAction(sender != nullptr ? sender->property("actionNumber").toInt() : 0);
    command();
    library->ClearCurrentAction();
}

void QtView3D::OnRearrangeAllPatterns()
{
    // The sender is read in the slot itself, before the wrapper runs; Qt gives null once the code
    // is outside a slot called by a signal.
    WithSenderLabel(sender(), [this] { ResetArrangement(false, Rearrange); });
}

void QtView3D::OnRearrangeSelectedPatterns()
{
    WithSenderLabel(sender(), [this] { ResetArrangement(true, Rearrange); });
}

void QtView3D::OnResetTo2DArrangementForAllPatterns()
{
    WithSenderLabel(sender(), [this] { ResetArrangement(false, ResetTo2D); });
}

void QtView3D::OnResetTo2DArrangementForSelectedPatterns()
{
    WithSenderLabel(sender(), [this] { ResetArrangement(true, ResetTo2D); });
}

void QtView3D::OnArrangePlane()
{
    Library* library = Library::GetInstance();
    ClothController* cloth = CurrentCloth();
    const AvatarWindowPickingBase* picking = GetPickingTool();
    if (cloth == nullptr || picking == nullptr || dynamic_cast<Pattern*>(picking->GetFocusElement()) == nullptr)
        return;
    std::vector<Pattern*> selected;
    cloth->CollectSelectedPatterns(selected);
    if (selected.empty())
        return;
    // The last selected pattern decides for all: if it is curved, all become flat, otherwise all
    // become curved. With a flat and a curved pattern selected in that order, the last is curved
    // and both end flat.
    const int type = selected.back()->GetArrangementType() != Arrangement::kTypeCurved ? Arrangement::kTypeCurved
                                                                                       : Arrangement::kTypeFlat;
    std::vector<Pattern*> changed;
    std::vector<int> before;
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        Pattern* pattern = cloth->GetPatternAt(i);
        // Linked patterns count as selected, so this list can be longer than the one that chose
        // the type.
        if (pattern == nullptr || !pattern->AnyLinkedSelected(true, true, true))
            continue;
        changed.push_back(pattern);
        before.push_back(pattern->GetArrangementType());
    }
    WithSenderLabel(sender(), [&] {
        for (Pattern* pattern : changed)
            pattern->SetArrangementType(type);
        if (PatternEditor* editor = library->GetPatternEditor())
            editor->AddUndo(new UnReSetParameter<Pattern, int>(editor, QString(), changed, before,
                                                               &Pattern::GetArrangementType,
                                                               &Pattern::SetArrangementType, 0, nullptr));
    });
    RequestRedraw(false);
}

namespace {

// The pattern a command over the picked element works on: a picked pattern,
// or the pattern of a picked piping.
Pattern* PickedPatternOf(const AvatarWindowPickingBase* picking)
{
    Element* element = picking != nullptr ? picking->GetFocusElement() : nullptr;
    if (auto* pattern = dynamic_cast<Pattern*>(element))
        return pattern;
    if (auto* piping = dynamic_cast<Piping*>(element))
        return piping->GetPattern();
    return nullptr;
}

void Relabel(QObject* source, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(source))
        action->setText(text);
}

std::vector<Pattern*> SelectedPatternsOf(const ClothController& cloth)
{
    std::vector<Pattern*> selected;
    cloth.CollectSelectedPatterns(selected);
    return selected;
}

vec3 MeshCentre(const Pattern& pattern)
{
    // The plain mean of the vertices: (0,0,0) and (2,4,0) sum to (2,4,0) and give (1,2,0). A
    // pattern without vertices gives the origin, which avoids a division by zero.
    vec3 sum(0.0f, 0.0f, 0.0f);
    const int count = pattern.GetMesh3DVertexCount();
    for (int v = 0; v < count; ++v)
        sum = sum + pattern.GetMesh3DPosition(v);
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

} // namespace

// Switches patterns to the opposite of the picked one's state, and the seam groups as far as the
// caller asks. Patterns and groups go into one record, so a single undo covers both.
void QtView3D::ActivatePickedPatterns(QObject* source, SeamGroupSwitch seams, bool relabel)
{
    Library* library = Library::GetInstance();
    ClothController* cloth = CurrentCloth();
    PatternEditor* editor = library->GetPatternEditor();
    Pattern* picked = PickedPatternOf(GetPickingTool());
    if (cloth == nullptr || editor == nullptr || picked == nullptr)
        return;
    // Read once, before anything changes, because the text, the patterns and the groups must all
    // follow the same direction.
    const bool activate = !IsPickedPatternActive();
    // The text names the step that is about to run, not the one after it.
    if (relabel)
        Relabel(source, activate                  ? tr("Activate")
                        : picked->IsSpecialKind() ? tr("Deactivate")
                                                  : tr("Deactivate (Pattern Only)"));
    WithSenderLabel(source, [&] {
        PatternList changed(false);
        std::vector<bool> oldActive;
        std::vector<bool> oldFreeze;
        // Fills the list of changed patterns and their former active and frozen states, which the
        // record below needs.
        cloth->ActivatePatterns(activate, changed, oldActive, oldFreeze);
        SeamLinePairGroupList groups(false);
        // Unchanged matches neither test and leaves the group list empty; the collectors get the
        // direction as well as the list.
        if (seams == SeamGroupSwitch::OnWhenActivating)
            CollectGroupsToActivate(groups, activate);
        else if (seams == SeamGroupSwitch::Both)
            CollectGroupsToToggle(groups, activate);
        if (changed.empty() && groups.empty())
            return;
        cloth->ApplyPatternRenderStates();
        editor->AddUndo(new UnReActivatePatternAndSeamLinePairGroup(editor, cloth->GetPatterns(), changed, groups,
                                                                    oldActive, oldFreeze));
    });
    RequestRedraw(false);
}

void QtView3D::OnActivate3DPattern()
{
    ActivatePickedPatterns(sender(), SeamGroupSwitch::Unchanged, false);
}

void QtView3D::OnActivatePatternWithSeamLine()
{
    ActivatePickedPatterns(sender(), SeamGroupSwitch::OnWhenActivating, true);
}

void QtView3D::OnDeactivatePatternWithSewings()
{
    ActivatePickedPatterns(sender(), SeamGroupSwitch::Both, false);
}

// Works on the selected patterns rather than on the picked one; callers check the pick where they
// need it.
void QtView3D::SetPickedPatternFrozen(bool freeze)
{
    ClothController* cloth = CurrentCloth();
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (cloth == nullptr || editor == nullptr)
        return;
    PatternList changed(false);
    std::vector<bool> oldActive;
    std::vector<bool> oldFreeze;
    for (Pattern* pattern : SelectedPatternsOf(*cloth)) {
        if (pattern->IsFrozen() == freeze)
            continue;
        changed.push_back(pattern);
        // Both flags are stored before SetFreeze, because unfreezing also sets the active flag: an
        // inactive frozen pattern ends active and unfrozen, and undo needs the old pair.
        oldActive.push_back(pattern->IsActive());
        oldFreeze.push_back(pattern->IsFrozen());
        pattern->SetFreeze(freeze);
        // An unfrozen pattern simulates again.
        if (!freeze)
            pattern->SetActiveFlag(true);
        // A teeth strip's zip-up seam sews only while the strip does.
        if (pattern->IsZipperTeethPattern())
            if (Zipper* zipper = editor->FindZipper(pattern))
                zipper->ActivateGroups(pattern->IsActive() && !pattern->IsFrozen());
    }
    if (changed.empty())
        return;
    cloth->ReapplyPatternStates(!freeze);
    cloth->ApplyPatternRenderStates();
    editor->AddUndo(new UnReActivatePatternAndSeamLinePairGroup(editor, cloth->GetPatterns(), changed,
                                                                SeamLinePairGroupList(false), oldActive, oldFreeze));
}

void QtView3D::OnSetFreezePattern()
{
    if (PickedPatternOf(GetPickingTool()) == nullptr)
        return;
    // Read before the change, so that the text and the new state agree: a frozen pick gives
    // Unfreeze and passes false.
    const bool frozen = IsPickedPatternFrozen();
    QObject* source = sender();
    Relabel(source, frozen ? tr("Unfreeze") : tr("Freeze"));
    WithSenderLabel(source, [&] { SetPickedPatternFrozen(!frozen); });
    RequestRedraw(false);
}

void QtView3D::OnSetUnFreezePattern()
{
    QObject* source = sender();
    Relabel(source, tr("Unfreeze"));
    // Unlike the toggle, this needs no picked pattern; the selection is enough.
    WithSenderLabel(source, [this] { SetPickedPatternFrozen(false); });
    RequestRedraw(false);
}

// Switches one yes/no property of the selected patterns, given as a pair of member functions, to
// the opposite of the picked pattern's value. The same pair goes into the undo record, so the
// getter and setter must belong to one property.
void QtView3D::SwitchPickedPatternFlag(QObject* source, bool (Pattern::*get)() const, void (Pattern::*set)(bool),
                                       const QString& onText, const QString& offText)
{
    ClothController* cloth = CurrentCloth();
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    const Pattern* picked = PickedPatternOf(GetPickingTool());
    if (cloth == nullptr || editor == nullptr || picked == nullptr)
        return;
    // One value for all: if the picked pattern is off, selected patterns that are off go on and
    // those already on are skipped. Nothing is toggled one by one.
    const bool was = (picked->*get)();
    Relabel(source, was ? offText : onText);
    std::vector<Pattern*> changed;
    std::vector<bool> before;
    for (Pattern* pattern : SelectedPatternsOf(*cloth)) {
        if ((pattern->*get)() == !was)
            continue;
        changed.push_back(pattern);
        before.push_back((pattern->*get)());
        (pattern->*set)(!was);
    }
    // A record needs at least one pattern: a picked pattern outside the
    // selection changes nothing.
    if (changed.empty())
        return;
    WithSenderLabel(source, [&] {
        editor->AddUndo(new UnReSetParameter<Pattern, bool>(editor, onText, changed, before, get, set, 0, nullptr));
    });
    RequestRedraw(false);
}

void QtView3D::OnPatternStrengthen()
{
    SwitchPickedPatternFlag(sender(), &Pattern::IsReinforced, &Pattern::SetReinforced, tr("Strengthen"),
                            tr("Unstrengthen"));
}

void QtView3D::OnFlipButtons()
{
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor()) {
        editor->FlipButtons(nullptr);
        update();
    }
}

void QtView3D::OnReset3DButtonPosition()
{
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor()) {
        std::vector<ButtonHead*> buttons;
        editor->ResetButton3DPositions(buttons, true, nullptr);
        update();
    }
}

void QtView3D::OnSetNumberOfSewingLayers()
{
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor()) {
        editor->SetNumberOfSewingLayers(nullptr);
        update();
    }
}

void QtView3D::OnSolidify()
{
    // The panel is refreshed below even when no pattern was switched.
    SwitchPickedPatternFlag(sender(), &Pattern::IsSolidified, &Pattern::SetSolidified, tr("Solidify"),
                            tr("Unsolidify"));
    if (MainFrameBase* frame = GetMainFrame())
        frame->RefreshPropertyPanel();
}

namespace {

// The centre of the picked pattern with its linked twins: the mean of their
// selected cloth vertices, or of their meshes' centres; false when there is
// nothing to take the mean of.
bool LinkedCentre(Pattern& picked, bool aroundVertices, vec3& centre)
{
    std::vector<Pattern*> linked;
    GetLinkedPrimitives<Pattern>(&picked, true, true, linked);
    vec3 sum(0.0f, 0.0f, 0.0f);
    int count = 0;
    for (const Pattern* pattern : linked) {
        if (pattern == nullptr)
            continue;
        // Each mesh counts once, whatever its size: centres at x 0 and 10 give 5 even if one mesh
        // has ten times the vertices. Selected vertices are pooled instead, so a pattern with
        // three of them weighs three times one with a single vertex.
        if (!aroundVertices) {
            sum = sum + MeshCentre(*pattern);
            ++count;
            continue;
        }
        for (uint32_t v : pattern->setSelectedVertex) {
            // An index past the present 3D mesh is neither read nor counted.
            if (static_cast<int>(v) >= pattern->GetMesh3DVertexCount())
                continue;
            sum = sum + pattern->GetMesh3DPosition(static_cast<int>(v));
            ++count;
        }
    }
    // Returning here leaves the caller's centre unwritten and avoids dividing by zero.
    if (count == 0)
        return false;
    centre = sum * (1.0f / static_cast<float>(count));
    return true;
}

} // namespace

void QtView3D::ReversePatterns(QObject* source, const vec3& axis)
{
    ClothController* cloth = CurrentCloth();
    Pattern* picked = PickedPatternOf(GetPickingTool());
    if (cloth == nullptr || picked == nullptr)
        return;
    // The picked pattern's own vertex selection chooses the kind of turn for the whole linked set.
    const bool aroundVertices = !picked->setSelectedVertex.empty();
    vec3 centre;
    if (!LinkedCentre(*picked, aroundVertices, centre))
        return;
    WithSenderLabel(source, [&] {
        cloth->RecordClothShapeUndo(0);
        // An angle of pi is a half turn: about the y axis an offset from the centre of (3,1,2)
        // becomes (-3,1,-2).
        cloth->Rotate(axis, std::numbers::pi_v<float>, centre, aroundVertices);
    });
    RequestRedraw(false);
}

void QtView3D::RollUpVertices(QObject* source, const vec3& axis)
{
    ClothController* cloth = CurrentCloth();
    const AvatarWindowPickingBase* picking = GetPickingTool();
    // A direct cast and not PickedPatternOf: here a picked piping does not stand for its pattern.
    auto* picked = dynamic_cast<Pattern*>(picking != nullptr ? picking->GetFocusElement() : nullptr);
    if (cloth == nullptr || picked == nullptr || picked->setSelectedVertex.empty() ||
        !Library::GetInstance()->IsSelectOrPinTool())
        return;
    vec3 centre;
    if (!LinkedCentre(*picked, true, centre))
        return;
    WithSenderLabel(source, [&] {
        cloth->RecordClothShapeUndo(0);
        cloth->RollUpVertices(axis, std::numbers::pi_v<float>, centre);
    });
    RequestRedraw(false);
}

void QtView3D::OnRollUpX()
{
    RollUpVertices(sender(), vec3(0.0f, 1.0f, 0.0f));
}

void QtView3D::OnRollUpY()
{
    RollUpVertices(sender(), vec3(1.0f, 0.0f, 0.0f));
}

void QtView3D::OnReverseX()
{
    ReversePatterns(sender(), vec3(0.0f, 1.0f, 0.0f));
}

void QtView3D::OnReverseY()
{
    ReversePatterns(sender(), vec3(1.0f, 0.0f, 0.0f));
}

void QtView3D::OnFlipNormal()
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    std::vector<Pattern*> flipped;
    for (Pattern* pattern : cloth->CollectPatterns()) {
        // A pattern that was never meshed has nothing to turn over.
        if (!pattern->AnyLinkedSelected(true, false, true) || pattern->uiVertexCount2D == 0)
            continue;
        pattern->FlipNormal();
        flipped.push_back(pattern);
    }
    if (flipped.empty())
        return;
    // The record's update meshes the patterns anew and rebuilds the cloth.
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor())
        WithSenderLabel(sender(), [&] { editor->AddUndo(new UnReFlipNormal(editor, flipped)); });
    RequestRedraw(false);
}

void QtView3D::OnFlipWrapDirection()
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    const std::vector<Pattern*> selected = SelectedPatternsOf(*cloth);
    if (selected.empty())
        return;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    WithSenderLabel(sender(), [&] {
        // The shape first: turning the wrap places the patterns anew.
        std::unique_ptr<UnReMultipleOperations> step;
        // Without an editor there is no composite step, but the wraps are turned all the same.
        if (editor != nullptr) {
            step = std::make_unique<UnReMultipleOperations>(editor, QString());
            step->Add(std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(),
                                                             cloth->GetSeamLinePairGroups(), false));
        }
        std::vector<uint32_t> before;
        for (Pattern* pattern : selected) {
            const uint32_t wrap = pattern->GetArrangementSpiralType();
            before.push_back(wrap);
            // Each pattern turns by its own value, unlike the type in OnArrangePlane: a value
            // below kSpiralUp becomes kSpiralUp, and kSpiralUp or more becomes kSpiralDown. A
            // mixed selection therefore stays mixed.
            pattern->SetArrangementSpiralType(wrap < Arrangement::kSpiralUp ? Arrangement::kSpiralUp
                                                                            : Arrangement::kSpiralDown);
        }
        if (step != nullptr) {
            // Added after the shape, and with the values read before the setter ran.
            step->Add(std::make_unique<UnReSetParameter<Pattern, uint32_t>>(
                editor, QString(), selected, before, &Pattern::GetArrangementSpiralType,
                &Pattern::SetArrangementSpiralType, 0, nullptr));
            editor->AddUndo(std::move(step));
        }
    });
    RequestRedraw(false);
}

namespace {

// A garment pattern picked in 3D, or one with a selected inner shape in 2D.
bool IsConvertedWithSelection(const Pattern& pattern)
{
    // Tested before the selection, so a selected trim is left out as well.
    if (pattern.IsTrimKind())
        return false;
    if (pattern.IsSelected())
        return true;
    std::vector<Shape2D*> inner;
    pattern.CollectInnerShapes(inner);
    for (const Shape2D* shape : inner)
        if (shape != nullptr && shape->IsSelected())
            return true;
    return false;
}

} // namespace

// Asks for quad meshes on the selected patterns or takes the wish away, leaving that of the others
// as it is. Those whose wish really changed go into one record.
void QtView3D::ConvertSelectedMeshes(bool toQuads)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr) {
        RequestRedraw(false);
        return;
    }
    std::vector<Pattern*> changed;
    std::vector<bool> before;
    for (Pattern* pattern : cloth->CollectPatterns()) {
        const bool old = pattern->GetQuadMeshWish();
        const bool selected = IsConvertedWithSelection(*pattern);
        // The bracket is the wish the pattern should end with. Towards quads, false with a
        // selection gives true and goes on, while true stays true and is skipped; towards
        // triangles, true with a selection gives false and goes on.
        if ((toQuads ? old || selected : old && !selected) == old)
            continue;
        // The test above lets through only patterns whose wish must change, so the opposite of the
        // old one is the right target in both directions.
        pattern->SetQuadMesh(!old);
        // A pattern that never takes quads keeps its triangles.
        if (pattern->GetQuadMeshWish() == old)
            continue;
        changed.push_back(pattern);
        before.push_back(old);
    }
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    // The record's update meshes the patterns anew and rebuilds the cloth.
    if (!changed.empty() && editor != nullptr)
        editor->AddUndo(new UnReTriQuadConversion(editor, changed, std::move(before)));
    RequestRedraw(false);
}

void QtView3D::OnQuadrangulateSelected()
{
    WithSenderLabel(sender(), [this] { ConvertSelectedMeshes(true); });
}

void QtView3D::OnTriangulateSelected()
{
    WithSenderLabel(sender(), [this] { ConvertSelectedMeshes(false); });
}

namespace {

// A button hides with the element it is sewn on.
bool IsHiddenWithSelection(const Pattern& pattern)
{
    if (pattern.IsSelected())
        return true;
    // The cast gives null for a pattern that is no button, and then only its own selection counts.
    // A host that is itself a button does not pass its selection on.
    const auto* button = dynamic_cast<const ButtonHead*>(&pattern);
    const auto* host = button != nullptr ? dynamic_cast<const Pattern*>(button->GetFirstAnchorLine()) : nullptr;
    return host != nullptr && dynamic_cast<const ButtonHead*>(host) == nullptr && host->IsSelected();
}

// The patterns take the state; one undo step when an editor keeps them.
void SetPatternsShown(const std::vector<Pattern*>& patterns, bool shown, bool record)
{
    // One old state is stored for each pattern, changed or not, so the two lists of the record
    // stay the same length.
    std::vector<bool> before;
    for (Pattern* pattern : patterns) {
        before.push_back(pattern->IsRenderMeshFlagged());
        pattern->SetRenderMeshShown(shown);
    }
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (record && editor != nullptr && !patterns.empty())
        editor->AddUndo(new UnReSetParameter<Pattern, bool>(editor, QString(), patterns, before,
                                                            &Pattern::IsRenderMeshFlagged, &Pattern::SetRenderMeshShown,
                                                            0, nullptr));
}

} // namespace

void QtView3D::OnHide3DPattern()
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    std::vector<Pattern*> patterns;
    bool anyShown = false;
    for (Pattern* pattern : cloth->CollectPatterns()) {
        if (pattern->IsTrimKind() || !IsHiddenWithSelection(*pattern))
            continue;
        patterns.push_back(pattern);
        // Gathered over the whole set before anything changes. One shown pattern is enough to hide
        // them all; only a set that is wholly hidden is shown again. With two shown and one
        // hidden, the first press hides all three and the second shows them.
        anyShown = anyShown || pattern->IsRenderMeshFlagged();
    }
    if (patterns.empty())
        return;
    WithSenderLabel(sender(), [&] { SetPatternsShown(patterns, !anyShown, true); });
    ResetToolState();
    RequestRedraw(false);
    // Asked of the cloth after the change, because patterns outside the selection may be hidden
    // too.
    SetActionChecked(FindMainWindowAction("action_ShowCloth"), cloth->AreAllPatternsShown());
}

void QtView3D::OnShowAll3DPattern()
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    std::vector<Pattern*> patterns;
    bool anyHidden = false;
    for (Pattern* pattern : cloth->CollectPatterns()) {
        if (pattern->IsTrimKind())
            continue;
        patterns.push_back(pattern);
        // One hidden pattern is enough to show all of them; when none is hidden, the same call
        // below hides them all.
        anyHidden = anyHidden || !pattern->IsRenderMeshFlagged();
    }
    // Only the menu's Show All is a step of the document; the garment
    // toggle is a view switch.
    const QObject* source = sender();
    // The record hangs on the action's object name, so a renamed action would still switch the
    // patterns but leave no undo step.
    const bool record = source != nullptr && source->objectName() == QLatin1String("actionShow_All_Patterns");
    SetPatternsShown(patterns, anyHidden, record);
    RequestRedraw(false);
    // The collected patterns share one state now, which is the value just given to them.
    SetActionChecked(FindMainWindowAction("action_ShowCloth"), anyHidden);
}

} // namespace Quilvane
