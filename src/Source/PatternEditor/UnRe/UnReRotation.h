#pragma once

#include <cstdio>
#include <vector>

#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// Wholly selected shapes turned about a pivot. The snapshots, taken before
// the turn, hold the matrices the document does not show; undo and redo
// both exchange them, last shape first.
class UnReRotation : public UnReFunctionCloth {
public:
    UnReRotation(Editor2D* editor, const std::vector<ShapePointLine>& snapshots);

    // 0 without snapshots; 2 when every shape is a pattern, else 5.
    int GetUpdateLevel() const override;
    int PostUpdate() override;
    // Adds "- shapePointLineListSize: <count>\n" after the class line.
    void Print(FILE* stream) const override;

    const std::vector<ShapePointLine>& GetSnapshots() const { return snapshots; }

protected:
    void UndoChange(Editor2D* editor) override { Exchange(); }
    void RedoChange(Editor2D* editor) override { Exchange(); }

private:
    static int LevelOf(const ShapePointLine& snapshot);
    void Exchange();

    std::vector<ShapePointLine> snapshots;
};

} // namespace Quilvane
