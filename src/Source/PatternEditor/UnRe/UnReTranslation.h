#pragma once

#include <cstdio>
#include <vector>

#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// The selection moved: whole shapes, or some outline points of a shape. The
// snapshots, taken before the move, hold what the document does not show;
// undo and redo exchange them with the shapes (undo last shape first), then
// the stitches of seams on partly moved patterns are placed again.
class UnReTranslation : public UnReFunctionCloth {
public:
    UnReTranslation(Editor2D* editor, const std::vector<ShapePointLine>& snapshots);

    // 0 without snapshots; 1 when every snapshot is a whole pattern, else 5.
    int GetUpdateLevel() const override;
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const std::vector<ShapePointLine>& GetSnapshots() const { return snapshots; }
    // The seam stitches and puckerings of every sewing group on a pattern
    // moved point by point are placed again on their lines, with their
    // styles, on the group and its twin; each group once.
    void RefitSewingStitches() const;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    // 1 for a whole-shape snapshot of a pattern, else 5.
    static int LevelOf(const ShapePointLine& snapshot);

    std::vector<ShapePointLine> snapshots;
};

} // namespace Quilvane
