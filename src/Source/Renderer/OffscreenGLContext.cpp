/*
 * Opens OpenGL contexts that need no window and tests whether OpenGL can be used at all. The probe
 * makes a throwaway context and surface, reads the version and drops both, while the class keeps
 * its pair for as long as drawing goes on. Create has to succeed before MakeCurrent can, and it
 * leaves the context current on the calling thread. When a step of Create fails, the context is
 * dropped and the reason is stored in the error text.
 */
#include "Source/Renderer/OffscreenGLContext.h"

#include <cstdio>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

QSurfaceFormat GetRenderSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // The lowest version the drawing needs; drivers hand out their highest
    // compatible one.
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setAlphaBufferSize(8);
    return format;
}

bool CheckOpenGLSupport()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, since makeCurrent needs the two to be
    // compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const QPair<int, int> version = context.format().version();
    context.doneCurrent();
    // Pairs compare major version first: 2.1 passes because 2 > 1, and 1.2 fails on the minor
    // number.
    return version >= qMakePair(1, 3);
}

OffscreenGLContext::OffscreenGLContext() = default;

OffscreenGLContext::~OffscreenGLContext()
{
    // Releases only this object's own context, so another one that is current stays so.
    if (context != nullptr && QOpenGLContext::currentContext() == context.get())
        context->doneCurrent();
}

bool OffscreenGLContext::Create()
{
    error.clear();
    if (QGuiApplication::instance() == nullptr) {
        error = QStringLiteral("no GUI application object");
        return false;
    }
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(GetRenderSurfaceFormat());
    if (!context->create()) {
        context.reset();
        error = QStringLiteral("no OpenGL context on the platform \"%1\"").arg(QGuiApplication::platformName());
        return false;
    }
    // Fixed-function drawing needs a compatibility or pre-3.2 context.
    const QSurfaceFormat made = context->format();
    // Contexts below 3.2 report no profile and pass; OpenGL ES and core profiles are refused.
    if (made.renderableType() != QSurfaceFormat::OpenGL || made.profile() == QSurfaceFormat::CoreProfile) {
        context.reset();
        error = QStringLiteral("no compatibility-profile OpenGL context");
        return false;
    }
    surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(made);
    surface->create();
    if (!surface->isValid() || !context->makeCurrent(surface.get())) {
        // The context goes before the surface, the same order in which the members are destroyed.
        context.reset();
        surface.reset();
        error = QStringLiteral("the OpenGL context cannot be made current");
        return false;
    }
    return true;
}

bool OffscreenGLContext::MakeCurrent()
{
    if (context == nullptr || surface == nullptr || !context->makeCurrent(surface.get())) {
        qCWarning(lcRender, "Failed to make current context.");
        return false;
    }
    return true;
}

void OffscreenGLContext::DoneCurrent()
{
    if (context != nullptr)
        context->doneCurrent();
}

} // namespace Quilvane
