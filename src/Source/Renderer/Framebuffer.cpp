/*
 * Collects textures for an OpenGL framebuffer and attaches them late: the setters only store a
 * texture and mark a change, and ApplyAttachments passes the marked changes on. Attaching acts on
 * the framebuffer bound at that moment, so Bind has to come before ApplyAttachments. The view's
 * context is made current first, because the function tables are those of the current context.
 */
#include "Source/Renderer/Framebuffer.h"

#include <cstdio>
#include <stdexcept>

#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/GL/ViewBase.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

Framebuffer::Framebuffer(ViewBase* view) : view(view)
{
    const int32_t maxColor = RenderCapabilities::GetInstance()->GetMaxColorAttachments();
    // This reserves room only; it does not limit how many entries can be added.
    if (maxColor > 0)
        colorAttachments.reserve(static_cast<size_t>(maxColor));
    QOpenGLFunctions* gl = nullptr;
    if (view != nullptr && view->MakeCurrent())
        gl = GetGLBaseFunctions();
    if (gl == nullptr) {
        qCWarning(lcRender, "Faild to create framebuffer.");
        // The destructor does not run after this throw, but no OpenGL name has been made yet.
        throw std::runtime_error("Faild to create framebuffer.");
    }
    GLuint made = 0;
    gl->glGenFramebuffers(1, &made);
    name = made;
}

Framebuffer::~Framebuffer()
{
    if (view != nullptr && view->MakeCurrent()) {
        if (QOpenGLFunctions* gl = GetGLBaseFunctions()) {
            // Deleting a bound framebuffer makes OpenGL fall back to name 0, which need not be the
            // context's default one, so the default is bound first.
            Unbind();
            const GLuint held = name;
            gl->glDeleteFramebuffers(1, &held);
        }
    }
    // Textures are deleted even without a view, so one texture must not be added twice or deleted
    // elsewhere.
    for (ColorAttachments& entry : colorAttachments)
        delete entry.texture;
    delete depthTexture;
    delete depthStencilTexture;
}

void Framebuffer::AddColorAttachment(Texture* texture)
{
    KQ_ASSERT(texture != nullptr);
    if (texture == nullptr)
        return;
    ColorAttachments entry;
    entry.texture = texture;
    colorAttachments.push_back(entry);
    colorChanged = true;
}

void Framebuffer::SetDepthTexture(Texture* texture)
{
    KQ_ASSERT(texture != nullptr);
    // Setting the same texture again must return here, since the delete below would free the very
    // texture being kept.
    if (texture == nullptr || texture == depthTexture)
        return;
    delete depthTexture;
    depthTexture = texture;
    pendingTargets |= PendingDepth;
}

void Framebuffer::SetDepthStencilTexture(Texture* texture)
{
    KQ_ASSERT(texture != nullptr);
    if (texture == nullptr || texture == depthStencilTexture)
        return;
    delete depthStencilTexture;
    depthStencilTexture = texture;
    pendingTargets |= PendingDepthStencil;
}

void Framebuffer::GetColorAttachment(unsigned int index, Texture*& texture) const
{
    texture = index < colorAttachments.size() ? colorAttachments[index].texture : nullptr;
}

void Framebuffer::Bind()
{
    if (view == nullptr || !view->MakeCurrent())
        return;
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void Framebuffer::Unbind()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GetDefaultFramebufferName());
}

void Framebuffer::ApplyAttachments()
{
    if (view == nullptr || !view->MakeCurrent())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // The flag starts out true, so a framebuffer without colour entries still passes through here
    // once. Adding an entry later attaches the whole list again.
    if (colorChanged) {
        std::vector<GLenum> points;
        for (size_t k = 0; k < colorAttachments.size(); ++k) {
            const GLenum point = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(k);
            AttachTexture(point, colorAttachments[k].texture);
            points.push_back(point);
        }
        // With depth targets alone, drawing and reading colour are switched off, because older
        // OpenGL treats a selected but empty colour attachment as incomplete.
        if (points.empty()) {
            gl->glDrawBuffer(GL_NONE);
            gl->glReadBuffer(GL_NONE);
        } else {
            gl->glDrawBuffers(static_cast<GLsizei>(points.size()), points.data());
        }
        colorChanged = false;
    }
    // The marks are bits: setting both depth targets gives 1 | 2 = 3, and both are attached.
    if (pendingTargets != 0) {
        if ((pendingTargets & PendingDepth) != 0)
            AttachTexture(GL_DEPTH_ATTACHMENT, depthTexture);
        // This point covers depth and stencil together, so coming last it replaces a depth texture
        // attached just above.
        if ((pendingTargets & PendingDepthStencil) != 0)
            AttachTexture(GL_DEPTH_STENCIL_ATTACHMENT, depthStencilTexture);
        pendingTargets = 0;
    }
}

void Framebuffer::AttachTexture(uint32_t attachmentPoint, Texture* texture)
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    if (gl == nullptr)
        return;
    // A texture made from a description builds its empty image here, the
    // first time it is attached.
    if (texture != nullptr && texture->GetImage() != nullptr)
        texture->GetImage()->UpdateTexture();
    // Read after the image update, which can be what creates the name.
    const GLuint textureName = texture != nullptr ? texture->GetTextureName() : 0u;
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, attachmentPoint, GL_TEXTURE_2D, textureName, 0);
}

} // namespace Quilvane
