#pragma once

#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;

// The grain line of a piece in one colourway: its origin in the piece's own
// 2D coordinates (millimetres) and its angle in degrees.
class GrainLineInfo {
public:
    GrainLineInfo() = default;
    GrainLineInfo(const vec2& translation, float angle) : v2Translation(translation), fAngle(angle) {}
    virtual ~GrainLineInfo() = default;
    GrainLineInfo(const GrainLineInfo&) = default;
    GrainLineInfo& operator=(const GrainLineInfo&) = default;

    // Keys "v2Translation" and "fAngle".
    void Save(KqVariantMap& map) const;
    // Absent keys leave zero.
    void Load(const KqVariantMap& map);

    vec2 v2Translation{0.0f, 0.0f};
    float fAngle = 0.0f;
};

// One grain line per colourway of the Library, entry i for colourway i.
class GrainLineInfoList {
public:
    // Holds one empty entry per colourway.
    GrainLineInfoList();
    virtual ~GrainLineInfoList() = default;
    GrainLineInfoList(const GrainLineInfoList&) = default;
    GrainLineInfoList& operator=(const GrainLineInfoList&) = default;

    // One empty entry per colourway of the Library (none without a Library).
    void InitForColorways();

    // index ≤ count; appends at the count, else inserts before index.
    void InsertAt(int index, const GrainLineInfo& grainLine);
    void RemoveAt(int index);

    int GetGrainLineCount() const { return static_cast<int>(grainLines.size()); }
    const std::vector<GrainLineInfo>& GetGrainLines() const { return grainLines; }

    // The Library's current colourway index (0 without a Library).
    static int CurrentColorwayIndex();
    // The Library's colourway count (0 without a Library).
    static int ColorwayCount();

    const GrainLineInfo& GetAt(int index) const;
    const GrainLineInfo& GetCurrent() const { return GetAt(CurrentColorwayIndex()); }
    float GetAngleAt(int index) const { return GetAt(index).fAngle; }
    float GetCurrentAngle() const { return GetAngleAt(CurrentColorwayIndex()); }
    vec2 GetTranslationAt(int index) const { return GetAt(index).v2Translation; }
    vec2 GetCurrentTranslation() const { return GetTranslationAt(CurrentColorwayIndex()); }
    void SetAngleAt(int index, float angle);
    void SetCurrentAngle(float angle) { SetAngleAt(CurrentColorwayIndex(), angle); }
    void SetTranslationAt(int index, const vec2& translation);
    void SetCurrentTranslation(const vec2& translation) { SetTranslationAt(CurrentColorwayIndex(), translation); }

    // For every colourway i: source entry i, or source entry 0 when the
    // source is shorter. An empty source gives empty entries. The list is
    // brought to one entry per colourway first.
    void CopyFrom(const GrainLineInfoList& source);
    // Same length (asserted); every translation and angle exactly equal.
    bool Equals(const GrainLineInfoList& other) const;
    // The current colourway's entry into every entry.
    void PropagateCurrentToAll();

    // One map per entry appended to the list.
    void Save(KqVariantArray& list) const;
    // One entry per colourway: the first stored entries, the missing ones
    // copies of stored entry 0 (empty when nothing was stored). An item that
    // is not a map gives an empty entry.
    void Load(const KqVariantArray& list, int version);
    // The old stream: u32 count, then 12 bytes per entry (2 floats
    // translation, float angle), with the same rules as Load. False (list
    // unchanged) when the stream is cut short.
    bool LoadLegacy(FILE* file);
    bool SaveLegacy(FILE* file) const;

protected:
    // Asserts the index is below the count; false when it is not.
    bool CheckIndex(int index) const;
    // Fills the list to one entry per colourway from the stored entries.
    void TakeStored(const std::vector<GrainLineInfo>& stored);

    std::vector<GrainLineInfo> grainLines;
};

} // namespace Quilvane
