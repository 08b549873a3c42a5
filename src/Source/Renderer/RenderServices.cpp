/*
 * Lists the render layer's services and hands each install function to the service record under a
 * name. Nothing is installed here: the record receives function pointers, and the services take
 * effect when those are run. Three of the entries are small adapters in this file, because the
 * table holds functions without arguments while their setters need one.
 */
#include "Source/Renderer/RenderServices.h"

#include "Source/Avatar/GL/SkinControllerDraw.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/Cloth/Trim/GL/ButtonHeadDrawingGL.h"
#include "Source/Ingredient/GL/GizmoDrawingGL.h"
#include "Source/Ingredient/GL/MatShapeDrawingGL.h"
#include "Source/Ingredient/GL/Transformer3DDrawingGL.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Services.h"
#include "Source/PatternEditor/GL/PatternDrawingGL.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/ImageGL.h"
#include "Source/Renderer/RenderBufferBackendGL.h"
#include "Source/Renderer/TextureGL.h"

namespace Quilvane {

namespace {

void InstallPatternDrawing()
{
    SetPatternDrawing(&GetPatternDrawingGL());
}

void InstallGLContextQuery()
{
    // Passes the function itself, not its result, so the library can ask about the current context
    // at the time it needs to know.
    Library::SetGLContextQuery(&IsGLContextCurrent);
}

// A new scene's environment cube maps are textures of the render layer.
void InstallSceneDefaultsApplier()
{
    SceneGraph::SetSceneDefaultsApplier([](SceneGraph& scene) { scene.ApplySceneDefaults(); });
}

} // namespace

void RegisterRenderServiceInstalls()
{
    // A new service needs a row here, with a function that takes and returns nothing. The names
    // are string literals, so their pointers stay valid for the whole run.
    static constexpr struct {
        const char* name;
        void (*install)();
    } kInstalls[] = {
        {"Library::SetGLContextQuery", &InstallGLContextQuery},
        {"SetPatternDrawing", &InstallPatternDrawing},
        {"SetImageTextureBuilder", &InstallImageTextureBuilder},
        {"SetTextureBinder", &InstallTextureBinder},
        {"InstallRenderBufferBackend", &InstallRenderBufferBackendGL},
        {"SetTransformer3DDrawing", &InstallTransformer3DDrawing},
        {"SetSkinOutlineDrawing", &InstallSkinOutlineDrawing},
        {"SetGizmoDrawing", &InstallGizmoDrawing},
        {"SetMatShapeDrawing", &InstallMatShapeDrawing},
        {"SetClothControllerDrawing", &InstallClothControllerDrawing},
        {"SetButtonHeadDrawing", &InstallButtonHeadDrawing},
        {"SceneGraph::SetSceneDefaultsApplier", &InstallSceneDefaultsApplier},
    };
    // Rows are registered in table order.
    for (const auto& entry : kInstalls)
        RegisterServiceInstall(entry.name, entry.install);
}

} // namespace Quilvane
