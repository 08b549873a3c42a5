#pragma once

namespace Quilvane {

class Line;
class Shape2D;
class UBP;

// A point on a pattern line where an outline of another shape meets it: the
// shape, the Line (not owned) and the parameter along the Line (0 and 1 are
// its ends).
class VirtualSeamPoint {
public:
    // Fields left unset: no shape, no Line, parameter 0.
    VirtualSeamPoint() = default;
    VirtualSeamPoint(Shape2D* shape, Line* line, float parameter);
    virtual ~VirtualSeamPoint() = default;

    void Set(Shape2D* shape, Line* line, float parameter);
    Shape2D* GetShape() const { return pShape; }
    Line* GetLine() const { return pLine; }
    float GetParameter() const { return fParameter; }
    void SetShape(Shape2D* shape) { pShape = shape; }
    void SetLine(Line* line) { pLine = line; }
    void SetParameter(float parameter) { fParameter = parameter; }

    // The boundary point stored at the end of a segment of the Line that
    // lies at the point (within 1e-7 of the outline parameter), as stored,
    // not resolved to its representative. Null, reported as a programming
    // error, without a Line or when no segment end lies there.
    UBP* GetUBP() const;

private:
    Shape2D* pShape = nullptr;
    float fParameter = 0.0f;
    Line* pLine = nullptr;
};

// The two points of one junction of outlines, one on each Line. The
// pattern's list owns the pair; both Lines list it without owning it, and
// the pair takes itself out of their lists when it is deleted.
class VirtualSeamPointPair {
public:
    VirtualSeamPointPair() = default;
    // Copies both points; not used.
    VirtualSeamPointPair(const VirtualSeamPoint& first, const VirtualSeamPoint& second);
    VirtualSeamPointPair(const VirtualSeamPointPair&) = delete;
    VirtualSeamPointPair& operator=(const VirtualSeamPointPair&) = delete;
    // Leaves the lists of both points' Lines.
    virtual ~VirtualSeamPointPair();

    // Merges the boundary points of the two points so that both outlines
    // share one vertex; nothing when they are the two ends of one boundary
    // piece. A point that finds no boundary point is reported and nothing
    // is merged.
    void ConnectPoints();

    // Lists the pair with both points' Lines (each once).
    void ListOnLines();
    // Forgets the Line wherever a point lies on it (the Line is going).
    void ForgetLine(const Line* line);

    VirtualSeamPoint point0;
    VirtualSeamPoint point1;
    bool bUsed = false;
};

} // namespace Quilvane
