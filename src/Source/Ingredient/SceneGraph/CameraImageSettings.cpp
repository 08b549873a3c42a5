// The camera page's output image rows, forwarded to the document's render
// settings.
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

namespace Quilvane {

namespace {

// Fetches the settings anew on each call, so these forwarders hold no value that could drift from
// the document's. The library and its render properties must both exist by then, because the
// pointers are dereferenced unchecked.
RenderProperties& ImageSettings()
{
    return Library::GetInstance()->GetRenderProperties();
}

} // namespace

void Camera::SelectPreset(int index)
{
    // Reaches SetImagePreset, whereas SetImagePresetIndex reaches SelectImagePreset. These are two
    // separate calls on the settings, so do not merge them on the strength of their similar names.
    ImageSettings().SetImagePreset(index);
}

int Camera::GetImagePresetIndex() const
{
    // The settings report the chosen preset as their image size index.
    return ImageSettings().GetImageSizeIndex();
}

void Camera::SetImagePresetIndex(int index)
{
    ImageSettings().SelectImagePreset(index);
}

int Camera::GetImageOrientation() const
{
    return ImageSettings().GetImageOrientation();
}

void Camera::SetImageOrientation(int orientation)
{
    ImageSettings().SetImageOrientation(orientation);
}

float Camera::GetImageWidth() const
{
    return ImageSettings().GetImageWidth();
}

void Camera::SetImageWidth(float width)
{
    ImageSettings().SetImageWidth(width);
}

float Camera::GetImageHeight() const
{
    return ImageSettings().GetImageHeight();
}

void Camera::SetImageHeight(float height)
{
    ImageSettings().SetImageHeight(height);
}

int Camera::GetImageUnit() const
{
    return ImageSettings().GetImageUnit();
}

void Camera::SetImageUnit(int unit)
{
    ImageSettings().SetImageUnit(unit);
}

bool Camera::IsMaintainRatio() const
{
    return ImageSettings().IsFixedAspectRatio();
}

void Camera::SetMaintainRatio(bool on)
{
    ImageSettings().SetFixedAspectRatio(on);
}

QStringList Camera::GetImagePresetNames()
{
    return ImageSettings().GetImagePresetNames();
}

QStringList Camera::GetImageOrientationNames()
{
    // A static call, unlike the preset names above, so it needs no library instance; the unit
    // names work the same way.
    return RenderProperties::GetImageOrientationNames();
}

QStringList Camera::GetImageUnitNames()
{
    return RenderProperties::GetImageUnitNames();
}

} // namespace Quilvane
