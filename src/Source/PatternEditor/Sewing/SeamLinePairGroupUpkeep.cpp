// Upkeep of a built seam group: its pairs' solver binding and styles, its
// stitch pair lists, side editing while a seam is drawn or reversed, and
// the classification of what it joins.
#include <algorithm>
#include <set>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Keeps a built seam group in step with its solver, its styles and its edits. Calls on the derived
// pairs go through GetSeamLinePairs, while edits to the side lines must also bring the side
// ratios, the group pointers of the lines or the derived pairs up to date, as each edit requires.
// The stitch views can be exchanged with an outside list or searched for a picked stitch. Finally
// the group is classified by what it joins: the first line of each side sets the connection kind,
// and the blocks behind its lines decide whether it spans several.
enum class JoinedShape { None, Block, Pattern, Other };

JoinedShape ClassifyShape(const ThickParametricLine* line)
{
    const Shape2D* shape = line ? line->GetShape() : nullptr;
    if (!shape)
        return JoinedShape::None;
    // Tested before Pattern, so a shape that passes both casts counts as a block.
    if (dynamic_cast<const PatternBlock*>(shape))
        return JoinedShape::Block;
    if (dynamic_cast<const Pattern*>(shape))
        return JoinedShape::Pattern;
    // Any other shape counts only when it lies on a pattern; without an owner it is treated like
    // no shape at all.
    return shape->GetOwnerPattern() ? JoinedShape::Other : JoinedShape::None;
}

int ConnectionKindOf(JoinedShape a, JoinedShape b)
{
    using J = JoinedShape;
    // The enum order None, Block, Pattern, Other lets each mixture be tested one way round:
    // Pattern with Block is swapped to Block with Pattern and gives 2. Reordering the enum would
    // break the tests below. A None on either side, or Block with Other, falls through to 0.
    if (a > b)
        std::swap(a, b);
    if (a == J::Block && b == J::Block)
        return 1;
    if (a == J::Block && b == J::Pattern)
        return 2;
    if (a == J::Pattern && b == J::Pattern)
        return 3;
    if (a == J::Pattern && b == J::Other)
        return 4;
    if (a == J::Other && b == J::Other)
        return 5;
    return 0;
}

} // namespace

void SeamLinePairGroup::ApplyBKScaleToSolver(Controller* controller)
{
    // Before draping there is nothing to pass on; the scale itself has already been stored by
    // SetBKScale.
    if (!controller || !bDraped)
        return;
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->ApplyBendingScale(controller);
}

void SeamLinePairGroup::ReleasePairTopStitches()
{
    for (SeamLinePair* pair : GetSeamLinePairs()) {
        pair->GetSide(0).ReleaseTopStitchStyle();
        pair->GetSide(1).ReleaseTopStitchStyle();
    }
}

void SeamLinePairGroup::ReleasePairPuckering()
{
    for (SeamLinePair* pair : GetSeamLinePairs()) {
        pair->GetSide(0).ReleasePuckering();
        pair->GetSide(1).ReleasePuckering();
    }
}

void SeamLinePairGroup::ClearPairNormalMaps()
{
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->ClearNormalMaps();
}

// Exchanges the shown list of the given kind with the caller's, the owning flags crossing over
// together with the items. Calling it again with the same list therefore restores the earlier
// state. The stitchPairs and puckeringPairs lists are not touched.
void SeamLinePairGroup::SetStitchPairs(SeamLineStitchPairList& pairs, int kind)
{
    SeamLineStitchPairList* target = nullptr;
    if (IsTopstitchKind(kind))
        target = &listSLPGroupStitch;
    else if (IsPuckeringKind(kind))
        target = &listSLPGroupPuckering;
    if (!target || target == &pairs)
        return;
    // An exchange, so that the undo record that hands the pairs over keeps
    // the ones it takes back with their ownership: nothing is freed twice.
    const bool ownsGiven = pairs.OwnsItems();
    pairs.SetOwnsItems(target->OwnsItems());
    target->SetOwnsItems(ownsGiven);
    target->swap(pairs);
}

bool SeamLinePairGroup::PickStitch(const vec2& point, float tolerance, ThickParametricLine* stitchLine)
{
    // A null line leaves the earlier pick in place; from here on the old pick is cleared, so a
    // failed search leaves none.
    if (!stitchLine)
        return false;
    iPickedStitchHit = 0;
    pPickedStitchShape = nullptr;
    pPickedStitchLine = nullptr;
    const int type = stitchLine->GetThickLineType();
    const SeamLineStitchPairList* pairs = type == 5   ? &listSLPGroupStitch
                                          : type == 8 ? &listSLPGroupPuckering
                                                      : nullptr;
    if (!pairs)
        return false;
    for (const SeamLineStitchPair* pair : *pairs) {
        if (!pair)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (const SeamLineStitch* stitch : pair->GetStitches(side)) {
                if (stitch != stitchLine)
                    continue;
                Shape2D* shape = stitchLine->GetShape();
                // Stays at -1 when the shape has no picked line to take a position from.
                float outlineParameter = -1.0f;
                if (shape && shape->GetPickedLine())
                    outlineParameter = shape->GetPickedLine()->ToOutlineParameter(shape->GetPickedLineParam());
                iPickedStitchHit = stitchLine->HitTestEnds(point, outlineParameter, tolerance, false);
                pPickedStitchLine = stitchLine;
                pPickedStitchShape = shape;
                // True means the line belongs to this group; whether an end was hit is told by
                // iPickedStitchHit.
                return true;
            }
        }
    }
    return false;
}

void SeamLinePairGroup::AdoptPair(SeamLinePair* pair)
{
    if (!pair)
        return;
    // Comes before the pair is added at the end, as invalidating later would drop the adopted pair
    // as well.
    InvalidatePairs();
    // The group becomes the pair: lines it held before would not match it.
    for (ParametricLineGroup* side : {&side0, &side1}) {
        for (ThickParametricLine* line : *side) {
            // Lines are detached before the clear so that they do not reach back into the group
            // while it is being changed; a line that names another group keeps its pointer.
            if (line && line->GetGroup() == this)
                line->SetGroup(nullptr);
        }
        side->Clear(true);
        side->UpdateRatios();
    }
    SeamLinePairProperty::CopyFrom(*pair);
    for (int s = 0; s < 2; ++s) {
        auto* line = new ThickParametricLine();
        // The group gets copies, so its side lines stay separate from those inside the pair.
        line->CopyFrom(pair->GetSide(s), false);
        line->SetThickLineType(4);
        TakeSideLine(GetSide(s), line);
    }
    AddSeamLinePair(pair);
    SetColor(pair->GetSide(0).GetColor());
}

// Takes the last line off a side and hands it to the caller, or gives null for an empty side or a
// side other than 0 and 1.
ThickParametricLine* SeamLinePairGroup::PopSideLine(int side)
{
    if (side != 0 && side != 1)
        return nullptr;
    ParametricLineGroup& lines = GetSide(side);
    if (lines.empty())
        return nullptr;
    ThickParametricLine* line = lines.back();
    lines.pop_back();
    // The caller owns it now; it must not reach back into the group.
    if (line && line->GetGroup() == this)
        line->SetGroup(nullptr);
    return line;
}

void SeamLinePairGroup::ResetLastSideLine(int side)
{
    if (side != 0 && side != 1)
        return;
    ParametricLineGroup& lines = GetSide(side);
    if (lines.empty())
        return;
    ThickParametricLine* last = lines.back();
    // Removed from the side before it is deleted, so the list never holds a dead pointer. A blank
    // line then takes its place, which keeps the line count.
    lines.pop_back();
    delete last;
    TakeSideLine(lines, new ThickParametricLine());
    InvalidatePairs();
}

void SeamLinePairGroup::ReverseSide(bool withTwin, int side)
{
    ParametricLineGroup& lines = GetSide(side);
    // Both the order and each line are turned: A, B, C becomes C, B, A with every line running
    // backwards, so the side is still one continuous run.
    std::reverse(lines.begin(), lines.end());
    for (ThickParametricLine* line : lines) {
        if (line)
            line->Reverse(false);
    }
    lines.UpdateRatios();
    if (side0.size() == 1 && side1.size() == 1 && bUseRatio) {
        float* ratios = GetRatioPair(side);
        // The sub-range is measured along the line that was just turned, so 0.2 and 0.7 become 0.8
        // and 0.3 and mark the same points as before.
        ratios[0] = 1.0f - ratios[0];
        ratios[1] = 1.0f - ratios[1];
    }
    // Rebuilt only after the order, side ratios and sub-range are final, since the pairs are
    // derived from them.
    RebuildSeamLinePairs();
    if (withTwin) {
        if (SeamLinePairGroup* twin = GetTwin())
            twin->ReverseSide(false, side);
    }
}

void SeamLinePairGroup::UpdateConnectionKind(bool blockCheck)
{
    // Only the first line of each side is looked at; an empty side gives null, which classifies as
    // None and makes the kind 0.
    const ThickParametricLine* first0 = side0.empty() ? nullptr : side0.front();
    const ThickParametricLine* first1 = side1.empty() ? nullptr : side1.front();
    iConnectionKind = ConnectionKindOf(ClassifyShape(first0), ClassifyShape(first1));
    if (blockCheck)
        UpdateMultiBlock();
}

void SeamLinePairGroup::UpdateMultiBlock()
{
    bMultiBlock = false;
    const PatternBlockManager* editorBlocks = GetEditorBlocks();
    // With fewer than two blocks in the editor no seam can span several, so the lines need not be
    // searched.
    if (!editorBlocks || editorBlocks->GetBlocks().size() < 2)
        return;
    // Block identities only decide how many there are, never an order.
    std::set<const PatternBlock*> blocks;
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            const Shape2D* shape = line ? line->GetShape() : nullptr;
            const Shape2D* pattern = shape ? shape->GetOwnerPattern() : nullptr;
            if (const PatternBlock* block = pattern ? editorBlocks->FindBlockOfPattern(pattern) : nullptr)
                blocks.insert(block);
            // The second distinct block settles the answer. Lines without a block add nothing, so
            // a seam from one block to a loose pattern stays false.
            if (blocks.size() >= 2) {
                bMultiBlock = true;
                return;
            }
        }
    }
}

void SeamLinePairGroup::SetPairSeamLineFlags(bool flag)
{
    GetSeamLinePairs().SetVirtualSeam(flag);
}

void SeamLinePairGroup::SwapSides()
{
    // The ratios are worked out again after the swap so that each side's values fit the lines it
    // now holds.
    side0.swap(side1);
    side0.UpdateRatios();
    side1.UpdateRatios();
    // The sub-range of a 1:1 group follows its side.
    std::swap(fFirstStartRatio, fSecondStartRatio);
    // With 0 to 0.5 on the first side and 0.25 to 1 on the second, the first side now has 0.25 to
    // 1.
    std::swap(fFirstEndRatio, fSecondEndRatio);
}

} // namespace Quilvane
