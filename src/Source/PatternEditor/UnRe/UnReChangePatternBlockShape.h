#pragma once

#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ShapePointLine;

// Block (or other shape) outlines, matrices and block names; undo visits
// the entries from the last, redo from the first.
class UnReChangePatternBlockShape : public UnReFunctionCloth {
public:
    struct Entry {
        ShapePointLine* snapshot = nullptr; // owned
        mat3 matrix;
        QString blockName;
    };

    UnReChangePatternBlockShape(Editor2D* editor, std::vector<Entry> entries);
    ~UnReChangePatternBlockShape() override;

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override { return 5; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(Entry& entry);

    std::vector<Entry> entries;
};

} // namespace Quilvane
