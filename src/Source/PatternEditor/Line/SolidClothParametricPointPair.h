#pragma once

#include <string>

#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class KqVariantMap;
class PatternList;

// An avatar point and a pattern point a tack holds together, and the thread
// length between them (millimetres). Copied and stored by value.
class SolidClothParametricPointPair {
public:
    SolidClothParametricPointPair() = default;
    SolidClothParametricPointPair(const SolidParametricPoint& solid, const ParametricPoint& cloth, float length);
    virtual ~SolidClothParametricPointPair() = default;

    // Both ends reset and the length 0, then "mapSolidParamPoint",
    // "mapClothParamPoint" and "fLength" as far as present.
    void LoadRecord(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset);
    void SaveRecord(KqVariantMap& map) const;

    SolidParametricPoint mapSolidParamPoint;
    ParametricPoint mapClothParamPoint;
    float fLength = 0.0f;
};

// Reads an avatar point of a tack record; absent or damaged leaves it reset.
void LoadTackSolidPoint(const KqVariantMap& map, const std::string& key, int version, SolidParametricPoint& out);

} // namespace Quilvane
