/*
 * Keeps a node's 2D placement as a 3x3 matrix relative to its parent and derives world matrices
 * from it on demand. World matrices are not cached: a request climbs the parent links and
 * multiplies on the way back, so a change to a parent shows in its descendants at the next call.
 * Rotation works in world space and converts the result back to the parent's space before storing
 * it. Matrices enter from a variant map, a binary block or an old text line, and one with a NaN or
 * infinite element is refused on these paths, leaving the stored matrix as it was. Drawing passes
 * through the children in list order.
 */
#include "Source/Ingredient/Transform/Transformer2D.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include <QDebug>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/Quaternion.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"

namespace Quilvane {

namespace {

// Save and both load methods share this key, so changing it makes matrices in existing maps
// unreadable.
constexpr const char* MatrixKey = "m3Matrix";
constexpr std::size_t MatrixBytes = 36;
// Far longer than any line the old writers produced ("%f" of six numbers).
constexpr std::size_t MaxLegacyLineLength = 1024;

// Elements are stored column by column, so the translation sits at indices 6 and 7.
mat3 Translation(float x, float y)
{
    mat3 t = Mat3Identity();
    t[6] = x;
    t[7] = y;
    return t;
}

// One line without its end ("\n" or "\r\n"); false at the end of the file
// before any character or for a line longer than the limit.
bool ReadLine(FILE* file, std::string& line)
{
    // A last line without a line end still counts. A line of exactly 1024 characters passes, with
    // a trailing '\r' included in that count.
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        if (line.size() >= MaxLegacyLineLength)
            return false;
        line.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The numbers of "Transformer: a b c d e f", read in the C locale.
bool ParseLegacyLine(const std::string& line, float (&values)[6])
{
    static const std::string prefix = "Transformer:";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char* p = line.data() + prefix.size();
    const char* end = line.data() + line.size();
    for (float& value : values) {
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by
        // hand.
        while (p < end && IsBlank(*p))
            ++p;
        if (p < end && *p == '+')
            ++p;
        const auto result = std::from_chars(p, end, value);
        if (result.ec != std::errc() || !std::isfinite(value))
            return false;
        p = result.ptr;
    }
    while (p < end && IsBlank(*p))
        ++p;
    // Anything but blanks after the sixth number rejects the line.
    return p == end;
}

} // namespace

Transformer2D::Transformer2D() : m3Matrix(Mat3Identity())
{
    Reset();
}

Transformer2D::~Transformer2D() = default;

void Transformer2D::Reset()
{
    Transformer::Reset();
    m3Matrix = Mat3Identity();
}

void Transformer2D::Save(KqVariantMap& map)
{
    KqVariantMapInsert(map, MatrixKey, KqVariantFromMat3(m3Matrix));
}

namespace {

// A NaN or infinite element would spread into the world matrix of every node
// below, so such a matrix is refused like a missing one.
bool TakeMatrix(mat3& target, const mat3& m)
{
    if (!IsFinite(m)) {
        qCWarning(lcModel) << "Transformer2D: refused a matrix with a NaN or infinite element";
        return false;
    }
    target = m;
    return true;
}

} // namespace

// A missing or refused matrix leaves the current one in place without telling the caller;
// LoadMatrix reports it.
void Transformer2D::Load(const KqVariantMap& map)
{
    mat3 m;
    if (KqVariantMapGetMat3(map, MatrixKey, m))
        TakeMatrix(m3Matrix, m);
}

bool Transformer2D::LoadMatrix(const KqVariantMap& map)
{
    mat3 m;
    return KqVariantMapFind(map, MatrixKey).toMat3(m) && TakeMatrix(m3Matrix, m);
}

void Transformer2D::EmptyHook2D(int) {}

void Transformer2D::RotateAboutOrigin(float degrees)
{
    const mat3 world = GetWorldMatrix();
    // The pivot is where the node's local (0, 0) lands in the world, so the node turns in place
    // and its world translation stays the same.
    RotateAboutPoint(degrees, vec2(world[6], world[7]));
}

void Transformer2D::RotateAboutPoint(float degrees, const vec2& point)
{
    const float a = degrees * 3.1415927f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    mat3 rotation = Mat3Identity();
    rotation[0] = c;
    rotation[1] = s;
    rotation[3] = -s;
    rotation[4] = c;

    const mat3 world = GetWorldMatrix();
    const auto* node = dynamic_cast<const Transformer2D*>(GetParent());
    const mat3 parentInverse = node != nullptr ? node->GetInverseWorldMatrix() : Mat3Identity();

    // Read from right to left: the old world matrix, the pivot moved to (0, 0), the turn, the
    // pivot moved back, then the parent's inverse. Multiplying the parent's world matrix by the
    // result cancels that inverse. For 90 degrees about (1, 0), a world point (2, 0) goes to (1,
    // 0), (0, 1) and finally (1, 1).
    mat3 m = Mat3Multiply(parentInverse, Translation(point.x, point.y));
    m = Mat3Multiply(m, rotation);
    m = Mat3Multiply(m, Translation(-point.x, -point.y));
    m3Matrix = Mat3Multiply(m, world);
}

void Transformer2D::Draw2D(Camera* camera)
{
    for (Transformer* child : children) {
        // A child of another node type is skipped together with its subtree.
        if (auto* node = dynamic_cast<Transformer2D*>(child))
            node->Draw2D(camera);
    }
}

void Transformer2D::Paint2D(QPainter* painter, Camera* camera)
{
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer2D*>(child))
            node->Paint2D(painter, camera);
    }
}

mat3 Transformer2D::GetWorldMatrix() const
{
    const auto* node = dynamic_cast<const Transformer2D*>(GetParent());
    // A parent that is not a Transformer2D ends the climb just as a missing one does.
    if (node == nullptr)
        return m3Matrix;
    // The parent stands on the left because its matrix applies last: with a child scaling by 2
    // under a parent shifting x by 10, x = 3 becomes 6, then 16.
    return Mat3Multiply(node->GetWorldMatrix(), m3Matrix);
}

mat3 Transformer2D::GetInverseWorldMatrix() const
{
    const mat3 w = GetWorldMatrix();
    const float det = w[0] * w[4] - w[1] * w[3];
    mat3 inverse;
    inverse[0] = w[4] / det;
    inverse[1] = -w[1] / det;
    inverse[2] = 0.0f;
    inverse[3] = -w[3] / det;
    inverse[4] = w[0] / det;
    inverse[5] = 0.0f;
    // The inverse translation is the old one sent through the inverted 2x2 part and negated. With
    // scale 2 and translation (6, 4), det is 4, the inverse scale 0.5 and this part (-3, -2).
    inverse[6] = -(w[6] * inverse[0] + w[7] * inverse[3]);
    inverse[7] = -(w[6] * inverse[1] + w[7] * inverse[4]);
    inverse[8] = 1.0f;
    return inverse;
}

float Transformer2D::GetWorldRotationDegrees() const
{
    const mat3 w = GetWorldMatrix();
    // Measures the direction of the transformed y axis, which points at 90 degrees in an unrotated
    // node, hence the subtraction.
    return Vec2AngleDegrees(w[3], w[4]) - 90.0f;
}

mat3 Transformer2D::GetWorldRotationMatrix() const
{
    return Mat3FromQuaternion(QuatFromAffine2D(GetWorldMatrix()));
}

mat3 Transformer2D::GetInverseWorldRotationMatrix() const
{
    return Mat3Inverse(GetWorldRotationMatrix());
}

bool Transformer2D::ReadLegacy(FILE* file, unsigned int version)
{
    if (file == nullptr)
        return false;
    if (version >= kGarmentBinaryVersion)
        return ReadMat3FromFile(file, m3Matrix);

    // Whitespace that an earlier reader left in front of the line.
    int c = std::fgetc(file);
    while (c != EOF && IsBlank(static_cast<char>(c)))
        c = std::fgetc(file);
    // The first character that is not blank belongs to the line, so it goes back to the stream for
    // ReadLine.
    if (c == EOF || std::ungetc(c, file) == EOF)
        return false;
    std::string line;
    float values[6];
    if (!ReadLine(file, line) || !ParseLegacyLine(line, values))
        return false;
    mat3 m = Mat3Identity();
    // The text lists the matrix row by row while storage is by column: "Transformer: 1 0 5 0 1 7"
    // puts 5 at index 6 and 7 at index 7, a shift by (5, 7).
    m[0] = values[0];
    m[3] = values[1];
    m[6] = values[2];
    m[1] = values[3];
    m[4] = values[4];
    m[7] = values[5];
    m3Matrix = m;
    return true;
}

bool Transformer2D::WriteMatrix(FILE* file) const
{
    // ReadLegacy takes this binary form only for versions from kGarmentBinaryVersion on.
    return WriteMat3ToFile(file, m3Matrix);
}

bool ReadMat3FromFile(FILE* file, mat3& m)
{
    if (file == nullptr)
        return false;
    uint8_t bytes[MatrixBytes];
    if (std::fread(bytes, 1, MatrixBytes, file) != MatrixBytes)
        return false;
    // Decoding into a local keeps m unchanged on failure, though the file position has already
    // moved.
    mat3 read;
    for (int i = 0; i < 9; ++i)
        read[i] = LoadLittleEndian<float>(bytes + 4 * i);
    if (!IsFinite(read))
        return false;
    m = read;
    return true;
}

bool WriteMat3ToFile(FILE* file, const mat3& m)
{
    if (file == nullptr)
        return false;
    uint8_t bytes[MatrixBytes];
    for (int i = 0; i < 9; ++i)
        StoreLittleEndian<float>(bytes + 4 * i, m[i]);
    // True means the stream took the 36 bytes; they may still wait in its buffer.
    return std::fwrite(bytes, 1, MatrixBytes, file) == MatrixBytes;
}

} // namespace Quilvane
