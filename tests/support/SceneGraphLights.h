#pragma once

#include <vector>

#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace QuilvanixTest {

// The scene's lights in the order the scene collects them.
inline std::vector<Quilvane::Light*> Lights(const Quilvane::SceneGraph& scene)
{
    std::vector<Quilvane::Transformer*> nodes;
    scene.CollectLights(nodes);
    std::vector<Quilvane::Light*> lights;
    for (Quilvane::Transformer* node : nodes)
        lights.push_back(dynamic_cast<Quilvane::Light*>(node));
    return lights;
}

} // namespace QuilvanixTest
