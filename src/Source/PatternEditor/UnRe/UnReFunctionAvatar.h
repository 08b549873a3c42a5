#pragma once

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// The base of the records of the avatar side (kind 2): avatars, their sizes,
// measures, tapes, cut lines, pans, arrangement, accessories and 3D
// transformers. These survive when the garment is cleared.
class UnReFunctionAvatar : public UnReFunction {
public:
    UnReFunctionAvatar(Editor2D* editor, const QString& text);

    // Also writes "- Avatar\n" after the class line.
    void Print(FILE* stream) const override;
};

} // namespace Quilvane
