/*
 * Stores one timed matrix key and moves it to and from value maps, binary records and motion text.
 * Plain records keep the matrix in memory order, while the motion forms go row by row through
 * RowMajorIndex, so a key must be read in the form it was written in or its matrix comes out
 * transposed. Binary reads accept non-finite numbers; IsFinite lets the caller drop such keys
 * afterwards.
 */
#include "Source/Ingredient/KeyPose.h"

#include <bit>
#include <cmath>

#include "Simulation/KqVariantMap.h"
#include "Simulation/MatrixMath.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

namespace {

// Element r + 4c is row r, column c; the motion forms walk the rows.
int RowMajorIndex(int i)
{
    // Position 1 in the file (row 0, column 1) maps to element 4, and position 4 to element 1. The
    // mapping is its own inverse, so reading and writing share it.
    return (i / 4) + 4 * (i % 4);
}

// Reads count floats as raw bits, so that a non-finite number still
// consumes its bytes and the caller can drop the key instead of losing its
// place in the stream.
bool ReadRawFloats(FILE* file, float* out, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t bits = 0;
        if (!ReadStreamUInt32(file, bits))
            return false;
        out[i] = std::bit_cast<float>(bits);
    }
    return true;
}

bool ReadKey(FILE* file, KeyPose& key, bool rowMajor)
{
    // The time comes first, then the 16 matrix elements: 17 floats, 68 bytes.
    float values[17];
    if (!ReadRawFloats(file, values, 17))
        return false;
    key.fTime = values[0];
    for (int i = 0; i < 16; ++i)
        key.m4Matrix[rowMajor ? RowMajorIndex(i) : i] = values[1 + i];
    return true;
}

bool WriteKey(FILE* file, const KeyPose& key, bool rowMajor)
{
    if (!WriteStreamFloat(file, key.fTime))
        return false;
    for (int i = 0; i < 16; ++i)
        if (!WriteStreamFloat(file, key.m4Matrix[rowMajor ? RowMajorIndex(i) : i]))
            return false;
    return true;
}

} // namespace

KeyPose::KeyPose() : m4Matrix(Mat4Identity()) {}

KeyPose::KeyPose(float time, const mat4& matrix) : fTime(time), m4Matrix(matrix) {}

void KeyPose::SaveToMap(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fTime", KqVariantFromFloat(fTime));
    KqVariantMapInsert(map, "m4Matrix", KqVariantFromMat4(m4Matrix));
}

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
    // Reading into a temporary keeps this key unchanged when the stream ends partway, although the
    // file position has already moved.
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
    // All 17 numbers must be converted before any is stored, so a partial line leaves the key as
    // it was.
    if (read != 17)
        return false;
    fTime = v[0];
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
