/*
 * Turns a time into a matrix for one transform node, and edits, clips and checks the keys behind
 * it. ApplyAtTime hands the time to Evaluate, which finds the enclosing pair of keys, blends their
 * values and rates the result; the matrix then goes to the target as an offer, and CommitTarget
 * follows once the offers are in. The segment search, the pause insertion and the clipping all
 * rely on keys in ascending time order, which Validate enforces by dropping keys that go back in
 * time.
 */
#include "Source/Ingredient/Animation/TransformerAnimation.h"

#include <cmath>
#include <limits>

#include <QDebug>
#include <QStringList>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr float kTimeTolerance = 1e-5f;

// Position between two key times; a segment of no length (or keys out of
// order) gives the later key rather than a division by zero.
float SegmentFraction(float time, float t0, float t1)
{
    const float length = t1 - t0;
    // The negated test also catches a length that is not a number, which "length <= 0" would let
    // through.
    if (!(length > 0.0f))
        return 1.0f;
    return (time - t0) / length;
}

} // namespace

const char* const TransformerAnimation::kNoTargetName = "Norrat_asdfoij02342";

TransformerAnimation::TransformerAnimation()
{
    SetDefaults();
}

TransformerAnimation::TransformerAnimation(TransformAnimationType type, const std::vector<KeyPose>& keyPoses)
    : keys(keyPoses)
{
    SetDefaults();
    // Set after SetDefaults, which would put the type back to Matrix; the keys survive because
    // SetDefaults leaves them alone.
    enTransformAnimationType = type;
}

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

bool TransformerAnimation::Evaluate(float time, mat4& result, unsigned int& priority, float& distance) const
{
    if (keys.size() < 2)
        return false;
    const float first = keys.front().fTime;
    const float last = keys.back().fTime;
    float at = time;
    // With keys from 1 to 3, time 0.5 gives priority 1, distance 0.5 and the pose at 1; time 4
    // gives priority 2, distance 1 and the pose at 3. Between the ends the time is used as it is,
    // with priority 3.
    if (time < first) {
        priority = 1;
        distance = static_cast<float>(std::fabs(static_cast<double>(time) - static_cast<double>(first)));
        at = first;
    } else if (time > last) {
        priority = 2;
        distance = time - last;
        at = last;
    } else {
        priority = 3;
        distance = std::numeric_limits<float>::max();
    }

    size_t i = 0;
    // Takes the first segment that contains the time, both ends included. On a time shared by two
    // segments the earlier one wins with a fraction of 1, which yields the shared key. A time that
    // is not a number fits no segment, so the search runs out and Evaluate returns false.
    while (i + 1 < keys.size() && !(keys[i].fTime <= at && at <= keys[i + 1].fTime))
        ++i;
    if (i + 1 >= keys.size())
        return false;
    const KeyPose& k0 = keys[i];
    const KeyPose& k1 = keys[i + 1];
    const float d = SegmentFraction(at, k0.fTime, k1.fTime);
    const auto lerp = [d](float x, float y) { return (1.0f - d) * x + d * y; };
    // A key that carries a single number holds it in element 12, whatever that number stands for:
    // an angle, one component or one matrix element.
    const auto lerpElement = [&](int e) { return lerp(k0.m4Matrix[e], k1.m4Matrix[e]); };

    const auto keyedVector = [&]() {
        // Starts from the fixed vector, so components that are not keyed keep its values. With a
        // fixed (1, 2, 3) and Y keyed to 5, the result is (1, 5, 3).
        vec3 v = v3Vector;
        switch (enTransformAnimationParamType) {
        case TransformAnimationParamType::X: v.x = lerpElement(12); break;
        case TransformAnimationParamType::Y: v.y = lerpElement(12); break;
        case TransformAnimationParamType::Z: v.z = lerpElement(12); break;
        case TransformAnimationParamType::XYZ: v = vec3(lerpElement(12), lerpElement(13), lerpElement(14)); break;
        default: break;
        }
        return v;
    };

    mat4 m = Mat4Identity();
    switch (enTransformAnimationType) {
    case TransformAnimationType::Rotate: {
        // A rotation slot keys its angle; the loaders refuse any other
        // parameter, so this is the code's own mistake.
        kqAssert(enTransformAnimationParamType == TransformAnimationParamType::Angle, __FILE__, __LINE__);
        if (enTransformAnimationParamType != TransformAnimationParamType::Angle)
            return false;
        // Keys of 0 and 90 degrees, halfway between them, give 45 degrees, about 0.785 radians.
        const float angle = lerpElement(12) * 3.1415927f / 180.0f;
        Mat4SetRotationAxisAngle(m, angle, v3Vector);
        break;
    }
    case TransformAnimationType::Translate: {
        const vec3 t = keyedVector();
        m[12] = t.x;
        m[13] = t.y;
        m[14] = t.z;
        break;
    }
    case TransformAnimationType::Scale: {
        const vec3 s = keyedVector();
        m[0] = s.x;
        m[5] = s.y;
        m[10] = s.z;
        break;
    }
    case TransformAnimationType::Matrix:
        if (enTransformAnimationParamType == TransformAnimationParamType::MatrixElement) {
            if (uiRow > 3 || uiCol > 3)
                return false;
            // The fixed matrix supplies the fifteen elements that are not keyed.
            m = m4Matrix;
            // Elements are stored column by column: row 1, column 3 is index 1 + 4 * 3 = 13, the y
            // translation.
            m[static_cast<int>(uiRow + 4 * uiCol)] = lerpElement(12);
        } else {
            m = Mat4Interpolate(k0.m4Matrix, k1.m4Matrix, d);
        }
        break;
    case TransformAnimationType::Transform: m = Mat4Interpolate(k0.m4Matrix, k1.m4Matrix, d); break;
    default: kqAssert(false, __FILE__, __LINE__); return false;
    }
    // Written only on success. Priority and distance may already be set when an earlier return
    // gives false, so callers must not use them then.
    result = m;
    return true;
}

bool TransformerAnimation::EvaluateAt(float time, mat4& result) const
{
    unsigned int priority = 0;
    float distance = 0.0f;
    return Evaluate(time, result, priority, distance);
}

// Evaluates into locals first, so a failed evaluation offers nothing to the target.
void TransformerAnimation::ApplyAtTime(float time)
{
    if (target == nullptr)
        return;
    const bool whole = enTransformAnimationType == TransformAnimationType::Transform;
    // The target grows its slot list up to the index, so a slot beyond any
    // real transform stack is never offered.
    if (!whole && uiAMIndex > kMaxAMIndex)
        return;
    mat4 m;
    unsigned int priority = 0;
    float distance = 0.0f;
    if (!Evaluate(time, m, priority, distance))
        return;
    target->OfferAnimationMatrix(uiAMIndex, m, whole, priority, distance);
}

void TransformerAnimation::ApplyFirstKey()
{
    if (target != nullptr && !keys.empty())
        ApplyAtTime(keys.front().fTime);
}

void TransformerAnimation::CommitTarget()
{
    if (target != nullptr)
        target->ApplyAnimationMatrix();
}

// Appends default poses after the existing keys; SetKeyPose or ImportColladaSampler can then fill
// them by index.
void TransformerAnimation::AddDefaultKeyPoses(uint32_t count)
{
    keys.resize(keys.size() + count);
}

// Keys at 0, 1, 2 with a pause from 0.5 to 1.5 become 0, 0.5, 1.5, 2, 3: the pose halfway between
// the first two keys is held for one second, and the keys behind it move by that second.
void TransformerAnimation::InsertPause(float a, float b)
{
    if (keys.size() < 2 || !(a < b))
        return;
    size_t at = 0;
    mat4 held;
    // A pause at the very start goes in front of all keys, so at stays 0 and every key moves.
    if (a == keys.front().fTime) {
        held = keys.front().m4Matrix;
    } else {
        size_t i = 0;
        // The upper end is excluded here, so a pause that starts on a key goes in behind that key
        // and not before it.
        while (i + 1 < keys.size() && !(keys[i].fTime <= a && a < keys[i + 1].fTime))
            ++i;
        // A start before the first key, or at or after the last, lies in no segment and changes
        // nothing.
        if (i + 1 >= keys.size())
            return;
        held = Mat4Interpolate(keys[i].m4Matrix, keys[i + 1].m4Matrix,
                               SegmentFraction(a, keys[i].fTime, keys[i + 1].fTime));
        at = i + 1;
    }
    const float pause = b - a;
    // The old keys move before the insertion, because the two new keys already carry their final
    // times.
    for (size_t j = at; j < keys.size(); ++j)
        keys[j].fTime += pause;
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), {KeyPose(a, held), KeyPose(b, held)});
}

void TransformerAnimation::ShiftTime(float offset)
{
    // The offset is subtracted: an offset of 2 moves a key from 5 to 3.
    for (KeyPose& key : keys)
        key.fTime -= offset;
}

void TransformerAnimation::ScaleTime(float factor)
{
    // A positive factor is needed to keep the keys in ascending order.
    for (KeyPose& key : keys)
        key.fTime *= factor;
}

// Keys at 0, 1, 2 clipped to 0.5 to 1.5 give 0.5, 1, 1.5, with the outer two interpolated. Keys
// are visited in order and each segment's cuts are added right after its first key, so the result
// stays sorted. A range that misses the keys altogether gives an empty list.
std::vector<KeyPose> TransformerAnimation::ClippedKeys(float rangeStart, float rangeEnd) const
{
    std::vector<KeyPose> clipped;
    const auto addBetween = [&clipped](const KeyPose& k0, const KeyPose& k1, float time) {
        // Without the tolerance, a range end that falls on a key would add a near copy beside the
        // key itself.
        if (time > k0.fTime + kTimeTolerance && time < k1.fTime - kTimeTolerance)
            clipped.emplace_back(time,
                                 Mat4Interpolate(k0.m4Matrix, k1.m4Matrix, SegmentFraction(time, k0.fTime, k1.fTime)));
    };
    for (size_t j = 0; j < keys.size(); ++j) {
        const KeyPose& key = keys[j];
        if (key.fTime >= rangeStart - kTimeTolerance && key.fTime <= rangeEnd + kTimeTolerance)
            clipped.push_back(key);
        if (j + 1 < keys.size()) {
            addBetween(key, keys[j + 1], rangeStart);
            addBetween(key, keys[j + 1], rangeEnd);
        }
    }
    return clipped;
}

bool TransformerAnimation::Validate(QString* problem)
{
    QStringList problems;
    // Compared as plain numbers, because an enum read from a file can hold a value that none of
    // its names has.
    const auto type = static_cast<int32_t>(enTransformAnimationType);
    const auto param = static_cast<int32_t>(enTransformAnimationParamType);
    const auto interpolation = static_cast<int32_t>(enInterpolationType);
    bool usable = true;
    if (type < 0 || type > 4) {
        problems << QStringLiteral("unknown animation type %1").arg(type);
        usable = false;
    }
    if (param < 0 || param > 5) {
        problems << QStringLiteral("unknown animation parameter %1").arg(param);
        usable = false;
    }
    if (enTransformAnimationType == TransformAnimationType::Rotate &&
        enTransformAnimationParamType != TransformAnimationParamType::Angle) {
        problems << QStringLiteral("a rotation keyed by parameter %1 instead of an angle").arg(param);
        usable = false;
    }
    if (enTransformAnimationParamType == TransformAnimationParamType::MatrixElement && (uiRow > 3 || uiCol > 3)) {
        problems << QStringLiteral("matrix element (%1, %2) outside a 4×4 matrix").arg(uiRow).arg(uiCol);
        usable = false;
    }
    if (enTransformAnimationType != TransformAnimationType::Transform && uiAMIndex > kMaxAMIndex) {
        problems << QStringLiteral("transform slot %1 beyond %2").arg(uiAMIndex).arg(kMaxAMIndex);
        usable = false;
    }
    // A temporary key at time 0 lends its finite test to the fixed matrix.
    if (!std::isfinite(fAngle) || !IsFinite(v3Vector) || !KeyPose(0.0f, m4Matrix).IsFinite()) {
        problems << QStringLiteral("a fixed value that is not a finite number");
        usable = false;
    }
    if (interpolation < 0 || interpolation > 5) {
        // Only stored and saved, so a stray value is not worth the motion.
        problems << QStringLiteral("unknown interpolation %1 (taken as linear)").arg(interpolation);
        enInterpolationType = InterpolationType::Linear;
    }

    size_t kept = 0;
    size_t dropped = 0;
    for (size_t j = 0; j < keys.size(); ++j) {
        const KeyPose& key = keys[j];
        // Each key is compared with the last one kept, not with its neighbour: times 0, 2, 1, 3
        // lose the 1 and keep 0, 2, 3. Equal times pass, which allows a jump between two poses.
        if (!key.IsFinite() || (kept > 0 && key.fTime < keys[kept - 1].fTime)) {
            ++dropped;
            continue;
        }
        // Compacts in place; kept never exceeds j, so no unread key is overwritten.
        keys[kept++] = key;
    }
    keys.resize(kept);
    if (dropped > 0)
        problems << QStringLiteral("%1 key(s) not finite or out of time order dropped").arg(dropped);

    if (problem != nullptr)
        *problem = problems.join(QStringLiteral("; "));
    // Dropped keys and a mended interpolation appear in the problem text but leave the animation
    // usable.
    return usable;
}

} // namespace Quilvane
