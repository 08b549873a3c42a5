#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

class Camera;
class glShader;

// A light of the scene: a 3D node (type code 13, named "Light") that is a
// directional or a point light of the fixed-function OpenGL lighting. A
// directional light shines along the third column (Z axis) of its local
// matrix, which points from the scene towards the light; a point light sits
// at the matrix's translation. Lights hang under the scene root, which owns
// them; the shown flag is the element's visible flag (the marker).
class Light : public Transformer3D {
public:
    // The lights a scene draws: the shaders light with the first eight
    // OpenGL lights, the fewest a driver offers.
    static constexpr int kMaxDrawnLights = 8;

    // Directional when position.w is 0. Only diffuse is kept as the light's
    // colour; ambient and specular are accepted for the callers' sake.
    Light(const vec4& position, const vec4& ambient, const vec4& diffuse, const vec4& specular, bool attachedOnCamera,
          bool shadow);
    ~Light() override;

    // Directional, on and in use; not attached to the camera, no shadow;
    // white.
    void InitializeDefaults();

    bool IsDirectional() const { return directional; }
    void SetDirectional(bool on) { directional = on; }
    bool IsOn() const { return on; }
    void SetOn(bool value) { on = value; }
    // A light in use is set up as an OpenGL light and counted by the scene.
    bool IsUse() const { return use; }
    void SetUse(bool value) { use = value; }
    bool IsAttachedOnCamera() const { return attachedOnCamera; }
    void SetAttachedOnCamera(bool value) { attachedOnCamera = value; }
    bool IsShadow() const { return shadow; }
    void SetShadow(bool value) { shadow = value; }
    // The diffuse colour, named "Light Color" unless set otherwise; the
    // marker shows it clamped to 0..1.
    KqColor GetColor() const { return color; }
    // Name and components; the display material takes the red, green and
    // blue, clamped to 0..1.
    void SetColor(const KqColor& value);
    // The material the marker is drawn with.
    const Material& GetDisplayMaterial() const { return displayMaterial; }

    virtual QString GetLightTypeName() const;
    virtual void SetIntensity(float value);
    virtual void SetAngle(float value);
    virtual float GetIntensity() const;
    virtual float GetAngle() const;

    // The translation of the local matrix.
    vec3 GetPosition() const override;
    // Turns the light about its own position; the pivot and the flag are
    // not used.
    void RotateBy(const vec3& axis, float angle, const vec3& pivot, bool flag) override;
    // (direction, 0) when directional, else (position, 1).
    vec4 GetGLPosition() const;
    // "x, y, z" of GetGLPosition, whole numbers.
    QString GetPositionText() const;

    // The light as OpenGL light number index (render library). A light
    // attached on the camera is placed in the camera's frame.
    void ApplyToGL(int index, const Camera* camera) const;
    // The light's marker in its own frame (render library; the caller
    // applies the node's matrix), drawn with the display material through
    // the shader (none for the fixed-function path); nothing when the light
    // is hidden. A directional marker is a disc of radius 70 facing along
    // the direction with a cone of length 150 behind it, the other a sphere
    // of radius 100.
    void DrawMarker(glShader* shader = nullptr);
    // Whether the marker shows a direction: a directional light's does.
    virtual bool HasDirectionalMarker() const;

    // The node matrix of a light made from the position argument: a point
    // light at (x, y, z); a directional light whose Z axis is the unit
    // direction ((1, 0, 0) when degenerate) with its origin at the vector.
    static mat4 MakeMatrix(const vec4& position);

protected:
    // For EnvironmentLight.
    struct EnvironmentTag {};
    explicit Light(EnvironmentTag);

private:
    bool directional = true;
    bool on = true;
    bool use = true;
    bool attachedOnCamera = false;
    bool shadow = false;
    KqColor color = WhiteLightColor();
    Material displayMaterial;

    static KqColor WhiteLightColor();
};

// The image-based light of the scene: it takes no part in the OpenGL
// lights (not in use); its intensity and angle are those of the document's
// light properties.
class EnvironmentLight : public Light {
public:
    EnvironmentLight();
    ~EnvironmentLight() override;

    QString GetLightTypeName() const override;
    // Nothing without the document's light properties.
    void SetIntensity(float value) override;
    void SetAngle(float value) override;
    // 1 and 0 without light properties.
    float GetIntensity() const override;
    float GetAngle() const override;
    // Always the sphere.
    bool HasDirectionalMarker() const override;
};

} // namespace Quilvane
