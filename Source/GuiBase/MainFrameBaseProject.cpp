#include "Source/GuiBase/MainFrameBase.h"

namespace Quilvane {

bool MainFrameBase::SaveProjectFile(const QString& /*path*/, const QString& /*settingsPath*/, bool /*makeCurrent*/,
                                    bool /*withAnimation*/, bool /*garmentThumbnails*/, bool /*packageThumbnails*/)
{
    return false;
}

bool MainFrameBase::WriteProjectMetaRecord(const QString& /*metaPath*/, const QStringList& /*avatarPaths*/,
                                           const QString& /*garmentPath*/, const QString& /*animationPath*/,
                                           const QStringList& /*scenePropFileNames*/,
                                           const std::vector<SceneProp*>& /*sceneProps*/)
{
    return false;
}

} // namespace Quilvane
