#include "PropertyGrid/KqEditImageNormalMap.h"

namespace Quilvane {

namespace KqEditImageNormalMapDetail {

void SetRefreshIcon(KqEditImage& /*editor*/) {}

void Refresh(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, const std::vector<Element*>& /*elements*/,
             const TextureOfElement& /*texture*/, bool /*mixed*/, const TextureEditorSettings& /*settings*/)
{
}

void AssignFile(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, const TextureEditorSettings& /*settings*/,
                const QString& /*path*/, int /*page*/)
{
}

void ResetToGenerated(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, const TextureEditorSettings& /*settings*/)
{
}

} // namespace KqEditImageNormalMapDetail

} // namespace Quilvane
