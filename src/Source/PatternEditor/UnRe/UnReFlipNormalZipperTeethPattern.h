#pragma once

#include <vector>

#include "Source/PatternEditor/UnRe/UnReToggleElements.h"

namespace Quilvane {

class ZipperTeethPattern;

// Teeth strips turned over: undo and redo toggle each strip's normal flag
// again.
class UnReFlipNormalZipperTeethPattern : public UnReToggleElements {
public:
    // Made after the strips were toggled.
    UnReFlipNormalZipperTeethPattern(Editor2D* editor, const std::vector<ZipperTeethPattern*>& strips);

    size_t GetStripCount() const { return GetElementCount(); }

    // A strip keeps its front outward by its winding: each change meshes
    // the strips anew.
    int GetUpdateLevel() const override;
    int PostUpdate() override;

protected:
    void ToggleElement(Element* element) const override;
};

} // namespace Quilvane
