// Moving what is simulated without running the solver: the rigid transform
// of the whole garment, the render mode of its shapes, the collision
// preparation before a frame, and the undo records of the garment's shape and
// of seams taken off the simulation.

#include <algorithm>
#include <memory>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

bool ClothController::UndrapeGroupsAcrossSelection()
{
    // Sewing between a moved and a staying pattern cannot keep its draped
    // (closed) state: it is pulled together again by the next simulation.
    bool undraped = false;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsDraped())
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const Pattern* a = pair->GetSide1().GetPattern();
            const Pattern* b = pair->GetSide2().GetPattern();
            if (a && b && a->IsSelected() != b->IsSelected()) {
                group->SetDraped(false);
                undraped = true;
                break;
            }
        }
    }
    if (undraped)
        ClearSimulation();
    return undraped;
}

void ClothController::TransformPatterns(const mat4& m)
{
    UndrapeGroupsAcrossSelection();
    std::vector<Pattern*> moved;
    std::vector<ButtonHead*> buttons;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        moved.push_back(pattern);
        if (auto* button = pattern->IsButtonHeadPattern() ? dynamic_cast<ButtonHead*>(pattern) : nullptr) {
            buttons.push_back(button);
            continue;
        }
        pattern->TransformMesh3D(m);
        PushPatternToSolver(pattern, true, true);
    }
    // Buttons after the cloth: one sewn on nothing stays where it is, one
    // carried by a surface follows its carrier, the others move as rigid
    // buttons with the garment.
    for (ButtonHead* button : buttons) {
        if (!button->GetAnchorLine())
            continue;
        if (button->IsAttachedToSurface())
            button->FollowTransformer();
        else
            button->SetTransformMatrix(Mat4Multiply(m, button->GetTransformMatrix()));
        PushPatternToSolver(button, true, true);
    }
    // The dummy shapes are laid on the cloth through the flat mesh when
    // drawn, so they follow without a refresh of their own.
    TransformRenderMeshes(moved, m);
}

void ClothController::SetRenderShapesMode(int /*mode*/)
{
    if (!pClothNode)
        return;
    // The cloth shapes read the display state's render mode when they draw;
    // their buffers are made again in it.
    std::vector<Pattern*> patterns;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        patterns.push_back(pattern);
        MatShape* render = pattern->GetRenderMesh();
        if (auto* shape = render ? dynamic_cast<ClothShape*>(render->GetShape()) : nullptr)
            shape->InvalidateAllBuffers();
    }
    if (HasRenderShapes())
        UpdateRenderMeshes(patterns);
}

bool ClothController::RecordClothShapeUndo(int flag)
{
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    if (!stack)
        return false;
    stack->AddUndo(std::make_unique<UnReChangeClothShape>(nullptr, listPattern, listSeamLinePairGroup, flag != 0));
    return true;
}

void ClothController::PrepareCollision(bool force)
{
    // This is also the hook the cloth mesh's own step calls (with false):
    // the cloth's grids are made whenever they are missing, so that call
    // finds them in place.
    if (!bPrepared || force) {
        DeforQuilvane::PrepareCollision(true);
        for (Mesh* collider : listCollider) {
            if (collider)
                collider->PrepareCollision(true);
        }
        if (HasSimulationMesh())
            InitializeSolidContacts();
    } else {
        DeforQuilvane::PrepareCollision(false);
        for (Mesh* collider : listCollider) {
            if (collider)
                collider->PrepareCollision(false);
        }
    }
    bPrepared = true;
}

std::vector<bool> ClothController::SetSeamsOffsetOnBoundary(const Pattern* pattern,
                                                            const std::vector<const Pattern*>& others,
                                                            std::vector<SeamLinePairGroup*>& groups)
{
    groups.clear();
    const auto isOther = [&others](const Pattern* p) {
        return p && std::find(others.begin(), others.end(), p) != others.end();
    };
    const auto complete = [](const SeamLinePair& pair) {
        return pair.GetSide1().GetPattern() && pair.GetSide2().GetPattern() &&
               pair.GetSide1().GetMeshVertices().size() >= 2 && pair.GetSide2().GetMeshVertices().size() >= 2;
    };
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || !complete(*pair))
                continue;
            const Pattern* a = pair->GetSide1().GetPattern();
            const Pattern* b = pair->GetSide2().GetPattern();
            if ((a == pattern && isOther(b)) || (b == pattern && isOther(a))) {
                groups.push_back(group);
                break;
            }
        }
    }
    std::vector<bool> simulated;
    for (SeamLinePairGroup* group : groups) {
        bool value = !group->bOffsetOnBoundary;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || !complete(*pair) || pair->bOffsetOnBoundary)
                value = false;
        }
        simulated.push_back(value);
        group->SetOffsetOnBoundary();
    }
    return simulated;
}

} // namespace Quilvane
