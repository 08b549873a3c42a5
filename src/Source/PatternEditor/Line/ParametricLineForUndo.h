#pragma once

namespace Quilvane {

class Line;
class ParametricLine;

// Where a parametric line was attached when an edit started to change its
// end lines: the line, its start and end lines and its start and end ratios,
// so that the edit can put it back. Nothing is owned.
class ParametricLineForUndo {
public:
    // Reads the four values from the parametric line; null leaves them unset.
    explicit ParametricLineForUndo(ParametricLine* line);
    ParametricLineForUndo() = default;
    virtual ~ParametricLineForUndo() = default;

    // Puts the line back on its start and end lines and ratios, on the shape
    // it lies on now and with its current direction; its symmetric twin is
    // left alone. Nothing without a line.
    void Restore() const;

    ParametricLine* GetParametricLine() const { return parametricLine; }
    Line* GetStartLine() const { return startLine; }
    Line* GetEndLine() const { return endLine; }
    float GetStartRatio() const { return startRatio; }
    float GetEndRatio() const { return endRatio; }

private:
    ParametricLine* parametricLine = nullptr;
    Line* startLine = nullptr;
    Line* endLine = nullptr;
    float startRatio = 0.0f;
    float endRatio = 0.0f;
};

} // namespace Quilvane
