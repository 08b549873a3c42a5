#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/Sewing/SeamGroupRecordTargets.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ParametricLine;

// Side lines of seam groups moved along their outlines (an Edit Sewing
// drag): each line's placement before and after, applied as they stand.
class UnReTranslateParametricLines : public UnReFunctionCloth {
public:
    // One moved line: the line and copies of its placement before and after.
    struct LineState {
        ParametricLine* line = nullptr;
        std::unique_ptr<ParametricLine> before;
        std::unique_ptr<ParametricLine> after;
    };

    // Takes the states; the groups are those whose lines moved.
    UnReTranslateParametricLines(Editor2D* editor, const QString& text, const SeamLinePairGroupList& groups,
                                 std::vector<LineState> states);
    ~UnReTranslateParametricLines() override;

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    // The sewing changed: the meshes and seams are rebuilt.
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    void Apply(bool after);

    SeamGroupRecordTargets groups;
    std::vector<LineState> states;
};

} // namespace Quilvane
