// The style preset files (".ptp", ".sst" and ".sew", ".sap") until their
// package readers and writers are built: the user is told plainly, and
// nothing is read or written.
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

bool PuckeringProperty::LoadFromFile(const QString& path)
{
    ShowFormatNotSupportedYet(QStringLiteral("Puckering Style presets (.ptp)"), path);
    return false;
}

bool PuckeringProperty::SaveToFile(const QString& path)
{
    ShowFormatNotSupportedYet(QStringLiteral("Puckering Style presets (.ptp)"), path);
    return false;
}

bool TopStitchStyleProperty::LoadPreset(const QString& path)
{
    ShowFormatNotSupportedYet(QStringLiteral("Sewing Style presets (.sst, .sew)"), path);
    return false;
}

bool TopStitchStyleProperty::SaveToFile(const QString& path)
{
    ShowFormatNotSupportedYet(QStringLiteral("Sewing Style presets (.sst, .sew)"), path);
    return false;
}

bool SeamAllowanceProperty::LoadPreset(const QString& path)
{
    ShowFormatNotSupportedYet(QStringLiteral("Seam Allowance presets (.sap)"), path);
    return false;
}

bool SeamAllowanceProperty::SaveToFile(const QString& path)
{
    ShowFormatNotSupportedYet(QStringLiteral("Seam Allowance presets (.sap)"), path);
    return false;
}

} // namespace Quilvane
