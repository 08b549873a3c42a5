// The 2D view's off-screen images of the UV layout: texture bake maps and UV
// snapshots.
#include <QObject>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// An orthographic view of 1000 × 1000 model units around the centre over a
// square viewport, as a camera at (centre, 0) looking down −Z with half
// extents 500 would give.
void LoadUVCamera(QOpenGLFunctions_2_1* gl, const vec2& center, int size)
{
    // Saves both matrices and leaves the model-view stack current; each call needs one
    // UnloadUVCamera. For the centre (500, 500) the square from 0 to 1000 on both axes fills the
    // viewport.
    gl->glViewport(0, 0, size, size);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glOrtho(center.x - 500.0, center.x + 500.0, center.y - 500.0, center.y + 500.0, -1000.0, 1000.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
}

void UnloadUVCamera(QOpenGLFunctions_2_1* gl)
{
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
}

} // namespace

// Tiles count from 1, but 0 and negative numbers are taken as they are. Column 1 gives 500, column
// 2 gives 1500 and column -1 gives -500; column 0 gives 500, the same as 1.
vec2 View2DBase::GetSnapshotCameraCenter(int column, int row)
{
    const int c = column >= 1 ? column - 1 : column;
    const int r = row >= 1 ? row - 1 : row;
    return vec2(500.0f + static_cast<float>(c) * 1000.0f, 500.0f + static_cast<float>(r) * 1000.0f);
}

// The old buffer is dropped before anything is checked, so a failed call leaves no earlier image
// behind in m_BakeBuffer.
bool View2DBase::RenderBakeMap(const BakeMapSettings& settings, glShader* shader)
{
    m_BakeBuffer.reset();
    if (shader == nullptr)
        return false;
    m_BakeBuffer = CreateFrameBuffer(settings.size, settings.size, 4);
    QOpenGLFunctions_2_1* gl = m_BakeBuffer ? GetGLFunctions() : nullptr;
    if (gl == nullptr)
        return false;
    m_BakeBuffer->bind();
    // The state changed from here on, viewport and clear colour included, comes back with the pop.
    // The matrices are not part of it and go back through UnloadUVCamera.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glEnable(GL_BLEND);
    // The incoming colour replaces what is there, alpha included, so the map holds the channel as
    // drawn and not a mix with the background.
    gl->glBlendFunc(GL_ONE, GL_ZERO);
    ApplyLitDrawingState(gl);
    LoadUVCamera(gl, vec2(500.0f, 500.0f), settings.size);
    shader->Begin();
    // One value serves all four components, which gives transparent black or opaque white.
    const float clear = settings.transparentBackground ? 0.0f : 1.0f;
    gl->glClearColor(clear, clear, clear, clear);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (UVLayoutItem* item : settings.items)
        if (item != nullptr)
            item->DrawChannel(settings.channel, shader);
    shader->End();
    UnloadUVCamera(gl);
    gl->glPopAttrib();
    m_BakeBuffer->release();
    // Waits for the drawing to end before the pixels are read back.
    gl->glFinish();
    return SaveColorImage(ReadColorImage(*m_BakeBuffer), settings.path);
}

bool View2DBase::TakeUVSnapshot(const UVSnapshotSettings& settings, glShader* shader, int startPercent, int endPercent)
{
    Library* library = Library::GetInstance();
    library->SetProgress(QObject::tr("Starting to make UV snapshot.."), startPercent);
    m_SnapshotBuffer.reset();
    if (shader == nullptr)
        return false;
    m_SnapshotBuffer = CreateFrameBuffer(settings.size, settings.size, settings.antialiasing ? 4 : 0);
    QOpenGLFunctions_2_1* gl = m_SnapshotBuffer ? GetGLFunctions() : nullptr;
    // This failure is told to the user, while a missing shader has already returned without a
    // message.
    if (gl == nullptr) {
        m_SnapshotBuffer.reset();
        ShowMessageBox(QObject::tr("Failed to create FBO. Reduce the size of image and try again."));
        return false;
    }
    const bool png = settings.format == 1;
    m_SnapshotBuffer->bind();
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_LIGHTING);
    if (settings.antialiasing) {
        gl->glEnable(GL_MULTISAMPLE);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl->glDisable(GL_MULTISAMPLE);
        gl->glDisable(GL_BLEND);
    }
    LoadUVCamera(gl, GetSnapshotCameraCenter(settings.column, settings.row), settings.size);
    shader->Begin();
    // Uniforms go to the program in use, so they are set after Begin.
    shader->SetUniform1i("bUseTexture", 0);
    shader->SetUniform1i("bUsePreMultipliedAlpha", 0);
    gl->glClearColor(0.0f, 0.0f, 0.0f, png ? 0.0f : 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (UVLayoutItem* item : settings.items)
        if (item != nullptr)
            item->DrawOutline(settings.lineColor, shader);
    // Reports the middle of the caller's range: 20 and 80 give 20 + 30 = 50.
    library->SetProgress(QObject::tr("Taking image of UV snapshot.."),
                         startPercent + static_cast<int>((endPercent - startPercent) * 0.5));
    shader->End();
    UnloadUVCamera(gl);
    gl->glPopAttrib();
    m_SnapshotBuffer->release();
    gl->glFinish();
    const QString path = ReplaceFileExtension(settings.path, png ? QStringLiteral("png") : QStringLiteral("jpg"));
    library->SetProgress(QObject::tr("Saving image to file..."), endPercent);
    return SaveColorImage(ReadColorImage(*m_SnapshotBuffer), path);
}

} // namespace Quilvane
