#pragma once

#include "Source/PatternEditor/UnRe/UnReToggleElements.h"

namespace Quilvane {

class ParametricLineGroupElement;

// One side of a zipper zipped up the other way: undo and redo reverse that
// side again.
class UnReReverseZipperSeamLine : public UnReToggleElements {
public:
    // Made after the side was reversed; tapeLine is that side's tape line.
    UnReReverseZipperSeamLine(Editor2D* editor, const ParametricLineGroupElement* tapeLine);

protected:
    void ToggleElement(Element* element) const override;
};

} // namespace Quilvane
