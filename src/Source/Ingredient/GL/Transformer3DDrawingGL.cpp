/*
 * Applies node transforms and marker state to the fixed-function OpenGL pipeline on behalf of the
 * nodes' drawing walks. A walk brackets a node's drawing with a push and a pop of the modelview
 * stack, and the two must balance. Without OpenGL functions the drawing calls do nothing.
 */
#include "Source/Ingredient/GL/Transformer3DDrawingGL.h"

#include <QOpenGLFunctions_2_1>

#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The manager's program behind the Qt program the walk passes on; null
// without a manager or for a program it does not hold.
glShader* ShaderOf(QOpenGLShaderProgram* program)
{
    if (program == nullptr || !HasShaderManager())
        return nullptr;
    glShaderManager* manager = GetShaderManager();
    return manager != nullptr ? manager->FindShaderByProgram(program) : nullptr;
}

} // namespace

// The world matrix is multiplied onto the current one, so vertices go through it first and then
// through what the stack already held. The matrix mode is left at GL_MODELVIEW.
void Transformer3DDrawingGL::PushWorldMatrix(const Transformer3D& node)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(node.GetWorldMatrix().m);
}

void Transformer3DDrawingGL::PopWorldMatrix()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
}

void Transformer3DDrawingGL::DrawMarker(const Transformer3D& node, const std::optional<vec4>& color,
                                        QOpenGLShaderProgram* program)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    glShader* shader = ShaderOf(program);
    // Covers the enables and the colour changed below, but not the active texture unit or the
    // selection name, which stay as set here.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glLoadName(node.GetID());
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    if (shader != nullptr) {
        shader->SetUniform1i("bUseLight", 0);
        shader->DisableTextureSlots();
    }
    gl->glDisable(GL_LIGHTING);
    if (color.has_value())
        gl->glColor4f(color->x, color->y, color->z, color->w);
    gl->glPopAttrib();
    // Uniforms are outside the attribute stack, so this one is set by hand, to 1 whatever it held
    // before.
    if (shader != nullptr)
        shader->SetUniform1i("bUseLight", 1);
}

void InstallTransformer3DDrawing()
{
    // A function static lives until the program exits, so the registered pointer stays valid; a
    // second call registers the same object again.
    static Transformer3DDrawingGL drawing;
    SetTransformer3DDrawing(&drawing);
}

} // namespace Quilvane
