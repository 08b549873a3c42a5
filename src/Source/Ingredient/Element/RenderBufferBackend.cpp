/*
 * Keeps the one backend pointer for the process; the pointer is not owned, so replacing it deletes
 * nothing.
 */
#include "Source/Ingredient/Element/RenderBufferBackend.h"

#include "Source/Ingredient/SceneGraph/GraphicOption.h"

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
    // Without a backend the option is not even read.
    return installedBackend != nullptr && GraphicOption::GetInstance()->GetUseVBOs();
}

} // namespace Quilvane
