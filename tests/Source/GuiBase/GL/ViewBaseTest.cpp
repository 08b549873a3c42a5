/*
 * Checks a ViewBase without a GL context: it stores its size but makes and releases nothing, and
 * the static event view is cleared with it.
 */
#include <gtest/gtest.h>

#include "Source/GuiBase/GL/ViewBase.h"

using namespace Quilvane;

TEST(ViewBase, WithoutAContextOnlyTheSizeIsKept)
{
    ViewBase view;
    view.Draw(800, 600);
    EXPECT_EQ(view.GetViewportWidth(), 800);
    EXPECT_EQ(view.GetViewportHeight(), 600);
    EXPECT_EQ(view.CreatePrintFramebuffer(), nullptr);
    EXPECT_EQ(view.GetPrintFramebufferCount(), 0u);
    EXPECT_FALSE(view.ReleaseGLResources());
}

TEST(ViewBase, TheEventViewIsForgottenWithItsView)
{
    {
        ViewBase view;
        ViewBase::SetEventView(&view);
        EXPECT_EQ(ViewBase::GetEventView(), &view);
    }
    // The inner scope has ended, so the view is already destroyed.
    EXPECT_EQ(ViewBase::GetEventView(), nullptr);
}
