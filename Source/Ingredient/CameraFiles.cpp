/*
 * Defines the file and map calls of Camera: the projection, transformation and property calls
 * leave camera and arguments unchanged, and both SaveCameraProperty forms answer false.
 */
#include "Source/Ingredient/Camera.h"

namespace Quilvane {

void Camera::SaveProjection(const QString& /*path*/) {}
void Camera::LoadProjection(const QString& /*path*/) {}
void Camera::SaveTransformation(const QString& /*path*/) {}
void Camera::LoadTransformation(const QString& /*path*/) {}
void Camera::SaveCameraPropertyToMap(KqVariantMap& /*map*/) const {}
bool Camera::SaveCameraProperty(const QString& /*path*/)
{
    return false;
}
bool Camera::SaveCameraProperty(const QString& /*path*/, const QString& /*name*/)
{
    return false;
}
void Camera::LoadCameraProperty(const QString& /*path*/) {}

} // namespace Quilvane
