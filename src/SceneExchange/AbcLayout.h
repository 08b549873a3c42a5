#pragma once

// The layout that the scene archive's reader and writer share above the
// storage layer: how the archive's root group, objects and properties are
// laid out, the bit fields of a property header, the value kinds and the
// metadata text ("key=value;key=value").

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Quilvane::AbcLayout {

// The archive's root group: its children in order.
enum RootChild : size_t {
    kRootFileVersion = 0,
    kRootWriterVersion = 1,
    kRootTopObject = 2,
    kRootMetaData = 3,
    kRootTimeSamplings = 4,
    kRootIndexedMetaData = 5,
    kRootChildCount = 6,
};

constexpr int32_t kFileVersion = 0;
constexpr int32_t kWriterVersion = 10709;

// An object's group: its properties first, its child objects, then the
// headers of the children followed by two 16-byte hashes.
constexpr size_t kObjectHashesSize = 32;
// Every sample block starts with a 16-byte key of its contents.
constexpr size_t kSampleKeySize = 16;

// The time per cycle that marks an acyclic sampling.
constexpr double kAcyclicTimePerCycle = 1.7976931348623157e308 / 32.0;

enum class PropertyType : uint32_t { Compound = 0, Scalar = 1, Array = 2, ScalarLikeArray = 3 };

enum class Pod : uint8_t {
    Boolean = 0,
    Uint8 = 1,
    Int8 = 2,
    Uint16 = 3,
    Int16 = 4,
    Uint32 = 5,
    Int32 = 6,
    Uint64 = 7,
    Int64 = 8,
    Float16 = 9,
    Float32 = 10,
    Float64 = 11,
    String = 12,
    Wstring = 13,
};

// The bytes of one value of a kind; 0 for the texts, whose values end
// with a zero.
inline size_t PodSize(uint8_t pod)
{
    static const size_t kSizes[] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 2, 4, 8, 0, 0};
    return pod < sizeof(kSizes) / sizeof(kSizes[0]) ? kSizes[pod] : 0;
}

// The fields of a property header's first word.
constexpr uint32_t kTypeMask = 0x3;
constexpr uint32_t kSizeHintMask = 0xc;
constexpr int kSizeHintShift = 2;
constexpr uint32_t kPodMask = 0xf0;
constexpr int kPodShift = 4;
constexpr uint32_t kHasTimeSamplingBit = 0x100;
constexpr uint32_t kHasFirstLastBit = 0x200;
constexpr uint32_t kHomogenousBit = 0x400;
constexpr uint32_t kConstantBit = 0x800;
constexpr uint32_t kExtentMask = 0xff000;
constexpr int kExtentShift = 12;
constexpr uint32_t kMetaDataIndexMask = 0xff00000;
constexpr int kMetaDataIndexShift = 20;
// The metadata index that says the text follows inline.
constexpr uint32_t kInlineMetaData = 0xff;

// The channel count of a transform's operations (one code byte each: the
// kind in the upper four bits); -1 for an unknown kind.
int XformOperationChannels(const QByteArray& operations);
// The matrix of the operations with their channel values, in the element
// order of AbcMatrix44d; later operations apply first, so "translate,
// rotate, scale" scales, then rotates, then moves. False when the values do
// not match the operations.
bool ComposeXformOperations(const QByteArray& operations, const std::vector<double>& values, double (&matrix)[16]);

// The names the program's two schemas use.
inline constexpr char kGeomCompound[] = ".geom";
inline constexpr char kXformCompound[] = ".xform";
inline constexpr char kVisibleProperty[] = "visible";
inline constexpr uint8_t kMatrixOperation = 3;

// The archive's standard metadata keys.
inline constexpr char kApplicationKey[] = "_ai_Application";
inline constexpr char kDateWrittenKey[] = "_ai_DateWritten";
inline constexpr char kDescriptionKey[] = "_ai_Description";
inline constexpr char kVersionKey[] = "_ai_AlembicVersion";

using MetaData = std::vector<std::pair<QString, QString>>;

// "key=value;..." in order; entries without "=" or with an empty key are
// left out.
MetaData ParseMetaData(const QString& text);
// The separators inside keys and values become spaces, since the text has no
// escape.
QString SerializeMetaData(const MetaData& entries);
// The value of key; empty without one.
QString FindMetaData(const MetaData& entries, const QString& key);

// The text of a scope in "geoScope" and back (Unknown for any other text).
QString ScopeText(uint8_t scope);
uint8_t ScopeFromText(const QString& text);

} // namespace Quilvane::AbcLayout
