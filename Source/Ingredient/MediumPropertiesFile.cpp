#include "Source/Ingredient/MediumProperties.h"

namespace Quilvane {

bool MediumProperties::SaveFile(const QString& /*path*/)
{
    return false;
}
bool MediumProperties::LoadFile(const QString& /*path*/)
{
    return false;
}

} // namespace Quilvane
