#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

class Measure;

// Showing or hiding measures: undo and redo flip the visibility of each
// held measure that still exists (held by element ID).
class UnReShowHideMeasure : public UnReFunction {
public:
    UnReShowHideMeasure(Editor2D* editor, const std::vector<Measure*>& measures);

    void Undo(Editor2D* editor) override;
    void Redo(Editor2D* editor) override;

private:
    void Flip();

    std::vector<uint32_t> measureIds;
};

} // namespace Quilvane
