// OpenGL set-up of the scene graph: the capability record, the shader
// programs, the driver probes and the shadow map.
#include <cstdio>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLTexture>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/GL/ViewBase.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/GL/SceneGraphGLResources.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture2DDescription.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/Framebuffer.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/RenderLog.h"
#include "Source/Renderer/RenderTexture.h"

namespace Quilvane {

namespace {

// Shared by every scene graph in the process. File names are appended directly, so the folder
// needs its trailing slash.
QString shaderFolder = QStringLiteral(":/Shader/");

struct ProgramFiles {
    // Programs are looked up by this number, as ProbeShaderSupport does. UnloadShaderPrograms
    // counts from 0 to 12, so a higher id needs that bound raised.
    int id;
    const char* vertex;
    const char* fragment; // null for the surface program: chosen by version
};

// In load order.
constexpr ProgramFiles kPrograms[] = {
    {0, "PbrVertexShader", nullptr},
    {5, "BakeNormalMapVertexShader", "BakeNormalMapFragmentShader"},
    {6, "BakePositionVertexShader", "BakePositionFragmentShader"},
    {7, "BakeAmbientOcclusionVertexShader", "BakeAmbientOcclusionFragmentShader"},
    {9, "BlurVertexShader", "BlurFragmentShader"},
    {10, "BlurVertexShader", "ConvertEquiToCubeFragmentShader"},
    {11, "BlurVertexShader", "ConvertFloat32ToRGBEPNGFragmentShader"},
    {1, "OverLayVertexShader", "OverLayFragmentShader"},
    {3, "Default2DVSShader", "Default2DFSShader"},
    {2, "KqVertexShader", "KqFragmentShaderForCartoon"},
    {4, "RectangleVertexShader", "RectangleFragmentShader"},
    {12, "KqVertexShader", "SimpleSolidColorFragmentShader"},
    {8, "BakePatternToPBRVertexShader", "BakePatternToPBRFragmentShader"},
};

constexpr int kShadowMapSizes[] = {4096, 2048, 1024, 512, 256, 128, 64};
constexpr GLenum kTextureCompareFailValue = 0x80BF; // GL_ARB_shadow_ambient

// Joins the names with spaces, the form HasExtension splits again. Without a current context the
// list is empty, and each probe then reports no support.
QByteArray CurrentExtensions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr)
        return QByteArray();
    QByteArray list;
    for (const QByteArray& name : context->extensions()) {
        list += name;
        list += ' ';
    }
    return list;
}

QByteArray CurrentString(GLenum which)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(gl->glGetString(which)));
}

// glGetError hands out one recorded error per call, so it is repeated until none is left; a
// leftover would be reported by a later, unrelated check.
void ClearGLErrors(QOpenGLFunctions_2_1* gl)
{
    // Bounded: a lost context may report errors forever.
    for (int i = 0; i < 64 && gl->glGetError() != GL_NO_ERROR; ++i) {}
}

} // namespace

QString SceneGraph::GetShaderFolder()
{
    return shaderFolder;
}

// Takes effect at the next LoadShaderPrograms, and only for ids not loaded by then.
void SceneGraph::SetShaderFolder(const QString& folder)
{
    shaderFolder = folder;
}

const char* SceneGraph::GetPbrFragmentShaderName(int majorVersion)
{
    // OpenGL 3.0 brings GLSL 1.30.
    constexpr int kGlsl130MajorVersion = 3;
    return majorVersion < kGlsl130MajorVersion ? "PbrFragmentShaderV120" : "PbrFragmentShaderV130";
}

// Compares whole words: a plain substring search would find GL_ARB_shadow inside
// GL_ARB_shadow_ambient. The empty name is refused first, because the list's trailing space yields
// an empty last word that would match it.
bool SceneGraph::HasExtension(const QByteArray& extensions, const char* name)
{
    const QByteArray wanted(name);
    if (wanted.isEmpty())
        return false;
    for (const QByteArray& word : extensions.split(' ')) {
        if (word == wanted)
            return true;
    }
    return false;
}

bool SceneGraph::IsIntelVendor(const QByteArray& vendor)
{
    return vendor.toLower().contains("intel");
}

// Not the opposite of IsIntelVendor: when only the renderer contains the word, both return false.
// Empty strings, as without a context, count as non-Intel.
bool SceneGraph::IsNonIntelDriver(const QByteArray& vendor, const QByteArray& renderer)
{
    return !vendor.toLower().contains("intel") && !renderer.toLower().contains("intel");
}

// The steps build on each other: a current context, then the extensions, then the limits and
// version in RenderCapabilities, then the base state. On false, none of the steps after the
// context has run.
bool SceneGraph::InitializeGL(bool flag)
{
    // A context that cannot be made current is a machine without usable
    // OpenGL, not a programming error: it is refused, never asserted.
    auto* view = dynamic_cast<ViewBase*>(this);
    QOpenGLFunctions_2_1* gl = nullptr;
    if (view != nullptr && view->MakeCurrent())
        gl = GetGLFunctions();
    if (gl == nullptr) {
        qCWarning(lcRender, "%s: no current compatibility-profile context for the 3D view", kOpenGLUnavailableMessage);
        return false;
    }
    InitOpenGLExtensions();

    // Zero stays in place for a query the driver rejects, since glGetIntegerv writes nothing on an
    // error. The last two limits are not in core OpenGL 2.1; ClearGLErrors below removes the error
    // such a query leaves.
    GLint vertexAttributes = 0;
    GLint imageUnits = 0;
    GLint textureCoordinates = 0;
    GLint colorAttachments = 0;
    GLint samples = 0;
    gl->glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &vertexAttributes);
    gl->glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &imageUnits);
    gl->glGetIntegerv(GL_MAX_TEXTURE_COORDS, &textureCoordinates);
    gl->glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &colorAttachments);
    gl->glGetIntegerv(GL_MAX_SAMPLES, &samples);
    RenderCapabilities* capabilities = RenderCapabilities::GetInstance();
    capabilities->SetLimits(vertexAttributes, imageUnits, textureCoordinates, colorAttachments, samples);
    capabilities->SetVersion(CurrentString(GL_VERSION).constData());
    ClearGLErrors(gl);

    InitGLState();
    gl->glFrontFace(GL_CCW);
    // With the scissor test on, clears are cut to the scissor box too, so a pass that changes the
    // viewport has to set both, as RenderShadowMap does.
    gl->glEnable(GL_SCISSOR_TEST);

    Library::GetInstance()->CheckGraphicCard(this, flag);
    return true;
}

// Can be called again: ids already present are skipped, so only missing programs are loaded. A
// program that fails to load does not stop the loop; callers find out through FindShaderById.
void SceneGraph::LoadShaderPrograms()
{
    CreateShaderManager();
    glShaderManager* manager = GetShaderManager();
    if (manager == nullptr)
        return;
    const int major = RenderCapabilities::GetInstance()->GetMajorVersion();
    for (const ProgramFiles& files : kPrograms) {
        if (manager->FindShaderById(files.id) != nullptr)
            continue;
        const char* fragment = files.fragment != nullptr ? files.fragment : GetPbrFragmentShaderName(major);
        glShader* program = manager->LoadFromFile(shaderFolder + QLatin1String(files.vertex),
                                                  shaderFolder + QLatin1String(fragment), files.id);
        if (files.id == 0 && program != nullptr) {
            if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
                gl->glEnable(GL_VERTEX_PROGRAM_TWO_SIDE);
        }
    }
    surfacePassPrepared = false;
    CheckGLError(__FILE__, __LINE__);
}

void SceneGraph::UnloadShaderPrograms()
{
    if (!HasShaderManager())
        return;
    glShaderManager* manager = GetShaderManager();
    for (int id = 0; manager != nullptr && id <= 12; ++id)
        manager->FreeById(id);
}

// A real trial: loads the programs, looks for 0, 2, 3 and 4, then unloads. Programs loaded earlier
// go as well, so LoadShaderPrograms has to run after the probe.
void SceneGraph::ProbeShaderSupport(bool& ok)
{
    ok = false;
    if (!HasExtension(CurrentExtensions(), "GL_ARB_shader_objects"))
        return;
    LoadShaderPrograms();
    glShaderManager* manager = GetShaderManager();
    ok = manager != nullptr && manager->FindShaderById(0) != nullptr && manager->FindShaderById(2) != nullptr &&
         manager->FindShaderById(3) != nullptr && manager->FindShaderById(4) != nullptr;
    UnloadShaderPrograms();
}

// Once the extension is found, the trial ends by removing the programs and the shadow framebuffer,
// including any that existed before the call.
void SceneGraph::ProbeShadowFramebuffer(bool& ok)
{
    ok = false;
    if (!HasExtension(CurrentExtensions(), "GL_ARB_framebuffer_object"))
        return;
    LoadShaderPrograms();
    CreateShadowFramebuffer();
    ok = GetShadowFramebuffer() != nullptr;
    UnloadShaderPrograms();
    DeleteShadowFramebuffer();
}

void SceneGraph::ProbeFramebufferObject(bool& ok)
{
    ok = false;
    if (!HasExtension(CurrentExtensions(), "GL_ARB_framebuffer_object"))
        return;
    LoadShaderPrograms();
    if (auto* view = dynamic_cast<ViewBase*>(this))
        ok = view->CreateFrameBuffer(1, 1, GraphicOption::GetInstance()->GetSamples()) != nullptr;
    UnloadShaderPrograms();
}

void SceneGraph::ProbeVertexBufferObjects(bool& ok)
{
    ok = HasExtension(CurrentExtensions(), "GL_ARB_vertex_buffer_object");
}

bool SceneGraph::IsIntelGraphics() const
{
    return IsIntelVendor(CurrentString(GL_VENDOR));
}

bool SceneGraph::IsNonIntelGraphics() const
{
    return IsNonIntelDriver(CurrentString(GL_VENDOR), CurrentString(GL_RENDERER));
}

// Tries the sizes from 4096 down to 64 and keeps the first complete framebuffer. If none is
// complete, the shadow framebuffer stays null, and RenderShadowMap and BindShadowMap then do
// nothing.
void SceneGraph::CreateShadowFramebuffer()
{
    if (GetShadowFramebuffer() != nullptr)
        return;
    auto* view = dynamic_cast<ViewBase*>(this);
    if (view == nullptr || !view->MakeCurrent())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    QOpenGLFunctions* base = GetGLBaseFunctions();
    if (gl == nullptr || base == nullptr)
        return;
    const bool shadowAmbient = HasExtension(CurrentExtensions(), "GL_ARB_shadow_ambient");
    for (const int size : kShadowMapSizes) {
        auto* depth = new RenderTexture(Texture2DDescription(size, size, Texture2DDescription::kDepthComponent16));
        if (depth->GetTextureName() == 0) {
            delete depth;
            break;
        }
        gl->glBindTexture(GL_TEXTURE_2D, depth->GetTextureName());
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Outside the map the border reads as the farthest depth, so the comparison passes and
        // anything beyond the sides of the light's box counts as lit.
        const GLfloat border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        gl->glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // A lookup returns the result of comparing r with the stored depth rather than the depth
        // itself: at or before it is lit.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        // A failed comparison then gives 0.5 instead of 0, so a shadowed sample reads as half lit.
        if (shadowAmbient)
            gl->glTexParameterf(GL_TEXTURE_2D, kTextureCompareFailValue, 0.5f);
        gl->glBindTexture(GL_TEXTURE_2D, 0);

        std::unique_ptr<Framebuffer> framebuffer(view->CreateFramebuffer());
        if (framebuffer == nullptr) {
            delete depth;
            break;
        }
        framebuffer->SetDepthTexture(depth);
        framebuffer->Bind();
        framebuffer->ApplyAttachments();
        // The status is that of the framebuffer bound now, so it has to be read before Unbind. An
        // incomplete one is destroyed at the end of the turn and the next smaller size is tried.
        const GLenum status = base->glCheckFramebufferStatus(GL_FRAMEBUFFER);
        Framebuffer::Unbind();
        if (status == GL_FRAMEBUFFER_COMPLETE) {
            GetGLResources().shadowFramebuffer = std::move(framebuffer);
            break;
        }
    }
    CheckGLError(__FILE__, __LINE__);
    ClearGLErrors(gl);
}

void SceneGraph::DeleteShadowFramebuffer()
{
    if (glResources != nullptr)
        glResources->shadowFramebuffer.reset();
}

// Does not make a context current itself, so that is left to the caller. The path is cleared with
// the background texture so that the two stay in step.
void SceneGraph::ReleaseGLObjects()
{
    if (glResources == nullptr)
        return;
    DeleteShadowFramebuffer();
    glResources->backgroundTexture.reset();
    glResources->backgroundTexturePath.clear();
    glResources->environmentMap.reset();
    glResources->prefilteredEnvironmentMap.reset();
}

// RenderShadowMap and BindShadowMap both take their matrices from here; if the two differed,
// lookups would miss the depths that were drawn.
void SceneGraph::GetShadowMatrices(mat4& projection, mat4& view) const
{
    // The box is 3000 units wide, about 0.73 units per texel at size 4096 and 47 at 64. Depth runs
    // from 2000 to 7000 in front of the eye, so the light's distance from the centre has to lie
    // between them for the centre to be covered.
    projection = Mat4Ortho(-1500.0f, 1500.0f, -1500.0f, 1500.0f, 2000.0f, 7000.0f);
    const vec3 center = GetAvatarCenter();
    const Light* light = FindShadowLight();
    // The light's position is an offset from the avatar's centre, so the shadow box follows the
    // avatar.
    const vec3 eye = (light != nullptr ? light->GetPosition() : vec3(0.0f, 0.0f, 0.0f)) + center;
    view = Mat4LookAt(eye, center, vec3(0.0f, 1.0f, 0.0f));
}

// Draws into the framebuffer the caller has bound: the shadow framebuffer is only asked for its
// depth texture, whose size sets the viewport.
void SceneGraph::RenderShadowMap()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Texture* depthTexture = nullptr;
    if (Framebuffer* shadowFramebuffer = GetShadowFramebuffer())
        shadowFramebuffer->GetDepthTexture(depthTexture);
    const auto* depth = dynamic_cast<RenderTexture*>(depthTexture);
    if (gl == nullptr || depth == nullptr || FindShadowLight() == nullptr)
        return;
    gl->glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glEnable(GL_ALPHA_TEST);
    // Fragments with an alpha of 0.1 or less write no depth and so cast no shadow.
    gl->glAlphaFunc(GL_GREATER, 0.1f);
    gl->glDisable(GL_CULL_FACE);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, so that a surface does not shadow itself
    // through rounding.
    gl->glPolygonOffset(2.5f, 10.0f);
    gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

    gl->glViewport(0, 0, depth->GetWidth(), depth->GetHeight());
    // glClear obeys the scissor box: one smaller than the map would leave old depths outside it.
    gl->glScissor(0, 0, depth->GetWidth(), depth->GetHeight());
    gl->glClearDepth(1.0);
    gl->glClear(GL_DEPTH_BUFFER_BIT);

    mat4 projection;
    mat4 view;
    GetShadowMatrices(projection, view);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadMatrixf(projection.m);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadMatrixf(view.m);
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTree(simulationRoot, 4, nullptr);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glPopAttrib();
}

bool SceneGraph::BindShadowMap(bool stereo, bool leftEye)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Texture* depthTexture = nullptr;
    if (Framebuffer* shadowFramebuffer = GetShadowFramebuffer())
        shadowFramebuffer->GetDepthTexture(depthTexture);
    const auto* depth = dynamic_cast<RenderTexture*>(depthTexture);
    if (gl == nullptr || depth == nullptr)
        return true;
    const RenderCapabilities* capabilities = RenderCapabilities::GetInstance();
    mat4 projection;
    mat4 view;
    GetShadowMatrices(projection, view);
    // Eye coordinates back to the world, then into the light's clip space,
    // then into [0, 1]: the shaders read it as the last texture matrix.
    const mat4 cameraWorld =
        currentCamera != nullptr ? Mat4InverseRigid(currentCamera->GetEyeViewMatrix(stereo, leftEye)) : Mat4Identity();
    gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(capabilities->GetMaxTextureCoordinates() - 1));
    gl->glMatrixMode(GL_TEXTURE);
    gl->glLoadIdentity();
    // Each call multiplies on the right, so the last one acts first: eye to world, light view,
    // projection, then half scale and half shift, which takes −1 to 0, 0 to 0.5 and 1 to 1.
    gl->glTranslatef(0.5f, 0.5f, 0.5f);
    gl->glScalef(0.5f, 0.5f, 0.5f);
    gl->glMultMatrixf(projection.m);
    gl->glMultMatrixf(view.m);
    gl->glMultMatrixf(cameraWorld.m);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(capabilities->GetShadowMapUnit()));
    gl->glBindTexture(GL_TEXTURE_2D, depth->GetTextureName());
    gl->glActiveTexture(GL_TEXTURE0);
    CheckGLError(__FILE__, __LINE__);
    return true;
}

bool SceneGraph::UnbindShadowMap()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return true;
    // The shadow unit lies above the fixed-function units: it is only ever
    // bound, never enabled.
    gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(RenderCapabilities::GetInstance()->GetShadowMapUnit()));
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    CheckGLError(__FILE__, __LINE__);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glDisable(GL_TEXTURE_2D);
    CheckGLError(__FILE__, __LINE__);
    return true;
}

// A window larger than the fixed size in both directions gets exactly that size. width is input as
// well as output and is not compared with windowWidth further down, so it should fit the window on
// entry.
void SceneGraph::FitRenderSize(float& width, float& height, float windowWidth, float windowHeight) const
{
    const float w = fixedRenderWidth;
    const float h = fixedRenderHeight;
    if (windowWidth > w && windowHeight > h) {
        width = w;
        height = h;
        return;
    }
    if (width == w && height == h)
        return;
    if (w <= 0.0f || h <= 0.0f)
        return;
    // Keeps the incoming width and derives the height from the fixed ratio. For a fixed 1920 ×
    // 1080, a width of 1280 in a window 600 high gives 720, too tall, so the height becomes 600
    // and the width about 1067.
    height = h / w * width;
    if (height > windowHeight) {
        height = windowHeight;
        width = w / h * windowHeight;
    }
}

} // namespace Quilvane
