#pragma once

#include "Simulation/KqVariant.h"
#include "Simulation/MathTypes.h"
#include "Source/Ingredient/SuperVector.h"

namespace Quilvane {

class Line;
class PointList;

// The ordered lines of an outline (or of any chain of lines). Line i ends
// where line i + 1 starts; the outline is closed when the last line ends at
// the very Point object the first line starts at. The list gives the outline
// one parameter in [0, 1] distributed by arc length.
class LineList : public SuperVector<Line*> {
public:
    // Defined where Line is complete, so that an owning list deletes lines
    // through their destructors.
    explicit LineList(bool ownsItems = false);
    explicit LineList(PointList* points);
    LineList(const LineList& other);
    LineList& operator=(const LineList& other);
    ~LineList() override;

    PointList* GetPointList() const { return points; }
    void SetPointList(PointList* value) { points = value; }
    float GetLength() const { return length; }

    // Every line's list index becomes its position.
    void UpdateLineIndices();
    // The lines' outline ranges as fractions of the total length under m
    // (the last ends at exactly 1), and the cumulative lengths of the curves.
    void UpdateOutlineParameters(const mat3& m);
    // Rebuilds every line's sampled points.
    void UpdateCurvePoints();
    bool IsClosed() const;

    // Appends one line record map per line.
    void Save(KqVariantArray& out) const;
    // Empties the list (deleting when it owns its lines) and reads one line
    // per record against the point list. A record that is not a map or that
    // the line refuses is left out, with a log line. False when any record
    // was left out.
    bool Load(const KqVariantArray& records, int version, PointList& pointList, unsigned int patternID,
              unsigned int& pinGroupCounter);

private:
    PointList* points = nullptr;
    float length = 0.0f;
    float segmentLength = 0.0f;
};

} // namespace Quilvane
