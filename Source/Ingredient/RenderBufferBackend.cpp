#include "Source/Ingredient/RenderBufferBackend.h"

#include "Source/Ingredient/GraphicOption.h"

namespace Quilvane {

namespace {
RenderBufferBackend* installedBackend = nullptr;
}

RenderBufferBackend* GetRenderBufferBackend()
{
    return installedBackend;
}

void InstallRenderBufferBackend(RenderBufferBackend* backend)
{
    installedBackend = backend;
}

bool RenderBuffersEnabled()
{
    return installedBackend != nullptr && GraphicOption::GetInstance()->GetUseVBOs();
}

} // namespace Quilvane
