#include <gtest/gtest.h>

#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"

using namespace Quilvane;

// The plain test main makes no graphical application object.
TEST(OffscreenGLContextTest, WithoutAGraphicalApplicationThereIsNoOpenGL)
{
    EXPECT_FALSE(CheckOpenGLSupport());
    EXPECT_FALSE(IsGLContextCurrent());
}
