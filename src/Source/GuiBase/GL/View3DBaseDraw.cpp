/*
 * Draws the frame of the 3D view and renders its off-screen images: the seam texture, the ambient
 * occlusion, cube faces and an image converted by a shader. Draw is the entry for a frame: it runs
 * the current tool or the plain scene, then the sketch overlay and the statistics. The off-screen
 * methods find their shader program, make the context current, draw into a frame buffer between
 * matched pushes and pops, and report failure by their return value. m_ScreenPassBuffers carries
 * results between calls: slot 0 holds the seam texture, slots 1 to 4 the stages of the occlusion.
 */
#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/GL/ArrangementDrawingGL.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Unlit, untextured, blended lines of width 1 with no smoothing; the
// enable, line, point and colour state is pushed (the caller pops it).
void BeginFlatLines(QOpenGLFunctions_2_1* gl)
{
    // The point bit lets a caller change the point size between batches, as DrawMeasurementGrid
    // does, and the current bit covers the colours; both return with the caller's glPopAttrib.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_LINE_SMOOTH);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glEnable(GL_BLEND);
    gl->glLineWidth(1.0f);
}

// Takes the points in pairs, one segment for every two; GL ignores an odd last point, and an empty
// list draws nothing.
void DrawSegments(QOpenGLFunctions_2_1* gl, const std::vector<vec3>& points)
{
    gl->glBegin(GL_LINES);
    for (const vec3& point : points)
        gl->glVertex3f(point.x, point.y, point.z);
    gl->glEnd();
}

// Program ids of the shader manager.
constexpr int kSeamProgram = 5;
constexpr int kPositionProgram = 6;
constexpr int kOcclusionProgram = 7;
constexpr int kBlurProgram = 9;
constexpr int kCubeFaceProgram = 10;
constexpr int kRgbeProgram = 11;
constexpr GLenum kRgb32F = 0x8815;
constexpr GLenum kRgba32F = 0x8814;

// An image of floats as a mipmapped linear texture clamped to its edges.
GLuint UploadFloatTexture(QOpenGLFunctions_2_1* gl, const std::vector<float>& rgb, int width, int height)
{
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // Set before the upload, since it is the writing of level 0 that makes GL build the smaller
    // levels the minifying filter reads.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A row of three floats a texel is a multiple of 4 bytes at any width, 36 for a width of 3, so
    // this alignment adds no padding.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL reads width * height * 3 floats through the pointer, so rgb must hold at least that many.
    // The caller owns the texture and deletes it.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, kRgb32F, width, height, 0, GL_RGB, GL_FLOAT, rgb.data());
    return texture;
}

// The scene graph's opaque pass.
constexpr int kOpaquePass = 3;

// One pass of a program over the whole of the bound buffer, the texture on
// unit 0 as "sMap" (none with texture 0).
void DrawTexturePass(QOpenGLFunctions_2_1* gl, glShader* program, GLuint texture, int width, int height)
{
    // The attribute stack restores the viewport, the enables and the texture bindings, but not the
    // matrices, which are pushed on their own below. The caller must have begun the program, since
    // the quad is drawn with the one in use.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glViewport(0, 0, width, height);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With texture 0 the units stay as the caller bound them, which the occlusion pass uses to
    // read two maps.
    if (texture != 0) {
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glBindTexture(GL_TEXTURE_2D, texture);
        program->SetUniform1i("sMap", 0);
    }
    DrawUnitQuad(gl);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

// Texts at window pixels from the bottom left of a viewport of the size,
// drawn into the bound frame buffer as images. A painter on the context
// would share the paint engine of the window's own painter, which is
// active around this drawing: the two painters corrupted each other's
// state and the text came out garbled or not at all.
void PaintTexts(QOpenGLFunctions_2_1* gl, const std::vector<View3DBase::OverlayText>& texts, int width, int height,
                const vec4& color)
{
    if (texts.empty() || width <= 0 || height <= 0)
        return;
    // glPushAttrib does not cover the current program, so its id is read here and put back at the
    // end.
    GLint program = 0;
    gl->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // A bound program would place the raster positions itself.
    gl->glUseProgram(0);
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDisable(GL_LIGHTING);
    gl->glViewport(0, 0, width, height);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    for (const View3DBase::OverlayText& text : texts)
        ClothControllerDrawingGL::DrawTextLabel(text.x, text.y, text.text, color);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
    gl->glPopAttrib();
    gl->glUseProgram(static_cast<GLuint>(program));
}

glShader* FindProgram(int id)
{
    return HasShaderManager() ? GetShaderManager()->FindShaderById(id) : nullptr;
}

} // namespace

// Draws the seam lines and the puckering of the items, over the rectangle from minimum to maximum,
// into a multisampled square and keeps a single-sample copy in slot 0. Null items are skipped.
bool View3DBase::RenderSeamTexture(const std::vector<SeamTextureItem*>& items, const vec2& minimum, const vec2& maximum)
{
    // Dropped first, so that a failure further on leaves no texture, and GetSeamTexture then gives
    // 0 rather than an outdated image.
    m_ScreenPassBuffers[0].reset();
    glShader* program = FindProgram(kSeamProgram);
    if (program == nullptr || !MakeCurrent())
        return false;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    std::unique_ptr<QOpenGLFramebufferObject> buffer;
    // Starts at the largest size and steps down when the buffer cannot be made; the size that
    // worked is read back below, as the viewport and the copy must match it.
    for (const int size : {2048, 1024, 512}) {
        buffer = CreateFrameBuffer(size, size, 4);
        if (buffer)
            break;
    }
    if (!buffer || !buffer->bind())
        return false;
    const int size = buffer->width();
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glEnable(GL_MULTISAMPLE);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_SCISSOR_TEST);
    // Each drawing is averaged half and half with what lies beneath; the
    // alpha keeps the smaller value.
    gl->glEnable(GL_BLEND);
    // The constant alpha of 0.5 makes each colour half source and half destination: on the grey
    // 0.5 background a white line gives 0.75, and a second one over it 0.875. The factors play no
    // part in the alpha, since GL_MIN ignores them.
    gl->glBlendColor(0.0f, 0.0f, 0.0f, 0.5f);
    gl->glBlendFuncSeparate(GL_CONSTANT_ALPHA, GL_CONSTANT_ALPHA, GL_ONE, GL_ONE);
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_MIN);
    program->Begin();
    gl->glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera camera;
    camera.SetViewport(0, 0, size, size);
    // Half the x extent goes in as the width, and the camera moves to the middle of the rectangle:
    // x from -300 to 500 gives 400 and a centre of 100. Only the depth of the default position is
    // kept.
    camera.SetOrthoWidth((maximum.x - minimum.x) * 0.5f);
    const vec3 at = camera.GetPosition();
    camera.SetPosition(vec3((minimum.x + maximum.x) * 0.5f, (minimum.y + maximum.y) * 0.5f, at.z));
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    camera.ApplyProjection(false, false, true);
    // This push is for the model-view stack, so the code relies on ApplyProjection leaving that
    // matrix mode selected; the pops below undo the two stacks in reverse order.
    gl->glPushMatrix();
    gl->glLoadIdentity();
    camera.ApplyViewMatrix(false, false);
    const ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    std::set<unsigned int> drawn;
    for (SeamTextureItem* item : items) {
        if (item == nullptr)
            continue;
        if (display.ShowSeamLine)
            item->DrawSeamLines(program, drawn);
        if (display.ShowPuckering)
            item->DrawPuckering(program, drawn);
    }
    gl->glPopMatrix();
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    program->End();
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    gl->glPopAttrib();
    buffer->release();
    gl->glFinish();
    // The cloth samples the texture: keep a single-sample copy.
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(GL_RGBA8);
    auto resolved = std::make_unique<QOpenGLFramebufferObject>(size, size, format);
    if (!resolved->isValid())
        return false;
    // Resolving a multisampled buffer by a blit needs equal sizes on both sides, which is why the
    // copy was made with the size of the source.
    QOpenGLFramebufferObject::blitFramebuffer(resolved.get(), buffer.get());
    m_ScreenPassBuffers[0] = std::move(resolved);
    CheckGLError(__FILE__, __LINE__);
    return true;
}

bool View3DBase::SaveSeamTexture(const QString& path)
{
    if (!m_ScreenPassBuffers[0] || !MakeCurrent())
        return false;
    const QImage image = ReadColorImage(*m_ScreenPassBuffers[0]);
    return SaveColorImage(image.convertToFormat(QImage::Format_RGB888), path);
}

// The name belongs to the buffer in slot 0 and is stale after the next render or release, so ask
// again rather than keep it.
unsigned int View3DBase::GetSeamTexture() const
{
    return m_ScreenPassBuffers[0] ? m_ScreenPassBuffers[0]->texture() : 0;
}

int View3DBase::GetSeamTextureSize() const
{
    return m_ScreenPassBuffers[0] ? m_ScreenPassBuffers[0]->width() : 0;
}

float View3DBase::GetOcclusionSampleRadius(float fovDegrees)
{
    // 90 degrees gives 100 / (2 * 1) = 50, and a narrower 60 degrees about 86.6. The angle must
    // lie above 0 and below 180, as the tangent in the divisor is 0 at 0.
    return 100.0f / (2.0f * std::tan(fovDegrees * 3.14159265f / 180.0f / 2.0f));
}

unsigned int View3DBase::GetAmbientOcclusionTexture() const
{
    return m_ScreenPassBuffers[4] ? m_ScreenPassBuffers[4]->texture() : 0;
}

void View3DBase::ReleaseScreenPassBuffers()
{
    for (std::unique_ptr<QOpenGLFramebufferObject>& buffer : m_ScreenPassBuffers)
        buffer.reset();
}

// The base class goes first and supplies the return value. What follows deletes GL objects and
// needs the context, so it is skipped when the context cannot be made current.
bool View3DBase::ReleaseGLResources()
{
    const bool released = ViewBase::ReleaseGLResources();
    if (!MakeCurrent())
        return released;
    ReleaseScreenPassBuffers();
    DestroyShaderManager();
    ReleaseGLObjects();
    // The texture names die with the context; each image uploads again on
    // its next draw.
    for (Image* image : Library::GetInstance()->GetImages()) {
        if (image != nullptr)
            image->ReleaseTexture();
    }
    return released;
}

// Runs in four passes: positions and normals of the scene at full size, the occlusion from them at
// half size, then a blur across and a blur down. Each pass reads textures written by earlier ones,
// so their order is fixed. The result stays in slot 4 for GetAmbientOcclusionTexture.
bool View3DBase::RenderAmbientOcclusion()
{
    glShader* position = FindProgram(kPositionProgram);
    glShader* occlusion = FindProgram(kOcclusionProgram);
    glShader* blur = FindProgram(kBlurProgram);
    Camera* camera = GetCurrentCamera();
    if (position == nullptr || occlusion == nullptr || blur == nullptr || camera == nullptr || !MakeCurrent())
        return false;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const int width = camera->GetViewportWidth();
    const int height = camera->GetViewportHeight();
    // Rounds down but never to 0: 1921 gives 960, and a width of 1 stays 1.
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    if (gl == nullptr || width <= 0 || height <= 0)
        return false;
    // Sampled buffers are single-sample: a multisampled one cannot be read
    // as a texture, and a full-screen pass has no edges to smooth.
    const auto ensure = [this](int index, int w, int h, GLenum format) {
        // A buffer is kept from call to call and remade only when the viewport size changes. The
        // format is not compared, because each slot is asked for with one format only.
        std::unique_ptr<QOpenGLFramebufferObject>& buffer = m_ScreenPassBuffers[index];
        if (!buffer || buffer->width() != w || buffer->height() != h) {
            buffer = CreateFrameBuffer(w, h, 0, format);
            // Slot 1 gets a second colour attachment for the normals; the size test on textures()
            // below catches a buffer that did not receive it.
            if (buffer && index == 1)
                buffer->addColorAttachment(w, h, kRgba32F);
        }
        return buffer.get();
    };
    QOpenGLFramebufferObject* geometry = ensure(1, width, height, kRgba32F);
    // Each buffer is asked for only if the one before it exists, so a null at the end stands for a
    // failure anywhere in the chain.
    QOpenGLFramebufferObject* occluded = geometry ? ensure(2, halfWidth, halfHeight, GL_RGBA8) : nullptr;
    QOpenGLFramebufferObject* across = occluded ? ensure(3, halfWidth, halfHeight, GL_RGBA8) : nullptr;
    QOpenGLFramebufferObject* down = across ? ensure(4, halfWidth, halfHeight, GL_RGBA8) : nullptr;
    if (down == nullptr || geometry->textures().size() < 2)
        return false;
    const GLuint positions = geometry->textures()[0];
    const GLuint normals = geometry->textures()[1];

    // Geometry: eye-space positions and normals of the scene.
    geometry->bind();
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    const GLenum targets[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT0 + 1};
    gl->glDrawBuffers(2, targets);
    gl->glViewport(0, 0, width, height);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_BLEND);
    gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    camera->ApplyProjection(false, false, true);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    camera->ApplyViewMatrix(false, false);
    position->Begin();
    position->SetUniform1f("cameraNear", camera->GetNear());
    position->SetUniform1f("cameraFar", camera->GetFar());
    DrawTree(GetSimulationRoot(), kOpaquePass, position);
    position->End();
    gl->glPopMatrix();
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glDrawBuffer(GL_COLOR_ATTACHMENT0);
    // Popped while the buffer is still bound, because the saved attributes include the draw
    // buffer, which belongs to the bound frame buffer.
    gl->glPopAttrib();
    geometry->release();

    const auto bindUnit = [gl](int unit, GLuint texture) {
        gl->glActiveTexture(GL_TEXTURE0 + unit);
        gl->glBindTexture(GL_TEXTURE_2D, texture);
    };
    // Occlusion at half size.
    occluded->bind();
    occlusion->Begin();
    bindUnit(1, normals);
    bindUnit(0, positions);
    occlusion->SetUniform1i("sPositionMap", 0);
    occlusion->SetUniform1i("sNormalMap", 1);
    occlusion->SetUniform1f("m_SampleRadius", GetOcclusionSampleRadius(camera->GetFov()));
    DrawTexturePass(gl, occlusion, 0, halfWidth, halfHeight);
    occlusion->End();
    occluded->release();

    // The separable blur, across and then down.
    const auto blurPass = [&](QOpenGLFramebufferObject* target, GLuint source, bool directionX) {
        target->bind();
        blur->Begin();
        bindUnit(1, positions);
        blur->SetUniform1i("sPositionMap", 1);
        // The step is one texel along the blur axis and 0 on the other: 960 texels across give
        // about 0.00104.
        blur->SetUniform2f("m_UVPerPixel", directionX ? 1.0f / halfWidth : 0.0f, directionX ? 0.0f : 1.0f / halfHeight);
        blur->SetUniform1i("m_bDirectionX", directionX ? 1 : 0);
        DrawTexturePass(gl, blur, source, halfWidth, halfHeight);
        blur->End();
        target->release();
    };
    blurPass(across, occluded->texture(), true);
    blurPass(down, across->texture(), false);
    bindUnit(1, 0);
    bindUnit(0, 0);
    CheckGLError(__FILE__, __LINE__);
    return true;
}

QStringList View3DBase::GetCubeFacePaths(const QString& path)
{
    const QFileInfo info(path);
    // Only the last suffix is cut: maps/sky.v2.hdr gives maps/sky.v2_X+.hdr and so on.
    const QString stem = info.dir().filePath(info.completeBaseName());
    QStringList paths;
    // The position in this list is the face number handed to the shader as m_Direction, so the
    // order must not change; Z- comes before Z+.
    for (const char* face : {"_X+", "_X-", "_Y+", "_Y-", "_Z-", "_Z+"})
        paths << stem + QLatin1String(face) + QStringLiteral(".hdr");
    return paths;
}

// Returns how many faces were written, 6 being full success. A buffer that fails ends the loop,
// while a face that fails to save is left out of the count and the next one is still tried.
int View3DBase::ConvertEnvironmentToCubeFaces(const QString& path, int size)
{
    glShader* program = FindProgram(kCubeFaceProgram);
    std::vector<float> rgb;
    int width = 0;
    int height = 0;
    if (program == nullptr || size <= 0 || !MakeCurrent() || !LoadFloatRGB(path, rgb, width, height))
        return 0;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return 0;
    const GLuint texture = UploadFloatTexture(gl, rgb, width, height);
    const QStringList paths = GetCubeFacePaths(path);
    int written = 0;
    for (int face = 0; face < 6; ++face) {
        std::unique_ptr<QOpenGLFramebufferObject> buffer = CreateFrameBuffer(size, size, 4, kRgba32F);
        if (!buffer || !buffer->bind())
            break;
        program->Begin();
        program->SetUniform1i("m_Direction", face);
        DrawTexturePass(gl, program, texture, size, size);
        program->End();
        buffer->release();
        std::vector<float> pixels;
        if (ReadColorFloats(*buffer, pixels) && SaveFloatRGBAsHDR(pixels, size, size, paths[face]))
            ++written;
    }
    // Reached after a break too, so the texture does not leak.
    gl->glDeleteTextures(1, &texture);
    CheckGLError(__FILE__, __LINE__);
    return written;
}

// Passes the input once through the program at its own size and saves the result as a colour
// image; true only if the save succeeded.
bool View3DBase::RenderIrradianceImage(const QString& input, const QString& output)
{
    glShader* program = FindProgram(kRgbeProgram);
    std::vector<float> rgb;
    int width = 0;
    int height = 0;
    if (program == nullptr || !MakeCurrent() || !LoadFloatRGB(input, rgb, width, height))
        return false;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    const GLuint texture = UploadFloatTexture(gl, rgb, width, height);
    std::unique_ptr<QOpenGLFramebufferObject> buffer = CreateFrameBuffer(width, height, 4);
    bool saved = false;
    if (buffer && buffer->bind()) {
        program->Begin();
        DrawTexturePass(gl, program, texture, width, height);
        program->End();
        buffer->release();
        saved = SaveColorImage(ReadColorImage(*buffer), output);
    }
    gl->glDeleteTextures(1, &texture);
    CheckGLError(__FILE__, __LINE__);
    return saved;
}

void View3DBase::DrawStatistics()
{
    Camera* camera = GetCurrentCamera();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (camera == nullptr || gl == nullptr)
        return;
    Library* library = Library::GetInstance();
    // -1 tells ComposeStatistics that there is no cloth controller at all, 0 that there is one of
    // another type, without counts.
    int triangles = -1;
    int vertices = 0;
    if (const auto* cloth = dynamic_cast<const ClothController*>(library->GetClothController())) {
        triangles = static_cast<int>(cloth->GetPatternTriangleCount());
        vertices = static_cast<int>(cloth->GetVertexCount());
    } else if (library->GetClothController() != nullptr) {
        triangles = 0;
    }
    const AnimationTimeline* timeline = library->GetAnimationController();
    const bool recording = timeline != nullptr && timeline->IsRecording() && timeline->HasActiveAnimation();
    const std::vector<OverlayText> texts = ComposeStatistics(
        m_ShowStatistics, triangles, vertices, library->GetPlayMode(), recording, m_SpeedText, m_RemainText);
    const int width = camera->GetViewportWidth();
    const int height = camera->GetViewportHeight();
    PaintTexts(gl, texts, width, height, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    if (library->GetClothController() != nullptr && ClothController::IsFitMapShown()) {
        // The legend is placed in window pixels from the bottom left.
        const auto* cloth = dynamic_cast<const ClothController*>(library->GetClothController());
        gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
        gl->glDisable(GL_LIGHTING);
        gl->glDisable(GL_DEPTH_TEST);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glPushMatrix();
        gl->glLoadIdentity();
        gl->glOrtho(0.0, width, 0.0, height, -1000.0, 1000.0);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glPushMatrix();
        gl->glLoadIdentity();
        ClothControllerDrawingGL::DrawFitMapLegend(library->GetFitmapProperties(), cloth, width, height,
                                                   library->GetClothDisplayState().GetFitMapMode(), m_DisplayScale);
        gl->glPopMatrix();
        gl->glMatrixMode(GL_PROJECTION);
        gl->glPopMatrix();
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glPopAttrib();
    }
}

void View3DBase::DrawSketchOverlay(int width, int height)
{
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() != PlayModeSketch)
        return;
    if (SketchEditor* editor = library->GetCurrentSketchEditor())
        editor->DrawOverlay(width, height);
}

// Works in two stages: lines and points are drawn in scene space under the matrices in force, then
// the labels in window pixels. Without a camera the second stage is left out, as nothing can place
// the labels.
void View3DBase::DrawMeasurementGrid()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    std::vector<vec3> lines;
    std::vector<GridMarker> markers;
    BuildMeasurementGrid(lines, markers);
    BeginFlatLines(gl);
    gl->glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    DrawSegments(gl, lines);
    for (const GridMarker& marker : markers) {
        // GL does not allow the point size to change between glBegin and glEnd, so each marker is
        // a batch of its own.
        gl->glPointSize(marker.size);
        gl->glColor4f(marker.color.x, marker.color.y, marker.color.z, marker.color.w);
        gl->glBegin(GL_POINTS);
        gl->glVertex3f(marker.position.x, marker.position.y, marker.position.z);
        gl->glEnd();
    }
    gl->glPopAttrib();
    const Camera* camera = GetCurrentCamera();
    if (camera == nullptr)
        return;
    std::vector<OverlayText> labels;
    for (const GridMarker& marker : markers) {
        // The offset is in scene units, not pixels: a marker at (0, 100, 0) gets its label at the
        // projection of (20, 120, 0).
        const vec2 at = camera->ProjectToWindow(marker.position + vec3(20.0f, 20.0f, 0.0f));
        labels.push_back({marker.label, at.x, at.y});
    }
    PaintTexts(gl, labels, camera->GetViewportWidth(), camera->GetViewportHeight(), vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// The base class draws first even when the rest is skipped. A current tool takes the place of
// DrawSceneFrame and draws by its own Draw and DrawOverlay; the sketch overlay and the statistics
// come after either.
void View3DBase::Draw(int width, int height)
{
    ViewBase::Draw(width, height);
    // Behind a modal dialog nothing is drawn and the tick stays closed, so
    // that the simulation does not run on unseen.
    if (!Library::GetInstance()->IsViewInteractionEnabled())
        return;
    if (!MakeCurrent())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl != nullptr)
        gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    // The window's painter hands the context over with depth testing and
    // blending off: without the scene's own state the last drawn shape
    // would cover all others, the avatar the cloth on it.
    InitGLState();
    if (m_CurrentTool) {
        m_CurrentTool->Draw(this, width, height);
        m_CurrentTool->DrawOverlay();
    } else {
        DrawSceneFrame(width, height);
    }
    DrawSketchOverlay(width, height);
    DrawStatistics();
    if (gl != nullptr)
        gl->glPopAttrib();
    // Set only at the end: the early returns above leave it as it was.
    m_FrameDrawn = true;
}

void View3DBase::DrawSceneFrame(int width, int height)
{
    Render(width, height, false, false, nullptr);
    const AvatarManagerBase* avatar = Library::GetInstance()->GetAvatar();
    if (avatar != nullptr && avatar->IsShowArrangementPoint())
        ArrangementDrawingGL::DrawAll();
}

void View3DBase::DrawGrid()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    std::vector<vec3> cellLines;
    std::vector<vec3> axes;
    BuildGrid3DLines(cellLines, axes);
    // The floor lies behind whatever stands on it: the lines are tested
    // against the depth of the avatar and the cloth, and write none.
    gl->glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDepthMask(GL_FALSE);
    // Pushes a second attribute group, which is why two pops end the method: the first drops the
    // line state, the second the depth state.
    BeginFlatLines(gl);
    const Grid3DProperty& grid = *m_Grid3D;
    // Grey and alpha are given from 0 to 255 and scaled to 0 to 1: 51 becomes 0.2.
    const float gridGrey = grid.GetGridGrey() / 255.0f;
    gl->glColor4f(gridGrey, gridGrey, gridGrey, grid.GetGridAlpha() / 255.0f);
    DrawSegments(gl, cellLines);
    const float axisGrey = grid.GetAxisGrey() / 255.0f;
    gl->glColor4f(axisGrey, axisGrey, axisGrey, grid.GetAxisAlpha() / 255.0f);
    DrawSegments(gl, axes);
    gl->glPopAttrib();
    gl->glPopAttrib();
}

} // namespace Quilvane
