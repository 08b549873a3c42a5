#pragma once

#include <array>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class TackLinePair;

// Line tacks reversed by "Reverse Line Tack": undo and redo alike reverse
// the same lines again and put back the selection of the reversal. The lines
// are the ones reversed then, not the ones selected now, so a selection
// changed since cannot make an undo skip a line. The record holds a use of
// each pair and deletes a pair it is the last holder of.
class UnReFlipLineTack : public UnReFunctionCloth {
public:
    // flipped: for each pair, whether line 0 and line 1 were reversed.
    UnReFlipLineTack(Editor2D* editor, std::vector<TackLinePair*> pairs, std::vector<std::array<bool, 2>> flipped,
                     std::vector<SelectedElement> selection);
    ~UnReFlipLineTack() override;
    UnReFlipLineTack(const UnReFlipLineTack&) = delete;
    UnReFlipLineTack& operator=(const UnReFlipLineTack&) = delete;

    const std::vector<TackLinePair*>& GetPairs() const { return pairs; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void ReversePairs();

    std::vector<TackLinePair*> pairs;
    std::vector<std::array<bool, 2>> flipped;
    std::vector<SelectedElement> selection;
};

} // namespace Quilvane
