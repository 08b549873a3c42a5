/*
 * Provides the context-independent half of a view: held input state, viewport size, framebuffer
 * creation, and reading or saving rendered colour. Derived views supply the OpenGL context by
 * overriding MakeCurrent, and the drawing, releasing and off-screen buffer paths go through that
 * call before they touch resources. Key and mouse state is written to the Library rather than kept
 * in the view, so all views share it. An off-screen pass typically creates a buffer, renders into
 * it, reads it back as an image or floats, and saves the image.
 */
#include "Source/GuiBase/GL/ViewBase.h"

#include <cstdio>
#include <exception>

#include <QFileInfo>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QSaveFile>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Renderer/Framebuffer.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

namespace {

// Shared by all views and not owning; the destructor of the view it points to resets it.
ViewBase* eventView = nullptr;

constexpr int kHeldModifiers =
    static_cast<int>(Qt::ControlModifier) | static_cast<int>(Qt::ShiftModifier) | static_cast<int>(Qt::AltModifier);
constexpr int kHeldButtons =
    static_cast<int>(Qt::LeftButton) | static_cast<int>(Qt::RightButton) | static_cast<int>(Qt::MiddleButton);

// Packs Space and the modifiers into one word. The key code of Space is 0x20 and Qt's modifier
// flags are high bits, so they cannot collide: Space with Shift gives 0x02000020. The modifiers
// are replaced on each call, while Space changes only on its own key event.
void RefreshHeldKeys(unsigned modifiers, int key, bool pressed)
{
    Library* library = Library::GetInstance();
    int word = library->GetHeldKeyBits() & Qt::Key_Space;
    if (key == Qt::Key_Space)
        word = pressed ? Qt::Key_Space : 0;
    library->SetHeldKeyBits(word | (static_cast<int>(modifiers) & kHeldModifiers));
}

} // namespace

void ViewBase::RefreshHeldInput(unsigned modifiers, int buttons)
{
    // Key 0 is not Space, so the pressed argument has no effect here and the stored Space bit
    // survives.
    RefreshHeldKeys(modifiers, 0, false);
    Library::GetInstance()->SetHeldMouseButtons(buttons & kHeldButtons);
}

void ViewBase::OnKeyPress(int key, unsigned modifiers)
{
    Library::GetInstance()->SetKeyHeld(key, true);
    RefreshHeldKeys(modifiers, key, true);
}

void ViewBase::OnKeyRelease(int key, unsigned modifiers)
{
    Library::GetInstance()->SetKeyHeld(key, false);
    RefreshHeldKeys(modifiers, key, false);
}

ViewBase::ViewBase() = default;

ViewBase::~ViewBase()
{
    // Without this, GetEventView would go on handing out a destroyed view.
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
    // Without a context the framebuffers stay in the list, so a later call can still release them.
    if (!MakeCurrent())
        return false;
    const bool any = !m_PrintFramebuffers.empty();
    m_PrintFramebuffers.clear();
    return any;
}

// The view owns the result, so the caller must not delete it, and the pointer dangles after
// ReleaseGLResources. A failed creation is not stored and does not raise the count.
Framebuffer* ViewBase::CreatePrintFramebuffer()
{
    Framebuffer* framebuffer = CreateFramebuffer();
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
    qCWarning(lcRender, "Failed to make current context.");
    return false;
}

void ViewBase::SwapBuffers() {}

// The caller owns the returned object. A standard exception from the constructor is turned into
// null.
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
    return CreateFrameBuffer(width, height, samples, GL_RGBA8);
}

std::unique_ptr<QOpenGLFramebufferObject> ViewBase::CreateFrameBuffer(int width, int height, int samples,
                                                                      unsigned internalFormat)
{
    // The size is tested first, so an empty size leaves the current context unchanged. On success
    // this view's context stays current for the caller.
    if (width <= 0 || height <= 0 || !MakeCurrent())
        return nullptr;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    // A count of 1 becomes 0, so such a buffer is read directly and not resolved first; 4 stays 4.
    format.setSamples(samples > 1 ? samples : 0);
    format.setInternalTextureFormat(internalFormat);
    auto buffer = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    if (!buffer->isValid())
        return nullptr;
    return buffer;
}

namespace {

// The buffer itself, or a single-sample copy of a multisampled one (kept in
// holder), to read from.
QOpenGLFramebufferObject* Resolved(QOpenGLFramebufferObject& buffer, std::unique_ptr<QOpenGLFramebufferObject>& holder)
{
    if (buffer.format().samples() <= 0)
        return &buffer;
    QOpenGLFramebufferObjectFormat format;
    // Keeping the internal format preserves float colour through the copy. No depth attachment is
    // requested because the blit copies colour only.
    format.setInternalTextureFormat(buffer.format().internalTextureFormat());
    holder = std::make_unique<QOpenGLFramebufferObject>(buffer.size(), format);
    if (!holder->isValid())
        return nullptr;
    // glReadPixels cannot read a multisampled framebuffer, hence the blit. The returned pointer is
    // valid only as long as the caller's holder.
    QOpenGLFramebufferObject::blitFramebuffer(holder.get(), &buffer);
    return holder.get();
}

} // namespace

QImage ViewBase::ReadColorImage(QOpenGLFramebufferObject& buffer)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    std::unique_ptr<QOpenGLFramebufferObject> holder;
    QOpenGLFramebufferObject* source = gl != nullptr ? Resolved(buffer, holder) : nullptr;
    if (source == nullptr || !source->bind())
        return {};
    QImage image(buffer.size(), QImage::Format_RGBA8888);
    // QImage aligns its rows to 4 bytes, and this setting makes OpenGL write rows with the same
    // layout.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    source->release();
    // OpenGL delivers the bottom row first and QImage expects the top row first, so the image is
    // flipped vertically.
    return image.mirrored();
}

bool ViewBase::ReadColorFloats(QOpenGLFramebufferObject& buffer, std::vector<float>& rgb)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    std::unique_ptr<QOpenGLFramebufferObject> holder;
    QOpenGLFramebufferObject* source = gl != nullptr ? Resolved(buffer, holder) : nullptr;
    if (source == nullptr || !source->bind())
        return false;
    // Sized for tightly packed rows: a 4 by 2 buffer needs 24 floats. A pixel takes 12 bytes, so
    // the alignment of 4 adds no padding. On the failure return above, the caller's vector is left
    // untouched.
    rgb.assign(static_cast<size_t>(buffer.width()) * static_cast<size_t>(buffer.height()) * 3, 0.0f);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, buffer.width(), buffer.height(), GL_RGB, GL_FLOAT, rgb.data());
    source->release();
    return true;
}

bool ViewBase::SaveColorImage(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Kept in a named variable so that the characters passed to save outlive the conditional
    // expression.
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    if (!image.save(&file, format.isEmpty() ? "PNG" : format.constData())) {
        // Discards the temporary file; an existing file at the path keeps its content, since only
        // commit replaces it.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Quilvane
