// The internal lines, drill holes, notches and sizes of a pattern from a
// DXF piece.
#include "Source/DXF/DXFPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void Pattern::ImportDXFPiece(const DXFPiece& /*piece*/, const DXFBlock& /*block*/, const QString& /*path*/,
                             int& /*lineIndex*/, bool /*ownOrAutoTrace*/, bool /*autoTrace*/)
{
}

} // namespace Quilvane
