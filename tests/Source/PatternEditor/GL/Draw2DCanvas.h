#pragma once

// A small OpenGL canvas for the 2D drawing tests: an offscreen context with a
// framebuffer object whose pixels are world units (x right, y up, pixel
// (x, y) covers [x, x + 1) × [y, y + 1)), and a feedback capture that returns
// the vertices a drawing emits in the same units.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Simulation/Base/MathTypes.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/render/GLTestView.h"

namespace QuilvanixTest {

struct RGB {
    int r, g, b;
};

inline RGB ToRGB(const Quilvane::vec3& c)
{
    return {static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
            static_cast<int>(c.z * 255.0f + 0.5f)};
}

// Colours within 2 of each channel (rounding of the framebuffer).
inline ::testing::AssertionResult Near(const RGB& actual, const RGB& expected)
{
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b)});
    if (d <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") instead of ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// One primitive of a feedback capture: its token and its vertices.
struct FeedbackItem {
    GLfloat token = 0.0f;
    std::vector<Quilvane::vec2> vertices;
};

class Draw2DCanvas {
public:
    static constexpr int kSize = 128;
    // Clear colour: pure blue, which no drawing here uses.
    static constexpr RGB kBackground{0, 0, 255};

    Draw2DCanvas()
    {
        if (!view.IsValid())
            return;
        frame = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize);
        frame->bind();
        gl = Quilvane::GetGLFunctions();
        gl->glViewport(0, 0, kSize, kSize);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glLoadIdentity();
        gl->glOrtho(0.0, kSize, 0.0, kSize, -1.0, 1.0);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        gl->glDisable(GL_DEPTH_TEST);
        gl->glDisable(GL_LIGHTING);
        gl->glDisable(GL_TEXTURE_2D);
        Clear();
    }

    bool IsValid() const { return gl != nullptr; }
    QOpenGLFunctions_2_1* GL() const { return gl; }

    void Clear()
    {
        gl->glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }

    RGB Pixel(int x, int y)
    {
        GLubyte rgba[4] = {};
        gl->glFinish();
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl->glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    bool IsBackground(int x, int y)
    {
        const RGB p = Pixel(x, y);
        return p.r == kBackground.r && p.g == kBackground.g && p.b == kBackground.b;
    }

    // Every pixel of the canvas is background.
    bool IsBlank()
    {
        std::vector<GLubyte> rgba(kSize * kSize * 4);
        gl->glFinish();
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl->glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 255)
                return false;
        }
        return true;
    }

    // The primitives that draw() sends through the pipeline, in window
    // coordinates (here world units).
    template <typename Draw>
    std::vector<FeedbackItem> Capture(Draw draw)
    {
        std::vector<GLfloat> buffer(1 << 16);
        gl->glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        gl->glRenderMode(GL_FEEDBACK);
        draw();
        const GLint count = gl->glRenderMode(GL_RENDER);
        std::vector<FeedbackItem> items;
        auto vertex = [&](GLint& i) {
            const Quilvane::vec2 v(buffer[i], buffer[i + 1]);
            i += 2;
            return v;
        };
        for (GLint i = 0; i < count;) {
            FeedbackItem item;
            item.token = buffer[i++];
            if (item.token == GL_POINT_TOKEN || item.token == GL_BITMAP_TOKEN ||
                item.token == GL_DRAW_PIXEL_TOKEN || item.token == GL_COPY_PIXEL_TOKEN) {
                item.vertices.push_back(vertex(i));
            } else if (item.token == GL_LINE_TOKEN || item.token == GL_LINE_RESET_TOKEN) {
                item.vertices.push_back(vertex(i));
                item.vertices.push_back(vertex(i));
            } else if (item.token == GL_POLYGON_TOKEN) {
                const int n = static_cast<int>(buffer[i++]);
                for (int k = 0; k < n; ++k)
                    item.vertices.push_back(vertex(i));
            } else {
                ++i;  // pass-through value
            }
            items.push_back(item);
        }
        return items;
    }

private:
    GLTestView view;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    QOpenGLFunctions_2_1* gl = nullptr;
};

// The vertices of the captured items, in order.
inline std::vector<Quilvane::vec2> Vertices(const std::vector<FeedbackItem>& items)
{
    std::vector<Quilvane::vec2> out;
    for (const FeedbackItem& item : items)
        out.insert(out.end(), item.vertices.begin(), item.vertices.end());
    return out;
}

} // namespace QuilvanixTest
