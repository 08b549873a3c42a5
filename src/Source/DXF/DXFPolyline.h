#pragma once

#include <cstdint>
#include <vector>

#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/DXF/DXFPoint.h"

namespace Quilvane {

class GradingRuleTable;
struct DXFGradeRulePoint;

// One DXF polyline: its vertices in file order, the AAMA layer it was read
// from and its group-250 tag. For a block's boundary, valid says whether the
// boundary was chosen and checked.
class DXFPolyline {
public:
    // Empty: open, layer 8, tag 0, valid.
    DXFPolyline();
    // Clear, then the vertices, closed flag, layer and tag.
    DXFPolyline(const std::vector<DXFPoint>& points, bool closed, uint32_t layer, uint32_t tag);
    // Every field.
    DXFPolyline(const DXFPolyline& other);
    // Points, closed, layer, tag and usedAsBoundary; the spare lists and
    // valid stay.
    DXFPolyline& operator=(const DXFPolyline& other);
    ~DXFPolyline();

    // No vertices; open, not used as boundary, valid, tag 0, layer 8.
    void Clear();
    void Reset(bool closed, uint32_t layer, uint32_t tag);
    // The other's vertices (with their per-size positions) and spare points.
    void AssignPoints(const DXFPolyline& other);

    std::vector<DXFPoint>& GetPoints() { return points; }
    const std::vector<DXFPoint>& GetPoints() const { return points; }
    std::vector<vec2> GetPositions() const;
    std::vector<int32_t> GetKinds() const;
    // Per vertex, its per-size positions.
    std::vector<std::vector<vec2>> GetGradePositions() const;
    std::vector<vec2>& GetSparePoints() { return sparePoints; }
    std::vector<int32_t>& GetSpareIndices() { return spareIndices; }

    // The closed flag as read (group 70 non-zero); IsClosed also looks at
    // the ends.
    bool GetClosedFlag() const { return closed; }
    void SetClosedFlag(bool value) { closed = value; }
    uint32_t GetLayer() const { return layer; }
    void SetLayer(uint32_t value) { layer = value; }
    uint32_t GetTag() const { return tag; }
    void SetTag(uint32_t value) { tag = value; }
    bool IsUsedAsBoundary() const { return usedAsBoundary; }
    void SetUsedAsBoundary(bool value) { usedAsBoundary = value; }
    bool IsValid() const { return valid; }
    void SetValid(bool value) { valid = value; }

    // The length of the closed loop through the vertices; 0 under two.
    float GetLength() const;
    // Component-wise extremes ((0, 0) for none), each axis widened by 1 on
    // its maximum when its extent is at most 1e-5.
    void GetBounds(vec2& minimum, vec2& maximum) const;
    // The area of the GetBounds box.
    float GetArea() const;
    // False under three vertices; true when closed, or when the ends are
    // less than 0.1 apart.
    bool IsClosed() const;
    void Scale(float f);
    // Removes the marked vertices. An empty mask or one whose length is not
    // the vertex count changes nothing (false): counts that differ between
    // sizes come from the file.
    bool RemoveMarked(const std::vector<bool>& mask);
    // Per-size positions from the nearest (closer than 0.1) known grade rule
    // point, one per size name, then the interpolation of the ungraded
    // vertices between graded ones.
    void ApplyGradeRules(const GradingRuleTable& table, const std::vector<DXFGradeRulePoint>& gradeRulePoints,
                         const QStringList& sizeNames);
    // Grades the run's vertices between the pair (s, e) by their chord
    // parameter along the run; pair and run are indices into the vertices
    // and are emptied. A pair without exactly two vertices changes nothing.
    void InterpolateGrading(std::vector<size_t>& pair, std::vector<size_t>& run);

private:
    std::vector<DXFPoint> points;
    // Carried by copies; filled by no operation.
    std::vector<vec2> sparePoints;
    bool closed = false;
    uint32_t layer = 8;
    bool usedAsBoundary = false;
    uint32_t tag = 0;
    std::vector<int32_t> spareIndices;
    bool valid = true;
};

} // namespace Quilvane
