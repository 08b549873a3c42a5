#pragma once

#include <memory>

#include <QImage>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/GL/ViewBase.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"
#include "Source/Renderer/OffscreenGLContext.h"

class QOpenGLFramebufferObject;

namespace QuilvanixTest {

// A 3D view without a window: a scene graph whose view side is an offscreen
// OpenGL context of its own. Construction makes the context current; the
// destructor frees the scene's OpenGL objects and the shader manager while
// it still is (programs belong to one context).
class GLTestView : public Quilvane::SceneGraph, public Quilvane::ViewBase {
public:
    GLTestView();
    ~GLTestView() override;

    // False when there is no OpenGL (the test fails with the reason).
    bool IsValid() const { return valid; }
    const QString& GetError() const { return context.GetError(); }
    bool MakeCurrent() override;

    // Draws one mono frame of the scene into a framebuffer object of the
    // size and reads back the bytes OpenGL wrote (RGBA, top row first).
    QImage RenderFrame(int width, int height);

private:
    Quilvane::OffscreenGLContext context;
    bool valid = false;
};

// A view whose context can never be made current.
class DeadGLView : public Quilvane::SceneGraph, public Quilvane::ViewBase {
public:
    bool MakeCurrent() override { return false; }
};

// An axis-aligned box (or, with a zero depth, a quad facing +z) drawn with
// fixed-function calls in the opaque and depth-only passes, with a diffuse
// material colour.
class GLTestMesh : public Quilvane::SceneObject {
public:
    GLTestMesh(const Quilvane::vec3& minimum, const Quilvane::vec3& maximum, const Quilvane::vec4& color);

    void Draw(int pass, QOpenGLShaderProgram* program) override;

    int GetDrawCount(int pass) const { return pass >= 0 && pass < 8 ? drawCounts[pass] : 0; }

private:
    Quilvane::vec3 minimum;
    Quilvane::vec3 maximum;
    Quilvane::vec4 color;
    int drawCounts[8] = {};
};

// A cloth or avatar side for the camera fits that reports one box.
class FixedFitSource : public Quilvane::CameraFitSource {
public:
    bool ExtendFitBox(Items items, Quilvane::vec3& minimum, Quilvane::vec3& maximum, float& distance) override;

    bool hasItems = true;
    Quilvane::vec3 boxMinimum{0.0f, 0.0f, 0.0f};
    Quilvane::vec3 boxMaximum{0.0f, 0.0f, 0.0f};
    float boxDistance = 0.0f;
    Items lastItems = Items::PatternsAndTrims;
};

// Colour distance in 0..255 per channel, the largest of the three.
int ColorDifference(QRgb a, QRgb b);

} // namespace QuilvanixTest
