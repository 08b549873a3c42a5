#pragma once

#include <cstdint>
#include <cstdio>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SuperVector.h"

namespace Quilvane {

class KqVariantMap;

// A pin holds one vertex of a pattern's cloth mesh still during the
// simulation. A pin kept by a line records its parameter along the line
// (fAlpha); one kept by the pattern records its position in the pattern.
// Pins made together share a group index; the document keeps the next free
// group number, which reading a pin raises past the pin's own.
class Pin : public Element {
public:
    // Reads the record (see Load); the pattern ID is the owning pattern's.
    Pin(const KqVariantMap& map, int version, unsigned int& groupCounter, unsigned int patternID);
    // A pin kept by a line.
    Pin(float alpha, unsigned int vertexIndex, unsigned int group, unsigned int patternID);
    // A new element with every pin value of the other.
    Pin(const Pin& other);
    Pin& operator=(const Pin& other);
    ~Pin() override;

    // Name "Pin", type code 35, every field 0 or false, active.
    void Reset();

    // Writes the ten pin keys (no "qsName").
    void Save(KqVariantMap& map) override;
    // Reset, then every key present into its field; a group index at or
    // above the counter moves the counter past it.
    void Load(const KqVariantMap& map, unsigned int& groupCounter);
    // The older garment stream's pin (kLegacyBytes, and its group number
    // above kPinStreamLastCountedGroupVersion; up to it the counter gives
    // the number). Values that are not numbers keep the pin's own. False,
    // with the pin and the counter unchanged, when the stream ends early.
    bool ReadLegacy(FILE* file, int version, unsigned int& groupCounter);
    static constexpr uint64_t kLegacyBytes = 4 + 8 + 4 + 1 + 8 + 12 + 8;

    float GetAlpha() const { return fAlpha; }
    unsigned int GetLocalPointIndex() const { return uiLocalPointIndex; }
    void SetLocalPointIndex(unsigned int index) { uiLocalPointIndex = index; }
    unsigned int GetGroupIndex() const { return uiGroupIndex; }
    unsigned int GetPatternID() const { return patternID; }
    vec2 GetPositionInPatternCoordinate() const { return v2PositionInPatternCoordinate; }
    void SetPositionInPatternCoordinate(const vec2& position) { v2PositionInPatternCoordinate = position; }
    void SetGroupIndex(unsigned int group) { uiGroupIndex = group; }
    void SetPatternID(unsigned int id) { patternID = id; }
    bool IsActive() const { return active; }
    // An inactive pin frees its vertex in the simulation (pin key frames).
    void SetActive(bool value) { active = value; }
    // A position for the pin's vertex that the cloth writes into the
    // pattern when it next relinks its pins (not saved).
    void SetPendingPosition(const vec3& position)
    {
        pendingPosition = position;
        hasPendingPosition = true;
    }
    bool HasPendingPosition() const { return hasPendingPosition; }
    // The pending position, which is then no longer pending.
    vec3 TakePendingPosition()
    {
        hasPendingPosition = false;
        return pendingPosition;
    }

    // The hold on the avatar: the collider's place in the solver's list and
    // its triangle and vertex counts when the pin was attached, the triangle
    // and the barycentric point on it.
    bool IsAttached() const { return bAttached; }
    void Attach(uint32_t collider, uint32_t triangle, const vec3& barycentric, uint32_t triangleCount,
                uint32_t vertexCount)
    {
        bAttached = true;
        uiColMeshIndex = collider;
        uiColMeshTriangleIndex = triangle;
        v3ABC = barycentric;
        uiColMeshTriangleCount = triangleCount;
        uiColMeshVertexCount = vertexCount;
    }
    void Detach() { bAttached = false; }
    uint32_t GetColliderIndex() const { return uiColMeshIndex; }
    void SetColliderIndex(uint32_t index) { uiColMeshIndex = index; }
    uint32_t GetColliderTriangle() const { return uiColMeshTriangleIndex; }
    const vec3& GetColliderBarycentric() const { return v3ABC; }
    uint32_t GetColliderTriangleCount() const { return uiColMeshTriangleCount; }
    uint32_t GetColliderVertexCount() const { return uiColMeshVertexCount; }

private:
    float fAlpha = 0.0f;
    vec2 v2PositionInPatternCoordinate{0.0f, 0.0f};
    uint32_t uiLocalPointIndex = 0;
    bool bAttached = false;
    uint32_t uiColMeshIndex = 0;
    uint32_t uiColMeshTriangleIndex = 0;
    vec3 v3ABC{0.0f, 0.0f, 0.0f};
    uint32_t uiColMeshTriangleCount = 0;
    uint32_t uiColMeshVertexCount = 0;
    uint32_t uiGroupIndex = 0;
    uint32_t patternID = 0;
    bool active = true;
    bool hasPendingPosition = false;
    vec3 pendingPosition{0.0f, 0.0f, 0.0f};
};

// A list of pins; the owner decides whether it deletes them.
class PinList : public SuperVector<Pin*> {
public:
    explicit PinList(bool ownsItems = false) : SuperVector<Pin*>(ownsItems) {}
};

} // namespace Quilvane
