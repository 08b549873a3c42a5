/*
 * Seeds a grading table with the table name, size names and trimmed sample size a converted loader
 * holds.
 */
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

GradingRuleTable::GradingRuleTable(const DXFLoader& loader) : GradingRuleTable()
{
    AssignName(loader.GetGradeRuleTableName());
    SetSizeNameList(loader.GetSizeNames());
    SetDefaultSizeName(loader.GetSampleSize().trimmed());
}

} // namespace Quilvane
