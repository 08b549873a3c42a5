// The rules of the OpenGL set-up and the render pass, checked without a
// context.
#include <QRect>
#include <gtest/gtest.h>

#include "Source/Ingredient/SceneGraph/SceneGraph.h"

using namespace Quilvane;

// These tests call the scene's rules as plain functions on numbers and strings, so no view or
// OpenGL context is created. They cover the choice of shader and the driver checks, the fitting of
// a fixed render size into a window, and the clear colour.
TEST(SceneGraphRules, RulesOfTheOpenGLSetUp)
{
    EXPECT_STREQ(SceneGraph::GetPbrFragmentShaderName(2), "PbrFragmentShaderV120");
    EXPECT_STREQ(SceneGraph::GetPbrFragmentShaderName(4), "PbrFragmentShaderV130");
    const QByteArray extensions("GL_ARB_shader_objects GL_ARB_framebuffer_object_extra GL_EXT_x");
    EXPECT_TRUE(SceneGraph::HasExtension(extensions, "GL_ARB_shader_objects"));
    // Names are compared whole: this one is only the start of GL_ARB_framebuffer_object_extra, so
    // it does not count as present.
    EXPECT_FALSE(SceneGraph::HasExtension(extensions, "GL_ARB_framebuffer_object"));
    EXPECT_FALSE(SceneGraph::HasExtension(extensions, "GL_ARB"));
    EXPECT_TRUE(SceneGraph::IsIntelVendor("Intel Open Source Technology Center"));
    EXPECT_TRUE(SceneGraph::IsIntelVendor("INTEL"));
    EXPECT_FALSE(SceneGraph::IsIntelVendor("Mesa/X.org"));
    EXPECT_FALSE(SceneGraph::IsNonIntelDriver("Mesa", "Mesa Intel(R) UHD Graphics"));
    EXPECT_TRUE(SceneGraph::IsNonIntelDriver("Mesa", "llvmpipe"));
}

TEST(SceneGraphRules, FixedRenderSizeFitsIntoTheWindow)
{
    SceneGraph scene;
    scene.SetFixedRenderSize(true, 1920.0f, 1080.0f, true);
    float width = 0.0f;
    float height = 0.0f;
    scene.FitRenderSize(width, height, 2560.0f, 1440.0f);
    EXPECT_EQ(width, 1920.0f);
    EXPECT_EQ(height, 1080.0f);
    width = 1280.0f;
    height = 1000.0f;
    // The smaller scale wins: 1280 / 1920 = 0.667 against 1000 / 1080 = 0.926, so the height
    // becomes 1080 * 0.667 = 720.
    scene.FitRenderSize(width, height, 1280.0f, 1000.0f);
    EXPECT_EQ(width, 1280.0f);
    EXPECT_EQ(height, 720.0f);

    // The height is 1000 * 1080 / 1920 = 562.5, cut to 562. The offset comes from the uncut
    // height: (1000 - 562.5) / 2 = 218.75, cut to 218.
    EXPECT_EQ(SceneGraph::ComputeViewRect(1000, 1000, true, 1920.0f, 1080.0f, true), QRect(0, 218, 1000, 562));
    EXPECT_EQ(SceneGraph::ComputeViewRect(1000, 1000, true, 1920.0f, 1080.0f, false), QRect(0, 0, 1000, 562));
    EXPECT_EQ(SceneGraph::ComputeViewRect(2000, 1200, true, 1920.0f, 1080.0f, true), QRect(40, 60, 1920, 1080));
    EXPECT_EQ(SceneGraph::ComputeViewRect(700, 500, false, 1920.0f, 1080.0f, true), QRect(0, 0, 700, 500));
}

TEST(SceneGraphRules, ClearColourIsPremultipliedOnlyWhenAsked)
{
    const vec4 background(0.8f, 0.4f, 0.2f, 0.5f);
    // Colour is multiplied by alpha, 0.8 * 0.5 = 0.4, while alpha itself stays 0.5.
    const vec4 premultiplied = SceneGraph::ComputeClearColor(background, false, true);
    EXPECT_FLOAT_EQ(premultiplied.x, 0.4f);
    EXPECT_FLOAT_EQ(premultiplied.z, 0.1f);
    EXPECT_EQ(premultiplied.w, 0.5f);
    EXPECT_EQ(SceneGraph::ComputeClearColor(background, false, false).x, 0.8f);
    const vec4 transparent = SceneGraph::ComputeClearColor(background, true, true);
    EXPECT_EQ(transparent.x, 0.0f);
    EXPECT_EQ(transparent.w, 0.0f);
}
