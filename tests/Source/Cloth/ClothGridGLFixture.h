#pragma once

// A 3 × 3 grid pattern of 10 mm cells drawn into a 32 × 32 framebuffer of the
// offscreen test view, which is current and bound from SetUpFrame on.
#include <memory>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/PatternEditor/Pattern.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/render/GLTestView.h"
#include "tests/Source/PatternEditor/PatternTopologyFixtures.h"

namespace QuilvanixTest {

class ClothGridGLTest : public PatternMeshTest {
protected:
    // The projection shows left … right by bottom … top (mm); the frame is
    // cleared and the GL error flags are emptied.
    void SetUpFrame(double left, double right, double bottom, double top)
    {
        ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
        ASSERT_TRUE(view.MakeCurrent());
        frame = std::make_unique<QOpenGLFramebufferObject>(32, 32, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(frame->bind());
        gl = Quilvane::GetGLFunctions();
        ASSERT_NE(gl, nullptr);
        gl->glViewport(0, 0, 32, 32);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        gl->glOrtho(left, right, bottom, top, -10.0, 10.0);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        while (gl->glGetError() != GL_NO_ERROR) {}
    }

    // Vertex i + 3j lies at (10 i, 10 j, 0), in the pattern and in space.
    void MakeGridPattern()
    {
        std::vector<Quilvane::vec2> rest;
        std::vector<Quilvane::vec3> spatial;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
                spatial.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0.0f);
            }
        }
        pattern = MakeMeshPattern(rest, GridTriangles(3, 3), spatial);
    }

    void ReleaseFrame()
    {
        if (frame)
            frame->release();
    }

    GLTestView view;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    QOpenGLFunctions_2_1* gl = nullptr;
    std::unique_ptr<Quilvane::Pattern> pattern;
};

} // namespace QuilvanixTest
