#pragma once

#include <cstdio>
#include <string>

#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class KqVariantMap;
class PatternList;

// Two pattern points a tack holds together, and the thread length between
// them (millimetres). Copied and stored by value.
class ParametricPointPair {
public:
    ParametricPointPair() = default;
    ParametricPointPair(const ParametricPoint& first, const ParametricPoint& second, float length);
    virtual ~ParametricPointPair() = default;

    // Both ends reset and the length 0, then "mapParamPoint0",
    // "mapParamPoint1" and "fLength" as far as present. Saved pattern
    // indices are resolved in the list with the offset added.
    void LoadRecord(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset);
    void SaveRecord(KqVariantMap& map) const;

    ParametricPoint mapParamPoint0;
    ParametricPoint mapParamPoint1;
    float fLength = 0.0f;
};

// Reads a pattern point of a tack record: pattern resolved at once, weights
// moved onto the triangle. An absent or damaged entry leaves the point reset.
void LoadTackPoint(const KqVariantMap& map, const std::string& key, int version, const PatternList& patterns,
                   unsigned int offset, ParametricPoint& out);
// Reads a pattern point of a tack stream the same way. False only when the
// stream ended early.
bool ReadLegacyTackPoint(FILE* file, int version, const PatternList& patterns, unsigned int offset,
                         ParametricPoint& out);
// Saves a point as a nested map under the key; a point without pattern is
// left out.
void SaveTackPoint(KqVariantMap& map, const std::string& key, const ParametricPoint& point);

} // namespace Quilvane
