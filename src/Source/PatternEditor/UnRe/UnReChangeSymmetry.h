#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// Symmetric pairs that a command made or broke: undo unlinks the made pairs
// and pairs the removed ones again, redo the reverse. Pairs are kept by
// element ID; a pair of which a side no longer exists is skipped, as is a
// part that is not an element.
class UnReChangeSymmetry : public UnReFunction {
public:
    UnReChangeSymmetry(Editor2D* editor, const SymmetryPairVector& made, const SymmetryPairVector& removed);

    size_t GetMadeCount() const { return made.size(); }
    size_t GetRemovedCount() const { return removed.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    using IdPairs = std::vector<std::pair<uint32_t, uint32_t>>;
    static IdPairs ToIds(const SymmetryPairVector& pairs);
    static void Link(const IdPairs& pairs);
    static void Unlink(const IdPairs& pairs);

    IdPairs made;
    IdPairs removed;
};

} // namespace Quilvane
