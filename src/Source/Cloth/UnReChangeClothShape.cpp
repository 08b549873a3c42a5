/*
 * Swaps a garment's held shape with its present one, so a single exchange serves undo and redo.
 * The constructor takes the first snapshot, which the first undo puts back; an exchange that goes
 * through then holds what it replaced. The checks come before the first write, because snapshot
 * entries are matched to patterns by position.
 */
#include "Source/Cloth/UnReChangeClothShape.h"

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

// Make the record before the shape changes: with shape A held and the cloth now at B, undo
// restores A and holds B, then redo restores B and holds A.
UnReChangeClothShape::UnReChangeClothShape(Editor2D* editor, const PatternList& patterns,
                                           const SeamLinePairGroupList& groups, bool synchronized)
    : UnReFunctionCloth(editor, QStringLiteral("Simulation"))
{
    SetSynchronized(synchronized);
    std::vector<Pattern*> held;
    for (Shape2D* shape : patterns) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape)) {
            patternIds.push_back(pattern->GetID());
            held.push_back(pattern);
        }
    }
    // The member needs this-> because the local list has the same name. Its entries follow the
    // order of patternIds, which ExchangeClothState relies on.
    this->held = Take(held);
    for (const SeamLinePairGroup* group : groups) {
        if (group) {
            groupIds.push_back(group->GetID());
            groupDraped.push_back(group->IsDraped());
        }
    }
}

void UnReChangeClothShape::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

UnReChangeClothShape::Snapshot UnReChangeClothShape::Take(const std::vector<Pattern*>& patterns)
{
    Snapshot out;
    for (Pattern* pattern : patterns) {
        // A pattern without positions counts as 0 and gets an empty position list, so all five
        // lists keep one entry per pattern.
        const uint32_t count = pattern->HasPositions() ? pattern->GetVertexCount() : 0u;
        out.counts.push_back(count);
        out.positions.emplace_back(pattern->GetPositions(), pattern->GetPositions() + count);
        out.draped.push_back(pattern->bDraped);
        out.offsetMatrices.push_back(pattern->m4OffsetMatrix);
        out.arrangements.push_back(pattern->arrangement);
    }
    return out;
}

// Stops at the first missing pattern, so on false out holds just the patterns before it.
bool UnReChangeClothShape::FindPatterns(std::vector<Pattern*>& out) const
{
    out.clear();
    for (uint32_t id : patternIds) {
        auto* pattern = dynamic_cast<Pattern*>(UIDElement::GetInstance()->Find(id));
        if (!pattern)
            return false;
        out.push_back(pattern);
    }
    return true;
}

void UnReChangeClothShape::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    ExchangeClothState(editor);
}

void UnReChangeClothShape::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    ExchangeClothState(editor);
}

bool UnReChangeClothShape::ExchangeClothState(Editor2D* editor)
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (!cloth)
        return false;
    std::vector<Pattern*> patterns;
    bool fits = FindPatterns(patterns) && patterns.size() == held.counts.size();
    for (size_t i = 0; fits && i < patterns.size(); ++i) {
        // Counted by the same rule as in Take, so a pattern that had 500 vertices and now has no
        // positions gives 0 and does not fit.
        const uint32_t count = patterns[i]->HasPositions() ? patterns[i]->GetVertexCount() : 0u;
        fits = count == held.counts[i];
    }
    if (!fits) {
        // Half a garment put back would be worse than none.
        qCWarning(lcModel) << "UnReChangeClothShape: the garment was re-meshed since; its shape is left as it is";
        return false;
    }

    // Swapped only after the fit check, so a refused exchange leaves the groups alone too. A group
    // that is gone keeps its held flag.
    for (size_t i = 0; i < groupIds.size(); ++i) {
        if (auto* group = dynamic_cast<SeamLinePairGroup*>(UIDElement::GetInstance()->Find(groupIds[i]))) {
            const bool draped = group->IsDraped();
            group->SetDraped(groupDraped[i]);
            groupDraped[i] = draped;
        }
    }
    cloth->ClearSimulation();
    // The present shape must be copied before RestoreGarmentGeometry replaces it, and may move
    // into held only after that call has read the old contents.
    Snapshot current = Take(patterns);
    PatternList list(false);
    list.assign(patterns.begin(), patterns.end());
    cloth->RestoreGarmentGeometry(list, held.counts, held.positions, held.draped, held.offsetMatrices,
                                  held.arrangements, true);
    held = std::move(current);
    cloth->SetActive(false);
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshSelection();
    (void)editor;
    return true;
}

} // namespace Quilvane
