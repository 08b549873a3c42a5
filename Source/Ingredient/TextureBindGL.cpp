/*
 * Turns a texture's tile size and angle into a placement matrix and binds its image for drawing.
 * Bind updates the image's texture first, then selects the unit, and loads the fixed-function
 * matrix only when no program is given.
 */
#include <QOpenGLFunctions_2_1>

#include "Simulation/MatrixMath.h"
#include "Simulation/RotationMath.h"
#include "Source/Ingredient/Image.h"
#include "Source/Ingredient/Texture.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

mat4 Texture::GetTextureMatrix() const
{
    mat4 scale = Mat4Identity();
    // A tile width of 50 gives 0.02, so a coordinate of 50 becomes 1, one full repeat.
    scale[0] = 1.0f / v2Size.x;
    scale[5] = 1.0f / v2Size.y;
    mat4 rotation = Mat4Identity();
    Mat4SetRotationAxisAngle(rotation, -fAngle * 3.1415927f / 180.0f, vec3(0.0f, 0.0f, 1.0f));
    // No translation is kept yet: the placement is the identity's.
    return Mat4Multiply(scale, rotation);
}

void Texture::Bind(int unit, glShader* shader)
{
    const int type = GetTextureType();
    if (shader == nullptr && type != 0 && type != 4 && type != 6 && type != 11)
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    if (image != nullptr)
        image->UpdateTexture();
    gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (image != nullptr && image->HasTextureName()) {
        gl->glEnable(GL_TEXTURE_2D);
        gl->glBindTexture(image->GetTarget(), image->GetTextureName());
    } else {
        gl->glDisable(GL_TEXTURE_2D);
    }
    if (shader != nullptr)
        return;
    gl->glMatrixMode(GL_TEXTURE);
    gl->glLoadIdentity();
    gl->glScalef(1.0f / v2Size.x, 1.0f / v2Size.y, 1.0f);
    gl->glRotatef(-fAngle, 0.0f, 0.0f, 1.0f);
    // Leaves the model-view matrix selected, or later matrix calls would change the texture
    // matrix.
    gl->glMatrixMode(GL_MODELVIEW);
}

} // namespace Quilvane
