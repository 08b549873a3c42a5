// COLLADA documents as avatars and scene props: the reader makes the whole
// hierarchy before anything joins the scene, so a failed read leaves the
// scene and the Library as they were.

#include <cmath>

#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

AvatarRoot* SceneGraph::LoadColladaModel(const QString& path, float scale, Transformer3D* parent, bool makeRigidSkins,
                                         bool alignGarment)
{
    if (!std::isfinite(scale) || scale == 0.0f)
        return nullptr;
    ColladaLoader loader;
    AvatarRoot* root = loader.LoadAvatarRoot(path, makeRigidSkins, scale, false, alignGarment);
    if (root != nullptr && parent != nullptr)
        parent->AddChild(root);
    return root;
}

Transformer3D* SceneGraph::LoadColladaSceneProp(const QString& path, float scale)
{
    AvatarRoot* model = LoadColladaModel(path, scale, nullptr, false, false);
    if (model == nullptr)
        return nullptr;
    auto* prop = new Transformer3D();
    prop->SetName(QStringLiteral("Scene Prop %1").arg(prop->GetID()));
    prop->AddChild(model);
    return prop;
}

} // namespace Quilvane
