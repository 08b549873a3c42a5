/*
 * Answers the 3D window's questions about the state of patterns, seam groups and zippers, switches
 * seam groups on or off for the selected patterns, and points the camera at given elements. The
 * queries read either the whole cloth or the element that the picking tool has in focus, which
 * helpers resolve to a pattern or a zipper. Whole-cloth queries answer true when there is no
 * cloth. Picked ones answer false when nothing suitable is picked, except
 * IsPickedPatternNotCurveState1, which then answers true.
 */
#include <algorithm>
#include <vector>

#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "QtView3DPatternState.cpp";

ClothController* CurrentCloth()
{
    // The cast gives null both when there is no controller and when it is of another type, so
    // callers have a single pointer to test.
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// The partner of the pattern in the pair; null when the pair does not touch
// it.
const Pattern* PartnerOf(const SeamLinePair& pair, const Pattern* pattern)
{
    const Pattern* a = pair.GetSide1().GetPattern();
    const Pattern* b = pair.GetSide2().GetPattern();
    // A pair that sews a pattern to itself yields that same pattern as its own partner, not null.
    if (a == pattern)
        return b;
    if (b == pattern)
        return a;
    return nullptr;
}

bool TouchesPattern(const SeamLinePair& pair, const Pattern* pattern)
{
    return pair.GetSide1().GetPattern() == pattern || pair.GetSide2().GetPattern() == pattern;
}

// The walk both collections share: per selected pattern, the user's groups
// not yet in the wanted state; a group is taken once, when the first of its
// pairs qualifies.
void CollectGroups(SeamLinePairGroupList& groups, bool activate, bool deactivateTouching)
{
    ClothController* cloth = CurrentCloth();
    kqAssert(cloth != nullptr, kSource, __LINE__);
    if (cloth == nullptr)
        return;
    // Deactivating needs the second flag. With both flags false the function returns here, leaving
    // the list and the groups as they were.
    if (!activate && !deactivateTouching)
        return;
    std::vector<Pattern*> selected;
    cloth->CollectSelectedPatterns(selected);
    for (const Pattern* pattern : selected) {
        kqAssert(pattern != nullptr, kSource, __LINE__);
        if (pattern == nullptr)
            continue;
        for (SeamLinePairGroup* group : cloth->GetSeamLinePairGroups()) {
            // The state test also keeps duplicates out: a group taken for one selected pattern has
            // already been switched below, so it is passed over when a second selected pattern
            // reaches it. Groups the user did not add are left alone.
            if (group == nullptr || group->IsActive() == activate || !group->IsAddedByUser())
                continue;
            for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (pair == nullptr)
                    continue;
                bool take = false;
                if (activate) {
                    const Pattern* partner = PartnerOf(*pair, pattern);
                    // Activation depends on the other side of the seam. If selected A is sewn to B
                    // and B is deactivated, this pair does not qualify, but a later pair of the
                    // same group that joins A to an active C still takes the whole group.
                    take = partner != nullptr && !partner->IsDeactivated();
                } else {
                    // Deactivation ignores the partner's state: one pair with either side on the
                    // selected pattern is enough.
                    take = TouchesPattern(*pair, pattern);
                }
                if (!take)
                    continue;
                groups.push_back(group);
                // The group is switched while collecting, so the caller receives groups that
                // already have the new state. The list is appended to and never cleared here.
                group->SetActive(activate);
                break;
            }
        }
    }
}

// A picked pattern, or the pattern of a picked piping.
const Pattern* PickedPattern(const AvatarWindowPickingBase* picking)
{
    // With no picking tool or no focus the element is null, both casts below then give null, and
    // so does the function.
    Element* element = picking != nullptr ? picking->GetFocusElement() : nullptr;
    if (const auto* pattern = dynamic_cast<const Pattern*>(element))
        return pattern;
    if (const auto* piping = dynamic_cast<const Piping*>(element))
        return piping->GetPattern();
    return nullptr;
}

// The zipper that holds the picked element, with both its teeth strips; null
// otherwise.
const Zipper* PickedZipper(const AvatarWindowPickingBase* picking)
{
    const PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    Element* element = picking != nullptr ? picking->GetFocusElement() : nullptr;
    if (editor == nullptr || element == nullptr)
        return nullptr;
    const Zipper* zipper = editor->FindZipper(element);
    // Both strips are checked here because the callers dereference teeth patterns 0 and 1 without
    // a test of their own.
    if (zipper == nullptr || zipper->GetTeethPattern(0) == nullptr || zipper->GetTeethPattern(1) == nullptr)
        return nullptr;
    return zipper;
}

} // namespace

void QtView3D::CollectGroupsToActivate(SeamLinePairGroupList& groups, bool activate)
{
    // Passing false for the touching flag makes this a one-way call: with activate false it
    // collects and changes nothing.
    CollectGroups(groups, activate, false);
}

void QtView3D::CollectGroupsToToggle(SeamLinePairGroupList& groups, bool activate)
{
    // Here both directions work: activate true applies the partner rule, activate false takes
    // groups that touch a selected pattern.
    CollectGroups(groups, activate, true);
}

bool QtView3D::FocusOnElements(const std::vector<Element*>& elements, bool animate)
{
    Camera* camera = GetCurrentCamera();
    const AvatarWindowAction* tool = GetCameraAction();
    if (camera == nullptr || tool == nullptr)
        return false;
    vec3 centre;
    vec3 normal;
    float size = 0.0f;
    // The tool fills centre, normal and size from the elements. When it reports failure the camera
    // has not been touched and no redraw is asked for.
    if (!tool->GetFocusTarget(elements, camera, centre, normal, size))
        return false;
    camera->SetPivot(centre);
    // The camera frames size across the narrower side at near × size /
    // narrower; from nearer than that, the size shrinks so that the camera
    // stays where it is rather than backing away.
    const float narrower = std::min(camera->GetHalfWidth(), camera->GetHalfHeight());
    const float nearPlane = camera->GetNear();
    const float distance = camera->DistanceTo(centre);
    // With near 10, narrower 5 and size 100, the framing distance is 10 × 100 / 5 = 200. A camera
    // at distance 120 is nearer, so size becomes 120 × 5 / 10 = 60, whose framing distance is
    // again 120. The tests above zero keep both divisions valid.
    if (narrower > 0.0f && nearPlane > 0.0f && distance < nearPlane * size / narrower)
        size = distance * narrower / nearPlane;
    camera->FocusOn(centre, normal, size, animate);
    RequestRedraw(false);
    return true;
}

bool QtView3D::AreAllPatternsActive() const
{
    const ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return true;
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        const Pattern* pattern = cloth->GetPatternAt(i);
        // Null entries are skipped, so a cloth with no patterns counts as all active.
        if (pattern != nullptr && !pattern->IsActive())
            return false;
    }
    return true;
}

bool QtView3D::IsNoPatternFrozen() const
{
    const ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return true;
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        const Pattern* pattern = cloth->GetPatternAt(i);
        if (pattern != nullptr && pattern->IsFrozen())
            return false;
    }
    return true;
}

bool QtView3D::AreAllSeamGroupsActive() const
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return true;
    const SeamLinePairGroupList& groups = cloth->GetSeamLinePairGroups();
    // An empty list gives true, and a null group does not spoil the answer.
    return std::all_of(groups.begin(), groups.end(),
                       [](const SeamLinePairGroup* group) { return group == nullptr || group->IsActive(); });
}

bool QtView3D::IsPickedPatternActive() const
{
    // A picked piping answers for the pattern it belongs to, as in the frozen query below.
    const Pattern* pattern = PickedPattern(GetPickingTool());
    return pattern != nullptr && pattern->IsActive();
}

bool QtView3D::IsPickedPatternFrozen() const
{
    const Pattern* pattern = PickedPattern(GetPickingTool());
    return pattern != nullptr && pattern->IsFrozen();
}

bool QtView3D::IsPickedPatternSolidified() const
{
    // The focus element is cast directly, without the step from piping to pattern, so a picked
    // piping gives false here.
    const auto* pattern =
        dynamic_cast<const Pattern*>(GetPickingTool() != nullptr ? GetPickingTool()->GetFocusElement() : nullptr);
    return pattern != nullptr && pattern->IsSolidified();
}

bool QtView3D::IsPickedPatternNotCurveState1() const
{
    const auto* pattern =
        dynamic_cast<const Pattern*>(GetPickingTool() != nullptr ? GetPickingTool()->GetFocusElement() : nullptr);
    // Only a picked pattern whose shape type is exactly 1 gives false; no pick, or a pick that is
    // no pattern, gives true.
    return pattern == nullptr || pattern->GetArrangementShapeType() != 1;
}

bool QtView3D::IsPickedPatternStrengthened() const
{
    const auto* pattern =
        dynamic_cast<const Pattern*>(GetPickingTool() != nullptr ? GetPickingTool()->GetFocusElement() : nullptr);
    return pattern != nullptr && pattern->IsReinforced();
}

bool QtView3D::IsPickedZipperActive() const
{
    const Zipper* zipper = PickedZipper(GetPickingTool());
    // Both strips must be active: one active and one inactive gives false. PickedZipper has
    // already ruled out null strips.
    return zipper != nullptr && zipper->GetTeethPattern(0)->IsActive() && zipper->GetTeethPattern(1)->IsActive();
}

bool QtView3D::IsPickedZipperFrozen() const
{
    const Zipper* zipper = PickedZipper(GetPickingTool());
    return zipper != nullptr && zipper->GetTeethPattern(0)->IsFrozen() && zipper->GetTeethPattern(1)->IsFrozen();
}

} // namespace Quilvane
