/*
 * Swaps the linked-pattern list of each recorded block with the list kept in the record. Undo and
 * redo are the same call, so the two must alternate, and whichever list a block does not hold
 * waits in entries.
 */
#include "Source/PatternEditor/UnRe/UnReChangeConnectedRelationPatternBlockToPattern.h"

#include <cstdio>
#include <utility>

namespace Quilvane {

UnReChangeConnectedRelationPatternBlockToPattern::UnReChangeConnectedRelationPatternBlockToPattern(
    Editor2D* editor, PatternBlockLinkState entries)
    : UnReFunctionCloth(editor)
    , entries(std::move(entries))
{
}

void UnReChangeConnectedRelationPatternBlockToPattern::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReChangeConnectedRelationPatternBlockToPattern");
}

void UnReChangeConnectedRelationPatternBlockToPattern::UndoChange(Editor2D* /*editor*/)
{
    Exchange();
}

void UnReChangeConnectedRelationPatternBlockToPattern::RedoChange(Editor2D* /*editor*/)
{
    Exchange();
}

// Only the pointers change hands: the lists hold no references of their own.
void UnReChangeConnectedRelationPatternBlockToPattern::Exchange()
{
    // Bound by reference, so the swap writes the block's former list back into entries; with a
    // copy the next undo or redo would have nothing to return.
    for (auto& [block, patterns] : entries) {
        if (block == nullptr)
            continue;
        std::vector<Shape2D*>& held = block->GetLinkedPatterns();
        std::vector<Shape2D*>& kept = patterns;
        held.swap(kept);
    }
}

} // namespace Quilvane
