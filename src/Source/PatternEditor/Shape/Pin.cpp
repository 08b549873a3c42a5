/*
 * Keeps a pin's state and moves it between memory, the keyed record and the older binary stream.
 * Reset gives the common starting state: the constructors and Load go through it before filling in
 * values, while ReadLegacy overwrites a pin that already exists. Both readers share the caller's
 * group counter, and a group number at or above it pushes it on, so that a group made later does
 * not reuse a number already read. The pattern ID comes from the caller and is not part of either
 * format.
 */
#include "Source/PatternEditor/Shape/Pin.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Pattern/PatternStreamVersions.h"

namespace Quilvane {

namespace {

constexpr int kPinType = 35;

} // namespace

Pin::Pin(const KqVariantMap& map, int /*version*/, unsigned int& groupCounter, unsigned int patternID)
{
    // Load begins with Reset, which sets the pattern ID to 0, so the ID has to be assigned after
    // it.
    Load(map, groupCounter);
    this->patternID = patternID;
}

Pin::Pin(float alpha, unsigned int vertexIndex, unsigned int group, unsigned int patternID)
{
    // Reset has to come first because it zeroes the four values assigned below. The position in
    // the pattern stays (0, 0) and the pin starts unattached.
    Reset();
    fAlpha = alpha;
    uiLocalPointIndex = vertexIndex;
    uiGroupIndex = group;
    this->patternID = patternID;
}

// The Element base is default-constructed instead of copied. Reset then gives the new pin its type
// and name before the assignment brings over the other pin's values.
Pin::Pin(const Pin& other) : Element()
{
    Reset();
    *this = other;
}

Pin& Pin::operator=(const Pin& other)
{
    if (&other == this)
        return *this;
    Element::operator=(other);
    fAlpha = other.fAlpha;
    v2PositionInPatternCoordinate = other.v2PositionInPatternCoordinate;
    uiLocalPointIndex = other.uiLocalPointIndex;
    bAttached = other.bAttached;
    uiColMeshIndex = other.uiColMeshIndex;
    uiColMeshTriangleIndex = other.uiColMeshTriangleIndex;
    v3ABC = other.v3ABC;
    uiColMeshTriangleCount = other.uiColMeshTriangleCount;
    uiColMeshVertexCount = other.uiColMeshVertexCount;
    uiGroupIndex = other.uiGroupIndex;
    patternID = other.patternID;
    active = other.active;
    // A position still waiting to be taken is copied with its flag, so the copy and the original
    // can each hand it out once.
    hasPendingPosition = other.hasPendingPosition;
    pendingPosition = other.pendingPosition;
    return *this;
}

Pin::~Pin() = default;

void Pin::Reset()
{
    SetTypeAndName(kPinType, QStringLiteral("Pin"));
    fAlpha = 0.0f;
    v2PositionInPatternCoordinate = vec2(0.0f, 0.0f);
    uiLocalPointIndex = 0;
    bAttached = false;
    uiColMeshIndex = 0;
    uiColMeshTriangleIndex = 0;
    v3ABC = vec3(0.0f, 0.0f, 0.0f);
    uiColMeshTriangleCount = 0;
    uiColMeshVertexCount = 0;
    uiGroupIndex = 0;
    patternID = 0;
    active = true;
}

// The pattern ID, the active flag and the pending position are not written. After a load the pin
// is active, and its owner has to supply the pattern ID again.
void Pin::Save(KqVariantMap& map)
{
    KqVariantMapInsert(map, "fAlpha", KqVariantFromFloat(fAlpha));
    KqVariantMapInsert(map, "v2PositionInPatternCoordinate", KqVariantFromVec2(v2PositionInPatternCoordinate));
    KqVariantMapInsert(map, "uiLocalPointIndex", KqVariantFromUInt(uiLocalPointIndex));
    KqVariantMapInsert(map, "bAttached", KqVariantFromBool(bAttached));
    KqVariantMapInsert(map, "uiColMeshIndex", KqVariantFromUInt(uiColMeshIndex));
    KqVariantMapInsert(map, "uiColMeshTriangleIndex", KqVariantFromUInt(uiColMeshTriangleIndex));
    KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(v3ABC));
    KqVariantMapInsert(map, "uiColMeshTriangleCount", KqVariantFromUInt(uiColMeshTriangleCount));
    KqVariantMapInsert(map, "uiColMeshVertexCount", KqVariantFromUInt(uiColMeshVertexCount));
    KqVariantMapInsert(map, "uiGroupIndex", KqVariantFromUInt(uiGroupIndex));
}

// A missing key leaves the value from Reset. The counter moves just when the group key is present
// and not below it: with a counter of 3, group 7 moves it to 8, while group 2 leaves it at 3.
void Pin::Load(const KqVariantMap& map, unsigned int& groupCounter)
{
    Reset();
    KqVariantMapGetFloat(map, "fAlpha", fAlpha);
    KqVariantMapGetVec2(map, "v2PositionInPatternCoordinate", v2PositionInPatternCoordinate);
    KqVariantMapGetUInt(map, "uiLocalPointIndex", uiLocalPointIndex);
    KqVariantMapGetBool(map, "bAttached", bAttached);
    KqVariantMapGetUInt(map, "uiColMeshIndex", uiColMeshIndex);
    KqVariantMapGetUInt(map, "uiColMeshTriangleIndex", uiColMeshTriangleIndex);
    KqVariantMapGetVec3(map, "v3ABC", v3ABC);
    KqVariantMapGetUInt(map, "uiColMeshTriangleCount", uiColMeshTriangleCount);
    KqVariantMapGetUInt(map, "uiColMeshVertexCount", uiColMeshVertexCount);
    // The counter saturates rather than wrapping to 0 on a group of 2^32 − 1.
    if (KqVariantMapGetUInt(map, "uiGroupIndex", uiGroupIndex) && uiGroupIndex >= groupCounter)
        groupCounter = uiGroupIndex == UINT32_MAX ? uiGroupIndex : uiGroupIndex + 1;
}

bool Pin::ReadLegacy(FILE* file, int version, unsigned int& groupCounter)
{
    // The whole record is read into locals first, so a stream that ends early returns before the
    // pin or the counter is touched.
    float floats[3] = {0.0f, 0.0f, 0.0f};
    float abc[3] = {0.0f, 0.0f, 0.0f};
    uint32_t local = 0, collider = 0, triangle = 0, triangleCount = 0, vertexCount = 0;
    uint8_t attached = 0;
    // The reads run from left to right and stop at the first failure, so their order is the byte
    // layout: alpha, position, vertex index, a one-byte flag, collider and triangle, barycentric
    // point, then the two counts. Changing the order would shift the values after it.
    if (!ReadStreamRawFloat(file, floats[0]) || !ReadStreamRawFloat(file, floats[1]) ||
        !ReadStreamRawFloat(file, floats[2]) || !ReadStreamUInt32(file, local) || !ReadStreamByte(file, attached) ||
        !ReadStreamUInt32(file, collider) || !ReadStreamUInt32(file, triangle) || !ReadStreamRawFloat(file, abc[0]) ||
        !ReadStreamRawFloat(file, abc[1]) || !ReadStreamRawFloat(file, abc[2]) ||
        !ReadStreamUInt32(file, triangleCount) || !ReadStreamUInt32(file, vertexCount))
        return false;
    // In the older versions the pin takes the counter itself as its group. With a counter of 5 the
    // pin gets group 5, and the check at the end moves the counter to 6, so the next such pin gets
    // 6.
    uint32_t group = groupCounter;
    if (version > kPinStreamLastCountedGroupVersion && !ReadStreamUInt32(file, group))
        return false;

    AssignFinite(floats[0], fAlpha);
    // A vector is taken as a whole or not at all: one component that is not finite keeps the old
    // position, so no half-read point arises. The barycentric point below follows the same rule.
    if (std::isfinite(floats[1]) && std::isfinite(floats[2]))
        v2PositionInPatternCoordinate = vec2(floats[1], floats[2]);
    uiLocalPointIndex = local;
    bAttached = attached != 0;
    uiColMeshIndex = collider;
    uiColMeshTriangleIndex = triangle;
    if (std::isfinite(abc[0]) && std::isfinite(abc[1]) && std::isfinite(abc[2]))
        v3ABC = vec3(abc[0], abc[1], abc[2]);
    uiColMeshTriangleCount = triangleCount;
    uiColMeshVertexCount = vertexCount;
    uiGroupIndex = group;
    // The counter saturates as in Load.
    if (uiGroupIndex >= groupCounter)
        groupCounter = uiGroupIndex == UINT32_MAX ? uiGroupIndex : uiGroupIndex + 1;
    return true;
}

} // namespace Quilvane
