/*
 * Records the wind's settings at one time of an animation and puts the keyed ones back on the wind
 * when that frame is reached. A key is filled either from a live wind or by Load, and Save writes
 * it to a variant map. Apply first checks that the requested time and the key's time fall in the
 * same frame, then walks the parameters in a fixed order and hands the keyed set to the main
 * frame. The flags decide what Apply changes; the values are saved whether keyed or not.
 */
#include "Source/Ingredient/Animation/WindKeyFrame.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

const char* const kRecord = "WindKeyFrame";

// The saved flag keys by parameter index.
const char* const kFlagKeys[WindKeyFrame::kSavedParameterCount] = {
    "AddActivate",   "AddType",       "AddStrength",   "AddbDecay", "AddFrequency", "AddTurbulence", "AddTranslate",
    "AddTranslateX", "AddTranslateY", "AddTranslateZ", "AddRotate", "AddRotateX",   "AddRotateY",    "AddRotateZ",
};

// The order in which a key sets its parameters on the wind.
const int kApplyOrder[] = {0, 3, 4, 11, 12, 13, 2, 7, 8, 9, 5, 1, 10};

// An absent key leaves the field untouched, so a record lacking an entry keeps the value already
// in the object.
void ReadFloat(const KqVariantMap& map, const char* key, float& field)
{
    if (KqVariantMapContains(map, key))
        KqVariantMapGetFiniteFloat(map, key, field, kRecord);
}

// Goes through SetMatrix so that the wind's position vector follows the changed matrix. The axis
// must be 0, 1 or 2; axis 1 writes element 13.
void SetTranslationAxis(WindController& wind, int axis, float value)
{
    mat4 m = wind.GetMatrix();
    m[12 + axis] = value;
    wind.SetMatrix(m);
}

} // namespace

WindKeyFrame::WindKeyFrame() : KeyFrame(kWindKey), matrix(Mat4Identity())
{
    // Every wind key stands for itself on the wind page.
    for (int i = 0; i < kSavedParameterCount; ++i)
        keyed[i] = false;
    keyed[kWholeKey] = true;
}

WindKeyFrame::WindKeyFrame(const WindController& wind, const WindKeyedSet& keyedSet, float keyTime)
    : KeyFrame(kWindKey)
    , activate(wind.IsActivated())
    , windType(wind.IsPlanar() ? 1 : 0)
    , strength(wind.GetStrength())
    , decay(wind.GetDecay())
    , frequency(wind.GetFrequency())
    , turbulence(wind.GetTurbulence())
    , keyed(keyedSet)
{
    time = keyTime;
    // Also fills the three translate values, which the initialiser list leaves out; the rotation
    // values stay at 0.
    SetMatrix(wind.GetMatrix());
}

void WindKeyFrame::SetMatrix(const mat4& value)
{
    matrix = value;
    translateX = matrix[12];
    translateY = matrix[13];
    translateZ = matrix[14];
}

bool WindKeyFrame::IsKeyed(int parameter) const
{
    // Uses find because operator[] inserts missing entries and cannot be called on a const map; an
    // absent index counts as not keyed.
    const auto it = keyed.find(parameter);
    return it != keyed.end() && it->second;
}

void WindKeyFrame::Apply(float applyTime)
{
    // The cast yields null for a null pointer too, so one test covers both no wind and an object
    // of another type.
    auto* wind = dynamic_cast<WindController*>(Library::GetInstance()->GetWindController());
    if (wind == nullptr)
        return;
    const uint32_t fps = AnimationController::PlaybackFramesPerSecond();
    // Times are compared as whole frames, so a small float difference within one frame does not
    // stop the key. In a different frame neither the wind nor the main frame is touched.
    if (WholeFrame(applyTime, fps) != WholeFrame(time, fps))
        return;
    // The translations (7, 8, 9) come before the rotation (10), which reads the wind's translation
    // back and keeps it. Indices 6 and 14 are not in the order, so keying only those changes
    // nothing on the wind.
    for (int parameter : kApplyOrder) {
        if (!IsKeyed(parameter))
            continue;
        switch (parameter) {
        case kActivate: wind->SetActivated(activate); break;
        case kType: wind->SetPlanar(windType); break;
        case kStrength: wind->SetStrength(strength); break;
        case kDecay: wind->SetDecay(decay); break;
        case kFrequency: wind->SetFrequency(frequency); break;
        case kTurbulence: wind->SetTurbulence(turbulence); break;
        case kTranslateX: SetTranslationAxis(*wind, 0, translateX); break;
        case kTranslateY: SetTranslationAxis(*wind, 1, translateY); break;
        case kTranslateZ: SetTranslationAxis(*wind, 2, translateZ); break;
        case kRotate: {
            // The key's rotation at the wind's present place.
            mat4 m = matrix;
            const mat4 current = wind->GetMatrix();
            // If translateX was keyed as 50, element 12 of the wind is already 50 here, and
            // copying it keeps SetMatrix from putting back the translation held in the key's
            // matrix.
            m[12] = current[12];
            m[13] = current[13];
            m[14] = current[14];
            wind->SetMatrix(m);
            break;
        }
        default:
            // The per-axis rotations are kept in the record for the wind's
            // own editor; the wind has no per-axis rotation to set.
            break;
        }
    }
    // Reached in the key's frame even when no parameter is keyed, so the main frame also receives
    // an empty or all-false set.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->SetWindKeyedParameters(keyed);
}

void WindKeyFrame::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "KeyFrameTime", KqVariantFromFloat(time));
    KqVariantMapInsert(map, "Activate", KqVariantFromBool(activate));
    KqVariantMapInsert(map, "KeyType", KqVariantFromInt(keyType));
    KqVariantMapInsert(map, "WindType", KqVariantFromInt(windType));
    KqVariantMapInsert(map, "Strength", KqVariantFromFloat(strength));
    KqVariantMapInsert(map, "Decay", KqVariantFromFloat(decay));
    KqVariantMapInsert(map, "Frequency", KqVariantFromFloat(frequency));
    KqVariantMapInsert(map, "Turbulence", KqVariantFromFloat(turbulence));
    KqVariantMapInsert(map, "TranslateX", KqVariantFromFloat(translateX));
    KqVariantMapInsert(map, "TranslateY", KqVariantFromFloat(translateY));
    KqVariantMapInsert(map, "TranslateZ", KqVariantFromFloat(translateZ));
    KqVariantMapInsert(map, "RotationX", KqVariantFromFloat(rotationX));
    KqVariantMapInsert(map, "RotationY", KqVariantFromFloat(rotationY));
    KqVariantMapInsert(map, "RotationZ", KqVariantFromFloat(rotationZ));
    KqVariantMapInsert(map, "Matrix", KqVariantFromMat4(matrix));
    // IsKeyed turns an absent index into false, so every one of the 14 flags is written even when
    // the set is sparse.
    for (int i = 0; i < kSavedParameterCount; ++i)
        KqVariantMapInsert(map, kFlagKeys[i], KqVariantFromBool(IsKeyed(i)));
}

void WindKeyFrame::Load(const KqVariantMap& map)
{
    ReadFloat(map, "KeyFrameTime", time);
    if (KqVariantMapContains(map, "Activate"))
        KqVariantMapGetBool(map, "Activate", activate);
    if (KqVariantMapContains(map, "WindType")) {
        // A local copy takes the result, so a failed read leaves windType unchanged.
        int value = windType;
        if (KqVariantMapGetInt(map, "WindType", value))
            windType = value;
    }
    ReadFloat(map, "Strength", strength);
    ReadFloat(map, "Decay", decay);
    ReadFloat(map, "Frequency", frequency);
    ReadFloat(map, "Turbulence", turbulence);
    ReadFloat(map, "TranslateX", translateX);
    ReadFloat(map, "TranslateY", translateY);
    ReadFloat(map, "TranslateZ", translateZ);
    ReadFloat(map, "RotationX", rotationX);
    ReadFloat(map, "RotationY", rotationY);
    ReadFloat(map, "RotationZ", rotationZ);
    // The matrix is replaced whole or not at all: one NaN or infinity among its 16 elements keeps
    // the old one. The translate values are not derived from it here, since they have their own
    // entries above.
    mat4 m = matrix;
    if (KqVariantMapContains(map, "Matrix") && KqVariantMapGetMat4(map, "Matrix", m)) {
        bool finite = true;
        for (int i = 0; i < 16; ++i)
            finite = finite && std::isfinite(m[i]);
        if (finite)
            matrix = m;
    }
    for (int i = 0; i < kSavedParameterCount; ++i) {
        // Starts false for each index, so a missing flag clears the earlier one, whereas a missing
        // value above keeps it. Index 14 lies outside the loop and is left alone.
        bool flag = false;
        if (KqVariantMapContains(map, kFlagKeys[i]))
            KqVariantMapGetBool(map, kFlagKeys[i], flag);
        keyed[i] = flag;
    }
}

} // namespace Quilvane
