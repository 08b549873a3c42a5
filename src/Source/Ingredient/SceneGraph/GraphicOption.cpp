/*
 * Keeps one GraphicOption record behind a file-local pointer: GetInstance makes it on the first
 * call, and the setters change it in place without telling anyone, so readers see a new value only
 * when they next ask.
 */
#include "Source/Ingredient/SceneGraph/GraphicOption.h"

namespace Quilvane {

namespace {
GraphicOption* instance = nullptr;
}

GraphicOption* GraphicOption::GetInstance()
{
    if (instance == nullptr)
        instance = new GraphicOption();
    return instance;
}

void GraphicOption::DestroyInstance()
{
    // Deleting null does nothing, so this may run before the first GetInstance; pointers fetched
    // earlier dangle afterwards.
    delete instance;
    instance = nullptr;
}

void GraphicOption::SetViewShadow(bool value)
{
    if (viewShadow != value)
        viewShadow = value;
}

void GraphicOption::SetUseShader(bool value)
{
    if (useShader != value)
        useShader = value;
}

void GraphicOption::SetUseVBOs(bool value)
{
    if (useVBOs != value)
        useVBOs = value;
}

void GraphicOption::SetUseNormalBump(bool value)
{
    if (useNormalBump != value)
        useNormalBump = value;
}

void GraphicOption::SetSamples(int32_t value)
{
    if (samples != value)
        samples = value;
}

void GraphicOption::SetUsePremultipliedAlpha(bool value)
{
    if (usePremultipliedAlpha != value)
        usePremultipliedAlpha = value;
}

} // namespace Quilvane
