#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QString>

namespace Quilvane {

class Framebuffer;
struct MouseEventRecord;

// The common base of the 2D and 3D view bases: the viewport size and the
// OpenGL-context operations that the windows (or an offscreen holder)
// implement, and the framebuffers made for the view's passes. Every OpenGL
// call of a view's resources is made only after MakeCurrent succeeded.
// The pointer and wheel state of one input event, in view pixels (device
// pixels, origin top left).
struct MouseEventRecord {
    int x = 0;
    int y = 0;
    // The same point on the screen (where a menu for the event opens).
    int screenX = 0;
    int screenY = 0;
    int button = 0;
    int buttons = 0;
    unsigned modifiers = 0;
    // Accumulated wheel angle in eighths of a degree (120 one notch).
    int wheelDelta = 0;
    // Device pixels per logical pixel of the window.
    double devicePixelRatio = 1.0;
};

class ViewBase {
public:
    ViewBase();
    virtual ~ViewBase();
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    // Stores the size; with the context current the Library's images drop
    // the unreferenced ones and build their pending textures.
    virtual void Draw(int width, int height);
    // Stores the size and makes the context current.
    virtual void Resize(int width, int height);
    // Makes the view's OpenGL context current. The base has no context: it
    // writes "Failed to make current context." to standard error and
    // answers false; the windows answer whether their context is current.
    virtual bool MakeCurrent();
    virtual void SwapBuffers();
    // Deletes the print framebuffers with the context current; true only
    // when it was current and there was at least one.
    virtual bool ReleaseGLResources();
    // Mouse and wheel input; the bases that take input route it to a tool.
    virtual void OnMousePress(const MouseEventRecord& /*event*/) {}
    virtual void OnMouseRelease(const MouseEventRecord& /*event*/) {}
    virtual void OnWheel(const MouseEventRecord& /*event*/) {}
    // Key input (a Qt key code and the held modifiers): the Library's
    // held-key word and its map of held keys follow it, so that the
    // view-control bindings see Space and the modifiers.
    virtual void OnKeyPress(int key, unsigned modifiers);
    virtual void OnKeyRelease(int key, unsigned modifiers);
    // The Library's held-key and mouse-button words from the modifiers and
    // the buttons of a mouse event; Space stays as the key events left it.
    static void RefreshHeldInput(unsigned modifiers, int buttons);

    // The view that received the latest mouse or wheel event in a window;
    // null when that window had no view. The print textures render in its
    // context.
    static ViewBase* GetEventView();
    static void SetEventView(ViewBase* view);

    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }

    // A new framebuffer object of the view; null when it cannot be made
    // (no current context). Never throws.
    Framebuffer* CreateFramebuffer();
    // The same, kept by the view (one per print texture) until
    // ReleaseGLResources.
    Framebuffer* CreatePrintFramebuffer();
    size_t GetPrintFramebufferCount() const { return m_PrintFramebuffers.size(); }
    // A colour-and-depth frame buffer of the size with the sample count
    // (0 or 1: none), for off-screen passes; null when it cannot be made.
    std::unique_ptr<QOpenGLFramebufferObject> CreateFrameBuffer(int width, int height, int samples);
    // The same with the colour attachment's internal format (GL_RGBA8,
    // GL_RGBA32F ...).
    std::unique_ptr<QOpenGLFramebufferObject> CreateFrameBuffer(int width, int height, int samples,
                                                                unsigned internalFormat);

    // With the buffer's context current: its colour as stored (not taken
    // for premultiplied), top row first; a multisampled buffer is resolved
    // first. Null when it cannot be read.
    static QImage ReadColorImage(QOpenGLFramebufferObject& buffer);
    // Its colour as three floats a pixel, bottom row first.
    static bool ReadColorFloats(QOpenGLFramebufferObject& buffer, std::vector<float>& rgb);
    // Saves through a temporary file beside the target, in the format the
    // extension names (PNG without one); false when nothing was written.
    static bool SaveColorImage(const QImage& image, const QString& path);

protected:
    int viewportWidth = 0;
    int viewportHeight = 0;
    std::vector<std::unique_ptr<Framebuffer>> m_PrintFramebuffers;
};

} // namespace Quilvane
