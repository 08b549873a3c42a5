// The grading rule table of a DXF import.
#include <memory>

#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradeRuleFile.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

void PatternList::LoadDXFGradingRuleTable(DXFLoader& loader, GradingRuleTable*& table)
{
    if (loader.IsMultiSize()) {
        table = new GradingRuleTable(loader);
    } else {
        const QString rulePath = FindGradeRuleFilePath(loader.GetFilePath(), loader.GetGradeRuleTableName());
        if (!rulePath.isEmpty()) {
            auto read = std::make_unique<GradingRuleTable>();
            // An unreadable file grades nothing: no empty table is made.
            if (ReadGradeRuleFile(read.get(), rulePath))
                table = read.release();
            else
                qCWarning(lcModel, "DXF import: the grade rule file %s could not be read", qUtf8Printable(rulePath));
        }
    }
    loader.ApplyGradingRuleTable(table);
}

} // namespace Quilvane
