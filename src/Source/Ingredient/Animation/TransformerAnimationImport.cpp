// Keys from the exchange formats: curve inputs, BVH frames, sampled
// matrices. Lengths arrive in the file's unit and are scaled to millimetres.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Ingredient/Animation/AnimationCurveSource.h"
#include "Source/Ingredient/Animation/BvhMotion.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"

namespace Quilvane {

namespace {

// Touches only the translation column, so rotation and scale parts keep their values. For keys
// that carry a single number in element 12, it scales that number.
void ScaleTranslation(mat4& m, float scale)
{
    m[12] *= scale;
    m[13] *= scale;
    m[14] *= scale;
}

// Right-handed rotation about a coordinate axis by degrees.
mat4 AxisRotation(int axis, double degrees)
{
    const auto angle = static_cast<float>(degrees * 3.1415927410125732 / 180.0);
    mat4 m = Mat4Identity();
    const vec3 axes[3] = {vec3(1.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f)};
    Mat4SetRotationAxisAngle(m, angle, axes[axis]);
    return m;
}

} // namespace

// Called once for each input, with the keys already sized to the source's count. Type, parameter
// and matrix element must be set before "OUTPUT", since they decide whether the values are
// lengths. A semantic other than the three handled ones changes nothing and still returns true.
bool TransformerAnimation::ImportColladaSampler(const QString& semantic, const AnimationCurveSource& source,
                                                float scale)
{
    // Checked before any key is written, so a refused source leaves no half-filled keys.
    if (source.count != keys.size() || !source.IsComplete())
        return false;
    const uint32_t width = AnimationCurveSource::Width(source.kind);
    using Kind = AnimationCurveSource::Kind;
    if (semantic == QLatin1String("INPUT")) {
        if (width == 0)
            return true;
        // Steps by the width of an entry and takes its first number as the time.
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i].fTime = source.values[i * width];
    } else if (semantic == QLatin1String("OUTPUT")) {
        // Only lengths are scaled: translations and the translation column
        // of matrices.
        const bool scaled = enTransformAnimationType == TransformAnimationType::Translate ||
                            (enTransformAnimationType == TransformAnimationType::Matrix &&
                             (source.kind == Kind::Float4x4 ||
                              (source.kind == Kind::Float &&
                               enTransformAnimationParamType == TransformAnimationParamType::MatrixElement &&
                               uiCol == 3 && uiRow != 3)));
        for (size_t i = 0; i < keys.size(); ++i) {
            mat4& m = keys[i].m4Matrix;
            const float* value = width > 0 ? &source.values[i * width] : nullptr;
            switch (source.kind) {
            case Kind::Float: m[12] = value[0]; break;
            case Kind::Float3:
                m[12] = value[0];
                m[13] = value[1];
                m[14] = value[2];
                break;
            case Kind::Float4x4:
                for (int e = 0; e < 16; ++e)
                    m[e] = value[e];
                break;
            default: break;
            }
            // For a keyed matrix element such as row 1, column 3, the single value sits in element
            // 12 and is scaled there; Evaluate reads only that element of the key in this case.
            if (scaled)
                ScaleTranslation(m, scale);
        }
    } else if (semantic == QLatin1String("INTERPOLATION")) {
        // The order must follow InterpolationType, since the index becomes the enum value:
        // "BEZIER" at index 2 gives Bezier. Only the first name of the source counts, and an
        // unknown one keeps the current setting.
        static const char* const names[] = {"STEP", "LINEAR", "BEZIER", "HERMITE", "CARDINAL", "BSPLINE"};
        if (source.kind == Kind::Name && !source.names.isEmpty()) {
            for (int i = 0; i < 6; ++i)
                if (source.names.front() == QLatin1String(names[i]))
                    enInterpolationType = static_cast<InterpolationType>(i);
        }
    }
    return true;
}

bool TransformerAnimation::SetKeyPose(float time, const mat4& matrix, float scale, uint32_t index, int interpolation)
{
    if (index >= keys.size())
        return false;
    KeyPose& key = keys[index];
    key.fTime = time;
    key.m4Matrix = matrix;
    ScaleTranslation(key.m4Matrix, scale);
    // The interpolation belongs to the whole animation, not to this key, so the last call with a
    // value from 0 to 5 decides it; other values are ignored.
    if (interpolation >= 0 && interpolation <= 5)
        enInterpolationType = static_cast<InterpolationType>(interpolation);
    return true;
}

void TransformerAnimation::AppendScaledKeyPose(float time, const mat4& matrix, float scale)
{
    KeyPose key(time, matrix);
    ScaleTranslation(key.m4Matrix, scale);
    // Added at the end without a look at its time, so callers have to append in ascending order.
    keys.push_back(key);
}

TransformerAnimation::TransformerAnimation(const BvhMotion& motion, const BvhJoint& joint, float scale, int axisX,
                                           int axisY, int axisZ, bool flipX, bool flipY, bool flipZ,
                                           JointNameTable& joints)
{
    // Runs first because it clears the target and resets the type, both of which are set next.
    SetDefaults();
    target = joints[joint.name];
    enTransformAnimationType = TransformAnimationType::Transform;

    // An axis choice that is not a permutation of 0, 1, 2 would read past
    // the columns; such a choice keeps the file's axes.
    int axis[3] = {axisX, axisY, axisZ};
    const bool permutation = axisX >= 0 && axisX <= 2 && axisY >= 0 && axisY <= 2 && axisZ >= 0 && axisZ <= 2 &&
                             axisX != axisY && axisY != axisZ && axisX != axisZ;
    // The axis numbers index t and the columns of r further down, so they must be replaced before
    // the frame loop.
    if (!permutation) {
        axis[0] = 0;
        axis[1] = 1;
        axis[2] = 2;
    }
    const bool flip[3] = {flipX, flipY, flipZ};

    // Only the frames the value table holds: the count is the file's word.
    const uint64_t frames = motion.valuesPerFrame > 0
                                ? std::min<uint64_t>(motion.frameCount, motion.values.size() / motion.valuesPerFrame)
                                : 0;

    // Sixteen channels are read as a complete matrix; any other number is read as rotations and
    // positions on top of the joint's offset.
    const bool matrixChannels = joint.channels.size() == 16;
    // If the file announces 100 frames but holds 500 values at 6 per frame, the loop makes 83
    // passes and the incomplete last frame is left out.
    for (uint64_t f = 0; f < frames; ++f) {
        mat4 r = Mat4Identity();
        double t[3] = {0.0, 0.0, 0.0};
        float w = 1.0f;
        if (matrixChannels) {
            for (const BvhChannel& channel : joint.channels) {
                // Types 6 to 21 name the matrix elements row by row. Type 13 gives code 7, which
                // is row 1, column 3, and so the y translation; types outside that range are
                // skipped.
                const int code = channel.type - 6;
                if (code < 0 || code > 15)
                    continue;
                const int row = code / 4;
                const int column = code % 4;
                const double value = motion.Value(f, channel.column);
                // The first three columns go straight into r, row 3 included, but the axis step
                // below copies only rows 0 to 2. The last column is split into the translation and
                // the corner element w.
                if (column < 3)
                    r[row + 4 * column] = static_cast<float>(value);
                else if (row < 3)
                    t[row] = value;
                else
                    w = static_cast<float>(value);
            }
        } else {
            // Each rotation is multiplied onto the right of the product so far, so the order of
            // the channels in the file decides the result and must not be sorted.
            for (const BvhChannel& channel : joint.channels)
                if (channel.type >= 0 && channel.type <= 2)
                    r = Mat4Multiply(r, AxisRotation(channel.type, motion.Value(f, channel.column)));
            // Position channels add to the joint's offset, so a joint without them stays at its
            // offset in every frame.
            for (int i = 0; i < 3; ++i)
                t[i] = joint.offset[i];
            for (const BvhChannel& channel : joint.channels)
                if (channel.type >= 3 && channel.type <= 5)
                    t[channel.type - 3] += motion.Value(f, channel.column);
        }
        // Scaled while still in double precision, and before the axes are swapped; rotation and w
        // are no lengths and stay as they are.
        for (double& component : t)
            component *= scale;

        mat4 m = Mat4Identity();
        for (int c = 0; c < 3; ++c) {
            const float sign = flip[c] ? -1.0f : 1.0f;
            for (int e = 0; e < 3; ++e)
                m[e + 4 * c] = sign * r[e + 4 * axis[c]];
            m[3 + 4 * c] = 0.0f;
        }
        // With axes 0, 2, 1 the new y is the file's z, negated when flipY is set: the flip belongs
        // to the resulting axis, not to the file's.
        for (int c = 0; c < 3; ++c)
            m[12 + c] = static_cast<float>(flip[c] ? -t[axis[c]] : t[axis[c]]);
        m[15] = w;
        // The time comes from the frame number rather than from a running sum, so rounding does
        // not build up; frame 90 at 0.04 s per frame lies at 3.6 s.
        keys.emplace_back(static_cast<float>(static_cast<double>(f) * motion.frameTime), m);
    }
}

} // namespace Quilvane
