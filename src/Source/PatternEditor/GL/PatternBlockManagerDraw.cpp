/*
 * Draws a manager's pattern blocks by walking the block list and passing the camera and a few
 * switches to each block that is not null. The fill and render-state passes share one test for the
 * active group, so a block is marked alike in them. The connection pass works only in modular
 * design play mode: it draws the seams between blocks if asked, then lets each block draw its own
 * connections.
 */
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// The style of block-to-block sewing.
constexpr int kBlockConnectionStyle = 16;

// True when a group is active and the block is of its kind, so that the
// blocks of the active group are drawn marked.
bool IsInActiveGroup(const PatternBlockInfo& activeGroup, const PatternBlock& block)
{
    // A blockType of -1 means that no group is active, so no block is marked.
    return activeGroup.blockType != -1 && !block.IsOtherKind(activeGroup);
}

} // namespace

void PatternBlockManager::DrawBlockFills(Camera* context)
{
    for (PatternBlock* block : blocks) {
        if (block)
            block->DrawFill(context, IsInActiveGroup(activeGroup, *block));
    }
}

void PatternBlockManager::ApplyBlockRenderStates(Camera* context, bool first, bool second)
{
    for (PatternBlock* block : blocks) {
        if (block)
            block->ApplyRenderStates(context, IsInActiveGroup(activeGroup, *block), first, second);
    }
}

void PatternBlockManager::ApplyOwnRenderStates(Camera* context, bool first, bool second)
{
    for (PatternBlock* block : blocks) {
        if (block)
            block->ApplyOwnRenderState(context, IsInActiveGroup(activeGroup, *block), first, second);
    }
}

void PatternBlockManager::DrawConnections(Camera* context, bool drawGroups)
{
    Library* library = Library::GetInstance();
    // This return comes before both loops, so it also stops the blocks' own connections.
    if (!library || library->GetPlayMode() != PlayModeModularDesign || modularRulesOff != 0)
        return;
    if (drawGroups) {
        // Without a camera the seams are drawn at a scale of 1.
        const float viewScale = context ? context->GetHalfWidth() : 1.0f;
        for (SeamLinePairGroup* group : blockConnections) {
            if (!group)
                continue;
            const bool selected = group->IsSelected();
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (pair)
                    pair->DrawSeam2D(kBlockConnectionStyle, false, selected, false, false, false, viewScale, false,
                                     false);
            }
        }
    }
    for (PatternBlock* block : blocks) {
        if (block)
            block->DrawConnections(context, true);
    }
}

} // namespace Quilvane
