// The camera's projection (".cmp") and transformation (".cmt") text files and
// its property value map (".cpt").
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include <QByteArray>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

namespace Quilvane {

namespace {

const char* const kSeparator = "|^^|";
// The text files hold at most a few hundred bytes; a bigger file is none of
// ours and is not read.
constexpr qint64 kMaxTextFileBytes = 4096;
// A property map holds eleven values and a name.
constexpr qint64 kMaxPropertyFileBytes = 64 * 1024;
// How far a matrix's axes may be from unit length and from right angles (the
// file holds six decimals): the camera inverts its matrices as a rotation and
// a translation, so a scaled, sheared or collapsed one would give another
// view than the file's.
constexpr float kRigidTolerance = 1e-3f;
const char* const kPropertyRecord = "Camera property file";

struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<FILE, CloseFile>;

void SetProgress(const char* text, int percent)
{
    Library::GetInstance()->SetProgress(QString::fromLatin1(text), percent);
}

// "%f" in the C locale, whatever the user's locale.
QByteArray Fixed(float value)
{
    return QByteArray::number(static_cast<double>(value), 'f', 6);
}

// The numbers separated by blanks, then the separator.
QByteArray NumberRecord(std::initializer_list<float> values)
{
    QByteArray record;
    for (const float value : values) {
        if (!record.isEmpty())
            record += ' ';
        record += Fixed(value);
    }
    return record + kSeparator;
}

bool WriteText(const QString& path, const QByteArray& bytes)
{
    return WriteBufferToFile(path, bytes.constData(), bytes.size());
}

// The whole file in memory, read as a stream of its own: formatted reads can
// never run past it. Null when the file cannot be read or is too big.
class TextSource {
public:
    explicit TextSource(const QString& path)
    {
        if (ReadRegularFile(path, kMaxTextFileBytes, bytes) && !bytes.isEmpty())
            file.reset(fmemopen(bytes.data(), static_cast<size_t>(bytes.size()), "rb"));
    }
    FILE* get() const { return file.get(); }

private:
    QByteArray bytes;
    FilePointer file;
};

// "<label> %d|^^|".
bool ReadIntRecord(FILE* file, const char* label, int& value)
{
    return MatchStreamText(file, label) && ScanStreamText(file, " %d", {&value}) == 1 &&
           MatchStreamText(file, kSeparator);
}

// count numbers separated by white space, then the separator; every number
// finite (the scanner refuses the others).
bool ReadNumbers(FILE* file, float* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (ScanStreamText(file, i == 0 ? "%f" : " %f", {&values[i]}) != 1)
            return false;
    }
    return MatchStreamText(file, kSeparator);
}

bool GivesPerspective(float fov, float nearPlane, float farPlane)
{
    return fov > 0.0f && fov < 180.0f && nearPlane > 0.0f && farPlane > nearPlane;
}

bool GivesFrustum(const float* v)
{
    return v[0] != v[1] && v[2] != v[3] && v[4] > 0.0f && v[5] > v[4] && std::isfinite(v[1] - v[0]) &&
           std::isfinite(v[3] - v[2]);
}

// Whether the matrix is a rotation and a translation (bottom row 0 0 0 1)
// within the tolerance; it is then made one exactly, keeping its handedness,
// so that the camera's pose and view are inverses of each other.
bool MakeRigid(mat4& m)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = i; j < 3; ++j) {
            const float dot = m[i * 4] * m[j * 4] + m[i * 4 + 1] * m[j * 4 + 1] + m[i * 4 + 2] * m[j * 4 + 2];
            if (!(std::fabs(dot - (i == j ? 1.0f : 0.0f)) <= kRigidTolerance))
                return false;
        }
    }
    if (!(std::fabs(m[3]) <= kRigidTolerance && std::fabs(m[7]) <= kRigidTolerance &&
          std::fabs(m[11]) <= kRigidTolerance && std::fabs(m[15] - 1.0f) <= kRigidTolerance))
        return false;
    const vec3 x = Vec3Normalized(vec3(m[0], m[1], m[2]));
    const vec3 column = vec3(m[4], m[5], m[6]);
    const vec3 y = Vec3Normalized(column - x * Vec3Dot(x, column));
    vec3 z = Vec3Cross(x, y);
    if (Vec3Dot(z, vec3(m[8], m[9], m[10])) < 0.0f)
        z = -z;
    const vec3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        m[c * 4] = axes[c].x;
        m[c * 4 + 1] = axes[c].y;
        m[c * 4 + 2] = axes[c].z;
        m[c * 4 + 3] = 0.0f;
    }
    m[15] = 1.0f;
    return true;
}

} // namespace

bool Camera::SaveProjection(const QString& path)
{
    SetProgress("Saving Camera Projection", 10);
    QByteArray text =
        QByteArray("Version: 1") + kSeparator + "Mode: " + QByteArray::number(projectionMode) + kSeparator;
    SetProgress("Saving Camera Projection", 50);
    if (projectionMode == Perspective)
        text += NumberRecord({fov, nearPlane, farPlane});
    else if (projectionMode == Frustum)
        text += NumberRecord({frustumLeft, frustumRight, frustumBottom, frustumTop, nearPlane, farPlane});
    SetProgress("Saving Camera Projection", 80);
    return WriteText(path, text);
}

void Camera::LoadProjection(const QString& path)
{
    SetProgress("Loading Camera Projection", 10);
    const TextSource source(path);
    FILE* file = source.get();
    int version = 0;
    int mode = 0;
    // The version is not compared: every version so far has this form.
    if (file == nullptr || !ReadIntRecord(file, "Version:", version) || !ReadIntRecord(file, "Mode:", mode) ||
        mode < Perspective || mode > Frustum)
        return;
    SetProgress("Loading Camera Projection", 30);
    float v[6] = {};
    if (mode == Perspective) {
        if (!ReadNumbers(file, v, 3) || !GivesPerspective(v[0], v[1], v[2]))
            return;
        SetProgress("Loading Camera Projection", 60);
        // The half height at the near plane, the half width by the viewport.
        SetPerspective(v[0], v[1], v[2]);
    } else if (mode == Frustum) {
        if (!ReadNumbers(file, v, 6) || !GivesFrustum(v))
            return;
        SetProgress("Loading Camera Projection", 60);
        SetFrustum(v[0], v[1], v[2], v[3], v[4], v[5]);
    } else {
        // The orthographic modes keep their extents: only the mode is stored.
        projectionMode = mode;
    }
    // The projection itself is loaded by the next draw, which has a context.
    SetProgress("Loading Camera Projection", 90);
}

bool Camera::SaveTransformation(const QString& path)
{
    SetProgress("Saving Camera Transformation", 10);
    const mat4 pose = GetPose();
    SetProgress("Saving Camera Transformation", 50);
    // Row by row: the column-major array transposed.
    QByteArray text = QByteArray("Version: 1") + kSeparator + "Type: 0" + kSeparator;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            text += Fixed(pose[column * 4 + row]);
            text += row == 3 && column == 3 ? kSeparator : " ";
        }
    }
    return WriteText(path, text);
}

void Camera::LoadTransformation(const QString& path)
{
    SetProgress("Loading Camera Transformation", 10);
    const TextSource source(path);
    FILE* file = source.get();
    int version = 0;
    int type = 0;
    // Type 0 holds the pose (camera to world), type 1 the view matrix.
    if (file == nullptr || !ReadIntRecord(file, "Version:", version) || !ReadIntRecord(file, "Type:", type) ||
        (type != 0 && type != 1))
        return;
    SetProgress("Loading Camera Transformation", 30);
    float values[16] = {};
    if (!ReadNumbers(file, values, 16))
        return;
    mat4 matrix;
    for (int i = 0; i < 16; ++i)
        matrix[(i % 4) * 4 + i / 4] = values[i];
    SetProgress("Loading Camera Transformation", 60);
    // The camera takes its pose for the rigid inverse of its view, so either
    // matrix must be a rigid motion.
    if (!MakeRigid(matrix))
        return;
    if (type == 0) {
        matrix = Mat4InverseRigid(matrix);
        if (!AllFiniteComponents(matrix.m))
            return;
    }
    SetViewMatrix(matrix);
    SetProgress("Loading Camera Transformation", 90);
}

void Camera::SaveCameraPropertyToMap(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "ResolutionGate", KqVariantFromBool(resolutionGate));
    KqVariantMapInsert(map, "MaintainRatio", KqVariantFromBool(IsMaintainRatio()));
    KqVariantMapInsert(map, "OverScan", KqVariantFromFloat(overScan));
    KqVariantMapInsert(map, "GateMark", KqVariantFromBool(gateMask));
    KqVariantMapInsert(map, "Fov", KqVariantFromFloat(fov));
    KqVariantMapInsert(map, "ViewOrientationType", KqVariantFromInt(viewOrientationType));
    KqVariantMapInsert(map, "XFilmOffset", KqVariantFromFloat(filmOffsetX));
    KqVariantMapInsert(map, "YFilmOffset", KqVariantFromFloat(filmOffsetY));
    KqVariantMapInsert(map, "Near", KqVariantFromFloat(nearPlane));
    KqVariantMapInsert(map, "Far", KqVariantFromFloat(farPlane));
}

bool Camera::SaveCameraProperty(const QString& path)
{
    return SaveCameraProperty(path, GetName());
}

bool Camera::SaveCameraProperty(const QString& path, const QString& name)
{
    KqVariantMap map;
    SetValueMapString(map, "qsName", name);
    SaveCameraPropertyToMap(map);
    return KqVariantMapSaveFile(map, path);
}

void Camera::LoadCameraProperty(const QString& path)
{
    QByteArray bytes;
    KqVariantMap map;
    if (!ReadRegularFile(path, kMaxPropertyFileBytes, bytes) || bytes.isEmpty() ||
        !KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                               static_cast<size_t>(bytes.size())))
        return;

    // Each value is taken only when present with its kind and usable; the
    // extents and film shifts stay as they are.
    QString name;
    if (GetValueMapString(map, "qsName", name))
        SetName(name);
    KqVariantMapGetBool(map, "ResolutionGate", resolutionGate);
    KqVariantMapGetFiniteFloat(map, "OverScan", overScan, kPropertyRecord);
    KqVariantMapGetBool(map, "GateMark", gateMask);
    float value = fov;
    if (KqVariantMapGetFiniteFloat(map, "Fov", value, kPropertyRecord))
        SetFov(value);
    KqVariantMapGetFiniteFloat(map, "XFilmOffset", filmOffsetX, kPropertyRecord);
    KqVariantMapGetFiniteFloat(map, "YFilmOffset", filmOffsetY, kPropertyRecord);
    // The clipping distances are taken as a pair that still clips.
    float nearValue = nearPlane;
    if (!KqVariantMapGetFiniteFloat(map, "Near", nearValue, kPropertyRecord) || !(nearValue > 0.0f))
        nearValue = nearPlane;
    float farValue = farPlane;
    KqVariantMapGetFiniteFloat(map, "Far", farValue, kPropertyRecord);
    if (farValue > nearValue) {
        nearPlane = nearValue;
        farPlane = farValue;
    }
    bool maintainRatio = false;
    if (KqVariantMapGetBool(map, "MaintainRatio", maintainRatio))
        SetMaintainRatio(maintainRatio);
    // Files from before the orientation type mean the spherical one (0).
    if (!KqVariantMapContains(map, "ViewOrientationType")) {
        viewOrientationType = 0;
    } else {
        int type = viewOrientationType;
        if (KqVariantMapGetInt(map, "ViewOrientationType", type) && type >= 0 &&
            type < GetViewOrientationTypeNames().size())
            viewOrientationType = type;
    }
}

} // namespace Quilvane
