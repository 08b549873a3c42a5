#pragma once

#include <memory>

#include <QString>

#include "Source/Ingredient/SceneGraph/SceneGraph.h"

class QOpenGLTexture;

namespace Quilvane {

class CubeMapTexture;
class Framebuffer;

// The OpenGL objects a scene graph holds: made and used by the render
// library only. Each is freed with the context it belongs to current
// (SceneGraph::ReleaseGLObjects); what is left when the scene graph goes
// goes with its context.
struct SceneGraphGLResources {
    SceneGraphGLResources();
    ~SceneGraphGLResources();
    SceneGraphGLResources(const SceneGraphGLResources&) = delete;
    SceneGraphGLResources& operator=(const SceneGraphGLResources&) = delete;

    // A new set, with the deleter the scene graph keeps it by.
    static std::unique_ptr<SceneGraphGLResources, SceneGraphGLResourcesDeleter> Create();

    std::unique_ptr<Framebuffer> shadowFramebuffer;
    std::unique_ptr<CubeMapTexture> environmentMap;
    std::unique_ptr<CubeMapTexture> prefilteredEnvironmentMap;
    // The background image on the graphics card, made from its file when
    // first drawn.
    std::unique_ptr<QOpenGLTexture> backgroundTexture;
    QString backgroundTexturePath;
};

} // namespace Quilvane
