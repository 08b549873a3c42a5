#include "Source/Ingredient/Element/ElementOrigin.h"

namespace Quilvane {

ElementOrigin::ElementOrigin(const QString& sourceName, int shapeIndex, int lineIndex, bool firstFlag, bool secondFlag)
    : qsSourceName(sourceName)
    , iShapeIndex(shapeIndex)
    , iLineIndex(lineIndex)
    , bFirstFlag(firstFlag)
    , bSecondFlag(secondFlag)
{
}

bool ElementOrigin::operator==(const ElementOrigin& other) const
{
    return iShapeIndex == other.iShapeIndex && iLineIndex == other.iLineIndex && bFirstFlag == other.bFirstFlag;
}

} // namespace Quilvane
