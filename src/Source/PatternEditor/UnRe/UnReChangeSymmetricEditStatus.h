#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// A change of the pattern editor's symmetric-edit pairing: undo sets the
// state before, redo the state after. The state is set, not exchanged, so
// the record's lists never change.
class UnReChangeSymmetricEditStatus : public UnReFunctionCloth {
public:
    UnReChangeSymmetricEditStatus(Editor2D* editor, int32_t statusBefore, std::vector<ShapePointLine> firstBefore,
                                  std::vector<ShapePointLine> secondBefore, int32_t statusAfter,
                                  std::vector<ShapePointLine> firstAfter, std::vector<ShapePointLine> secondAfter);

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    struct State {
        int32_t status = 0;
        std::vector<ShapePointLine> first;
        std::vector<ShapePointLine> second;
    };
    static void Set(Editor2D* editor, const State& state);

    State before;
    State after;
};

} // namespace Quilvane
