/*
 * Applies a Texture to a texture unit: it selects the unit, then binds the image with its border,
 * wrap and filter state, or disables 2D texturing when there is no image. For fixed-function
 * drawing it also loads the placement into that unit's texture matrix. One static binder is
 * registered through SetTextureBinder.
 */
#include "Source/Renderer/TextureGL.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/Image.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

void TextureBinderGL::Bind(const Texture& texture, int unit, bool forShader)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (const Image* image = texture.GetImage()) {
        gl->glEnable(GL_TEXTURE_2D);
        gl->glBindTexture(image->GetTarget(), image->GetTextureName());
        const vec4 border = texture.GetBorderColor();
        const GLfloat color[4] = {border.x, border.y, border.z, border.w};
        gl->glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, color);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture.GetWrapS());
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texture.GetWrapT());
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.GetMinFilter());
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.GetMagFilter());
    } else {
        gl->glDisable(GL_TEXTURE_2D);
    }
    // A shader takes the placement as a uniform (GetTextureMatrix).
    if (forShader)
        return;
    const vec2 size = texture.GetSize();
    const vec2 translation = texture.GetTranslation();
    gl->glMatrixMode(GL_TEXTURE);
    gl->glLoadIdentity();
    // GL applies the last call first, so a coordinate is translated, then rotated, then scaled.
    // With a size of 2 and no other placement, 1.0 becomes 0.5.
    gl->glScalef(1.0f / size.x, 1.0f / size.y, 1.0f);
    gl->glRotatef(-texture.GetAngle(), 0.0f, 0.0f, 1.0f);
    gl->glTranslatef(-translation.x, -translation.y, 0.0f);
    // Matrix calls made after this would otherwise edit the texture matrix.
    gl->glMatrixMode(GL_MODELVIEW);
}

void InstallTextureBinder()
{
    static TextureBinderGL binder;
    SetTextureBinder(&binder);
}

} // namespace Quilvane
