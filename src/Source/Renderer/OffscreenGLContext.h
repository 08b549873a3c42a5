#pragma once

#include <memory>

#include <QString>
#include <QSurfaceFormat>

class QOffscreenSurface;
class QOpenGLContext;

namespace Quilvane {

// What a program that finds no usable OpenGL prints, and the exit code it
// ends with: a plain refusal instead of an assertion or a crash.
inline constexpr char kOpenGLUnavailableMessage[] = "OpenGL unavailable";
inline constexpr int kOpenGLUnavailableExitCode = 3;

// The surface format the 3D drawing needs: a compatibility-profile context
// (the drawing uses fixed-function calls), with depth and stencil buffers.
QSurfaceFormat GetRenderSurfaceFormat();

// True when an OpenGL context of version 1.3 or later can be made; false
// without a graphical application.
bool CheckOpenGLSupport();

// An OpenGL context of its own on an offscreen surface, for drawing without
// a window (batch renders and tests). GUI thread only; needs a platform with
// OpenGL (on a machine without a screen, an X server such as Xvfb).
class OffscreenGLContext {
public:
    OffscreenGLContext();
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    // Makes the context and its surface and makes it current. False, with
    // the reason in GetError, when there is no OpenGL.
    bool Create();
    // False (with "Failed to make current context." on standard error) when
    // the context is missing or cannot be made current.
    bool MakeCurrent();
    void DoneCurrent();

    QOpenGLContext* GetContext() const { return context.get(); }
    const QString& GetError() const { return error; }

private:
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    QString error;
};

} // namespace Quilvane
