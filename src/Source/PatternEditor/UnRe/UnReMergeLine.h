#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

class Line;
class ParametricLine;
class SeamLinePairGroup;
class Shape2D;

// Outline lines of shapes merged (or swapped). Each shape's snapshot holds
// the outline the document does not show; undo and redo exchange it, move
// the ends of the parametric lines the merge re-attached, and rebuild the
// seam-line pairs of their groups.
//
// The new points and lines of the merge are the outline's while the record
// is done and the record's while it is undone; the points and lines the
// merge took out are the record's while it is done. So are the thick lines
// (seam allowances, instruction lines and the like): those the merge
// dropped while done, those it laid on the new lines while undone.
class UnReMergeLine : public UnReFunctionCloth {
public:
    // One end of a parametric line laid along a merged outline: the line
    // and ratio it does not have now, exchanged with its own.
    struct Reattachment {
        void* reference = nullptr;
        ParametricLine* parametricLine = nullptr;
        SeamLinePairGroup* group = nullptr;
        Line* line = nullptr;
        float ratio = 0.0f;
        bool atStart = true;
    };
    using Snapshots = std::vector<std::unique_ptr<UndoShapePointLine>>;

    // One snapshot, one new-line list and one re-attachment list per shape;
    // new-point lists may be null.
    UnReMergeLine(Editor2D* editor, const std::vector<Shape2D*>& shapes, Snapshots snapshots,
                  std::vector<std::unique_ptr<PointList>> newPoints, std::vector<std::unique_ptr<LineList>> newLines,
                  std::vector<std::vector<Reattachment>> reattachments, std::vector<SelectedElement> selectionBefore,
                  std::vector<SelectedElement> selectionAfter);
    ~UnReMergeLine() override;

    // The record of one shape's outline edit: its snapshot, the points and
    // lines it gained, the seam ends it moved, the selection before and the
    // selection as it stands now.
    static std::unique_ptr<UnReMergeLine> ForShape(Editor2D* editor, Shape2D* shape,
                                                   std::unique_ptr<UndoShapePointLine> snapshot,
                                                   std::unique_ptr<PointList> newPoints,
                                                   std::unique_ptr<LineList> newLines, std::vector<Reattachment> moved,
                                                   std::vector<SelectedElement> selectionBefore);

    void Apply(Editor2D* editor, bool undo) override;
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const std::vector<std::vector<Reattachment>>& GetReattachments() const { return reattachments; }

protected:
    void UndoChange(Editor2D* editor) override { Apply(editor, true); }
    void RedoChange(Editor2D* editor) override { Apply(editor, false); }

private:
    static void Exchange(Reattachment& entry);
    // The outline points and lines the merge took out of every snapshot's
    // shape; the record's while it is done.
    void CollectRemovedItems();

    std::vector<Shape2D*> shapes;
    Snapshots snapshots;
    std::vector<std::unique_ptr<PointList>> newPoints;
    std::vector<std::unique_ptr<LineList>> newLines;
    std::vector<std::vector<Reattachment>> reattachments;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
    PointList removedPoints{false};
    LineList removedLines{false};
    // After the lines: thick lines name outline lines, so they go first.
    ThickParametricLineList removedThickLines{false};
    ThickParametricLineList addedThickLines{false};
};

} // namespace Quilvane
