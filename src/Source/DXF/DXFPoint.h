#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// One vertex of a DXF polyline: its position, its kind (0 turn point, 2
// curve point) and, once graded, its absolute position in each size of the
// piece (empty: ungraded). Held by value in vectors.
class DXFPoint {
public:
    DXFPoint();
    DXFPoint(const vec2& position, int kind, bool fixed);
    DXFPoint(const vec2& position, int kind, bool fixed, const std::vector<vec2>& gradePositions);
    // Position, kind, fixed and the per-size positions; hold is not copied.
    DXFPoint(const DXFPoint& other);
    DXFPoint& operator=(const DXFPoint& other);
    virtual ~DXFPoint();

    int GetKind() const { return kind; }
    void SetKind(int value) { kind = value; }
    vec2& GetPosition() { return position; }
    const vec2& GetPosition() const { return position; }
    std::vector<vec2>& GetGradePositions() { return gradePositions; }
    const std::vector<vec2>& GetGradePositions() const { return gradePositions; }
    void AddGradePosition(const vec2& p);
    void ClearGradePositions();
    void SetGradePositions(const std::vector<vec2>& list);
    // When two vertices that are both not removable lie too close, the
    // earlier one survives if it holds.
    bool IsHold() const { return hold; }
    void SetHold(bool value) { hold = value; }
    bool IsFixed() const { return fixed; }
    void SetFixed(bool value) { fixed = value; }
    // Kind not 0, no per-size positions and not fixed.
    bool IsRemovable() const;
    // The position and every per-size position times f.
    void ScalePositions(float f);

private:
    vec2 position{0.0f, 0.0f};
    bool hold = false;
    bool fixed = false;
    int32_t kind = 0;
    std::vector<vec2> gradePositions;
};

} // namespace Quilvane
