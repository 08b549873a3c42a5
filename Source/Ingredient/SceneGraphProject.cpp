#include "Source/Ingredient/SceneGraph.h"

namespace Quilvane {

Transformer3D* SceneGraph::LoadProjectFile(const QString& /*packagePath*/, PatternEditor* /*patternEditor*/,
                                           std::vector<ClothFileInfo>* /*clothInfoList*/, QString& /*clothIdList*/,
                                           bool /*animationOption*/, bool /*animationRangeOption*/,
                                           bool /*prepareWorkFolder*/, bool /*garmentReadOption*/, bool& /*addMode*/,
                                           bool /*recordHistory*/, bool /*askWhenNotEmpty*/,
                                           QString& /*seamPuckeringTexturePath*/)
{
    return nullptr;
}

} // namespace Quilvane
