/*
 * Copies, assigns and empties one line's entry of end points, control points and optional mesh
 * run.
 */
#include "Source/PatternEditor/UnRe/UndoLinePoint.h"

namespace Quilvane {

UndoLinePoint::UndoLinePoint()
{
    Reset();
}

// The end points are copied as pointers, so both entries name the same Point objects.
UndoLinePoint::UndoLinePoint(const UndoLinePoint& other)
    : lineIndex(other.lineIndex)
    , startPoint(other.startPoint)
    , endPoint(other.endPoint)
    , controlPoints(other.controlPoints)
    , holdsMeshRun(other.holdsMeshRun)
    , meshRun(other.meshRun)
{
}

UndoLinePoint& UndoLinePoint::operator=(const UndoLinePoint& other)
{
    lineIndex = other.lineIndex;
    startPoint = other.startPoint;
    endPoint = other.endPoint;
    controlPoints = other.controlPoints;
    holdsMeshRun = other.holdsMeshRun;
    meshRun = other.meshRun;
    return *this;
}

void UndoLinePoint::Reset()
{
    lineIndex = 0;
    startPoint = nullptr;
    endPoint = nullptr;
    // The points belong to the line or the shape, never to the entry.
    controlPoints.SetOwnsItems(false);
    controlPoints.Clear();
    // Flag and run are cleared together, so a reused entry cannot claim a run left from its former
    // line.
    holdsMeshRun = false;
    meshRun = LineMeshRun();
}

} // namespace Quilvane
