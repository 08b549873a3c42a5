/*
 * Answers 0 for the hovered transform kind in the base editor.
 */
#include "Source/PatternEditor/Editor2D.h"

namespace Quilvane {

int Editor2D::GetHoveredTransformKind() const
{
    return 0;
}

} // namespace Quilvane
