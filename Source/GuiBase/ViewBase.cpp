/*
 * Holds what the GL views share: the viewport size, one event view pointer and framebuffer
 * creation. MakeCurrent fails in this base, so a derived view must override it before Draw updates
 * textures, CreateFrameBuffer builds anything or the print list can be cleared. Both creation
 * methods have a null result that callers must check.
 */
#include "Source/GuiBase/ViewBase.h"

#include <cstdio>
#include <exception>

#include <QOpenGLFramebufferObject>

#include "Source/Ingredient/Image.h"
#include "Source/Ingredient/Library.h"
#include "Source/Renderer/Framebuffer.h"

namespace Quilvane {

namespace {

ViewBase* eventView = nullptr;

} // namespace

ViewBase::ViewBase() = default;

ViewBase::~ViewBase()
{
    // Leaves no dangling pointer behind; when another view is the event view, it stays registered.
    if (eventView == this)
        eventView = nullptr;
}

ViewBase* ViewBase::GetEventView()
{
    return eventView;
}

void ViewBase::SetEventView(ViewBase* view)
{
    eventView = view;
}

void ViewBase::Draw(int width, int height)
{
    viewportWidth = width;
    viewportHeight = height;
    if (MakeCurrent())
        Library::GetInstance()->GetImages().UpdateTextures();
}

bool ViewBase::ReleaseGLResources()
{
    // Without a current context the list is kept, so a later call can still release it.
    if (!MakeCurrent())
        return false;
    const bool any = !m_PrintFramebuffers.empty();
    m_PrintFramebuffers.clear();
    return any;
}

Framebuffer* ViewBase::CreatePrintFramebuffer()
{
    Framebuffer* framebuffer = CreateFramebuffer();
    // Null goes back to the caller but is not listed, so ReleaseGLResources answers true only for
    // framebuffers that were made.
    if (framebuffer != nullptr)
        m_PrintFramebuffers.emplace_back(framebuffer);
    return framebuffer;
}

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
    // One sample or fewer means no multisampling: 1 becomes 0, 4 stays 4.
    format.setSamples(samples > 1 ? samples : 0);
    auto buffer = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    if (!buffer->isValid())
        return nullptr;
    return buffer;
}

} // namespace Quilvane
