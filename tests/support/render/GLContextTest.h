#pragma once

#include <optional>

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/RenderBufferBackendGL.h"

namespace QuilvanixTest {

// The orthographic view box of a frame (glOrtho's arguments).
struct ViewBox {
    double left;
    double right;
    double bottom;
    double top;
    double nearZ = -5.0;
    double farZ = 5.0;
};

// A test with an offscreen OpenGL context of its own, current from SetUp on,
// and the context's 2.1 entry points. A derived SetUp calls this one first
// and returns on HasFatalFailure().
template <class Base = ::testing::Test>
class GLContextTest : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.Create()) << qPrintable(context.GetError());
        ASSERT_TRUE(context.MakeCurrent());
        gl = Quilvane::GetGLFunctions();
        ASSERT_NE(gl, nullptr);
    }

    // Binds the target and clears it to opaque black over a viewport of its
    // size; the projection is the box's (the identity without one) and the
    // model view the identity.
    void BeginFrame(QOpenGLFramebufferObject& target, const std::optional<ViewBox>& box = std::nullopt)
    {
        ASSERT_TRUE(target.bind());
        gl->glViewport(0, 0, target.width(), target.height());
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        if (box)
            gl->glOrtho(box->left, box->right, box->bottom, box->top, box->nearZ, box->farZ);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
    }

    Quilvane::OffscreenGLContext context;
    QOpenGLFunctions_2_1* gl = nullptr;
};

// A drawing test run once through vertex buffer objects (parameter true) and
// once through client-side arrays, with the render layer's buffer backend
// installed.
class BufferPathGLTest : public GLContextTest<::testing::TestWithParam<bool>> {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        if (HasFatalFailure())
            return;
        Quilvane::InstallRenderBufferBackendGL();
        Quilvane::GraphicOption::GetInstance()->SetUseVBOs(GetParam());
    }

    void TearDown() override
    {
        Quilvane::InstallRenderBufferBackend(nullptr);
        Quilvane::GraphicOption::DestroyInstance();
    }
};

} // namespace QuilvanixTest
