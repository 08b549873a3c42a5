#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Simulation/WindProperty.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

// The scene's one wind: its parameters (the WindProperty part, copied into
// every cloth step) and the 4 × 4 transform that places it in the scene,
// whose third column is the direction and whose translation is the position.
// Type code 11, named "Wind Controller", hidden at first.
class WindController : public WindProperty, public Controller {
public:
    WindController();
    ~WindController() override;

    bool IsActivated() const { return bActive; }
    void SetActivated(bool value) { bActive = value; }
    bool IsPlanar() const { return bPlanar; }
    void SetPlanar(int value) { bPlanar = value != 0; }
    float GetStrength() const { return fWindStrength; }
    void SetStrength(float value) { fWindStrength = value; }
    float GetDecay() const { return fDecay; }
    void SetDecay(float value) { fDecay = value; }
    float GetFrequency() const { return fFrequency; }
    void SetFrequency(float value) { fFrequency = value; }
    float GetTurbulence() const { return fTurbulence; }
    void SetTurbulence(float value) { fTurbulence = value; }
    // Position in millimetres and unit direction; the setters store only,
    // RebuildMatrix brings the transform along.
    const vec3& GetWindPosition() const { return vPosition; }
    void SetWindPosition(const vec3& position) { vPosition = position; }
    const vec3& GetWindDirection() const { return vWindDirection; }
    void SetWindDirection(const vec3& direction) { vWindDirection = direction; }

    // The transform from direction and position: a frame whose third axis is
    // the direction (the first axis from (0, 1, 0), or (1, 0, 0) when the
    // direction is straight up; (1, 0, 0) for a degenerate axis).
    void RebuildMatrix();
    // Stores the transform, then takes position and direction from it.
    void SetMatrix(const mat4& m);
    void SyncFromMatrix();
    mat4 GetMatrix() const override { return matrix; }

    const WindProperty* GetWindProperty() const override { return this; }

private:
    mat4 matrix;
};

} // namespace Quilvane
