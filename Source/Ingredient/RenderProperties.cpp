#include "Source/Ingredient/RenderProperties.h"

namespace Quilvane {

RenderProperties::RenderProperties()
{
    SetName(QStringLiteral("Render Property"));
    SetDefaults();
}

RenderProperties::~RenderProperties() = default;

void RenderProperties::SetDefaults()
{
    settingsMode = 0;
    turntableStepDuration = 0.1f;
    turntableLength = 4.0f;
    transparentBackground = true;
    autoViewRotation = false;
    fixedAspectRatio = false;
    renderValue = 0;
    imageCount = 0;
    turntableImageCount = 1;
    videoCodec = 0;
    turnDirection = 0;
    settingsFlag = false;
    exportValue = 0.0f;
    exportFlag = false;
    autoThread = true;
    renderThreadCount = 8;
    rotationAngle = 180;
}

void RenderProperties::OnSizeApplied(int) {}

} // namespace Quilvane
