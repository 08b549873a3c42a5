#include "View3DWidget.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QSurfaceFormat>

#include "GraphicsView.h"
#include "QtView3D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Kept for the run: the first usable probe names the driver.
QString& RendererText()
{
    static QString text = QStringLiteral("None");
    return text;
}

} // namespace

QString GetGLRendererText()
{
    return RendererText();
}

void SetGLRendererText(const QString& text)
{
    RendererText() = text;
}

bool ProbeOpenGL()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr || context->isOpenGLES())
        return false;
    const QSurfaceFormat format = context->format();
    if (format.profile() == QSurfaceFormat::CoreProfile || format.version() < qMakePair(2, 1))
        return false;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    if (RendererText() == QLatin1String("None")) {
        const auto text = [gl](GLenum name) {
            return QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(name)));
        };
        RendererText() = text(GL_RENDERER) + QLatin1Char('|') + text(GL_VERSION);
    }
    return true;
}

View3DWidget::View3DWidget(const QSurfaceFormat& format, QWidget* /*parent*/, QWidget* mainWindow)
    : QOpenGLWidget(nullptr)
{
    setFormat(format);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The graphics view paints every pixel of each frame; a read-back of the
    // widget must see the last frame, not a discarded buffer.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    scene = new QtView3D(mainWindow, this);
    view = new GraphicsView();
    view->SetUpForHost(this, scene, [this] { view = nullptr; });
    // There is no buffer swap to turn off: the widget draws into its own
    // framebuffer object, which Qt composes.
    setAcceptDrops(true);
}

View3DWidget::View3DWidget(bool& ok, QWidget* parent) : QOpenGLWidget(parent)
{
    // The context exists only once Qt initialised the widget; a grab does
    // that without showing anything.
    resize(16, 16);
    grabFramebuffer();
    ok = false;
    if (context() == nullptr)
        return;
    makeCurrent();
    ok = QOpenGLContext::currentContext() == context() && ProbeOpenGL();
    doneCurrent();
}

View3DWidget::~View3DWidget()
{
    delete scene;
    scene = nullptr;
    // Null when the view is what deletes this host.
    GraphicsView::DeleteWithHost(view, this);
}

QRect View3DWidget::GetGlobalRect() const
{
    return {mapToGlobal(QPoint(0, 0)), size()};
}

void View3DWidget::initializeGL()
{
    if (scene == nullptr)
        return;
    glInitialized = scene->InitializeGL(true);
}

} // namespace Quilvane
