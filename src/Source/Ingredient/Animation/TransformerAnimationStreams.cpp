// The saved forms of a transformer animation: value map, binary record,
// binary motion record and the older text motion record.

#include <QDebug>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Animation/MotionFileVersions.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Bytes of one binary key: a time and sixteen matrix elements of four bytes each, 4 + 64 = 68.
constexpr uint64_t kKeyRecordSize = 68;

// Reads into a copy, so the field keeps its value when the read fails.
template <typename E>
void ReadEnumEntry(const KqVariantMap& map, const char* key, E& field)
{
    E read = field;
    if (KqVariantMapGetEnum(map, key, read))
        field = read;
}

} // namespace

bool TransformerAnimation::SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd) const
{
    // Checked before the first insertion, so the map stays as it was when there is no node whose
    // ID could be saved.
    if (target == nullptr)
        return false;
    KqVariantMapInsert(map, "uiID", KqVariantFromUInt(target->GetID()));
    KqVariantMapInsert(map, "uiAMIndex", KqVariantFromUInt(uiAMIndex));
    KqVariantMapInsert(map, "enTransformAnimationType", KqVariantFromInt(static_cast<int>(enTransformAnimationType)));
    KqVariantMapInsert(map, "enTransformAnimationParamType",
                       KqVariantFromInt(static_cast<int>(enTransformAnimationParamType)));
    KqVariantMapInsert(map, "enInterpolationType", KqVariantFromInt(static_cast<int>(enInterpolationType)));
    KqVariantMapInsert(map, "uiRow", KqVariantFromUInt(uiRow));
    KqVariantMapInsert(map, "uiCol", KqVariantFromUInt(uiCol));
    KqVariantMapInsert(map, "fAngle", KqVariantFromFloat(fAngle));
    KqVariantMapInsert(map, "v3Vector", KqVariantFromVec3(v3Vector));
    KqVariantMapInsert(map, "m4Matrix", KqVariantFromMat4(m4Matrix));
    KqVariantArray list;
    // Only keys for the requested range are saved, including interpolated ones at its ends, so
    // loading the map does not bring back keys outside it.
    for (const KeyPose& key : ClippedKeys(rangeStart, rangeEnd)) {
        KqVariantMap keyMap;
        key.SaveToMap(keyMap);
        list.push_back(KqVariantFromMap(keyMap));
    }
    KqVariantMapInsert(map, "listKeyPose", KqVariantFromList(list));
    return true;
}

bool TransformerAnimation::LoadFromMap(const KqVariantMap& map, uint32_t /*version*/, const LoadedElementTable& loaded)
{
    cutShort = false;
    unsigned int id = 0;
    // The node is looked up before any saved field is taken over, so an unknown ID leaves the
    // fields, the target and the keys as they were.
    if (!KqVariantMapGetUInt(map, "uiID", id))
        return false;
    const auto found = loaded.find(id);
    // The table can hold other kinds of element; an ID that belongs to one of those counts as not
    // found.
    auto* node = found != loaded.end() ? dynamic_cast<Transformer3D*>(found->second) : nullptr;
    if (node == nullptr)
        return false;
    target = node;
    // The results of these reads are ignored, so a map without one of these entries still loads.
    KqVariantMapGetUInt(map, "uiAMIndex", uiAMIndex);
    ReadEnumEntry(map, "enTransformAnimationType", enTransformAnimationType);
    ReadEnumEntry(map, "enTransformAnimationParamType", enTransformAnimationParamType);
    ReadEnumEntry(map, "enInterpolationType", enInterpolationType);
    KqVariantMapGetUInt(map, "uiRow", uiRow);
    KqVariantMapGetUInt(map, "uiCol", uiCol);
    KqVariantMapGetFloat(map, "fAngle", fAngle);
    KqVariantMapGetVec3(map, "v3Vector", v3Vector);
    KqVariantMapGetMat4(map, "m4Matrix", m4Matrix);
    KqVariantArray list;
    if (KqVariantMapContains(map, "listKeyPose") && KqVariantMapGetList(map, "listKeyPose", list)) {
        for (const KqVariant& item : list) {
            KqVariantMap keyMap;
            // An item that is not a map is skipped without failing the load.
            if (item.Kind() != KQVARIANT_MAP || !item.toMap(keyMap))
                continue;
            KeyPose key;
            key.LoadFromMap(keyMap);
            // Keys are added to those already present, so a fresh animation is expected here, as
            // in the stream readers.
            keys.push_back(key);
        }
    }
    QString problem;
    // Runs after everything is loaded, since it judges type, parameter and matrix element
    // together.
    const bool usable = Validate(&problem);
    if (!problem.isEmpty())
        qCWarning(lcModel).noquote() << QStringLiteral("Animation of \"%1\": %2").arg(target->GetName(), problem);
    return usable;
}

// The order of these fields is the file layout and must stay in step with ReadFields: six 32-bit
// numbers, the angle, the vector, then the matrix. The chain stops at the first write that fails.
bool TransformerAnimation::WriteFields(FILE* file, bool rowMajor) const
{
    return WriteStreamUInt32(file, uiAMIndex) &&
           WriteStreamUInt32(file, static_cast<uint32_t>(enTransformAnimationType)) &&
           WriteStreamUInt32(file, static_cast<uint32_t>(enTransformAnimationParamType)) &&
           WriteStreamUInt32(file, static_cast<uint32_t>(enInterpolationType)) && WriteStreamUInt32(file, uiRow) &&
           WriteStreamUInt32(file, uiCol) && WriteStreamFloat(file, fAngle) && WriteStreamVec3(file, v3Vector) &&
           WriteStreamMatrix(file, m4Matrix, rowMajor);
}

bool TransformerAnimation::ReadFields(FILE* file, bool rowMajor)
{
    uint32_t type = 0;
    uint32_t param = 0;
    uint32_t interpolation = 0;
    // The slot, row, column and fixed values are read straight into the members, so a record that
    // ends early can leave some of them changed.
    if (!ReadStreamUInt32(file, uiAMIndex) || !ReadStreamUInt32(file, type) || !ReadStreamUInt32(file, param) ||
        !ReadStreamUInt32(file, interpolation) || !ReadStreamUInt32(file, uiRow) || !ReadStreamUInt32(file, uiCol) ||
        !ReadRawStreamFloats(file, &fAngle, 1) || !ReadRawStreamFloats(file, &v3Vector.x, 1) ||
        !ReadRawStreamFloats(file, &v3Vector.y, 1) || !ReadRawStreamFloats(file, &v3Vector.z, 1) ||
        !ReadStreamMatrix(file, m4Matrix, rowMajor))
        return false;
    // Going through a signed number keeps stray values recognisable: 0xFFFFFFFF becomes -1, which
    // Validate refuses for type and parameter and replaces by linear for the interpolation.
    enTransformAnimationType = static_cast<TransformAnimationType>(static_cast<int32_t>(type));
    enTransformAnimationParamType = static_cast<TransformAnimationParamType>(static_cast<int32_t>(param));
    enInterpolationType = static_cast<InterpolationType>(static_cast<int32_t>(interpolation));
    return true;
}

// Serves both binary forms; rowMajor selects the order of the fixed matrix and the matching form
// of each key, so it has to agree with the reader's choice.
bool TransformerAnimation::WriteBody(FILE* file, float rangeStart, float rangeEnd, bool rowMajor) const
{
    // An animation without target still gets a name, so its record has the same layout as the
    // others.
    const QString name = target != nullptr ? target->GetName() : QString::fromLatin1(kNoTargetName);
    if (!WriteLengthPrefixedString(file, name) || !WriteFields(file, rowMajor))
        return false;
    // Clipped once, ahead of the count, because the count must match the keys that follow and
    // clipping can add as well as remove some.
    const std::vector<KeyPose> clipped = ClippedKeys(rangeStart, rangeEnd);
    if (!WriteStreamUInt32(file, static_cast<uint32_t>(clipped.size())))
        return false;
    for (const KeyPose& key : clipped)
        if (!(rowMajor ? key.WriteMotionRecord(file) : key.WriteRecord(file)))
            return false;
    return true;
}

// Expects the name to be read already; it is passed in only for the log message.
bool TransformerAnimation::ReadBody(FILE* file, bool rowMajor, const QString& name)
{
    uint32_t count = 0;
    // The count is held against the bytes left before memory is reserved for it: with 6800 bytes
    // left, up to 100 keys are accepted, and a count of 101 ends the reading with cutShort set.
    if (!ReadFields(file, rowMajor) || !ReadStreamUInt32(file, count) ||
        count > StreamBytesLeft(file) / kKeyRecordSize) {
        cutShort = true;
        return false;
    }
    // Read into a separate list, so a stream that ends among the keys adds none of them to the
    // animation.
    std::vector<KeyPose> read(count);
    for (KeyPose& key : read) {
        if (!(rowMajor ? key.ReadMotionRecord(file) : key.ReadRecord(file))) {
            cutShort = true;
            return false;
        }
    }
    keys.insert(keys.end(), read.begin(), read.end());
    QString problem;
    const bool usable = Validate(&problem);
    if (!problem.isEmpty())
        qCWarning(lcModel).noquote() << QStringLiteral("Animation of \"%1\": %2").arg(name, problem);
    // A false result from here leaves cutShort unset: the record was read to its end, so the
    // caller can go on with the next one.
    return usable;
}

bool TransformerAnimation::WriteRecord(FILE* file, float rangeStart, float rangeEnd) const
{
    return WriteBody(file, rangeStart, rangeEnd, false);
}

bool TransformerAnimation::ReadRecord(FILE* file, uint32_t /*version*/, JointNameTable& joints)
{
    cutShort = false;
    QString name;
    if (!ReadLengthPrefixedString(file, name)) {
        cutShort = true;
        return false;
    }
    target = joints[name];
    // The body is read before the target is tested; with the operands swapped, an unknown name
    // would leave the stream in the middle of the record.
    return ReadBody(file, false, name) && target != nullptr;
}

bool TransformerAnimation::WriteMotionRecord(FILE* file, float rangeStart, float rangeEnd) const
{
    return WriteBody(file, rangeStart, rangeEnd, true);
}

bool TransformerAnimation::ReadMotionRecord(FILE* file, uint32_t version, JointNameTable& joints)
{
    cutShort = false;
    // Versions 1 to 3 are text and versions from 4 on are binary. Version 0 has no known form, so
    // it is reported below as cut short, because the end of the record cannot be found.
    if (version >= kMotionFileFirstVersion && version < kMotionFileBinaryVersion)
        return ReadMotionText(file, version, joints);
    QString name;
    if (version < kMotionFileFirstVersion || !ReadLengthPrefixedString(file, name)) {
        cutShort = true;
        return false;
    }
    target = joints[name];
    // The target is not tested here, unlike in ReadRecord, so an unknown name alone does not make
    // the result false.
    return ReadBody(file, true, name);
}

bool TransformerAnimation::ReadMotionText(FILE* file, uint32_t version, JointNameTable& joints)
{
    // Older motion files: a quoted name, then printf-style fields, keys row
    // by row, lines ended by "\n" (version 1) or "|^^|".
    const bool firstVersion = version == kMotionFileFirstVersion;
    // Version 1 has no mark to match, so this succeeds without reading anything.
    const auto endOfLine = [file, firstVersion]() { return firstVersion || MatchStreamText(file, "|^^|"); };
    QString name;
    // In file order: slot, type, parameter, interpolation, row and column.
    int ints[6] = {0, 0, 0, 0, 0, 0};
    // The angle, three vector components and sixteen matrix elements: 1 + 3 + 16 = 20.
    float v[20];
    int count = -1;
    // The tests run in file order, each reading on from where the one before stopped, so they
    // cannot be rearranged. The last one limits the count: a key has 17 numbers of at least one
    // character each, so 170 bytes hold 10 keys at most.
    if (!ReadQuotedString(file, name) ||
        ScanStreamText(file, " %d %d %d %d %d %d ", {&ints[0], &ints[1], &ints[2], &ints[3], &ints[4], &ints[5]}) !=
            6 ||
        ScanStreamText(file, "%f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f",
                       {&v[0],  &v[1],  &v[2],  &v[3],  &v[4],  &v[5],  &v[6],  &v[7],  &v[8],  &v[9],
                        &v[10], &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17], &v[18], &v[19]}) != 20 ||
        !endOfLine() || ScanStreamText(file, " KeyPoseCount: %d", {&count}) != 1 || !endOfLine() || count < 0 ||
        static_cast<uint64_t>(count) > StreamBytesLeft(file) / 17) {
        cutShort = true;
        return false;
    }
    // Members are set only once the whole header has been read; a failure among the keys after
    // this point leaves these fields changed but adds no key.
    target = joints[name];
    uiAMIndex = static_cast<uint32_t>(ints[0]);
    enTransformAnimationType = static_cast<TransformAnimationType>(ints[1]);
    enTransformAnimationParamType = static_cast<TransformAnimationParamType>(ints[2]);
    enInterpolationType = static_cast<InterpolationType>(ints[3]);
    uiRow = static_cast<uint32_t>(ints[4]);
    uiCol = static_cast<uint32_t>(ints[5]);
    fAngle = v[0];
    v3Vector = vec3(v[1], v[2], v[3]);
    // The text lists rows while m4Matrix stores columns, so the fourth number, the x translation,
    // belongs at element 12. The offset of 4 skips the angle and the vector.
    for (int i = 0; i < 16; ++i)
        m4Matrix[RowMajorIndex(i)] = v[4 + i];
    std::vector<KeyPose> read(static_cast<size_t>(count));
    for (KeyPose& key : read) {
        // In later text versions each key must be followed by its end mark; a missing one means
        // the position in the stream is lost.
        if (!key.ReadMotionText(file) || !endOfLine()) {
            cutShort = true;
            return false;
        }
    }
    keys.insert(keys.end(), read.begin(), read.end());
    QString problem;
    const bool usable = Validate(&problem);
    if (!problem.isEmpty())
        qCWarning(lcModel).noquote() << QStringLiteral("Animation of \"%1\": %2").arg(name, problem);
    return usable;
}

} // namespace Quilvane
