// One line of an older document's stream. Versions above 49 are binary
// (4-byte little-endian values, 1-byte flags) with fields added as the
// version grew; versions up to 49 are whitespace-separated text. Everything
// is read into a staging record first, so that a damaged line never leaves
// the line half-filled.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// Default stiffness, and also a floor: LoadFromLegacyStream sets it for a line that is no rubber
// band, and raises smaller stored values to it for versions before kGarmentStitchTypeVersion.
constexpr float kMinimumRubberBandK = 10000000.0f;
// The text keyword is a scanf word of at most this many characters.
constexpr size_t kMaxKeywordLength = 15;

// A plain staging value instead of a Point, so a read that fails half-way has no raw pointers to
// free.
struct LegacyControlPoint {
    vec2 position{0.0f, 0.0f};
    // Empty: the point keeps its own position as its one size position.
    std::vector<vec2> sizePositions;
};

// Everything one line of the stream holds, with the values of a default line
// where the version does not store a field.
struct LegacyLineFields {
    int32_t type = 0;
    // Passed on to the Point constructor. It is 1 for the single control point of type 1, 2 for
    // types 2 and 3, and 4 for a binary type outside 0 to 3. A straight line has no control points
    // and leaves it at 0.
    int pointKind = 0;
    uint32_t lineGID = 0;
    uint32_t startIndex = 0;
    uint32_t endIndex = 0;
    std::vector<LegacyControlPoint> controlPoints;
    std::vector<uint32_t> meshIndices;
    std::vector<bool> meshEdges;
    std::vector<uint32_t> springs;
    bool rubberBand = false;
    float rubberBandK = kMinimumRubberBandK;
    float rubberBandRatio = 0.8f;
    // Owned here until the line takes the pins over, so a failure later in the stream frees the
    // pins already built.
    std::vector<std::unique_ptr<Pin>> pins;
    bool mirrored = false;
    uint32_t patternGID = 0;
    // Kept as bare numbers because a Notch is constructed with its line, which must stay untouched
    // until the whole stream has been read.
    std::vector<float> notchParameters;
    bool seamTaping = false;
    int32_t tapeIndex = -1;
    uint32_t tapeVertexCount = 0;
    int32_t sideRadiusPercent = 100;
    int32_t doubleSide = 0;
    bool sideGeometry = true;
    float tapingWidth = 10.0f;
    std::shared_ptr<Fabric> tapingFabric;
};

// Returns false so that a caller can log the reason and leave in one statement.
// LoadFromLegacyStream then logs a second warning with the version.
bool Refuse(const char* reason)
{
    qCWarning(lcModel, "Line stream refused: %s", reason);
    return false;
}

// Bytes of one pin block: float, two floats, int, byte, two ints, twelve
// bytes, two ints; then the pin's group number from kGarmentPinGroupVersion.
uint64_t PinBlockBytes(unsigned int version)
{
    // The sum is 4 + 8 + 4 + 1 + 8 + 12 + 8 = 45, and the group number adds 4. It must stay equal
    // to what ReadPinBlock consumes, because ReadBinaryLine uses it to check the announced pin
    // count before reading any pin.
    return version >= kGarmentPinGroupVersion ? 49u : 45u;
}

// Reads the whole block into locals and builds the pin only once every value has arrived, so on
// failure the caller's pointer is left as it was. The group counter is the caller's working copy
// and advances for pins of older versions.
bool ReadPinBlock(FILE* file, unsigned int version, unsigned int patternID, unsigned int& groupCounter,
                  std::unique_ptr<Pin>& pin)
{
    float alpha = 0.0f;
    vec2 position(0.0f, 0.0f);
    uint32_t localIndex = 0;
    bool attached = false;
    uint32_t meshIndex = 0;
    uint32_t triangleIndex = 0;
    vec3 abc(0.0f, 0.0f, 0.0f);
    uint32_t triangleCount = 0;
    uint32_t vertexCount = 0;
    // The order of these calls is the byte layout of the block. The chain stops at the first value
    // that cannot be read.
    if (!ReadStreamFloat(file, alpha) || !ReadStreamVec2(file, position) || !ReadStreamUInt32(file, localIndex) ||
        !ReadStreamBool(file, attached) || !ReadStreamUInt32(file, meshIndex) ||
        !ReadStreamUInt32(file, triangleIndex) || !ReadStreamVec3(file, abc) ||
        !ReadStreamUInt32(file, triangleCount) || !ReadStreamUInt32(file, vertexCount))
        return false;
    uint32_t group = 0;
    if (version >= kGarmentPinGroupVersion && !ReadStreamUInt32(file, group))
        return false;

    // The pin reads itself through its record form, so that both forms share
    // one set of rules.
    KqVariantMap map;
    KqVariantMapInsert(map, "fAlpha", KqVariantFromFloat(alpha));
    KqVariantMapInsert(map, "v2PositionInPatternCoordinate", KqVariantFromVec2(position));
    KqVariantMapInsert(map, "uiLocalPointIndex", KqVariantFromUInt(localIndex));
    KqVariantMapInsert(map, "bAttached", KqVariantFromBool(attached));
    KqVariantMapInsert(map, "uiColMeshIndex", KqVariantFromUInt(meshIndex));
    KqVariantMapInsert(map, "uiColMeshTriangleIndex", KqVariantFromUInt(triangleIndex));
    KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(abc));
    KqVariantMapInsert(map, "uiColMeshTriangleCount", KqVariantFromUInt(triangleCount));
    KqVariantMapInsert(map, "uiColMeshVertexCount", KqVariantFromUInt(vertexCount));
    // The key is left out for older versions instead of being stored as 0, since 0 would look like
    // a group number that was really read.
    if (version >= kGarmentPinGroupVersion)
        KqVariantMapInsert(map, "uiGroupIndex", KqVariantFromUInt(group));
    // The version is capped before the cast because an unsigned value above INT_MAX does not fit
    // an int: 3000000000 is passed as 2147483647 and not as a negative number.
    pin = std::make_unique<Pin>(map, static_cast<int>(std::min(version, unsigned(INT_MAX))), groupCounter, patternID);
    // Older pins carry no number of their own: they take the next free one.
    if (version < kGarmentPinGroupVersion) {
        pin->SetGroupIndex(groupCounter);
        // The counter stops at its largest value instead of wrapping to 0, where it would start
        // handing out low numbers again. Pins read after that point share the last number.
        if (groupCounter != UINT32_MAX)
            ++groupCounter;
    }
    return true;
}

// Field 3 of the binary form: the end indices and the control points.
bool ReadBinaryTypeFields(FILE* file, unsigned int version, LegacyLineFields& f)
{
    // A straight line stores its two ends and nothing else, not even a count of zero.
    if (f.type == 0)
        return ReadStreamUInt32(file, f.startIndex) && ReadStreamUInt32(file, f.endIndex);
    // The single control point has no count in front of it and no size positions behind it,
    // whatever the version, so this case must not fall into the counted layout below.
    if (f.type == 1) {
        LegacyControlPoint point;
        if (!ReadStreamUInt32(file, f.startIndex) || !ReadStreamUInt32(file, f.endIndex) ||
            !ReadStreamVec2(file, point.position))
            return false;
        f.pointKind = 1;
        f.controlPoints.push_back(point);
        return true;
    }
    // In the counted layout the number of points comes before the two end indices, unlike the two
    // cases above.
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count) || !ReadStreamUInt32(file, f.startIndex) || !ReadStreamUInt32(file, f.endIndex))
        return false;
    const bool sized = version >= kGarmentSizePositionsVersion;
    // Tests the count against the smallest possible entry before memory is reserved: 8 bytes for a
    // position, plus 4 for the number of size positions where the version has them. A count of
    // 1000 therefore needs at least 12000 bytes in a sized version. Size positions come on top and
    // are checked per point.
    if (!StreamCanHold(file, count, sized ? 12u : 8u))
        return Refuse("more control points announced than stored");
    const bool curve = f.type == 2 || f.type == 3;
    f.pointKind = curve ? 2 : 4;
    f.controlPoints.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        LegacyControlPoint point;
        if (!ReadStreamVec2(file, point.position))
            return false;
        if (sized) {
            uint32_t sizes = 0;
            if (!ReadStreamUInt32(file, sizes))
                return false;
            // The check on the point count covered only the fixed part of each entry, so this
            // count needs its own test before it is used to reserve memory.
            if (!StreamCanHold(file, sizes, 8u))
                return Refuse("more size positions announced than stored");
            point.sizePositions.reserve(sizes);
            for (uint32_t s = 0; s < sizes; ++s) {
                vec2 p(0.0f, 0.0f);
                if (!ReadStreamVec2(file, p))
                    return false;
                point.sizePositions.push_back(p);
            }
            // A curve's single size position is its own position.
            if (curve && sizes == 1)
                point.sizePositions[0] = point.position;
        }
        f.controlPoints.push_back(std::move(point));
    }
    return true;
}

// Reads the fields strictly in stream order. Nothing in the stream marks where a field begins, so
// a version test that is wrong by one shifts every later value. On failure the record may be
// partly filled, and the caller must drop it.
bool ReadBinaryLine(FILE* file, unsigned int version, unsigned int patternID, unsigned int& groupCounter,
                    LegacyLineFields& f)
{
    int32_t rawType = 0;
    if (!ReadStreamInt32(file, rawType))
        return false;
    // A type outside 0 to 3, such as -1 or 7, becomes 4 and is still read with the counted layout,
    // so the fields behind it stay aligned. The text form refuses unknown kinds instead.
    f.type = rawType >= 0 && rawType <= 3 ? rawType : 4;
    if (version >= kGarmentLineGroupVersion && !ReadStreamUInt32(file, f.lineGID))
        return false;
    if (!ReadBinaryTypeFields(file, version, f))
        return false;

    uint32_t meshCount = 0;
    if (!ReadStreamUInt32(file, meshCount))
        return false;
    // With the flag an entry takes 4 + 1 = 5 bytes. Without it the entry takes 4, and each mesh
    // point counts as an edge because the local flag starts as true.
    const bool edgeFlags = version >= kGarmentMeshEdgeFlagVersion;
    if (!StreamCanHold(file, meshCount, edgeFlags ? 5u : 4u))
        return Refuse("more mesh points announced than stored");
    f.meshIndices.reserve(meshCount);
    f.meshEdges.reserve(meshCount);
    for (uint32_t i = 0; i < meshCount; ++i) {
        uint32_t index = 0;
        bool edge = true;
        if (!ReadStreamUInt32(file, index) || (edgeFlags && !ReadStreamBool(file, edge)))
            return false;
        f.meshIndices.push_back(index);
        f.meshEdges.push_back(edge);
    }

    uint32_t springCount = 0;
    if (!ReadStreamUInt32(file, springCount))
        return false;
    if (!StreamCanHold(file, springCount, 4u))
        return Refuse("more springs announced than stored");
    f.springs.resize(springCount);
    for (uint32_t& spring : f.springs) {
        if (!ReadStreamUInt32(file, spring))
            return false;
    }
    // All binary versions store these three values, also for a line that is no rubber band. The
    // stiffness is taken as it stands here and corrected by LoadFromLegacyStream.
    if (!ReadStreamBool(file, f.rubberBand) || !ReadStreamFloat(file, f.rubberBandK) ||
        !ReadStreamFloat(file, f.rubberBandRatio))
        return false;

    if (version >= kGarmentLinePinsVersion) {
        uint32_t pinCount = 0;
        if (!ReadStreamUInt32(file, pinCount))
            return false;
        if (!StreamCanHold(file, pinCount, PinBlockBytes(version)))
            return Refuse("more pins announced than stored");
        for (uint32_t i = 0; i < pinCount; ++i) {
            std::unique_ptr<Pin> pin;
            if (!ReadPinBlock(file, version, patternID, groupCounter, pin))
                return false;
            f.pins.push_back(std::move(pin));
        }
    }

    // The earlier layout has four extra bytes between the flag and the pattern number, 9 bytes in
    // all against 5 in the packed one. They are skipped to keep the stream aligned.
    if (version >= kGarmentLineMirrorVersion && version < kGarmentLineMirrorPackedVersion) {
        if (!ReadStreamBool(file, f.mirrored) || !SkipStreamBytes(file, 4) || !ReadStreamUInt32(file, f.patternGID))
            return false;
    } else if (version >= kGarmentLineMirrorPackedVersion) {
        if (!ReadStreamBool(file, f.mirrored) || !ReadStreamUInt32(file, f.patternGID))
            return false;
    }

    if (version >= kGarmentLineNotchesVersion) {
        uint32_t notchCount = 0;
        if (!ReadStreamUInt32(file, notchCount))
            return false;
        if (!StreamCanHold(file, notchCount, 4u))
            return Refuse("more notches announced than stored");
        f.notchParameters.resize(notchCount);
        for (float& parameter : f.notchParameters) {
            if (!ReadStreamFloat(file, parameter))
                return false;
        }
    }

    if (version >= kGarmentSeamTapingVersion && !ReadStreamBool(file, f.seamTaping))
        return false;
    if (version >= kGarmentTapeIndexVersion &&
        (!ReadStreamInt32(file, f.tapeIndex) || !ReadStreamUInt32(file, f.tapeVertexCount)))
        return false;
    // The versions in between hold four bytes that are skipped where later ones store the radius,
    // and the radius becomes 80. Versions before kGarmentDoubleSideVersion keep the default of
    // 100.
    if (version >= kGarmentDoubleSideVersion && version < kGarmentSideRadiusVersion) {
        if (!SkipStreamBytes(file, 4) || !ReadStreamInt32(file, f.doubleSide))
            return false;
        f.sideRadiusPercent = 80;
    } else if (version >= kGarmentSideRadiusVersion) {
        if (!ReadStreamInt32(file, f.sideRadiusPercent) || !ReadStreamInt32(file, f.doubleSide))
            return false;
    }
    // Side geometry came with the side radius: off before it, on in the
    // version that introduced it, stored from the next one.
    f.sideGeometry = version >= kGarmentSideRadiusVersion;
    if (version >= kGarmentSideGeometryVersion && !ReadStreamBool(file, f.sideGeometry))
        return false;
    if (version >= kGarmentTapingWidthVersion && !ReadStreamFloat(file, f.tapingWidth))
        return false;

    // Created before the fabric data is read, so that both branches below can fill it. A taped
    // line from a version without fabric data keeps this default fabric.
    if (f.seamTaping)
        f.tapingFabric = std::make_shared<Fabric>();
    // Exactly one version stores a bare physical property instead of a whole fabric. It is read
    // even when the line has no taping, because its bytes are in the stream either way.
    if (version == kGarmentTapingWidthVersion) {
        PatternPhysicalProperty property;
        if (!property.ReadLegacyStream(file, QString(), true))
            return Refuse("its taping fabric's physical property is damaged");
        if (f.tapingFabric)
            f.tapingFabric->SetPhysicalProperty(property);
    } else if (version >= kGarmentTapingFabricVersion) {
        const int fabricVersion = static_cast<int>(std::min(version, unsigned(INT_MAX)));
        // Without taping the data goes into a temporary fabric that is dropped at once. The read
        // is still needed to move the stream past this line.
        const bool read = f.tapingFabric ? f.tapingFabric->LoadFromStream(file, QString(), fabricVersion)
                                         : Fabric().LoadFromStream(file, QString(), fabricVersion);
        if (!read)
            return Refuse("its taping fabric is damaged");
    }
    return true;
}

bool IsTextSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A scanf "%s " word: white space skipped, at most maxLength characters,
// white space after it skipped. False for an empty or a longer word.
bool ReadWord(FILE* file, std::string& word, size_t maxLength)
{
    ScanStreamText(file, " ", {});
    word.clear();
    int c = std::fgetc(file);
    while (c != EOF && !IsTextSpace(c)) {
        // Tested before the character is added: with a limit of 15, a word of 15 characters passes
        // and the sixteenth ends the read with false. That character is already consumed, so the
        // caller cannot go on reading from here.
        if (word.size() == maxLength)
            return false;
        word.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    // The white space that ended the word goes back so that the scan below skips it together with
    // any that follows.
    if (c != EOF)
        std::ungetc(c, file);
    ScanStreamText(file, " ", {});
    return !word.empty();
}

// A non-negative text count that the rest of the stream can hold (each entry
// takes at least one character).
bool ReadTextCount(FILE* file, uint32_t& count)
{
    // Read as a signed number so that an entry such as -3 is seen as negative and refused, instead
    // of turning into a huge unsigned count.
    int value = 0;
    if (ScanStreamText(file, "%d ", {&value}) != 1 || value < 0)
        return false;
    if (!StreamCanHold(file, static_cast<uint64_t>(value), 1u))
        return Refuse("a count larger than the rest of the stream");
    count = static_cast<uint32_t>(value);
    return true;
}

// Rejects negative numbers only. The upper limit depends on the outline's point list, which
// LoadFromLegacyStream checks after the read.
bool ReadTextIndex(int value, uint32_t& index)
{
    if (value < 0)
        return false;
    index = static_cast<uint32_t>(value);
    return true;
}

// The version decides only whether springs and rubber band values follow the mesh points. Pins,
// mirroring, notches and taping are not part of the text form and keep the defaults of
// LegacyLineFields.
bool ReadTextLine(FILE* file, unsigned int version, LegacyLineFields& f)
{
    std::string keyword;
    if (!ReadWord(file, keyword, kMaxKeywordLength))
        return Refuse("its keyword is missing or too long");

    int start = 0;
    int end = 0;
    // Each kind of line has two accepted spellings. For straight lines and for curves with one
    // control point they mean the same, while the two cubic spellings lead to different types.
    if (keyword == "LINE" || keyword == "STRAIGHT") {
        if (ScanStreamText(file, "%d %d ", {&start, &end}) != 2)
            return false;
        f.type = 0;
    } else if (keyword == "CURVE" || keyword == "QUADRATIC_CURVE") {
        LegacyControlPoint point;
        if (ScanStreamText(file, "%d %d %f %f ", {&start, &end, &point.position.x, &point.position.y}) != 4)
            return false;
        f.type = 1;
        f.pointKind = 1;
        f.controlPoints.push_back(point);
    } else if (keyword == "CUBIC_CURVE" || keyword == "CUBIC_BEZIER") {
        int count = 0;
        if (ScanStreamText(file, "%d %d %d ", {&count, &start, &end}) != 3 || count < 0)
            return false;
        // Two numbers of at least one character each and a separator.
        if (!StreamCanHold(file, static_cast<uint64_t>(count), 3u))
            return Refuse("more control points announced than stored");
        // CUBIC_CURVE gives type 2 and CUBIC_BEZIER type 3. Both use the same layout and the same
        // point kind.
        f.type = keyword == "CUBIC_CURVE" ? 2 : 3;
        f.pointKind = 2;
        f.controlPoints.resize(static_cast<size_t>(count));
        for (LegacyControlPoint& point : f.controlPoints) {
            if (ScanStreamText(file, "%f %f ", {&point.position.x, &point.position.y}) != 2)
                return false;
        }
    } else {
        // A line of an unknown kind would have no ends.
        return Refuse("unknown keyword");
    }
    // Tested once here for all kinds, since each branch above has filled both numbers by now.
    if (!ReadTextIndex(start, f.startIndex) || !ReadTextIndex(end, f.endIndex))
        return Refuse("a negative point index");

    uint32_t meshCount = 0;
    if (!ReadTextCount(file, meshCount))
        return false;
    for (uint32_t i = 0; i < meshCount; ++i) {
        int index = 0;
        if (ScanStreamText(file, "%d ", {&index}) != 1 || index < 0)
            return false;
        f.meshIndices.push_back(static_cast<uint32_t>(index));
        // The text form has no edge flags. One is added per index all the same, so that both lists
        // keep the same length as in the binary form.
        f.meshEdges.push_back(true);
    }

    if (version >= kGarmentLineSpringsVersion) {
        uint32_t springCount = 0;
        if (!ReadTextCount(file, springCount))
            return false;
        for (uint32_t i = 0; i < springCount; ++i) {
            int index = 0;
            if (ScanStreamText(file, "%d ", {&index}) != 1 || index < 0)
                return false;
            f.springs.push_back(static_cast<uint32_t>(index));
        }
        int rubberBand = 0;
        if (ScanStreamText(file, "%d %f %f ", {&rubberBand, &f.rubberBandK, &f.rubberBandRatio}) != 3)
            return false;
        f.rubberBand = rubberBand != 0;
    }
    // The default in LegacyLineFields is on, so it has to be switched off here, as the binary form
    // does for versions before the side radius.
    f.sideGeometry = false;
    return true;
}

} // namespace

// Works in three steps: read into the staging record, check the end points, then take everything
// over. A false return leaves the line and the caller's pin counter unchanged, but the file
// position has moved. The line borrows its two ends from the point list and does not own them.
bool Line::LoadFromLegacyStream(FILE* file, unsigned int version, const PointList& points, unsigned int patternID,
                                unsigned int& pinGroupCounter)
{
    if (file == nullptr)
        return false;
    LegacyLineFields f;
    // A working copy, so that numbers given to pins of a line that is later refused are not used
    // up. The caller's counter is set only at the very end.
    unsigned int groupCounter = pinGroupCounter;
    const bool read = version >= kGarmentBinaryVersion ? ReadBinaryLine(file, version, patternID, groupCounter, f)
                                                       : ReadTextLine(file, version, f);
    if (!read) {
        qCWarning(lcModel, "Line stream (version %u): the line ends early or is damaged; not read", version);
        return false;
    }
    // The comparison also covers an empty list, where index 0 is already outside. Null entries are
    // refused too, so a line that was read has two real ends.
    if (f.startIndex >= points.size() || f.endIndex >= points.size() || !points[f.startIndex] || !points[f.endIndex]) {
        qCWarning(lcModel, "Line stream refused: end point indices %u and %u outside the %u outline points",
                  f.startIndex, f.endIndex, static_cast<unsigned int>(points.size()));
        return false;
    }

    // An older file with 5000000 gets 10000000. From kGarmentStitchTypeVersion on, a rubber band
    // keeps its 5000000.
    if (version < kGarmentStitchTypeVersion && f.rubberBandK < kMinimumRubberBandK)
        f.rubberBandK = kMinimumRubberBandK;
    if (!f.rubberBand)
        f.rubberBandK = kMinimumRubberBandK;

    // Everything is read: the line takes it over.
    Clear();
    Reset();
    iLineType = f.type;
    lineOrigin.iLineIndex = static_cast<int>(f.lineGID);
    lineOrigin.bFirstFlag = f.mirrored;
    lineOrigin.iShapeIndex = static_cast<int>(f.patternGID);
    startPoint = points[f.startIndex];
    endPoint = points[f.endIndex];

    for (const LegacyControlPoint& c : f.controlPoints)
        listPoint.push_back(new Point(c.position, false, f.pointKind, c.sizePositions));
    listPoint.UpdatePointIndices();
    // The same pointers go into listPoint and controlPointStore, and ownership lies with the store
    // alone. The list can then be rearranged without deciding over the life of a point.
    listPoint.SetOwnsItems(false);
    for (Point* point : listPoint)
        controlPointStore.push_back(point);
    controlPointStore.SetOwnsItems(true);

    uiMeshPointIndex = std::move(f.meshIndices);
    bMeshEdgeList = std::move(f.meshEdges);
    arrSpringIndex = std::move(f.springs);
    bRubberBand = f.rubberBand;
    fRubberBandK = f.rubberBandK;
    fRubberBandRatio = f.rubberBandRatio;

    // From here the pins are raw pointers in listPin. AdoptPins must follow the loop so that the
    // line's pin store takes charge of them.
    for (std::unique_ptr<Pin>& pin : f.pins)
        listPin.push_back(pin.release());
    AdoptPins();

    for (float parameter : f.notchParameters)
        listNotch.push_back(new Notch(this, parameter));
    // The store is the owning copy: DeleteOwnedNotches deletes what it and addedNotches hold, and
    // merely empties listNotch.
    notchStore = listNotch;

    bSeamTaping = f.seamTaping;
    tapingFabric = f.tapingFabric;
    iAvatarTapeIndex = f.tapeIndex;
    uiAvatarTapeVertexCount = f.tapeVertexCount;
    iSideRadiusPercent = f.sideRadiusPercent;
    iDoubleSide = f.doubleSide;
    bSideGeometry = f.sideGeometry;
    fSeamTapingWidth = f.tapingWidth;

    pinGroupCounter = groupCounter;
    return true;
}

} // namespace Quilvane
