#pragma once

#include <cstdint>
#include <cstdio>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;

// Storage index (column-major) of the i-th number of a matrix listed row by
// row, as the motion forms list them.
int RowMajorIndex(int i);
// Reads count floats as raw bits, non-finite ones too, so that the stream
// stays in step and the caller's validation can refuse the value.
bool ReadRawStreamFloats(FILE* file, float* out, int count);
// 16 floats, column-major or row by row.
bool ReadStreamMatrix(FILE* file, mat4& m, bool rowMajor);
bool WriteStreamMatrix(FILE* file, const mat4& m, bool rowMajor);

// One key of a transformer animation: a local time in seconds and a pose.
// Animations of a scalar keep it in element 12 of the matrix, animations of
// a 3-vector in elements 12, 13, 14.
class KeyPose {
public:
    KeyPose();
    KeyPose(float time, const mat4& matrix);
    virtual ~KeyPose() = default;

    KeyPose(const KeyPose&) = default;
    KeyPose& operator=(const KeyPose&) = default;

    // "fTime" and "m4Matrix".
    void SaveToMap(KqVariantMap& map) const;
    // An absent or unreadable entry leaves its field as it was.
    void LoadFromMap(const KqVariantMap& map);

    // Binary key of the record form: time, then 16 floats column-major (68
    // bytes).
    bool WriteRecord(FILE* file) const;
    // False when the stream ends first or a number is not finite; the key
    // is then unchanged.
    bool ReadRecord(FILE* file);
    // Binary key of the motion form: time, then 16 floats row by row.
    bool WriteMotionRecord(FILE* file) const;
    bool ReadMotionRecord(FILE* file);
    // Text key of the older motion files: seventeen "%f" (time, then the
    // matrix row by row).
    bool ReadMotionText(FILE* file);

    // Time and matrix finite.
    bool IsFinite() const;

    float fTime = 0.0f;
    mat4 m4Matrix;
};

} // namespace Quilvane
