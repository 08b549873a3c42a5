#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Avatar/KeyPose.h"

namespace Quilvane {

class KqVariantMap;
class Transformer3D;
struct AnimationCurveSource;
struct BvhJoint;
struct BvhMotion;

// What the keys of a transformer animation animate.
enum class TransformAnimationType : int32_t {
    Rotate = 0, // rotation about v3Vector by the keyed angle (degrees)
    Translate = 1, // translation by v3Vector with the keyed component(s)
    Scale = 2, // scale by v3Vector with the keyed component(s)
    Matrix = 3, // one element of m4Matrix, or the whole keyed matrix
    Transform = 4, // the keyed matrix as the node's whole local transform
};

// Which part of the value the keys carry.
enum class TransformAnimationParamType : int32_t {
    X = 0,
    Y = 1,
    Z = 2,
    XYZ = 3,
    Angle = 4,
    MatrixElement = 5,
};

// The interpolation the source file named; playback is linear whatever it
// says.
enum class InterpolationType : int32_t {
    Step = 0,
    Linear = 1,
    Bezier = 2,
    Hermite = 3,
    Cardinal = 4,
    BSpline = 5,
};

// The keyed animation of one Transformer3D: either its whole local
// transform or one slot (uiAMIndex) of its stack of animation matrices.
// Playback proposes the interpolated matrix to the target with a priority
// (inside the key range beats after it beats before it) and a distance in
// time; the target commits the best proposal once per frame.
class TransformerAnimation {
public:
    // The name written for an animation without target.
    static const char* const kNoTargetName;
    // Slots of a node's transform stack that a file may name; an imported
    // node has one slot per transform element, far fewer than this.
    static constexpr uint32_t kMaxAMIndex = 255;

    TransformerAnimation();
    TransformerAnimation(TransformAnimationType type, const std::vector<KeyPose>& keys);
    // One key per frame of the joint's channels, converted to the system's
    // axes and lengths (scale); the target is the joint's entry in joints.
    TransformerAnimation(const BvhMotion& motion, const BvhJoint& joint, float scale, int axisX, int axisY, int axisZ,
                         bool flipX, bool flipY, bool flipZ, JointNameTable& joints);
    virtual ~TransformerAnimation() = default;

    TransformerAnimation(const TransformerAnimation&) = default;
    TransformerAnimation& operator=(const TransformerAnimation&) = default;

    // Every field but the keys back to its default (no target).
    void SetDefaults();

    Transformer3D* GetTarget() const { return target; }
    void SetTarget(Transformer3D* node) { target = node; }
    const std::vector<KeyPose>& GetKeys() const { return keys; }
    std::vector<KeyPose>& GetKeys() { return keys; }
    size_t GetKeyCount() const { return keys.size(); }

    uint32_t uiAMIndex = 0;
    TransformAnimationType enTransformAnimationType = TransformAnimationType::Matrix;
    TransformAnimationParamType enTransformAnimationParamType = TransformAnimationParamType::XYZ;
    InterpolationType enInterpolationType = InterpolationType::Linear;
    uint32_t uiRow = 0;
    uint32_t uiCol = 0;
    float fAngle = 0.0f;
    vec3 v3Vector{0.0f, 0.0f, 0.0f};
    mat4 m4Matrix;

    // --- Playback. ---
    // Proposes the pose at time to the target; nothing without target or
    // with fewer than two keys.
    void ApplyAtTime(float time);
    void ApplyFirstKey();
    void CommitTarget();
    // The matrix the keys give at time (clamped to the key range), by type;
    // false when there is nothing to give (fewer than two keys, or a type and
    // parameter that do not go together).
    bool EvaluateAt(float time, mat4& result) const;

    // --- Editing. ---
    void AddDefaultKeyPoses(uint32_t count);
    // Holds the pose at a until b (a < b); the later keys move by b - a.
    void InsertPause(float a, float b);
    void ShiftTime(float offset);
    void ScaleTime(float factor);
    // The keys that a writer of [rangeStart, rangeEnd] writes: those inside
    // (1e-5 tolerance) and interpolated keys at the range's ends where they
    // fall strictly between two keys.
    std::vector<KeyPose> ClippedKeys(float rangeStart, float rangeEnd) const;
    // Whether type, parameter, matrix element, slot and fixed values can be
    // played. Mends what it can: drops the keys that are not finite or go
    // back in time, and takes an unknown interpolation as linear. problem
    // gets what was wrong (empty when nothing was).
    bool Validate(QString* problem);

    // --- Import. ---
    // Fills the keys from one input of a curve ("INPUT", "OUTPUT",
    // "INTERPOLATION"); false, nothing changed, when the source's count
    // differs from the key count.
    bool ImportColladaSampler(const QString& semantic, const AnimationCurveSource& source, float scale);
    // key[index] := (time, matrix with its translation × scale). False, no
    // change, for an index past the keys.
    bool SetKeyPose(float time, const mat4& matrix, float scale, uint32_t index, int interpolation);
    void AppendScaledKeyPose(float time, const mat4& matrix, float scale);

    // --- Saved forms. ---
    // False, nothing written, without a target.
    bool SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd) const;
    // False when the saved target ID is not among the loaded elements or
    // the record is not valid.
    bool LoadFromMap(const KqVariantMap& map, uint32_t version, const LoadedElementTable& loaded);
    bool WriteRecord(FILE* file, float rangeStart, float rangeEnd) const;
    // Whether the record was read whole and its target found. A record whose
    // target is unknown is still read to its end.
    bool ReadRecord(FILE* file, uint32_t version, JointNameTable& joints);
    bool WriteMotionRecord(FILE* file, float rangeStart, float rangeEnd) const;
    // Whether the record was read whole and is valid (the target may be
    // missing: the caller keeps such an animation).
    bool ReadMotionRecord(FILE* file, uint32_t version, JointNameTable& joints);
    // After a reader returned false: whether the stream ended or held a count
    // beyond its end, so that the records after this one cannot be found.
    bool WasCutShort() const { return cutShort; }

private:
    bool Evaluate(float time, mat4& result, unsigned int& priority, float& distance) const;
    // The fields after the name, then the count and the keys; validates.
    bool ReadBody(FILE* file, bool rowMajor, const QString& name);
    bool ReadMotionText(FILE* file, uint32_t version, JointNameTable& joints);
    bool WriteBody(FILE* file, float rangeStart, float rangeEnd, bool rowMajor) const;
    bool ReadFields(FILE* file, bool rowMajor);
    bool WriteFields(FILE* file, bool rowMajor) const;

    Transformer3D* target = nullptr; // not owned
    std::vector<KeyPose> keys;
    bool cutShort = false;
};

} // namespace Quilvane
