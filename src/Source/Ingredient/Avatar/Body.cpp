#include "Source/Ingredient/Avatar/Body.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QCoreApplication>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

bool SizeStreamReader::Take(qsizetype size, const char*& out)
{
    if (size < 0 || size > BytesLeft())
        return false;
    out = data.constData() + position;
    position += size;
    return true;
}

bool SizeStreamReader::ReadUInt32(uint32_t& value)
{
    const char* p = nullptr;
    if (!Take(4, p))
        return false;
    value = LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(p));
    return true;
}

bool SizeStreamReader::ReadInt32(int32_t& value)
{
    const char* p = nullptr;
    if (!Take(4, p))
        return false;
    value = LoadLittleEndian<int32_t>(reinterpret_cast<const uint8_t*>(p));
    return true;
}

bool SizeStreamReader::ReadFloat(float& value)
{
    const char* p = nullptr;
    if (BytesLeft() < 4)
        return false;
    const float read = LoadLittleEndian<float>(reinterpret_cast<const uint8_t*>(data.constData() + position));
    if (!std::isfinite(read))
        return false;
    Take(4, p);
    value = read;
    return true;
}

bool SizeStreamReader::ReadByte(uint8_t& value)
{
    const char* p = nullptr;
    if (!Take(1, p))
        return false;
    value = static_cast<uint8_t>(*p);
    return true;
}

bool SizeStreamReader::ReadCount(uint32_t& count, uint32_t itemSize)
{
    const qsizetype start = position;
    uint32_t read = 0;
    if (!ReadUInt32(read))
        return false;
    if (static_cast<uint64_t>(read) * itemSize > static_cast<uint64_t>(BytesLeft())) {
        position = start;
        return false;
    }
    count = read;
    return true;
}

bool SizeStreamReader::ReadString(QString& text)
{
    const qsizetype start = position;
    uint32_t size = 0;
    const char* p = nullptr;
    if (!ReadCount(size, 1) || !Take(size, p)) {
        position = start;
        return false;
    }
    text = FromLocal8Bit(p, size);
    return true;
}

void SizeStreamWriter::WriteUInt32(uint32_t value)
{
    uint8_t b[4];
    StoreLittleEndian(b, value);
    bytes.append(reinterpret_cast<const char*>(b), 4);
}

void SizeStreamWriter::WriteInt32(int32_t value)
{
    WriteUInt32(static_cast<uint32_t>(value));
}

void SizeStreamWriter::WriteFloat(float value)
{
    uint8_t b[4];
    StoreLittleEndian(b, value);
    bytes.append(reinterpret_cast<const char*>(b), 4);
}

void SizeStreamWriter::WriteByte(uint8_t value)
{
    bytes.append(static_cast<char>(value));
}

void SizeStreamWriter::WriteString(const QString& text)
{
    const QByteArray local = ToLocal8Bit(text);
    WriteUInt32(static_cast<uint32_t>(local.size()));
    bytes.append(local);
}

BodyJoint::BodyJoint() : m4LtoW(Mat4Identity()) {}

float Body::GetLength(size_t position) const
{
    return position < listBodyLengthMeasurement.size() ? listBodyLengthMeasurement[position] : 0.0f;
}

float Body::GetFatness(size_t position) const
{
    return position < listBodyFatnessMeasurement.size() ? listBodyFatnessMeasurement[position] : 0.0f;
}

BodyShapeSlot GetBodyShapeSlot(BodyShapeKey key)
{
    // Length values: 0 hip height, 1 waist height, 2 neck height, 3 knee
    // height, 4 neck length, 6 shoulder, 7/8 arm, 9/10 upper arm. The width
    // keys follow the width values in order from the head (0).
    switch (key) {
    case BodyShapeKey::HeightToNeck: return {false, 2, false};
    case BodyShapeKey::HeightToWaist: return {false, 1, false};
    case BodyShapeKey::HeightToHip: return {false, 0, false};
    case BodyShapeKey::KneeToHeight: return {false, 3, false};
    case BodyShapeKey::NeckLength: return {false, 4, false};
    case BodyShapeKey::ShoulderLength: return {false, 6, false};
    case BodyShapeKey::ArmLength: return {false, 7, true};
    case BodyShapeKey::UpperArmLength: return {false, 9, true};
    default: break;
    }
    return {true, static_cast<size_t>(key) - static_cast<size_t>(BodyShapeKey::HeadWidth), false};
}

float Body::GetShapeValue(BodyShapeKey key) const
{
    const BodyShapeSlot slot = GetBodyShapeSlot(key);
    return slot.width ? GetFatness(slot.index) : GetLength(slot.index);
}

float Body::GetTotalHeight() const
{
    return GetLength(2) + GetLength(4) + GetLength(5);
}

void Body::SetJoints(const std::vector<Transformer3D*>& joints)
{
    listBodyJoint.clear();
    for (const Transformer3D* node : joints) {
        BodyJoint joint;
        if (node) {
            joint.qsName = node->GetName();
            joint.m4LtoW = node->GetWorldMatrix();
        }
        listBodyJoint.push_back(joint);
    }
}

namespace {

// Value lists as byte arrays of consecutive little-endian 32-bit fields.
template <typename T>
KqVariant FieldBytes(const std::vector<T>& values)
{
    QByteArray out(static_cast<qsizetype>(values.size() * 4), '\0');
    for (size_t i = 0; i < values.size(); ++i)
        StoreLittleEndian(reinterpret_cast<uint8_t*>(out.data()) + 4 * i, values[i]);
    return KqVariantFromByteArray(out.constData(), static_cast<size_t>(out.size()));
}

// Replaces values only when the key holds a non-empty byte array; a
// trailing partial field is dropped. Non-finite floats become 0.
template <typename T>
void ReadFieldBytes(const KqVariantMap& map, const char* key, std::vector<T>& values)
{
    std::vector<char> raw;
    if (!KqVariantMapGetByteArray(map, key, raw) || raw.empty())
        return;
    values.resize(raw.size() / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        T v = LoadLittleEndian<T>(reinterpret_cast<const uint8_t*>(raw.data()) + 4 * i);
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v))
                v = 0.0f;
        }
        values[i] = v;
    }
}

void PutString(KqVariantMap& map, const char* key, const QString& text)
{
    const QByteArray local = ToLocal8Bit(text);
    KqVariantMapInsert(map, key, KqVariantFromString(std::string(local.constData(), local.size())));
}

void GetString(const KqVariantMap& map, const char* key, QString& text)
{
    std::string raw;
    if (KqVariantMapGetString(map, key, raw))
        text = FromLocal8Bit(raw.data(), static_cast<qsizetype>(raw.size()));
}

void GetFloat(const KqVariantMap& map, const char* key, float& value, const char* record)
{
    KqVariantMapGetFiniteFloat(map, key, value, record);
}

bool ReadFloats(SizeStreamReader& in, std::vector<float>& out)
{
    uint32_t count = 0;
    if (!in.ReadCount(count, 4))
        return false;
    out.assign(count, 0.0f);
    for (float& v : out)
        if (!in.ReadFloat(v))
            return false;
    return true;
}

bool ReadUInts(SizeStreamReader& in, std::vector<uint32_t>& out)
{
    uint32_t count = 0;
    if (!in.ReadCount(count, 4))
        return false;
    out.assign(count, 0u);
    for (uint32_t& v : out)
        if (!in.ReadUInt32(v))
            return false;
    return true;
}

} // namespace

void SaveBodyRecord(const Body& body, KqVariantMap& map)
{
    PutString(map, "qsName", body.qsName);
    KqVariantArray joints;
    for (const BodyJoint& joint : body.listBodyJoint) {
        KqVariantMap entry;
        PutString(entry, "qsName", joint.qsName);
        KqVariantMapInsert(entry, "m4LtoW", KqVariantFromMat4(joint.m4LtoW));
        joints.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listBodyJoint", KqVariantFromList(joints));
    KqVariantMapInsert(map, "baBodyLengthMeasurement", FieldBytes(body.listBodyLengthMeasurement));
    KqVariantMapInsert(map, "baBodyFatnessMeasurement", FieldBytes(body.listBodyFatnessMeasurement));
    std::vector<float> coords;
    coords.reserve(body.listVertexPosition.size() * 3);
    for (const vec3& p : body.listVertexPosition) {
        coords.push_back(p.x);
        coords.push_back(p.y);
        coords.push_back(p.z);
    }
    KqVariantMapInsert(map, "baVertexPosition", FieldBytes(coords));
}

void LoadBodyRecord(Body& body, const KqVariantMap& map)
{
    GetString(map, "qsName", body.qsName);
    KqVariantArray joints;
    if (KqVariantMapGetList(map, "listBodyJoint", joints)) {
        // A body read again (the current body) takes the joints read in
        // place of its own, rather than after them.
        body.listBodyJoint.clear();
        for (const KqVariant& element : joints) {
            KqVariantMap entry;
            if (!element.toMap(entry))
                continue;
            BodyJoint joint;
            GetString(entry, "qsName", joint.qsName);
            mat4 m;
            if (KqVariantMapGetMat4(entry, "m4LtoW", m))
                joint.m4LtoW = m;
            body.listBodyJoint.push_back(joint);
        }
    }
    ReadFieldBytes(map, "baBodyLengthMeasurement", body.listBodyLengthMeasurement);
    ReadFieldBytes(map, "baBodyFatnessMeasurement", body.listBodyFatnessMeasurement);
    std::vector<float> coords;
    ReadFieldBytes(map, "baVertexPosition", coords);
    if (!coords.empty()) {
        body.listVertexPosition.resize(coords.size() / 3);
        for (size_t i = 0; i < body.listVertexPosition.size(); ++i)
            body.listVertexPosition[i] = vec3(coords[3 * i], coords[3 * i + 1], coords[3 * i + 2]);
    }
}

void SaveBodyLengthMeasureRecord(const BodyLengthMeasure& measure, KqVariantMap& map)
{
    PutString(map, "qsName", measure.qsName);
    KqVariantMapInsert(map, "baJointIndex", FieldBytes(measure.arrJointIndex));
    KqVariantMapInsert(map, "bFixFirstJoint", KqVariantFromBool(measure.bFixFirstJoint));
    KqVariantMapInsert(map, "fMin", KqVariantFromFloat(measure.fMin));
    KqVariantMapInsert(map, "fMax", KqVariantFromFloat(measure.fMax));
}

void LoadBodyLengthMeasureRecord(BodyLengthMeasure& measure, const KqVariantMap& map)
{
    GetString(map, "qsName", measure.qsName);
    ReadFieldBytes(map, "baJointIndex", measure.arrJointIndex);
    KqVariantMapGetBool(map, "bFixFirstJoint", measure.bFixFirstJoint);
    GetFloat(map, "fMin", measure.fMin, "BodyLengthMeasure");
    GetFloat(map, "fMax", measure.fMax, "BodyLengthMeasure");
}

void SaveBodyFatnessMeasureRecord(const BodyFatnessMeasure& measure, KqVariantMap& map)
{
    PutString(map, "qsName", measure.qsName);
    KqVariantMapInsert(map, "fMin", KqVariantFromFloat(measure.fMin));
    KqVariantMapInsert(map, "fMax", KqVariantFromFloat(measure.fMax));
}

void LoadBodyFatnessMeasureRecord(BodyFatnessMeasure& measure, const KqVariantMap& map)
{
    GetString(map, "qsName", measure.qsName);
    GetFloat(map, "fMin", measure.fMin, "BodyFatnessMeasure");
    GetFloat(map, "fMax", measure.fMax, "BodyFatnessMeasure");
}

void SaveBodySegmentRecord(const BodySegment& segment, KqVariantMap& map)
{
    PutString(map, "qsName", segment.qsName);
    KqVariantMapInsert(map, "baVertexIndex", FieldBytes(segment.arrVertexIndex));
    KqVariantMapInsert(map, "baVertexWeight", FieldBytes(segment.arrVertexWeight));
    KqVariantMapInsert(map, "iBodyJointIndex0", KqVariantFromInt(segment.iBodyJointIndex0));
    KqVariantMapInsert(map, "iBodyJointIndex1", KqVariantFromInt(segment.iBodyJointIndex1));
    KqVariantMapInsert(map, "uiBodyFatnessMeasurementIndex", KqVariantFromUInt(segment.uiBodyFatnessMeasurementIndex));
}

void LoadBodySegmentRecord(BodySegment& segment, const KqVariantMap& map)
{
    GetString(map, "qsName", segment.qsName);
    ReadFieldBytes(map, "baVertexIndex", segment.arrVertexIndex);
    ReadFieldBytes(map, "baVertexWeight", segment.arrVertexWeight);
    int value = 0;
    if (KqVariantMapGetInt(map, "iBodyJointIndex0", value))
        segment.iBodyJointIndex0 = value;
    if (KqVariantMapGetInt(map, "iBodyJointIndex1", value))
        segment.iBodyJointIndex1 = value;
    unsigned int index = 0;
    if (KqVariantMapGetUInt(map, "uiBodyFatnessMeasurementIndex", index))
        segment.uiBodyFatnessMeasurementIndex = index;
}

void WriteBodyBlock(const Body& body, SizeStreamWriter& out)
{
    out.WriteString(body.qsName);
    out.WriteUInt32(static_cast<uint32_t>(body.listBodyJoint.size()));
    for (const BodyJoint& joint : body.listBodyJoint) {
        out.WriteString(joint.qsName);
        for (int i = 0; i < 16; ++i)
            out.WriteFloat(joint.m4LtoW[i]);
    }
    out.WriteUInt32(static_cast<uint32_t>(body.listBodyLengthMeasurement.size()));
    for (float v : body.listBodyLengthMeasurement)
        out.WriteFloat(v);
    out.WriteUInt32(static_cast<uint32_t>(body.listBodyFatnessMeasurement.size()));
    for (float v : body.listBodyFatnessMeasurement)
        out.WriteFloat(v);
    out.WriteUInt32(static_cast<uint32_t>(body.listVertexPosition.size()));
    for (const vec3& p : body.listVertexPosition) {
        out.WriteFloat(p.x);
        out.WriteFloat(p.y);
        out.WriteFloat(p.z);
    }
}

bool ReadBodyBlock(Body& body, SizeStreamReader& in)
{
    if (!in.ReadString(body.qsName))
        return false;
    uint32_t jointCount = 0;
    // A joint is at least its name's count and its 64-byte matrix.
    if (!in.ReadCount(jointCount, 68))
        return false;
    body.listBodyJoint.assign(jointCount, BodyJoint());
    for (BodyJoint& joint : body.listBodyJoint) {
        if (!in.ReadString(joint.qsName))
            return false;
        for (int i = 0; i < 16; ++i)
            if (!in.ReadFloat(joint.m4LtoW[i]))
                return false;
    }
    if (!ReadFloats(in, body.listBodyLengthMeasurement) || !ReadFloats(in, body.listBodyFatnessMeasurement))
        return false;
    uint32_t vertexCount = 0;
    if (!in.ReadCount(vertexCount, 12))
        return false;
    body.listVertexPosition.assign(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    for (vec3& p : body.listVertexPosition)
        if (!in.ReadFloat(p.x) || !in.ReadFloat(p.y) || !in.ReadFloat(p.z))
            return false;
    return true;
}

void WriteBodyLengthMeasureBlock(const BodyLengthMeasure& measure, SizeStreamWriter& out)
{
    out.WriteString(measure.qsName);
    out.WriteUInt32(static_cast<uint32_t>(measure.arrJointIndex.size()));
    for (uint32_t index : measure.arrJointIndex)
        out.WriteUInt32(index);
    out.WriteByte(measure.bFixFirstJoint ? 1 : 0);
    out.WriteFloat(measure.fMin);
    out.WriteFloat(measure.fMax);
}

bool ReadBodyLengthMeasureBlock(BodyLengthMeasure& measure, SizeStreamReader& in, uint32_t jointCount)
{
    std::vector<uint32_t> indices;
    if (!in.ReadString(measure.qsName) || !ReadUInts(in, indices))
        return false;
    measure.arrJointIndex.clear();
    for (uint32_t index : indices)
        if (index < jointCount)
            measure.arrJointIndex.push_back(index);
    uint8_t fix = 0;
    if (!in.ReadByte(fix) || !in.ReadFloat(measure.fMin) || !in.ReadFloat(measure.fMax))
        return false;
    measure.bFixFirstJoint = fix != 0;
    return true;
}

void WriteBodyFatnessMeasureBlock(const BodyFatnessMeasure& measure, SizeStreamWriter& out)
{
    out.WriteString(measure.qsName);
    out.WriteFloat(measure.fMin);
    out.WriteFloat(measure.fMax);
}

bool ReadBodyFatnessMeasureBlock(BodyFatnessMeasure& measure, SizeStreamReader& in)
{
    return in.ReadString(measure.qsName) && in.ReadFloat(measure.fMin) && in.ReadFloat(measure.fMax);
}

void WriteBodySegmentBlock(const BodySegment& segment, SizeStreamWriter& out)
{
    out.WriteString(segment.qsName);
    out.WriteUInt32(static_cast<uint32_t>(segment.arrVertexIndex.size()));
    for (uint32_t index : segment.arrVertexIndex)
        out.WriteUInt32(index);
    out.WriteUInt32(static_cast<uint32_t>(segment.arrVertexWeight.size()));
    for (float w : segment.arrVertexWeight)
        out.WriteFloat(w);
    out.WriteInt32(segment.iBodyJointIndex0);
    out.WriteInt32(segment.iBodyJointIndex1);
    out.WriteUInt32(segment.uiBodyFatnessMeasurementIndex);
}

bool ReadBodySegmentBlock(BodySegment& segment, SizeStreamReader& in)
{
    return in.ReadString(segment.qsName) && ReadUInts(in, segment.arrVertexIndex) &&
           ReadFloats(in, segment.arrVertexWeight) && in.ReadInt32(segment.iBodyJointIndex0) &&
           in.ReadInt32(segment.iBodyJointIndex1) && in.ReadUInt32(segment.uiBodyFatnessMeasurementIndex);
}

namespace {

bool HasJoint(const Body& body, uint32_t index)
{
    return index < body.listBodyJoint.size();
}

// The transform of joint from pivot in body.
mat4 Relative(const Body& body, uint32_t pivot, uint32_t joint)
{
    return Mat4Multiply(Mat4Inverse(body.listBodyJoint[pivot].m4LtoW), body.listBodyJoint[joint].m4LtoW);
}

} // namespace

void Body::BlendJoints(float p, float q, const Body& b00, const Body& b01, const Body& b10, const Body& b11,
                       const std::vector<BodyLengthMeasure>& lengths)
{
    if (listBodyJoint.size() != b00.listBodyJoint.size())
        listBodyJoint = b00.listBodyJoint;
    const Body* corners[4] = {&b00, &b01, &b10, &b11};
    auto inAll = [&](uint32_t index) {
        return index < listBodyJoint.size() &&
               std::all_of(std::begin(corners), std::end(corners), [&](const Body* b) { return HasJoint(*b, index); });
    };
    for (size_t m = 0; m < lengths.size(); ++m) {
        const BodyLengthMeasure& measure = lengths[m];
        const std::vector<uint32_t>& indices = measure.arrJointIndex;
        if (indices.empty())
            continue;
        const bool shoulder = measure.qsName == QLatin1String("Shoulder Width");
        const bool relative = shoulder || measure.bFixFirstJoint;
        const uint32_t pivot = indices.front();
        if (relative && !inAll(pivot)) {
            ShowMessageBox(QCoreApplication::translate("AvatarRoot", "Invalid Pivot Joint Index."));
            continue;
        }
        float t = 0.0f;
        if (!shoulder) {
            const float span = b10.GetLength(m) - b00.GetLength(m);
            if (std::fabs(span) >= 1e-6f)
                t = std::clamp((GetLength(m) - b00.GetLength(m)) / span, -5.0f, 5.0f);
        }
        for (size_t k = relative ? 1 : 0; k < indices.size(); ++k) {
            const uint32_t joint = indices[k];
            if (!inAll(joint)) {
                ShowMessageBox(QCoreApplication::translate("AvatarRoot", "Invalid joint index."));
                continue;
            }
            mat4 blended;
            if (shoulder) {
                const mat4 row0 = Mat4Interpolate(Relative(b00, pivot, joint), Relative(b10, pivot, joint), p);
                const mat4 row1 = Mat4Interpolate(Relative(b01, pivot, joint), Relative(b11, pivot, joint), p);
                blended = Mat4Interpolate(row0, row1, q);
            } else if (relative) {
                blended = Mat4Interpolate(Relative(b00, pivot, joint), Relative(b10, pivot, joint), t);
            } else {
                listBodyJoint[joint].m4LtoW =
                    Mat4Interpolate(b00.listBodyJoint[joint].m4LtoW, b10.listBodyJoint[joint].m4LtoW, t);
                continue;
            }
            listBodyJoint[joint].m4LtoW = Mat4Multiply(listBodyJoint[pivot].m4LtoW, blended);
        }
    }
}

} // namespace Quilvane
