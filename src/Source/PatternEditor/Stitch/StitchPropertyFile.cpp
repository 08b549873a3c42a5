// The stitch preset file.
#include "Source/PatternEditor/Stitch/StitchPresetFile.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

// Loads and saves a stitch by handing it to StitchPresetFile and returning that call's success
// flag unchanged.
bool StitchProperty::LoadFromFile(const QString& path)
{
    return StitchPresetFile::Read(*this, path);
}

bool StitchProperty::SaveToFile(const QString& path)
{
    return StitchPresetFile::Write(*this, path);
}

} // namespace Quilvane
