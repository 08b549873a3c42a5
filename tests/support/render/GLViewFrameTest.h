#pragma once

// A test drawing into a 32 × 32 framebuffer of the offscreen test view, which
// is current and bound from SetUpFrame on.
#include <memory>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Renderer/GLFunctions.h"
#include "support/render/GLTestView.h"

namespace QuilvanixTest {

template <class Base = ::testing::Test>
class GLViewFrameTest : public Base {
protected:
    // The projection shows left … right by bottom … top between nearZ and
    // farZ; the frame is cleared to black and the GL error flags emptied.
    void SetUpFrame(double left, double right, double bottom, double top, double nearZ, double farZ, bool withDepth)
    {
        ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
        ASSERT_TRUE(view.MakeCurrent());
        frame = withDepth ? std::make_unique<QOpenGLFramebufferObject>(32, 32, QOpenGLFramebufferObject::Depth)
                          : std::make_unique<QOpenGLFramebufferObject>(32, 32);
        ASSERT_TRUE(frame->bind());
        gl = Quilvane::GetGLFunctions();
        ASSERT_NE(gl, nullptr);
        gl->glViewport(0, 0, 32, 32);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        gl->glOrtho(left, right, bottom, top, nearZ, farZ);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(withDepth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
        while (gl->glGetError() != GL_NO_ERROR) {}
    }

    void ReleaseFrame()
    {
        if (frame)
            frame->release();
    }

    GLTestView view;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    QOpenGLFunctions_2_1* gl = nullptr;
};

} // namespace QuilvanixTest
