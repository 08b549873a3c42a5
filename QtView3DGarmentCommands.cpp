/*
 * Puts patterns back to their arrangement or their 2D arrangement, and switches selected ones
 * between curved and flat. The four reset slots differ only in the two arguments they give
 * ResetArrangement, which records the undo step, moves the patterns, opens their seams again and
 * then refreshes trims, layers and the view. The slots make their changes through WithSenderLabel,
 * so the Library holds the sender's action number while the work is done.
 */
#include <vector>

#include <QString>
#include <QVariant>

#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Arrangement.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnReSetParameter.h"

namespace Quilvane {

namespace {

// One side is enough, so a seam from a selected to an unselected pattern counts too. A null pair,
// or a side without a pattern, is passed over; an empty group gives false.
bool HasSideOnSelectedPattern(SeamLinePairGroup& group)
{
    for (const SeamLinePair* pair : group.GetSeamLinePairs()) {
        if (pair == nullptr)
            continue;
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
    // Remembers whether a group really changed: the simulation is then cleared once after the
    // loop, and not at all when no draped group touches the selection.
    bool reset = false;
    for (SeamLinePairGroup* group : cloth.GetSeamLinePairGroups()) {
        if (group == nullptr || !group->IsDraped() || !HasSideOnSelectedPattern(*group))
            continue;
        group->SetDraped(false);
        reset = true;
    }
    if (reset)
        cloth.ClearSimulation();
}

} // namespace

void QtView3D::ResetArrangement(bool selectedOnly, ArrangementKind kind)
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth == nullptr)
        return;
    // Recorded before the first pattern moves, so the undo step holds the shape as it was.
    cloth->RecordClothShapeUndo(0);
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        Pattern* pattern = cloth->GetPatternAt(i);
        // Frozen and inactive patterns stay where they are, even in a reset of all patterns.
        if (pattern == nullptr || (selectedOnly && !pattern->IsSelected()) ||
            pattern->GetDynamicsProperties().IsFrozen() || !pattern->GetDynamicsProperties().IsActive())
            continue;
        if (kind == ResetTo2D)
            pattern->ResetArrangementAndRearrange();
        else
            pattern->ResetToArrangement();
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

namespace {

// Runs one arrangement command under the sender's label.
template <class Command>
void WithSenderLabel(const QObject* sender, Command command)
{
    Library* library = Library::GetInstance();
    // Without a sender (a direct call), or with one that lacks the property, the number is 0,
    // since an invalid QVariant converts to 0.
    library->SetCurrentAction(sender != nullptr ? sender->property("actionNumber").toInt() : 0);
    command();
    library->ClearCurrentAction();
}

} // namespace

void QtView3D::OnRearrangeAllPatterns()
{
    // sender() names the emitting object only while the slot runs from a signal, so it is read
    // here and passed on.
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
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    const AvatarWindowPickingBase* picking = GetPickingTool();
    if (cloth == nullptr || picking == nullptr || dynamic_cast<Pattern*>(picking->GetFocusElement()) == nullptr)
        return;
    std::vector<Pattern*> selected;
    cloth->CollectSelectedPatterns(selected);
    if (selected.empty())
        return;
    // The last pattern collected decides for all: if it is curved, they become flat, otherwise
    // curved. A mixed selection so ends up with one type.
    const int type = selected.back()->GetArrangementType() != Arrangement::kTypeCurved ? Arrangement::kTypeCurved
                                                                                       : Arrangement::kTypeFlat;
    // Parallel lists: before[i] is the old type of changed[i]. Both are complete before the first
    // type is set, as the undo entry needs the old values.
    std::vector<Pattern*> changed;
    std::vector<int> before;
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        Pattern* pattern = cloth->GetPatternAt(i);
        if (pattern == nullptr || !pattern->AnyLinkedSelected(true, true, true))
            continue;
        changed.push_back(pattern);
        before.push_back(pattern->GetArrangementType());
    }
    WithSenderLabel(sender(), [&] {
        for (Pattern* pattern : changed)
            pattern->SetArrangementType(type);
        // Without a pattern editor the new types still apply, but no undo entry is added.
        if (PatternEditor* editor = library->GetPatternEditor())
            editor->AddUndo(new UnReSetParameter<Pattern, int>(editor, QString(), changed, before,
                                                               &Pattern::GetArrangementType,
                                                               &Pattern::SetArrangementType, 0, nullptr));
    });
    RequestRedraw(false);
}

} // namespace Quilvane
