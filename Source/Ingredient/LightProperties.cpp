/*
 * Keeps the light's image path, intensity and angle, checking the path against the disk both when
 * it is set and when it is read.
 */
#include "Source/Ingredient/LightProperties.h"

#include <QFileInfo>

#include "Source/Common/WorkFolders.h"

namespace Quilvane {

LightProperties::LightProperties()
{
    SetDefaults();
}

LightProperties::~LightProperties() = default;

void LightProperties::SetDefaults()
{
    SetName(QStringLiteral("Light Property"));
    intensity = 1.0;
    angle = 0.0;
    hdriPath = GetDefaultHdriPath();
}

QString LightProperties::GetDefaultHdriPath()
{
    return GetAssetsFolderPath() + QStringLiteral("Render/HDRI/Studio.hdr");
}

QString LightProperties::GetHdriPath()
{
    // Reading can therefore change the stored path. If the default image is missing too,
    // SetHdriPath refuses it and the old path is returned.
    if (!QFileInfo::exists(hdriPath))
        SetHdriPath(GetDefaultHdriPath());
    return hdriPath;
}

void LightProperties::SetHdriPath(const QString& path)
{
    if (path == hdriPath || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    hdriPath = path;
}

} // namespace Quilvane
