/*
 * Creates the theme on first use and keeps it until DestroyInstance. A later GetInstance builds a
 * new one with the default colours, so pointers must not be kept across the destruction.
 */
#include "Source/Common/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

ColorAndStyleSheet* instance = nullptr;

} // namespace

ColorAndStyleSheet* ColorAndStyleSheet::GetInstance()
{
    if (instance == nullptr)
        instance = new ColorAndStyleSheet();
    return instance;
}

void ColorAndStyleSheet::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

ColorAndStyleSheet::ColorAndStyleSheet()
{
    SetDefaults();
}

ColorAndStyleSheet::~ColorAndStyleSheet() = default;

void ColorAndStyleSheet::SetDefaults()
{
    frameOverlayColor = QStringLiteral("#CCCCCC");
}

} // namespace Quilvane
