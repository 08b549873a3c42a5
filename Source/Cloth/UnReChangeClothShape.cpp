/*
 * Records the 3D shape of a set of patterns and swaps it with their present shape on every undo or
 * redo. The constructor takes the first snapshot, so the record must be made before the shape
 * changes. Pattern IDs and the vectors of the snapshot are parallel: one index means the same
 * pattern in all of them.
 */
#include "Source/Cloth/UnReChangeClothShape.h"

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternList.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/SeamLinePairGroupList.h"

namespace Quilvane {

UnReChangeClothShape::UnReChangeClothShape(Editor2D* editor, const PatternList& patterns,
                                           const SeamLinePairGroupList& groups, int flag)
    : UnReFunctionCloth(editor, QStringLiteral("Cloth Shape"))
    , flag(flag)
{
    // This local list hides the member of the same name. It takes only the real patterns, so that
    // Take skips none and the IDs line up with the snapshot.
    PatternList held;
    for (Shape2D* shape : patterns) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape)) {
            patternIds.push_back(pattern->GetID());
            held.push_back(pattern);
        }
    }
    for (const SeamLinePairGroup* group : groups) {
        if (group)
            groupIds.push_back(group->GetID());
    }
    this->held = Take(held);
}

UnReChangeClothShape::Snapshot UnReChangeClothShape::Take(const PatternList& patterns) const
{
    Snapshot out;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        // A pattern without positions is recorded with count 0 and an empty position list, which
        // keeps its place in the parallel vectors.
        const uint32_t count = pattern->HasPositions() ? pattern->GetVertexCount() : 0u;
        out.counts.push_back(count);
        out.positions.emplace_back(pattern->GetPositions(), pattern->GetPositions() + count);
        out.draped.push_back(pattern->bDraped);
        out.offsetMatrices.push_back(pattern->m4OffsetMatrix);
        out.arrangements.push_back(pattern->arrangement);
    }
    return out;
}

void UnReChangeClothShape::UndoChange(Editor2D*)
{
    Exchange();
}

void UnReChangeClothShape::RedoChange(Editor2D*)
{
    Exchange();
}

void UnReChangeClothShape::Exchange()
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    // Leaving here changes nothing, so the held shape is still there for a later exchange.
    if (!cloth)
        return;
    // The held entries of patterns that are gone are dropped with them, so
    // that the rest stay matched to their patterns.
    PatternList patterns;
    Snapshot kept;
    std::vector<uint32_t> ids;
    // With IDs 7, 9 and 12 where 9 no longer exists, entries 0 and 2 become 0 and 1, and the
    // record goes on with 7 and 12.
    for (size_t i = 0; i < patternIds.size() && i < held.counts.size(); ++i) {
        auto* pattern = dynamic_cast<Pattern*>(UIDElement::GetInstance()->Find(patternIds[i]));
        if (!pattern)
            continue;
        patterns.push_back(pattern);
        ids.push_back(patternIds[i]);
        kept.counts.push_back(held.counts[i]);
        // Moving empties the held entry, which is fine because held is replaced as a whole below.
        kept.positions.push_back(std::move(held.positions[i]));
        kept.draped.push_back(held.draped[i]);
        kept.offsetMatrices.push_back(held.offsetMatrices[i]);
        kept.arrangements.push_back(held.arrangements[i]);
    }
    // Must come before the restore, which writes over the very shape that the next exchange has to
    // put back.
    Snapshot current = Take(patterns);
    cloth->RestoreGarmentGeometry(patterns, kept.counts, kept.positions, kept.draped, kept.offsetMatrices,
                                  kept.arrangements, true);
    patternIds = std::move(ids);
    held = std::move(current);
}

} // namespace Quilvane
