// The scene graph's render pass: fixed OpenGL state, clearing, the
// background, the shaded passes of the scene tree with lights and shadows,
// the ground plane, the frame overlay and the two stereo modes.
#include <algorithm>
#include <cmath>

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLTexture>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/GL/SceneGraphGLResources.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/Framebuffer.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Pass codes of the scene tree.
constexpr int kTransparentPass = 1;
// DrawTree hands this code on to DrawShapes unchanged. Light markers and camera glyphs are drawn
// under it alone, so the transparent pass does not draw them a second time.
constexpr int kOpaquePass = 3;

// The id DrawFitMapAvatarDepth looks up; the program found takes its one colour from the vRGBA
// uniform.
constexpr int kSolidColorProgram = 12;
// Of the environment light's intensity, the share that lights from the eye
// when no shader draws.
constexpr float kFrontLightShare = 0.7f;

// The frame outline in the theme's colour; light grey when the theme's text
// is no colour.
QColor GetFrameOverlayColor()
{
    const QColor color(ColorAndStyleSheet::GetInstance()->GetFrameOverlayColor());
    return color.isValid() ? color : QColor(204, 204, 204);
}

// Binds a texture of the target on the unit; the active unit returns to 0.
void BindOnUnit(QOpenGLFunctions_2_1* gl, int unit, GLenum target, GLuint name)
{
    // glBindTexture acts on the active unit, so the unit has to be selected first. A name of 0
    // unbinds the target, which is how RenderScene lets go of its maps at the end of a view.
    gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gl->glBindTexture(target, name);
    gl->glActiveTexture(GL_TEXTURE0);
}

// This is the option only. Whether a shader manager exists is a separate question, so code that
// looks up a program also asks HasShaderManager.
bool AreShadersOn()
{
    return GraphicOption::GetInstance()->GetUseShader();
}

// A null target means the context's default framebuffer. Its name is asked for rather than taken
// as 0, because a Qt widget may itself draw into a framebuffer object.
void BindTarget(QOpenGLFramebufferObject* frameBuffer)
{
    if (frameBuffer != nullptr) {
        frameBuffer->bind();
        return;
    }
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GetDefaultFramebufferName());
}

// A directional light from the eye, whatever the camera's pose: white
// scaled by the intensity (at most 1), no specular.
void ApplyFrontLight(QOpenGLFunctions_2_1* gl, int index, float intensity)
{
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(index);
    // The clamp comes before the share: an intensity of 0.5 gives 0.35 for each channel, and 1 or
    // 3 both give 0.7.
    const float share = std::clamp(intensity, 0.0f, 1.0f) * kFrontLightShare;
    const GLfloat diffuse[4] = {share, share, share, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The fourth component of 0 makes this a direction, not a place: the light comes along +z,
    // from the viewer's side.
    const GLfloat towardsEye[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    // OpenGL transforms a light position by the modelview matrix current at the glLightfv call.
    // Under the identity the direction stays fixed to the eye; under the view matrix it would turn
    // with the scene.
    gl->glLoadIdentity();
    gl->glEnable(light);
    gl->glLightfv(light, GL_POSITION, towardsEye);
    gl->glLightfv(light, GL_DIFFUSE, diffuse);
    gl->glLightfv(light, GL_SPECULAR, none);
    gl->glLightfv(light, GL_AMBIENT, none);
    gl->glPopMatrix();
}

// The corners run counterclockwise for left < right and bottom < top. Colour, blending and
// matrices are whatever the caller has set.
void DrawQuad(QOpenGLFunctions_2_1* gl, float left, float right, float bottom, float top, float z)
{
    gl->glBegin(GL_QUADS);
    gl->glVertex3f(left, bottom, z);
    gl->glVertex3f(right, bottom, z);
    gl->glVertex3f(right, top, z);
    gl->glVertex3f(left, top, z);
    gl->glEnd();
}

} // namespace

// Says that shadows are wanted, not that a shadow map exists. Code that reads the map also checks
// that GetShadowFramebuffer is not null.
bool SceneGraph::AreShadowsOn() const
{
    const GraphicOption* options = GraphicOption::GetInstance();
    return options->GetViewShadow() && options->GetUseShader() && FindShadowLight() != nullptr;
}

// Premultiplying turns (0.8, 0.4, 0.2, 0.5) into (0.4, 0.2, 0.1, 0.5). The transparent colour is
// all zeros, so it comes out the same either way.
vec4 SceneGraph::ComputeClearColor(const vec4& background, bool transparent, bool premultiply)
{
    vec4 color = transparent ? vec4(0.0f, 0.0f, 0.0f, 0.0f) : background;
    if (premultiply) {
        color.x *= color.w;
        color.y *= color.w;
        color.z *= color.w;
    }
    return color;
}

// Fits the fixed render size into the window without changing its aspect ratio. A render size of
// 800 x 600 centred in a 1000 x 800 window gives 800 x 600 at (100, 100).
QRect SceneGraph::ComputeViewRect(int windowWidth, int windowHeight, bool fixedSize, float renderWidth,
                                  float renderHeight, bool center)
{
    // A render size of zero or less falls back to the whole window, which also keeps the divisions
    // below from dividing by zero.
    if (!fixedSize || renderWidth <= 0.0f || renderHeight <= 0.0f)
        return QRect(0, 0, windowWidth, windowHeight);
    const float ww = static_cast<float>(windowWidth);
    const float wh = static_cast<float>(windowHeight);
    float width = ww;
    float height = wh;
    // With room to spare in both directions the view keeps its own size; it is not enlarged to
    // fill the window.
    if (ww > renderWidth && wh > renderHeight) {
        width = renderWidth;
        height = renderHeight;
    } else if (ww != renderWidth || wh != renderHeight) {
        // The full window width is tried first, and the full height if that is too tall. For 800 x
        // 600 in a 1000 x 400 window the height would be 750, so the view becomes 400 high and 533
        // wide.
        height = renderHeight / renderWidth * ww;
        if (height > wh) {
            height = wh;
            width = renderWidth / renderHeight * wh;
        }
    }
    const float x = center ? (ww - width) * 0.5f : 0.0f;
    const float y = center ? (wh - height) * 0.5f : 0.0f;
    // The casts drop the fraction, so an offset of 233.33 becomes 233 and the rectangle does not
    // grow past the window.
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
}

void SceneGraph::InitGLState()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // A starting value only: the single-view branch of Render sets its own clear colour each
    // frame, while the stereo branches clear with the colour that is current.
    const vec4 clear = transparentBackground ? vec4(1.0f, 1.0f, 1.0f, 0.0f) : backgroundColor;
    gl->glClearColor(clear.x, clear.y, clear.z, clear.w);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Both faces of a surface are drawn. DrawGroundQuad turns culling on for itself and puts this
    // state back through the attribute stack.
    gl->glDisable(GL_CULL_FACE);
    gl->glEnable(GL_BLEND);
    // Premultiplied colours already contain their alpha, so the source factor must be one. With
    // GL_SRC_ALPHA a half-transparent 0.5 would be multiplied again, to 0.25.
    if (AreShadersOn() && GraphicOption::GetInstance()->GetUsePremultipliedAlpha())
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ApplyLitDrawingState(gl);
}

void SceneGraph::RenderToScreen(int width, int height, bool stereo, bool quadBuffer)
{
    Render(width, height, stereo, quadBuffer, nullptr);
}

void SceneGraph::Render(int width, int height, bool stereo, bool quadBuffer, QOpenGLFramebufferObject* frameBuffer)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Checked every frame, so a change of the shader option takes hold at the next one. It comes
    // before the shadow map and the views, which draw with the programs.
    if (AreShadersOn())
        LoadShaderPrograms();
    else
        UnloadShaderPrograms();

    // The shadow map is drawn once per frame, before any view, and both eyes of a stereo frame
    // read the same map.
    if (AreShadowsOn()) {
        CreateShadowFramebuffer();
        if (Framebuffer* shadowFramebuffer = GetShadowFramebuffer()) {
            shadowFramebuffer->Bind();
            shadowFramebuffer->ApplyAttachments();
            RenderShadowMap();
            Framebuffer::Unbind();
        }
    } else {
        // With shadows off the framebuffer is given up here, during rendering, rather than kept
        // until the scene graph goes.
        DeleteShadowFramebuffer();
    }

    // The clears are inside this block as well: with no root, no children or no camera, nothing
    // here touches the target.
    if (simulationRoot != nullptr && !simulationRoot->GetChildren().empty() && currentCamera != nullptr) {
        if (showcaseCamera) {
            const vec3 center = GetAvatarCenter();
            // The pose is set afresh each frame before the turn, so the rotation of 0.7 does not
            // add up over frames. Any other change to the camera's position or orientation is
            // overwritten.
            currentCamera->SetPosition(vec3(0.0f, 1300.0f, center.z + 3600.0f));
            currentCamera->SetOrientation(vec3(1.0f, 0.0f, 0.0f), -0.08f);
            currentCamera->RotateAroundPivot(0.7f, center, vec3(0.0f, 1.0f, 0.0f));
        }
        if (stereo && quadBuffer) {
            // Each eye has a back buffer of its own, so colour and depth are both cleared before
            // each view. GL_BACK is selected again afterwards for later drawing.
            gl->glDrawBuffer(GL_BACK_LEFT);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            RenderView(width, height, stereo, quadBuffer, true, frameBuffer);
            gl->glDrawBuffer(GL_BACK_RIGHT);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            RenderView(width, height, stereo, quadBuffer, false, frameBuffer);
            gl->glDrawBuffer(GL_BACK);
        } else if (stereo) {
            BindTarget(frameBuffer);
            // A framebuffer object has no back buffer to select.
            if (frameBuffer == nullptr && GetDefaultFramebufferName() == 0)
                gl->glDrawBuffer(GL_BACK);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            RenderView(width, height, stereo, quadBuffer, true, frameBuffer);
            // Only depth is cleared between the eyes. The left image must stay in the colour
            // buffer for the right one to be added to it, while the left eye's depths would
            // wrongly hide parts of the right view.
            gl->glClear(GL_DEPTH_BUFFER_BIT);
            RenderView(width, height, stereo, quadBuffer, false, frameBuffer);
        } else {
            BindTarget(frameBuffer);
            const GraphicOption* options = GraphicOption::GetInstance();
            // The stored colour stays as it is; only the clear is premultiplied.
            const vec4 clear = ComputeClearColor(backgroundColor, transparentBackground,
                                                 options->GetUseShader() && options->GetUsePremultipliedAlpha());
            gl->glClearColor(clear.x, clear.y, clear.z, clear.w);
            gl->glClearDepth(1.0);
            const QRect rect = ComputeViewRect(width, height, fixedRenderSize, fixedRenderWidth, fixedRenderHeight,
                                               centerFixedSizeView);
            currentCamera->SetViewport(rect.x(), rect.y(), rect.width(), rect.height());
            // The projection has to be in place before the background image, which is drawn in eye
            // space at the near plane. RenderView sets the same viewport and projection again for
            // the scene.
            currentCamera->ApplyProjection(false, false, true);
            // glClear is not limited by the viewport, so the margins beside a fixed-size view get
            // the clear colour too.
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl->glMatrixMode(GL_MODELVIEW);
            gl->glLoadIdentity();
            // Drawn after the clear and before the scene, so that the scene covers it. A
            // transparent background leaves the image out, as it would fill in the alpha of 0.
            if (!transparentBackground)
                DrawBackgroundImage();
            RenderView(width, height, false, false, true, frameBuffer);
            // Comes last so that the frame and its mask lie over the finished view; the stereo
            // branches draw no overlay.
            DrawFrameOverlay();
        }
    }

    const RenderCapabilities* capabilities = RenderCapabilities::GetInstance();
    if (capabilities->GetMaxTextureImageUnits() > 0) {
        // Both targets of this unit are released, so a texture bound there during the frame does
        // not carry over into later drawing in the same context.
        gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(capabilities->GetSeamPuckeringNormalUnit()));
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glBindTexture(GL_TEXTURE_RECTANGLE, 0);
        gl->glActiveTexture(GL_TEXTURE0);
    }
}

void SceneGraph::RenderView(int width, int height, bool stereo, bool quadBuffer, bool leftEye,
                            QOpenGLFramebufferObject* frameBuffer)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || currentCamera == nullptr)
        return;
    // Stereo without quad buffers puts both eyes into one image, told apart by colour: the left
    // writes red, the right green and blue. Both write alpha.
    const bool anaglyph = stereo && !quadBuffer;
    if (anaglyph) {
        if (leftEye)
            gl->glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
        else
            gl->glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    const QRect rect =
        ComputeViewRect(width, height, fixedRenderSize, fixedRenderWidth, fixedRenderHeight, centerFixedSizeView);
    currentCamera->SetViewport(rect.x(), rect.y(), rect.width(), rect.height());
    currentCamera->ApplyProjection(stereo, leftEye, true);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    // The view matrix stays on the modelview stack for the whole view; DrawTree multiplies each
    // node's world matrix onto it.
    currentCamera->ApplyViewMatrix(stereo, leftEye, true);

    const bool shadows = AreShadowsOn() && GetShadowFramebuffer() != nullptr;
    if (shadows)
        BindShadowMap(stereo, leftEye);
    // The quad-buffer branch of Render binds no target itself, so the binding has to be made here
    // before the scene is drawn.
    BindTarget(frameBuffer);
    RenderScene(width, height);
    surfacePassPrepared = true;
    if (shadows)
        UnbindShadowMap();
    // glClear obeys the colour mask as well, so a mask left in place would keep some channels of
    // the next frame from being cleared.
    if (anaglyph)
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneGraph::RenderScene(int width, int height)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    glShader* program = nullptr;
    // Without shaders or a manager the program stays null, and everything below then takes the
    // fixed-function path.
    if (AreShadersOn() && HasShaderManager())
        program = GetShaderManager()->FindShaderById(cartoonRendering ? 2 : 0);
    const bool shadows = AreShadowsOn() && GetShadowFramebuffer() != nullptr;
    const GraphicOption* options = GraphicOption::GetInstance();
    const RenderCapabilities* capabilities = RenderCapabilities::GetInstance();

    // Must come before the scene: the depth it lays down is what the later drawing is tested
    // against.
    DrawFitMapAvatarDepth();

    // The maps bound for this view, unbound again at its end.
    const GLuint ambientOcclusion = program != nullptr ? GetAmbientOcclusionTexture() : 0;
    const CubeMapTexture* environmentMap = GetEnvironmentMap();
    const CubeMapTexture* prefilteredEnvironmentMap = GetPrefilteredEnvironmentMap();
    // A map whose texture name is 0 counts as missing. The result is kept in a flag so that the
    // unbinding at the end matches the binding exactly.
    const bool diffuseEnvironment =
        program != nullptr && environmentMap != nullptr && environmentMap->GetTextureName() != 0;
    const bool specularEnvironment =
        program != nullptr && prefilteredEnvironmentMap != nullptr && prefilteredEnvironmentMap->GetTextureName() != 0;
    if (program != nullptr) {
        program->Begin();
        program->SetUniform1i("bUseLight", 1);
        program->SetUniform1i("bUseDoubleSidedLighting", doubleSidedLighting ? 1 : 0);
        program->SetUniform1i("bUsePreMultipliedAlpha", options->GetUsePremultipliedAlpha() ? 1 : 0);
        program->BindShadowMap(shadows);
        // The near and far values after the colons serve only when there is no camera.
        program->SetUniform1f("cameraNear", currentCamera != nullptr ? currentCamera->GetNear() : 10.0f);
        program->SetUniform1f("cameraFar", currentCamera != nullptr ? currentCamera->GetFar() : 100000.0f);
        program->SetUniform2f("m_ScreenSize", static_cast<float>(width), static_cast<float>(height));
        // Each sampler type keeps a unit of its own even while unused: one
        // unit read as two types makes the driver refuse the draw.
        program->SetUniform1i("sAmbientOcclusionMap", capabilities->GetAmbientOcclusionUnit());
        // Uniform values stay in a program from one frame to the next, so each use flag is first
        // set to 0 and raised only once its map is bound.
        program->SetUniform1i("bUseAmbientOcclusion", 0);
        if (ambientOcclusion != 0) {
            BindOnUnit(gl, capabilities->GetAmbientOcclusionUnit(), GL_TEXTURE_2D, ambientOcclusion);
            program->SetUniform1i("bUseAmbientOcclusion", 1);
        }
        program->SetUniform1i("sDiffuseEnvironmentMap", capabilities->GetEnvironmentUnit());
        program->SetUniform1i("bUseDiffuseEnvironmentMap", 0);
        program->SetUniform1i("sSpecularEnvironmentMap", capabilities->GetPrefilteredEnvironmentUnit());
        program->SetUniform1i("bUseSpecularEnvironmentMap", 0);
        program->ApplyTextureSlots();
        const mat4 cameraWorld = currentCamera != nullptr ? currentCamera->GetPose() : Mat4Identity();
        program->SetUniformMatrix4fv("matCameraWorld", 1, false, cameraWorld.m);
        LightProperties* lighting = Library::GetInstance()->GetLightProperties();
        // Without light properties the angle is 0 and the intensity scale 1.
        program->SetUniform1f("m_EnvironmentAngle",
                              lighting != nullptr ? static_cast<float>(lighting->GetAngle()) : 0.0f);
        program->SetUniform1f("m_EnvironmentLightIntensityScale",
                              lighting != nullptr ? static_cast<float>(lighting->GetIntensity()) : 1.0f);
        if (diffuseEnvironment) {
            BindOnUnit(gl, capabilities->GetEnvironmentUnit(), GL_TEXTURE_CUBE_MAP, environmentMap->GetTextureName());
            program->SetUniform1i("bUseDiffuseEnvironmentMap", 1);
        }
        if (specularEnvironment) {
            BindOnUnit(gl, capabilities->GetPrefilteredEnvironmentUnit(), GL_TEXTURE_CUBE_MAP,
                       prefilteredEnvironmentMap->GetTextureName());
            program->SetUniform1i("bUseSpecularEnvironmentMap", 1);
        }
    }

    if (simulationRoot != nullptr) {
        // Runs without a program too, since it also sets the fixed-function lights. It comes
        // before both tree passes so that they share the same lights.
        SetLightUniforms(program);
        DrawTree(simulationRoot, kOpaquePass, program);
        // The ground plane and what follows it are drawn unlit; the flag goes back to 1 before the
        // transparent pass.
        if (program != nullptr)
            program->SetUniform1i("bUseLight", 0);
        if (shadows && showGroundPlane)
            DrawGroundQuad();
        if (IsGridShown()) {
            // The grid is drawn with the program switched off. The uniforms set above belong to
            // the program and are still there after Begin.
            if (program != nullptr)
                program->End();
            DrawGrid();
            if (program != nullptr)
                program->Begin();
        }
        if (program != nullptr)
            program->SetUniform1i("bUseLight", 1);
        // Transparent surfaces are hidden by opaque ones but write no depth, so they do not block
        // each other whatever order they come in. The attribute stack restores the depth mask
        // afterwards.
        gl->glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthMask(GL_FALSE);
        DrawTree(simulationRoot, kTransparentPass, program);
        if (AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar())
            avatars->DrawTransparentItems(program);
        gl->glPopAttrib();
    }

    if (program != nullptr) {
        // The use flags are lowered while the program is still current, before End.
        if (ambientOcclusion != 0) {
            BindOnUnit(gl, capabilities->GetAmbientOcclusionUnit(), GL_TEXTURE_2D, 0);
            program->SetUniform1i("bUseAmbientOcclusion", 0);
        }
        if (diffuseEnvironment) {
            BindOnUnit(gl, capabilities->GetEnvironmentUnit(), GL_TEXTURE_CUBE_MAP, 0);
            program->SetUniform1i("bUseDiffuseEnvironmentMap", 0);
        }
        if (specularEnvironment) {
            BindOnUnit(gl, capabilities->GetPrefilteredEnvironmentUnit(), GL_TEXTURE_CUBE_MAP, 0);
            program->SetUniform1i("bUseSpecularEnvironmentMap", 0);
        }
        program->End();
    }
}

void SceneGraph::DrawFitMapAvatarDepth()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Library* library = Library::GetInstance();
    const Controller* cloth = library->GetClothController();
    AvatarManagerBase* avatars = library->GetAvatar();
    Transformer3D* avatarRoot = avatars != nullptr ? avatars->GetCurrentAvatarRoot() : nullptr;
    // In an ordinary frame the function ends here; it draws only while a fit map image is being
    // captured and there is an avatar.
    if (gl == nullptr || cloth == nullptr || !cloth->IsCapturingFitMapImage() || avatarRoot == nullptr)
        return;
    glShader* solid = nullptr;
    if (AreShadersOn() && HasShaderManager())
        solid = GetShaderManager()->FindShaderById(kSolidColorProgram);
    // Saves blending, lighting, current colour and colour mask together, so the one glPopAttrib
    // below undoes every change, whichever branch was taken.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Black under (zero, one − source colour) leaves the colour as it is:
    // only the depth is written.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    gl->glDisable(GL_LIGHTING);
    gl->glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    if (solid != nullptr) {
        solid->Begin();
        solid->SetUniform4f("vRGBA", 0.0f, 0.0f, 0.0f, 1.0f);
    } else {
        // Fixed-function meshes set their own colours: keep the colour out.
        gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    // Starting below the scene root works because DrawTree uses world matrices, which already hold
    // the parents' transforms. Visibility is checked from the avatar root downwards only.
    DrawTree(avatarRoot, kOpaquePass, solid);
    if (solid != nullptr)
        solid->End();
    gl->glPopAttrib();
}

void SceneGraph::SetLightUniforms(glShader* program)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Lights of an earlier frame that are gone must not keep shining.
    GLint available = Light::kMaxDrawnLights;
    // The driver's limit replaces the starting value, and every light up to it is switched off,
    // not just those used last time.
    gl->glGetIntegerv(GL_MAX_LIGHTS, &available);
    for (GLint i = 0; i < available; ++i)
        gl->glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    // Counts the slots filled so far. Lights that are off take none: on, off, on fills slots 0 and
    // 1 and gives a uLightCount of 2.
    int count = 0;
    int shadowIndex = -1;
    if (simulationRoot != nullptr) {
        // Only direct children of the root give light. A light deeper in the tree still gets its
        // marker from DrawTree.
        for (Transformer* child : simulationRoot->GetChildren()) {
            const auto* light = dynamic_cast<Light*>(child);
            if (light == nullptr || !light->IsOn())
                continue;
            // The environment light is not in use: with a shader it lights
            // through the environment maps. Without one nothing would take
            // its share, and the rigs' one high light leaves every upright
            // surface dim: it shines from the eye instead.
            if (!light->IsUse()) {
                if (program == nullptr && dynamic_cast<const EnvironmentLight*>(light) != nullptr && count < available)
                    ApplyFrontLight(gl, count++, light->GetIntensity());
                continue;
            }
            if (count >= available)
                continue;
            light->ApplyToGL(count, currentCamera);
            // The materials' reflection colour is in the shader's units;
            // under a light's specular colour it washes every lit surface
            // to the same grey. A shader finds the OpenGL defaults.
            const GLfloat specular = program == nullptr || count > 0 ? 0.0f : 1.0f;
            const GLfloat reflected[4] = {specular, specular, specular, 1.0f};
            // Set after ApplyToGL so that this specular value is the one that stands.
            gl->glLightfv(GL_LIGHT0 + static_cast<GLenum>(count), GL_SPECULAR, reflected);
            // If several lights cast shadows, the last one given a slot is used; -1 tells the
            // shader that there is none.
            if (light->IsShadow())
                shadowIndex = count;
            ++count;
        }
    }
    if (program != nullptr) {
        program->SetUniform1i("uLightCount", count);
        program->SetUniform1i("uShadowLightIndex", shadowIndex);
    }
}

void SceneGraph::DrawTree(Transformer* node, int pass, glShader* program)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // An invisible node hides its whole subtree, because the return comes before the children are
    // visited. The edit-mode test below works the same way.
    if (node == nullptr || gl == nullptr || !node->IsVisible())
        return;
    auto* node3D = dynamic_cast<Transformer3D*>(node);
    if (node3D != nullptr && node3D->IsHiddenInEditMode())
        return;
    // Children are drawn before any matrix of this node is pushed, so the matrix stack does not
    // get deeper with the tree.
    for (Transformer* child : node->GetChildren())
        DrawTree(child, pass, program);
    if (node3D == nullptr)
        return;
    // A shown light draws its marker with the opaque geometry; it casts no
    // shadow.
    if (auto* light = dynamic_cast<Light*>(node3D); light != nullptr && pass == kOpaquePass) {
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glPushMatrix();
        // The world matrix is complete in itself and goes straight onto the view matrix.
        // Multiplied onto a parent's matrix it would apply the parent's transform twice.
        gl->glMultMatrixf(node3D->GetWorldMatrix().m);
        light->DrawMarker(program);
        gl->glPopMatrix();
    }
    if (const auto* camera = dynamic_cast<const Camera*>(node3D); camera != nullptr && pass == kOpaquePass)
        camera->DrawGlyph(program, AreShadowsOn() && GetShadowFramebuffer() != nullptr);
    if (node3D->GetSceneObjects().empty())
        return;
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(node3D->GetWorldMatrix().m);
    // A null program tells the shapes to draw without a shader.
    node3D->DrawShapes(pass, program != nullptr ? program->GetProgram() : nullptr, false);
    gl->glPopMatrix();
}

void SceneGraph::DrawBackgroundImage()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Without an image there is nothing to draw: a plain quad would hide the
    // background colour.
    if (gl == nullptr || !showBackgroundImage || backgroundImage == nullptr || currentCamera == nullptr)
        return;
    const QString path = backgroundImage->GetFilePath();
    SceneGraphGLResources& resources = GetGLResources();
    std::unique_ptr<QOpenGLTexture>& backgroundTexture = resources.backgroundTexture;
    QString& backgroundTexturePath = resources.backgroundTexturePath;
    // The image is read again only when the path changes, so new contents under the same path go
    // unnoticed. A file that cannot be read leaves the texture null and is tried again at the next
    // draw.
    if (backgroundTexture == nullptr || backgroundTexturePath != path) {
        backgroundTexture.reset();
        backgroundTexturePath = path;
        const QImage image(path);
        if (!image.isNull()) {
            // QImage stores its top row first while OpenGL takes the first row as the bottom, so
            // the image is flipped for texture coordinate 0 to mean the bottom edge.
            backgroundTexture = std::make_unique<QOpenGLTexture>(image.mirrored());
            // Clamping keeps filtering at the border from mixing in pixels of the opposite edge.
            backgroundTexture->setWrapMode(QOpenGLTexture::ClampToEdge);
        }
    }
    if (backgroundTexture == nullptr)
        return;

    gl->glActiveTexture(GL_TEXTURE0);
    gl->glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    // Without depth writes the image cannot hide anything, although it lies nearer than the scene.
    gl->glDepthMask(GL_FALSE);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_TEXTURE_2D);
    backgroundTexture->bind(0);
    // The texture matrix must be the identity for coordinates 0 to 1 to span the image exactly.
    // The attribute stack does not save it, so it stays the identity afterwards.
    gl->glMatrixMode(GL_TEXTURE);
    gl->glLoadIdentity();
    gl->glMatrixMode(GL_MODELVIEW);

    float left = -currentCamera->GetHalfWidth();
    float right = currentCamera->GetHalfWidth();
    float bottom = -currentCamera->GetHalfHeight();
    float top = currentCamera->GetHalfHeight();
    if (customBackgroundRectangle) {
        // The custom rectangle is stored as left, right, top, bottom: top comes before bottom.
        left = backgroundRectangle[0];
        right = backgroundRectangle[1];
        top = backgroundRectangle[2];
        bottom = backgroundRectangle[3];
    }
    const float scale = currentCamera->GetViewScale();
    const float shiftX = currentCamera->GetFilmShiftX();
    const float shiftY = currentCamera->GetFilmShiftY();
    // Scale first, then shift: edges of -10 and 10 with a scale of 0.5 and a shift of 2 become -3
    // and 7. A custom rectangle goes through the same steps.
    left = left * scale + shiftX;
    right = right * scale + shiftX;
    bottom = bottom * scale + shiftY;
    top = top * scale + shiftY;
    // Just beyond the near plane, so the quad is not clipped away: a near distance of 10 puts it
    // at -10.0001.
    const float z = -currentCamera->GetNear() - 0.0001f;
    // White leaves the image's colours as they are when the texture is multiplied by the current
    // colour.
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    gl->glBegin(GL_QUADS);
    gl->glTexCoord2f(0.0f, 0.0f);
    gl->glVertex3f(left, bottom, z);
    gl->glTexCoord2f(1.0f, 0.0f);
    gl->glVertex3f(right, bottom, z);
    gl->glTexCoord2f(1.0f, 1.0f);
    gl->glVertex3f(right, top, z);
    gl->glTexCoord2f(0.0f, 1.0f);
    gl->glVertex3f(left, top, z);
    gl->glEnd();
    backgroundTexture->release(0);
    gl->glPopAttrib();
}

void SceneGraph::DrawGroundQuad()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glDisable(GL_LIGHTING);
    // With groundNearZ greater than groundFarZ the corners run counterclockwise seen from above,
    // so the ground vanishes when viewed from below.
    gl->glEnable(GL_CULL_FACE);
    gl->glCullFace(GL_BACK);
    gl->glEnable(GL_BLEND);
    // RenderScene calls this with its program still active, and that program decides what shows.
    // An alpha of 0 would by itself add nothing under ordinary alpha blending.
    gl->glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    gl->glBegin(GL_QUADS);
    gl->glNormal3f(0.0f, 1.0f, 0.0f);
    gl->glTexCoord2f(0.0f, 0.0f);
    gl->glVertex3f(-groundHalfWidth, groundHeight, groundNearZ);
    gl->glTexCoord2f(1.0f, 0.0f);
    gl->glVertex3f(groundHalfWidth, groundHeight, groundNearZ);
    gl->glTexCoord2f(1.0f, 1.0f);
    gl->glVertex3f(groundHalfWidth, groundHeight, groundFarZ);
    gl->glTexCoord2f(0.0f, 1.0f);
    gl->glVertex3f(-groundHalfWidth, groundHeight, groundFarZ);
    gl->glEnd();
    gl->glPopAttrib();
}

void SceneGraph::DrawFrameOverlay()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || currentCamera == nullptr || !currentCamera->IsResolutionGateOn())
        return;
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    // The overlay is laid out in eye space, so the view matrix is put aside until the end of the
    // function.
    gl->glLoadIdentity();
    gl->glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthMask(GL_FALSE);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);

    const float centerX = currentCamera->GetFilmShiftX();
    const float centerY = currentCamera->GetFilmShiftY();
    const float halfHeight = currentCamera->GetHalfHeight();
    // The frame takes the camera's full half height and gets its width from the aspect: 16 to 9
    // with a half height of 9 gives a half width of 16. A zero second value gives a square.
    const float halfWidth = frameAspect[1] != 0.0f ? halfHeight * frameAspect[0] / frameAspect[1] : halfHeight;
    const float z = -currentCamera->GetNear() - 0.0001f;
    const float left = centerX - halfWidth;
    const float right = centerX + halfWidth;
    const float bottom = centerY - halfHeight;
    const float top = centerY + halfHeight;
    if (currentCamera->IsGateMaskOn()) {
        // The view scale applies to the visible area, not to the frame. With a half height of 8, a
        // scale of 1.25 and no shift, the view reaches 10 and leaves a strip from 8 to 10 above
        // the frame.
        const float scale = currentCamera->GetViewScale();
        const float viewX = currentCamera->GetHalfWidth() * scale;
        const float viewY = currentCamera->GetHalfHeight() * scale;
        // Half-transparent grey dims the surroundings without hiding them. The regions meet
        // without overlapping, so no part is dimmed twice.
        gl->glColor4f(0.45f, 0.45f, 0.45f, 0.5f);
        // The eight regions around the frame: left column, right column and
        // the strips above and below.
        DrawQuad(gl, -viewX, left, top, viewY, z);
        DrawQuad(gl, -viewX, left, bottom, top, z);
        DrawQuad(gl, -viewX, left, -viewY, bottom, z);
        DrawQuad(gl, right, viewX, top, viewY, z);
        DrawQuad(gl, right, viewX, bottom, top, z);
        DrawQuad(gl, right, viewX, -viewY, bottom, z);
        DrawQuad(gl, left, right, top, viewY, z);
        DrawQuad(gl, left, right, -viewY, bottom, z);
    }
    gl->glLineWidth(1.0f);
    const QColor frameColor = GetFrameOverlayColor();
    gl->glColor4f(static_cast<float>(frameColor.redF()), static_cast<float>(frameColor.greenF()),
                  static_cast<float>(frameColor.blueF()), 1.0f);
    // The outline comes after the mask, so the grey does not cover it.
    gl->glBegin(GL_LINE_LOOP);
    gl->glVertex3f(left, bottom, z);
    gl->glVertex3f(right, bottom, z);
    gl->glVertex3f(right, top, z);
    gl->glVertex3f(left, top, z);
    gl->glEnd();
    gl->glPopAttrib();
    gl->glPopMatrix();
}

} // namespace Quilvane
