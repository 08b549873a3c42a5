/*
 * Replays the making and breaking of symmetric pairs from two ID lists that stay fixed after
 * construction. Each direction first unlinks one list and then links the other, finding both parts
 * by ID each time.
 */
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

namespace {

Symmetry* FindPart(uint32_t id)
{
    return dynamic_cast<Symmetry*>(UIDElement::GetInstance()->Find(id));
}

} // namespace

UnReChangeSymmetry::UnReChangeSymmetry(Editor2D* editor, const SymmetryPairVector& madePairs,
                                       const SymmetryPairVector& removedPairs)
    : UnReFunction(editor, UnReKindCloth, QString())
    , made(ToIds(madePairs))
    , removed(ToIds(removedPairs))
{
}

// Pairs are kept in their given order, which Unlink relies on; one with a side that is not an
// Element is left out.
UnReChangeSymmetry::IdPairs UnReChangeSymmetry::ToIds(const SymmetryPairVector& pairs)
{
    IdPairs out;
    for (const auto& [first, second] : pairs) {
        const auto* a = dynamic_cast<const Element*>(first);
        const auto* b = dynamic_cast<const Element*>(second);
        if (a && b)
            out.emplace_back(a->GetID(), b->GetID());
    }
    return out;
}

void UnReChangeSymmetry::Link(const IdPairs& pairs)
{
    for (const auto& [first, second] : pairs) {
        Symmetry* a = FindPart(first);
        Symmetry* b = FindPart(second);
        if (a && b && a->GetPartner() != b)
            a->SetPartner(b);
    }
}

void UnReChangeSymmetry::Unlink(const IdPairs& pairs)
{
    // Unlink needs a list to report into; it is discarded here, since the record already has its
    // pairs.
    SymmetryPairVector unlinked;
    for (const auto& [first, second] : pairs) {
        Symmetry* a = FindPart(first);
        // A pattern's unpairing has already unpaired its own lines and
        // points, listed after it.
        if (a && a->GetPartner() && a->GetPartner() == FindPart(second))
            a->Unlink(unlinked);
    }
}

void UnReChangeSymmetry::UndoChange(Editor2D* /*editor*/)
{
    // Unlinking comes first because a part may be in both lists. If X went from Y to Z, undo parts
    // X and Z and then pairs X with Y; in the other order X's partner would already be Y, and the
    // check in Unlink would skip the pair.
    Unlink(made);
    Link(removed);
}

void UnReChangeSymmetry::RedoChange(Editor2D* /*editor*/)
{
    Unlink(removed);
    Link(made);
}

} // namespace Quilvane
