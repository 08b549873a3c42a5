// The grading rule table of a DXF import.
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

void PatternList::LoadDXFGradingRuleTable(DXFLoader& /*loader*/, GradingRuleTable*& /*table*/) {}

} // namespace Quilvane
