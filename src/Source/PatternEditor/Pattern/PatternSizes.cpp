// The grading sizes of a pattern.
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

unsigned int Pattern::GetSizeCount() const
{
    return Shape2D::GetSizeCount();
}

} // namespace Quilvane
