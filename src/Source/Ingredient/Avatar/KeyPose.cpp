/*
 * Moves a timed matrix key between memory, a variant map, two binary layouts and a text form. The
 * record and motion forms share ReadKey and WriteKey and differ only in the rowMajor flag, which
 * sends each matrix index through RowMajorIndex.
 */
#include "Source/Ingredient/Avatar/KeyPose.h"

#include <bit>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

// The mapping is a transpose and its own inverse, so reading and writing both use it: 1 gives 4,
// and 4 gives 1.
int RowMajorIndex(int i)
{
    // Element r + 4c is row r, column c.
    return (i / 4) + 4 * (i % 4);
}

// On failure the numbers read so far remain in out, so callers read into locals first.
bool ReadRawStreamFloats(FILE* file, float* out, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t bits = 0;
        if (!ReadStreamUInt32(file, bits))
            return false;
        out[i] = std::bit_cast<float>(bits);
    }
    return true;
}

bool ReadStreamMatrix(FILE* file, mat4& m, bool rowMajor)
{
    float values[16];
    if (!ReadRawStreamFloats(file, values, 16))
        return false;
    for (int i = 0; i < 16; ++i)
        m[rowMajor ? RowMajorIndex(i) : i] = values[i];
    return true;
}

bool WriteStreamMatrix(FILE* file, const mat4& m, bool rowMajor)
{
    for (int i = 0; i < 16; ++i)
        if (!WriteStreamFloat(file, m[rowMajor ? RowMajorIndex(i) : i]))
            return false;
    return true;
}

namespace {

// The key is set only after both time and matrix were read, so a short stream cannot leave it half
// changed.
bool ReadKey(FILE* file, KeyPose& key, bool rowMajor)
{
    float time = 0.0f;
    mat4 m;
    if (!ReadRawStreamFloats(file, &time, 1) || !ReadStreamMatrix(file, m, rowMajor))
        return false;
    key.fTime = time;
    key.m4Matrix = m;
    return true;
}

// The time must come first, as ReadKey expects; if writing it fails, the matrix is not attempted.
bool WriteKey(FILE* file, const KeyPose& key, bool rowMajor)
{
    return WriteStreamFloat(file, key.fTime) && WriteStreamMatrix(file, key.m4Matrix, rowMajor);
}

} // namespace

KeyPose::KeyPose() : m4Matrix(Mat4Identity()) {}

KeyPose::KeyPose(float time, const mat4& matrix) : fTime(time), m4Matrix(matrix) {}

void KeyPose::SaveToMap(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fTime", KqVariantFromFloat(fTime));
    KqVariantMapInsert(map, "m4Matrix", KqVariantFromMat4(m4Matrix));
}

// Load into a default key to get time 0 and the identity for absent entries.
void KeyPose::LoadFromMap(const KqVariantMap& map)
{
    KqVariantMapGetFloat(map, "fTime", fTime);
    KqVariantMapGetMat4(map, "m4Matrix", m4Matrix);
}

bool KeyPose::WriteRecord(FILE* file) const
{
    return WriteKey(file, *this, false);
}

bool KeyPose::ReadRecord(FILE* file)
{
    KeyPose read;
    if (!ReadKey(file, read, false))
        return false;
    *this = read;
    return true;
}

bool KeyPose::WriteMotionRecord(FILE* file) const
{
    return WriteKey(file, *this, true);
}

bool KeyPose::ReadMotionRecord(FILE* file)
{
    KeyPose read;
    if (!ReadKey(file, read, true))
        return false;
    *this = read;
    return true;
}

bool KeyPose::ReadMotionText(FILE* file)
{
    float v[17];
    const int read = ScanStreamText(file, "%f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f",
                                    {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                                     &v[11], &v[12], &v[13], &v[14], &v[15], &v[16]});
    // Fewer than seventeen numbers leave the key untouched, as the fields are set only below.
    if (read != 17)
        return false;
    fTime = v[0];
    // The offset of 1 skips the time, so v[2], row 0 and column 1, goes to element 4.
    for (int i = 0; i < 16; ++i)
        m4Matrix[RowMajorIndex(i)] = v[1 + i];
    return true;
}

bool KeyPose::IsFinite() const
{
    if (!std::isfinite(fTime))
        return false;
    for (float value : m4Matrix.m)
        if (!std::isfinite(value))
            return false;
    return true;
}

} // namespace Quilvane
