#include "Source/GuiBase/ViewBase.h"

#include <cstdio>
#include <exception>

#include <QOpenGLFramebufferObject>

#include "Source/Renderer/Framebuffer.h"

namespace Quilvane {

ViewBase::ViewBase() = default;

ViewBase::~ViewBase() = default;

void ViewBase::Resize(int width, int height)
{
    viewportWidth = width;
    viewportHeight = height;
    MakeCurrent();
}

bool ViewBase::MakeCurrent()
{
    std::fputs("Failed to make current context.\n", stderr);
    return false;
}

void ViewBase::SwapBuffers() {}

Framebuffer* ViewBase::CreateFramebuffer()
{
    try {
        return new Framebuffer(this);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<QOpenGLFramebufferObject> ViewBase::CreateFrameBuffer(int width, int height, int samples)
{
    if (width <= 0 || height <= 0 || !MakeCurrent())
        return nullptr;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(samples > 1 ? samples : 0);
    auto buffer = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    if (!buffer->isValid())
        return nullptr;
    return buffer;
}

} // namespace Quilvane
