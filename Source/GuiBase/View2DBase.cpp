#include "Source/GuiBase/View2DBase.h"

#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

std::unique_ptr<Camera> MakePatternCamera()
{
    auto camera = std::make_unique<Camera>();
    camera->SetOrthoWidth(1500.0f);
    camera->SetPosition(vec3(0.0f, 1000.0f, 1000.0f));
    return camera;
}

} // namespace

View2DBase::View2DBase() : m_Camera(MakePatternCamera()), m_SketchCamera(MakePatternCamera()) {}

View2DBase::~View2DBase() = default;

Camera* View2DBase::GetActive2DCamera() const
{
    return Library::GetInstance()->GetPlayMode() == PlayModeSketch ? m_SketchCamera.get() : m_Camera.get();
}

int View2DBase::GetEditorMode() const
{
    return Library::GetInstance()->GetPatternEditorMode();
}

void View2DBase::OnMousePress(const MouseEventRecord& /*event*/)
{
    Refresh();
}

void View2DBase::OnMouseRelease(const MouseEventRecord& /*event*/)
{
    Refresh();
}

} // namespace Quilvane
