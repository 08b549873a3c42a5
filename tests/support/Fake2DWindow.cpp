/*
 * Pairs a camera with a dummy tool that gets this object as its host.
 */
#include "support/Fake2DWindow.h"

Fake2DWindow::Fake2DWindow()
    : camera(std::make_unique<Quilvane::Camera>())
    , tool(std::make_unique<Quilvane::PatternWindowDummyAction>(this))
{
    camera->SetViewportSize(0, 0, 800, 600);
    SetHalfWidth(400.0f);
}

Fake2DWindow::~Fake2DWindow() = default;

Quilvane::PatternWindowDummyAction* Fake2DWindow::GetDummyTool() const
{
    return dynamic_cast<Quilvane::PatternWindowDummyAction*>(tool.get());
}

void Fake2DWindow::SetHalfWidth(float halfWidth)
{
    // The camera takes the half width, so 400 spans 800 mm.
    camera->SetOrthoWidth(halfWidth);
}
