#pragma once

#include <vector>

#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"

namespace Quilvane {

// The type of outline lines changed: the line swap of UnReChangeLine, and
// the control points that the change took out of the lines. Those exist
// only before the change, so the record deletes them when it dies done
// (those a line keeps owning are left to it);
// undone, the lines hold them again and they are left alone.
class UnReChangeLineType : public UnReChangeLine {
public:
    UnReChangeLineType(Editor2D* editor, Snapshots snapshots, std::vector<PointList> removedPoints);
    UnReChangeLineType(Editor2D* editor, Snapshots snapshots, std::vector<PointList> removedPoints,
                       const QString& text);
    ~UnReChangeLineType() override;

private:
    std::vector<PointList> removedPoints;
};

} // namespace Quilvane
