#include "Source/Ingredient/GL/SceneGraphGLResources.h"

#include <QOpenGLTexture>

#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/Framebuffer.h"

namespace Quilvane {

namespace {

// Runs when the scene graph goes: the view part of a 3D view is gone by then
// (it is the second base), so the shadow framebuffer must not reach for it;
// its OpenGL name goes with the context.
void DestroyWithScene(SceneGraphGLResources* resources)
{
    if (resources == nullptr)
        return;
    if (resources->shadowFramebuffer != nullptr)
        resources->shadowFramebuffer->DetachView();
    delete resources;
}

} // namespace

SceneGraphGLResources::SceneGraphGLResources() = default;
SceneGraphGLResources::~SceneGraphGLResources() = default;

std::unique_ptr<SceneGraphGLResources, SceneGraphGLResourcesDeleter> SceneGraphGLResources::Create()
{
    return std::unique_ptr<SceneGraphGLResources, SceneGraphGLResourcesDeleter>(
        new SceneGraphGLResources(), SceneGraphGLResourcesDeleter{&DestroyWithScene});
}

SceneGraphGLResources& SceneGraph::GetGLResources()
{
    if (glResources == nullptr)
        glResources = SceneGraphGLResources::Create();
    return *glResources;
}

CubeMapTexture* SceneGraph::GetEnvironmentMap() const
{
    return glResources != nullptr ? glResources->environmentMap.get() : nullptr;
}

CubeMapTexture* SceneGraph::GetPrefilteredEnvironmentMap() const
{
    return glResources != nullptr ? glResources->prefilteredEnvironmentMap.get() : nullptr;
}

Framebuffer* SceneGraph::GetShadowFramebuffer() const
{
    return glResources != nullptr ? glResources->shadowFramebuffer.get() : nullptr;
}

} // namespace Quilvane
