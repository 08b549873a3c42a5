// The stitch preset file.
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

bool StitchProperty::LoadFromFile(const QString& /*path*/)
{
    return false;
}

bool StitchProperty::SaveToFile(const QString& /*path*/)
{
    return false;
}

} // namespace Quilvane
