#include "Source/Ingredient/SceneGraph.h"

namespace Quilvane {

void SceneGraph::NewScene(const QString& /*path*/, PatternEditor* /*editor*/,
                          std::vector<ClothFileInfo>* /*clothInfoList*/, QString& /*clothIdList*/, bool /*openFile*/,
                          bool /*option*/, bool /*fashionShow*/)
{
}

void SceneGraph::ReplaceAnimation(Animation* /*animation*/) {}

} // namespace Quilvane
