// Patterns from the pieces of a DXF file, and their refresh from it.
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

bool PatternList::ImportDXF(PatternEditor* /*editor*/, DXFLoader& /*loader*/, GradingRuleTable*& /*table*/,
                            unsigned int /*startIndex*/)
{
    return false;
}

bool PatternList::CreatePatternsFromPieces(PatternEditor* /*editor*/, DXFLoader& /*loader*/,
                                           std::vector<vec2>& /*positions*/)
{
    return false;
}

Pattern* PatternList::CreateImportedPattern(PatternEditor* /*editor*/, const Pattern& /*templatePattern*/,
                                            const DXFBlock& /*block*/, const QString& /*path*/, int /*shapeIndex*/,
                                            int& /*lineIndex*/)
{
    return nullptr;
}

void PatternList::LayoutInRows(unsigned int /*start*/, unsigned int /*perRow*/) {}

void PatternList::RefreshFromDXF(PatternEditor* /*editor*/, DXFLoader& /*loader*/, const QString& /*path*/,
                                 std::vector<Pattern*>& /*added*/, std::vector<UndoPatternAndShape*>& /*snapshots*/,
                                 bool /*update*/)
{
}

} // namespace Quilvane
