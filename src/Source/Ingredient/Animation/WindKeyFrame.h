#pragma once

#include <map>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Animation/KeyFrame.h"

namespace Quilvane {

class WindController;

// Which wind parameters a key sets: parameter index → keyed. Indices 0 to
// 13 are saved ("AddActivate" … "AddRotateZ"); 14 stands for the whole key
// and is not saved.
using WindKeyedSet = std::map<int, bool>;

// The chosen wind parameters at one time of the animation.
class WindKeyFrame : public KeyFrame {
public:
    // Parameter indices of the keyed set.
    enum Parameter {
        kActivate = 0,
        kType = 1,
        kStrength = 2,
        kDecay = 3,
        kFrequency = 4,
        kTurbulence = 5,
        kTranslate = 6,
        kTranslateX = 7,
        kTranslateY = 8,
        kTranslateZ = 9,
        kRotate = 10,
        kRotateX = 11,
        kRotateY = 12,
        kRotateZ = 13,
        kWholeKey = 14,
        kSavedParameterCount = 14,
    };

    // Time 0, active, every value 0 and every flag false: the form a loader
    // fills.
    WindKeyFrame();
    // The wind's present values with the keyed set, at keyTime.
    WindKeyFrame(const WindController& wind, const WindKeyedSet& keyed, float keyTime);

    // In the key's own frame, sets the keyed parameters on the document's
    // wind.
    void Apply(float applyTime) override;
    void Save(KqVariantMap& map) const override;
    void Load(const KqVariantMap& map) override;

    bool IsKeyed(int parameter) const;
    const WindKeyedSet& GetKeyedSet() const { return keyed; }
    void SetKeyedSet(const WindKeyedSet& set) { keyed = set; }

    bool GetActivate() const { return activate; }
    int GetWindType() const { return windType; }
    float GetStrength() const { return strength; }
    float GetDecay() const { return decay; }
    float GetFrequency() const { return frequency; }
    float GetTurbulence() const { return turbulence; }
    const mat4& GetMatrix() const { return matrix; }
    void SetActivate(bool value) { activate = value; }
    void SetWindType(int value) { windType = value; }
    void SetStrength(float value) { strength = value; }
    void SetDecay(float value) { decay = value; }
    void SetFrequency(float value) { frequency = value; }
    void SetTurbulence(float value) { turbulence = value; }
    void SetMatrix(const mat4& value);

private:
    bool activate = true;
    int32_t windType = 0;
    float strength = 0.0f;
    float decay = 0.0f;
    float frequency = 0.0f;
    float turbulence = 0.0f;
    float translateX = 0.0f;
    float translateY = 0.0f;
    float translateZ = 0.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationZ = 0.0f;
    mat4 matrix;
    WindKeyedSet keyed;
};

} // namespace Quilvane
