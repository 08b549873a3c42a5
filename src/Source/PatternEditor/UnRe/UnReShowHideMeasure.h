#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class Measure;

// Showing or hiding measures: undo and redo flip the visibility of each
// held measure that still exists (held by element ID).
class UnReShowHideMeasure : public UnReFunctionAvatar {
public:
    UnReShowHideMeasure(Editor2D* editor, const std::vector<Measure*>& measures);

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Flip();

    std::vector<uint32_t> measureIds;
};

} // namespace Quilvane
