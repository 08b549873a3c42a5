/*
 * Sets up a transform animation's starting state and holds its list of key poses. The constructors
 * share SetDefaults and then choose the animation type. Of the other methods only
 * AddDefaultKeyPoses changes the object; those that return bool answer with a constant, which is
 * true for Validate and false for the rest.
 */
#include "Source/Ingredient/TransformerAnimation.h"

#include "Simulation/MatrixMath.h"

namespace Quilvane {

const char* const TransformerAnimation::kNoTargetName = "Norrat_asdfoij02342";

TransformerAnimation::TransformerAnimation() { SetDefaults(); }

TransformerAnimation::TransformerAnimation(TransformAnimationType type, const std::vector<KeyPose>& keyPoses)
    : keys(keyPoses)
{
    // SetDefaults has to run before the type is stored, because it writes Matrix into the same
    // field and would overwrite the caller's choice. It does not touch keys, so the poses copied
    // in the initialiser list survive it.
    SetDefaults();
    enTransformAnimationType = type;
}

TransformerAnimation::TransformerAnimation(const BvhMotion&, const BvhJoint&, float, int, int, int, bool, bool, bool,
                                           JointNameTable&)
{
    SetDefaults();
    enTransformAnimationType = TransformAnimationType::Transform;
}

// Clears the target link without releasing anything. The key list is left as it is, so this alone
// does not empty an animation.
void TransformerAnimation::SetDefaults()
{
    target = nullptr;
    uiAMIndex = 0;
    enTransformAnimationType = TransformAnimationType::Matrix;
    enTransformAnimationParamType = TransformAnimationParamType::XYZ;
    enInterpolationType = InterpolationType::Linear;
    uiRow = 0;
    uiCol = 0;
    fAngle = 0.0f;
    v3Vector = vec3(0.0f, 0.0f, 0.0f);
    m4Matrix = Mat4Identity();
}

void TransformerAnimation::ApplyAtTime(float) {}
void TransformerAnimation::ApplyFirstKey() {}
void TransformerAnimation::CommitTarget() {}
bool TransformerAnimation::EvaluateAt(float, mat4&) const { return false; }
// Appends default-constructed poses at the end: with 3 keys and a count of 2 the list grows to 5
// and the first 3 keep their values. A count of 0 changes nothing.
void TransformerAnimation::AddDefaultKeyPoses(uint32_t count) { keys.resize(keys.size() + count); }
void TransformerAnimation::InsertPause(float, float) {}
void TransformerAnimation::ShiftTime(float) {}
void TransformerAnimation::ScaleTime(float) {}
std::vector<KeyPose> TransformerAnimation::ClippedKeys(float, float) const { return keys; }
bool TransformerAnimation::Validate(QString*) { return true; }
bool TransformerAnimation::ImportColladaSampler(const QString&, const AnimationCurveSource&, float) { return false; }
bool TransformerAnimation::SetKeyPose(float, const mat4&, float, uint32_t, int) { return false; }
void TransformerAnimation::AppendScaledKeyPose(float, const mat4&, float) {}
bool TransformerAnimation::SaveToMap(KqVariantMap&, float, float) const { return false; }
bool TransformerAnimation::LoadFromMap(const KqVariantMap&, uint32_t, const LoadedElementTable&) { return false; }
bool TransformerAnimation::WriteRecord(FILE*, float, float) const { return false; }
bool TransformerAnimation::ReadRecord(FILE*, uint32_t, JointNameTable&) { return false; }
bool TransformerAnimation::WriteMotionRecord(FILE*, float, float) const { return false; }
bool TransformerAnimation::ReadMotionRecord(FILE*, uint32_t, JointNameTable&) { return false; }
bool TransformerAnimation::ReadFields(FILE*, bool) { return false; }
bool TransformerAnimation::WriteFields(FILE*, bool) const { return false; }

} // namespace Quilvane
