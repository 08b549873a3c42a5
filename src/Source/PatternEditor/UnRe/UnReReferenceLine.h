#pragma once

#include <vector>

#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pattern;

// Reference lines made or removed on patterns. Made after the change with
// each pattern's list before it; undo and redo exchange every pattern's
// reference-line list with the kept one of the same position. The lines
// themselves stay owned by their patterns.
class UnReReferenceLine : public UnReFunctionCloth {
public:
    UnReReferenceLine(Editor2D* editor, std::vector<Pattern*> patterns, std::vector<DummyShape2DList> listsBefore);

    const std::vector<Pattern*>& GetPatterns() const { return patterns; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    std::vector<Pattern*> patterns;
    std::vector<DummyShape2DList> lists;
};

} // namespace Quilvane
