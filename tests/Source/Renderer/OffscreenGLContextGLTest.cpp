#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"

using namespace Quilvane;

TEST(OffscreenGLContextGL, TheProbeFindsOpenGL)
{
    EXPECT_TRUE(CheckOpenGLSupport());
}

// The document asks the render layer, as the program and the render test
// main install it.
TEST(OffscreenGLContextGL, TheLibraryKnowsWhetherAContextIsCurrent)
{
    OffscreenGLContext context;
    ASSERT_TRUE(context.Create()) << qPrintable(context.GetError());
    EXPECT_TRUE(IsGLContextCurrent());
    EXPECT_TRUE(Library::HasCurrentGLContext());
    context.DoneCurrent();
    EXPECT_FALSE(IsGLContextCurrent());
    EXPECT_FALSE(Library::HasCurrentGLContext());
}
