// The editor's grading rule tables: look-up by name and the patterns that
// refer to them.
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

GradingRuleTable* PatternEditor::FindGradingRuleTable(const QString& /*name*/) const
{
    return nullptr;
}

int PatternEditor::GetPatternBaseSizeIndex(const Shape2D* /*pattern*/) const
{
    return 0;
}

void PatternEditor::RenameGradingRuleTableReferences(const QString& /*oldName*/, const QString& /*newName*/) {}

} // namespace Quilvane
