/*
 * Builds the scene's lights and keeps where they stand and point in the node matrix alone.
 * MakeMatrix turns an OpenGL-style position into that matrix and GetGLPosition reads the position
 * or direction back out, so turning the node is enough to change what is reported.
 * EnvironmentLight stores no intensity or angle of its own: it looks up the Library's
 * LightProperties on each call.
 */
#include "Source/Ingredient/SceneGraph/Light.h"

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"

namespace Quilvane {

namespace {

vec3 UnitCross(const vec3& a, const vec3& b)
{
    return Vec3Normalized(Vec3Cross(a, b));
}

} // namespace

Light::Light(const vec4& position, const vec4&, const vec4& diffuse, const vec4&, bool onCamera, bool castsShadow)
{
    InitializeDefaults();
    // As in OpenGL, w tells the kinds apart: (0, 0, 5, 0) is a direction, (0, 0, 5, 1) a point.
    // InitializeDefaults sets the flags too, so it has to run before these lines.
    directional = position.w == 0.0f;
    use = true;
    attachedOnCamera = onCamera;
    shadow = castsShadow;
    KqColor lightColor = color;
    lightColor.SetColor(diffuse.x, diffuse.y, diffuse.z, diffuse.w);
    SetColor(lightColor);
    SetTypeAndName(ELEMENT_LIGHT, QStringLiteral("Light"));
    SetLocalMatrix(MakeMatrix(position));
}

Light::Light(EnvironmentTag)
{
    InitializeDefaults();
}

Light::~Light() = default;

void Light::InitializeDefaults()
{
    directional = true;
    on = true;
    use = true;
    attachedOnCamera = false;
    shadow = false;
    SetColor(WhiteLightColor());
}

void Light::SetColor(const KqColor& value)
{
    color = value;
    // The material clamps to 0..1.
    displayMaterial.SetColorRGB(value.GetRed(), value.GetGreen(), value.GetBlue());
}

KqColor Light::WhiteLightColor()
{
    KqColor white(1.0f, 1.0f, 1.0f, 1.0f);
    white.SetName(QStringLiteral("Light Color"));
    return white;
}

void Light::RotateBy(const vec3& axis, float angle, const vec3&, bool)
{
    // Lights hang directly under the scene root: their world matrix is the
    // one they keep.
    mat4 m = GetWorldMatrix();
    // The translation is set aside while the axes turn; otherwise the rotation would swing the
    // light around the world origin. A light at (100, 0, 0) turned 90 degrees about Y stays at
    // (100, 0, 0).
    const vec3 t = Mat4GetTranslation(m);
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    mat4 r = Mat4Identity();
    Mat4SetRotationAxisAngle(r, angle, Vec3Normalized(axis));
    m = Mat4Multiply(r, m);
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    SetLocalMatrix(m);
    // The next RotateBy starts from the world matrix, so it must already hold this turn.
    UpdateWorldMatrix();
}

mat4 Light::MakeMatrix(const vec4& position)
{
    mat4 m = Mat4Identity();
    m[12] = position.x;
    m[13] = position.y;
    m[14] = position.z;
    if (position.w != 0.0f)
        return m;
    vec3 d(position.x, position.y, position.z);
    const float length = Vec3Length(d);
    d = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : d * (1.0f / length);
    vec3 x;
    vec3 y;
    // Completes d to a right-handed frame by crossing it with world X. For (0, 0, 5), d is (0, 0,
    // 1), y is (0, 1, 0) and x is (1, 0, 0). When d lies almost along X that cross product nearly
    // vanishes, so world Y is the helper instead.
    if (std::fabs(d.x) < 0.99999f) {
        y = UnitCross(d, vec3(1.0f, 0.0f, 0.0f));
        x = UnitCross(y, d);
    } else {
        x = UnitCross(vec3(0.0f, 1.0f, 0.0f), d);
        y = UnitCross(d, x);
    }
    const vec3 columns[3] = {x, y, d};
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = columns[c].x;
        m[c * 4 + 1] = columns[c].y;
        m[c * 4 + 2] = columns[c].z;
    }
    return m;
}

QString Light::GetLightTypeName() const
{
    return directional ? QStringLiteral("Directional Light") : QStringLiteral("Point Light");
}

void Light::SetIntensity(float) {}
void Light::SetAngle(float) {}

float Light::GetIntensity() const
{
    return 1.0f;
}

float Light::GetAngle() const
{
    return 0.0f;
}

vec3 Light::GetPosition() const
{
    return Mat4GetTranslation(GetLocalMatrix());
}

vec4 Light::GetGLPosition() const
{
    const mat4& m = GetLocalMatrix();
    // The third column is a unit axis, so the length of the vector given to MakeMatrix is not
    // returned here; it survives only in the translation.
    if (directional)
        return vec4(m[8], m[9], m[10], 0.0f);
    return vec4(m[12], m[13], m[14], 1.0f);
}

QString Light::GetPositionText() const
{
    const vec4 p = GetGLPosition();
    return QStringLiteral("%1, %2, %3").arg(p.x, 1, 'f', 0).arg(p.y, 1, 'f', 0).arg(p.z, 1, 'f', 0);
}

bool Light::HasDirectionalMarker() const
{
    return directional;
}

EnvironmentLight::EnvironmentLight() : Light(EnvironmentTag{})
{
    // The base constructor has run InitializeDefaults, which puts the light in use; calling that
    // again later would undo this.
    SetUse(false);
    KqColor white = GetColor();
    white.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    SetColor(white);
    SetTypeAndName(ELEMENT_LIGHT, QStringLiteral("Light"));
    SetLocalMatrix(Mat4Identity());
}

EnvironmentLight::~EnvironmentLight() = default;

QString EnvironmentLight::GetLightTypeName() const
{
    return QStringLiteral("Environment Light");
}

void EnvironmentLight::SetIntensity(float value)
{
    if (LightProperties* properties = Library::GetInstance()->GetLightProperties())
        properties->SetIntensity(value);
}

void EnvironmentLight::SetAngle(float value)
{
    if (LightProperties* properties = Library::GetInstance()->GetLightProperties())
        properties->SetAngle(value);
}

float EnvironmentLight::GetIntensity() const
{
    const LightProperties* properties = Library::GetInstance()->GetLightProperties();
    return properties != nullptr ? static_cast<float>(properties->GetIntensity()) : 1.0f;
}

bool EnvironmentLight::HasDirectionalMarker() const
{
    // The directional flag is still true from InitializeDefaults, so the base answer would be
    // wrong for this light.
    return false;
}

float EnvironmentLight::GetAngle() const
{
    const LightProperties* properties = Library::GetInstance()->GetLightProperties();
    return properties != nullptr ? static_cast<float>(properties->GetAngle()) : 0.0f;
}

} // namespace Quilvane
