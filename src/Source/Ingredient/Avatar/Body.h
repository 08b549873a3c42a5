#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;
class Transformer3D;

// Little-endian reads from a byte block with every count bounded by the
// bytes left; a read past the end fails and the cursor stays put.
class SizeStreamReader {
public:
    explicit SizeStreamReader(const QByteArray& bytes) : data(bytes) {}
    bool ReadUInt32(uint32_t& value);
    bool ReadInt32(int32_t& value);
    // Finite floats only: a NaN or infinity from a file fails the read.
    bool ReadFloat(float& value);
    bool ReadByte(uint8_t& value);
    // A byte count, then that many local 8-bit bytes.
    bool ReadString(QString& text);
    // A count that is followed by count items of at least itemSize bytes
    // each; fails when the bytes left cannot hold them.
    bool ReadCount(uint32_t& count, uint32_t itemSize);
    qsizetype BytesLeft() const { return data.size() - position; }

private:
    bool Take(qsizetype size, const char*& out);
    const QByteArray& data;
    qsizetype position = 0;
};

// Appends little-endian fields to a byte block.
class SizeStreamWriter {
public:
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteByte(uint8_t value);
    void WriteString(const QString& text);
    QByteArray bytes;
};

struct BodyJoint {
    QString qsName;
    mat4 m4LtoW;
    BodyJoint();
};

struct BodyLengthMeasure {
    QString qsName;
    std::vector<uint32_t> arrJointIndex;
    bool bFixFirstJoint = false;
    float fMin = 0.0f;
    float fMax = 0.0f;
};

struct BodyFatnessMeasure {
    QString qsName;
    float fMin = 0.0f;
    float fMax = 0.0f;
};

// The body measurements the avatar editor shapes one by one, each one
// value of a body: a length (the arm lengths kept alike on both sides) or a
// width. The table in Body.cpp holds which.
enum class BodyShapeKey {
    HeightToNeck,
    HeightToWaist,
    HeightToHip,
    KneeToHeight,
    NeckLength,
    ShoulderLength,
    ArmLength,
    UpperArmLength,
    HeadWidth,
    NeckWidth,
    UpperChestWidth,
    UpperBackWidth,
    ChestWidth,
    WaistWidth,
    HipWidth,
    BicepWidth,
    ElbowWidth,
    ForearmWidth,
    WristWidth,
    HandWidth,
    ThighWidth,
    KneeWidth,
    CalfWidth,
    AnkleWidth,
    FootWidth,
};

struct BodyShapeSlot {
    bool width = false;
    size_t index = 0;
    // The value is stored to index and index + 1 (left and right side).
    bool bothSides = false;
};
BodyShapeSlot GetBodyShapeSlot(BodyShapeKey key);

// One sample body of the sizing model, or the current body.
struct Body {
    QString qsName = QStringLiteral("Unnamed");
    std::vector<BodyJoint> listBodyJoint;
    std::vector<float> listBodyLengthMeasurement;
    std::vector<float> listBodyFatnessMeasurement;
    std::vector<vec3> listVertexPosition;

    // Length values 2 + 4 + 5 (To Neck, Neck Length, Head Length); the
    // missing ones count 0.
    float GetTotalHeight() const;
    float GetLength(size_t position) const;
    float GetFatness(size_t position) const;
    // The value of a shaped measurement (the first side of the arm
    // lengths); a missing value counts 0.
    float GetShapeValue(BodyShapeKey key) const;
    float GetHeightToNeck() const { return GetShapeValue(BodyShapeKey::HeightToNeck); }
    float GetHeightToWaist() const { return GetShapeValue(BodyShapeKey::HeightToWaist); }
    float GetHeightToHip() const { return GetShapeValue(BodyShapeKey::HeightToHip); }
    float GetKneeToHeight() const { return GetShapeValue(BodyShapeKey::KneeToHeight); }
    float GetNeckLength() const { return GetShapeValue(BodyShapeKey::NeckLength); }
    float GetShoulderLength() const { return GetShapeValue(BodyShapeKey::ShoulderLength); }
    float GetArmLength() const { return GetShapeValue(BodyShapeKey::ArmLength); }
    float GetUpperArmLength() const { return GetShapeValue(BodyShapeKey::UpperArmLength); }
    float GetHeadWidth() const { return GetShapeValue(BodyShapeKey::HeadWidth); }
    float GetNeckWidth() const { return GetShapeValue(BodyShapeKey::NeckWidth); }
    float GetUpperChestWidth() const { return GetShapeValue(BodyShapeKey::UpperChestWidth); }
    float GetUpperBackWidth() const { return GetShapeValue(BodyShapeKey::UpperBackWidth); }
    float GetChestWidth() const { return GetShapeValue(BodyShapeKey::ChestWidth); }
    float GetWaistWidth() const { return GetShapeValue(BodyShapeKey::WaistWidth); }
    float GetHipWidth() const { return GetShapeValue(BodyShapeKey::HipWidth); }
    float GetBicepWidth() const { return GetShapeValue(BodyShapeKey::BicepWidth); }
    float GetElbowWidth() const { return GetShapeValue(BodyShapeKey::ElbowWidth); }
    float GetForearmWidth() const { return GetShapeValue(BodyShapeKey::ForearmWidth); }
    float GetWristWidth() const { return GetShapeValue(BodyShapeKey::WristWidth); }
    float GetHandWidth() const { return GetShapeValue(BodyShapeKey::HandWidth); }
    float GetThighWidth() const { return GetShapeValue(BodyShapeKey::ThighWidth); }
    float GetKneeWidth() const { return GetShapeValue(BodyShapeKey::KneeWidth); }
    float GetCalfWidth() const { return GetShapeValue(BodyShapeKey::CalfWidth); }
    float GetAnkleWidth() const { return GetShapeValue(BodyShapeKey::AnkleWidth); }
    float GetFootWidth() const { return GetShapeValue(BodyShapeKey::FootWidth); }
    // One BodyJoint per node: its name and current world matrix.
    void SetJoints(const std::vector<Transformer3D*>& joints);
    // Sets this body's joint matrices from the four corner bodies of a
    // skeleton cell (p between the rows, q between the columns), measure by
    // measure in list order; a joint list of another length than b00's is
    // first replaced by b00's. A pivot outside a corner's joints skips its
    // measure ("Invalid Pivot Joint Index."), another joint only itself
    // ("Invalid joint index.").
    void BlendJoints(float p, float q, const Body& b00, const Body& b01, const Body& b10, const Body& b11,
                     const std::vector<BodyLengthMeasure>& lengths);
};

// Skin vertices tied to one joint, with their weights for that joint.
struct BodySegment {
    QString qsName;
    std::vector<uint32_t> arrVertexIndex;
    std::vector<float> arrVertexWeight;
    int32_t iBodyJointIndex0 = -1;
    int32_t iBodyJointIndex1 = -1;
    uint32_t uiBodyFatnessMeasurementIndex = 0;
};

// Value-map records. The readers leave a field unchanged when its key is
// absent or of another kind; the body reader replaces the joints by those
// read when the joint list is present, and a value list only when its byte
// array is present and not empty.
void SaveBodyRecord(const Body& body, KqVariantMap& map);
void LoadBodyRecord(Body& body, const KqVariantMap& map);
void SaveBodyLengthMeasureRecord(const BodyLengthMeasure& measure, KqVariantMap& map);
void LoadBodyLengthMeasureRecord(BodyLengthMeasure& measure, const KqVariantMap& map);
void SaveBodyFatnessMeasureRecord(const BodyFatnessMeasure& measure, KqVariantMap& map);
void LoadBodyFatnessMeasureRecord(BodyFatnessMeasure& measure, const KqVariantMap& map);
void SaveBodySegmentRecord(const BodySegment& segment, KqVariantMap& map);
void LoadBodySegmentRecord(BodySegment& segment, const KqVariantMap& map);

// Binary blocks of the avatar size file. The readers fail on a truncated
// block or a count larger than the bytes left.
void WriteBodyBlock(const Body& body, SizeStreamWriter& out);
bool ReadBodyBlock(Body& body, SizeStreamReader& in);
void WriteBodyLengthMeasureBlock(const BodyLengthMeasure& measure, SizeStreamWriter& out);
// Joint indices not below jointCount are dropped while reading.
bool ReadBodyLengthMeasureBlock(BodyLengthMeasure& measure, SizeStreamReader& in, uint32_t jointCount);
void WriteBodyFatnessMeasureBlock(const BodyFatnessMeasure& measure, SizeStreamWriter& out);
bool ReadBodyFatnessMeasureBlock(BodyFatnessMeasure& measure, SizeStreamReader& in);
void WriteBodySegmentBlock(const BodySegment& segment, SizeStreamWriter& out);
bool ReadBodySegmentBlock(BodySegment& segment, SizeStreamReader& in);

} // namespace Quilvane
