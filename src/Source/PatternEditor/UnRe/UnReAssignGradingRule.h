#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// Patterns put into or taken out of a grading rule table: their grading rule
// names and the graded positions of their points. Undo and redo swap the
// stored values with the current ones, so one record serves both ways.
// Patterns and points are named by ID; a gone one is skipped.
class UnReAssignGradingRule : public UnReFunctionCloth {
public:
    // names: pattern ID -> the name it had; positions: point ID -> the
    // graded positions it had.
    UnReAssignGradingRule(Editor2D* editor, std::map<uint32_t, QString> names,
                          std::map<uint32_t, std::vector<vec2>> positions);

    void UndoChange(Editor2D* editor) override { Swap(); }
    void RedoChange(Editor2D* editor) override { Swap(); }
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const std::map<uint32_t, QString>& GetNames() const { return names; }

private:
    void Swap();

    std::map<uint32_t, QString> names;
    std::map<uint32_t, std::vector<vec2>> positions;
};

} // namespace Quilvane
