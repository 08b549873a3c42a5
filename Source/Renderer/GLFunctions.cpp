#include "Source/Renderer/GLFunctions.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

namespace Quilvane {

QOpenGLFunctions_2_1* GetGLFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr || context->isOpenGLES())
        return nullptr;
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context);
    if (functions == nullptr || !functions->initializeOpenGLFunctions())
        return nullptr;
    return functions;
}

QOpenGLFunctions* GetGLBaseFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context != nullptr ? context->functions() : nullptr;
}

bool IsGLContextCurrent()
{
    return QOpenGLContext::currentContext() != nullptr;
}

unsigned int GetDefaultFramebufferName()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context != nullptr ? context->defaultFramebufferObject() : 0u;
}

void GLFinish()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glFinish();
}

void GLFlush()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glFlush();
}

} // namespace Quilvane
