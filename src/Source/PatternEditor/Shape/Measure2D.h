#pragma once

#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;
class Line;
class Shape2D;

// One length label of a 2D measure.
struct TextLabel2D {
    QString text;
    vec2 position;
};

// The 2D length display of an item (a point, a line, a shape): which of its
// distances to the pattern outline are shown, and the segments last built
// for them. Only the eight show flags are saved.
//
// Directions, in this order everywhere: 0 up, 1 left, 2 down, 3 right. One
// code addresses the eight flags: 0 to 3 the centre flags, 4 to 7 the out
// flags of directions 0 to 3.
class Measure2D {
public:
    Measure2D();
    virtual ~Measure2D();

    // Empties both segment lists and clears the eight flags.
    void Clear();

    // False for a code outside 0 to 7.
    bool IsDirectionShown(int code) const;
    // Nothing for a code outside 0 to 7.
    void SetDirectionShown(int code, bool value);
    // The out flag of a direction 0 to 3; false for others.
    bool IsOutMeasureShown(int direction) const;
    void SetOutMeasureShown(int direction, bool value);

    // Reads the eight flags; an absent key or one of another kind leaves its
    // flag as it was.
    void Load(const KqVariantMap& map);
    // Writes all eight flags.
    void Save(KqVariantMap& map) const;

    // --- Building (Measure2DBuild.cpp). Positions are pattern-window
    // (world) coordinates; the pattern is the shape's owner pattern. Each
    // build empties both segment lists first, clears the out flags (points
    // and lines have no out measures) and then, for every direction whose
    // centre flag is set (every direction with all), appends the pair from
    // the item to the pattern outline. A null shape, a shape without an
    // owner pattern, or an item outside the pattern builds nothing. ---

    // Casts the ray from origin through `through` against the shape's
    // outline lines; true with the nearest crossing in hit. Straight lines
    // reject a crossing at the origin itself, sampled curves accept it.
    static bool CastRayToOutline(const Shape2D* shape, const vec2& origin, const vec2& through, vec2& hit);
    // From the point (a direction without a crossing gets a pair of length 0).
    void BuildForPoint(const Shape2D* shape, const vec2& point, bool all);
    // From the line's midpoint for a straight line; for a curve, from the
    // sampled point inside the pattern nearest to the outline in that
    // direction (its midpoint, length 0, when none reaches it).
    void BuildForLine(const Shape2D* shape, const Line* line, bool all);

    // From p for an item shape (Measure2DShapeBuild.cpp). The flags stay,
    // but an open shape, which has no out measures, clears its out flags. A
    // closed shape with p outside the pattern builds nothing; otherwise each
    // direction gets its centre pair (p to the pattern outline) and its out
    // pair (from where the ray leaves the shape to the pattern outline). An
    // open shape's centre pair starts at the outline point nearest to the
    // pattern outline in that direction.
    void BuildForShapeAt(const Shape2D* shape, const vec2& p, bool all);
    // BuildForShapeAt from the centre of the shape's refreshed bounds.
    void BuildForShapeCenter(Shape2D* shape, bool all);

    const std::vector<vec2>& GetCenterSegments() const { return centerSegments; }
    const std::vector<vec2>& GetOutSegments() const { return outSegments; }

    // The length of the direction's pair from the last build: its out pair
    // with outline set when it has one, else its centre pair; 0 for a
    // direction that got no pair or one outside 0 to 3.
    float GetLength(int direction, bool outline) const;
    // The point the last build measured from (a point, a line's midpoint, a
    // shape's centre).
    const vec2& GetAnchor() const { return anchor; }
    // Where the anchor must go for the length in the direction to become
    // the given one: moved along the direction by the difference, which
    // shifts both ends of an out pair alike. The anchor itself for a
    // direction outside 0 to 3.
    vec2 GetAnchorForLength(float length, int direction, bool outline) const;

private:
    void ResetBuild(const vec2& from);
    void AddCenterPair(int direction, const vec2& start, const vec2& end);
    void AddOutPair(int direction, const vec2& start, const vec2& end);

    std::vector<vec2> centerSegments;
    std::vector<vec2> outSegments;
    vec2 anchor{0.0f, 0.0f};
    float centerLengths[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float outLengths[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool hasOutPair[4] = {false, false, false, false};
    bool centerFlags[4];
    bool outFlags[4];
};

} // namespace Quilvane
