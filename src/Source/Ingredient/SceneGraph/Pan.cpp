/*
 * Models a tube with an elliptical cross-section, placed in the world by a matrix and optionally
 * tied to the segment between two named joints. The placement is the joint frame times an offset:
 * edits go through SetPlacement, which derives the offset, while LinkToJoints derives the
 * placement from the offset. The cross-section is a polygon with running arc lengths, rebuilt
 * whenever a radius changes, and the surface queries use it to turn an unrolled (arc, height) pair
 * into a world point or frame. Load and ReadRecord restore the saved values first and then link to
 * the joints again.
 */
#include "Source/Ingredient/SceneGraph/Pan.h"

#include <cmath>
#include <limits>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/SceneGraph/ArrangementFileVersions.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Pan.cpp";
constexpr const char* kRecordName = "Pan record";
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kHalfPi = 1.57079632679489661923f;

vec3 Column(const mat4& m, int c)
{
    return vec3(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]);
}

// Matrices are column-major: elements 0 to 2, 4 to 6 and 8 to 10 are the axes and 12 to 14 the
// origin. The bottom row keeps the identity's 0, 0, 0, 1.
mat4 FrameFromColumns(const vec3& x, const vec3& y, const vec3& z, const vec3& origin)
{
    mat4 m = Mat4Identity();
    const vec3 columns[4] = {x, y, z, origin};
    for (int c = 0; c < 4; ++c) {
        m[c * 4] = columns[c].x;
        m[c * 4 + 1] = columns[c].y;
        m[c * 4 + 2] = columns[c].z;
    }
    return m;
}

vec3 Sub(const vec3& a, const vec3& b)
{
    return vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

bool AllFinite(const mat4& m)
{
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m[i]))
            return false;
    }
    return true;
}

// A failed read leaves the matrix partly filled, so callers read into a local one and copy it only
// after success.
bool ReadMatrix(FILE* file, mat4& m)
{
    for (int i = 0; i < 16; ++i) {
        if (!ReadStreamFloat(file, m[i]))
            return false;
    }
    return true;
}

bool WriteMatrix(FILE* file, const mat4& m)
{
    for (int i = 0; i < 16; ++i) {
        if (!WriteStreamFloat(file, m[i]))
            return false;
    }
    return true;
}

bool ReadTextMatrix(FILE* file, mat4& m)
{
    for (int i = 0; i < 16; ++i) {
        if (ScanStreamText(file, "%f ", {&m[i]}) != 1)
            return false;
    }
    return true;
}

// A size the outline stays sound with: finite and not negative.
bool IsSoundLength(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

} // namespace

Pan::Pan() : m4JointFrame(Mat4Identity()), m4OffsetMatrix(Mat4Identity()), m4Matrix(Mat4Identity())
{
    SetTypeAndName(kElementType, QStringLiteral("Pan"));
    SetVisible(true);
    RebuildOutline();
}

Pan::Pan(const Pan& other) = default;
Pan& Pan::operator=(const Pan& other) = default;

// Samples the ellipse from +Z (a quarter turn) towards -X, then adds up the chord lengths. There
// are kSegments + 1 points because the start is repeated at the end; its arc length is therefore
// the whole perimeter. Must run after every change of a radius, or the surface queries work on the
// old shape.
void Pan::RebuildOutline()
{
    outline.clear();
    arcLengths.clear();
    outline.reserve(kOutlineSize);
    arcLengths.reserve(kOutlineSize);
    const float step = kTwoPi / static_cast<float>(kSegments);
    for (int k = 0; k < kSegments; ++k) {
        const float a = kHalfPi + static_cast<float>(k) * step;
        outline.emplace_back(fRadiusX * std::cos(a), fRadiusZ * std::sin(a));
    }
    outline.emplace_back(0.0f, fRadiusZ);
    arcLengths.push_back(0.0f);
    for (int k = 0; k < kSegments; ++k) {
        const float dx = outline[k + 1].x - outline[k].x;
        const float dz = outline[k + 1].y - outline[k].y;
        arcLengths.push_back(arcLengths.back() + std::sqrt(dx * dx + dz * dz));
    }
}

float Pan::GetPerimeter() const
{
    return arcLengths.empty() ? 0.0f : arcLengths.back();
}

void Pan::SetRadiusX(float millimetres)
{
    fRadiusX = millimetres;
    RebuildOutline();
}

void Pan::SetRadiusZ(float millimetres)
{
    fRadiusZ = millimetres;
    RebuildOutline();
}

// Leaves the offset alone, for callers that have just set or computed it; SetPlacement is the one
// for moves.
void Pan::StoreMatrix(const mat4& m)
{
    m4Matrix = m;
}

void Pan::SetPlacement(const mat4& m)
{
    StoreMatrix(m);
    // Solves placement = joint frame * offset for the offset, so the next LinkToJoints without a
    // reset reproduces this placement relative to the joints.
    m4OffsetMatrix = Mat4Multiply(Mat4Inverse(m4JointFrame), m4Matrix);
}

// Rebuilds the joint frame and from it the placement. Equal names, two empty ones included, change
// nothing, and neither does a name that is not found or is not a 3D node. With resetOffset the
// volume snaps onto the segment and takes its length as height; without it, the stored offset and
// height are kept.
void Pan::LinkToJoints(bool resetOffset, const ItemMap& nodesByName)
{
    if (qsJointName0 == qsJointName1)
        return;
    if (qsJointName0.isEmpty() || qsJointName1.isEmpty()) {
        m4JointFrame = Mat4Identity();
        return;
    }
    const auto first = nodesByName.find(qsJointName0);
    const auto second = nodesByName.find(qsJointName1);
    if (first == nodesByName.end() || second == nodesByName.end())
        return;
    const auto* node0 = dynamic_cast<const Transformer3D*>(first->second);
    const auto* node1 = dynamic_cast<const Transformer3D*>(second->second);
    if (!node0 || !node1)
        return;
    const mat4& world0 = node0->GetWorldMatrix();
    const vec3 p0 = Mat4GetTranslation(world0);
    const vec3 p1 = Mat4GetTranslation(node1->GetWorldMatrix());
    const vec3 r = Vec3Normalized(Column(world0, 1));
    const vec3 d = Vec3Normalized(Sub(p1, p0));
    const vec3 x = Vec3Normalized(Vec3Cross(d, r));
    // Y runs from joint 0 to joint 1, and Z is joint 0's own Y axis with the part along the
    // segment removed, so the volume turns with that joint. The origin is halfway: joints at (0,
    // 1000, 0) and (0, 1400, 0) give (0, 1200, 0) and, on a reset, height 400.
    const vec3 z = Vec3Normalized(Vec3Cross(x, d));
    const vec3 middle((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f, (p0.z + p1.z) * 0.5f);
    m4JointFrame = FrameFromColumns(x, d, z, middle);
    if (resetOffset) {
        m4OffsetMatrix = Mat4Identity();
        fHeight = Vec3Length(Sub(p1, p0));
    }
    StoreMatrix(Mat4Multiply(m4JointFrame, m4OffsetMatrix));
}

void Pan::SetJointName0(const QString& name, const ItemMap& nodesByName)
{
    qsJointName0 = name;
    // Naming a joint asks for a reset: once both joints resolve, an offset made by hand is
    // dropped.
    LinkToJoints(true, nodesByName);
}

void Pan::SetJointName1(const QString& name, const ItemMap& nodesByName)
{
    qsJointName1 = name;
    LinkToJoints(true, nodesByName);
}

// With perimeter 1000 and height 400, (0.25, 0.5) gives (250, 200), or (-250, 200) when reversed.
vec2 Pan::ToUnrolled(float u, float v) const
{
    const float s = GetPerimeter() * u;
    return vec2(bReversed ? -s : s, fHeight * v);
}

float Pan::ArcToFraction(float s) const
{
    const float perimeter = GetPerimeter();
    if (perimeter <= 0.0f)
        return 0.0f;
    // fmod drops whole turns and keeps the sign: with perimeter 1000, 1250 gives 0.25 and -250
    // gives -0.25, or 0.25 when reversed, which undoes ToUnrolled. A full turn comes back as 0,
    // not 1.
    const float fraction = std::fmod(s, perimeter) / perimeter;
    return bReversed ? -fraction : fraction;
}

float Pan::HeightToFraction(float y) const
{
    return fHeight != 0.0f ? y / fHeight : 0.0f;
}

// Finds the cross-section point at signed arc s; on false the point is left untouched.
bool Pan::InterpolateOutline(float s, vec2& point) const
{
    if (arcLengths.size() != static_cast<size_t>(kOutlineSize) || outline.size() != arcLengths.size())
        return false;
    const float perimeter = GetPerimeter();
    // Written as a negation so that a NaN perimeter is refused as well.
    if (!(perimeter > 0.0f) || !std::isfinite(s))
        return false;
    const float wrapped = std::fmod(std::fabs(s), perimeter);
    // Positive arcs run against the order of the outline, towards +X from the start. With
    // perimeter 1000, s = 250 looks up 750 and s = -250 looks up 250.
    float t = s > 0.0f ? perimeter - wrapped : wrapped;
    t = std::min(std::max(t, 0.0f), perimeter);
    for (int i = 0; i < kSegments; ++i) {
        if (arcLengths[i] <= t && t <= arcLengths[i + 1]) {
            const float length = arcLengths[i + 1] - arcLengths[i];
            // A flat ellipse can have segments of no length; they yield their first point instead
            // of a division by zero.
            const float w = length > 0.0f ? (t - arcLengths[i]) / length : 0.0f;
            point = vec2(outline[i].x + (outline[i + 1].x - outline[i].x) * w,
                         outline[i].y + (outline[i + 1].y - outline[i].y) * w);
            return true;
        }
    }
    return false;
}

vec3 Pan::GetSurfacePoint(const vec2& arcAndHeight, float referenceArc) const
{
    kqAssert(arcLengths.size() == static_cast<size_t>(kOutlineSize), kSource, __LINE__);
    vec2 p;
    if (!InterpolateOutline(arcAndHeight.x, p)) {
        // A zero-sized outline is not a programming error: it has no segment.
        kqAssert(GetPerimeter() <= 0.0f || !std::isfinite(arcAndHeight.x), kSource, __LINE__);
        return vec3(0.0f, 0.0f, 0.0f);
    }
    vec2 n = p;
    Vec2Normalize(n);
    const float perimeter = GetPerimeter();
    // Pulls the point towards the axis by 10 mm for each perimeter of distance from referenceArc,
    // so half a turn away gives 5 mm. Arcs a full turn apart share one outline point, and this
    // keeps them at different depths when they lie on the same side of the reference. The
    // perimeter is above zero here, since InterpolateOutline succeeded.
    const float pull = -10.0f * std::fabs(arcAndHeight.x - referenceArc) / perimeter;
    const vec3 local(p.x + n.x * pull, arcAndHeight.y, p.y + n.y * pull);
    return Mat4TransformPoint(m4Matrix, local);
}

mat4 Pan::GetSurfaceFrame(const vec2& arcAndHeight) const
{
    vec2 p;
    vec3 q(0.0f, 0.0f, 0.0f);
    if (InterpolateOutline(arcAndHeight.x, p))
        q = Mat4TransformPoint(m4Matrix, vec3(p.x, arcAndHeight.y, p.y));
    const vec3 a = Vec3Normalized(Column(m4Matrix, 1));
    vec3 radial = Sub(q, Mat4GetTranslation(m4Matrix));
    // Without the part along the axis, the radial direction is the same at any height instead of
    // tilting towards the ends. The tangent then points the way positive arcs run and completes a
    // right-handed frame.
    Vec3RemoveComponent(radial, a);
    Vec3Normalize(radial);
    const vec3 tangent = Vec3Normalized(Vec3Cross(a, radial));
    return FrameFromColumns(tangent, a, radial, q);
}

void Pan::Translate(const vec3& delta, bool /*flag*/)
{
    mat4 m = m4Matrix;
    m[12] += delta.x;
    m[13] += delta.y;
    m[14] += delta.z;
    SetPlacement(m);
}

void Pan::Rotate(const vec3& axis, float angle, const vec3& /*pivot*/, bool /*flag*/)
{
    mat4 r = Mat4Identity();
    Mat4SetRotationAxisAngle(r, angle, Vec3Normalized(axis));
    // About the volume's own centre: translation out, rotate, back in.
    const vec3 centre = Mat4GetTranslation(m4Matrix);
    mat4 m = m4Matrix;
    m[12] = m[13] = m[14] = 0.0f;
    m = Mat4Multiply(r, m);
    m[12] = centre.x;
    m[13] = centre.y;
    m[14] = centre.z;
    SetPlacement(m);
}

void Pan::Transform(const mat4& m)
{
    // Multiplied from the left, so m acts in world space and may move the centre, unlike Rotate.
    SetPlacement(Mat4Multiply(m, m4Matrix));
}

vec3 Pan::GetPosition() const
{
    return Mat4GetTranslation(m4Matrix);
}

float Pan::GetRadius() const
{
    // The largest half-extent along the local axes: radii 150 and 100 with height 400 give 200.
    return std::max(std::max(fRadiusX, fHeight * 0.5f), fRadiusZ);
}

void Pan::Save(KqVariantMap& map)
{
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    SetValueMapString(map, "qsJointName0", qsJointName0);
    SetValueMapString(map, "qsJointName1", qsJointName1);
    // The joint frame itself is not stored, as LinkToJoints computes it again from the joints on
    // loading.
    KqVariantMapInsert(map, "m4OffsetMatrix", KqVariantFromMat4(m4OffsetMatrix));
    KqVariantMapInsert(map, "m4Matrix", KqVariantFromMat4(m4Matrix));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(fHeight));
    KqVariantMapInsert(map, "fRadiusX", KqVariantFromFloat(fRadiusX));
    KqVariantMapInsert(map, "fRadiusZ", KqVariantFromFloat(fRadiusZ));
}

void Pan::Load(const KqVariantMap& map, const ItemMap& nodesByName)
{
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    GetValueMapString(map, "qsJointName0", qsJointName0);
    GetValueMapString(map, "qsJointName1", qsJointName1);
    mat4 offset = m4OffsetMatrix;
    if (KqVariantMapGetMat4(map, "m4OffsetMatrix", offset) && AllFinite(offset))
        m4OffsetMatrix = offset;
    mat4 matrix = Mat4Identity();
    if (!KqVariantMapGetMat4(map, "m4Matrix", matrix) || !AllFinite(matrix))
        matrix = Mat4Identity();
    // SetPlacement would overwrite the offset just read. This matrix lasts only if the joints do
    // not resolve; otherwise LinkToJoints below replaces it.
    StoreMatrix(matrix);
    float value = fHeight;
    if (KqVariantMapGetFiniteFloat(map, "fHeight", value, kRecordName) && IsSoundLength(value))
        fHeight = value;
    value = fRadiusX;
    if (KqVariantMapGetFiniteFloat(map, "fRadiusX", value, kRecordName) && IsSoundLength(value))
        fRadiusX = value;
    value = fRadiusZ;
    if (KqVariantMapGetFiniteFloat(map, "fRadiusZ", value, kRecordName) && IsSoundLength(value))
        fRadiusZ = value;
    LinkToJoints(false, nodesByName);
    // The radii were assigned directly, not through their setters, so the outline is still the old
    // one up to here.
    RebuildOutline();
}

bool Pan::ReadRecord(FILE* file, uint32_t version, const ItemMap& nodesByName)
{
    if (!file)
        return false;
    // Read into a copy so that a record cut short leaves this volume whole.
    Pan read(*this);
    QString name = GetName();
    mat4 offset = Mat4Identity();
    mat4 matrix = Mat4Identity();
    float height = 0.0f;
    float radiusX = 0.0f;
    float radiusZ = 0.0f;
    if (version >= kPanBinaryRecordVersion) {
        // Both placeholders are read only to keep the stream in step; WriteRecord fills them with
        // 0 and 1.
        int32_t reserved = 0;
        float unused = 0.0f;
        if (!ReadLengthPrefixedString(file, name) || !ReadLengthPrefixedString(file, read.qsJointName0) ||
            !ReadLengthPrefixedString(file, read.qsJointName1) || !ReadMatrix(file, offset) ||
            !ReadMatrix(file, matrix) || !ReadStreamInt32(file, reserved) || !ReadStreamFloat(file, height) ||
            !ReadStreamFloat(file, radiusX) || !ReadStreamFloat(file, radiusZ) || !ReadStreamFloat(file, unused))
            return false;
    } else {
        int reserved = 0;
        float unused = 0.0f;
        if (!ReadQuotedString(file, name) || !ReadQuotedString(file, read.qsJointName0) ||
            !ReadQuotedString(file, read.qsJointName1) || !ReadTextMatrix(file, offset) ||
            !ReadTextMatrix(file, matrix) ||
            ScanStreamText(file, "%d %f %f %f %f", {&reserved, &height, &radiusX, &radiusZ, &unused}) != 5)
            return false;
        // The text layouts differ in their ending: this version closes with one more integer, the
        // others with a fixed marker.
        if (version == kPanLineBreakVersion) {
            if (ScanStreamText(file, "%d", {&reserved}) != 1)
                return false;
        } else if (!MatchStreamText(file, " |^^|")) {
            return false;
        }
    }
    // Checked before anything is taken over, because a single non-finite element would spread into
    // every surface point.
    if (!AllFinite(offset) || !AllFinite(matrix) || !IsSoundLength(height) || !IsSoundLength(radiusX) ||
        !IsSoundLength(radiusZ))
        return false;
    read.SetName(name);
    read.m4OffsetMatrix = offset;
    read.StoreMatrix(matrix);
    read.fHeight = height;
    read.fRadiusX = radiusX;
    read.fRadiusZ = radiusZ;
    read.LinkToJoints(false, nodesByName);
    read.RebuildOutline();
    *this = read;
    return true;
}

// Writes the binary layout only, in exactly the order ReadRecord expects from
// kPanBinaryRecordVersion on; change both together. The chain stops at the first failed write,
// which leaves a partial record in the file.
bool Pan::WriteRecord(FILE* file) const
{
    return file && WriteLengthPrefixedString(file, GetName()) && WriteLengthPrefixedString(file, qsJointName0) &&
           WriteLengthPrefixedString(file, qsJointName1) && WriteMatrix(file, m4OffsetMatrix) &&
           WriteMatrix(file, m4Matrix) && WriteStreamInt32(file, 0) && WriteStreamFloat(file, fHeight) &&
           WriteStreamFloat(file, fRadiusX) && WriteStreamFloat(file, fRadiusZ) && WriteStreamFloat(file, 1.0f);
}

} // namespace Quilvane
