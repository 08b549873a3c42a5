#pragma once

#include <memory>

#include <QOpenGLFramebufferObject>

namespace Quilvane {

class Framebuffer;

// The common base of the 2D and 3D view bases: the viewport size and the
// OpenGL-context operations that the windows (or an offscreen holder)
// implement, and the framebuffers made for the view's passes. Every OpenGL
// call of a view's resources is made only after MakeCurrent succeeded.
class ViewBase {
public:
    ViewBase();
    virtual ~ViewBase();
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    // Stores the size and makes the context current.
    virtual void Resize(int width, int height);
    // Makes the view's OpenGL context current. The base has no context: it
    // writes "Failed to make current context." to standard error and
    // answers false; the windows answer whether their context is current.
    virtual bool MakeCurrent();
    virtual void SwapBuffers();

    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }

    // A new framebuffer object of the view; null when it cannot be made
    // (no current context). Never throws.
    Framebuffer* CreateFramebuffer();
    // A colour-and-depth frame buffer of the size with the sample count
    // (0 or 1: none), for off-screen passes; null when it cannot be made.
    std::unique_ptr<QOpenGLFramebufferObject> CreateFrameBuffer(int width, int height, int samples);

protected:
    int viewportWidth = 0;
    int viewportHeight = 0;
};

} // namespace Quilvane
