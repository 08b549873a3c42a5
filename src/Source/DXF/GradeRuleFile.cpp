#include "Source/DXF/GradeRuleFile.h"

#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

bool ReadGradeRuleFile(GradingRuleTable* /*table*/, const QString& /*path*/)
{
    return false;
}

void ParseGradeRules(GradingRuleTable* /*table*/, const QString& /*text*/) {}

} // namespace Quilvane
