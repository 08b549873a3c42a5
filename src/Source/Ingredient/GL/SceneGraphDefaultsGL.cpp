// The scene's default background image and its image-based lighting: the
// environment cube map and its prefiltered mip chain from the preset images.
#include <QOpenGLFunctions>

#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/GL/ViewBase.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/GL/SceneGraphGLResources.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kCubeFaceCount = 6;
constexpr int kPrefilteredLevels = 8;

void ActivateUnit(int unit)
{
    // A negative unit leaves the active one unchanged.
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    if (gl != nullptr && unit >= 0)
        gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
}

void ActivateFirstUnit()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glActiveTexture(GL_TEXTURE0);
}

} // namespace

// The folder must end in a separator, since the relative path is appended as it is. Faces run from
// 0 to 5, giving Environment_c00.pfm to Environment_c05.pfm.
std::vector<QString> SceneGraph::GetEnvironmentMapPaths(const QString& folder)
{
    std::vector<QString> paths;
    for (int face = 0; face < kCubeFaceCount; ++face)
        paths.push_back(folder + QStringLiteral("Preset/DefaultImage/Environment_c0%1.pfm").arg(face));
    return paths;
}

std::vector<std::vector<QString>> SceneGraph::GetPrefilteredEnvironmentMapPaths(const QString& folder)
{
    std::vector<std::vector<QString>> faces(kCubeFaceCount);
    // The outer index is the face and the inner one the mip level. arg fills the lowest-numbered
    // marker first, so %1 takes the face and %2 the level: face 3 at level 2 is
    // Environment_m02_c03.pfm.
    for (int face = 0; face < kCubeFaceCount; ++face) {
        for (int level = 0; level < kPrefilteredLevels; ++level)
            faces[static_cast<size_t>(face)].push_back(
                folder + QStringLiteral("Preset/DefaultImage/Environment_m0%2_c0%1.pfm").arg(face).arg(level));
    }
    return faces;
}

// Takes ownership; the map held before is destroyed, and null simply empties the place.
void SceneGraph::SetEnvironmentMap(std::unique_ptr<CubeMapTexture> map)
{
    GetGLResources().environmentMap = std::move(map);
}

void SceneGraph::SetPrefilteredEnvironmentMap(std::unique_ptr<CubeMapTexture> map)
{
    GetGLResources().prefilteredEnvironmentMap = std::move(map);
}

void SceneGraph::ApplySceneDefaults()
{
    // Runs before the view test, so a headless scene is still asked for its background.
    ApplyDefaultBackgroundImage();

    // The cube maps live on the graphics card: a headless scene has none.
    auto* view = dynamic_cast<ViewBase*>(this);
    const QString folder = GetReadOnlyDataPath();
    if (view == nullptr || folder.isEmpty() || !view->MakeCurrent())
        return;
    const RenderCapabilities* capabilities = RenderCapabilities::GetInstance();
    // Each map is built with its own unit active, so that a bind during construction does not
    // displace a texture on another unit; unit 0 is active again at the end.
    ActivateUnit(capabilities->GetEnvironmentUnit());
    GetGLResources().environmentMap = std::make_unique<CubeMapTexture>(GetEnvironmentMapPaths(folder));
    ActivateUnit(capabilities->GetPrefilteredEnvironmentUnit());
    GetGLResources().prefilteredEnvironmentMap =
        std::make_unique<CubeMapTexture>(GetPrefilteredEnvironmentMapPaths(folder));
    ActivateFirstUnit();
}

} // namespace Quilvane
