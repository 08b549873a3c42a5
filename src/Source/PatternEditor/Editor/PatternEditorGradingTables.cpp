// The editor's grading rule tables: look-up by name and the patterns that
// refer to them.
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

GradingRuleTable* PatternEditor::FindGradingRuleTable(const QString& name) const
{
    for (GradingRuleTable* table : gradingRuleTables) {
        if (table && table->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

int PatternEditor::GetPatternBaseSizeIndex(const Shape2D* pattern) const
{
    // An inner shape is graded with its pattern.
    const auto* owner = pattern ? dynamic_cast<const Pattern*>(pattern->GetOwnerPattern()) : nullptr;
    if (!owner)
        return 0;
    const GradingRuleTable* table = FindGradingRuleTable(owner->GetGradingTableName());
    return table ? table->GetDefaultSizeIndex() : 0;
}

void PatternEditor::RenameGradingRuleTableReferences(const QString& oldName, const QString& newName)
{
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && pattern->GetGradingTableName().compare(oldName, Qt::CaseInsensitive) == 0)
            pattern->SetGradeRuleName(newName);
    }
}

} // namespace Quilvane
