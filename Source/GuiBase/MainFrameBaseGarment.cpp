#include "Source/GuiBase/MainFrameBase.h"

namespace Quilvane {

bool MainFrameBase::SaveClothFile(const QString& /*path*/, std::set<QString>& /*files*/)
{
    return false;
}
bool MainFrameBase::SaveGarmentPackage(const QString& /*path*/, const QString& /*thumbnailPath*/, bool /*makePreviews*/)
{
    return false;
}
bool MainFrameBase::SaveZeruFile(const QString& /*path*/, bool /*useUVGuide*/, int /*textureResolution*/)
{
    return false;
}
bool MainFrameBase::LoadGarmentPackage(const QString& /*path*/, bool /*add*/, bool /*firstOption*/,
                                       bool /*secondOption*/, const vec3& /*point*/)
{
    return false;
}
bool MainFrameBase::LoadZeruFile(const QString& /*path*/, bool /*add*/, const vec3& /*point*/)
{
    return false;
}

} // namespace Quilvane
