/*
 * Checks, with an offscreen OpenGL context, when a draw marks the frame as drawn. A simulation
 * update with a running cloth clears the mark; a draw while view interaction is disabled leaves it
 * clear, and one with interaction enabled sets it.
 */
#include <gtest/gtest.h>

#include "Source/GuiBase/View3DBase.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/Library.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/OffscreenGLContext.h"

using namespace Quilvane;

namespace {

class RunningCloth : public Controller {
public:
    bool IsSimulating() const override { return true; }
};

class OffscreenView3D : public View3DBase {
public:
    OffscreenView3D() { valid = context.Create(); }
    ~OffscreenView3D() override
    {
        // The GL objects have to go while their context is current. The context member is
        // destroyed right after this body, before the base class destructor runs.
        if (valid && context.MakeCurrent()) {
            ReleaseGLObjects();
            DestroyShaderManager();
        }
    }
    bool MakeCurrent() override { return valid && context.MakeCurrent(); }

    OffscreenGLContext context;
    bool valid = false;
};

TEST(View3DBaseGL, ADrawnFrameOpensTheTickGateButNotBehindAModalDialog)
{
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    RunningCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    view.UpdateSimulation(true); // a simulation frame: the gate closes
    ASSERT_FALSE(view.IsFrameDrawn());

    Library::GetInstance()->SetViewInteractionEnabled(false);
    view.Draw(64, 48);
    EXPECT_EQ(view.GetViewportWidth(), 64);
    EXPECT_FALSE(view.IsFrameDrawn());
    Library::GetInstance()->SetViewInteractionEnabled(true);
    view.Draw(64, 48);
    EXPECT_TRUE(view.IsFrameDrawn());
    // The Library was given the address of a local, so it must let go before cloth leaves scope.
    Library::GetInstance()->SetClothController(nullptr);
}

} // namespace
