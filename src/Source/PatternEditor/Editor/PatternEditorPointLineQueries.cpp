#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool PatternEditor::CanSnapToInnerPoint()
{
    return false;
}
bool PatternEditor::CanDeleteAllCurvePoints()
{
    return false;
}
bool PatternEditor::CanConvertToCurvePoint()
{
    return false;
}
bool PatternEditor::CanConvertToSegmentPoint()
{
    return false;
}
bool PatternEditor::CanAlignPoints()
{
    return false;
}
bool PatternEditor::CanConvertToCubicSpline()
{
    return false;
}
bool PatternEditor::CanCreateOutlineDart()
{
    return false;
}
bool PatternEditor::CanEditOutlineDart()
{
    return false;
}
bool PatternEditor::CanFoldDart()
{
    return false;
}
bool PatternEditor::GetOverlappingPointActions(bool& mergeToAverage, bool& mergeToPoint, bool& intersectAndMerge,
                                               bool& join)
{
    mergeToAverage = mergeToPoint = intersectAndMerge = join = false;
    return false;
}
bool PatternEditor::CanAttachPoint()
{
    return false;
}
bool PatternEditor::CanCutInternalPoint()
{
    return false;
}
bool PatternEditor::CanCutInternalLine()
{
    return false;
}
bool PatternEditor::CanAddPerpendicularInternalLine(int /*fromPoint*/)
{
    return false;
}
bool PatternEditor::CanAddPointAtIntersection()
{
    return false;
}

} // namespace Quilvane
